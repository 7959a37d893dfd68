/*
 * Checks how pictures, icons and image lists load, copy and draw, using a GIF and an icon file
 * built in memory. TPicture picks the graphic class from the file extension and owns the graphic
 * it holds, so the tests look at the dynamic type after each load. The image list tests cut
 * bitmaps and icons into cells of one size, then draw or extract a cell and read single pixels.
 * Transparency is proved by background pixels that keep their colour.
 */
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/QtGfx.h"
#include "platform/gfx/QtImages.h"
#include "support/TestWorld.h"

#include "GfxTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// 2 x 1 GIF: index 0 (black) transparent, index 1 red.
const std::string kGif(
    "GIF89a\x02\x00\x01\x00\x80\x00\x00"
    "\x00\x00\x00\xFF\x00\x00"
    "\x21\xF9\x04\x01\x00\x00\x00\x00"
    "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
    "\x02\x02\x44\x0A\x00\x3B",
    43);

// An icon file holding a 16 x 16 blue and a 32 x 32 green image (32-bit, opaque masks).
std::string IconFile()
{
  // Appends the low n bytes of v, lowest first: le(s, 40, 4) adds 28 00 00 00.
  auto le = [](std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  struct Image { int size; QRgb colour; };
  const Image images[] = {{16, qRgb(0, 0, 255)}, {32, qRgb(0, 255, 0)}};
  std::string dir, data;
  le(dir, 0, 2);
  le(dir, 1, 2);
  le(dir, 2, 2);
  // Image data starts after the 6-byte header and two 16-byte directory entries, at 38. The first
  // body takes 40 + 16 * 16 * 4 + 16 * 4 = 1128 bytes, so the second starts at 1166.
  std::uint32_t offset = 6 + 2 * 16;
  for (const Image& im : images) {
    std::string body;
    le(body, 40, 4);
    le(body, static_cast<std::uint32_t>(im.size), 4);
    // The height in an icon's bitmap header counts the colour rows and the mask rows together, so
    // it is twice the real height.
    le(body, static_cast<std::uint32_t>(im.size * 2), 4);
    le(body, 1, 2);
    le(body, 32, 2);
    for (int i = 0; i < 6; ++i)
      le(body, 0, 4);
    for (int i = 0; i < im.size * im.size; ++i)
      le(body, im.colour | 0xFF000000u, 4);
    // A mask row has one bit per pixel, padded to 4 bytes. Four bytes per row therefore fit both
    // 16 and 32 pixels, but not a wider image.
    body.append(static_cast<std::size_t>(im.size * 4), '\0');   // AND mask rows: all opaque
    dir += static_cast<char>(im.size);
    dir += static_cast<char>(im.size);
    le(dir, 0, 2);
    le(dir, 1, 2);
    le(dir, 32, 2);
    le(dir, static_cast<std::uint32_t>(body.size()), 4);
    le(dir, offset, 4);
    offset += static_cast<std::uint32_t>(body.size());
    data += body;
  }
  return dir + data;
}

}  // namespace

TEST(Picture, LoadsByExtension)
{
  TestRoot root;
  auto b = WhiteBitmap(5, 4);
  // The upper case extension shows that the lookup ignores case.
  b->SaveToFile("C:\\a.BMP");
  TJPEGImage j;
  j.Assign(*b);
  j.SaveToFile("C:\\b.qvj");
  WriteHostBytes(root.DriveC() + "/c.gif", kGif);
  WriteHostBytes(root.DriveC() + "/d.ico", IconFile());

  TPicture p;
  int changes = 0;
  p.OnChange = [&](TObject*) { ++changes; };
  p.LoadFromFile("C:\\a.BMP");
  EXPECT_NE(dynamic_cast<TBitmap*>(p.Graphic()), nullptr);
  EXPECT_EQ(p.Width(), 5);
  EXPECT_EQ(p.Height(), 4);
  p.LoadFromFile("C:\\b.qvj");
  EXPECT_NE(dynamic_cast<TJPEGImage*>(p.Graphic()), nullptr);
  p.LoadFromFile("C:\\c.gif");
  ASSERT_NE(dynamic_cast<TGIFImage*>(p.Graphic()), nullptr);
  EXPECT_TRUE(p.Graphic()->Transparent());
  EXPECT_EQ(p.Graphic()->SaveToBytes(), kGif);
  p.LoadFromFile("C:\\d.ico");
  ASSERT_NE(dynamic_cast<TIcon*>(p.Graphic()), nullptr);
  EXPECT_EQ(p.Width(), 32);   // the standard size wins
  // A lower bound, because a load may report more than one change.
  EXPECT_GE(changes, 4);

  try {
    // This file does not exist either, yet the error is about its extension: the extension is
    // judged before the file is opened. A known extension gets as far as the open error below.
    p.LoadFromFile("C:\\e.xyz");
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
  }
  EXPECT_NE(dynamic_cast<TIcon*>(p.Graphic()), nullptr);  // a failed load keeps the picture
  EXPECT_THROW(p.LoadFromFile("C:\\missing.gif"), EFOpenError);
}

TEST(Picture, GifTransparencyDraws)
{
  TGIFImage g;
  g.LoadFromBytes(kGif);
  auto dst = WhiteBitmap(2, 1);
  dst->Canvas()->Draw(0, 0, &g);
  EXPECT_EQ(Px(*dst, 0, 0), clWhite);
  EXPECT_EQ(Px(*dst, 1, 0), clRed);
  EXPECT_THROW(g.LoadFromBytes("GIF89a broken"), EInvalidGraphic);
}

TEST(Picture, BitmapReplacesOtherKindsAndAssignCopies)
{
  TPicture p;
  TJPEGImage j;
  auto b = WhiteBitmap(3, 3);
  j.Assign(*b);
  p.SetGraphic(&j);
  EXPECT_NE(p.Graphic(), &j);   // a copy
  EXPECT_EQ(p.Width(), 3);
  // Asking for the bitmap while a JPEG is held replaces it with an empty bitmap. The pointer is to
  // the picture's own graphic, so the new size shows up in the copy taken by q.
  TBitmap* bm = p.Bitmap();
  EXPECT_TRUE(bm->Empty());
  bm->SetSize(7, 2);
  TPicture q;
  q.Assign(p);
  EXPECT_NE(dynamic_cast<TBitmap*>(q.Graphic()), nullptr);
  EXPECT_EQ(q.Width(), 7);
  q.SetGraphic(nullptr);
  EXPECT_EQ(q.Graphic(), nullptr);
  EXPECT_EQ(q.Width(), 0);
}

TEST(ImageList, AddMaskedSplitsAndDrawsTransparently)
{
  TImageList list(4, 3);
  auto strip = WhiteBitmap(8, 3);
  strip->Canvas()->SetPixels(1, 1, clRed);
  strip->Canvas()->SetPixels(6, 2, clBlue);
  // A strip 8 wide gives two cells of 4, and the index of the first is returned. The blue pixel at
  // x = 6 lands in cell 1 at x = 2.
  EXPECT_EQ(list.AddMasked(strip.get(), clWhite), 0);
  EXPECT_EQ(list.Count(), 2);

  auto dst = WhiteBitmap(4, 3);
  dst->Canvas()->Brush()->SetColor(clGreen);
  dst->Canvas()->FillRect(Rect(0, 0, 4, 3));
  list.Draw(dst->Canvas(), 0, 0, 1);
  EXPECT_EQ(Px(*dst, 2, 2), clBlue);
  EXPECT_EQ(Px(*dst, 0, 0), clGreen);

  TBitmap got;
  EXPECT_TRUE(list.GetBitmap(0, &got));
  EXPECT_EQ(got.Width(), 4);
  EXPECT_EQ(Px(got, 1, 1), clRed);
  EXPECT_EQ(Px(got, 0, 0), clWhite);
  EXPECT_FALSE(list.GetBitmap(5, &got));

  // A mask bitmap: its white pixels are clear.
  auto img = WhiteBitmap(4, 3);
  img->Canvas()->Brush()->SetColor(clYellow);
  img->Canvas()->FillRect(Rect(0, 0, 4, 3));
  auto mask = WhiteBitmap(4, 3);
  // Just this pixel is opaque, so drawing the yellow image changes one corner and leaves the green
  // elsewhere.
  mask->Canvas()->SetPixels(0, 0, clBlack);
  EXPECT_EQ(list.Add(img.get(), mask.get()), 2);
  list.Draw(dst->Canvas(), 0, 0, 2);
  EXPECT_EQ(Px(*dst, 0, 0), clYellow);
  EXPECT_EQ(Px(*dst, 3, 0), clGreen);
}

TEST(ImageList, IconsAreScaledAndReplaced)
{
  TIcon icon;
  icon.LoadFromBytes(IconFile());
  TImageList list(16, 16);
  // Index -1 appends, as AddIcon does.
  EXPECT_EQ(list.ReplaceIcon(-1, &icon), 0);
  EXPECT_EQ(list.AddIcon(&icon), 1);
  auto blue = WhiteBitmap(16, 16);
  blue->Canvas()->Brush()->SetColor(clBlue);
  blue->Canvas()->FillRect(Rect(0, 0, 16, 16));
  EXPECT_EQ(list.AddMasked(blue.get(), clWhite), 2);
  EXPECT_EQ(list.ReplaceIcon(2, &icon), 2);
  EXPECT_EQ(list.Count(), 3);
  TBitmap got;
  list.GetBitmap(2, &got);
  // The replaced bitmap and the icon's own 16 x 16 image are both blue, so lime shows that the 32
  // x 32 image was chosen and scaled down.
  EXPECT_EQ(Px(got, 8, 8), clLime);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  // Cells of the old width cannot be kept, so a new width empties the list.
  list.SetWidth(20);
  EXPECT_EQ(list.Count(), 0);
}
