/*
 * Drives the picture controls with direct mouse and pen calls on a form of 400 by 300 and checks
 * the strokes, rectangles and pixels that result. Handlers are called in the order down, move, up,
 * as a drag would do. Drawing is judged by reading pixels back from the bitmaps, and layout by the
 * rectangles the controls compute. The test kit supplies shift states, bitmap files and a record
 * of the pop-up menus.
 */
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImagePanel.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/pictures/WritingImage.h"
#include "PictureTestKit.h"
#include "platform/gfx/Picture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class PictureControls : public ::testing::Test {
protected:
  TestRoot root;
  TForm* form = nullptr;
  void SetUp() override
  {
    form = NewForm<TForm>(nullptr);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
  }
  // Runs before the fixture's members are destroyed, so the form and the controls it owns go while
  // root still exists.
  void TearDown() override { form->Free(); }
};

TEST_F(PictureControls, BoardRectanglesAreOrderedAndColouredByKeys)
{
  auto* board = new TExtraBoard(form);
  int changes = 0;
  board->OnChange = [&](TObject*) { ++changes; };
  board->ShowBoard();
  EXPECT_TRUE(board->IsBoardShown());
  EXPECT_EQ(400, board->Picture()->SourceWidth());
  board->SetRectangleMode(1);
  board->SetRectangleMode(1);
  EXPECT_EQ(1, changes);
  EXPECT_FALSE(board->Picture()->Image()->Enabled());

  board->MouseDown(mbLeft, Keys({ssLeft}), 80, 60);
  EXPECT_TRUE(board->RubberBandActive());
  board->MouseMove(Keys({ssLeft}), 40, 30);
  // The rectangle runs from the press at (80, 60) to this release, not to the last move, and is
  // stored with its smaller corner first. The colour follows the keys at the release: Shift was
  // not down at the press.
  board->MouseUp(mbLeft, Keys({ssShift}), 20, 10);
  TRectangleList* rects = board->Picture()->Rectangles();
  ASSERT_EQ(1, rects->Count());
  EXPECT_EQ((TAryPoint{TPoint(20, 10), TPoint(80, 60)}), rects->Points);
  EXPECT_EQ(65280, rects->Colors[0]);  // Shift: the lime rectangle colour
  EXPECT_EQ(1, board->RectangleMode());

  // With this flag the next finished rectangle sets the mode back to 0, which is the second
  // counted change; the first rectangle left it at 1.
  board->SetRectangleOnce(true);
  board->MouseDown(mbLeft, Keys({ssLeft}), 10, 10);
  board->MouseUp(mbLeft, TShiftState(), 30, 30);
  EXPECT_EQ(2, rects->Count());
  EXPECT_EQ(0, board->RectangleMode());
  EXPECT_EQ(2, changes);
  // Back on the pen: a drag over the picture draws a stroke.
  TExtraImage* pic = board->Picture();
  pic->ImageMouseDown(pic, mbLeft, Keys({ssLeft}), 100, 100);
  pic->ImageMouseMove(pic, Keys({ssLeft}), 120, 120);
  pic->ImageMouseUp(pic, mbLeft, TShiftState(), 120, 120);
  EXPECT_EQ(1, pic->Lines()->Count());
  EXPECT_EQ(2, rects->Count());

  board->Clear();
  EXPECT_EQ(0, rects->Count());
  EXPECT_EQ(0, pic->Lines()->Count());
  auto* sheet = new TPanel(form);
  sheet->SetParent(form);
  board->SetMainSheet(sheet);
  board->HideBoard();
  EXPECT_FALSE(board->IsBoardShown());
}

TEST_F(PictureControls, BoardRectangleDragShowsAnInvertedRubberBand)
{
  auto* board = new TExtraBoard(form);
  board->ShowBoard();
  board->SetRectangleMode(1);
  TBitmap* view = board->Picture()->Image()->Picture()->Bitmap();
  TBitmap before;
  // view points at the live bitmap, so telling changed pixels from untouched ones needs a separate
  // copy.
  before.Assign(*view);
  auto inverted = [&](int x, int y) {
    return view->Canvas()->Pixels(x, y) != before.Canvas()->Pixels(x, y);
  };

  board->MouseDown(mbLeft, Keys({ssLeft}), 80, 60);
  board->MouseMove(Keys({ssLeft}), 40, 30);
  // A dotted frame from the start corner to the pointer; the inside stays as it was.
  for (TPoint p : {TPoint(40, 30), TPoint(60, 30), TPoint(78, 30), TPoint(40, 50), TPoint(79, 59)})
    EXPECT_TRUE(inverted(p.x, p.y)) << p.x << "," << p.y;
  // The dots sampled above have an even x + y, while (41, 30) adds up to 71 and falls in a gap.
  // (60, 44) adds up to 104, so it is unchanged because it lies inside the frame, not because of
  // the dotting.
  EXPECT_FALSE(inverted(41, 30));
  EXPECT_FALSE(inverted(60, 44));

  board->MouseMove(Keys({ssLeft}), 20, 10);
  // The earlier frame is gone where the new one does not run.
  EXPECT_FALSE(inverted(40, 30));
  EXPECT_FALSE(inverted(60, 30));
  EXPECT_TRUE(inverted(20, 10));
  EXPECT_TRUE(inverted(50, 10));
  EXPECT_TRUE(inverted(79, 59));

  board->MouseMove(Keys({ssLeft}), 70, 50);
  board->MouseUp(mbLeft, TShiftState(), 70, 50);
  EXPECT_FALSE(board->RubberBandActive());
  ASSERT_EQ(1, board->Picture()->Rectangles()->Count());
  // Outside the rectangle made, nothing of the frames is left.
  int left = 0;
  // Leaves out x >= 70 with y >= 50, where the new rectangle is painted; parts of both larger
  // frames ran through the area that is counted.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      left += (x < 70 || y < 50) && inverted(x, y);
  EXPECT_EQ(0, left);
}

TEST_F(PictureControls, BoardPutsStickAndMarkerAtThePointer)
{
  auto* board = new TExtraBoard(form);
  auto* stick = new TImage(form);
  stick->SetParent(form);
  auto* marker = new TImage(form);
  marker->SetParent(form);
  board->SetStick(stick);
  board->SetMarker(marker);
  const auto at = [](TControl* c) { return TPoint(c->Left(), c->Top()); };

  // The pointer takes screen coordinates, but the images are placed in the form's client
  // coordinates. It is set before each call because the position is picked up during that call.
  Mouse->SetCursorPos(form->ClientToScreen(TPoint(120, 90)));
  board->ShowBoard();
  EXPECT_EQ(TPoint(120, 90), at(stick));

  Mouse->SetCursorPos(form->ClientToScreen(TPoint(30, 40)));
  board->SetShowStick(false);
  EXPECT_TRUE(marker->Visible());
  EXPECT_FALSE(stick->Visible());
  EXPECT_EQ(TPoint(30, 40), at(marker));

  Mouse->SetCursorPos(form->ClientToScreen(TPoint(250, 20)));
  board->SetShowStick(true);
  EXPECT_TRUE(stick->Visible());
  EXPECT_FALSE(marker->Visible());
  EXPECT_EQ(TPoint(250, 20), at(stick));
  // Only the image being shown is moved, so the marker keeps its earlier place.
  EXPECT_EQ(TPoint(30, 40), at(marker));
}

TEST_F(PictureControls, BoardRightClickUsesItsOwnMenu)
{
  auto* board = new TExtraBoard(form);
  auto* menu = new TPopupMenu(form);
  auto* item = new TMenuItem(menu);
  item->SetCaption("board item");
  menu->Items()->Add(item);
  board->SetPopupMenu(menu);
  board->ShowBoard();
  // With choose left empty the recorder picks no item; its destructor puts the earlier hook back.
  MenuRecorder menus;
  TExtraImage* pic = board->Picture();
  pic->ImageMouseDown(pic, mbRight, Keys({ssRight}), 50, 50);
  pic->ImageMouseUp(pic, mbRight, TShiftState(), 50, 50);
  ASSERT_EQ(1u, menus.menus.size());
  EXPECT_EQ(std::vector<AnsiString>{"board item"}, menus.menus[0]);
}

TEST_F(PictureControls, WritingPadIgnoresTapsAndSmallMoves)
{
  auto* host = new TPanel(form);
  host->SetParent(form);
  host->SetBounds(0, 0, 200, 100);
  auto* pad = new TWritingImage(host);
  EXPECT_FALSE(pad->Enabled());
  EXPECT_EQ(13104341, pad->BackColor());
  pad->PenDown(10, 10);
  pad->PenUp(10, 10);
  EXPECT_EQ(0, pad->Count());
  pad->PenDown(10, 10);
  // A move of 14 - 10 = 4 pixels from the last kept point is dropped, while 15 - 10 = 5 adds a
  // point. The release repeats the last point and adds none, which leaves 3.
  pad->PenMove(14, 10);
  EXPECT_EQ(1u, pad->Strokes()->Points.size());
  pad->PenMove(15, 10);
  pad->PenMove(15, 40);
  pad->PenUp(15, 40);
  EXPECT_EQ(1, pad->Count());
  EXPECT_EQ(3u, pad->Strokes()->Points.size());
  EXPECT_EQ(255, pad->Picture()->Bitmap()->Canvas()->Pixels(15, 25));

  TBitmap copy;
  const TRect r = pad->CopyWritingToBitmap(&copy);
  // The points span 10 to 15 across and 10 to 40 down; a margin of 6 on each side gives this
  // rectangle.
  EXPECT_EQ(TRect(4, 4, 21, 46), r);
  EXPECT_EQ(r.Width(), copy.Width());
  EXPECT_TRUE(copy.Transparent());

  // Undo goes back to -1, before the first stroke, and restores the background, but the stroke is
  // kept for Redo.
  pad->Undo();
  EXPECT_EQ(-1, pad->Pos());
  EXPECT_EQ(13104341, static_cast<int>(pad->Picture()->Bitmap()->Canvas()->Pixels(15, 25)));
  pad->Redo();
  EXPECT_EQ(0, pad->Pos());
  pad->Clear();
  EXPECT_EQ(0, pad->Count());
}

TEST_F(PictureControls, ImagePanelFitsAndKeepsPictureOnMissingFile)
{
  SavePicture("C:\\wide.bmp", 400, 100, RGB(255, 0, 0), RGB(255, 0, 0));
  auto* panel = new TImagePanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 200);
  ASSERT_TRUE(panel->LoadFromFile("C:\\wide.bmp"));
  // 400 by 100 is halved to 200 by 50 and centred: (200 - 50) / 2 = 75.
  EXPECT_EQ(TRect(0, 75, 200, 125), panel->DisplayRect());
  EXPECT_FALSE(panel->LoadFromFile("C:\\none.bmp"));
  EXPECT_EQ("C:\\wide.bmp", panel->FileName());
  // The picture from before the failed load still sets the layout: a height of 100 allows scale 1,
  // so it starts at (800 - 400) / 2 = 200.
  panel->SetBounds(0, 0, 800, 100);
  EXPECT_EQ(TRect(200, 0, 600, 100), panel->DisplayRect());
}

TEST_F(PictureControls, BackgroundTilesCutAtTheEdges)
{
  auto* back = new TImageWithBackG(form);
  back->SetParent(form);
  EXPECT_EQ(105, back->Width());
  EXPECT_FALSE(back->Enabled());
  // Not a multiple of the 10 by 10 tile: the last column is cut to 5 wide and the last row to 5
  // high.
  back->SetBounds(0, 0, 25, 15);
  TBitmap tile;
  tile.SetPixelFormat(pf24bit);
  tile.SetSize(10, 10);
  tile.Canvas()->Brush()->SetColor(RGB(0, 128, 0));
  tile.Canvas()->FillRect(TRect(0, 0, 10, 10));
  // The red pixel marks each tile's origin, so finding red at (20, 10) shows that a tile starts
  // there.
  tile.Canvas()->SetPixels(0, 0, RGB(255, 0, 0));
  TPicture pic;
  pic.SetGraphic(&tile);
  back->SetPicture(&pic);
  EXPECT_EQ((std::vector<TRect>{TRect(0, 0, 10, 10), TRect(10, 0, 20, 10), TRect(20, 0, 25, 10), TRect(0, 10, 10, 15),
                                TRect(10, 10, 20, 15), TRect(20, 10, 25, 15)}),
            back->TileRects());
  TBitmap target;
  target.SetPixelFormat(pf24bit);
  target.SetSize(25, 15);
  back->PaintOn(target.Canvas());
  EXPECT_EQ(RGB(255, 0, 0), target.Canvas()->Pixels(20, 10));
  EXPECT_EQ(RGB(0, 128, 0), target.Canvas()->Pixels(24, 14));
}

}  // namespace
