// Damaged and hostile BMP and JPEG files: refused with EInvalidGraphic, never another exception,
// within memory and time bounded by the file (plus the picture cap).
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/QtImages.h"
#include "platform/text/ReadLimits.h"
#include "support/Mutations.h"
#include "support/TestBytes.h"

#include "GfxTestHelpers.h"

#include <gtest/gtest.h>

namespace {


// A BMP file; indexed ones get a colour table of two entries.
std::string BmpFile(std::int32_t w, std::int32_t h, int bits, std::uint32_t compression, const std::string& pixels,
                    bool table = true)
{
  const bool indexed = bits <= 8 && table;
  std::string info = Le32(40) + Le32(static_cast<std::uint32_t>(w)) + Le32(static_cast<std::uint32_t>(h)) + Le16(1) +
                     Le16(static_cast<unsigned>(bits)) + Le32(compression) +
                     Le32(static_cast<std::uint32_t>(pixels.size())) + Le32(0) + Le32(0) + Le32(indexed ? 2 : 0) +
                     Le32(0);
  if (indexed)
    info += Le32(0x00FFFFFF) + Le32(0x000000FF);
  const std::uint32_t off = static_cast<std::uint32_t>(14 + info.size());
  return "BM" + Le32(off + static_cast<std::uint32_t>(pixels.size())) + Le32(0) + Le32(off) + info + pixels;
}

// The file position of the height in a JPEG's frame header.
std::size_t FrameSizeAt(const std::string& jpeg)
{
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (static_cast<std::uint8_t>(jpeg[i]) == 0xFF && (static_cast<std::uint8_t>(jpeg[i + 1]) & 0xF0) == 0xC0 &&
        static_cast<std::uint8_t>(jpeg[i + 1]) != 0xC4)
      return i + 5;
  return std::string::npos;
}

std::string SmallJpeg(int w, int h, bool grey)
{
  auto b = WhiteBitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b->Canvas()->SetPixels(x, y, RGB(x * 37 % 256, y * 53 % 256, (x ^ y) * 11 % 256));
  TJPEGImage j;
  j.Assign(*b);
  j.SetGrayscale(grey);
  return j.SaveToBytes();
}

}  // namespace

TEST(HostilePictures, RunLengthSizesAreCheckedAgainstWhatTheDataCanReach)
{
  // 56 bytes claiming 16384 x 16384 pixels of run-length data: two bytes of stream reach no such
  // picture.
  const std::string tiny = BmpFile(16384, 16384, 8, 1, std::string("\x00\x01", 2), false);
  ASSERT_EQ(tiny.size(), 56u);
  RunBounds run;
  run.Start();
  TBitmap b;
  EXPECT_THROW(b.LoadFromBytes(tiny), EInvalidGraphic);
  EXPECT_TRUE(run.Within(tiny.size(), 16, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
  // A stream that does reach the picture is read as before.
  TBitmap ok;
  ok.LoadFromBytes(BmpFile(300, 2, 8, 1, std::string("\xFF\x01\x2D\x01\x00\x00\x00\x01", 8)));
  EXPECT_EQ(ok.Width(), 300);

  // 1,480 bytes whose runs would reach every row and column of 8000 x 8000 (once 64 MB and most
  // of a second of drawing on a poster page): more pixels than such a stream can describe.
  std::string runs;
  for (int k = 0; k < 712; ++k)
    runs += std::string("\xFF\x01", 2);
  runs += std::string("\x00\x01", 2);
  // Rows ended 16 times and the end: 34 bytes, far enough for 1024 rows, a megapixel at most.
  std::string ended;
  for (int k = 0; k < 16; ++k)
    ended += std::string("\x00\x00", 2);
  ended += std::string("\x00\x01", 2);
  const std::string claims = BmpFile(8000, 8000, 8, 1, runs, false);
  ASSERT_EQ(claims.size(), 1480u);
  for (const std::string& bmp : {claims, BmpFile(8000, 8000, 4, 2, runs, false),
                                 BmpFile(1025, 1024, 8, 1, ended)}) {
    TBitmap b;
    EXPECT_THROW(b.LoadFromBytes(bmp), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 0);
  }
  // Pictures whose runs paint every pixel read at any size, and a megapixel whatever the stream.
  std::string painted;
  for (int y = 0; y < 1500; ++y) {
    for (int x = 0; x + 255 <= 2040; x += 255)
      painted += std::string("\xFF\x01", 2);
    painted += std::string("\x00\x00", 2);
  }
  for (const auto& [bmp, w] : {std::pair<std::string, int>{BmpFile(2040, 1500, 8, 1, painted), 2040},
                               {BmpFile(1024, 1024, 8, 1, ended), 1024}}) {
    TBitmap b;
    EXPECT_NO_THROW(b.LoadFromBytes(bmp));
    EXPECT_EQ(b.Width(), w);
  }
}

TEST(HostilePictures, PicturesOverTheCapAreRefusedSayingSo)
{
  // 8200 x 8200 is just over 64 megapixels.
  const std::string big = BmpFile(8200, 8200, 1, 0, std::string(1 << 16, '\0'));
  TBitmap b;
  try {
    b.LoadFromBytes(big);
    FAIL() << "read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("64 megapixels"), std::string::npos) << e.Message();
  }
}

TEST(HostilePictures, JpegSizeIsCheckedAgainstTheData)
{
  // A small file whose frame header claims 10000 x 7000 pixels: the decoder would make up all but
  // the first blocks.
  std::string jpeg = SmallJpeg(8, 8, false);
  const std::size_t at = FrameSizeAt(jpeg);
  ASSERT_NE(at, std::string::npos);
  jpeg[at] = static_cast<char>(7000 >> 8);
  jpeg[at + 1] = static_cast<char>(7000 & 0xFF);
  jpeg[at + 2] = static_cast<char>(10000 >> 8);
  jpeg[at + 3] = static_cast<char>(10000 & 0xFF);
  RunBounds run;
  run.Start();
  EXPECT_THROW(DecodeJpeg(jpeg), EInvalidGraphic);
  EXPECT_TRUE(run.Within(jpeg.size(), 16, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
  // The same file with its own size reads.
  EXPECT_EQ(DecodeJpeg(SmallJpeg(8, 8, false)).width(), 8);
}

TEST(HostilePictures, GifSizesAreCheckedAgainstWhatTheDataCanDescribe)
{
  // A 2 x 1 GIF: its screen and its image sizes are set to what a few bytes cannot describe.
  const std::string gif(
      "GIF89a\x02\x00\x01\x00\x80\x00\x00"
      "\x00\x00\x00\xFF\x00\x00"
      "\x21\xF9\x04\x01\x00\x00\x00\x00"
      "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
      "\x02\x02\x44\x0A\x00\x3B",
      43);
  auto sized = [&gif](int screenW, int screenH, int imageW, int imageH) {
    std::string g = gif;
    for (auto [at, v] : {std::pair<std::size_t, int>{6, screenW}, {8, screenH}, {32, imageW},
                         {34, imageH}}) {
      g[at] = static_cast<char>(v & 0xFF);
      g[at + 1] = static_cast<char>(v >> 8);
    }
    return g;
  };
  for (const std::string& g : {sized(65283, 255, 65283, 255), sized(4000, 4000, 4000, 4000),
                               sized(2, 1, 4000, 4000), sized(4000, 4000, 2, 1)}) {
    RunBounds run;
    run.Start();
    TGIFImage image;
    EXPECT_THROW(image.LoadFromBytes(g), EInvalidGraphic);
    EXPECT_TRUE(run.Within(g.size(), 16, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
  }
  // Sizes its bytes can describe read, the picture itself among them.
  for (const std::string& g : {gif, sized(300, 200, 300, 200)}) {
    TGIFImage image;
    EXPECT_NO_THROW(image.LoadFromBytes(g));
    EXPECT_EQ(static_cast<unsigned char>(g[6]) | (static_cast<unsigned char>(g[7]) << 8),
              image.Width());
  }
}

// Mutations of small BMP files of every kind the reader takes.
TEST(HostilePictures, MutatedBitmapsAreReadOrRefusedWithinBounds)
{
  std::vector<std::string> seeds;
  for (TPixelFormat pf : {pf1bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    auto b = WhiteBitmap(13, 7, pf);
    b->Canvas()->SetPixels(3, 2, clNavy);
    seeds.push_back(b->SaveToBytes());
  }
  seeds.push_back(BmpFile(5, 3, 8, 1, std::string("\x03\x01\x00\x00\x00\x03\x00\x01\x00\x00\x02\x01\x01\x02\x00\x01", 16)));
  seeds.push_back(BmpFile(6, 2, 4, 2, std::string("\x04\x12\x00\x00\x00\x04\x12\x34\x00\x01", 10)));
  // Small run-length pictures that claim what their streams cannot describe.
  seeds.push_back(BmpFile(8000, 8000, 8, 1, std::string("\xFF\x01\xFF\x01\x00\x00\x00\x01", 8), false));
  seeds.push_back(BmpFile(2000, 1000, 4, 2, std::string("\xFF\x12\x00\x02\xFF\xFF\x00\x01", 8), false));
  seeds.push_back(BmpFile(4, -3, 16, 3, Le32(0xF800) + Le32(0x07E0) + Le32(0x1F) + std::string(24, '\x5A')));
  const std::vector<std::string> tokens = {Le32(0x7FFFFFFF), Le32(0x80000000), Le32(1), Le32(2), Le16(4),
                                           Le16(8),          std::string("\0\2\xFF\xFF", 4)};

  Mutator m(MutationSeed(31001));
  const int rounds = MutationRounds(3000);
  int read = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string bytes = m.Mutate(seeds[m.Below(static_cast<std::uint32_t>(seeds.size()))], tokens);
    RunBounds run;
    run.Start();
    TBitmap b;
    try {
      b.LoadFromBytes(bytes);
      ++read;
      ASSERT_LE(static_cast<std::int64_t>(b.Width()) * b.Height(), kMaxPicturePixels);
    } catch (const EInvalidGraphic&) {
    }
    ASSERT_TRUE(run.Within(bytes.size(), 64, kMaxPicturePixels * 4))
        << "round " << round << ": " << run.Memory() << " bytes, " << run.Ms() << " ms";
  }
  EXPECT_GT(read, rounds / 10);
  EXPECT_LT(read, rounds);
}

// Mutations of small JPEG files, baseline and progressive-free alike, colour and grey.
TEST(HostilePictures, MutatedJpegsAreReadOrRefusedWithinBounds)
{
  const std::vector<std::string> seeds = {SmallJpeg(16, 16, false), SmallJpeg(9, 5, true), SmallJpeg(40, 24, false)};
  const std::vector<std::string> tokens = {std::string("\xFF\xD9", 2), std::string("\xFF\xDA", 2),
                                           std::string("\xFF\xC0\x00\x11\x08", 5), std::string("\xFF\xC2", 2),
                                           std::string("\xFF\xC4", 2), std::string("\xFF\xFF\xFF", 3)};
  Mutator m(MutationSeed(31002));
  const int rounds = MutationRounds(2000);
  int read = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string bytes = m.Mutate(seeds[m.Below(static_cast<std::uint32_t>(seeds.size()))], tokens);
    RunBounds run;
    run.Start();
    TJPEGImage j;
    try {
      j.LoadFromBytes(bytes);
      ++read;
      ASSERT_LE(static_cast<std::int64_t>(j.Width()) * j.Height(), kMaxPicturePixels);
    } catch (const EInvalidGraphic&) {
    }
    ASSERT_TRUE(run.Within(bytes.size(), 64, kMaxPicturePixels * 8))
        << "round " << round << ": " << run.Memory() << " bytes, " << run.Ms() << " ms";
  }
  EXPECT_GT(read, rounds / 10);
  EXPECT_LT(read, rounds);
}
