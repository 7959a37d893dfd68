// Opening damaged poster files and pictures: seeded mutations of small pages and page sets whose
// pictures ask to be shown far beyond their own sizes or hold far more pixels than their bytes,
// of single image records, and of small BMP pictures (run-length ones among them), each opened
// afresh. Prints, per reader and input size, the worst processor time one input took, the peak
// memory it added and the pixels its pictures were drawn at, beside the goal that no file of a
// few kilobytes keeps the board busy for a second.
// Run: bench_posterdamage [rounds per reader] [seed]   (offscreen or under Xvfb)
#include "PosterPage.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Exceptions.h"
#include "platform/ui/ModalHook.h"
#include "support/Mutations.h"
#include "support/TestBytes.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string FileInt(std::int32_t v)
{
  return std::string(reinterpret_cast<const char*>(&v), 4);
}

std::string FileText(const std::string& s)
{
  return FileInt(static_cast<std::int32_t>(s.size())) + s;
}

// A poster page host as the board sets one up, on a board of 640 x 400.
struct Page : TBenchPosterPage {
  Page() : TBenchPosterPage(700, 560, 640, 400) {}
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
  // The record of one small picture, written as the board writes it; Picture, where given, takes
  // the BMP file the record holds.
  static std::string Record(std::string* Picture = nullptr)
  {
    Page p;
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(12, 9);
    TInOutImage* item = p.layer->Item(p.layer->AddImageFromBitmap(&b));
    item->SetPlace(0);
    item->Image->SoundFile = "C:\\a.wav";
    TMemoryStream s;
    item->Image->SaveToStream(&s);
    if (Picture)
      *Picture = item->Image->BmpSrc()->SaveToBytes();
    return s.Bytes();
  }
};

// Runs of a pixel's colour, rows ended: Count codes of two bytes and the end.
std::string Runs(int count)
{
  std::string s;
  for (int k = 0; k < count; ++k)
    s += k % 9 == 8 ? std::string("\x00\x00", 2) : std::string("\xFF\x01", 2);
  return s + std::string("\x00\x01", 2);
}

// A page stream of records of the newest version whose pictures are the given BMP files.
std::string PageOfPictures(const std::vector<std::string>& bmps)
{
  std::string picture;
  const std::string record = Page::Record(&picture);
  const std::string ownText = FileText(picture);
  const std::size_t at = record.find(ownText);
  std::string page = FileText("orvaRI") + FileText("N080724160727") + FileInt(static_cast<int>(bmps.size()));
  for (const std::string& bmp : bmps)
    page += FileText(record.substr(0, at) + FileText(bmp) + record.substr(at + ownText.size()));
  return page;
}

// The worst of the inputs of one size band: the slowest one, and the most memory one added.
struct Worst {
  std::size_t below = 0;  // inputs shorter than this many bytes
  int inputs = 0;
  double ms = 0;
  std::size_t bytes = 0;
  std::int64_t drawn = 0;  // pixels shown by the slowest input's pictures
  std::int64_t peak = 0;   // the most peak memory one input added, in bytes
};

// Opens each of Rounds mutations of Seeds with Read (which returns the pixels it drew) and prints
// the worst of each size band.
void Run(const char* what, const std::vector<std::string>& seeds, const std::vector<std::string>& tokens,
         int rounds, std::uint32_t seed, const std::function<std::int64_t(const std::string&)>& read)
{
  Mutator m(seed);
  std::vector<Worst> worst = {{1024}, {4096}, {16384}, {65536}, {1u << 30}};
  PeakMemory memory;
  for (int k = 0; k < rounds; ++k) {
    const std::string bytes = m.Mutate(seeds[static_cast<std::size_t>(k) % seeds.size()], tokens);
    memory.Reset();
    const double t0 = CpuMs();
    const std::int64_t drawn = read(bytes);
    const double ms = CpuMs() - t0;
    const std::int64_t peak = memory.Growth();
    for (Worst& w : worst)
      if (bytes.size() < w.below) {
        ++w.inputs;
        w.peak = std::max(w.peak, peak);
        if (ms > w.ms) {
          w.ms = ms;
          w.bytes = bytes.size();
          w.drawn = drawn;
        }
        break;
      }
  }
  const double goalMs = 1000;
  std::printf("%s, %d inputs (per size: worst processor ms of one input, the most peak memory one "
              "added; goal: at most %.0f ms)\n",
              what, rounds, goalMs);
  std::size_t from = 0;
  for (const Worst& w : worst) {
    if (w.inputs)
      std::printf("  %6zu - %6zu bytes: %5d inputs, worst %8.1f ms (%zu bytes, %.1f Mpixels drawn), "
                  "peak %7.1f MB  ratio %.2f\n",
                  from, std::min<std::size_t>(w.below, 1u << 20) - 1, w.inputs, w.ms, w.bytes,
                  static_cast<double>(w.drawn) / 1e6, static_cast<double>(w.peak) / (1 << 20),
                  w.ms / goalMs);
    from = w.below;
  }
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
  const std::uint32_t seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 48;
  SetModalHook([](TCustomForm&) { return mrOk; });

  auto scaled = [](int x, int y, int angle) {
    return [x, y, angle](TRotateImage& i) {
      i.ScaleX = x;
      i.ScaleY = y;
      i.Angle = angle;
    };
  };
  // A megapixel from 36 bytes of runs, and 8000 x 8000 from 1,482 bytes.
  const std::string blank = RunLengthBmp(1024, 1024, Runs(17));
  const std::string claims = RunLengthBmp(8000, 8000, Runs(709));
  const std::vector<std::string> pages = {
      Page::Saved(1, scaled(2000, 2000, 0), false),  Page::Saved(1, scaled(60000, 60000, 0), false),
      Page::Saved(6, scaled(30000, 20000, 45), false), Page::Saved(3, scaled(8000, 8000, 30), true),
      Page::Saved(40, scaled(5000, 5000, 10), true),   PageOfPictures(std::vector<std::string>(12, blank)),
      PageOfPictures({claims})};
  const std::vector<std::string> tokens = {FileInt(-1), FileInt(0x7FFFFFFF), FileInt(0x40000000),
                                           FileInt(60000), FileInt(1000000), "orvaRI", "orvaPS",
                                           "n20090704134034", "n20091129151222", "BM"};
  Run("damaged poster files", pages, tokens, rounds, seed, [](const std::string& bytes) {
    Page page;
    TMemoryStream s;
    s.SetBytes(bytes);
    page.sheets.LoadFromStream(&s);
    std::int64_t drawn = 0;
    for (int i = 0; i < page.layer->Count(); ++i) {
      const TBitmap* b = page.layer->Item(i)->Image->Picture()->Bitmap();
      drawn += static_cast<std::int64_t>(b->Width()) * b->Height();
    }
    return drawn;
  });

  // Image records alone, whole and cut short at every tenth byte.
  const std::string record = Page::Record();
  std::vector<std::string> records = {record};
  for (std::size_t cut = 0; cut < record.size(); cut += 10)
    records.push_back(record.substr(0, cut));
  Page host;
  Run("damaged image records", records, tokens, rounds, seed, [&host](const std::string& bytes) {
    TSoundRotateImage image(host.poster);
    TMemoryStream s;
    s.SetBytes(bytes);
    image.LoadFromStream(&s);  // false, never a raised error
    return static_cast<std::int64_t>(image.BmpSrc()->Width()) * image.BmpSrc()->Height();
  });

  // BMP pictures: small ones of each kind, and run-length ones claiming more than they hold.
  std::vector<std::string> bmps = {blank, claims, RunLengthBmp(300, 2, Runs(3))};
  for (TPixelFormat pf : {pf1bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
    TBitmap b;
    b.SetPixelFormat(pf);
    b.SetSize(13, 7);
    bmps.push_back(b.SaveToBytes());
  }
  Run("damaged BMP pictures", bmps, {FileInt(0x7FFFFFFF), FileInt(8000), FileInt(1), "BM"}, rounds, seed,
      [](const std::string& bytes) {
        TBitmap b;
        try {
          b.LoadFromBytes(bytes);
        } catch (const EInvalidGraphic&) {
        }
        return static_cast<std::int64_t>(b.Width()) * b.Height();
      });
  return 0;
}
