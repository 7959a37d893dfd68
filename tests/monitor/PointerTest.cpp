// The mouse on the monitor's main text (quick-click and pinpoint replay, the hidden word under the
// mouse, phrase-break marking) and the small commands beside it (Escape, the widening menu, the
// centred window, the slide settings, the game font size).
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "monitor/games/Shooting.h"
#include "platform/classes/Lists.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/DemoTitleMonitor.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Screenshots.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// "I like it. You like it too." spoken as two phrases, and a third phrase of its own text.
const char kShared[] = "I like it. You like it too.";

class Pointer : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  TPlayPackage package;
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  TdlgMonitor* mon = nullptr;
  std::vector<std::string> ran;

  void SetUp() override
  {
    MakeToneWave(root.DriveC() + "/vcd/one.wav", 20000);
    mp.SetMediaType(mtVirtualCD);
    mp.AddMedia("C:\\vcd\\one.wav", 20000, 0, mtfTrackMilliseconds);
    main.Package = &package;
    main.MainPlayer = &mp;
    main.UsingModeValue = 1;
    main.Factory = &windows;
    main.PlayOrder = {0, 1, 2};
    Add(kShared, "SST=0,SLG=10");
    Add(kShared, "SST=11,SLG=16");
    Add("Good night.", "");
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    for (TAction** a : {&mon->acReplay, &mon->acStop, &mon->acClose, &mon->acChangeSheet}) {
      if (!*a)
        *a = NewAction(mon->ActionList1, "stand-in", "stand-in");
      const std::string name = (*a)->Name() == "stand-in" ? "acChangeSheet" : (*a)->Name();
      (*a)->OnExecute = [this, name](TObject*) { ran.push_back(name); };
    }
  }
  void TearDown() override { delete mon; }

  void Add(const AnsiString& text, const AnsiString& tags)
  {
    package.Cards.Add(text, "", tags, "nil", MakePos(1, 0), MakePos(1, 1000), mtfTrackMilliseconds,
                      0, "", 0);
  }
  // The monitor shown with the shared text, laid out as the user sees it.
  void ShowShared(const AnsiString& text = kShared)
  {
    mon->ShowForm();
    mon->SetMonitorMode(moMonitor);
    mon->MainText = text;
    mon->MainEdit->SetText(text);
  }
  // A point inside the character at Pos.
  TPoint At(int Pos)
  {
    const TPoint p = mon->MainEdit->PosFromChar(Pos);
    return TPoint(p.x + 2, p.y + mon->MainEdit->LineHeight() / 2);
  }
  void Press(int Pos, TMouseButton button = mbLeft)
  {
    const TPoint p = At(Pos);
    mon->MainEditMouseDown(mon->MainEdit, button, TShiftState(), p.x, p.y);
  }
  void Move(int X, int Y, TShiftState shift = TShiftState())
  {
    mon->MainEditMouseMove(mon->MainEdit, shift, X, Y);
  }
  std::string Ran()
  {
    std::string s;
    for (const std::string& r : ran)
      s += (s.empty() ? "" : " ") + r;
    ran.clear();
    return s;
  }
  bool Called(const std::string& call) const
  {
    return std::find(main.Calls.begin(), main.Calls.end(), call) != main.Calls.end();
  }
  void PlayMain()
  {
    mp.SetMStartPos(MakePos(1, 0));
    mp.SetMEndPos(MakePos(1, 20000));
    mp.PlayRetry();
    ASSERT_EQ(mp.Mode(), mpPlaying);
  }
};

TEST_F(Pointer, PhraseAtAPositionIsTheFirstSharingTheTextWhoseRangeHoldsIt)
{
  mon->MainText = kShared;
  const struct {
    int pos;
    int phrase;
  } cases[] = {{0, 0}, {10, 0}, {11, 1}, {27, 1}, {28, -1}, {-1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(mon->PhraseAtTextPosition(c.pos), c.phrase) << c.pos;
  // A phrase without a range holds every position of its text.
  mon->MainText = "Good night.";
  EXPECT_EQ(mon->PhraseAtTextPosition(500), 2);
  // A range without its length runs to the end, without overflowing.
  package.Cards.Clear();
  Add(kShared, "SST=5");
  mon->MainText = kShared;
  EXPECT_EQ(mon->PhraseAtTextPosition(4), -1);
  EXPECT_EQ(mon->PhraseAtTextPosition(2000000000), 0);
}

TEST_F(Pointer, AQuickSecondPressOrPinpointPlayReplaysThePhraseUnderTheMouse)
{
  ShowShared();
  const struct {
    int usingMode;
    unsigned gap;
    bool pinpoint;
    bool replays;
  } cases[] = {
      {1, 299, false, true}, {1, 300, false, false}, {1, 300, true, true},
      {1, 5000, true, true}, {6, 100, false, false}, {6, 100, true, false},
  };
  for (const auto& c : cases) {
    main.UsingModeValue = c.usingMode;
    main.Calls.clear();
    mon->SetPinpointPlay(c.pinpoint);
    mon->LastMainClickTick = GetTickCount() - c.gap;
    Press(15);  // in "You like it too."
    EXPECT_EQ(Ran(), c.replays ? "acReplay" : "") << c.usingMode << " " << c.gap;
    EXPECT_EQ(Called("SelectPhraseRow(1,0)"), c.replays);
    EXPECT_EQ(Called("SelectPlayOrderRow(1)"), c.replays);
    // The replay ends pinpoint play; elsewhere it stays as it was.
    EXPECT_EQ(mon->PinpointPlay, c.pinpoint && c.usingMode != 1);
    EXPECT_EQ(mon->LastMainClickTick, GetTickCount());
  }
}

TEST_F(Pointer, OnlyTheLeftButtonCountsAndATextOfNoPhraseReplaysNothing)
{
  ShowShared();
  mon->LastMainClickTick = GetTickCount() - 100;
  const unsigned before = mon->LastMainClickTick;
  Press(15, mbRight);
  EXPECT_EQ(Ran(), "");
  EXPECT_EQ(mon->LastMainClickTick, before);

  ShowShared("Not a phrase of the title.");
  mon->SetPinpointPlay(true);
  Press(3);
  EXPECT_EQ(Ran(), "");
  EXPECT_FALSE(mon->PinpointPlay);
  // A phrase without its own play-order row is selected in the phrase list only.
  main.PlayOrder = {0};
  ShowShared("Good night.");
  mon->SetPinpointPlay(true);
  Press(3);
  EXPECT_EQ(Ran(), "acReplay");
  EXPECT_TRUE(Called("SelectPhraseRow(2,0)"));
  EXPECT_FALSE(Called("SelectPlayOrderRow(2)"));
}

TEST(PointerBreaks, TheCursorTellsWhereABreakGoesInOrOut)
{
  const AnsiString text = "I like it / very much";
  //                       0123456789012345678901
  const struct {
    int pos;
    int mode;
  } cases[] = {
      {0, 0},   // the first character
      {1, 1},   // a blank between two words (rule 1)
      {2, 1},   // the first letter after a blank (rule 2)
      {4, 0},   // inside a word
      {9, 2},   // the blank before "/" (rule 5)
      {10, 2},  // the "/" of a break (rule 4)
      {11, 2},  // the blank after "/" (rule 3)
      {12, 0},  // the first letter after a break: it has a break already
      {20, 0},  // the last character
      {21, 0},  // beyond the text
      {-1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdlgMonitor::BreakCursorModeAt(text, c.pos), c.mode) << c.pos;
}

TEST_F(Pointer, APressInPhrasedReadingPutsABreakInAndTakesItOut)
{
  ShowShared("I like it very much");
  main.UsingModeValue = 59;
  main.PhraseBreaks = true;
  mon->LastMainClickTick = GetTickCount() - 1000;
  // Over the blank between "it" and "very" a break goes in front of that blank.
  const TPoint blank = At(9);
  Move(blank.x, blank.y);
  ASSERT_EQ(mon->MainEditCursorMode, 1);
  Press(9);
  EXPECT_EQ(mon->MainEdit->Text(), "I like it / very much");
  // Over the "/" the break comes out with the blank after it.
  clock.Advance(1000);
  const TPoint slash = At(10);
  Move(slash.x, slash.y);
  ASSERT_EQ(mon->MainEditCursorMode, 2);
  Press(10);
  EXPECT_EQ(mon->MainEdit->Text(), "I like it very much");
  // Without the dialogue's reading page taking breaks nothing changes.
  main.PhraseBreaks = false;
  clock.Advance(1000);
  mon->SetMainEditCursorMode(1);
  Press(9);
  EXPECT_EQ(mon->MainEdit->Text(), "I like it very much");
  EXPECT_EQ(Ran(), "");
}

TEST_F(Pointer, TheHiddenWordShowsOnlyWhereTheTextIsHidden)
{
  mon->MonitorMode = moMonitor;
  const struct {
    int monitorMode, usingMode;
    bool shadow, trapping, reverse, highlight, ctrl, pinpoint, hide;
    bool revealed;
  } cases[] = {
      {1, 1, true, false, false, false, false, false, false, true},
      {1, 1, false, true, false, false, false, false, false, true},
      {1, 1, false, true, true, false, false, false, false, false},
      {1, 1, false, true, false, true, false, false, false, false},
      {1, 1, false, true, false, false, true, false, false, false},
      // Ctrl held hides the trapped word, unless another aid hides the text.
      {1, 1, true, true, false, false, true, false, false, true},
      {1, 1, false, true, false, false, true, true, false, true},
      {1, 1, false, true, false, false, true, false, true, true},
      {1, 1, false, false, false, false, false, false, false, false},
      {1, 74, true, true, false, false, false, true, true, false},
      {2, 1, true, true, false, false, false, true, true, false},
  };
  for (const auto& c : cases) {
    mon->MonitorMode = c.monitorMode;
    main.UsingModeValue = c.usingMode;
    main.ShadowText = c.shadow;
    mon->TrappingOn = c.trapping;
    mon->TrapReverse = c.reverse;
    mon->TrapHighlight = c.highlight;
    mon->PinpointColorize = c.pinpoint;
    mon->TrapHide = c.hide;
    EXPECT_EQ(mon->HiddenWordRevealed(c.ctrl), c.revealed) << &c - cases;
  }
}

TEST_F(Pointer, HiddenRangesComeFromTheAidThatHidesThem)
{
  package.Cards.Clear();
  // "like" and "too" trapped in the second phrase, "like" hidden, "too" coloured.
  Add(kShared, "SST=0,SLG=10,\"TRD=2,4\",TRC=-1");
  Add(kShared, "SST=11,SLG=16,\"TRD=4,4,12,3\",\"TRC=-1,255\"");
  mon->MainText = kShared;
  const struct {
    bool shadow, pullUp, hide;
    int selected;
    int pos;
    const char* word;
    int place;
  } cases[] = {
      // Trapping as it stands: the colour entry "-1" hides.
      {false, false, false, 1, 16, "like", 15},
      {false, false, false, 1, 19, "like", 15},  // the character after the range still counts
      {false, false, false, 1, 20, "", -1},
      {false, false, false, 1, 24, "", -1},  // "too" is coloured, not hidden
      {false, false, false, 1, 3, "like", 2},
      // Hidden trapping hides every range.
      {false, false, true, 1, 24, "too", 23},
      // Pulled up, a phrase after the one read shows nothing; nothing selected is before all.
      {false, true, false, 0, 16, "", -1},
      {false, true, false, -1, 16, "", -1},
      {false, true, false, -1, 3, "", -1},
      {false, true, false, 1, 16, "like", 15},
      // Shadow text hides every word of the phrase being read, and nothing of the others.
      {true, false, false, 1, 12, "You", 11},
      {true, false, false, 1, 24, "too", 23},
      {true, false, false, 0, 16, "", -1},
      {true, false, false, 0, 3, "like", 2},
  };
  for (const auto& c : cases) {
    main.ShadowText = c.shadow;
    main.PullUp = c.pullUp;
    mon->TrapHide = c.hide;
    main.PhraseRow = c.selected;
    int place = -2;
    EXPECT_EQ(mon->HiddenWordAt(c.pos, place), c.word) << &c - cases;
    EXPECT_EQ(place, c.place) << &c - cases;
  }
}

TEST_F(Pointer, TheOverlayCoversTheHiddenWordAndGoesBelowTheText)
{
  package.Cards.Clear();
  Add(kShared, "SST=0,SLG=10");
  Add(kShared, "SST=11,SLG=16,\"TRD=4,4\",TRC=-1");
  ShowShared();
  mon->TrappingOn = true;
  const TPoint over = At(16);
  Move(over.x, over.y);
  EXPECT_EQ(mon->OverlayEdit->Text(), "like");
  EXPECT_TRUE(mon->OverlayEdit->Visible());
  // Its first character lies exactly over the hidden one.
  const TPoint word = mon->MainEdit->ClientToScreen(mon->MainEdit->PosFromChar(15));
  const TPoint shown = mon->OverlayEdit->ClientToScreen(mon->OverlayEdit->PosFromChar(0));
  EXPECT_EQ(shown.x, word.x);
  EXPECT_EQ(shown.y, word.y);
  // Within the same word nothing moves.
  const int left = mon->OverlayEdit->Left();
  const TPoint next = At(17);
  Move(next.x, next.y);
  EXPECT_EQ(mon->OverlayEdit->Left(), left);
  EXPECT_EQ(mon->OverlayEdit->Text(), "like");
  // Below the last line the overlay goes.
  const TPoint end = mon->MainEdit->PosFromChar(static_cast<int>(std::strlen(kShared)));
  Move(over.x, end.y + mon->MainEdit->LineHeight() + 5);
  EXPECT_EQ(mon->OverlayEdit->Text(), "");
  EXPECT_FALSE(mon->OverlayEdit->Visible());
}

TEST_F(Pointer, EscapeStopsTurnsThePageClearsTheSelectionCancelsAWaitOrCloses)
{
  ShowShared();
  mon->acChangeSheet->SetEnabled(true);
  const struct {
    bool playing;
    int usingMode;
    bool onMonitorPage;
    int selection;
    bool waiting;
    const char* runs;
    bool cancels;
    int selectionAfter;
  } cases[] = {
      {true, 6, true, 3, true, "acStop", false, 3},
      {false, 6, true, 3, false, "acChangeSheet", false, 3},
      {false, 66, true, 0, true, "acChangeSheet", false, 0},
      {false, 6, false, 3, false, "", false, 0},
      {false, 1, true, 3, false, "", false, 0},
      {false, 1, true, 0, false, "acClose", false, 0},
      {false, 5, true, 0, false, "acClose", false, 0},
      {false, 1, true, 3, true, "acStop", true, 3},
  };
  for (const auto& c : cases) {
    if (c.playing)
      PlayMain();
    else
      mp.Stop();
    main.UsingModeValue = c.usingMode;
    main.Waiting = c.waiting;
    main.Calls.clear();
    mon->pcTopMonitor->SetActivePage(c.onMonitorPage ? mon->tsMonitor : mon->tsDictate);
    mon->MainEdit->SetSelStart(2);
    mon->MainEdit->SetSelLength(c.selection);
    if (mon->cbTextColor)
      mon->cbTextColor->SetVisible(true);
    mon->EscapePressed();
    EXPECT_EQ(Ran(), c.runs) << &c - cases;
    EXPECT_EQ(Called("CancelWait"), c.cancels) << &c - cases;
    EXPECT_EQ(mon->MainEdit->SelLength(), c.selectionAfter) << &c - cases;
    if (mon->cbTextColor && c.selection > 0 && c.selectionAfter == 0) {
      EXPECT_FALSE(mon->cbTextColor->Visible());
    }
  }
  mp.Stop();
}

TEST_F(Pointer, TheWideningMenuMarksTheSecondsInUseAndSetsTheChosenOnes)
{
  ModalResponder responder;
  std::vector<std::string> captions, checked;
  auto look = [&](TPopupMenu& menu) -> TMenuItem* {
    captions.clear();
    checked.clear();
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      captions.push_back(menu.Items()->Items(i)->Caption());
      if (menu.Items()->Items(i)->Checked())
        checked.push_back(menu.Items()->Items(i)->Caption());
    }
    return menu.Items()->Items(4);
  };
  responder.ExpectPopup(look);
  main.ExtendSeconds = 4;
  mon->sbNobashi->Click();
  EXPECT_EQ(captions, (std::vector<std::string>{"0 sec", "1 sec", "2 sec", "3 sec", "6 sec",
                                                "9 sec", "12 sec", "15 sec"}));
  EXPECT_TRUE(checked.empty());
  EXPECT_EQ(main.ExtendSeconds, 6);
  EXPECT_TRUE(Called("SetPopupOpen(1)"));
  EXPECT_EQ(main.Calls.back(), "SetPopupOpen(0)");
  responder.ExpectPopup(look);
  mon->sbNobashi->Click();
  EXPECT_EQ(checked, (std::vector<std::string>{"6 sec"}));
}

TEST_F(Pointer, TheCentredWindowTakesHalfTheWorkAreaAndAtLeastTheMinimum)
{
  mon->ShowForm();
  mon->acWindCenter->Execute();
  const int* a = mon->WorkArea;
  const int w = std::max(a[2] / 2, mon->MinWidth()), h = std::max(a[3] / 2, mon->MinHeight());
  EXPECT_EQ(mon->Width(), w);
  EXPECT_EQ(mon->Height(), h);
  EXPECT_EQ(mon->Left(), a[0] + (a[2] - w) / 2);
  EXPECT_EQ(mon->Top(), a[1] + (a[3] - h) / 2);
  EXPECT_EQ(mon->WindowWidth, w);
  EXPECT_EQ(mon->PlacementOfBounds(mon->Left(), mon->Top(), mon->Width(), mon->Height()), 3);
}

TEST_F(Pointer, TheSlideSettingsSwitchTheSlideOnOnlyWhenConfirmed)
{
  windows.SliderTypeAnswer = 3;
  windows.SliderDirAnswer = 4;
  windows.SliderTempoAnswer = 2;
  windows.ModalResult = mrCancel;
  main.SliderOn = true;
  mon->ShowSliderSettings();
  EXPECT_EQ(windows.Calls, (std::vector<std::string>{"Filter.Mode(24)", "Filter.HideSliderNextTime",
                                                     "Filter.ShowModal"}));
  EXPECT_FALSE(main.SliderOn);
  EXPECT_FALSE(Called("SetSlideInKind(3,4,2)"));
  windows.ModalResult = mrOk;
  main.Calls.clear();
  mon->ShowSliderSettings();
  EXPECT_TRUE(main.SliderOn);
  const auto kind = std::find(main.Calls.begin(), main.Calls.end(), "SetSlideInKind(3,4,2)");
  ASSERT_NE(kind, main.Calls.end());
  EXPECT_EQ(*std::prev(kind), "SetSlideIn(1)");
}

TEST_F(Pointer, TheGameFontSizeReachesTheTargetsOnlyInTheShootingGames)
{
  auto* sprite = new TShootingImage(mon);
  sprite->SetCaption("apple");
  mon->ShootingTargets->Add(sprite);
  mon->MonitorMode = moMonitor;
  mon->SetGameFontSize(40);
  EXPECT_EQ(mon->ShootingSize, 40);
  EXPECT_EQ(sprite->TextFontSize(), 24);
  mon->MonitorMode = 33;
  mon->SetGameFontSize(52);
  EXPECT_EQ(sprite->TextFontSize(), 52);
  EXPECT_EQ(sprite->Caption(), "apple");
  mon->ShootingTargets->Clear();
  delete sprite;
}

}  // namespace

namespace {

TEST_F(Pointer, FeedbackPicturesFillTheMiddleOfTheirPanelOrTakeTheirOwnSize)
{
  TPanel* host = NewControl<TPanel>(mon, mon->tsMonitor, "FeedbackHost", 0, 0, 200, 100);
  for (TImage* image : {mon->imMaru, mon->imRedCross, mon->imBikkuri}) {
    ASSERT_NE(image, nullptr);
    image->SetParent(host);
  }
  mon->SizeFeedbackPictures(true);
  for (TImage* image : {mon->imMaru, mon->imRedCross, mon->imBikkuri}) {
    EXPECT_FALSE(image->AutoSize());
    EXPECT_TRUE(image->Stretch());
    EXPECT_EQ(image->BoundsRect(), TRect(54, 4, 146, 96)) << image->Name();
  }
  mon->SizeFeedbackPictures(false);
  for (TImage* image : {mon->imMaru, mon->imRedCross, mon->imBikkuri})
    EXPECT_TRUE(image->AutoSize()) << image->Name();
}

TEST_F(Pointer, APenWidthEntrySlantsTheOtherWayWhenItIsTheWidthInUse)
{
  TBitmap paper;
  paper.SetSize(60, 20);
  TMenuItem entry(mon);
  entry.SetTag(3);
  mon->PenColor = clRed;
  const TRect r(0, 0, 60, 20);
  // Near the lower left end of its line, the width in use has ink and the others none.
  for (int inUse : {3, 5}) {
    mon->SetPenWidth(inUse);
    mon->miPenWidthDrawItem(&entry, paper.Canvas(), r, false);
    EXPECT_EQ(paper.Canvas()->Pixels(24, 18) == clRed, inUse == 3) << inUse;
    EXPECT_EQ(paper.Canvas()->Pixels(24, 1) == clRed, inUse != 3) << inUse;
  }
  mon->miPenWidthClick(&entry);
  EXPECT_EQ(mon->PenWidth, 3);
}

}  // namespace

// A picture of the hidden word shown under the mouse over a demo title's text (shadow text on),
// for looking at by eye. Runs only when asked for:
//   ORVA_SHOT=/tmp/overlay.png QT_QPA_PLATFORM=xcb DISPLAY=:64 test_monitor
//     --gtest_also_run_disabled_tests --gtest_filter='PointerScreenshot.*'
TEST(PointerScreenshot, DISABLED_HiddenWordUnderTheMouse)
{
  const char* path = std::getenv("ORVA_SHOT");
  if (!path)
    GTEST_SKIP() << "ORVA_SHOT not set";
  DemoTitleMonitor demo;
  ASSERT_TRUE(demo.Open());
  TdlgMonitor* mon = demo.mon;
  demo.main.ImageShow = true;
  mon->ShowForm();
  const TPlayCardItem c = demo.package.Cards.Item(1);
  mon->SetItemData(c.DataText);
  mon->ShowPicture(c.Picture);
  mon->ShowMainText(c.MainText);
  mon->ShowSubText(c.SubText);
  demo.main.ShadowText = true;
  demo.main.PhraseRow = 1;
  int start = 0, length = 0;
  GetPracticeRange(c.DataText, start, length);
  Pump(300);
  const TPoint p = mon->MainEdit->PosFromChar(start + 4);
  mon->MainEditMouseMove(mon->MainEdit, TShiftState(), p.x + 2, p.y + 4);
  Pump(300);
  EXPECT_FALSE(mon->OverlayEdit->Text().empty());
  const QPixmap shot = mon->Widget()->grab();
  EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
}
