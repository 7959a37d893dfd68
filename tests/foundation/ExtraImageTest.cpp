#include "foundation/ExtraImage.h"
#include "PictureTestKit.h"
#include "platform/gfx/Picture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class ExtraImageTest : public ::testing::Test {
protected:
  TestRoot root;
  TForm* form = nullptr;
  TExtraImage* panel = nullptr;
  const AnsiString picture = "C:\\p.bmp";
  void SetUp() override
  {
    form = NewForm<TForm>(nullptr);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    panel = new TExtraImage(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 300, 100);
    SavePicture(picture, 400, 200, RGB(255, 0, 0), RGB(0, 0, 255));
  }
  void TearDown() override { form->Free(); }
  TColor ViewPixel(int x, int y) { return panel->Image()->Picture()->Bitmap()->Canvas()->Pixels(x, y); }
};

TEST_F(ExtraImageTest, LoadingMissingKeepsViewAndEmptyNameMakesBlankPicture)
{
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_EQ(400, panel->SourceWidth());
  EXPECT_FALSE(panel->LoadFromFile("C:\\none.bmp"));
  EXPECT_EQ(400, panel->SourceWidth());
  EXPECT_EQ(picture, panel->FileName());
  ASSERT_TRUE(panel->LoadFromFile(""));
  EXPECT_EQ(300, panel->SourceWidth());
  EXPECT_EQ(100, panel->SourceHeight());
  EXPECT_EQ("", panel->FileName());
}

TEST_F(ExtraImageTest, ZoomFitsThePanelShapeAndMapsBothWays)
{
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_EQ(TRect(0, 0, 400, 200), panel->GetSourceRect());
  EXPECT_EQ(TRect(50, 0, 250, 100), panel->GetDisplayRect());
  EXPECT_EQ(RGB(255, 0, 0), ViewPixel(60, 50));
  EXPECT_EQ(RGB(0, 0, 255), ViewPixel(240, 50));
  EXPECT_EQ(TPoint(150, 50), panel->SourceToClient(TPoint(200, 100)));
  EXPECT_EQ(TPoint(200, 100), panel->ClientToSource(TPoint(150, 50)));

  panel->ZoomDown();
  EXPECT_EQ(1, panel->Zoom());
  panel->ZoomUp();
  EXPECT_EQ(2, panel->Zoom());
  // Visible 200 x 100 widened to the panel's 3:1 shape.
  EXPECT_EQ(TRect(50, 50, 350, 150), panel->GetSourceRect());
  EXPECT_EQ(TRect(0, 0, 300, 100), panel->GetDisplayRect());
  EXPECT_EQ(TPoint(10, 10), panel->SourceToClient(TPoint(60, 60)));
  EXPECT_EQ(TPoint(60, 60), panel->ClientToSource(TPoint(10, 10)));
  panel->ZoomReset();
  EXPECT_EQ(TRect(0, 0, 400, 200), panel->GetSourceRect());
}

TEST_F(ExtraImageTest, RightDragPansWithinThePicture)
{
  ASSERT_TRUE(panel->LoadFromFile(picture));
  auto drag = [&](int fromX, int toX) {
    panel->ImageMouseDown(panel, mbRight, Keys({ssRight}), fromX, 50);
    panel->ImageMouseMove(panel, Keys({ssRight}), toX, 50);
    panel->ImageMouseUp(panel, mbRight, TShiftState(), toX, 50);
  };
  drag(100, 20);
  EXPECT_EQ(TPoint(200, 100), panel->Center());  // whole picture shown: no movement
  panel->ZoomUp();
  drag(100, 80);
  EXPECT_EQ(220, panel->Center().x);
  EXPECT_EQ(70, panel->GetSourceRect().Left);
  drag(100, -300);
  EXPECT_EQ(250, panel->Center().x);  // clamped to half the visible width from the edge
  EXPECT_FALSE(panel->PanInProgress());
}

TEST_F(ExtraImageTest, LeftDragDrawsStrokesInPictureCoordinates)
{
  ASSERT_TRUE(panel->LoadFromFile(picture));
  panel->ImageMouseDown(panel, mbLeft, Keys({ssLeft}), 60, 10);
  panel->ImageMouseMove(panel, Keys({ssLeft}), 62, 11);  // 3 pixels: not yet
  EXPECT_EQ(0, panel->Lines()->Count());
  panel->ImageMouseMove(panel, Keys({ssLeft}), 70, 20);
  panel->ImageMouseUp(panel, mbLeft, TShiftState(), 70, 20);
  ASSERT_EQ(1, panel->Lines()->Count());
  EXPECT_EQ((TAryPoint{TPoint(20, 20), TPoint(40, 40)}), panel->Lines()->Points);
  EXPECT_EQ(255, panel->Lines()->PenColors[0]);
  EXPECT_EQ(8, panel->Lines()->PenWidths[0]);
  EXPECT_FALSE(panel->LineInProgress());

  // A click draws nothing; Ctrl clicks make a polyline.
  panel->ImageMouseDown(panel, mbLeft, Keys({ssLeft}), 100, 50);
  panel->ImageMouseUp(panel, mbLeft, TShiftState(), 100, 50);
  EXPECT_EQ(1, panel->Lines()->Count());
  for (int x : {100, 120, 140}) {
    panel->ImageMouseDown(panel, mbLeft, Keys({ssLeft, ssCtrl}), x, 50);
    panel->ImageMouseUp(panel, mbLeft, Keys({ssCtrl}), x, 50);
  }
  ASSERT_EQ(2, panel->Lines()->Count());
  EXPECT_EQ(3, panel->Lines()->LastPointCount());

  panel->UndoLine();
  EXPECT_EQ(0, panel->Lines()->CurrentStroke);
  panel->EraseLine();
  EXPECT_EQ(0, panel->Lines()->Count());
}

TEST_F(ExtraImageTest, RightClickOpensTheMenuOfWhatExists)
{
  ASSERT_TRUE(panel->LoadFromFile(picture));
  MenuRecorder menus;
  panel->ImageMouseDown(panel, mbRight, Keys({ssRight}), 100, 50);
  panel->ImageMouseMove(panel, Keys({ssRight}), 102, 51);
  panel->ImageMouseUp(panel, mbRight, TShiftState(), 102, 51);
  ASSERT_EQ(1u, menus.menus.size());
  EXPECT_EQ((std::vector<AnsiString>{"線をひとつもどす(&B)", "線をもどした操作をやり直す(&R)", "線をすべて消す(&X)", "-",
                                     "キャンセル"}),
            menus.menus[0]);
  EXPECT_EQ((std::vector<bool>{false, false, false, true, true}), menus.enabled[0]);

  panel->Lines()->NewStrokeEx(TPoint(1, 1), 255, 8);
  panel->Lines()->Add(5, 5);
  panel->Rectangles()->AddRectangle(TRect(1, 1, 10, 10), 65535);
  panel->UndoRectangle();
  panel->SetStick(new TImage(form));
  menus.choose = "線をひとつもどす(&B)";
  panel->ImageMouseDown(panel, mbRight, Keys({ssRight}), 100, 50);
  panel->ImageMouseUp(panel, mbRight, TShiftState(), 100, 50);
  ASSERT_EQ(2u, menus.menus.size());
  EXPECT_EQ(11u, menus.menus[1].size());
  EXPECT_EQ("四角形をひとつもどす(&B)", menus.menus[1][4]);
  EXPECT_FALSE(menus.enabled[1][4]);
  EXPECT_TRUE(menus.enabled[1][5]);
  EXPECT_EQ("指揮棒の大きさ(&S)", menus.menus[1][8]);
  EXPECT_EQ(-1, panel->Lines()->CurrentStroke);  // the chosen undo ran
}

TEST_F(ExtraImageTest, PageTurnRunsOnlyWhenShownAndOnce)
{
  panel->SetSlider(true);
  panel->SetSliderTempo(stSliderRapid);
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_EQ(0, panel->LastSliderFrames());
  EXPECT_EQ(RGB(255, 0, 0), ViewPixel(60, 50));

  form->Show();
  panel->SetSliderType(stSlideInsert);
  panel->SetSliderReverse(true);
  panel->SetSliderDir(sdLeft);
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_EQ(10, panel->LastSliderFrames());
  EXPECT_EQ(stSlideAway, panel->LastSliderType());
  EXPECT_EQ(sdLeft, panel->LastSliderDir());
  EXPECT_FALSE(panel->Slider());
  EXPECT_FALSE(panel->SliderReverse());
  EXPECT_EQ(RGB(0, 0, 255), ViewPixel(240, 50));

  panel->SetSlider(true);
  panel->SetSliderType(stRandom);
  panel->SetSliderDir(sdAny);
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_GE(panel->LastSliderType(), stSlideInsert);
  EXPECT_EQ(sdRight, panel->LastSliderDir());
  form->Hide();
}

TEST(SliderSettings, NamesAndFrames)
{
  EXPECT_EQ(AnsiString("扇を開くように開帳"), SliderTypeNames[stSlideOpen]);
  EXPECT_EQ(AnsiString("下"), SliderDirNames[sdBottom]);
  EXPECT_EQ(AnsiString("もっとはやい"), SliderTempoNames[stSliderRapid]);
  EXPECT_EQ(120, SliderFrames(stSliderSlowest));
  EXPECT_EQ(20, SliderFrames(stSliderFast));
}

}  // namespace
