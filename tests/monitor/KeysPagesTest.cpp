// The monitor's keys, judged by the commands they run; pages, tracks and selections played from
// the monitor, judged by what the main window is asked; the tempo buttons.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "monitor/games/AnimeImage.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ActionField = TAction* TdlgMonitor::*;

struct Named {
  ActionField field;
  const char* name;
};

// The commands the keys reach, some of them made by other parts of the window: each is recorded
// by name instead of run.
const Named kRecorded[] = {
    {&TdlgMonitor::acPlayOnce, "acPlayOnce"},
    {&TdlgMonitor::acPlayAuto, "acPlayAuto"},
    {&TdlgMonitor::acPlayRepeat, "acPlayRepeat"},
    {&TdlgMonitor::acPlayVCD, "acPlayVCD"},
    {&TdlgMonitor::acPlayVCDPause, "acPlayVCDPause"},
    {&TdlgMonitor::acReplay, "acReplay"},
    {&TdlgMonitor::acStop, "acStop"},
    {&TdlgMonitor::acClose, "acClose"},
    {&TdlgMonitor::acPause, "acPause"},
    {&TdlgMonitor::acPlay, "acPlay"},
    {&TdlgMonitor::acPrev, "acPrev"},
    {&TdlgMonitor::acNext, "acNext"},
    {&TdlgMonitor::acMsgPlay, "acMsgPlay"},
    {&TdlgMonitor::acMsgDictate, "acMsgDictate"},
    {&TdlgMonitor::acMsgNext, "acMsgNext"},
    {&TdlgMonitor::acMsgStep, "acMsgStep"},
    {&TdlgMonitor::acDictateCheck, "acDictateCheck"},
    {&TdlgMonitor::acPlaySelect, "acPlaySelect"},
    {&TdlgMonitor::acPlayForward, "acPlayForward"},
    {&TdlgMonitor::acPlayBackward, "acPlayBackward"},
    {&TdlgMonitor::acShowMain, "acShowMain"},
    {&TdlgMonitor::acShowSub, "acShowSub"},
    {&TdlgMonitor::acShowImage, "acShowImage"},
    {&TdlgMonitor::acVolumeOff, "acVolumeOff"},
    {&TdlgMonitor::acFontBig, "acFontBig"},
    {&TdlgMonitor::acFontSmall, "acFontSmall"},
};
// The commands of the pages and tracks, recorded only where the keys are tested.
const Named kPageCommands[] = {
    {&TdlgMonitor::acNextPage, "acNextPage"},
    {&TdlgMonitor::acPrevPage, "acPrevPage"},
    {&TdlgMonitor::acThisPage, "acThisPage"},
    {&TdlgMonitor::acPlayThisPage, "acPlayThisPage"},
    {&TdlgMonitor::acPlayNextPage, "acPlayNextPage"},
    {&TdlgMonitor::acPlayPrevPage, "acPlayPrevPage"},
    {&TdlgMonitor::acPlayTop, "acPlayTop"},
    {&TdlgMonitor::acPlayPreTrack, "acPlayPreTrack"},
    {&TdlgMonitor::acPlayNextTrack, "acPlayNextTrack"},
};

TShiftState Mods(const char* m)
{
  TShiftState s;
  for (; *m; ++m)
    s << (*m == 'S' ? ssShift : *m == 'C' ? ssCtrl : ssAlt);
  return s;
}

class KeysPages : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  TPlayPackage package;
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;
  std::vector<std::string> ran;

  void SetUp() override
  {
    MakeToneWave(root.DriveC() + "/vcd/one.wav", 20000);
    mp.SetMediaType(mtVirtualCD);
    mp.AddMedia("C:\\vcd\\one.wav", 20000, 0, mtfTrackMilliseconds);
    main.Package = &package;
    main.MainPlayer = &mp;
    main.TimeFormat = mtfTrackMilliseconds;
    main.UsingModeValue = 1;
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    mon->MainEdit->SetReadOnly(true);
    Record(kRecorded);
  }
  void TearDown() override
  {
    SetKeyStateSource(nullptr);
    delete mon;
  }

  template <std::size_t N>
  void Record(const Named (&commands)[N])
  {
    for (const Named& c : commands) {
      TAction*& a = mon->*c.field;
      if (!a)
        a = NewAction(mon->ActionList1, c.name, c.name);
      const std::string name = c.name;
      a->OnExecute = [this, name](TObject*) { ran.push_back(name); };
    }
  }
  void Add(const AnsiString& text, int start, int end, const AnsiString& tags = "")
  {
    package.Cards.Add(text, "", tags, "nil", MakePos(1, start), MakePos(1, end),
                      mtfTrackMilliseconds, 0, "", 0);
  }
  void AddTrack(int start, int end)
  {
    package.VirtualTracks.Add("", "", "", "nil", MakePos(1, start), MakePos(1, end),
                              mtfTrackMilliseconds, 0, "", 0);
  }
  void PlayMain()
  {
    mp.SetMStartPos(MakePos(1, 0));
    mp.SetMEndPos(MakePos(1, 20000));
    mp.PlayRetry();
    ASSERT_EQ(mp.Mode(), mpPlaying);
  }
  void StopMain()
  {
    if (mp.Mode() == mpPlaying)
      mp.Stop();
  }
  // The page made active, made as a stand-in when its part is not there.
  void OnPage(TTabSheet*& page, const char* name)
  {
    if (!page)
      page = NewTabSheet(mon, mon->pcTopMonitor, name, "");
    mon->pcTopMonitor->SetActivePage(page);
  }
  WORD Down(WORD key, const char* mods = "")
  {
    mon->FormKeyDown(mon, key, Mods(mods));
    return key;
  }
  char Press(char key)
  {
    mon->FormKeyPress(mon, key);
    return key;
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
};

TEST_F(KeysPages, MonitorPageKeysRunTheirCommandsByExactModifiers)
{
  Record(kPageCommands);
  mon->SetTrackActionsEnabled(true);
  const struct {
    WORD key;
    const char* mods;
    const char* runs;
    bool cleared;
  } cases[] = {
      {VK_BACK, "S", "acPlayNextPage", true},
      {VK_RETURN, "", "acReplay", true},
      {'H', "", "acReplay", true},
      {VK_RETURN, "C", "acThisPage", true},
      {'H', "CA", "acPlayThisPage", true},
      {VK_RETURN, "SC", "", true},
      {VK_PRIOR, "C", "acPlayPreTrack", true},
      {VK_NEXT, "", "acPlayNextTrack", true},
      {VK_HOME, "S", "acPlayTop", true},
      {'B', "C", "acPrevPage", true},
      {VK_SUBTRACT, "CA", "acPlayPrevPage", true},
      {VK_OEM_MINUS, "", "", false},
      {'N', "C", "acNextPage", true},
      {VK_ADD, "CA", "acPlayNextPage", true},
      {VK_OEM_PLUS, "S", "", false},
      {'N', "SCA", "", false},
      {'Q', "", "", false},
  };
  for (const auto& c : cases) {
    const WORD left = Down(c.key, c.mods);
    EXPECT_EQ(Ran(), c.runs) << c.key << " " << c.mods;
    EXPECT_EQ(left == 0, c.cleared) << c.key << " " << c.mods;
  }
  // With text selected the colour bar is up, and Enter plays the selection when it may.
  if (mon->cbTextColor) {
    mon->cbTextColor->SetVisible(true);
    Down(VK_RETURN);
    EXPECT_EQ(Ran(), "acPlaySelect");
    mon->acPlaySelect->SetEnabled(false);
    Down(VK_RETURN);
    EXPECT_EQ(Ran(), "acReplay");
  }
  // Texts edited by hand keep their keys.
  mon->MainEdit->SetReadOnly(false);
  EXPECT_EQ(Down(VK_RETURN), VK_RETURN);
  EXPECT_EQ(Ran(), "");
}

TEST_F(KeysPages, ExerciseKeysStepAndCheck)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  EXPECT_EQ(Down(VK_RETURN), 0);
  EXPECT_EQ(Ran(), "acMsgPlay");
  EXPECT_EQ(Down(VK_RETURN, "S"), 0);
  EXPECT_EQ(Ran(), "acMsgDictate");
  mon->acMsgDictate->SetVisible(false);
  Down(VK_RETURN, "S");
  EXPECT_EQ(Ran(), "acMsgStep");  // the step key
  EXPECT_EQ(Down(VK_RETURN, "C"), 0);
  EXPECT_EQ(Ran(), "acMsgNext");
  EXPECT_EQ(Down(VK_RETURN, "A"), VK_RETURN);
  EXPECT_EQ(Ran(), "");
  mon->acMsgPlay->SetVisible(false);
  EXPECT_EQ(Down(VK_RETURN), 0);
  EXPECT_EQ(Ran(), "");
  // "+" outside the step-by-plus games runs the step button only while it shows.
  EXPECT_EQ(Down(VK_OEM_PLUS), 0);
  EXPECT_EQ(Ran(), "acMsgStep");
  mon->acMsgStep->SetVisible(false);
  EXPECT_EQ(Down(VK_ADD), VK_ADD);
  EXPECT_EQ(Ran(), "");
  // The monitor's own keys do nothing in an exercise.
  Down(VK_HOME);
  Down('N', "C");
  EXPECT_EQ(Ran(), "");
  // In usage mode 74 nothing but Esc acts.
  main.UsingModeValue = 74;
  mon->acMsgPlay->SetVisible(true);
  EXPECT_EQ(Down(VK_RETURN), VK_RETURN);
  EXPECT_EQ(Ran(), "");
}

TEST_F(KeysPages, StepKeyChecksAChangedAnswerFirst)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  mon->LastScore = 40;
  mon->AnswerEdit->SetText("  my answer  ");
  mon->EnterStep();
  EXPECT_EQ(Ran(), "acDictateCheck");
  EXPECT_EQ(mon->AnswerEdit->Text(), "my answer");
  for (const char* untouched : {"Write Down Here!", "ここに書き込みましょう"}) {
    mon->AnswerEdit->SetText(untouched);
    mon->EnterStep();
    EXPECT_EQ(Ran(), "acMsgStep") << untouched;
  }
  // A full score steps on whatever the editor holds.
  mon->LastScore = 100;
  mon->AnswerEdit->SetText("changed");
  mon->EnterStep();
  EXPECT_EQ(Ran(), "acMsgStep");
  // Outside the dictation page's exercises the step is taken at once.
  mon->LastScore = 0;
  main.UsingModeValue = 33;
  mon->MonitorMode = 24;
  mon->EnterStep();
  EXPECT_EQ(Ran(), "acMsgStep");
  // "+" is the step key in the text-card games.
  EXPECT_EQ(Down(VK_ADD), 0);
  EXPECT_EQ(Ran(), "acMsgStep");
}

TEST_F(KeysPages, GridPageKeysPlayByPlayModeAndNothingElse)
{
  OnPage(mon->tsGlidLists, "tsGlidLists");
  mon->MonitorMode = moGridLists;
  Down(VK_RETURN);
  EXPECT_EQ(Ran(), "acReplay");
  mon->MonitorMode = moMonitor;
  const char* byMode[] = {"acPlayOnce",     "acPlayAuto", "acPlayRepeat", "acPlayVCD",
                          "acPlayVCDPause", "",           "acPlayAuto",   "acPlayAuto",
                          "acPlayAuto",     "acPlayAuto", "acPlayAuto",   ""};
  Record(kPageCommands);
  byMode[5] = "acPlayThisPage";
  for (int m = 0; m <= 11; ++m) {
    mon->CurrentPlayMode = m;
    EXPECT_EQ(Down('H'), 0);
    EXPECT_EQ(Ran(), byMode[m]) << m;
  }
  EXPECT_EQ(Down(VK_SPACE), 0);
  EXPECT_EQ(Ran(), "acPause");
  mon->CurrentPlayMode = 1;
  Down(VK_HOME);
  Down(VK_RETURN, "C");
  EXPECT_EQ(Ran(), "acPlayAuto");  // Ctrl+Enter is Enter here; Home is nothing
  // Esc: stop while playing, else close, on a disc with a contents table as on one without (the
  // table comes back with the close), as on the monitor page.
  for (const bool table : {false, true}) {
    main.ContentsTable = table;
    StopMain();
    EXPECT_EQ(Down(VK_ESCAPE), 0) << table;
    EXPECT_EQ(Ran(), "acClose") << table;
    PlayMain();
    EXPECT_EQ(Down(VK_ESCAPE), 0) << table;
    EXPECT_EQ(Ran(), "acStop") << table;
  }
  main.ContentsTable = false;
  // Its characters step forward and back.
  EXPECT_EQ(Press('n'), 0);
  EXPECT_EQ(Press('b'), 0);
  EXPECT_EQ(Ran(), "acPlayForward acPlayBackward");
}

TEST_F(KeysPages, MonitorPageCharactersInListeningModes)
{
  Record(kPageCommands);
  const struct {
    char key;
    const char* runs;
    const char* tempo;  // the main window's tempo call, if any
  } cases[] = {
      {'+', "acPlayForward", ""},
      {'n', "acPlayForward", ""},
      {'-', "acPlayBackward", ""},
      {'.', "acPause", ""},
      {' ', "acPause", ""},
      {'j', "acPlayOnce", ""},
      {'2', "acPlayAuto", "SetTempo(5)"},
      {'L', "acPlayAuto", "SetTempo(0)"},
      {'u', "acPlayAuto", "SetTempo(1)"},
      {'5', "acPlayAuto", "SetTempo(2)"},
      {'o', "acPlayAuto", "SetTempo(1)"},
      {'7', "acShowMain", ""},
      {'8', "acShowSub", ""},
      {'9', "acShowImage", ""},
      {'*', "acPlayThisPage", ""},
      {'/', "acPlayTop", ""},
      {'x', "", ""},
      {'H', "", ""},
  };
  for (const auto& c : cases) {
    main.Calls.clear();
    EXPECT_EQ(Press(c.key), 0) << c.key;
    EXPECT_EQ(Ran(), c.runs) << c.key;
    if (*c.tempo) {
      EXPECT_TRUE(Called(c.tempo)) << c.key;
    }
  }
  EXPECT_EQ(mon->CurrentPlayMode, 0);  // "1" sets the play mode to one play
  EXPECT_EQ(Press('!'), '!');
  // While the title already plays in order, a tempo key only sets the tempo.
  mon->CurrentPlayMode = 1;
  PlayMain();
  Press('4');
  EXPECT_EQ(Ran(), "");
  // With virtual tracks "6" plays them smoothly.
  AddTrack(0, 5000);
  main.Calls.clear();
  Press('6');
  EXPECT_EQ(Ran(), "acPlayVCD");
  EXPECT_TRUE(Called("SetTempo(3)"));
  // Other usage modes leave the characters alone, but "=" escapes on every page.
  main.UsingModeValue = 2;
  EXPECT_EQ(Press('j'), 'j');
  EXPECT_EQ(Press('='), 0);
  // The escape stops the title playing.
  EXPECT_EQ(Ran(), "acStop");
}

TEST_F(KeysPages, HeldSoundOffKeyRepeatsOnlyAfterAPause)
{
  Press('0');
  EXPECT_EQ(Ran(), "acVolumeOff");
  clock.Advance(60);
  Press('m');
  EXPECT_EQ(Ran(), "");
  clock.Advance(41);  // 101 ms after it last ran
  Press('M');
  EXPECT_EQ(Ran(), "acVolumeOff");
  // The game page shares the tick.
  OnPage(mon->tsKarutatori, "tsKarutatori");
  mon->MonitorMode = 33;
  clock.Advance(100);
  Press('0');
  EXPECT_EQ(Ran(), "");
  clock.Advance(1);
  Press('0');
  EXPECT_EQ(Ran(), "acVolumeOff");
}

TEST_F(KeysPages, GameAndDictationPageCharacters)
{
  OnPage(mon->tsKarutatori, "tsKarutatori");
  mon->MonitorMode = 24;  // a text-card game: "+" and "-" size the text, never choose
  EXPECT_EQ(Press('+'), 0);
  EXPECT_EQ(Press('-'), 0);
  EXPECT_EQ(Ran(), "acFontBig acFontSmall");
  EXPECT_EQ(Press('q'), 'q');  // no choice carries that label
  EXPECT_EQ(Ran(), "");
  if (mon->cbLightDicAutoNext) {
    mon->MonitorMode = 10;
    const bool before = mon->cbLightDicAutoNext->Checked();
    EXPECT_EQ(Press('.'), 0);
    EXPECT_NE(mon->cbLightDicAutoNext->Checked(), before);
  }
  OnPage(mon->tsDictate, "tsDictate");
  mon->MonitorMode = 51;
  Press('+');
  EXPECT_EQ(Ran(), "acFontBig");
  mon->MonitorMode = 4;
  EXPECT_EQ(Press('+'), '+');
  EXPECT_EQ(Ran(), "");
}

// "." typed into an answer editor is text: only outside the editors it toggles the automatic
// advance.
TEST_F(KeysPages, AFullStopTypedIntoAnAnswerIsText)
{
  OnPage(mon->tsDictate, "tsDictate");
  mon->MonitorMode = 10;
  const bool before = mon->cbLightDicAutoNext->Checked();
  for (TWinControl* editor : std::initializer_list<TWinControl*>{
           mon->LightDictate, mon->AnswerEdit, mon->AnswerSubEdit}) {
    mon->SetActiveControl(editor);
    EXPECT_EQ(Press('.'), '.') << editor->Name();
    EXPECT_EQ(mon->cbLightDicAutoNext->Checked(), before);
  }
  mon->SetActiveControl(nullptr);
  EXPECT_EQ(Press('.'), 0);
  EXPECT_NE(mon->cbLightDicAutoNext->Checked(), before);
}

// The typing editor fills in the sentence's closing "." itself and goes out of use; the "." the
// learner types to end the sentence then reaches the window: it leaves the automatic advance as
// it was.
TEST_F(KeysPages, TheLearnersFullStopAfterTheTypingEditorCompletedItChangesNothing)
{
  OnPage(mon->tsDictate, "tsDictate");
  mon->MonitorMode = 10;
  mon->LightDictate->SetVisible(true);
  mon->LightDictate->SetEnabled(true);
  mon->LightDictate->SetTargetText("I am.");
  mon->SetActiveControl(mon->LightDictate);
  for (char c : std::string("Iam")) {
    char key = c;
    mon->LightDictate->KeyPress(key);
  }
  ASSERT_TRUE(mon->LightDictate->Completed) << mon->LightDictate->Text();
  ASSERT_FALSE(mon->LightDictate->Enabled());
  // The keyboard has left the editor that went out of use.
  mon->SetActiveControl(nullptr);
  const bool before = mon->cbLightDicAutoNext->Checked();
  EXPECT_EQ(Press('.'), 0);
  EXPECT_EQ(mon->cbLightDicAutoNext->Checked(), before);
  // With the next question the key is the advance's again.
  mon->LightDictate->SetTargetText("You are.");
  mon->LightDictate->SetEnabled(true);
  EXPECT_EQ(Press('.'), 0);
  EXPECT_NE(mon->cbLightDicAutoNext->Checked(), before);
}

// "=" typed where the learner writes (an answer, the typing editor, the texts edited by hand) is
// text; with the keys anywhere else it escapes, which closes the exercise once nothing plays.
TEST_F(KeysPages, AnEqualsSignTypedIntoAnEditorIsText)
{
  main.UsingModeValue = 6;
  OnPage(mon->tsDictate, "tsDictate");
  mon->MonitorMode = 6;
  for (TWinControl* editor : std::initializer_list<TWinControl*>{
           mon->LightDictate, mon->AnswerEdit, mon->AnswerSubEdit, mon->MainEdit}) {
    mon->MainEdit->SetReadOnly(editor != mon->MainEdit);
    editor->SetVisible(true);
    mon->SetActiveControl(editor);
    EXPECT_EQ(Press('='), '=') << editor->Name();
    EXPECT_EQ(Ran(), "") << editor->Name();
  }
  // The main text as shown is no editor, nor is the typing editor once its exercise hid it.
  mon->MainEdit->SetReadOnly(true);
  EXPECT_EQ(Press('='), 0);
  EXPECT_EQ(Ran(), "acClose");
  mon->LightDictate->SetVisible(false);
  mon->SetActiveControl(mon->LightDictate);
  EXPECT_EQ(Press('='), 0);
  EXPECT_EQ(Ran(), "acClose");
  mon->SetActiveControl(nullptr);
  EXPECT_EQ(Press('='), 0);
  EXPECT_EQ(Ran(), "acClose");
}

// The same key arrives first as its key code, the step key of the exercises (the key of "=" on
// some keyboards, of "+" on others): while an editor has the keyboard it is text there too; the
// keypad's "+" steps still, and so does the key once the keys are elsewhere.
TEST_F(KeysPages, TheEqualsKeysCodeTypedIntoAnEditorTakesNoStep)
{
  main.UsingModeValue = 6;
  OnPage(mon->tsDictate, "tsDictate");
  mon->MonitorMode = 6;
  mon->LastScore = 100;
  mon->acMsgStep->SetVisible(true);
  for (TWinControl* editor : std::initializer_list<TWinControl*>{
           mon->LightDictate, mon->AnswerEdit, mon->AnswerSubEdit}) {
    editor->SetVisible(true);
    mon->SetActiveControl(editor);
    for (const char* mods : {"", "S"}) {
      EXPECT_EQ(Down(VK_OEM_PLUS, mods), VK_OEM_PLUS) << editor->Name() << mods;
      EXPECT_EQ(Ran(), "") << editor->Name() << mods;
    }
    EXPECT_EQ(Down(VK_ADD), 0) << editor->Name();
    EXPECT_EQ(Ran(), "acMsgStep") << editor->Name();
  }
  mon->SetActiveControl(nullptr);
  EXPECT_EQ(Down(VK_OEM_PLUS), 0);
  EXPECT_EQ(Ran(), "acMsgStep");
}

TEST_F(KeysPages, BalloonLettersPopOrShowAsMisses)
{
  OnPage(mon->tsKarutatori, "tsKarutatori");
  mon->MonitorMode = 35;
  if (!mon->BalloonBoard) {
    mon->BalloonBoard = new TAnimeImageBaloon(mon);
    mon->BalloonBoard->SetParent(mon->tsKarutatori);
  }
  TAnimeImageBaloon* b = mon->BalloonBoard;
  b->SetShuffle(false);
  b->FitBitmap();
  b->SetupBalloons("cat");
  EXPECT_EQ(Press('c'), 'c');  // the game does not run yet
  b->Start();
  EXPECT_EQ(Press('C'), 0);
  EXPECT_EQ(b->Typed, "c");
  EXPECT_EQ(Press('x'), 0);  // no balloon carries it: shown all the same
  EXPECT_EQ(b->Typed, "cx");
  EXPECT_EQ(Press('1'), '1');
}

TEST_F(KeysPages, KeyGameAndTrueFalseTakeTheirKeys)
{
  OnPage(mon->tsKarutatori, "tsKarutatori");
  if (!mon->KeyGame) {
    mon->KeyGame = new TAnimeImageKeyGame(mon);
    mon->KeyGame->SetParent(mon->tsKarutatori);
  }
  mon->MonitorMode = 42;
  mon->KeyGame->KeyQueue = "";
  mon->KeyGame->Balloons->AnimationTimer()->SetEnabled(false);
  EXPECT_EQ(Press('a'), 'a');
  mon->KeyGame->Balloons->SetupBalloons("ab");
  mon->KeyGame->Balloons->Start();
  EXPECT_EQ(Press('a'), 0);
  EXPECT_EQ(mon->KeyGame->KeyQueue, "a");
  mon->KeyGame->Balloons->AnimationTimer()->SetEnabled(false);

  if (!mon->sbTrue)
    mon->sbTrue = NewControl<TSpeedButton>(mon, mon->tsKarutatori, "sbTrue", 0, 0, 40, 20);
  if (!mon->sbFalse)
    mon->sbFalse = NewControl<TSpeedButton>(mon, mon->tsKarutatori, "sbFalse", 50, 0, 40, 20);
  mon->sbTrue->OnClick = [this](TObject*) { ran.push_back("sbTrue"); };
  mon->sbFalse->OnClick = [this](TObject*) { ran.push_back("sbFalse"); };
  mon->MonitorMode = 49;
  mon->sbTrue->SetVisible(true);
  for (char k : {'t', 'Y', 'f', 'N'})
    EXPECT_EQ(Press(k), 0) << k;
  EXPECT_EQ(Press('q'), 'q');
  EXPECT_EQ(Ran(), "sbTrue sbTrue sbFalse sbFalse");
  mon->sbTrue->SetVisible(false);
  Press('t');
  EXPECT_EQ(Ran(), "");
}

// ---- pages and tracks

TEST_F(KeysPages, PagesAreRunsOfTheSameMainText)
{
  Add("A", 0, 1000);
  Add("A", 1000, 2000);
  Add("B", 2000, 3000);
  Add("C", 3000, 4000);
  Add("C", 4000, 5000);
  main.PhraseRow = 1;
  EXPECT_TRUE(mon->SelectNextPage());
  EXPECT_EQ(main.PhraseRow, 2);
  EXPECT_TRUE(mon->SelectNextPage());
  EXPECT_EQ(main.PhraseRow, 3);
  main.PhraseRow = 4;
  EXPECT_FALSE(mon->SelectNextPage());
  EXPECT_EQ(main.PhraseRow, 4);
  EXPECT_TRUE(mon->SelectPrevPage());
  EXPECT_EQ(main.PhraseRow, 2);
  EXPECT_TRUE(mon->SelectPrevPage());
  EXPECT_EQ(main.PhraseRow, 0);  // the first phrase of the page before
  main.PhraseRow = 1;
  EXPECT_FALSE(mon->SelectPrevPage());
  main.PhraseRow = -1;
  EXPECT_FALSE(mon->SelectNextPage());
  EXPECT_FALSE(mon->SelectPrevPage());
}

TEST_F(KeysPages, PageCommandsReplayOrTellThereIsNoFurtherPage)
{
  Add("A", 0, 1000);
  Add("B", 1000, 2000);
  main.PhraseRow = 0;
  mon->CurrentPlayMode = 5;
  mon->acNextPage->Execute();
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(mon->CurrentPlayMode, 1);
  EXPECT_EQ(Ran(), "acReplay");
  mon->acNextPage->Execute();
  EXPECT_EQ(Ran(), "");
  mon->acPrevPage->Execute();
  EXPECT_EQ(main.PhraseRow, 0);
  EXPECT_EQ(Ran(), "acReplay");
  // The play-once variants replay muted, then play the page once.
  Record(kPageCommands);
  std::vector<bool> mutedAtReplay;
  mon->acReplay->OnExecute = [&](TObject*) { mutedAtReplay.push_back(mon->Muted); };
  main.PhraseRow = 0;
  mon->acPlayNextPageExecute(mon);
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(mutedAtReplay, std::vector<bool>{true});
  EXPECT_FALSE(mon->Muted);
  EXPECT_EQ(Ran(), "acPlayThisPage");
  mon->acPlayNextPageExecute(mon);  // no page after the last
  EXPECT_EQ(mutedAtReplay.size(), 1u);
  mon->acPlayPrevPageExecute(mon);
  EXPECT_EQ(main.PhraseRow, 0);
  EXPECT_EQ(mutedAtReplay, (std::vector<bool>{true, true}));
  EXPECT_EQ(Ran(), "acPlayThisPage");
}

TEST_F(KeysPages, ThisPageAtSmoothTempoPlaysTheUnionOfThePage)
{
  // The page's phrases are not in time order.
  Add("X", 0, 500);
  Add("P", 3000, 4000);
  Add("P", 1000, 2000);
  Add("P", 5000, 6000);
  Add("Y", 7000, 8000);
  main.PhraseRow = 2;
  main.Tempo = 3;
  mon->acPlayThisPage->Execute();
  EXPECT_EQ(mon->CurrentPlayMode, 3);
  EXPECT_EQ(Ran(), "acPlay");
  EXPECT_TRUE(Called("SetRepeatCounter(-1)"));
  EXPECT_TRUE(Called("PlayRange(" + std::to_string(MakePos(1, 1000)) + "," +
                     std::to_string(MakePos(1, 6000)) + ",1,1)"));
  // Any other tempo selects the page's first phrase and plays it in play mode 5.
  main.Calls.clear();
  main.Tempo = 1;
  main.PhraseRow = 3;
  mon->acPlayThisPage->Execute();
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(mon->CurrentPlayMode, 5);
  EXPECT_TRUE(Called("Play"));
  EXPECT_FALSE(Called("PlayRange(" + std::to_string(MakePos(1, 1000)) + "," +
                      std::to_string(MakePos(1, 6000)) + ",1,1)"));
}

TEST_F(KeysPages, PlayTopByPlaySource)
{
  Add("A", 0, 1000);
  Add("B", 1000, 2000);
  const struct {
    int source;
    std::vector<std::string> calls;
  } cases[] = {
      {2, {"SelectPhraseRow(0,1)"}},
      {7, {"SelectPhraseRow(0,1)"}},
      {4, {"SelectVirtualTrackRow(-1)", "SelectPhraseRow(0,1)", "SelectVirtualTrackRow(0)"}},
      {5, {"SelectPlayOrderRow(-1)", "SelectPhraseRow(0,1)", "SelectPlayOrderRow(0)"}},
      {1, {}},
      {0, {}},
  };
  for (const auto& c : cases) {
    main.Calls.clear();
    main.PlaySourceValue = c.source;
    mon->MainEdit->SetText("some text");
    mon->MainEdit->SetSelStart(3);
    mon->MainEdit->SetSelLength(2);
    mon->acPlayTop->Execute();
    EXPECT_EQ(main.Calls, c.calls) << c.source;
    EXPECT_EQ(Ran(), c.calls.empty() ? "" : "acPlay") << c.source;
    if (!c.calls.empty()) {
      EXPECT_EQ(mon->MainEdit->SelStart(), 0);
      EXPECT_EQ(mon->MainEdit->SelLength(), 0);
    }
  }
}

TEST_F(KeysPages, TrackCommandsOnlyWhileVirtualTracksPlay)
{
  main.PlaySourceValue = 4;
  mon->acPlayNextTrack->Execute();  // not offered yet
  EXPECT_EQ(Ran(), "");
  mon->SetTrackActionsEnabled(true);
  for (int source : {2, 4}) {
    main.PlaySourceValue = source;
    mon->acPlayThisTrack->Execute();
    mon->acPlayPreTrack->Execute();
    mon->acPlayNextTrack->Execute();
    EXPECT_EQ(Ran(), source == 4 ? "acPlay acPrev acNext" : "") << source;
  }
}

TEST_F(KeysPages, PlayCounterShowsWhereThePlayStands)
{
  AddTrack(0, 1000);
  AddTrack(1000, 2000);
  AddTrack(2000, 3000);
  main.PhraseRows = 12;
  main.OrderRows = 5;
  const struct {
    int source, order, phrase, track;
    const char* text;
  } cases[] = {
      {5, 2, 7, 1, "3/5"},   {5, -1, 7, 1, "8/12"}, {4, 2, 7, 1, "8/12\r\n2/3"},
      {4, 2, 7, -1, "8/12"}, {2, 2, 0, 1, "1/12"},  {2, -1, -1, -1, ""},
  };
  for (const auto& c : cases) {
    main.PlaySourceValue = c.source;
    main.OrderRow = c.order;
    main.PhraseRow = c.phrase;
    main.TrackRow = c.track;
    mon->ShowPlayCounter();
    EXPECT_EQ(mon->lbMonitor->Caption(), c.text) << c.source << " " << c.order;
  }
}

TEST_F(KeysPages, PlayCounterFollowsThePlayer)
{
  Add("A", 0, 10000);
  main.PhraseRow = 0;
  main.PhraseRows = 4;
  main.PlaySourceValue = 2;
  main.EditEnd = MakePos(1, 20000);
  PlayMain();
  mon->tmMonitorTimer(mon);
  EXPECT_EQ(mon->lbMonitor->Caption(), "1/4");
}

TEST_F(KeysPages, VirtualTrackAtAPhraseIsTheOneHoldingItsMiddle)
{
  Add("A", 900, 1300);   // middle 1100
  Add("B", 2500, 2600);  // middle 2550, in no track
  AddTrack(0, 1000);
  AddTrack(1000, 2000);
  AddTrack(3000, 4000);
  main.PhraseRow = 0;
  EXPECT_EQ(mon->VirtualTrackAtPhrase(), MakePos(1, 2000));
  EXPECT_EQ(main.TrackRow, 1);
  EXPECT_EQ(main.OrderRow, 1);
  main.Calls.clear();
  main.PhraseRow = 1;
  EXPECT_EQ(mon->VirtualTrackAtPhrase(), MakePos(1, 2600));
  EXPECT_TRUE(main.Calls.empty());
}

// ---- selections

class Selection : public KeysPages {
protected:
  // A page of three phrases over one text: "aaaaa" 0-5, a gap, "bbbbb" 10-15, "ccccc" 15-20.
  const AnsiString text = "aaaaa-----bbbbbccccc";
  void SetUp() override
  {
    KeysPages::SetUp();
    Add(text, 10000, 15000, "SST=0,SLG=5");
    Add(text, 20000, 25000, "SST=10,SLG=5");
    Add(text, 30000, 35000, "SST=15,SLG=5");
    mon->CurrentPlayMode = 1;
    mon->ShowMainText(text);
  }
  bool Map(int start, int length, int& from, int& to)
  {
    mon->MainEdit->SetSelStart(start);
    mon->MainEdit->SetSelLength(length);
    return mon->SelectionToTimeRange(from, to);
  }
};

TEST_F(Selection, TwoCharactersBeforeARangeBelongToItThreeDoNot)
{
  int from = 0, to = 0;
  ASSERT_TRUE(Map(8, 4, from, to));  // two before "bbbbb"
  EXPECT_EQ(from, 20000 - 2000);
  EXPECT_EQ(to, 20000 + 2000);
  EXPECT_EQ(main.PhraseRow, 1);
  ASSERT_TRUE(Map(7, 5, from, to));  // three before: the next range begins it
  EXPECT_EQ(from, 20000);
  EXPECT_EQ(to, 22000);
  EXPECT_EQ(mon->MainEdit->SelStart(), 10);
  EXPECT_EQ(mon->MainEdit->SelLength(), 2);
  ASSERT_TRUE(Map(1, 2, from, to));
  EXPECT_EQ(from, 11000);
  EXPECT_EQ(to, 13000);
  ASSERT_TRUE(Map(12, 6, from, to));  // over two ranges
  EXPECT_EQ(from, 22000);
  EXPECT_EQ(to, 33000);
}

TEST_F(Selection, ASelectionEndingInAGapEndsWithTheEarlierRange)
{
  int from = 0, to = 0;
  ASSERT_TRUE(Map(2, 6, from, to));  // ends at 8, three after "aaaaa"
  EXPECT_EQ(from, 12000);
  EXPECT_EQ(to, 15000);
  EXPECT_EQ(mon->MainEdit->SelStart(), 2);
  EXPECT_EQ(mon->MainEdit->SelLength(), 3);
  ASSERT_TRUE(Map(2, 4, from, to));  // ends one after: still inside
  EXPECT_EQ(to, 16000);
}

TEST_F(Selection, OutsideEveryRangeOrWithAnEmptyRangeThereIsNoTime)
{
  package.Cards.Clear();
  Add(text, 10000, 15000, "SST=10,SLG=5");
  int from = 0, to = 0;
  EXPECT_FALSE(Map(17, 3, from, to));  // after the only range
  package.Cards.Clear();
  Add(text, 10000, 15000, "SST=10,SLG=0");
  EXPECT_FALSE(Map(10, 0, from, to));
  // A phrase without a practice range covers the whole text.
  package.Cards.Clear();
  Add(text, 0, 20000);
  ASSERT_TRUE(Map(5, 10, from, to));
  EXPECT_EQ(from, 5000);
  EXPECT_EQ(to, 15000);
}

TEST_F(Selection, OnePhraseShownTakesItsShareInSixtyFourBits)
{
  // Four hours of media: a product of milliseconds and characters overflows 32 bits.
  const AnsiString line(200, 'x');
  package.Cards.Clear();
  Add(line, 0, 14400000);
  main.PhraseRow = 0;
  mon->CurrentPlayMode = 6;
  mon->ShowMainText(line);
  int from = 0, to = 0;
  ASSERT_TRUE(Map(150, 50, from, to));
  EXPECT_EQ(from, 10800000);
  EXPECT_EQ(to, 14400000);
  EXPECT_FALSE(Map(150, 0, from, to));
  mon->ShowMainText("   ");
  EXPECT_FALSE(Map(0, 2, from, to));
}

// ---- tempo buttons

TEST_F(KeysPages, TempoButtonAppliesTheTempoAndStartsTheMatchingPlay)
{
  const struct {
    int tempo, playMode;
    bool playing;
    const char* runs;
    std::vector<std::string> calls;
  } cases[] = {
      {3, 1, false, "acPlayVCD", {"SetTempo(3)", "UpdatePlayOptionsLabel"}},
      {4, 1, false, "acPlayOnce", {"SetTempo(4)", "UpdatePlayOptionsLabel"}},
      {4, 6, false, "", {"SetAutoPause(1)", "UpdatePlayOptionsLabel"}},
      {6, 1, false, "", {}},
      {1, 1, true, "", {"SetTempo(1)", "UpdatePlayOptionsLabel"}},
      {1, 1, false, "acPlayAuto", {"SetTempo(1)", "UpdatePlayOptionsLabel"}},
      {5, 3, true, "acPlayAuto", {"SetTempo(5)", "UpdatePlayOptionsLabel"}},
      {0, 8, false, "acReplay", {"SetAutoPause(0)", "SetTempo(0)", "UpdatePlayOptionsLabel"}},
      {2, 8, true, "", {"SetAutoPause(0)", "SetTempo(2)", "UpdatePlayOptionsLabel"}},
  };
  for (const auto& c : cases) {
    if (c.playing)
      PlayMain();
    else if (mp.Mode() == mpPlaying)
      mp.Stop();
    mon->CurrentPlayMode = c.playMode;
    main.Calls.clear();
    mon->SetTempoButton(c.tempo);
    std::vector<std::string> calls;
    for (const std::string& call : main.Calls)
      if (call != "SetMute(0)" && call != "SetMute(1)")
        calls.push_back(call);
    EXPECT_EQ(Ran(), c.runs) << c.tempo << " " << c.playMode;
    EXPECT_EQ(calls, c.calls) << c.tempo << " " << c.playMode;
  }
}

TEST_F(KeysPages, TempoButtonWithShiftPlaysMutedForThisOnce)
{
  bool mutedAtPlay = false;
  mon->acPlayAuto->OnExecute = [&](TObject*) { mutedAtPlay = mon->Muted; };
  SetKeyStateSource([](WORD vk) { return vk == VK_SHIFT; });
  mon->SetTempoButton(1);
  EXPECT_TRUE(mutedAtPlay);
  EXPECT_FALSE(mon->Muted);
  // Early return at tempo 6 gives the mute back as well.
  mon->SetMute(true);
  SetKeyStateSource([](WORD) { return false; });
  mon->SetTempoButton(6);
  EXPECT_TRUE(mon->Muted);
}

// ---- the picture area and the pop-up card

TEST_F(KeysPages, WaveStripShowsThePhraseOfAWaveMedia)
{
  Add("A", 1000, 3000);
  main.PhraseRow = 0;
  mon->acShowWave->Execute();
  EXPECT_FALSE(mon->WaveStrip->Visible());  // no waveform for this media
  main.WaveData = true;
  mp.SetMStartPos(MakePos(1, 0));
  mon->acShowWave->Execute();
  EXPECT_TRUE(mon->WaveStrip->Visible());
  EXPECT_TRUE(mon->WaveSplitter->Visible());
  EXPECT_EQ(mon->WaveStrip->TargetFile(), mp.FileName());
  mon->acShowWave->Execute();
  EXPECT_FALSE(mon->WaveStrip->Visible());
  EXPECT_FALSE(mon->WaveSplitter->Visible());
}

TEST_F(KeysPages, PictureAreaShowsThePictureWithoutVideo)
{
  mon->VideoPanel->SetParent(mon->pnImage);
  mon->VideoPanel->SetVisible(true);
  mon->PictureField->SetVisible(false);
  mon->pnImageResize(mon->pnImage);
  EXPECT_TRUE(mon->PictureField->Visible());
  EXPECT_FALSE(mon->VideoPanel->Visible());
}

}  // namespace
