// The monitor's layout: arrangements, placement rectangles, the operation bar, the assist modes
// and sticky keys, pop-up bars and hover groups, the frame, the main text's width and the view
// settings kept while an exercise borrows them.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/TestWorld.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

class Layout : public ::testing::Test {
protected:
  TestRoot root;
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;

  void SetUp() override
  {
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
  }
  void TearDown() override
  {
    delete mon;
    ReleaseModifierLatches();
  }
};

TEST_F(Layout, EightArrangementsPlaceTheSubTextFirstAndThePictureSecond)
{
  const struct {
    TAction* TdlgMonitor::*action;
    TAlign sub, image;
  } cases[] = {
      {&TdlgMonitor::acWinDR, alBottom, alRight}, {&TdlgMonitor::acWinUR, alTop, alRight},
      {&TdlgMonitor::acWinDL, alBottom, alLeft},  {&TdlgMonitor::acWinUL, alTop, alLeft},
      {&TdlgMonitor::acWinDU, alBottom, alTop},   {&TdlgMonitor::acWinUD, alTop, alBottom},
      {&TdlgMonitor::acWinUU, alTop, alTop},      {&TdlgMonitor::acWinDD, alBottom, alBottom}};
  mon->ShowForm();
  mon->SetImagePane(true);
  for (const auto& c : cases) {
    TAction* action = mon->*c.action;
    action->Execute();
    EXPECT_EQ(mon->pnSubText->Align(), c.sub) << action->Name();
    EXPECT_EQ(mon->pnImage->Align(), c.image) << action->Name();
    EXPECT_EQ(mon->SubTextAlign, c.sub == alTop ? 1 : 2) << action->Name();
  }
  // Sub text and picture on the same side: the picture above the whole text, the sub text above
  // the main text.
  mon->acWinUU->Execute();
  EXPECT_LT(mon->pnImage->Top(), mon->pnText1->Top());
  EXPECT_LT(mon->pnSubText->Top(), mon->pnMainBase->Top());
}

TEST_F(Layout, PlacementRectanglesKeepToTheWorkArea)
{
  // A task bar 40 pixels high at the top of a 1280 x 1024 screen: the lower half still ends at
  // the work area's bottom.
  mon->ComputePlacementRects(TRect(0, 40, 1280, 1024));
  EXPECT_EQ(std::vector<int>(mon->WorkArea, mon->WorkArea + 4),
            (std::vector<int>{0, 40, 1280, 984}));
  EXPECT_EQ(std::vector<int>(mon->UpperHalf, mon->UpperHalf + 4),
            (std::vector<int>{0, 40, 1280, 492}));
  EXPECT_EQ(std::vector<int>(mon->LowerHalf, mon->LowerHalf + 4),
            (std::vector<int>{0, 532, 1280, 492}));
  // A half lower than the window's minimum height takes that height; both halves overlap.
  mon->ComputePlacementRects(TRect(100, 0, 900, 700));
  EXPECT_EQ(std::vector<int>(mon->UpperHalf, mon->UpperHalf + 4),
            (std::vector<int>{100, 0, 800, 480}));
  EXPECT_EQ(std::vector<int>(mon->LowerHalf, mon->LowerHalf + 4),
            (std::vector<int>{100, 220, 800, 480}));
  // The placement the lower half's rectangle stands for.
  EXPECT_EQ(mon->PlacementOfBounds(100, 220, 800, 480), 1);
  EXPECT_EQ(mon->PlacementOfBounds(100, 221, 800, 480), 3);
}

TEST_F(Layout, FrameSidesAndTheirCursors)
{
  const int w = 800, h = 600;
  const struct {
    int x, y, side;
    TCursor cursor;
  } cases[] = {{0, 0, WMSZ_TOPLEFT, crSizeNWSE},
               {6, 6, WMSZ_TOPLEFT, crSizeNWSE},
               {w - 1, 0, WMSZ_TOPRIGHT, crSizeNESW},
               {0, h - 1, WMSZ_BOTTOMLEFT, crSizeNESW},
               {w - 6, h - 6, WMSZ_BOTTOMRIGHT, crSizeNWSE},
               {400, 6, WMSZ_TOP, crSizeNS},
               {400, 7, 0, crDefault},
               {400, h - 6, WMSZ_BOTTOM, crSizeNS},
               {400, h - 7, 0, crDefault},
               {6, 300, WMSZ_LEFT, crSizeWE},
               {7, 300, 0, crDefault},
               {w - 6, 300, WMSZ_RIGHT, crSizeWE},
               {w - 7, 300, 0, crDefault},
               {400, 300, 0, crDefault}};
  for (const auto& c : cases) {
    const int side = TdlgMonitor::FrameSideAt(c.x, c.y, w, h);
    EXPECT_EQ(side, c.side) << c.x << "," << c.y;
    EXPECT_EQ(TdlgMonitor::FrameCursor(side), c.cursor) << c.x << "," << c.y;
  }
  // The command numbers of the sides are the window system's.
  EXPECT_EQ(std::vector<int>({WMSZ_LEFT, WMSZ_RIGHT, WMSZ_TOP, WMSZ_TOPLEFT, WMSZ_TOPRIGHT,
                              WMSZ_BOTTOM, WMSZ_BOTTOMLEFT, WMSZ_BOTTOMRIGHT}),
            std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Layout, OperationBarGoesToTheBottomAndBackUnderTheTitleBar)
{
  mon->ShowForm();
  ASSERT_TRUE(mon->OperationBarTop);
  // Inside the frame's edge: the title bar, the function keys, the buttons, then the pages.
  const int edge = 3;
  EXPECT_EQ(mon->pnBtnMonitor->Align(), alTop);
  EXPECT_EQ(mon->pnTitleBar->Top(), edge);
  EXPECT_EQ(mon->pnFunctionKey->Top(), edge + mon->pnTitleBar->Height());
  EXPECT_EQ(mon->pnBtnMonitor->Top(), mon->pnFunctionKey->Top() + mon->pnFunctionKey->Height());

  main.Calls.clear();
  mon->SetOperationBarTop(false);
  EXPECT_EQ(main.Calls, (std::vector<std::string>{"SetOperationBarAtTop(0)"}));
  EXPECT_EQ(mon->pnBtnMonitor->Align(), alBottom);
  EXPECT_EQ(mon->pnFunctionKey->Align(), alBottom);
  // Mirrored at the bottom: the buttons next to the pages, the function keys at the edge.
  EXPECT_EQ(mon->pnFunctionKey->Top() + mon->pnFunctionKey->Height(),
            mon->pnBase->ClientHeight() - edge);
  EXPECT_EQ(mon->pnBtnMonitor->Top() + mon->pnBtnMonitor->Height(), mon->pnFunctionKey->Top());
  EXPECT_EQ(mon->pnMonitor->Top(), mon->pnTitleBar->Top() + mon->pnTitleBar->Height());
  // The same side again changes nothing.
  mon->SetOperationBarTop(false);
  EXPECT_EQ(main.Calls.size(), 1u);

  mon->acOperationBarTop->Execute();
  EXPECT_TRUE(mon->OperationBarTop);
  EXPECT_EQ(mon->pnTitleBar->Top(), edge);
  EXPECT_EQ(mon->pnFunctionKey->Top(), edge + mon->pnTitleBar->Height());
  EXPECT_GT(mon->pnMonitor->Top(), mon->pnBtnMonitor->Top());

  // Activation takes the main window's choice.
  main.BarAtTop = false;
  mon->FormActivate(mon);
  EXPECT_FALSE(mon->OperationBarTop);
}

TEST_F(Layout, AssistModesShowTheirStateAndCursor)
{
  const struct {
    void (TdlgMonitor::*set)(bool);
    bool TdlgMonitor::*flag;
    TAction* TdlgMonitor::*action;
    TSpeedButton* TdlgMonitor::*button;
    TCursor cursor;
  } modes[] = {{&TdlgMonitor::SetSwapMouseButtons, &TdlgMonitor::SwapMouseButtons,
                &TdlgMonitor::acMouseChangeLR, &TdlgMonitor::sbMouseChangeLR, 14},
               {&TdlgMonitor::SetClickAsDoubleClick, &TdlgMonitor::ClickAsDoubleClick,
                &TdlgMonitor::acMouseDoubleClick, &TdlgMonitor::sbMouseDoubleClick, 13},
               {&TdlgMonitor::SetPinpointPlay, &TdlgMonitor::PinpointPlay,
                &TdlgMonitor::acMousePlayOnce, &TdlgMonitor::sbMousePlayOnce, 12}};
  for (const auto& m : modes) {
    (mon->*m.set)(true);
    EXPECT_TRUE(mon->*m.flag);
    EXPECT_TRUE((mon->*m.action)->Checked());
    EXPECT_TRUE((mon->*m.button)->Down());
    EXPECT_EQ((mon->*m.button)->Font()->Color(), clRed);
    EXPECT_EQ(Screen->Cursor(), m.cursor);
    (mon->*m.set)(false);
    EXPECT_FALSE((mon->*m.action)->Checked());
    EXPECT_FALSE((mon->*m.button)->Down());
    EXPECT_EQ((mon->*m.button)->Font()->Color(), clGray);
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }
  // The button pressed twice switches the mode off again, with no click taken.
  mon->acMouseChangeLR->Execute();
  EXPECT_TRUE(mon->ButtonExchangeMode());
  mon->acMouseChangeLR->Execute();
  EXPECT_FALSE(mon->ButtonExchangeMode());
  // The message hook ends a one-shot mode through the seam.
  mon->SetDoubleClickMode(true);
  EXPECT_TRUE(mon->DoubleClickMode());
  mon->SetDoubleClickMode(false);
  EXPECT_FALSE(mon->ClickAsDoubleClick);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Layout, MouseModesApplyToTheTextsTheBoardAndThePicture)
{
  EXPECT_EQ(mon->MouseModeTarget(mon->MainEdit), 1);
  EXPECT_EQ(mon->MouseModeTarget(mon->SubEdit), 1);
  EXPECT_EQ(mon->MouseModeTarget(mon->PictureField), 2);
  EXPECT_EQ(mon->MouseModeTarget(mon->WritingBoard), 2);
  EXPECT_EQ(mon->MouseModeTarget(mon->pnBase), 0);
  EXPECT_EQ(mon->MouseModeTarget(mon->AnswerEdit), 0);
  EXPECT_EQ(mon->MouseModeTarget(nullptr), 0);
}

TEST_F(Layout, StickyShiftReachesAClickAndLetsGoWhenTheMonitorHides)
{
  mon->ShowForm();
  QApplication::processEvents();
  TShiftState seen;
  mon->SubEdit->OnMouseDown = [&seen](TObject*, TMouseButton, TShiftState s, int, int) {
    seen = s;
  };
  mon->acKeyShift->Execute();
  EXPECT_TRUE(mon->StickyShift);
  EXPECT_TRUE(mon->sbKeyShift->Down());
  EXPECT_EQ(mon->sbKeyShift->Font()->Color(), clRed);
  EXPECT_TRUE(KeyIsDown(VK_SHIFT));
  QWidget* w = mon->SubEdit->Widget();
  const QPointF local(10, 10), global = w->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  EXPECT_TRUE(seen.Contains(ssShift));

  mon->SetVisible(false);
  EXPECT_FALSE(mon->StickyShift);
  EXPECT_FALSE(mon->sbKeyShift->Down());
  EXPECT_FALSE(KeyIsDown(VK_SHIFT));
}

TEST_F(Layout, StickyCtrlLetsGoWhenTheProgramLosesTheFocus)
{
  mon->SetStickyCtrl(true);
  EXPECT_TRUE(ModifierLatched(VK_CONTROL));
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(QApplication::instance(), &deactivate);
  EXPECT_FALSE(ModifierLatched(VK_CONTROL));
  EXPECT_FALSE(mon->StickyCtrl);
  EXPECT_FALSE(mon->acKeyCtrl->Checked());
  EXPECT_FALSE(mon->sbKeyCtrl->Down());
  EXPECT_EQ(mon->sbKeyCtrl->Font()->Color(), clGray);
}

TEST_F(Layout, PopUpBarsAndHoverGroupsCloseWhenTheMouseGoesAway)
{
  mon->ShowForm();
  mon->SetOperationBarTop(false);
  mon->ShowMouseKeyLabel(true);
  EXPECT_TRUE(mon->lbKeyBar->Visible());
  EXPECT_TRUE(mon->bvKeyBar->Visible());
  mon->lbKeyBar->OnMouseMove(mon->lbKeyBar, TShiftState(), 1, 1);
  EXPECT_TRUE(mon->MouseKeyBarUp);
  EXPECT_TRUE(mon->cbKey->Visible());
  // Over the operation bar, above its label.
  const TPoint label = mon->lbKeyBar->ClientToScreen(TPoint(0, 0));
  const TPoint bar = mon->cbKey->ClientToScreen(TPoint(0, 0));
  EXPECT_EQ(bar.x, label.x);
  EXPECT_LT(bar.y, label.y);

  mon->lbPlayInterval->OnMouseMove(mon->lbPlayInterval, TShiftState(), 1, 1);
  EXPECT_TRUE(mon->PlayOptionsShown);
  EXPECT_TRUE(mon->pnContCnt->Visible());
  EXPECT_TRUE(mon->pnPlayInterval->Visible());
  EXPECT_TRUE(Has(main.Calls, "UpdatePlayOptionsLabel"));

  // Far away with the interval list dropped down: the key bar closes, the options stay.
  const TPoint far = mon->ClientToScreen(TPoint(400, 200));
  mon->FollowMouse(far, true);
  EXPECT_FALSE(mon->MouseKeyBarUp);
  EXPECT_FALSE(mon->cbKey->Visible());
  EXPECT_TRUE(mon->PlayOptionsShown);
  mon->FollowMouse(far, false);
  EXPECT_FALSE(mon->PlayOptionsShown);
  EXPECT_FALSE(mon->pnContCnt->Visible());
  EXPECT_FALSE(mon->lbContCnt->Visible());

  // 20 pixels beside the bar keep it; 21 close it.
  mon->PopUpMouseKeyBar(true);
  const int right = mon->cbKey->Width() - 1;
  mon->FollowMouse(mon->cbKey->ClientToScreen(TPoint(right + 20, 5)), false);
  EXPECT_TRUE(mon->MouseKeyBarUp);
  mon->FollowMouse(mon->cbKey->ClientToScreen(TPoint(right + 21, 5)), false);
  EXPECT_FALSE(mon->MouseKeyBarUp);
}

TEST_F(Layout, MainTextIsCentredAtItsWidth)
{
  mon->ShowForm();
  main.TextWidth = 300;
  mon->LayoutMainText();
  const int expected = (mon->pnMainBase->ClientWidth() - 300 - mon->spMainBase->Width()) / 2;
  ASSERT_GT(expected, 8);
  EXPECT_EQ(mon->pnMainLeft->Width(), expected);
  EXPECT_EQ(mon->RightMargin->Width(), expected);
  // Wider than the room: the margin keeps one pixel.
  main.TextWidth = 5000;
  mon->LayoutMainText();
  EXPECT_EQ(mon->pnMainLeft->Width(), 1);
  // Full width: the margin at its narrowest, and the width stays full.
  main.TextWidth = INT_MAX;
  main.Calls.clear();
  mon->LayoutMainText();
  EXPECT_EQ(mon->pnMainLeft->Width(), 8);
  EXPECT_EQ(main.TextWidth, INT_MAX);
  // Dragged away from the narrowest, the width becomes the editor's.
  mon->pnMainLeft->SetWidth(60);
  EXPECT_EQ(main.TextWidth, mon->MainEdit->Width());
  EXPECT_LT(main.TextWidth, INT_MAX);
}

TEST_F(Layout, ViewSettingsComeBackInOrderWhenTheMonitorHides)
{
  main.CaretOn = false;
  main.UnderlineOn = false;
  main.ShowTextsValue = 4;
  main.ImageShow = true;
  main.FontChoice[0] = 7;
  main.Interval = 1500;
  mon->SaveViewState();
  EXPECT_TRUE(mon->ViewSaved);
  mon->ShowForm();
  main.Calls.clear();
  mon->SetVisible(false);
  EXPECT_FALSE(mon->ViewSaved);
  std::vector<std::string> restored;
  for (const std::string& c : main.Calls)
    if (c.rfind("SetCaret", 0) == 0 || c.rfind("SetUnderline", 0) == 0 ||
        c.rfind("SetTextPanes", 0) == 0 || c.rfind("SetImageShow", 0) == 0 ||
        c.rfind("SetMainFontSizeIndex", 0) == 0 || c.rfind("SetPlayInterval", 0) == 0)
      restored.push_back(c);
  // The text panes are set again at the end of hiding, from the monitor's own.
  ASSERT_GE(restored.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(restored.begin(), restored.begin() + 6),
            (std::vector<std::string>{"SetCaret(0)", "SetUnderline(0)", "SetTextPanes(4)",
                                      "SetImageShow(1)", "SetMainFontSizeIndex(7)",
                                      "SetPlayInterval(1500)"}));
  // Nothing kept: nothing restored.
  TdlgMonitor* fresh = new TdlgMonitor(nullptr);
  TFakeMainWindow other;
  fresh->MainWindow = &other;
  fresh->RestoreViewState();
  EXPECT_TRUE(other.Calls.empty());
  delete fresh;
}

TEST_F(Layout, DemoStyleColourSchemeAndIndent)
{
  mon->ShowForm();
  mon->acWindDemoStyle->Execute();
  EXPECT_EQ((std::vector<int>{mon->Left(), mon->Top(), mon->Width(), mon->Height()}),
            (std::vector<int>{0, 0, 884, 660}));
  main.Calls.clear();
  main.StyleValue = 2;
  mon->acMonitorDispType->Execute();
  main.StyleValue = 0;
  mon->acMonitorDispType->Execute();
  EXPECT_EQ(main.Calls,
            (std::vector<std::string>{"SetMonitorDisplayType(0)", "SetMonitorDisplayType(1)"}));
  // The cinema scheme as the main window hands it over.
  mon->SetDisplayColours(0x231313, 0x131313, 0xFFFF80, 0x131313, false, false, false);
  EXPECT_EQ(mon->MainEdit->Color(), static_cast<TColor>(0x131313));
  EXPECT_EQ(mon->MainEdit->Font()->Color(), static_cast<TColor>(0xFFFF80));
  EXPECT_EQ(mon->spImage->Color(), static_cast<TColor>(0x231313));
  EXPECT_FALSE(mon->LeftMargin->Visible());
  // The indent: the head line one character in.
  mon->ShowMainText("A line long enough to wrap, and more.");
  mon->SetTextIndent(1);
  EXPECT_EQ(mon->MainEdit->TextIndent(), itStandard);
  mon->MainEdit->SetSelStart(0);
  EXPECT_EQ(mon->MainEdit->Paragraph()->FirstIndent(), mon->MainEdit->Font()->Size());
  mon->SetTextIndent(2);
  mon->MainEdit->SetSelStart(0);
  EXPECT_EQ(mon->MainEdit->Paragraph()->FirstIndent(), 0);
  EXPECT_EQ(mon->MainEdit->Paragraph()->LeftIndent(), 0);
}

TEST_F(Layout, StoreDemoLookHasNoWindowButtons)
{
  mon->ShowForm();
  EXPECT_TRUE(mon->sbMinimize->Visible());
  mon->SetStoreDemoLook();
  EXPECT_FALSE(mon->sbMinimize->Visible());
  EXPECT_FALSE(mon->sbWindMax->Visible());
  // Nor do they answer.
  EXPECT_FALSE(mon->sbMinimize->Enabled());
  EXPECT_FALSE(mon->sbWindMax->Enabled());
  EXPECT_FALSE(mon->imSizeGrip->Visible());
  EXPECT_TRUE(mon->sbClose->Visible());
}

// The pointer moved onto a control, as the window system reports it.
void MoveOnto(TControl* c)
{
  QWidget* w = c->Widget();
  const QPointF local(3, 3), global = w->mapToGlobal(local);
  QMouseEvent move(QEvent::MouseMove, local, global, global, Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// Hovering テンポ and ページ opens their groups: the tempo buttons and the page buttons, each
// running its own command, inside a group wide enough to show them; away, the groups fold back.
TEST_F(Layout, HoveringTempoAndPageShowsTheirButtons)
{
  main.UsingModeValue = 1;
  mon->ShowForm();
  // As wide as a screen: the operation bar's slider then starts where the tempo group opens to.
  mon->SetBounds(0, 0, 1280, 1000);
  TSpeedButton* tempo[] = {mon->sbPIPause, mon->sbPIVariable, mon->sbPISlow, mon->sbPINormal,
                           mon->sbPIRapid};
  for (TSpeedButton* b : tempo) {
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->Visible());
  }
  MoveOnto(mon->lbTempo);
  for (TSpeedButton* b : tempo) {
    EXPECT_TRUE(b->Visible()) << b->Name();
    EXPECT_LE(b->Left() + b->Width(), b->Parent()->Width()) << b->Name();
  }
  // A tempo button applies its tempo through the main window.
  main.Calls.clear();
  mon->sbPISlow->Click();
  EXPECT_EQ(main.Tempo, 0);

  ASSERT_NE(mon->sbPlayPrevPage, nullptr);
  ASSERT_NE(mon->sbPlayPageList, nullptr);
  MoveOnto(mon->lbPlayThisPage);
  EXPECT_TRUE(mon->sbPlayPrevPage->Visible());
  EXPECT_TRUE(mon->sbPlayPageList->Visible());
  EXPECT_EQ(mon->sbPlayPrevPage->Action(), mon->acPlayPrevPage);
  ASSERT_NE(mon->sbPlayThisPage, nullptr);
  ASSERT_NE(mon->sbPlayNextPage, nullptr);
  EXPECT_TRUE(mon->sbPlayThisPage->Visible());
  EXPECT_TRUE(mon->sbPlayNextPage->Visible());
  EXPECT_EQ(mon->sbPlayThisPage->Action(), mon->acPlayThisPage);
  EXPECT_EQ(mon->sbPlayNextPage->Action(), mon->acPlayNextPage);
  EXPECT_LE(mon->sbPlayPageList->Left() + mon->sbPlayPageList->Width(),
            mon->sbPlayPageList->Parent()->Width());

  mon->ShowTempoButtons(false);
  mon->ShowPageButtons(false);
  EXPECT_FALSE(mon->sbPISlow->Visible());
  EXPECT_FALSE(mon->sbPlayPrevPage->Visible());
  EXPECT_LT(mon->sbPlayPageList->Parent()->Width(), mon->sbPlayPageList->Left());
  // 「とぶ」 and the auto-pause switch stand on the transport row.
  ASSERT_NE(mon->sbPlayGoToTop, nullptr);
  EXPECT_EQ(mon->sbPlayGoToTop->Action(), mon->acPlayTop);
  ASSERT_NE(mon->sbAutoPause, nullptr);
  EXPECT_EQ(mon->sbAutoPause->Action(), mon->acAutoPause);
}

// Whatever usage mode shows the monitor, the page buttons stay folded into their group until
// ページ is hovered, and open within it.
TEST_F(Layout, PageButtonsStayInTheirFoldedGroupInEveryUsageMode)
{
  for (int usingMode : {1, 50, 60}) {
    main.UsingModeValue = usingMode;
    mon->ShowForm();
    TSpeedButton* pages[] = {mon->sbPlayPrevPage, mon->sbPlayThisPage, mon->sbPlayNextPage,
                             mon->sbPlayPageList};
    for (TSpeedButton* b : pages) {
      ASSERT_NE(b, nullptr);
      EXPECT_FALSE(b->Visible()) << usingMode << " " << b->Name();
      EXPECT_LE(b->Parent()->Width(), b->Left()) << usingMode << " " << b->Name();
    }
    MoveOnto(mon->lbPlayThisPage);
    for (TSpeedButton* b : pages) {
      EXPECT_TRUE(b->Visible()) << usingMode << " " << b->Name();
      EXPECT_LE(b->Left() + b->Width(), b->Parent()->Width()) << usingMode << " " << b->Name();
    }
    mon->ShowPageButtons(false);
    mon->Hide();
  }
}

// While virtual tracks play, hovering トラック shows the track buttons that can be used; without
// the track commands it opens nothing, and the mouse going away folds it back.
TEST_F(Layout, HoveringTrackShowsTheTrackButtonsThatCanBeUsed)
{
  main.UsingModeValue = 1;
  mon->ShowForm();
  mon->SetBounds(0, 0, 1280, 1000);
  ASSERT_NE(mon->sbPlayThisTrack, nullptr);
  mon->SetTrackLabelVisible(true);
  mon->SetTrackActionsEnabled(false);
  mon->SetTrackListEnabled(false);
  MoveOnto(mon->lbPlayThisTrack);
  EXPECT_FALSE(mon->sbPlayThisTrack->Visible());

  mon->SetTrackActionsEnabled(true);
  MoveOnto(mon->lbPlayThisTrack);
  for (TSpeedButton* b : {mon->sbPlayPreTrack, mon->sbPlayThisTrack, mon->sbPlayNextTrack}) {
    EXPECT_TRUE(b->Visible()) << b->Name();
    EXPECT_EQ(mon->pnTrackGroup, b->Parent());
    EXPECT_LE(b->Left() + b->Width(), b->Parent()->Width()) << b->Name();
  }
  EXPECT_EQ(mon->sbPlayThisTrack->Action(), mon->acPlayThisTrack);
  EXPECT_EQ(mon->sbPlayPreTrack->Action(), mon->acPlayPreTrack);
  EXPECT_EQ(mon->sbPlayNextTrack->Action(), mon->acPlayNextTrack);
  // The track list is not usable: not offered.
  EXPECT_FALSE(mon->sbPlayVTrackList->Visible());

  mon->FollowMouse(mon->ClientToScreen(TPoint(600, 500)), false);
  EXPECT_FALSE(mon->TrackButtonsOpen);
  EXPECT_FALSE(mon->sbPlayThisTrack->Visible());
  mon->SetTrackListEnabled(true);
  MoveOnto(mon->lbPlayThisTrack);
  EXPECT_TRUE(mon->sbPlayVTrackList->Visible());
  mon->ShowTrackButtons(false);
  EXPECT_FALSE(mon->sbPlayVTrackList->Visible());
  EXPECT_LT(mon->pnTrackGroup->Width(), mon->sbPlayPreTrack->Left());
}

// A control's rectangle on the screen.
TRect ScreenRect(const TControl* c)
{
  const TPoint p = c->ClientToScreen(TPoint(0, 0));
  return TRect(p.x, p.y, p.x + c->Width(), p.y + c->Height());
}

bool Overlap(const TRect& a, const TRect& b)
{
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST_F(Layout, TheDictationPagesLabelsAndBarsLeaveTheAnswerFree)
{
  mon->ShowForm();
  mon->SetMonitorMode(4);
  // The record's notice shows only while there is one.
  mon->ShowRecordNotice(AnsiString("前回の記録から 3 分しか経過していないので") + "\r\n" +
                        "記録を更新しませんでした");
  for (TControl* editor : {static_cast<TControl*>(mon->AnswerEdit),
                           static_cast<TControl*>(mon->LightDictate)}) {
    // The view's hidden editor is not laid out: its place is the one it had when last shown.
    if (!editor->Visible())
      continue;
    const TRect answer = ScreenRect(editor);
    ASSERT_GT(answer.Bottom - answer.Top, 100) << editor->Name();
    for (TControl* c :
         {static_cast<TControl*>(mon->lbDicRecord), static_cast<TControl*>(mon->lbBuntou),
          static_cast<TControl*>(mon->lbBunmatu), static_cast<TControl*>(mon->bvAverageBar),
          static_cast<TControl*>(mon->bvRemainBar), static_cast<TControl*>(mon->lbReportAv),
          static_cast<TControl*>(mon->lbReportRm), static_cast<TControl*>(mon->sbHelpDic),
          static_cast<TControl*>(mon->sbCloseDic), static_cast<TControl*>(mon->GradeImage)})
      EXPECT_FALSE(Overlap(answer, ScreenRect(c))) << editor->Name() << " under " << c->Name();
  }
}

}  // namespace
