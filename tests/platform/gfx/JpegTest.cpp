/*
 * Takes a synthetic gradient through JPEG coding and back, by file, by byte string and by bitmap
 * assignment. One image encodes the source, and a second image or a bitmap receives the result.
 * Coding is lossy, so pixels are held to tolerances, while a picture that was loaded and not
 * changed must give back its exact bytes.
 */
#include "platform/gfx/Jpeg.h"
#include "support/TestWorld.h"

#include "GfxTestHelpers.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The first channel grows by 4 per row and the third by 4 per column, so sides up to 64 fit a
// byte: 63 * 4 = 252, while 64 * 4 would wrap to 0 and put a hard edge into the smooth picture.
std::unique_ptr<TBitmap> Gradient(int w, int h)
{
  auto b = WhiteBitmap(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<TRGBTriple*>(b->ScanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = TRGBTriple{static_cast<std::uint8_t>(y * 4), static_cast<std::uint8_t>(128),
                          static_cast<std::uint8_t>(x * 4)};
  }
  return b;
}

}  // namespace

TEST(Jpeg, RoundTripStaysCloseAndKeepsTheFileBytes)
{
  TestRoot root;
  auto src = Gradient(64, 48);
  TJPEGImage j;
  EXPECT_EQ(j.CompressionQuality(), 90);
  j.Assign(*src);
  j.SaveToFile("C:\\a.jpg");
  const std::string bytes = ReadHostBytes(root.DriveC() + "/a.jpg");
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(HexBytes(bytes.substr(0, 2)), "FF D8");

  TJPEGImage k;
  k.LoadFromFile("C:\\a.jpg");
  EXPECT_EQ(k.Width(), 64);
  EXPECT_EQ(k.Height(), 48);
  EXPECT_FALSE(k.Grayscale());
  EXPECT_EQ(k.SaveToBytes(), bytes);  // unchanged pictures save their own bytes

  TBitmap back;
  back.Assign(k);
  EXPECT_EQ(back.PixelFormat(), pf24bit);
  long total = 0;
  int worst = 0;
  for (int y = 0; y < 48; ++y) {
    auto* a = static_cast<const std::uint8_t*>(static_cast<const TBitmap&>(*src).ScanLine(y));
    auto* b = static_cast<const std::uint8_t*>(static_cast<const TBitmap&>(back).ScanLine(y));
    for (int i = 0; i < 64 * 3; ++i) {
      int d = std::abs(a[i] - b[i]);
      total += d;
      worst = std::max(worst, d);
    }
  }
  // The mean runs over 64 * 48 * 3 = 9216 samples; the separate bound on the worst one catches a
  // local fault that the mean would hide.
  EXPECT_LT(static_cast<double>(total) / (64 * 48 * 3), 2.0);
  EXPECT_LT(worst, 24);
}

TEST(Jpeg, QualityChangesTheSize)
{
  auto src = Gradient(64, 64);
  src->Canvas()->Font()->SetSize(20);
  src->Canvas()->TextOut(2, 2, "画像");
  TJPEGImage j;
  j.Assign(*src);
  j.SetCompressionQuality(10);
  const std::size_t low = j.SaveToBytes().size();
  j.SetCompressionQuality(100);
  const std::size_t high = j.SaveToBytes().size();
  EXPECT_LT(low * 2, high);
  // Out of range values are clamped, not refused.
  j.SetCompressionQuality(500);
  EXPECT_EQ(j.CompressionQuality(), 100);
}

TEST(Jpeg, GreyPicturesReadAsGrey)
{
  auto src = Gradient(16, 16);
  TJPEGImage j;
  j.Assign(*src);
  // Set after Assign, so the saved bytes must reflect the later change.
  j.SetGrayscale(true);
  TJPEGImage k;
  k.LoadFromBytes(j.SaveToBytes());
  EXPECT_TRUE(k.Grayscale());
  TBitmap b;
  b.Assign(k);
  TColor c = Px(b, 8, 8);
  EXPECT_EQ(GetRValue(c), GetGValue(c));
  EXPECT_EQ(GetGValue(c), GetBValue(c));
}

TEST(Jpeg, DamagedFilesRaise)
{
  TJPEGImage j;
  EXPECT_THROW(j.LoadFromBytes("\xFF\xD8\xFF\xE0garbage"), EInvalidGraphic);
  EXPECT_THROW(j.LoadFromBytes(""), EInvalidGraphic);
  EXPECT_TRUE(j.Empty());
}
