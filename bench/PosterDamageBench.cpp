// Opening damaged poster files: seeded mutations of small pages and page sets whose pictures ask
// to be shown far beyond their own sizes, each opened on a fresh page. Prints, per input size, the
// worst processor time one input took and the pixels its pictures were drawn at, beside the goal
// that no file of a few kilobytes keeps the board busy for a second.
// Run: bench_posterdamage [rounds] [seed]   (offscreen or under Xvfb)
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ScrollBox.h"
#include "support/Mutations.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string FileInt(std::int32_t v)
{
  return std::string(reinterpret_cast<const char*>(&v), 4);
}

// A poster page host as the board sets one up: form, poster panel, material box, image layer,
// card layer and page set.
struct Page {
  std::unique_ptr<TForm> form;
  TPanel* poster = nullptr;
  std::unique_ptr<TInOutImages> layer;
  TPoster* cards = nullptr;
  TPosterSheets sheets;
  Page()
  {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 700, 560);
    poster = new TPanel(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 640, 400);
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, 400, 640, 120);
    layer = std::make_unique<TInOutImages>();
    layer->SetPoster(poster);
    layer->SetMaterialBox(box);
    cards = new TPoster(form.get());
    cards->SetParent(form.get());
    cards->SetBounds(0, 0, 640, 400);
    sheets.AddSheet(cards, layer.get());
  }
  ~Page() { layer.reset(); }
  // Copies small pictures whose stored values Set gives, as a bare page stream or as a page set.
  static std::string Saved(int copies, const std::function<void(TRotateImage&)>& set, bool file)
  {
    Page p;
    for (int k = 0; k < copies; ++k) {
      TBitmap b;
      b.SetPixelFormat(pf24bit);
      b.SetSize(10 + k, 10);
      b.Canvas()->Brush()->SetColor(clRed);
      b.Canvas()->FillRect(TRect(0, 0, b.Width(), b.Height()));
      TInOutImage* item = p.layer->Item(p.layer->AddImageFromBitmap(&b));
      item->SetPlace(0);
      item->Image->SetCenterX(100 + k);
      item->Image->SetCenterY(100);
      set(*item->Image);  // stored as they stand, never drawn here
    }
    TMemoryStream s;
    if (file) {
      const std::vector<int> pages{0};
      p.sheets.SaveToStream(&s, &pages);
    } else {
      p.layer->SaveToStream(&s);
    }
    return s.Bytes();
  }
};

struct Worst {
  std::size_t below = 0;  // inputs shorter than this many bytes
  int inputs = 0;
  double ms = 0;
  std::size_t bytes = 0;
  std::int64_t drawn = 0;  // pixels shown by the slowest input's pictures
};

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
  Mutator m(argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 48);
  SetModalHook([](TCustomForm&) { return mrOk; });

  auto scaled = [](int x, int y, int angle) {
    return [x, y, angle](TRotateImage& i) {
      i.ScaleX = x;
      i.ScaleY = y;
      i.Angle = angle;
    };
  };
  const std::vector<std::string> seeds = {
      Page::Saved(1, scaled(2000, 2000, 0), false),  Page::Saved(1, scaled(60000, 60000, 0), false),
      Page::Saved(6, scaled(30000, 20000, 45), false), Page::Saved(3, scaled(8000, 8000, 30), true),
      Page::Saved(40, scaled(5000, 5000, 10), true)};
  const std::vector<std::string> tokens = {FileInt(-1), FileInt(0x7FFFFFFF), FileInt(0x40000000),
                                           FileInt(60000), FileInt(1000000), "orvaRI", "orvaPS",
                                           "n20090704134034", "n20091129151222", "BM"};
  std::vector<Worst> worst = {{1024}, {4096}, {16384}, {65536}, {1u << 30}};
  for (int k = 0; k < rounds; ++k) {
    const std::string bytes = m.Mutate(seeds[static_cast<std::size_t>(k) % seeds.size()], tokens);
    Page page;
    TMemoryStream s;
    s.SetBytes(bytes);
    const double t0 = CpuMs();
    page.sheets.LoadFromStream(&s);
    const double ms = CpuMs() - t0;
    std::int64_t drawn = 0;
    for (int i = 0; i < page.layer->Count(); ++i) {
      const TBitmap* b = page.layer->Item(i)->Image->Picture()->Bitmap();
      drawn += static_cast<std::int64_t>(b->Width()) * b->Height();
    }
    for (Worst& w : worst)
      if (bytes.size() < w.below) {
        ++w.inputs;
        if (ms > w.ms) {
          w.ms = ms;
          w.bytes = bytes.size();
          w.drawn = drawn;
        }
        break;
      }
  }
  const double goalMs = 1000;
  std::printf("damaged poster files, %d inputs (worst processor ms of one input per size; goal: "
              "at most %.0f ms)\n",
              rounds, goalMs);
  std::size_t from = 0;
  for (const Worst& w : worst) {
    if (w.inputs)
      std::printf("  %6zu - %6zu bytes: %5d inputs, worst %8.1f ms (%zu bytes, %.1f Mpixels drawn)"
                  "  ratio %.2f\n",
                  from, std::min<std::size_t>(w.below, 1u << 20) - 1, w.inputs, w.ms, w.bytes,
                  static_cast<double>(w.drawn) / 1e6, w.ms / goalMs);
    from = w.below;
  }
  return 0;
}
