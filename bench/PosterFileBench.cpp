// Opening a poster page file of 40 pictures of 800 x 600 beside its baseline from the same run:
// decoding the same 40 BMP pictures from memory and rendering each once with SetTransform.
// Run: bench_posterfile [rounds]   (offscreen or under Xvfb)
#include "PosterPage.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/Bitmap.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const int kPictures = 40;

double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// An 800 x 600 picture with bands and noise, different for each seed.
void Picture(TBitmap& b, int seed)
{
  b.SetPixelFormat(pf24bit);
  b.SetSize(800, 600);
  std::mt19937 rng(static_cast<unsigned>(seed));
  for (int y = 0; y < 600; ++y) {
    auto* row = static_cast<std::uint8_t*>(b.ScanLine(y));
    for (int x = 0; x < 800; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x * 255 / 800);
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / 600);
      row[3 * x + 2] = static_cast<std::uint8_t>((seed * 37 + (rng() & 0x3F)) & 0xFF);
    }
  }
}

// A poster page host on a board of 1200 x 760.
struct Page : TBenchPosterPage {
  Page() : TBenchPosterPage(1200, 900, 1200, 760) {}
};

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  std::vector<std::string> bmps;
  std::string file;
  {
    Page page;
    for (int k = 0; k < kPictures; ++k) {
      TBitmap b;
      Picture(b, k);
      bmps.push_back(b.SaveToBytes());
      TInOutImage* item = page.layer->Item(page.layer->AddImageFromBitmap(&b));
      item->SetPlace(0);
      item->Image->SetCenterX(100 + 25 * k);
      item->Image->SetCenterY(300);
      // A page as learners make them: some pictures shrunk, some turned.
      item->Image->SetTransform(30 + k % 4 * 10, 30 + k % 4 * 10, k % 3 == 0 ? 15 : 0, 0, 0, 0, 0,
                                false);
    }
    TMemoryStream s;
    const std::vector<int> pages{0};
    page.sheets.SaveToStream(&s, &pages);
    file = s.Bytes();
  }

  std::vector<double> open, base;
  for (int r = 0; r < rounds; ++r) {
    {
      Page page;
      TMemoryStream s;
      s.SetBytes(file);
      const double t0 = CpuMs();
      const bool ok = page.sheets.LoadFromStream(&s);
      open.push_back(CpuMs() - t0);
      if (!ok || page.layer->PosterCount() != kPictures) {
        std::fprintf(stderr, "the page did not open whole\n");
        return 1;
      }
    }
    {
      Page page;
      std::vector<std::unique_ptr<TSoundRotateImage>> images;
      const double t0 = CpuMs();
      for (int k = 0; k < kPictures; ++k) {
        auto image = std::make_unique<TSoundRotateImage>(page.poster);
        image->SetParent(page.poster);
        image->BmpSrc()->LoadFromBytes(bmps[static_cast<std::size_t>(k)]);
        image->SetTransform(30 + k % 4 * 10, 30 + k % 4 * 10, k % 3 == 0 ? 15 : 0, 0, 0, 0, 0,
                            false);
        images.push_back(std::move(image));
      }
      base.push_back(CpuMs() - t0);
      for (auto& i : images)
        i.release()->Free();
    }
  }
  const double o = Median(open), b = Median(base);
  std::printf("page file of %d pictures of 800 x 600 (%.1f MB), %d rounds (median processor ms)\n",
              kPictures, static_cast<double>(file.size()) / 1e6, rounds);
  std::printf("  open the page file          %8.1f\n", o);
  std::printf("  decode and render the BMPs  %8.1f\n", b);
  std::printf("  ratio                       %8.2f  (at most 1.5)\n", o / b);
  return 0;
}
