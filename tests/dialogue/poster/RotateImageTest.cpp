// The transformable image: sizes, corners and the place of a rendering, the turn and the mirror
// drawn from the source, zooming, transposition, the keystone, the content bounds, and the
// refusal of transforms past the picture cap.
#include "dialogue/poster/RotateImage.h"
#include "PosterTestKit.h"
#include "dialogue/poster/BitmapRoutines.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh form and poster panel and works on images from Make40x30. An image
// carries two pictures: BmpSrc is the source the tests paint, and Shown gives the rendering that
// SetTransform draws from it.
class RotateImage : public ::testing::Test {
protected:
  // Declared before the form, so it is destroyed after it and the virtual time outlives the
  // controls.
  TVirtualClock clock;
  std::unique_ptr<TForm> form;
  TPanel* poster = nullptr;

  void SetUp() override
  {
    EnsureUiApplication();
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 800, 600);
    poster = new TPanel(form.get());
    poster->SetParent(form.get());
    // The width matters to the nudge test, where a held step grows to 640 and no further.
    poster->SetBounds(0, 0, 640, 480);
  }
  // A 40 x 30 picture: white, with its top row red and its left column blue.
  TSoundRotateImage* Make40x30()
  {
    auto* image = new TSoundRotateImage(poster);
    image->SetParent(poster);
    TBitmap* b = image->BmpSrc();
    PaintPicture(*b, 40, 30, clWhite, TRect(0, 0, 40, 1), clRed);
    // Starts at row 1 so that the shared corner pixel stays red.
    for (int y = 1; y < 30; ++y)
      static_cast<std::uint32_t*>(b->ScanLine(y))[0] = ColorToPixel(clBlue) | 0xFF000000u;
    // Only the centre is set here. Tests call SetTransform before they look at the position, size
    // or rendering.
    image->CenterX = 200;
    image->CenterY = 150;
    return image;
  }
  static TBitmap& Shown(TRotateImage* i) { return *i->Picture()->Bitmap(); }
};

TEST_F(RotateImage, AtOneHundredPercentThePictureSitsOnItsCentreWithItsCornersOnePixelIn)
{
  TSoundRotateImage* i = Make40x30();
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(40, i->Width());
  EXPECT_EQ(30, i->Height());
  // Half the size is taken off the centre: 200 - 40 / 2 = 180, and 150 - 30 / 2 = 135 for the top.
  EXPECT_EQ(180, i->Left());
  EXPECT_EQ(135, i->Top());
  EXPECT_EQ(TPoint(1, 1), i->TopLeftPoint);
  EXPECT_EQ(TPoint(39, 1), i->TopRightPoint);
  EXPECT_EQ(TPoint(1, 29), i->BottomLeftPoint);
  EXPECT_EQ(TPoint(39, 29), i->BottomRightPoint);
  // The corner fields count from the image, these methods from the poster: 180 + 1 = 181. A middle
  // lies halfway between two corners, 180 + (1 + 39) / 2 = 200.
  EXPECT_EQ(181, i->TopLeftX());
  EXPECT_EQ(200, i->TopMidX());
  EXPECT_EQ(136, i->TopMidY());
  EXPECT_EQ(164, i->BottomMidY());
  EXPECT_EQ(181, i->LeftMidX());
  EXPECT_EQ(150, i->LeftMidY());
  EXPECT_EQ(PixelBytes(*i->BmpSrc()), PixelBytes(Shown(i)));
}

TEST_F(RotateImage, AQuarterTurnStandsThePictureUpWithItsTopEdgeOnTheRight)
{
  TSoundRotateImage* i = Make40x30();
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  ASSERT_TRUE(i->SetAngle(90));
  EXPECT_EQ(30, i->Width());
  EXPECT_EQ(40, i->Height());
  // The centre stays.
  EXPECT_EQ(185, i->Left());
  // The sides have swapped, so the same centre gives 200 - 30 / 2 = 185 and 150 - 40 / 2 = 130.
  EXPECT_EQ(130, i->Top());
  for (int y = 0; y < 40; ++y)
    EXPECT_EQ(ColorToPixel(clRed), PixelOf(Shown(i), 29, y)) << y;
  // The left column (blue) is now the top row.
  EXPECT_EQ(ColorToPixel(clBlue), PixelOf(Shown(i), 10, 0));
  // A source pixel (x, y) lands at (29 - y, x), so this is source pixel (20, 19), away from both
  // coloured edges.
  EXPECT_EQ(ColorToPixel(clWhite), PixelOf(Shown(i), 10, 20));
  // The picture's top-left corner is at the top right.
  EXPECT_GT(i->TopLeftPoint.x, 20);
  EXPECT_LT(i->TopLeftPoint.y, 5);
}

TEST_F(RotateImage, ANegativeScaleMirrorsAtTheSameSize)
{
  TSoundRotateImage* i = Make40x30();
  ASSERT_TRUE(i->SetTransform(-100, 100, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(40, i->Width());
  EXPECT_EQ(30, i->Height());
  // Row 0 is left out because it is red from end to end and would look the same mirrored or not.
  for (int y = 1; y < 30; ++y) {
    EXPECT_EQ(ColorToPixel(clBlue), PixelOf(Shown(i), 39, y)) << y;
    EXPECT_EQ(ColorToPixel(clWhite), PixelOf(Shown(i), 0, y)) << y;
  }
  // The scales replace the earlier ones rather than multiply them. Column 20 keeps clear of the
  // blue edge, so only the red row's move from top to bottom is seen.
  ASSERT_TRUE(i->SetTransform(100, -100, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(ColorToPixel(clRed), PixelOf(Shown(i), 20, 29));
  EXPECT_EQ(ColorToPixel(clWhite), PixelOf(Shown(i), 20, 0));
}

TEST_F(RotateImage, TogglingTheTranspositionTwiceGivesTheSourceBackBitForBit)
{
  TSoundRotateImage* i = Make40x30();
  const std::string before = PixelBytes(*i->BmpSrc());
  // The flag turns the source itself, not just the rendering, so 40 x 30 becomes 30 x 40 and the
  // red top row becomes column 0, down to row 39. Passing false afterwards has to undo this
  // without loss.
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, true));
  EXPECT_EQ(30, i->BmpSrc()->Width());
  EXPECT_EQ(40, i->BmpSrc()->Height());
  EXPECT_EQ(ColorToPixel(clRed), PixelOf(*i->BmpSrc(), 0, 39));
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(before, PixelBytes(*i->BmpSrc()));
}

TEST_F(RotateImage, ZoomFollowsItsTable)
{
  struct Case {
    int sx, sy, percent, ex, ey;
  } cases[] = {{100, -100, 110, 110, -110}, {5, 5, 110, 6, 6},   {5, 5, 90, 4, 4},
               {250, -80, 100, 100, 100},   {-5, 7, 110, -6, 8}, {100, 100, 90, 90, 90}};
  // The halves fix the rounding: 5 at 110 percent is 5.5 and must give 6, while 5 at 90 percent is
  // 4.5 and must give 4. Signs survive a zoom, except that 100 percent is a reset: 250 and -80
  // both become 100, which also drops the mirror.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sx);
    TSoundRotateImage* i = Make40x30();
    ASSERT_TRUE(i->SetTransform(c.sx, c.sy, 0, 0, 0, 0, 0, false));
    ASSERT_TRUE(i->Zoom(c.percent));
    EXPECT_EQ(c.ex, i->ScaleX);
    EXPECT_EQ(c.ey, i->ScaleY);
  }
}

TEST_F(RotateImage, ASkewKeepsTheTopLeftCornerAndAnAngleKeepsTheCentre)
{
  TSoundRotateImage* i = Make40x30();
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 10, 0, 0, 0, false));
  EXPECT_EQ(180, i->Left());
  EXPECT_EQ(135, i->Top());
  // The skew is in pixels and widens the picture: 40 + 10 = 50.
  EXPECT_EQ(50, i->Width());
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 10, 0, 8, 6, false));
  EXPECT_EQ(180, i->Left());
  // The last two numbers add to the sheared size, 50 + 8 = 58 across and 30 + 6 = 36 down.
  EXPECT_EQ(58, i->Width());
  EXPECT_EQ(36, i->Height());
  // The shear's corners: a parallelogram whose bottom edge is 10 pixels to the right.
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 10, 0, 0, 0, false));
  EXPECT_EQ(TPoint(1, 1), i->TopLeftPoint);
  EXPECT_EQ(TPoint(39, 1), i->TopRightPoint);
  EXPECT_EQ(TPoint(11, 29), i->BottomLeftPoint);
  EXPECT_EQ(TPoint(49, 29), i->BottomRightPoint);
  // The centre went with the sheared shape, and the turn keeps it.
  EXPECT_EQ(205, i->CenterX);
  EXPECT_EQ(150, i->CenterY);
  ASSERT_TRUE(i->SetTransform(100, 100, 30, 0, 0, 0, 0, false));
  // The tolerance of one pixel takes up the halving of odd sizes in whole numbers.
  EXPECT_NEAR(205, i->Left() + i->Width() / 2, 1);
  EXPECT_NEAR(150, i->Top() + i->Height() / 2, 1);
}

TEST_F(RotateImage, ScaleZeroRendersAnEmptyPicture)
{
  TSoundRotateImage* i = Make40x30();
  // An empty result counts as success, unlike a transform past the cap, and the other axis keeps
  // its size.
  ASSERT_TRUE(i->SetTransform(0, 100, 0, 0, 0, 0, 0, false));
  EXPECT_EQ(0, i->Width());
  EXPECT_EQ(30, i->Height());
  // Skew and keystone must add nothing to an empty picture, or the width would come out above 0.
  ASSERT_TRUE(i->SetTransform(0, 0, 45, 3, 3, 5, 5, false));
  EXPECT_EQ(0, i->Width());
  EXPECT_EQ(0, i->Height());
}

TEST_F(RotateImage, ATransformPastThePictureCapIsRefusedAndLeavesTheImageAsItWas)
{
  TSoundRotateImage* i = Make40x30();
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  const std::string shown = PixelBytes(Shown(i));
  struct Case {
    int sx, sy, angle, skx, sky, tx, ty;
  } cases[] = {
      {2147483647, 100, 0, 0, 0, 0, 0},         {-2147483647 - 1, -2147483647 - 1, 0, 0, 0, 0, 0},
      {100, 100, 0, 2147483647, 0, 0, 0},       {100, 100, 0, 0, 0, 2147483647, 2147483647},
      {100, 100, 45, 0, -2147483647 - 1, 0, 0}, {30000, 30000, 0, 0, 0, 0, 0}};
  // The extreme values would overflow plain int arithmetic, while 30000 percent is an ordinary
  // number that asks for 12000 x 9000 pixels. Each case also asks for transposition, so a refusal
  // must come before the source or the flag is touched.
  for (const Case& c : cases) {
    EXPECT_FALSE(i->SetTransform(c.sx, c.sy, c.angle, c.skx, c.sky, c.tx, c.ty, true));
    EXPECT_EQ(100, i->ScaleX);
    EXPECT_EQ(0, i->SkewX);
    EXPECT_FALSE(i->Transposed);
    EXPECT_EQ(40, i->Width());
    EXPECT_EQ(shown, PixelBytes(Shown(i)));
  }
  // Zooming stops at the cap: a step past it is refused.
  EXPECT_FALSE(i->Zoom(100000));
  EXPECT_EQ(100, i->ScaleX);
  PaintPicture(*i->BmpSrc(), 1000, 1000, clWhite);
  // The source was repainted behind the image's back, so the same values are set again to render
  // it at 1000 x 1000. Zooming by 900 would then need 9000 x 9000, by 110 only 1100 x 1100.
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  EXPECT_FALSE(i->Zoom(900));
  EXPECT_EQ(1000, i->Width());
  EXPECT_TRUE(i->Zoom(110));
  EXPECT_EQ(1100, i->Width());
}

TEST_F(RotateImage, HeldNudgesSpeedUpButNeverPastThePoster)
{
  TSoundRotateImage* i = Make40x30();
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  // Time passes first so that the next nudge counts as a new one and moves by exactly 20.
  clock.Advance(1000);
  i->Nudge(20, 0);
  EXPECT_EQ(220, i->CenterX);
  clock.Advance(50);
  i->Nudge(20, 0);
  EXPECT_EQ(242, i->CenterX);  // 20 x 11 / 10
  // At a tenth more each time, 20 needs about 40 repeats to reach 640, so 500 are ample.
  for (int k = 0; k < 500; ++k) {
    clock.Advance(50);
    i->Nudge(20, 0);
  }
  const int before = i->CenterX;
  clock.Advance(50);
  i->Nudge(20, 0);
  // The limit is on one step, not on the position: by now the centre is far beyond the poster's
  // right edge.
  EXPECT_EQ(640, i->CenterX - before);
  // Small steps do not grow; a pause starts again from the step asked.
  clock.Advance(500);
  i->Nudge(0, 5);
  clock.Advance(50);
  i->Nudge(0, 5);
  // In whole numbers 5 x 11 / 10 is 5 again, so two nudges give 150 + 5 + 5.
  EXPECT_EQ(160, i->CenterY);
}

TEST(BitmapRoutines, TheKeystoneIsClampedToARowOfOnePixel)
{
  TBitmap a, b;
  PaintPicture(a, 20, 10, clWhite, TRect(5, 0, 15, 10), clGreen);
  PaintPicture(b, 20, 10, clWhite, TRect(5, 0, 15, 10), clGreen);
  // On a width of 20, -19 leaves the last row one pixel, and anything lower must give the same
  // picture. The bitmap itself stays 20 wide, while a positive taper widens it, 20 + 8 = 28.
  TaperBitmap(&a, -19);
  TaperBitmap(&b, -500);
  EXPECT_EQ(20, b.Width());
  EXPECT_EQ(PixelBytes(a), PixelBytes(b));
  // Row 0 is the source, but for its first pixel, which repeats source pixel 1.
  TBitmap c;
  PaintPicture(c, 20, 10, clWhite, TRect(5, 0, 15, 10), clGreen);
  TaperBitmap(&c, 8);
  EXPECT_EQ(28, c.Width());
  for (int x = 1; x < 20; ++x)
    EXPECT_EQ(x >= 5 && x < 15 ? ColorToPixel(clGreen) : ColorToPixel(clWhite), PixelOf(c, x, 0))
        << x;
  // The last row runs out to about the new width; the rest is the transparent colour.
  EXPECT_EQ(ColorToPixel(clWhite), PixelOf(c, 27, 0));
}

TEST(BitmapRoutines, EmptyPicturesAreLeftAlone)
{
  TBitmap e;
  // A taper of 5 must not widen a bitmap that has no pixels to 5.
  TaperBitmap(&e, 5);
  TaperBitmapXY(&e, 5, 5);
  TransposeBitmap(&e);
  EXPECT_EQ(0, e.Width());
  EXPECT_EQ(TRect(), ContentBounds(&e));
}

TEST(BitmapRoutines, ContentBoundsAndTrimming)
{
  TBitmap b;
  PaintPicture(b, 20, 16, clWhite, TRect(3, 4, 10, 12), clNavy);
  b.SetTransparentColor(clWhite);
  EXPECT_EQ(TRect(3, 4, 10, 12), ContentBounds(&b));
  TBitmap t;
  TrimToContent(&b, &t);
  // Right and bottom are exclusive, so the size is 10 - 3 = 7 by 12 - 4 = 8, and pixel (0, 0) of
  // the trim is source pixel (3, 4).
  EXPECT_EQ(7, t.Width());
  EXPECT_EQ(8, t.Height());
  EXPECT_EQ(ColorToPixel(clNavy), PixelOf(t, 0, 0));
  // Content in the last row and column only.
  PaintPicture(b, 20, 16, clWhite, TRect(19, 15, 20, 16), clNavy);
  EXPECT_EQ(TRect(19, 15, 20, 16), ContentBounds(&b));
  // Nothing but the key: empty bounds, an empty trim.
  PaintPicture(b, 20, 16, clWhite);
  EXPECT_EQ(TRect(), ContentBounds(&b));
  // The target still holds the 7 x 8 trim from before and has to be emptied.
  TrimToContent(&b, &t);
  EXPECT_EQ(0, t.Width());
  EXPECT_EQ(0, t.Height());
  // Without content the top row comes back as the last row, 16 - 1 = 15, and the bottom row as -1,
  // so top lies below bottom.
  EXPECT_EQ(15, ContentTopRow(&b, ColorToPixel(clWhite)));
  EXPECT_EQ(-1, ContentBottomRow(&b, ColorToPixel(clWhite)));
}

TEST_F(RotateImage, PicturesLoadFromBmpJpegAndGifWithTheirTransparency)
{
  // Files written under the host directory behind drive C are opened below by their C: paths. The
  // GIF's length is given because its data holds zero bytes, where a plain C string would end.
  TestRoot root;
  // One pixel, white, in the smallest GIF there is.
  WriteHostBytes(
      root.DriveC() + "/pics/a.gif",
      std::string(
          "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
          "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
          43));
  TBitmap b;
  PaintPicture(b, 12, 8, clWhite, TRect(2, 2, 10, 6), clRed);
  b.SaveToFile("C:\\pics\\a.bmp");
  ASSERT_TRUE(SaveBitmapAsJpeg(&b, "C:\\pics\\a.jpg"));
  struct Case {
    const char* file;
    int w, h;
    bool keyed;
  } cases[] = {{"C:\\pics\\a.bmp", 12, 8, true},
               {"C:\\pics\\A.JPG", 12, 8, false},
               {"C:\\pics\\a.gif", 1, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    // A new image each time, so a load that did nothing would show up as 40 x 30.
    TSoundRotateImage* i = Make40x30();
    i->LoadPicture(k.file);
    // The name is kept as it was passed, here A.JPG, although the file was saved as a.jpg.
    EXPECT_EQ(k.file, i->SourceFile);
    EXPECT_EQ(k.w, i->BmpSrc()->Width());
    EXPECT_EQ(k.h, i->BmpSrc()->Height());
    EXPECT_EQ(k.keyed, i->Transparent());
    EXPECT_EQ(k.keyed, i->BmpSrc()->Transparent());
    ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
    EXPECT_EQ(k.w, i->Width());
  }
  // A missing file changes nothing.
  TSoundRotateImage* i = Make40x30();
  i->LoadPicture("C:\\pics\\none.bmp");
  EXPECT_EQ(40, i->BmpSrc()->Width());
  EXPECT_EQ("", i->SourceFile);
}

}  // namespace
