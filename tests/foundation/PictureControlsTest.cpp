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
  board->MouseUp(mbLeft, Keys({ssShift}), 20, 10);
  TRectangleList* rects = board->Picture()->Rectangles();
  ASSERT_EQ(1, rects->Count());
  EXPECT_EQ((TAryPoint{TPoint(20, 10), TPoint(80, 60)}), rects->Points);
  EXPECT_EQ(65280, rects->Colors[0]);  // Shift: the lime rectangle colour
  EXPECT_EQ(1, board->RectangleMode());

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

TEST_F(PictureControls, BoardRightClickUsesItsOwnMenu)
{
  auto* board = new TExtraBoard(form);
  auto* menu = new TPopupMenu(form);
  auto* item = new TMenuItem(menu);
  item->SetCaption("board item");
  menu->Items()->Add(item);
  board->SetPopupMenu(menu);
  board->ShowBoard();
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
  EXPECT_EQ(TRect(4, 4, 21, 46), r);
  EXPECT_EQ(r.Width(), copy.Width());
  EXPECT_TRUE(copy.Transparent());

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
  EXPECT_EQ(TRect(0, 75, 200, 125), panel->DisplayRect());
  EXPECT_FALSE(panel->LoadFromFile("C:\\none.bmp"));
  EXPECT_EQ("C:\\wide.bmp", panel->FileName());
  panel->SetBounds(0, 0, 800, 100);
  EXPECT_EQ(TRect(200, 0, 600, 100), panel->DisplayRect());
}

TEST_F(PictureControls, BackgroundTilesCutAtTheEdges)
{
  auto* back = new TImageWithBackG(form);
  back->SetParent(form);
  EXPECT_EQ(105, back->Width());
  EXPECT_FALSE(back->Enabled());
  back->SetBounds(0, 0, 25, 15);
  TBitmap tile;
  tile.SetPixelFormat(pf24bit);
  tile.SetSize(10, 10);
  tile.Canvas()->Brush()->SetColor(RGB(0, 128, 0));
  tile.Canvas()->FillRect(TRect(0, 0, 10, 10));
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
