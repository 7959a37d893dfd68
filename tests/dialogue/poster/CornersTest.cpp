// The selection handles: their places, cursors and crowding around an image, the hide timer and
// outline, and what each drag formula does, including the drags that must change nothing.
#include "PosterHost.h"
#include "dialogue/poster/CornersDrag.h"
#include "platform/sys/Timer.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class Corners : public ::testing::Test {
protected:
  TVirtualClock clock;
  PosterHost host;
  TCorners* c() { return host.layer->Corners; }
  static TPoint CentreOf(TControl* h)
  {
    return TPoint(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2);
  }
  // A drag of the handle from its centre by (dx, dy), with the shift state given.
  void Drag(TCornersPanel* h, int dx, int dy, TShiftState shift = PosterHost::Left())
  {
    const int x = h->Width() / 2, y = h->Height() / 2;
    h->MouseDown(mbLeft, PosterHost::Left(), x, y);
    h->MouseMove(shift, x + dx, y + dy);
    h->MouseUp(mbLeft, TShiftState(), x + dx, y + dy);
  }
};

TDragGeometry Geometry40x30()
{
  TDragGeometry g;
  g.Center = TPoint(200, 150);
  g.BottomMid = TPoint(200, 164);
  g.RightMid = TPoint(219, 150);
  return g;
}

TEST_F(Corners, HandlesSitOnTheImagesPointsWithCursorsThatFollowItsTurn)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  c()->ShowFor(i);
  EXPECT_TRUE(c()->Visible());
  EXPECT_EQ(TPoint(200, 150), CentreOf(c()->CornerCenter));
  EXPECT_EQ(TPoint(i->TopMidX(), i->TopMidY()),
            TPoint(c()->CornerTop->Left() + 8, c()->CornerTop->Top() + 8));
  EXPECT_EQ(crSizeNS, c()->CornerTop->Cursor());
  EXPECT_EQ(crSizeNS, c()->CornerBottom->Cursor());
  EXPECT_EQ(crSizeWE, c()->CornerLeft->Cursor());
  EXPECT_EQ(crSizeWE, c()->CornerRight->Cursor());
  EXPECT_EQ(crSizeNWSE, c()->CornerTopLeft->Cursor());
  EXPECT_EQ(crSizeNWSE, c()->CornerBottomRight->Cursor());
  EXPECT_EQ(crSizeNESW, c()->CornerTopRight->Cursor());
  EXPECT_EQ(crSizeNESW, c()->CornerBottomLeft->Cursor());
  EXPECT_EQ(-1, c()->CornerTop->Tag());
  EXPECT_EQ(1, c()->CornerRight->Tag());
  EXPECT_FALSE(c()->CornerLinkAppli->Visible());  // no linked file
  EXPECT_TRUE(c()->OutlineShown);
  ASSERT_TRUE(i->SetAngle(90));
  c()->ShowFor(i);
  EXPECT_EQ(crSizeWE, c()->CornerTop->Cursor());
  EXPECT_EQ(crSizeNS, c()->CornerLeft->Cursor());
  EXPECT_GT(c()->CornerTop->Left(), c()->CornerCenter->Left());  // the top edge is on the right
}

TEST_F(Corners, SmallImagesGetTheirHandlesPushedOutwardsAlongTheirAxes)
{
  TSoundRotateImage* i = host.AddOnPoster(10, 10, 200, 150);
  c()->ShowFor(i);
  EXPECT_EQ(TPoint(i->TopMidX(), i->TopMidY() - 17), CentreOf(c()->CornerTop));
  EXPECT_EQ(TPoint(i->BottomMidX(), i->BottomMidY() + 17), CentreOf(c()->CornerBottom));
  EXPECT_EQ(TPoint(i->LeftMidX() - 17, i->LeftMidY()), CentreOf(c()->CornerLeft));
  EXPECT_EQ(TPoint(i->TopLeftX() - 17, i->TopLeftY() - 17), CentreOf(c()->CornerTopLeft));
}

TEST_F(Corners, TheHandlesGoAfterSevenSecondsWithTheOutlineErased)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  TBitmap* assist = c()->AssistImage->Picture()->Bitmap();
  const std::string before = PixelBytes(*assist);
  c()->ShowFor(i);
  EXPECT_NE(before, PixelBytes(*assist));
  clock.Advance(6999);
  EXPECT_TRUE(c()->Visible());
  clock.Advance(1);
  EXPECT_FALSE(c()->Visible());
  EXPECT_FALSE(c()->CornerTopLeft->Visible());
  EXPECT_FALSE(c()->OutlineShown);
  EXPECT_EQ(before, PixelBytes(*assist));
  EXPECT_FALSE(c()->HideTimer->Enabled());
}

TEST_F(Corners, ACornerDragScalesBothAxesAndAcrossTheCentreMirrors)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  c()->ShowFor(i);
  // Twice as far from the centre: ratio 200.
  const TPoint tl = CentreOf(c()->CornerTopLeft);
  Drag(c()->CornerTopLeft, tl.x - 200, tl.y - 150);
  EXPECT_EQ(200, i->ScaleX);
  EXPECT_EQ(200, i->ScaleY);
  EXPECT_FALSE(c()->Visible());
  // Across the centre line: mirrored left-right at half size.
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  c()->ShowFor(i);
  // Far across the vertical centre line, half way towards the horizontal one: the smaller ratio
  // (50 %) sizes both axes, and the crossing mirrors left-right.
  const TPoint tr = CentreOf(c()->CornerTopRight);
  Drag(c()->CornerTopRight, -(tr.x - 200) * 18 / 10, -(tr.y - 150) / 2);
  EXPECT_NEAR(50, i->ScaleY, 2);
  EXPECT_EQ(-i->ScaleY, i->ScaleX);
  EXPECT_EQ(ColorToPixel(clRed), PixelOf(*i->Picture()->Bitmap(), 1, 1));
}

TEST_F(Corners, DragsOutsideTheRangeOrWithShiftOrCtrlChangeNothing)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  struct Case {
    double factor;
    TShiftState shift;
  } cases[] = {{0.2, PosterHost::Left()},
               {0.1, PosterHost::Left()},
               {5.0, PosterHost::Left()},
               {7.0, PosterHost::Left()},
               {2.0, TShiftState() << ssLeft << ssShift},
               {2.0, TShiftState() << ssLeft << ssCtrl}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.factor);
    c()->ShowFor(i);
    const TPoint tl = CentreOf(c()->CornerTopLeft);
    const int dx = static_cast<int>((tl.x - 200) * (k.factor - 1)),
              dy = static_cast<int>((tl.y - 150) * (k.factor - 1));
    Drag(c()->CornerTopLeft, dx, dy, k.shift);
    EXPECT_EQ(100, i->ScaleX);
    EXPECT_EQ(100, i->ScaleY);
    Drag(c()->CornerRotate, 30, 40,
         k.shift.Contains(ssShift) || k.shift.Contains(ssCtrl) ? k.shift : TShiftState());
    EXPECT_EQ(0, i->Angle);
  }
}

TEST_F(Corners, TheRotateHandleTurnsTheImageWithThePointer)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  c()->ShowFor(i);
  // A quarter turn clockwise on screen around the centre, from the press point.
  TCornersPanel* h = c()->CornerRotate;
  const TPoint s(h->Left() + h->Width() / 2, h->Top() + h->Height() / 2);
  const TPoint p(200 - (s.y - 150), 150 + (s.x - 200));
  Drag(h, p.x - s.x, p.y - s.y);
  EXPECT_NEAR(90, i->Angle, 1);
  EXPECT_NEAR(60, i->Width(), 2);
  EXPECT_NEAR(80, i->Height(), 2);
}

TEST_F(Corners, SideAndTaperHandlesStretchShearAndTaper)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  c()->ShowFor(i);
  // The bottom handle pulled down to twice its reach, and 10 pixels to the right: a shear.
  const TPoint b = CentreOf(c()->CornerBottom);
  Drag(c()->CornerBottom, 10, b.y - 150);
  EXPECT_EQ(100, i->ScaleX);
  EXPECT_EQ(200, i->ScaleY);
  EXPECT_EQ(10, i->SkewX);
  // The taper handle moved down the image's vertical axis.
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, false));
  c()->ShowFor(i);
  Drag(c()->CornerBottomRight, 2, 12);
  EXPECT_EQ(12, i->TaperY);
  EXPECT_EQ(0, i->TaperX);
  EXPECT_EQ(72, i->Height());
}

TEST(CornersDrag, FormulasFollowThePointerAndLeaveZeroSizesAlone)
{
  const TDragGeometry g = Geometry40x30();
  TImageTransform start;
  // Corner ratio 200 along the vertical axis.
  auto t = CornerDrag(start, g, TPoint(181, 136), TPoint(162, 122));
  ASSERT_TRUE(t);
  EXPECT_EQ(200, t->ScaleX);
  EXPECT_EQ(200, t->ScaleY);
  // A quarter turn.
  t = RotateDrag(start, g, TPoint(219, 150), TPoint(200, 169));
  ASSERT_TRUE(t);
  EXPECT_EQ(90, t->Angle);
  EXPECT_FALSE(RotateDrag(start, g, TPoint(219, 150), TPoint(230, 150)));
  // Left/right: stretch and shear.
  t = LeftRightDrag(start, g, TPoint(219, 150), TPoint(238, 155), 1);
  ASSERT_TRUE(t);
  EXPECT_EQ(200, t->ScaleX);
  EXPECT_EQ(5, t->SkewY);
  // Taper across.
  t = TaperDrag(start, g, TPoint(219, 164), TPoint(227, 165));
  ASSERT_TRUE(t);
  EXPECT_EQ(8, t->TaperX);
  EXPECT_EQ(0, t->TaperY);
  // Zero scales, zero axes: nothing, never a division by zero.
  TDragGeometry flat = g;
  flat.Now.ScaleX = flat.Now.ScaleY = 0;
  TImageTransform zero;
  zero.ScaleX = zero.ScaleY = 0;
  EXPECT_FALSE(TopBottomDrag(zero, flat, TPoint(200, 164), TPoint(210, 180), 1));
  EXPECT_FALSE(LeftRightDrag(zero, flat, TPoint(219, 150), TPoint(230, 160), 1));
  EXPECT_FALSE(TaperDrag(zero, flat, TPoint(219, 164), TPoint(240, 180)));
  TDragGeometry point = g;
  point.BottomMid = point.RightMid = point.Center;
  EXPECT_FALSE(TaperDrag(start, point, TPoint(219, 164), TPoint(240, 180)));
  EXPECT_FALSE(TopBottomDrag(start, point, TPoint(200, 164), TPoint(210, 180), 1));
  EXPECT_FALSE(CornerDrag(start, point, TPoint(181, 136), TPoint(162, 122)));
}

TEST(CornersDrag, CursorSectorsTurnWithTheTopHandle)
{
  EXPECT_EQ(0, EdgeCursorSector(-M_PI / 2));
  EXPECT_EQ(6, EdgeCursorSector(0));
  EXPECT_EQ(4, EdgeCursorSector(M_PI / 2));
  EXPECT_EQ(2, EdgeCursorSector(M_PI));
  EXPECT_EQ(2, EdgeCursorSector(-M_PI));
  EXPECT_EQ(crSizeNS, EdgeCursor(0, 0));
  EXPECT_EQ(crSizeWE, EdgeCursor(6, 0));
  EXPECT_EQ(crSizeNESW, EdgeCursor(0, 7));
}

TEST(CornersGlyphs, HandlesDrawTheirFacesAndTheCentreShowsTheSoundsKind)
{
  TestRoot root;
  TVirtualClock clock;
  PosterHost host;
  TCorners* c = host.layer->Corners;
  // Kind 0: a near-white square with a black one inside, on the transparent white.
  TBitmap* g = c->CornerTopLeft->Glyph();
  ASSERT_EQ(17, g->Width());
  EXPECT_EQ(TColor(0xFFFFFE), g->Canvas()->Pixels(1, 1));
  EXPECT_EQ(clBlack, g->Canvas()->Pixels(6, 6));
  EXPECT_EQ(clWhite, g->Canvas()->Pixels(0, 16));
  // Kind 1 on the centre: a yellow heart.
  EXPECT_EQ(clYellow, c->CornerCenter->Glyph()->Canvas()->Pixels(10, 10));

  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  WriteHostBytes(root.DriveC() + "/snd/cat.wav", "RIFF");
  WriteHostBytes(root.DriveC() + "/doc/cat.txt", "notes");
  i->SoundFile = "C:\\snd\\cat.wav";
  i->LinkAppliFile = "C:\\doc\\cat.txt";
  int sounds = 0, links = 0;
  i->OnSound = [&](TObject*) { ++sounds; };
  i->OnLinkAppli = [&](TObject* s) { links += s == c->CornerLinkAppli; };
  c->ShowFor(i);
  EXPECT_EQ("cat.wav", c->CornerCenter->Hint());
  // The speaker picture of the program folder, or its stand-in rings when it is not there.
  TBitmap* centre = c->CornerCenter->Glyph();
  EXPECT_NE(clYellow, centre->Canvas()->Pixels(centre->Width() / 2, centre->Height() / 2));
  EXPECT_TRUE(c->CornerLinkAppli->Visible());
  EXPECT_EQ("cat.txt", c->CornerLinkAppli->Hint());
  c->CornerCenter->Click();
  c->CornerLinkAppli->Click();
  EXPECT_EQ(1, sounds);
  EXPECT_EQ(1, links);
  // Without the file the link handle stays hidden and the centre is plain again.
  i->SoundFile = "C:\\snd\\gone.wav";
  i->LinkAppliFile = "";
  c->HideHandles();
  c->ShowFor(i);
  EXPECT_EQ("", c->CornerCenter->Hint());
  EXPECT_FALSE(c->CornerLinkAppli->Visible());
}

}  // namespace
