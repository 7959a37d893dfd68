// Word-button answers, grades, light dictation with its automatic advance and on-screen keyboard,
// and the small commands of the monitor, with a fake main window.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "platform/sys/Clock.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/media/SoundPlay.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/Screenshots.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// FindChoiceAt maps a byte position in the choices to the word around it. The blank after a word
// still belongs to it, while the "/" and the blank behind that belong to none. Position 5 gives
// "apple" (0, 5), and position 7 gives nothing although "is" starts at 8.
TEST(WordChoices, TheWordUnderAPosition)
{
  //                      0123456789012345678
  const AnsiString text = "apple / is / red /\r\n \r\n¶sub / x";
  // A start of -1 marks a position where no word may be found. The length in such a row is a
  // filler, since start and length are compared only when a word is expected.
  const struct {
    int pos;
    int start, length;  // -1: nothing
  } cases[] = {
      {0, 0, 5},   {2, 0, 5},   {4, 0, 5},   {5, 0, 5},    // the word and the blank after it
      {6, -1, 0},  {7, -1, 0},                             // the "/" and the blank after it
      {8, 8, 2},   {9, 8, 2},   {13, 13, 3}, {15, 13, 3},  // later words
      {17, -1, 0}, {-1, -1, 0}, {26, -1, 0},               // last "/", outside, behind the "¶"
  };
  for (const auto& c : cases) {
    int start = 0, length = 0;
    const bool found = TdlgMonitor::FindChoiceAt(text, c.pos, start, length);
    EXPECT_EQ(found, c.start >= 0) << c.pos;
    if (c.start >= 0) {
      EXPECT_EQ(start, c.start) << c.pos;
      EXPECT_EQ(length, c.length) << c.pos;
    }
  }
  // Double-byte words: positions are bytes.
  const AnsiString particles = "が / φ /";
  // The first particle takes more than one byte, so byte 6 lies on the second word. Counted in
  // characters, 6 would be the closing "/" and nothing would be found.
  int start = 0, length = 0;
  EXPECT_TRUE(TdlgMonitor::FindChoiceAt(particles, 6, start, length));
  EXPECT_EQ(particles.substr(start, length), "φ");
}

// Drives a real monitor over a fake main window, with four of its actions swapped for counters. A
// test can so see that a check or a step was asked for without the work behind it running.
class WordButtons : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;
  // These have no owner and live in the fixture, so they outlast the monitor, which is deleted in
  // TearDown.
  TAction dictate{nullptr}, step{nullptr}, check{nullptr}, changeSheet{nullptr};
  int dictated = 0, stepped = 0, checked = 0, sheetChanged = 0;

  void SetUp() override
  {
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    // The message actions of the check, counted.
    dictate.OnExecute = [this](TObject*) { ++dictated; };
    step.OnExecute = [this](TObject*) { ++stepped; };
    check.OnExecute = [this](TObject*) { ++checked; };
    changeSheet.OnExecute = [this](TObject*) { ++sheetChanged; };
    mon->acMsgDictate = &dictate;
    mon->acMsgStep = &step;
    mon->acDictateCheck = &check;
    mon->acChangeSheet = &changeSheet;
    mon->ShowForm();
    mon->pcTopMonitor->SetActivePage(mon->tsDictate);
    // The showing window is in the plain monitor mode; the exercise page's panel shows with an
    // exercise mode.
    mon->pnDictate->SetVisible(true);
    // Done after ShowForm, so that each action starts the test enabled whatever showing the form
    // did to it.
    for (TAction* a : {&dictate, &step, &check, &changeSheet})
      a->SetEnabled(true);
  }
  void TearDown() override
  {
    // The actions are the fixture's own, so the monitor lets go of them before it is deleted.
    mon->acMsgDictate = mon->acMsgStep = mon->acDictateCheck = mon->acChangeSheet = nullptr;
    delete mon;
  }

  // Puts a question by hand: the blanks are runs of five underscores in the answer, the choices
  // end in " /", and the reference goes into the main editor. Snapshots, taken words and the undo
  // button are reset, so one test may put several questions, but the action counters run on.
  void StartWordQuestion(int monitorMode, const AnsiString& answer, const AnsiString& choices,
                         const AnsiString& reference = "")
  {
    mon->MonitorMode = monitorMode;
    mon->AnswerEdit->SetVisible(true);
    mon->pnWordInputBack->SetVisible(true);
    mon->MainEdit->SetText(reference);
    mon->AnswerEdit->SetText(answer);
    mon->AnswerSubEdit->SetText(choices);
    mon->AnswerEdit->ClearSnapshots();
    mon->WordBlocks->Clear();
    mon->sbWordInputBack->SetEnabled(false);
    Pump(100);
  }
  // Moves the mouse onto the character at pos of the choices and presses it.
  void ClickAt(int pos)
  {
    const TPoint p = mon->AnswerSubEdit->PosFromChar(pos);
    // PosFromChar gives the corner of the character; the few added pixels put the point inside it.
    const int x = p.x + 2, y = p.y + 4;
    mon->AnswerSubEditMouseMove(mon->AnswerSubEdit, TShiftState(), x, y);
    mon->AnswerWordClicked(mon->AnswerSubEdit, mbLeft, TShiftState(), x, y);
  }
  // Presses the middle of the first match: "apple" in "red / apple /" starts at 6, so position 8
  // is pressed. A word that also occurs inside an earlier choice would hit that one instead.
  void Click(const AnsiString& word)
  {
    const std::size_t at = mon->AnswerSubEdit->Text().find(word);
    ASSERT_NE(at, AnsiString::npos) << word;
    ClickAt(static_cast<int>(at + word.size() / 2));
  }
  // The style can only be read through the selection, so this moves the selection of the choices.
  // One character stands for the whole word.
  bool StruckOut(const AnsiString& word)
  {
    TRichEdit* e = mon->AnswerSubEdit;
    const std::size_t at = e->Text().find(word);
    e->SetSelStart(static_cast<int>(at));
    e->SetSelLength(1);
    return e->SelAttributes()->Style().Contains(fsStrikeOut);
  }
};

// A taken word is struck out in the choices and recorded in WordBlocks. Undo must turn back all
// three together: the text of the answer, the record and the strike-out.
TEST_F(WordButtons, WordsFillTheBlanksInOrderAndUndoGivesBackTheLastOnly)
{
  StartWordQuestion(6, "_____ _____ _____ _____.", "red / apple / is / big /");
  Click("apple");
  Click("is");
  EXPECT_TRUE(mon->sbWordInputBack->Enabled());
  Click("red");
  EXPECT_EQ(mon->AnswerEdit->Text(), "apple is red _____.");
  EXPECT_EQ(mon->WordBlocks->Count(), 3);
  // The next blank is selected for the next word.
  EXPECT_EQ(mon->AnswerEdit->SelStart(), 13);
  // "apple is red " is 13 characters long, so the last blank starts at 13 and covers its five
  // underscores. Words shorter than a blank shift the ones behind it, so the place has to be found
  // anew after each word.
  EXPECT_EQ(mon->AnswerEdit->SelLength(), 5);
  EXPECT_TRUE(StruckOut("red"));

  mon->sbWordInputBack->Click();
  EXPECT_EQ(mon->AnswerEdit->Text(), "apple is _____ _____.");
  EXPECT_EQ(mon->WordBlocks->Count(), 2);
  EXPECT_FALSE(StruckOut("red"));
  EXPECT_TRUE(StruckOut("apple"));
  EXPECT_TRUE(StruckOut("is"));
  EXPECT_TRUE(mon->sbWordInputBack->Enabled());
  // One blank was still open at the fullest point, so no check was asked for.
  EXPECT_EQ(dictated, 0);

  // Starting over gives back every word.
  mon->SpeedButton1->Click();
  EXPECT_EQ(mon->AnswerEdit->Text(), "_____ _____ _____ _____.");
  EXPECT_EQ(mon->WordBlocks->Count(), 0);
  EXPECT_FALSE(StruckOut("apple"));
  EXPECT_FALSE(StruckOut("is"));
  EXPECT_FALSE(mon->sbWordInputBack->Enabled());
}

TEST_F(WordButtons, ATakenWordOrABlankBetweenWordsTakesNothing)
{
  StartWordQuestion(6, "_____ _____.", "red / apple /");
  // A copy of the sounds so far, so that the click can be shown to add exactly one.
  const std::vector<std::string> sounds = sim.Engine().SoundsPlayed();
  Click("apple");
  EXPECT_EQ(mon->WordBlocks->Count(), 1);
  std::string tick;
  ASSERT_TRUE(LoadSoundResource("tick_wav", tick));
  ASSERT_EQ(sim.Engine().SoundsPlayed().size(), sounds.size() + 1);
  EXPECT_EQ(sim.Engine().SoundsPlayed().back(), tick);
  Click("apple");
  // The match starts at the "/", so one further is the blank in front of "apple", which belongs to
  // no word.
  ClickAt(static_cast<int>(mon->AnswerSubEdit->Text().find("/ apple") + 1));
  EXPECT_EQ(mon->WordBlocks->Count(), 1);
  EXPECT_EQ(mon->AnswerEdit->Text(), "apple _____.");
  // The last mouse move ended on that blank, where the pointer must not offer a click.
  EXPECT_EQ(mon->AnswerSubEdit->Cursor(), crDefault);
}

TEST_F(WordButtons, TheLastBlankFilledChecksTheAnswer)
{
  StartWordQuestion(6, "_____ _____.", "red / apple /");
  Click("red");
  Click("apple");
  EXPECT_EQ(mon->AnswerEdit->Text(), "red apple.");
  EXPECT_EQ(dictated, 1);
  // Once the check is asked for, the words can no longer be taken back, though two were recorded.
  EXPECT_FALSE(mon->sbWordInputBack->Enabled());
}

// The word put in is not always the one clicked: "in" becomes "In" because the reference starts
// with a capital, and "φ" stands for no particle, so its blank is taken out and "Taro_____ eats."
// closes up to "Taro eats.".
TEST_F(WordButtons, ParticlesTakeTheReferencesCapitalAndPhiRemovesTheBlank)
{
  StartWordQuestion(16, "_____ the box.", "on / in /", "In the box.");
  Click("in");
  EXPECT_EQ(mon->AnswerEdit->Text(), "In the box.");
  // Particle choice offers no undo.
  EXPECT_FALSE(mon->sbWordInputBack->Enabled());
  EXPECT_EQ(dictated, 1);

  StartWordQuestion(50, "Taro_____ eats.", "が / φ /", "Taro eats.");
  Click("φ");
  EXPECT_EQ(mon->AnswerEdit->Text(), "Taro eats.");
  // Two in all: the counter still holds the check of the first question.
  EXPECT_EQ(dictated, 2);
}

TEST_F(WordButtons, OnlyTheWordModesTakeWordsAndSwallowKeys)
{
  // In these modes a click takes no word and the key passes through unchanged.
  for (int mode : {4, 5, 15, 21, 8}) {
    StartWordQuestion(mode, "_____.", "red /");
    Click("red");
    EXPECT_EQ(mon->WordBlocks->Count(), 0) << mode;
    // The handler gets the key by reference and swallows it by setting it to 0, so each pass needs
    // a fresh one.
    WORD key = 'A';
    mon->AnswerEditKeyDown(mon->AnswerEdit, key, TShiftState());
    EXPECT_EQ(key, 'A') << mode;
  }
  for (int mode : {6, 16, 20, 23, 38, 40, 50, 51}) {
    mon->MonitorMode = mode;
    WORD key = 'A';
    mon->AnswerEditKeyDown(mon->AnswerEdit, key, TShiftState());
    EXPECT_EQ(key, 0) << mode;
  }
}

// Sets the monitor up for light dictation, where the learner types the phrase letter by letter
// into LightDictate instead of clicking words. The score label is replaced by one the test can
// read.
class LightDictation : public WordButtons {
protected:
  TLabel* perfect = nullptr;

  void SetUp() override
  {
    WordButtons::SetUp();
    perfect = new TLabel(mon);
    mon->lbPerfect = perfect;
    main.UsingModeValue = 11;
    mon->MonitorMode = 8;
    mon->AnswerEdit->SetVisible(false);
    mon->LightDictate->SetVisible(true);
    mon->VirtualKeyBoard->SetVisible(true);
    mon->LightDictate->SetEnabled(true);
    // Only the six letters i, s, e, e, i, t have to be typed; the blanks and the full stop are
    // not.
    mon->LightDictate->SetTargetText("I see it.");
    Pump(100);
  }
  void Type(const char* keys)
  {
    for (const char* k = keys; *k; ++k)
      SendKeyPress(mon->LightDictate, *k);
  }
};

// Each wrong key costs ten points: three leave 70, ten leave 0. The tenth locks the editor and
// asks for both the check and the change of sheet.
TEST_F(LightDictation, ErrorsLowerTheScoreAndTheTenthEndsTheQuestion)
{
  Type("xxx");
  EXPECT_EQ(mon->LightDictate->ErrorCount(), 3);
  EXPECT_EQ(perfect->Caption(), "70");
  EXPECT_TRUE(mon->LightDictate->Enabled());
  Type("xxxxxxx");
  EXPECT_EQ(mon->LightDictate->ErrorCount(), 10);
  EXPECT_EQ(perfect->Caption(), "0");
  EXPECT_FALSE(mon->LightDictate->Enabled());
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(sheetChanged, 1);
}

TEST_F(LightDictation, TheWholePhraseTypedIsChecked)
{
  // Six right letters with one wrong "x" among them: the phrase is completed at 90 points. Unlike
  // after ten errors, the sheet is not changed.
  Type("isxeeit");
  EXPECT_TRUE(mon->LightDictate->Completed);
  EXPECT_EQ(mon->LightDictate->ErrorCount(), 1);
  EXPECT_EQ(perfect->Caption(), "90");
  EXPECT_FALSE(mon->LightDictate->Enabled());
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(sheetChanged, 0);
}

TEST_F(LightDictation, TheOptionsSetTheTypingEditorAndTheRepeatCount)
{
  // At start: underbars shown, letter case not told apart, one second of delay.
  EXPECT_TRUE(mon->LightDictate->ShowUnderbars);
  EXPECT_FALSE(mon->LightDictate->CaseCheck());
  EXPECT_EQ(mon->lbLightDicAutoNext->Caption(), "1 秒後");
  // This box works the other way round: clearing it turns the case check on.
  mon->cbLightDicCase->SetChecked(false);
  EXPECT_TRUE(mon->LightDictate->CaseCheck());
  mon->cbLightDicUnderBar->SetChecked(false);
  EXPECT_FALSE(mon->LightDictate->ShowUnderbars);
  mon->tbLightDicAutoNext->SetPosition(7);
  EXPECT_EQ(mon->lbLightDicAutoNext->Caption(), "7 秒後");

  const struct {
    int mode;
    bool on;
    const char* call;
  } cases[] = {{4, false, "SetRepeatCount(0)"},
               {8, false, "SetRepeatCount(1)"},
               {8, true, "SetRepeatCount(2147483647)"}};
  for (const auto& c : cases) {
    mon->MonitorMode = c.mode;
    main.Calls.clear();
    // Set to the opposite first, so that the next line is a real change of the box. Only the last
    // call is looked at.
    mon->cbLightDicAutoRepeat->SetChecked(!c.on);
    mon->cbLightDicAutoRepeat->SetChecked(c.on);
    EXPECT_EQ(main.Calls.back(), c.call) << c.mode;
  }
}

// The same delay setting of 1 waits 1000 ms after a score of 100 but 3000 ms after 0, and a
// setting of 0 still waits 300 ms after 90. With a pause asked for, the wait runs its full 2000 ms
// but no step follows.
TEST_F(LightDictation, TheAutomaticAdvanceWaitsByTheScoreAndHonoursAPause)
{
  const struct {
    int score;
    int delay;
    bool pause;
    int waited;
    int steps;
  } cases[] = {{100, 1, false, 1000, 1},
               {0, 1, false, 3000, 1},
               {90, 0, false, 300, 1},
               {100, 2, true, 2000, 0}};
  for (const auto& c : cases) {
    stepped = 0;
    mon->LastScore = c.score;
    mon->tbLightDicAutoNext->SetPosition(c.delay);
    mon->tmLightDictate->SetEnabled(true);
    if (c.pause)
      mon->SetPauseRequest(true);
    // The waits can be compared to the exact millisecond because the fixture runs on a virtual
    // clock.
    const unsigned start = GetTickCount();
    // The handler is called directly and returns only when the wait is over.
    mon->tmLightDictateTimer(mon->tmLightDictate);
    EXPECT_EQ(static_cast<int>(GetTickCount() - start), c.waited) << c.score;
    EXPECT_EQ(stepped, c.steps) << c.score;
    // Timer and pause request are both cleared on either path, so a pause does not carry over to
    // the next phrase.
    EXPECT_FALSE(mon->tmLightDictate->Enabled());
    EXPECT_FALSE(mon->PauseRequested);
  }
}

// "一時停止" is on the message bar while the automatic advance waits: pressed, the learner steps on
// by hand.
TEST_F(LightDictation, ThePauseButtonStopsTheAutomaticAdvance)
{
  ASSERT_NE(mon->sbMsgPause, nullptr);
  EXPECT_FALSE(mon->sbMsgPause->Visible());
  stepped = 0;
  mon->LastScore = 100;
  mon->tbLightDicAutoNext->SetPosition(2);
  // Hidden beforehand, so that its being visible at the end can only come from the pause.
  mon->acMsgStep->SetVisible(false);
  bool shownWhileWaiting = false;
  // The handler below does not return while it waits, so the press is scheduled first, 500 ms into
  // a wait of 2000 ms.
  Clock().Schedule(500, [this, &shownWhileWaiting] {
    shownWhileWaiting = mon->sbMsgPause->Visible() && mon->sbMsgPause->Enabled();
    mon->sbMsgPause->Click();
  });
  mon->tmLightDictate->SetEnabled(true);
  mon->tmLightDictateTimer(mon->tmLightDictate);
  EXPECT_TRUE(shownWhileWaiting);
  EXPECT_EQ(stepped, 0);
  EXPECT_TRUE(mon->acMsgStep->Visible());
  EXPECT_FALSE(mon->sbMsgPause->Visible());
}

TEST_F(LightDictation, TheOnScreenKeyboardTypesThroughTheEditorsOwnKeys)
{
  std::vector<WORD> downs;
  mon->LightDictate->OnKeyDown = [&downs](TObject*, WORD& k, TShiftState) { downs.push_back(k); };
  // Compares in capitals, because the captions themselves change to small letters after "#".
  auto key = [this](const char* caption) {
    for (TSpeedButton* b : mon->VirtualKeyBoard->Keys())
      if (UpperCase(b->Caption()) == caption)
        return b;
    return static_cast<TSpeedButton*>(nullptr);
  };
  ASSERT_NE(key("I"), nullptr);
  key("I")->Click();
  // The key is posted: it arrives once the click is over.
  EXPECT_EQ(mon->LightDictate->KeyCount(), 0);
  Application->ProcessMessages();
  QApplication::processEvents();
  EXPECT_EQ(mon->LightDictate->KeyCount(), 1);
  EXPECT_EQ(mon->LightDictate->ErrorCount(), 0);
  ASSERT_FALSE(downs.empty());
  EXPECT_EQ(downs.front(), 'I');

  key("#")->Click();
  EXPECT_TRUE(mon->VirtualKeyBoard->LowerCase);
  EXPECT_EQ(key("S")->Caption(), "s");
  // A wrong key, as "s" comes next: KeyCount takes in wrong keys too and goes to 2, while
  // ErrorCount goes to 1.
  key("Z")->Click();
  QApplication::processEvents();
  EXPECT_EQ(mon->LightDictate->KeyCount(), 2);
  EXPECT_EQ(mon->LightDictate->ErrorCount(), 1);
}

TEST_F(WordButtons, TheItemListEntryReplaysMutedAndTheSmallCommands)
{
  std::vector<bool> mutedAtReplay;
  // Notes the mute state at the moment of the replay, since ItemListClick has lifted it again by
  // the time it returns.
  mon->acReplay->OnExecute = [&](TObject*) { mutedAtReplay.push_back(mon->Muted); };
  TMenuItem* entry = NewMenuItem(mon, "entry", "x");
  // The tag carries the row: play mode 1 selects it in the play order, play mode 4 among the
  // phrases.
  entry->SetTag(3);
  mon->CurrentPlayMode = 1;
  mon->ItemListClick(entry);
  EXPECT_TRUE(Has(main.Calls, "SelectPlayOrderRow(3)"));
  mon->CurrentPlayMode = 4;
  mon->ItemListClick(entry);
  EXPECT_TRUE(Has(main.Calls, "SelectPhraseRow(3,0)"));
  EXPECT_EQ(mutedAtReplay, (std::vector<bool>{true, true}));
  EXPECT_FALSE(mon->Muted);

  // The text alignment goes left, centre, right and round.
  std::vector<int> aligns;
  for (int i = 0; i < 4; ++i) {
    mon->acMonitorTextAlign->Execute();
    aligns.push_back(main.TextAlign);
  }
  // The fourth run gives the first value again, which shows that the order goes round.
  EXPECT_EQ(aligns, (std::vector<int>{2, 1, 0, 2}));

  mon->MainEdit->SetText("The whole text.");
  mon->N9->Click();
  EXPECT_EQ(mon->MainEdit->SelStart(), 0);
  EXPECT_EQ(mon->MainEdit->SelLength(), 15);
}

// Pictures of a half-built word-order answer and of light dictation with the on-screen keyboard,
// for looking at by eye: ORVA_SHOT_DIR names the folder (default /tmp).
TEST_F(WordButtons, DISABLED_Screenshots)
{
  mon->SetVisible(false);
  mon->ShowForm();
  mon->pcTopMonitor->SetActivePage(mon->tsDictate);
  mon->AnswerEdit->Font()->SetSize(24);
  mon->AnswerSubEdit->Font()->SetSize(20);
  mon->LightDictate->Font()->SetSize(24);
  // Two of the four blanks stay open, so the picture shows struck-out words, a filled part and the
  // undo button still in use.
  StartWordQuestion(6, "_____ _____ _____ _____.", "red / apple / is / big /");
  mon->lbWordInputBack->SetCaption("順に単語をクリックします。");
  Click("apple");
  Click("is");
  mon->AnswerSubEditMouseMove(mon->AnswerSubEdit, TShiftState(), 0, 0);
  Pump(300);
  EXPECT_TRUE(
      mon->Widget()->grab().save(QString::fromStdString(ShotPath("wordbuttons-order.png"))));

  mon->MonitorMode = 8;
  mon->pnWordInputBack->SetVisible(false);
  mon->AnswerEdit->SetVisible(false);
  mon->LightDictate->SetVisible(true);
  mon->VirtualKeyBoard->SetVisible(true);
  mon->gbLightDictation->SetVisible(true);
  mon->LightDictate->SetEnabled(true);
  mon->LightDictate->SetTargetText("I see it.");
  // One right and one wrong key, so the picture holds a typed letter and a lowered score.
  SendKeyPress(mon->LightDictate, 'i');
  SendKeyPress(mon->LightDictate, 'x');
  Pump(300);
  EXPECT_TRUE(
      mon->Widget()->grab().save(QString::fromStdString(ShotPath("wordbuttons-light.png"))));
}

}  // namespace
