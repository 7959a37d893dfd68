// The monitor's life cycle, its texts and picture, and the records it writes, with a fake main
// window.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "DemoDisc.h"
#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/MaskStringList.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/gfx/Colors.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/LayoutWalk.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Gives a test a monitor wired to a fake main window that records the calls made on it in
// main.Calls. The monitor keeps a pointer to main, so it has to be deleted in TearDown, which runs
// before the fixture's members are destroyed. Time comes from the virtual clock, so timers tick
// when a test advances it.
class MonitorWindow : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  TFakeMainWindow main;
  // Owned by the fixture. A test that deletes the monitor itself has to null this pointer, because
  // TearDown deletes it again; deleting null does nothing.
  TdlgMonitor* mon = nullptr;

  void SetUp() override
  {
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
  }
  void TearDown() override { delete mon; }
};

// Checks the static mapping alone, so no window is needed. With both flags false, a usage mode
// that has an exercise view yields that view's number, for example 6 gives 4 and 63 gives 50.
TEST(MonitorModes, UsageModeChoosesTheView)
{
  struct Case {
    int usingMode;
    int monitorMode;
  } cases[] = {{6, 4},   {7, 5},   {10, 41}, {17, 45}, {18, 46}, {19, 14}, {20, 15},
               {25, 16}, {22, 19}, {27, 31}, {32, 23}, {40, 27}, {41, 37}, {45, 42},
               {48, 47}, {49, 22}, {54, 48}, {58, 49}, {63, 50}, {66, 51}, {67, 52}};
  for (const Case& c : cases)
    EXPECT_EQ(TdlgMonitor::MonitorModeOfUsingMode(c.usingMode, false, false), c.monitorMode)
        << c.usingMode;
  // These usage modes have no view of their own, so the two flags decide: both false gives the
  // plain monitor, the second alone gives the search list, and with the first set as well the grid
  // lists win.
  for (int m : {0, 1, 50, 51, 52, 53, 55, 57, 59, 62, 64, 65, 68, 74, 76}) {
    EXPECT_EQ(TdlgMonitor::MonitorModeOfUsingMode(m, false, false), moMonitor) << m;
    EXPECT_EQ(TdlgMonitor::MonitorModeOfUsingMode(m, true, true), moGridLists) << m;
    EXPECT_EQ(TdlgMonitor::MonitorModeOfUsingMode(m, false, true), moSearchList) << m;
  }
}

// The monitor's timers go with it: a running one left behind would tick into a freed window.
TEST_F(MonitorWindow, FreedMonitorLeavesNoTimerRunning)
{
  // Counted with the monitor already built. The comparison after the delete therefore also needs
  // construction to leave no pending timer of the monitor's own, since deleting would then bring
  // the count below this value.
  const std::size_t before = clock.PendingCount();
  for (TTimer* t : {mon->tmMonitor, mon->tmGridLists, mon->tmTelop, mon->tmKarutatori, mon->tmLightDictate,
                    mon->tmClose})
    t->SetEnabled(true);
  // An enabled timer holds one pending entry on the clock, so enabling six raises the count by
  // six. This shows that the timers really run before the delete is tested.
  EXPECT_EQ(before + 6, clock.PendingCount());
  delete mon;
  mon = nullptr;
  EXPECT_EQ(before, clock.PendingCount());
  // Moves a full second on, so that a callback still aimed at the freed monitor would run here,
  // inside the test.
  clock.Advance(1000);
}

TEST_F(MonitorWindow, TakesTheScreenWithTheBorrowedControlsAndGivesItBack)
{
  main.UsingModeValue = 1;
  mon->ShowForm();
  mon->FormActivate(mon);
  EXPECT_TRUE(Has(main.Calls, "HideMainWindow"));
  EXPECT_TRUE(Has(main.Calls, "LendControls"));
  EXPECT_EQ(mon->MonitorMode, moMonitor);
  // Drops the calls recorded while showing, so that the checks below can be met by nothing but the
  // hiding.
  main.Calls.clear();
  mon->SetVisible(false);
  EXPECT_TRUE(Has(main.Calls, "TakeBackControls"));
  EXPECT_TRUE(Has(main.Calls, "EndUsingMode"));
  EXPECT_TRUE(Has(main.Calls, "ReturnFromMonitor"));
  // 6 is the pane value with the sub text shown and 2 the one without it, as the sub text key's
  // test shows. Hiding thus leaves the main window with both panes on.
  EXPECT_TRUE(Has(main.Calls, "SetTextPanes(6)"));
  EXPECT_EQ(mon->MonitorMode, moNone);
  // The text is reset to one full-width space, not to an empty string, so code that looks for a
  // cleared monitor must not test for emptiness.
  EXPECT_EQ(mon->MainText, "　");
  EXPECT_FALSE(mon->Hiding);
}

// Hiding the monitor leaves nothing of the monitor's session behind in the main window: the pause
// timer, title repeat and the telop's last words go; outside the plain monitor cover-up and
// pull-up go off; a recorded exercise writes its display state into the result file (its end
// gives the learner's repeat count back); the dictation page's margins come back.
TEST_F(MonitorWindow, HidingEndsTheMonitorsSessionInTheMainWindow)
{
  // Mode 1 is the plain monitor, where cover-up and pull-up are left alone and nothing is
  // recorded; 6 and 11 are exercises, where both go off and the display state is stored.
  const struct {
    int usingMode;
    bool coverOff, recorded;
  } cases[] = {{1, false, false}, {6, true, true}, {11, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.usingMode);
    main.UsingModeValue = c.usingMode;
    main.MainTelop = "演奏はここまでです";
    mon->ShowForm();
    // Read before hiding, because hiding sets MonitorMode back to moNone and the check after it
    // still needs the view that was open.
    const int mode = mon->MonitorMode;
    // Views 8 to 14 get typed text in LightDictate. Usage mode 6 opens view 4, so it skips this
    // step and its check below.
    if (mode >= 8 && mode <= 14) {
      mon->LightDictate->SetText("typed");
      mon->LightDictate->SetSelStart(0);
      mon->LightDictate->SetSelLength(2);
    }
    main.Calls.clear();
    mon->SetVisible(false);
    EXPECT_TRUE(Has(main.Calls, "StopPauseTimer"));
    EXPECT_TRUE(Has(main.Calls, "SetRepeatTitle(0)"));
    EXPECT_EQ(main.MainTelop, "");
    // Comparing the result of Has with the flag tests both directions: the call must be there for
    // the exercises and must be missing for the plain monitor.
    EXPECT_EQ(Has(main.Calls, "SetCoverUp(0)"), c.coverOff);
    EXPECT_EQ(Has(main.Calls, "SetPullUp(0)"), c.coverOff);
    EXPECT_EQ(Has(main.Calls, "StoreDisplayState"), c.recorded);
    EXPECT_TRUE(mon->pnMainLeft->Visible());
    EXPECT_TRUE(mon->spMainBase->Visible());
    if (mode >= 8 && mode <= 14) {
      // Hiding removes the selected part of the typed text: with the selection at 0 and two
      // characters long, "typed" loses "ty" and "ped" remains.
      EXPECT_EQ(mon->LightDictate->Text(), "ped");
    }
  }
}

// A video loaded in the main player shows in the monitor's picture place, at its own shape, in
// place of the picture; hidden, the monitor lets the player go and closes the video.
TEST_F(MonitorWindow, AVideoShowsInThePicturePlaceWhileTheMonitorShows)
{
  // Declared ahead of the player so that the simulated engine outlives it; locals are destroyed in
  // reverse order.
  SimMediaScope sim;
  TSimMediaEngine::TSimMedia video;
  video.LengthMs = 10000;
  video.FramesPerSecond = 15;
  video.Width = 320;
  video.Height = 240;
  // The file's bytes are a mere placeholder that makes the path exist. Length, frame rate and size
  // come from the simulated medium registered for the same path, which the player then opens as
  // C:\v.avi.
  WriteHostBytes(root.DriveC() + "/v.avi", "video");
  sim.Engine().SetMedia(root.DriveC() + "/v.avi", video);
  TOrvaMediaPlayer player;
  player.SetFileName("C:\\v.avi");
  player.Open();
  ASSERT_TRUE(player.IsVideo());
  main.MainPlayer = &player;
  const struct {
    int usingMode;
    TPanel* place;
  } cases[] = {{1, mon->pnImage}, {6, mon->pnDicImage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.usingMode);
    // Hiding the monitor at the end of the first round closed the device, so the second round has
    // to open the video again. A device number of 0 means closed.
    if (player.DeviceID() == 0)
      player.Open();
    main.UsingModeValue = c.usingMode;
    mon->ShowForm();
    TOrvaVideoPlayer* panel = mon->VideoPanel;
    ASSERT_EQ(panel->Parent(), c.place);
    EXPECT_EQ(panel->Player(), &player);
    EXPECT_EQ(player.Display(), static_cast<TMediaDisplay*>(panel));
    EXPECT_TRUE(panel->Visible());
    EXPECT_FALSE(mon->PictureField->Visible());
    // Laid out at the video's 4:3 inside the place.
    EXPECT_GT(panel->Width(), 0);
    // Cross-multiplied form of width / height = 4 / 3. The tolerance of 4 allows for one pixel of
    // rounding in the height: a width of 101 with a height of 75 compares 303 with 300.
    EXPECT_NEAR(panel->Width() * 3, panel->Height() * 4, 4);
    // At least one side must fill the place, so the video is as large as its shape permits and not
    // merely of the right proportions.
    EXPECT_TRUE(panel->Width() == c.place->ClientWidth() ||
                panel->Height() == c.place->ClientHeight());
    mon->SetVisible(false);
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_EQ(player.Display(), nullptr);
    EXPECT_EQ(player.DeviceID(), 0u);
  }
  // The player is a local and dies before TearDown deletes the monitor, so the fake main window
  // must stop pointing at it first.
  main.MainPlayer = nullptr;
}

// With the search window open, hiding still hands the borrowed controls back but does not return
// to the main window, and the main text is kept instead of being reset to the full-width space.
TEST_F(MonitorWindow, WithTheSearchWindowOpenTheMainWindowStaysHidden)
{
  main.SearchExists = true;
  mon->ShowForm();
  mon->ShowMainText("kept");
  main.Calls.clear();
  mon->SetVisible(false);
  EXPECT_TRUE(Has(main.Calls, "TakeBackControls"));
  EXPECT_FALSE(Has(main.Calls, "ReturnFromMonitor"));
  EXPECT_EQ(mon->MainText, "kept");
}

// The placement code is worked out from the bounds: 0 for the upper half, 1 for the lower half, 2
// for the maximised rectangle and 3 for anything else. Running an action and asking about the
// resulting bounds ties both sides to the same rectangles.
TEST_F(MonitorWindow, PlacementIsKnownByTheRectanglesThePlacementActionsSet)
{
  mon->ShowForm();
  mon->acWindUpperHalf->Execute();
  EXPECT_EQ(mon->PlacementOfBounds(mon->Left(), mon->Top(), mon->Width(), mon->Height()), 0);
  mon->acWindBelowHalf->Execute();
  EXPECT_EQ(mon->PlacementOfBounds(mon->Left(), mon->Top(), mon->Width(), mon->Height()), 1);
  mon->acWindMax->Execute();
  EXPECT_EQ(mon->PlacementOfBounds(mon->Left(), mon->Top(), mon->Width(), mon->Height()), 2);
  // Moving the top edge down by one pixel, with the bottom edge unmoved, is enough to lose the
  // maximised placement: the rectangles are matched exactly.
  EXPECT_EQ(mon->PlacementOfBounds(mon->Left(), mon->Top() + 1, mon->Width(), mon->Height() - 1),
            3);
  mon->acWindBelowHalf->Execute();
  main.Calls.clear();
  mon->SetVisible(false);
  // Hiding passes the current code to the main window; 1 is the lower half chosen just before.
  EXPECT_TRUE(Has(main.Calls, "SetMonitorPlacement(1)"));
}

// A close asked for while the main window is inside its notify handler stops the playing at once
// but leaves the window up. A timer then tries again until InNotify is false, and that try waits
// and hides the window.
TEST_F(MonitorWindow, ClosingWhileTheEndOfItemHandlerRunsWaitsForIt)
{
  mon->ShowForm();
  main.InNotify = true;
  mon->acClose->Execute();
  EXPECT_TRUE(Has(main.Calls, "Stop"));
  EXPECT_TRUE(mon->Visible());
  // Cleared so that the Stop found after the advance must come from a retry and not from the first
  // close request.
  main.Calls.clear();
  clock.Advance(30);
  EXPECT_TRUE(mon->Visible());
  // Every try stops what began to play meanwhile.
  EXPECT_TRUE(Has(main.Calls, "Stop"));
  main.InNotify = false;
  clock.Advance(30);
  EXPECT_TRUE(Has(main.Calls, "InterruptibleWait(300)"));
  EXPECT_FALSE(mon->Visible());
}

// The practice range comes from the item's tags, SST as the zero-based start and SLG as the
// length. SetItemData has to run before ShowMainText, which draws the underline from the stored
// range.
TEST_F(MonitorWindow, MainTextUnderlinesThePracticeRange)
{
  main.UsingModeValue = 1;
  mon->ShowForm();
  // The answer tells whether the tags place the range.
  EXPECT_FALSE(mon->SetItemData("SLG=5,DRS=40"));
  EXPECT_FALSE(mon->SetItemData(""));
  // In "Hello world" start 6 and length 5 cover "world". The two calls before lack a start tag or
  // have no tags at all, so they place no range and answer false.
  EXPECT_TRUE(mon->SetItemData("SST=6,SLG=5"));
  mon->ShowMainText("Hello world||again");
  // The double bar in the phrase text stands for a line break and is stored as CR LF.
  EXPECT_EQ(mon->MainText, "Hello world\r\nagain");
  EXPECT_TRUE(mon->MainTextChanged);
  EXPECT_EQ(mon->MainEdit->UnderLineStart(), 6);
  EXPECT_EQ(mon->MainEdit->UnderLineLength(), 5);
  // The same text again in the monitor view only marks the range.
  mon->SetItemData("SST=0,SLG=5");
  mon->ShowMainText("Hello world||again");
  EXPECT_FALSE(mon->MainTextChanged);
  EXPECT_EQ(mon->MainEdit->UnderLineStart(), 0);
  // Dictation shows no range.
  main.UsingModeValue = 6;
  mon->ShowMainText("Hello world.");
  // The stored range is still start 0 and length 5; the dictation usage mode suppresses it. The
  // mode is read from the main window when the text is shown, so no new ShowForm is needed for
  // this.
  EXPECT_EQ(mon->MainEdit->UnderLineLength(), 0);
  EXPECT_EQ(mon->AnswerEdit->Text(), "Write Down Here!");
  EXPECT_EQ(mon->lbBunmatu->Caption(), "･･文末");
  EXPECT_EQ(mon->lbBuntou->Caption(), "文頭･･");
}

// Changing the editor by hand between two equal calls makes a second render visible: it would
// replace "edited" with the translation. The comparison is against the stored SubText, not against
// what the editor holds.
TEST_F(MonitorWindow, SameSubTextIsNotRenderedAgain)
{
  mon->ShowSubText("訳||二行目");
  EXPECT_EQ(mon->SubText, "訳\r\n二行目");
  mon->SubEdit->SetText("edited");
  mon->ShowSubText("訳||二行目");
  EXPECT_EQ(mon->SubEdit->Text(), "edited");
}

TEST_F(MonitorWindow, ParticleChoicesAreTheListTheBlanksCodeAddresses)
{
  main.UsingModeValue = 63;
  // The tag is quoted twice over. Removing the outer quotes leaves JSL with two quoted lists, は,が
  // and を,に. Letter A in the blanks code addresses the first and B the second, so queue B must
  // offer を and に.
  mon->ItemTags = "\"JSL=\"\"は,が\"\",\"\"を,に\"\"\"";
  mon->BlankQueue = "B";
  // Set by hand because no ShowMainText runs here to mark the main text as new before the choices
  // are built.
  mon->MainTextChanged = true;
  mon->ShowSubText("訳");
  const AnsiString choices = mon->AnswerSubEdit->Text();
  EXPECT_NE(choices.find("を"), AnsiString::npos) << choices;
  EXPECT_NE(choices.find("に"), AnsiString::npos) << choices;
  EXPECT_EQ(choices.find("は"), AnsiString::npos) << choices;
}

TEST_F(MonitorWindow, WordsOfTheCodedBlanksAreOffered)
{
  main.UsingModeValue = 32;
  mon->MainText = "He said, \"go home\" now.";
  // The letters count the words of the text from A, with punctuation and quotation marks left out:
  // He is A, said is B, go is C, home is D. KUT=CD therefore asks for "go" and "home".
  mon->ItemTags = "KUT=CD";
  mon->MainTextChanged = true;
  mon->ShowSubText("訳");
  const AnsiString choices = mon->AnswerSubEdit->Text();
  // The words are offered shuffled, so both orders are right. Each word is followed by a space and
  // a slash, the last one included.
  EXPECT_TRUE(choices == "go / home /" || choices == "home / go /") << choices;
}

// An empty picture name stands for the main window's master picture, while "nil" asks for no
// picture. An empty path from the resolver counts as a missing file: the field then shows a
// message, but PictureFile still holds the name that was asked for.
TEST_F(MonitorWindow, PictureReferencesMasterNilAndMissingFiles)
{
  main.Master = "master.jpg";
  main.PicturePath = [](const AnsiString&) { return AnsiString(); };
  mon->ShowPicture("");
  EXPECT_EQ(mon->PictureFile, "master.jpg");
  EXPECT_EQ(mon->PictureField->Caption(), "画像ファイルが見つかりません");
  mon->ShowPicture("nil");
  EXPECT_EQ(mon->PictureFile, "nil");
  EXPECT_EQ(mon->PictureField->Caption(), "");
}

// Both shares accept 1 to 99 per cent. Anything outside becomes 70 and is not clamped to the
// nearest bound: 100 gives 70, not 99.
TEST_F(MonitorWindow, RatiosOutsideTheRangeBecomeSeventy)
{
  for (int r : {0, 100, 250}) {
    mon->SetTextImageRatio(r);
    EXPECT_EQ(mon->TextImageRatio, 70);
    mon->SetMainSubRatio(r);
    EXPECT_EQ(mon->MainSubRatio, 70);
  }
  mon->SetTextImageRatio(1);
  EXPECT_EQ(mon->TextImageRatio, 1);
  mon->SetMainSubRatio(99);
  EXPECT_EQ(mon->MainSubRatio, 99);
}

// A learning record written into a demo-disc title saved as a learning-result file and read
// back from that file.
class MonitorRecord : public MonitorWindow {
protected:
  SimMediaScope sim;
  TPlayPackage package;
  AnsiString file = "C:\\Orva\\result.qvc";

  void SetUp() override
  {
    // This SetUp hides the base one, which must run first because the monitor is created there.
    MonitorWindow::SetUp();
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc("C:\\Orva\\", true, &error)) << error;
    ASSERT_TRUE(package.LoadFromFile(DemoDiscTitleFiles("C:\\Orva\\").at(0), false, 3));
    main.Package = &package;
    main.RecordFile = file;
    // While an exercise runs, its result file is the open title.
    main.TitleFile = file;
    // The fake's write really saves the package, so the tests can read the record back from disk.
    // The lambda uses the fixture's package, which lives until after TearDown has deleted the
    // monitor.
    main.OnWriteTitleFile = [this](const AnsiString& name) {
      return package.SaveToFile(name, "", "", "");
    };
  }
  AnsiString SavedTags(int index)
  {
    // Loads the file into a fresh package, so the result shows what was written and not what the
    // open package holds in memory.
    TPlayPackage saved;
    EXPECT_TRUE(saved.LoadFromFile(file, false, 3));
    return saved.Cards.Item(index).DataText;
  }
};

// A record is added behind the tags the phrase already has, and the title is then saved under the
// result file's name. A second answer within the update interval must leave the file as it is,
// even with a better score.
TEST_F(MonitorRecord, AnswersAreWrittenIntoTheResultFile)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  const AnsiString before = package.Cards.Item(1).DataText;
  mon->WriteDictationRecord(&package.Cards, 1, 80, 80, 0);
  EXPECT_TRUE(Has(main.Calls, "WriteTitleFile(C:\\Orva\\result.qvc)"));
  const AnsiString saved = SavedTags(1);
  EXPECT_EQ(GetCommaTextValue(saved, "DRS"), "80");
  EXPECT_EQ(GetCommaTextValue(saved, "DCT"), "1");
  // An exact match is possible because the virtual clock stands still between the write and this
  // check.
  EXPECT_EQ(GetCommaTextValue(saved, "DDT"), DateTimeToStr(Now()));
  EXPECT_EQ(saved.substr(0, before.size()), before);

  // Ten minutes later the update interval refuses the answer, and says so.
  clock.SetNow(Now() + 10.0 / (24 * 60));
  // Ten minutes are 10 / 1440 of a day, the unit of Now(). The score of 100 differs from the
  // stored 80, so a write that slipped through would show up in the saved tags.
  mon->WriteDictationRecord(&package.Cards, 1, 100, 100, 0);
  EXPECT_EQ(SavedTags(1), saved);
  EXPECT_EQ(mon->lbDicRecord->Caption(),
            "前回の記録から 10 分しか経過していないので\r\n記録を更新しませんでした");
}

// The notice of a refused record stands whole on the dictation page: both its lines inside the
// label, the label inside its parent and under no other control.
TEST_F(MonitorRecord, ARefusedRecordsNoticeCanBeReadOnTheDictationPage)
{
  main.UsingModeValue = 6;
  // The form has to be shown here, unlike in the test before, because the label's real size, place
  // and visibility are examined.
  mon->ShowForm();
  mon->SetMonitorMode(4);
  mon->WriteDictationRecord(&package.Cards, 1, 80, 80, 0);
  // An accepted record raises no notice, so the visible label further down is due to the refusal
  // alone.
  EXPECT_FALSE(mon->lbDicRecord->Visible());
  clock.SetNow(Now() + 10.0 / (24 * 60));
  mon->WriteDictationRecord(&package.Cards, 1, 100, 100, 0);
  TLabel* notice = mon->lbDicRecord;
  ASSERT_TRUE(notice->Visible());
  TBitmap measure;
  // A one-pixel bitmap is enough: its canvas serves to measure text in the label's own font, and
  // nothing is drawn.
  measure.SetSize(1, 1);
  measure.Canvas()->SetFont(notice->Font());
  for (const char* line : {"前回の記録から 10 分しか経過していないので", "記録を更新しませんでした"})
    EXPECT_LE(measure.Canvas()->TextWidth(line), notice->Width()) << line;
  EXPECT_GE(notice->Height(), 2 * measure.Canvas()->TextHeight("Wg"));
  std::set<std::string> faults;
  CheckControls(mon, "dictation page", {}, faults);
  // The walk reports faults for the controls of the whole window. The loop keeps those that name
  // the notice, so a layout fault elsewhere does not fail this test.
  for (const std::string& f : faults)
    if (f.find("lbDicRecord") != std::string::npos)
      ADD_FAILURE() << f;
  // The next question takes the notice away.
  mon->ShowScore(-1);
  EXPECT_FALSE(notice->Visible());
}

// A title open in the result file's place (another file) is written nowhere: the result file keeps
// the learner's tries, the title its phrases, and the page says that nothing was recorded.
TEST_F(MonitorRecord, AnAnswerOverAnotherTitleLeavesTheResultFile)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  mon->WriteDictationRecord(&package.Cards, 1, 80, 80, 0);
  const AnsiString tried = SavedTags(1);
  // Makes sure there is a first try in the file to lose; without it the later comparison of the
  // saved tags would prove little.
  ASSERT_EQ(GetCommaTextValue(tried, "DCT"), "1");
  main.Calls.clear();
  const AnsiString title = DemoDiscTitleFiles("C:\\Orva\\").at(1);
  main.TitleFile = title;
  const AnsiString before = package.Cards.Item(2).DataText;
  mon->WriteDictationRecord(&package.Cards, 2, 100, 100, 0);
  EXPECT_FALSE(Has(main.Calls, "WriteTitleFile(" + file + ")")) << "the result file was overwritten";
  EXPECT_EQ(SavedTags(1), tried);
  // The phrase in memory must stay unchanged too: a record added there would reach the other title
  // the next time it is saved.
  EXPECT_EQ(package.Cards.Item(2).DataText, before);
  EXPECT_EQ(mon->lbDicRecord->Caption(), "結果を書き込めませんでした");
}

TEST_F(MonitorRecord, ParticleChoiceTagsComeBackByteForByte)
{
  main.UsingModeValue = 9;
  mon->MonitorMode = 7;
  package.Cards.SetDataText(0, "SST=0");
  mon->ItemTags = "SST=0";
  mon->BlankQueue = "ABC";
  mon->WriteDictationRecord(&package.Cards, 0, 0, 0, 0);
  // The whole string is compared, so the order of the tags and their quoting count as well. DDT is
  // quoted as a complete name=value entry, the others are not. From the queue ABC come KUT=ABC and
  // KUN=3, with the letters divided between KUE=A and KUS=BC.
  EXPECT_EQ(SavedTags(0),
            "SST=0,\"DDT=" + DateTimeToStr(Now()) + "\",DRS=0,DCT=1,KUT=ABC,KUN=3,KUE=A,KUS=BC");
}

// Shows the plain monitor with an empty mask list attached. The tests add their masks before
// switching masking on and showing the text.
class MonitorMasks : public MonitorWindow {
protected:
  TMaskStringList masks;
  void SetUp() override
  {
    MonitorWindow::SetUp();
    main.MaskList = &masks;
    main.UsingModeValue = 1;
    mon->ShowForm();
  }
};

TEST_F(MonitorMasks, MaskedWordsBecomeOneUnderscorePerCharacter)
{
  // A mask in the editor's own background colour, together with MaskUnderBar, is what turns the
  // hidden words into underscores.
  masks.MaskColor = mon->MainEdit->Color();
  masks.MaskUnderBar = true;
  masks.AddMask("School", "", 0);
  masks.AddMask("学校", "", 0);
  mon->SetMaskOn(true);
  mon->ShowMainText("My school is 学校.");
  // Matching ignores case, so the mask "School" hides "school". The underscores count characters
  // and not bytes: six for school, two for 学校.
  EXPECT_EQ(mon->MainEdit->Text(), "My ______ is __.");
  // Off again: the words come back from the text.
  mon->SetMaskOn(false);
  EXPECT_EQ(mon->MainEdit->Text(), "My school is 学校.");
}

// "paris" with the replacement "PARIS" differs in case alone, so the text keeps its "Paris". The
// "cat" mask, added with 1 as its last argument, changes the separate word and leaves "category"
// as it is.
TEST_F(MonitorMasks, AReplacementDifferingOnlyInCaseKeepsTheWordsOwnCase)
{
  masks.MaskColor = clRed;
  masks.AddMask("paris", "PARIS", 0);
  masks.AddMask("cat", "dog", 1);
  mon->SetMaskOn(true);
  mon->ShowMainText("Paris has a cat and a category.");
  EXPECT_EQ(mon->MainEdit->Text(), "Paris has a dog and a category.");
}

// The mask for a space matches every character of this text, yet the blank text has to come
// through unchanged.
TEST_F(MonitorMasks, ABlankTextTakesNoMask)
{
  masks.MaskColor = mon->MainEdit->Color();
  masks.AddMask(" ", "", 0);
  mon->SetMaskOn(true);
  mon->ShowMainText("   ");
  EXPECT_EQ(mon->MainEdit->Text(), "   ");
}

// With both comments available the cycle runs J, JE, EJ, E and then an empty string, which tells
// the caller that the round is over. Without the second flag J ends it at once; without the first,
// J goes to E. An unknown order such as X starts with the first one available, J before E.
TEST(MonitorSubText, LanguageOrderCycle)
{
  struct Case {
    const char* order;
    bool sub, ees;
    const char* next;
  } cases[] = {{"J", true, true, "JE"}, {"JE", true, true, "EJ"}, {"EJ", true, true, "E"},
               {"E", true, true, ""},   {"J", true, false, ""},   {"J", false, true, "E"},
               {"JE", false, true, ""}, {"EJ", true, false, ""},  {"X", true, true, "J"},
               {"X", false, true, "E"}, {"X", false, false, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(TdlgMonitor::NextEESOrder(c.order, c.sub, c.ees), c.next)
        << c.order << c.sub << c.ees;
}

// Attaches an empty package to the main window. The tests add the phrases they need, because the
// number and content of the phrases affect what the monitor offers.
class MonitorExerciseText : public MonitorWindow {
protected:
  TPlayPackage package;
  void SetUp() override
  {
    MonitorWindow::SetUp();
    main.Package = &package;
  }
};

TEST_F(MonitorExerciseText, TheSubTextKeyWalksTheOrdersThenHidesThePane)
{
  package.Cards.Add("Hello.", "こんにちは", "EES=greeting", "", 0, 0, 0, 0, "", 0);
  // Selects the phrase just added. It has both a translation and an EES tag, so all four orders
  // are available to the key.
  main.PhraseRow = 0;
  mon->SetTextPanes(6);
  for (const char* order : {"JE", "EJ", "E"}) {
    mon->acShowSubExecute(nullptr);
    EXPECT_EQ(main.EESOrder, order);
    EXPECT_EQ(mon->TextPanes, 6);
  }
  mon->acShowSubExecute(nullptr);
  // The fourth press finds no further order: it puts the order back to J and hides the sub text,
  // changing the panes from 6 to 2. The fifth press merely shows the pane again.
  EXPECT_EQ(main.EESOrder, "J");
  EXPECT_EQ(mon->TextPanes, 2);
  mon->acShowSubExecute(nullptr);
  EXPECT_EQ(mon->TextPanes, 6);
  // With Shift the key only hides and shows the pane; the order stays.
  main.EESOrder = "JE";
  // Makes Shift read as held down. The former source is saved and restored below, since it would
  // otherwise stay replaced for tests that run later.
  TKeyStateSource old = SetKeyStateSource([](WORD vk) { return vk == VK_SHIFT; });
  mon->acShowSubExecute(nullptr);
  EXPECT_EQ(mon->TextPanes, 2);
  mon->acShowSubExecute(nullptr);
  EXPECT_EQ(mon->TextPanes, 6);
  SetKeyStateSource(old);
  EXPECT_EQ(main.EESOrder, "JE");
}

// In usage mode 7 the translation is cut at the first double bar and put in 《 》. The second line
// of the phrase must appear neither among the answers nor in the sub text pane.
TEST_F(MonitorExerciseText, TranslationOfTheWholePhraseShowsOnlyTheBracketedLine)
{
  package.Cards.Add("I am here.", "私はここにいます||二行目", "", "", 0, 0, 0, 0, "", 0);
  main.UsingModeValue = 7;
  main.PlayOrderItem = 0;
  mon->ShowMainText("I am here.");
  mon->ShowSubText("私はここにいます||二行目");
  EXPECT_EQ(mon->AnswerSubEdit->Text(), "《 私はここにいます 》");
  EXPECT_EQ(mon->SubEdit->Text(), "《 私はここにいます 》");
}

TEST_F(MonitorExerciseText, WordOrderOffersTheRangesWordsAndSaysWhenThereAreExtras)
{
  package.Cards.Add("Hello", "やあ", "", "", 0, 0, 0, 0, "", 0);
  main.UsingModeValue = 43;
  mon->ShowMainText("Hello");
  mon->ShowSubText("やあ");
  // With a single phrase in the package there is nothing to draw extra words from, so the text's
  // own word is the whole offer and the caption mentions no extras. The answer line has one
  // underscore per letter, five for Hello.
  EXPECT_EQ(mon->AnswerSubEdit->Text(), "Hello /");
  EXPECT_EQ(mon->lbWordInputBack->Caption(), "聞き取った順に単語をクリックします。");
  EXPECT_EQ(mon->AnswerEdit->Text(), "_____");

  package.Cards.Add("I like green apples", "", "", "", 0, 0, 0, 0, "", 0);
  package.Cards.Add("last", "", "", "", 0, 0, 0, 0, "", 0);
  mon->ShowMainText("Good night");
  mon->ShowSubText("おやすみ");
  EXPECT_EQ(mon->lbWordInputBack->Caption(),
            "聞き取った順に単語をクリックします。使わない選択肢もあります");
  const AnsiString choices = mon->AnswerSubEdit->Text();
  EXPECT_NE(choices.find("Good"), AnsiString::npos);
  EXPECT_EQ(choices.find("last"), AnsiString::npos);  // the last phrase is never drawn
  EXPECT_EQ(choices.find("I /"), AnsiString::npos);   // nor a phrase's first word
}

// The phrase lasts from 0 to 3000 ms on track 1 and has six words, so its speed is 6 / 3 * 60 =
// 120 words per minute. The second figure appears when WpmDiscCode equals the code of the disc in
// use.
TEST_F(MonitorExerciseText, ReadingSpeedOnlyForTheConfiguredDisc)
{
  package.Cards.Add("one two three four five six", "", "", "", MakePos(1, 0), MakePos(1, 3000),
                    mtfTrackMilliseconds, 0, "", 0);
  main.UsingModeValue = 1;
  main.DiscCode = "DISC1";
  main.TimeFormat = mtfTrackMilliseconds;
  mon->CurrentIndex = 0;
  // A render shows the page's reading speed (six words in three seconds) and keeps it as the tag.
  mon->ShowMainText("one two three four five six");
  EXPECT_EQ(mon->lbTempoWPM->Caption(), " 120 wpm");  // no disc configured
  EXPECT_EQ(mon->lbTempoWPM->Tag(), 120);
  main.WpmDiscCode = "DISC1";
  // A tag unlike the computed speed tells the two figures apart: 120 comes from the phrase, and
  // the 150 in brackets is the value the label's tag held before this render.
  mon->lbTempoWPM->SetTag(150);
  mon->ShowMainText("one two three four five six");
  EXPECT_EQ(mon->lbTempoWPM->Caption(), "120 ( 150 ) wpm");
}

// The names are looked up as strings, so renaming a control fails here and not at compile time. A
// control can exist and still be missed if its Name was not set.
TEST_F(MonitorWindow, BuildsItsControlsMenusAndFunctionKeysUnderTheirNames)
{
  for (const char* name : {"MainEdit",
                           "LightDictate",
                           "VirtualKeyBoard",
                           "AnswerEdit",
                           "AnswerSubEdit",
                           "PictureField",
                           "OrvaVideoPlayer1",
                           "WaveStrip",
                           "WaveSplitter",
                           "OverlayEdit",
                           "LeftMargin",
                           "RightMargin",
                           "GridImage",
                           "GradeImage",
                           "pcTopMonitor",
                           "tsMonitor",
                           "tsDictate",
                           "pnFunctionKey",
                           "sbFunc1",
                           "sbFunc12",
                           "pmMainText",
                           "pmSubText",
                           "miArrangeEngSubText",
                           "miEngEng",
                           "pmPenColor",
                           "pmPenWidth",
                           "N300",
                           "N48"})
    EXPECT_NE(mon->FindComponent(name), nullptr) << name;
  // The array counts from 0 and the tags from 1, so element 11 is the button for F12 and has tag
  // 12.
  EXPECT_EQ(mon->sbFunc[11]->Tag(), 12);
  EXPECT_NE(mon->MePlayer, nullptr);
  // The writing board lies over the monitor page, hidden.
  EXPECT_EQ(mon->WritingBoard->Parent(), static_cast<TWinControl*>(mon->tsMonitor));
  EXPECT_FALSE(mon->WritingBoard->Visible());
  // The comment orders, twice: under the arrangement and under the English comment.
  const char* const orders[] = {"J", "JE", "E", "EJ"};
  // Items 0 to 3 are one menu's orders and 4 to 7 the other's, both in the same sequence, so i % 4
  // gives the order expected: item 5 must set JE, as item 1 does.
  for (int i = 0; i < 8; ++i) {
    main.Calls.clear();
    mon->miEESOrder[i]->Click();
    EXPECT_TRUE(Has(main.Calls, std::string("SetEESOrder(") + orders[i % 4] + ")")) << i;
  }
}

// A hyphen at a line's end is dropped together with the break, so "beauti-" and "ful" make one
// word. Other line breaks are removed without a space in their place. Outer blanks are trimmed,
// and a selection that ends up empty yields "orva".
TEST(MonitorTextTools, DictionaryCopyJoinsLinesAndWordsSplitAtTheEnd)
{
  struct Case {
    const char* selected;
    const char* copied;
  } cases[] = {{"beauti-\r\nful day", "beautiful day"},
               {"one\r\ntwo\r\nthree", "onetwothree"},
               {"  word  ", "word"},
               {"", "orva"},
               {"\r\n", "orva"}};
  for (const Case& c : cases)
    EXPECT_EQ(TdlgMonitor::JoinedSelection(c.selected), c.copied) << c.selected;
  EXPECT_EQ(TdlgMonitor::InitialTextColor(0), clWindowText);
  EXPECT_EQ(TdlgMonitor::InitialTextColor(1), clNavy);
  EXPECT_EQ(TdlgMonitor::InitialTextColor(2), RGB(128, 255, 255));
}

// While the editor is read-only, a changed text counts as the monitor's own render. After
// acCanEdit has opened it, the same change sets EditModified and enables acDefCase, which brings
// back the text last shown by ShowMainText.
TEST_F(MonitorWindow, EditingByHandIsNoticedAndUndone)
{
  main.UsingModeValue = 1;
  mon->ShowForm();
  mon->ShowMainText("Hello world");
  mon->MainEdit->SetText("Hello there");  // a render of the window's own is no edit
  EXPECT_FALSE(mon->EditModified);
  // Puts the shown text back before editing is allowed, so that the next SetText is a real change
  // made in editing mode.
  mon->MainEdit->SetText("Hello world");
  mon->acCanEdit->Execute();
  EXPECT_FALSE(mon->MainEdit->ReadOnly());
  EXPECT_TRUE(mon->acCanEdit->Checked());
  mon->MainEdit->SetText("Hello there");
  EXPECT_TRUE(mon->EditModified);
  EXPECT_TRUE(mon->acDefCase->Enabled());
  mon->acDefCase->Execute();
  EXPECT_EQ(mon->MainEdit->Text(), "Hello world");
  EXPECT_FALSE(mon->EditModified);
  EXPECT_FALSE(mon->acDefCase->Enabled());
  mon->acUpperCase->Execute();
  EXPECT_EQ(mon->MainEdit->Text(), "HELLO WORLD");
}

// ColorTarget decides where a chosen colour goes: false sends it to the pen of both the picture
// and the writing board, true to the board's marker. Of the marker's three colours, Shift selects
// RectColorS, Ctrl RectColorC, and no key RectColor.
TEST_F(MonitorWindow, PenColourGoesToThePenOrTheMarkerByButtonAndKeys)
{
  mon->SetPenColor(clBlue);
  EXPECT_EQ(mon->PenColor, clBlue);
  EXPECT_EQ(mon->PictureField->PenColor(), clBlue);
  EXPECT_EQ(mon->WritingBoard->PenColor(), clBlue);
  mon->ColorTarget = true;
  mon->SetPenColor(clGreen);
  EXPECT_EQ(mon->WritingBoard->RectColor(), clGreen);
  EXPECT_EQ(mon->PenColor, clBlue);
  TKeyStateSource old = SetKeyStateSource([](WORD vk) { return vk == VK_SHIFT; });
  mon->SetPenColor(clPurple);
  EXPECT_EQ(mon->WritingBoard->RectColorS(), clPurple);
  // The earlier return value in "old" is still the original source, so this replacement need not
  // be saved.
  SetKeyStateSource([](WORD vk) { return vk == VK_CONTROL; });
  mon->SetPenColor(clAqua);
  EXPECT_EQ(mon->WritingBoard->RectColorC(), clAqua);
  SetKeyStateSource(old);
  EXPECT_EQ(mon->WritingBoard->RectColor(), clGreen);
  mon->ColorTarget = false;
  mon->FindComponent("N45")->Free();  // the menu entry is gone; its handler still answers
  // The handler is called with a null sender and its menu entry freed, so it must find its colour
  // without asking either of them.
  mon->N45Click(nullptr);
  EXPECT_EQ(mon->PenColor, clYellow);
  mon->SetPenWidth(9);
  EXPECT_EQ(mon->PictureField->PenWidth(), 9);
  EXPECT_EQ(mon->WritingBoard->PenWidth(), 9);
}

TEST_F(MonitorWindow, DraggedSplittersStoreTheTextShare)
{
  mon->ShowForm();
  mon->SetImagePane(true);
  mon->SetImageAlign(2);
  // Adding 99 before dividing rounds up, so a client height of 503 gives 202 pixels and not 201.
  // The stored ratio is the text's share, hence 100 - 40 = 60 for a picture of 40 per cent.
  mon->pnImage->SetHeight((mon->pnImage->Parent()->ClientHeight() * 40 + 99) / 100);
  mon->spImageMoved(nullptr);
  EXPECT_EQ(mon->TextImageRatio, 60);
  mon->SetSubTextAlign(2);
  mon->pnSubText->SetHeight((mon->pnSubText->Parent()->ClientHeight() * 30 + 99) / 100);
  mon->spSubTextMoved(nullptr);
  // As with the picture, the share kept is the main text's: a sub text of 30 per cent leaves 70.
  EXPECT_EQ(mon->MainSubRatio, 70);
  mon->acSubTextTop->Execute();
  EXPECT_EQ(mon->SubTextAlign, 1);
  mon->acImageLeft->Execute();
  EXPECT_EQ(mon->ImageAlign, 3);
}

// The expected blanks and blocks come from the same coding helpers applied to the phrase group, so
// the test checks that the monitor uses the code A2C2E3 and not how the helpers read it.
TEST_F(MonitorExerciseText, WordGroupOrderBlanksTheBlocksAndOffersThemShuffled)
{
  const AnsiString group = "I have a pen in my bag";
  package.KHGCards.Add(group, "", "KUT=A2C2E3", "", 0, 0, 0, 0, "", 0);
  main.PhraseRow = 0;
  main.UsingModeValue = 44;
  mon->SetItemData("KUT=A2C2E3");
  mon->ShowMainText(group);
  EXPECT_EQ(mon->AnswerEdit->Text(), BlankCodedBlocks(group, "A2C2E3"));
  mon->ShowSubText("私はかばんにペンを持っている");
  TStringList blocks;
  ListCodedBlocks(group, "A2C2E3", &blocks);
  // An empty list would let the loop below pass without checking anything. The loop looks for each
  // block wherever it stands, because the blocks are offered shuffled.
  ASSERT_GT(blocks.Count(), 0);
  const AnsiString choices = mon->AnswerSubEdit->Text();
  for (int i = 0; i < blocks.Count(); ++i)
    EXPECT_NE(choices.find(blocks[i] + " /"), AnsiString::npos) << blocks[i] << " in " << choices;
  EXPECT_EQ(mon->lbWordInputBack->Caption(), "順に単語をクリックします。");
}

TEST_F(MonitorWindow, TakesTheMainWindowsGlyphsAndImagesAtItsFirstShow)
{
  // A title image list whose entry 115 is the close glyph, the main window's help glyph.
  TImageList images;
  TBitmap plain, closeGlyph, help;
  plain.SetSize(16, 16);
  closeGlyph.SetSize(16, 16);
  closeGlyph.Canvas()->SetPixels(3, 3, clRed);
  // Fills the entries 0 to 114 with plain images, so the close glyph added next gets index 115.
  // Its single red pixel at 3, 3 identifies it on the buttons.
  for (int i = 0; i < 115; ++i)
    images.AddMasked(&plain, clNone);
  images.AddMasked(&closeGlyph, clNone);
  help.SetSize(20, 20);
  main.Images = &images;
  main.Glyphs["sbHelp"] = &help;
  main.Volume = 30000;
  // The glyph is still empty after construction; the images are taken when the window is shown.
  EXPECT_TRUE(mon->sbClose->Glyph()->Empty());
  mon->ShowForm();
  mon->FormActivate(mon);
  EXPECT_EQ(mon->sbClose->Glyph()->Canvas()->Pixels(3, 3), clRed);
  EXPECT_EQ(mon->sbCloseDic->Glyph()->Canvas()->Pixels(3, 3), clRed);
  EXPECT_EQ(mon->sbHelpDic->Glyph()->Width(), 20);
  EXPECT_TRUE(mon->sbShowOption->Glyph()->Empty());  // the main window has none to lend
  EXPECT_EQ(mon->pmMainText->Images(), &images);
  EXPECT_EQ(mon->pmPenColor->Images(), &images);
  // The volume bar shows the main window's volume on the bar's 0..65535 scale.
  EXPECT_EQ(mon->tbVolume->Max(), 65535);
  // A tenth of the bar's range, rounded down: 65535 / 10 = 6553. The position is the main window's
  // volume unscaled.
  EXPECT_EQ(mon->tbVolume->LineSize(), 6553);
  EXPECT_EQ(mon->tbVolume->Position(), 30000);
}

TEST_F(MonitorWindow, ControlsTellWhatTheyDoInTheGuidanceLineNotInHints)
{
  // Labels, speed buttons and images hover; editors and panels keep their own mouse.
  EXPECT_TRUE(static_cast<bool>(mon->lbTitleBar->OnMouseMove));
  EXPECT_TRUE(static_cast<bool>(mon->sbClose->OnMouseMove));
  EXPECT_TRUE(static_cast<bool>(mon->imTitleBarLeft->OnMouseMove));
  // (the main text's own mouse handling is the pointer's, no hover notice)
  EXPECT_FALSE(static_cast<bool>(mon->SubEdit->OnMouseMove));
  EXPECT_FALSE(static_cast<bool>(mon->pnMonitor->OnMouseMove));
  // The group labels keep their own: they open their group.
  mon->SetTrackActionsEnabled(true);
  // Checked with an assertion that ends the test, because the next line calls the handler and an
  // empty function object would throw.
  ASSERT_TRUE(static_cast<bool>(mon->lbPlayThisTrack->OnMouseMove));
  mon->lbPlayThisTrack->OnMouseMove(mon->lbPlayThisTrack, TShiftState(), 1, 1);
  EXPECT_TRUE(mon->TrackButtonsOpen);
  EXPECT_FALSE(mon->sbFunc[0]->ShowHint());
  EXPECT_FALSE(mon->tbSelPos->ShowHint());
  // The exercise bars sit inside their bevels, half as wide, drawn in strokes.
  EXPECT_EQ(mon->pnAverageBar->Left(), mon->bvAverageBar->Left() + 2);
  EXPECT_EQ(mon->pnAverageBar->Width(), mon->bvAverageBar->Width() / 2);
  EXPECT_EQ(mon->pnAverageBar->Caption(), AnsiString(40, '|'));
  EXPECT_FALSE(mon->pnTimerBar->Visible());
}

// A play mode sets the main window's tempo, repeat count, play source, auto-pause and repeat
// flag; leaving the three-beat modes gives back one play at an ordinary tempo.
TEST_F(MonitorWindow, APlayModeSetsTheMainWindowsPlaySettings)
{
  // Each row gives the play mode before, the main window's tempo and play source, the new mode and
  // the calls expected. A tempo of 4 is reset for mode 1, while a tempo of 1 is left alone. Mode 3
  // keeps play source 5, and mode 9 asks for four repeats, which the step from 9 to 5 takes back
  // to one.
  struct Case {
    int from, tempo, source, mode;
    std::vector<std::string> calls;
  } cases[] = {
      {0, 1, 2, 1, {"SetPlaySource(2)", "SetAutoPause(0)", "SetRepeatPlay(0)"}},
      {0, 4, 2, 1, {"SetTempo(1)", "SetPlaySource(2)", "SetAutoPause(0)", "SetRepeatPlay(0)"}},
      {0, 1, 2, 0, {"SetTempo(4)", "SetPlaySource(2)", "SetAutoPause(1)", "SetRepeatPlay(0)"}},
      {0, 1, 2, 2, {"SetPlaySource(2)", "SetAutoPause(1)", "SetRepeatPlay(1)"}},
      {0, 1, 2, 4, {"SetTempo(3)", "SetPlaySource(4)", "SetAutoPause(1)", "SetRepeatPlay(0)"}},
      {0, 1, 5, 3, {"SetTempo(3)", "SetAutoPause(0)", "SetRepeatPlay(0)"}},
      {0, 1, 2, 9,
       {"SetTempo(1)", "SetRepeatCount(4)", "SetPlaySource(2)", "SetAutoPause(0)",
        "SetRepeatPlay(0)"}},
      {9, 3, 2, 5,
       {"SetRepeatCount(1)", "SetTempo(1)", "SetPlaySource(2)", "SetAutoPause(0)",
        "SetRepeatPlay(0)"}},
  };
  for (const Case& c : cases) {
    mon->CurrentPlayMode = c.from;
    main.Tempo = c.tempo;
    main.PlaySourceValue = c.source;
    // Cleared after the starting state is set, so the comparison below covers SetPlayMode alone.
    // The whole list is compared: an extra call, a missing one or another order fails.
    main.Calls.clear();
    mon->SetPlayMode(c.mode);
    EXPECT_EQ(c.mode, mon->CurrentPlayMode);
    EXPECT_EQ(c.calls, main.Calls) << c.from << " -> " << c.mode;
  }
}

// The picture fills the dictation page's picture panel: round it and the options the panel
// shows the page's colour, not black, and the monitor's own picture place keeps its text's
// ground.
TEST_F(MonitorWindow, TheDictationPagesPictureStandsOnThePagesColour)
{
  main.UsingModeValue = 6;
  mon->ShowForm();
  // A fixed size makes the grabbed image independent of the screen. The pending events are then
  // processed so that the layout has settled before the panel is drawn.
  mon->SetBounds(0, 0, 1000, 700);
  QApplication::processEvents();
  ASSERT_EQ(mon->PictureField->Parent(), mon->pnDicImage);
  ASSERT_TRUE(mon->PictureField->Visible());
  const QImage shown = mon->pnDicImage->Widget()->grab().toImage();
  // The pixel lies near the panel's corner, where the ground round the picture and the options
  // should show.
  EXPECT_EQ(shown.pixel(5, 5), ToQColor(clBtnFace).rgb());
  // The monitor is hidden before the usage mode changes, so that the next ShowForm starts a new
  // session and moves the picture from the dictation panel to the monitor's own place.
  mon->SetVisible(false);
  main.UsingModeValue = 1;
  mon->ShowForm();
  ASSERT_EQ(mon->PictureField->Parent(), mon->pnImage);
  EXPECT_EQ(mon->PictureField->Color(), mon->MainEdit->Color());
}


}  // namespace
