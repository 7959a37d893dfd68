// The image layer: picking with its 3-pixel tolerance and its transparent pixels, clicks against
// drags, the double press, drags between the poster and the material list, the material grid,
// selection order, pen mode, frozen images and the stacking of the target.
#include "PosterHost.h"
#include "support/ModalResponder.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class ImageLayer : public ::testing::Test {
protected:
  TVirtualClock clock;
  PosterHost host;
  TInOutImages& L() { return *host.layer; }
  int PosterIndex(TControl* c)
  {
    for (int k = 0; k < host.poster->ControlCount(); ++k)
      if (host.poster->Controls(k) == c)
        return k;
    return -1;
  }
};

TEST_F(ImageLayer, APressWithinThreePixelsOfTheOpaquePartPicksTheImage)
{
  // An 60 x 60 picture whose opaque part is the square (20, 20)-(40, 40) of it.
  TSoundRotateImage* i = host.AddOnPoster(60, 60, 200, 150, clRed, TRect(20, 20, 40, 40));
  const int left = i->Left() + 20, top = i->Top() + 20;  // the opaque square's corner
  struct Case {
    int x, y;
    bool picked;
  } cases[] = {{left, top, true},          {left - 3, top + 5, true},  {left - 3, top - 3, true},
               {left + 5, top - 3, true},  {left - 4, top + 5, false}, {left - 4, top - 4, false},
               {left + 19 + 3, top, true}, {left + 19 + 4, top, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x - left << "," << k.y - top);
    EXPECT_EQ(k.picked ? i : nullptr, L().HitTest(host.poster, TPoint(k.x, k.y)));
  }
  // A press on a transparent pixel far from the square starts a pen stroke instead.
  L().MouseDown(host.poster, mbLeft, PosterHost::Left(), left - 10, top - 10);
  EXPECT_EQ(nullptr, L().Target);
  L().MouseMove(host.poster, PosterHost::Left(), left - 30, top - 10);
  L().MouseUp(host.poster, mbLeft, TShiftState(), left - 30, top - 10);
  EXPECT_EQ(1, L().BasePen->Count());
  EXPECT_EQ(200, i->CenterX);
}

TEST_F(ImageLayer, AClickShowsTheHandlesAndADragOfTwoPixelsMovesTheImageInstead)
{
  TSoundRotateImage* i = host.AddOnPoster(60, 40, 200, 150);
  host.Click(host.poster, 200, 150, 1, 1);
  EXPECT_EQ(i, L().Target);
  EXPECT_TRUE(L().Corners->Visible());
  EXPECT_EQ(L().Corners->LinkImage(), i);
  clock.Advance(1000);
  host.Click(host.poster, 200, 150, 2, 0);
  EXPECT_FALSE(L().Corners->Visible());
  EXPECT_EQ(203, i->CenterX);  // the click moved it by its one pixel
  EXPECT_EQ(173, i->Left());
  EXPECT_EQ(0, L().BasePen->Count());
}

TEST_F(ImageLayer, TwoPressesWithin300MillisecondsBringTheImageToTheFront)
{
  TSoundRotateImage* back = host.AddOnPoster(60, 40, 200, 150);
  TSoundRotateImage* front = host.AddOnPoster(60, 40, 230, 150, clBlue);
  ASSERT_LT(PosterIndex(back), PosterIndex(front));
  // The last press on an image is the program's, so start well after any other test's.
  clock.Advance(600000);
  host.Click(host.poster, 180, 150);
  clock.Advance(400);
  host.Click(host.poster, 180, 150);
  EXPECT_LT(PosterIndex(back), PosterIndex(front));
  clock.Advance(299);
  host.Click(host.poster, 180, 150);
  EXPECT_GT(PosterIndex(back), PosterIndex(front));
  // The top pen layer stays in front of every image.
  EXPECT_GT(PosterIndex(L().TopPen), PosterIndex(back));
}

TEST_F(ImageLayer, ImagesDragBelowThePosterIntoTheMaterialListAndBack)
{
  TSoundRotateImage* i = host.AddOnPoster(80, 60, 200, 150);
  TInOutImage* item = L().Item(i->Tag());
  L().MouseDown(host.poster, mbLeft, PosterHost::Left(), 200, 150);
  L().MouseMove(host.poster, PosterHost::Left(), 200, 300);
  EXPECT_EQ(0, item->Place);
  L().MouseMove(host.poster, PosterHost::Left(), 230, 420);  // 20 pixels into the box
  EXPECT_EQ(1, item->Place);
  EXPECT_EQ(host.box, i->Parent());
  EXPECT_EQ(45, i->ScaleX);  // 3600 div 80
  EXPECT_EQ(36, i->Width());
  EXPECT_EQ(230, i->CenterX);
  EXPECT_EQ(20, i->CenterY);
  L().MouseUp(host.poster, mbLeft, TShiftState(), 230, 420);
  EXPECT_EQ(nullptr, L().Target);
  // Laid out on the grid: the first thumbnail's centre at (20, 20).
  EXPECT_EQ(20, i->CenterX);
  EXPECT_EQ(20, i->CenterY);
  EXPECT_EQ(0, L().PosterCount());

  // And a thumbnail dragged above the list's top edge comes back at 100 %, unturned.
  ASSERT_TRUE(i->SetTransform(-45, 45, 30, 0, 0, 0, 0, false));
  L().MouseDown(host.box, mbLeft, PosterHost::Left(), 20, 20);
  ASSERT_EQ(i, L().Target);
  L().MouseMove(host.box, PosterHost::Left(), 100, -30);
  EXPECT_EQ(0, item->Place);
  EXPECT_EQ(host.poster, i->Parent());
  EXPECT_EQ(100, i->ScaleX);
  EXPECT_EQ(0, i->Angle);
  EXPECT_EQ(80, i->Width());
  EXPECT_EQ(100, i->CenterX);
  EXPECT_EQ(370, i->CenterY);
  L().MouseMove(host.box, PosterHost::Left(), 110, -40);
  EXPECT_EQ(110, i->CenterX);
  L().MouseUp(host.box, mbLeft, TShiftState(), 110, -40);
  EXPECT_EQ(1, L().PosterCount());
  EXPECT_FALSE(L().Corners->Visible());
}

TEST_F(ImageLayer, TheMaterialListIsAGridOf38PixelsAndLargePicturesStillGetAThumbnail)
{
  TBitmap small, huge;
  PaintPicture(small, 40, 20, clGreen);
  PaintPicture(huge, 4000, 10, clGreen);
  for (int k = 0; k < 20; ++k)
    L().AddImageFromBitmap(&small);
  L().AddImageFromBitmap(&huge);
  L().LayoutMaterial();
  // 640 wide: x runs 20, 58, ... while x + 74 fits.
  EXPECT_EQ(20, L().Item(0)->Image->CenterX);
  EXPECT_EQ(58, L().Item(1)->Image->CenterX);
  const int perRow = (640 - 74 - 20) / 38 + 2;
  EXPECT_EQ(20, L().Item(perRow)->Image->CenterX);
  EXPECT_EQ(58, L().Item(perRow)->Image->CenterY);
  EXPECT_EQ(1, L().Item(20)->Image->ScaleX);
  EXPECT_EQ(40, L().Item(20)->Image->Width());
  EXPECT_EQ(21, L().MaterialCount());
  L().BeginUpdate();
  L().Item(0)->Image->SetCenterX(500);
  L().LayoutMaterial();
  EXPECT_EQ(500, L().Item(0)->Image->CenterX);
  L().EndUpdate();
  EXPECT_EQ(20, L().Item(0)->Image->CenterX);
}

TEST_F(ImageLayer, SelectNextSkipsBackgroundsAndMaterialAndWraps)
{
  TSoundRotateImage* a = host.AddOnPoster(20, 20, 50, 50);
  TSoundRotateImage* bg = host.AddOnPoster(20, 20, 100, 50);
  bg->SetIsBackground(true);
  TBitmap t;
  PaintPicture(t, 20, 20, clGreen);
  L().AddImageFromBitmap(&t);  // stays in the material list
  TSoundRotateImage* c = host.AddOnPoster(20, 20, 150, 50);
  L().SelectNext();
  EXPECT_EQ(a, L().Target);
  L().SelectNext();
  EXPECT_EQ(c, L().Target);
  L().SelectNext();
  EXPECT_EQ(a, L().Target);
  L().SelectPrevious();
  EXPECT_EQ(c, L().Target);
  EXPECT_EQ(c, L().SelectLast());
}

TEST_F(ImageLayer, InPenModeOneALeftPressWritesAndARightPressStillPicks)
{
  TSoundRotateImage* i = host.AddOnPoster(60, 40, 200, 150);
  int menus = 0;
  i->OnMenu = [&](TObject* s) { menus += s == i; };
  L().PenMode = 1;
  host.Click(host.poster, 200, 150, 10, 0);
  EXPECT_EQ(nullptr, L().Target);
  EXPECT_EQ(1, L().TopPen->Count());
  EXPECT_EQ(0, L().BasePen->Count());
  L().MouseDown(host.poster, mbRight, TShiftState() << ssRight, 200, 150);
  EXPECT_EQ(i, L().Target);
  EXPECT_EQ(1, menus);
  EXPECT_TRUE(L().Corners->Visible());
}

TEST_F(ImageLayer, AFrozenImageGetsHandlesButDoesNotMove)
{
  TSoundRotateImage* i = host.AddOnPoster(60, 40, 200, 150);
  i->SetFreeze(true);
  host.Click(host.poster, 200, 150, 30, 30);
  EXPECT_EQ(200, i->CenterX);
  host.Click(host.poster, 200, 150);
  EXPECT_TRUE(L().Corners->Visible());
  L().MouseMove(host.poster, TShiftState(), 200, 150);
  EXPECT_EQ(crNo, host.poster->Cursor());
  L().MouseMove(host.poster, TShiftState(), 20, 20);
  EXPECT_EQ(L().BasePenCursor, host.poster->Cursor());
}

TEST_F(ImageLayer, FrontOrBackTogglesAndBackgroundsStayBehind)
{
  TSoundRotateImage* bg = host.AddOnPoster(60, 40, 100, 100);
  bg->SetIsBackground(true);
  TSoundRotateImage* a = host.AddOnPoster(60, 40, 200, 150);
  TSoundRotateImage* b = host.AddOnPoster(60, 40, 250, 150);
  L().SetTarget(b);
  L().DoTargetFrontOrBack();  // b is in front: to the back, but in front of the background
  EXPECT_LT(PosterIndex(b), PosterIndex(a));
  EXPECT_LT(PosterIndex(bg), PosterIndex(b));
  EXPECT_EQ(0, PosterIndex(L().BasePen));
  L().DoTargetFrontOrBack();
  EXPECT_GT(PosterIndex(b), PosterIndex(a));
  // A background brought forward stays behind the other images.
  L().SetTarget(bg);
  L().DoTargetBringToFront();
  EXPECT_LT(PosterIndex(bg), PosterIndex(a));
  EXPECT_LT(PosterIndex(bg), PosterIndex(b));
  EXPECT_EQ(host.poster->ControlCount() - 1, PosterIndex(L().TopPen));
}

TEST_F(ImageLayer, ADragWhoseTagIndexesNoItemStopsWithAMessage)
{
  TSoundRotateImage* i = host.AddOnPoster(60, 40, 200, 150);
  L().MouseDown(host.poster, mbLeft, PosterHost::Left(), 200, 150);
  i->SetTag(7);
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  L().MouseMove(host.poster, PosterHost::Left(), 210, 150);
  EXPECT_FALSE(L().Dragging);
  ASSERT_EQ(1u, responder.Messages().size());
  EXPECT_EQ(" (id >= Count) or (id < 0)InOutImages1", responder.Messages()[0]);
}

TEST_F(ImageLayer, DeletingAndClearingFreeTheImagesAndRenumber)
{
  host.AddOnPoster(20, 20, 50, 50);
  TBitmap t;
  PaintPicture(t, 20, 20, clGreen);
  L().AddImageFromBitmap(&t);
  TSoundRotateImage* last = host.AddOnPoster(20, 20, 150, 50);
  L().SetTarget(last);
  L().DeletePosterImages();
  EXPECT_EQ(nullptr, L().Target);
  ASSERT_EQ(1, L().Count());
  EXPECT_EQ(0, L().Item(0)->Image->Tag());
  EXPECT_EQ(nullptr, L().Item(1));
  EXPECT_FALSE(L().IsRecording());
  EXPECT_EQ(-1, L().AddImageFromFile("C:\\nothing.bmp"));
  EXPECT_EQ(-1, L().AddImageFromBitmap(nullptr));
  L().Clear();
  EXPECT_EQ(0, L().Count());
}

}  // namespace
