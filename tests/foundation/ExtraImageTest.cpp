#include "foundation/pictures/ExtraImage.h"
#include "PictureTestKit.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/KeyInput.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

#include <functional>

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

// A window that lends its picture panel out takes it off while hidden and puts it back at the
// same size: a picture loaded in between is drawn when the panel is back, and a picture cleared
// in between stays cleared.
TEST_F(ExtraImageTest, APictureLoadedOffTheWindowIsDrawnWhenThePanelIsPutBack)
{
  const AnsiString other = "C:\\q.bmp";
  SavePicture(other, 400, 200, RGB(0, 255, 0), RGB(0, 255, 0));
  ASSERT_TRUE(panel->LoadFromFile(other));
  ASSERT_EQ(RGB(0, 255, 0), ViewPixel(60, 50));
  panel->ClearPicture();
  panel->SetParent(nullptr);
  ASSERT_TRUE(panel->LoadFromFile(picture));
  panel->SetParent(form);
  ASSERT_EQ(300, panel->Width());
  EXPECT_TRUE(panel->Image()->Visible());
  EXPECT_EQ(RGB(255, 0, 0), ViewPixel(60, 50));
  EXPECT_EQ(RGB(0, 0, 255), ViewPixel(240, 50));

  panel->SetParent(nullptr);
  panel->ClearPicture();
  panel->SetParent(form);
  EXPECT_FALSE(panel->Image()->Visible());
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

TEST_F(ExtraImageTest, RightClickOpensTheMenuWhileACtrlClickPolylineGoesOn)
{
  ASSERT_TRUE(panel->LoadFromFile(picture));
  for (int x : {100, 120}) {
    panel->ImageMouseDown(panel, mbLeft, Keys({ssLeft, ssCtrl}), x, 50);
    panel->ImageMouseUp(panel, mbLeft, Keys({ssCtrl}), x, 50);
  }
  ASSERT_TRUE(panel->LineInProgress());
  MenuRecorder menus;
  panel->ImageMouseDown(panel, mbRight, Keys({ssRight, ssCtrl}), 130, 60);
  panel->ImageMouseUp(panel, mbRight, Keys({ssCtrl}), 130, 60);
  ASSERT_EQ(1u, menus.menus.size());
  EXPECT_TRUE(menus.enabled[0][0]);  // the polyline can be taken back from the menu
  // The menu leaves the polyline alone: the next Ctrl click goes on with it.
  EXPECT_TRUE(panel->LineInProgress());
  panel->ImageMouseDown(panel, mbLeft, Keys({ssLeft, ssCtrl}), 140, 50);
  panel->ImageMouseUp(panel, mbLeft, Keys({ssCtrl}), 140, 50);
  EXPECT_EQ(1, panel->Lines()->Count());
  EXPECT_EQ(3, panel->Lines()->LastPointCount());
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
  panel->SetSliderDir(slLeft);
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_EQ(10, panel->LastSliderFrames());
  EXPECT_EQ(stSlideAway, panel->LastSliderType());
  EXPECT_EQ(slLeft, panel->LastSliderDir());
  EXPECT_FALSE(panel->Slider());
  EXPECT_FALSE(panel->SliderReverse());
  EXPECT_EQ(RGB(0, 0, 255), ViewPixel(240, 50));

  panel->SetSlider(true);
  panel->SetSliderType(stRandom);
  panel->SetSliderDir(slAny);
  ASSERT_TRUE(panel->LoadFromFile(picture));
  EXPECT_GE(panel->LastSliderType(), stSlideInsert);
  EXPECT_EQ(slRight, panel->LastSliderDir());
  form->Hide();
}

// The keys steer a running page turn. The test holds keys through the key-state seam, deciding by
// the frames drawn so far and by the clock, which the turn's waits move on.
class PageTurnKeysTest : public ExtraImageTest {
protected:
  TVirtualClock clock;
  const AnsiString second = "C:\\q.bmp";
  std::vector<int> strips;  // the width of the new picture's strip after each frame
  int seenFrames = 0;
  std::function<bool(WORD)> keys;

  void SetUp() override
  {
    ExtraImageTest::SetUp();
    SavePicture(second, 400, 200, RGB(0, 255, 0), RGB(0, 255, 0));
    form->Show();
  }
  // The view's middle row: how many pixels of the new (green) picture it shows.
  int Strip()
  {
    int n = 0;
    for (int x = 0; x < panel->Image()->Width(); ++x)
      n += ViewPixel(x, 50) == RGB(0, 255, 0);
    return n;
  }
  // One turn from the first picture to the second, inserted from the left over ten frames.
  void Turn()
  {
    panel->SetSlider(false);
    ASSERT_TRUE(panel->LoadFromFile(picture));
    panel->SetSlider(true);
    panel->SetSliderTempo(stSliderRapid);
    panel->SetSliderType(stSlideInsert);
    panel->SetSliderDir(slLeft);
    strips.clear();
    seenFrames = 0;
    TKeyStateSource old = SetKeyStateSource([this](WORD vk) {
      if (panel->LastSliderFrames() != seenFrames) {
        seenFrames = panel->LastSliderFrames();
        strips.push_back(Strip());
      }
      return keys && keys(vk);
    });
    const bool loaded = panel->LoadFromFile(second);
    SetKeyStateSource(old);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(RGB(0, 255, 0), ViewPixel(60, 50));  // the new view, drawn normally at the end
  }
};

TEST_F(PageTurnKeysTest, EnterEndsTheTurnAndMinusRunsItBack)
{
  Turn();
  const std::vector<int> plain = strips;
  ASSERT_EQ(10u, plain.size());
  ASSERT_LT(plain[0], plain[9]);

  keys = [this](WORD vk) { return vk == VK_RETURN && panel->LastSliderFrames() >= 3; };
  Turn();
  EXPECT_EQ(3, panel->LastSliderFrames());

  // Minus (number pad) held after the fourth frame runs back to the first, where the turn waits
  // until the key goes; then it runs on to the end.
  std::int64_t atStart = -1;
  keys = [&](WORD vk) {
    if (vk != VK_SUBTRACT) return false;
    const int drawn = panel->LastSliderFrames();
    if (drawn == 7 && atStart < 0) atStart = clock.Milliseconds();
    return (drawn >= 4 && drawn < 7) || (drawn == 7 && clock.Milliseconds() < atStart + 300);
  };
  Turn();
  std::vector<int> expected;
  for (int f : {1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) expected.push_back(plain[f - 1]);
  EXPECT_EQ(expected, strips);
  EXPECT_GE(clock.Milliseconds(), atStart + 300);

  // The main keyboard's minus works the same way.
  keys = [this](WORD vk) { return vk == VK_OEM_MINUS && panel->LastSliderFrames() == 5; };
  Turn();
  EXPECT_EQ(12, panel->LastSliderFrames());  // 1..5, back to 4, then 5..10
}

TEST_F(PageTurnKeysTest, PauseDisablesTheActiveWindowUntilAKeySaysHowToGoOn)
{
  ASSERT_EQ(form, Screen->ActiveForm());
  struct Case {
    WORD pause, answer;
    std::vector<int> shown;  // the frames shown, in order
  };
  const Case cases[] = {
    {VK_SPACE, VK_DECIMAL, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},                 // resumes
    {VK_OEM_PERIOD, VK_RETURN, {1, 2, 3}},                                   // ends
    {VK_DECIMAL, VK_SUBTRACT, {1, 2, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10}},        // one frame back
  };
  Turn();
  const std::vector<int> plain = strips;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::int64_t paused = -1;
    bool disabledSeen = false, answerAsked = false, answeredDisabled = false;
    keys = [&](WORD vk) {
      const std::int64_t now = clock.Milliseconds();
      if (panel->LastSliderFrames() == 3 && paused < 0) paused = now;
      if (paused < 0) return false;
      if (!form->Enabled()) disabledSeen = true;
      if (now < paused + 100) return vk == c.pause;  // a short press
      if (now >= paused + 1000 && now < paused + 1200 && vk == c.answer) {
        if (!answerAsked) answeredDisabled = !form->Enabled();
        answerAsked = true;
        return true;
      }
      return false;
    };
    Turn();
    EXPECT_TRUE(disabledSeen);
    EXPECT_TRUE(answeredDisabled);  // the window stays disabled until the answer comes
    EXPECT_TRUE(form->Enabled());
    EXPECT_GE(clock.Milliseconds(), paused + 1200);  // and the turn waited for the key to go
    std::vector<int> expected;
    for (int f : c.shown) expected.push_back(plain[f - 1]);
    EXPECT_EQ(expected, strips);
    EXPECT_EQ(static_cast<int>(c.shown.size()), panel->LastSliderFrames());
  }
}

TEST_F(ExtraImageTest, TheStickShowsWhileThePointerIsOverThePanel)
{
  form->Show();
  auto* stick = new TImage(form);
  stick->SetParent(form);
  stick->Hide();
  panel->SetStick(stick);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(panel->Widget(), &enter);
  EXPECT_TRUE(stick->Visible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(panel->Image()->Widget(), &leave);  // onto the panel's own edge
  EXPECT_TRUE(stick->Visible());
  QApplication::sendEvent(panel->Widget(), &leave);
  EXPECT_FALSE(stick->Visible());
  panel->SetStickSize(0);
  QApplication::sendEvent(panel->Widget(), &enter);
  EXPECT_FALSE(stick->Visible());
}

TEST_F(ExtraImageTest, EveryVisibleStickSizeShowsTheStickAtItsPicturesSize)
{
  auto* stick = new TImage(form);
  stick->SetParent(form);
  stick->SetBounds(0, 0, 50, 50);
  TBitmap look;
  look.SetPixelFormat(pf24bit);
  look.SetSize(12, 30);
  stick->Picture()->SetGraphic(&look);
  stick->Hide();
  panel->SetStick(stick);
  EXPECT_TRUE(stick->Visible());  // a new stick comes at size 2
  EXPECT_EQ(2, panel->StickSize());
  for (int size : {1, 2, 3}) {
    SCOPED_TRACE(size);
    panel->SetStickSize(0);
    ASSERT_FALSE(stick->Visible());
    panel->SetStickSize(size);
    EXPECT_EQ(size, panel->StickSize());
    EXPECT_TRUE(stick->Visible());
    EXPECT_EQ(12, stick->Width());
    EXPECT_EQ(30, stick->Height());
  }
}

TEST(SliderSettings, NamesAndFrames)
{
  EXPECT_EQ(AnsiString("扇を開くように開帳"), SliderTypeNames[stSlideOpen]);
  EXPECT_EQ(AnsiString("下"), SliderDirNames[slBottom]);
  EXPECT_EQ(AnsiString("もっとはやい"), SliderTempoNames[stSliderRapid]);
  EXPECT_EQ(120, SliderFrames(stSliderSlowest));
  EXPECT_EQ(20, SliderFrames(stSliderFast));
}

}  // namespace
