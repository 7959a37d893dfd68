// The exercise steps, the exercise timer and the karuta game, on the real monitor with a fake
// main window and the virtual clock.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/pictures/ImageField.h"
#include "monitor/games/Karutatori.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/media/SoundPlay.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include "platform/fs/FileSys.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Matches the whole logged string, arguments included: "SetRepeatCount(1)" is not found by
// "SetRepeatCount".
bool Has(const std::vector<std::string>& calls, const std::string& call)
{
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Gives the bytes of a sound resource. The simulated engine logs what it played as content, so a
// sound is recognised by comparing bytes and not by name.
std::string Sound(const char* name)
{
  std::string bytes;
  LoadSoundResource(name, bytes);
  return bytes;
}

// Common fixture: one real monitor wired to a fake main window, a package filled by the test and a
// virtual clock. Time passes for the monitor when a test calls clock.Advance, and what the monitor
// asks of its window is read back from main.Calls.
class Steps : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TFakeMainWindow main;
  TPlayPackage package;
  // Created in SetUp and deleted in TearDown. It holds plain pointers to main and, through it, to
  // package, so both must outlive it.
  TdlgMonitor* mon = nullptr;
  std::vector<std::string> ran;  // the check and the word-order check, as they ran
  TAction* check = nullptr;
  TAction* dictate = nullptr;

  void SetUp() override
  {
    // A fixed seed makes the random draws repeat from run to run; some karuta tests expect exact
    // phrase numbers.
    SetRandSeed(7);
    main.Package = &package;
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    // The check and the word-order check stand in for the real ones: they note the state they
    // found.
    check = new TAction(mon);
    // The state goes into the note at the moment the action runs, so "check(4)" proves that
    // AnswerState was already 4 when the check began, not merely afterwards.
    check->OnExecute = [this](TObject*) {
      ran.push_back("check(" + std::to_string(mon->AnswerState) + ")");
    };
    mon->acDictateCheck = check;
    dictate = new TAction(mon);
    dictate->OnExecute = [this](TObject*) {
      ran.push_back("dictate(" + std::to_string(mon->AnswerState) + ")");
    };
    mon->acMsgDictate = dictate;
  }
  // The fixture's members are destroyed after TearDown, so the window, package, clock and sound
  // engine are still there while the monitor is taken down.
  void TearDown() override { delete mon; }

  // n phrases with pictures "p<i>.bmp", texts "word <i>".
  void AddPhrases(int n)
  {
    // Phrase i runs from i * 1000 to i * 1000 + 900: phrase 2 takes 2000 to 2900, with a gap of
    // 100 before phrase 3. Phrases are appended, so the number in the text equals the index only
    // if the list was empty before.
    for (int i = 0; i < n; ++i)
      package.Cards.Add("word " + std::to_string(i), "訳 " + std::to_string(i), "",
                        "p" + std::to_string(i) + ".bmp", i * 1000, i * 1000 + 900, 1, 0, "", 0);
  }
  // Sets up what the next ExerciseStep(1) will ask. The phrase is order[row], not row: with {2, 0,
  // 1} and row 1 it is phrase 0. Row -1 means that no row is selected.
  void Question(int usingMode, int monitorMode, std::vector<int> order, int row)
  {
    main.UsingModeValue = usingMode;
    mon->MonitorMode = monitorMode;
    main.PlayOrder = std::move(order);
    main.OrderRow = row;
  }
  // The resource sounds heard since the mark.
  std::size_t soundMark = 0;
  // The engine's log keeps growing through a test, so the mark remembers its length and
  // SoundsHeard starts reading from there.
  void MarkSounds() { soundMark = sim.Engine().SoundsPlayed().size(); }
  // Translates the log since the mark back into resource names, in playing order. A sound outside
  // the five listed names leaves no entry, so a test that uses another resource has to add it to
  // the list first.
  std::vector<std::string> SoundsHeard()
  {
    std::vector<std::string> names;
    const auto& played = sim.Engine().SoundsPlayed();
    for (std::size_t i = soundMark; i < played.size(); ++i)
      for (const char* n : {"uto_wav", "ding_wav", "pubo_wav", "tick_wav", "chime_wav"})
        if (played[i] == Sound(n))
          names.push_back(n);
    return names;
  }
};

// Runs the same base limit through different modes and text lengths. Up to twice the base for
// fourteen words and three times for twenty-eight, while modes 38, 48 and 51 stop at twice.
TEST_F(Steps, TheTimeLimitGrowsWithTheWordsOfTheQuestion)
{
  const AnsiString seven = "a b c d e f g";
  const AnsiString fourteen = "a b c d e f g h i j k l m n";
  // Two copies joined by a space, so that the words count 14 + 14 = 28 and do not run together at
  // the seam.
  const AnsiString twentyEight = fourteen + " " + fourteen;
  struct Case {
    int mode;
    AnsiString text;
    int expected;
  } cases[] = {{15, seven, 1234},        {15, fourteen, 20000},    {15, twentyEight, 30000},
               {38, fourteen, 20000},    {38, twentyEight, 20000}, {48, twentyEight, 20000},
               {51, twentyEight, 20000}, {37, twentyEight, 30000}};
  mon->BaseTimeLimit = 10000;
  for (const Case& c : cases) {
    mon->MonitorMode = c.mode;
    // An odd value that no multiple of the base can give. Where 1234 is expected back, the short
    // text must have left the limit untouched.
    mon->TimeLimit = 1234;
    mon->SetTimeLimitForText(c.text);
    EXPECT_EQ(c.expected, mon->TimeLimit) << c.mode << " " << c.text;
  }
}

TEST_F(Steps, TimePressureRoundsHalvesToTheEvenNeighbour)
{
  // 10 sqrt(r / 10000) at the thresholds: 7.5 rounds to 8, 6.5 to 6, 5.5 to 6, 4.5 to 4, 3.5
  // to 4.
  struct Case {
    // The ceiling is 8 less the rounded root. With 5625 left, 7.5 goes to 8 and the ceiling is 0;
    // with 5624 it goes to 7 and the ceiling is 1. A full clock gives 8 - 10 = -2, which allows no
    // pushed error, and time already overrun counts as none left, giving 8.
    int remaining, ceiling;
  } cases[] = {{10000, -2}, {5626, 0}, {5625, 0}, {5624, 1}, {4226, 1}, {4225, 2}, {3025, 2},
               {3024, 3},   {2025, 4}, {1225, 4}, {1224, 5}, {0, 8},    {-100, 8}};
  for (const Case& c : cases)
    EXPECT_EQ(c.ceiling, TdlgMonitor::PressureErrorCeiling(c.remaining, 10000)) << c.remaining;
}

// The timer itself adds errors while the pupil types nothing, following PressureErrorCeiling, and
// fills the count up to ten once the limit has passed.
TEST_F(Steps, LightDictationIsPushedAlongAndEndsWithTenErrors)
{
  AddPhrases(1);
  main.UsingModeValue = 11;
  mon->MonitorMode = 8;
  mon->BaseTimeLimit = 10000;
  mon->LightDictate->SetTargetText("word zero");
  // The error sound takes its own time; here only the timer's pressure counts.
  mon->LightDictate->OnError = nullptr;
  // In this mode the timer is started by step 0, and the limit is taken over from BaseTimeLimit.
  mon->ExerciseStep(0);
  EXPECT_EQ(10000, mon->TimeLimit);
  ASSERT_TRUE(mon->tmKarutatori->Enabled());

  std::vector<int> errorsAt;  // milliseconds left when an error was counted
  int errors = 0;
  // Moves on in steps of 100 and notes the time left whenever the count has changed. The readings
  // are therefore the first multiples of 100 below a threshold: the ceiling turns to 1 below 5625,
  // which is seen at 5600.
  for (int t = 100; t <= 10000; t += 100) {
    clock.Advance(100);
    if (mon->LightDictate->ErrorCount() != errors) {
      errors = mon->LightDictate->ErrorCount();
      errorsAt.push_back(10000 - t);
    }
  }
  // By the formula the ceiling is 1 at 5600 (root 7.48, rounded to 7), 2 at 4200, 3 at 3000, 4 at
  // 2000 and 5 at 1200. No further change is seen down to 0.
  EXPECT_EQ((std::vector<int>{5600, 4200, 3000, 2000, 1200}), errorsAt);
  EXPECT_EQ(" あと 0 秒 ", mon->lbTimer->Caption());
  EXPECT_TRUE(mon->pnTimerBar->Visible());
  // With exactly the whole limit used, the exercise is not yet over; the tick after it ends the
  // exercise and brings the count to ten.
  clock.Advance(100);
  EXPECT_EQ(10, mon->LightDictate->ErrorCount());
}

// The counterpart of the test before: one key typed ahead of the step is enough to keep the timer
// from adding errors.
TEST_F(Steps, TypingStopsTheTimePressure)
{
  AddPhrases(1);
  main.UsingModeValue = 11;
  mon->MonitorMode = 8;
  mon->BaseTimeLimit = 10000;
  mon->LightDictate->SetTargetText("word zero");
  char key = 'w';
  mon->LightDictate->KeyPress(key);
  ASSERT_GT(mon->LightDictate->KeyCount(), 0);
  mon->ExerciseStep(0);
  // Stops short of the limit of 10000, so the filling up to ten at the end cannot blur the result.
  // Without the key five errors would have been added by now.
  clock.Advance(9900);
  EXPECT_EQ(0, mon->LightDictate->ErrorCount());
}

// Goes from no selected row, through rows that lead to no phrase, to a valid row, and last to a
// mode whose clock is started elsewhere.
TEST_F(Steps, AQuestionIsAskedTimedAndChimedOnlyForASelectedRow)
{
  AddPhrases(3);
  Question(48, 47, {2, 0, 1}, -1);
  mon->BaseTimeLimit = 10000;
  mon->ExerciseStep(1);
  // Without a selected row the step is turned down: the state stays 0 and a running wait is not
  // cancelled, though the pause timer is stopped.
  EXPECT_EQ(0, mon->AnswerState);
  EXPECT_FALSE(Has(main.Calls, "CancelWait"));
  EXPECT_TRUE(Has(main.Calls, "StopPauseTimer"));

  // A row outside the play order, and a row whose item is not a phrase: nothing is asked.
  for (std::vector<int> order : {std::vector<int>{2, 0, 1}, std::vector<int>{7}}) {
    // The three-item order gets row 5, which lies past its end; the one-item order gets row 0,
    // whose item 7 lies past the three phrases added.
    Question(48, 47, order, order.size() == 1 ? 0 : 5);
    main.Calls.clear();
    mon->ExerciseStep(1);
    // Here the state does move to 1, unlike with row -1, but the timer stays off, so no time limit
    // can run out on a question that was not asked.
    EXPECT_EQ(1, mon->AnswerState);
    EXPECT_TRUE(Has(main.Calls, "CancelWait"));
    EXPECT_FALSE(mon->tmKarutatori->Enabled());
  }
  // Starts as false so that a true afterwards must have been written by the handler.
  bool canClose = false;
  mon->FormCloseQuery(mon, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(crDefault, Screen->Cursor());

  // Moves the clock off its earlier reading, so that QuestionStart can be told apart from a value
  // left over or never set.
  clock.Advance(5000);
  Question(48, 47, {2, 0, 1}, 1);
  MarkSounds();
  mon->ExerciseStep(1);
  EXPECT_EQ(1, mon->AnswerState);
  EXPECT_EQ(5000u, mon->QuestionStart);
  EXPECT_TRUE(mon->tmKarutatori->Enabled());
  EXPECT_EQ((std::vector<std::string>{"chime_wav"}), SoundsHeard());
  EXPECT_EQ(1, mon->ExerciseStepTaken());
  // The shooting modes start their clock when the right target flies, not here.
  Question(37, 34, {2, 0, 1}, 1);
  mon->ExerciseStep(1);
  EXPECT_FALSE(mon->tmKarutatori->Enabled());
  mon->ExerciseStep(0);
  // After the clearing step no step counts as taken, which is reported as -1 and not as 0.
  EXPECT_EQ(-1, mon->ExerciseStepTaken());
}

// One row per answer step and setting: 2 for right, 3 for too late, 4 for wrong. The last two rows
// vary the waits, once through background music and once through the mode.
TEST_F(Steps, EachAnswerShowsItsWordPlaysItsSoundWaitsAndIsChecked)
{
  AddPhrases(3);
  // The word shown is one of several, so the test accepts membership in a set. The three sets
  // share no word, so a caption from the wrong group is caught.
  const std::set<std::string> correct = {"Win",   "Nice",    "Good",       "OK",
                                         "Right", "Correct", "Well done!", "Good for you!"};
  const std::set<std::string> wrong = {"Error", "Wrong", "Mistake", "Incorrect"};
  const std::set<std::string> loss = {"Loss", "Pass the Time Limit", "Pass the Deadline",
                                      "You've Lost!"};
  struct Case {
    int step;
    const std::set<std::string>* words;
    const char* sound;
    // The two labels carry the same word in different colours: colour belongs to lbPerfect and
    // second to lbPerfect2.
    TColor colour, second;
    bool backMusic;
    int monitorMode, usingMode;
    // The waits expected in order. Normally 500 then 1000; with background music the 1000 falls
    // away, and in mode 49 there are none.
    std::vector<std::string> waits;
  } cases[] = {
      {2,
       &correct,
       "uto_wav",
       clBlack,
       clLime,
       false,
       47,
       48,
       {"InterruptibleWait(500)", "InterruptibleWait(1000)"}},
      {3,
       &loss,
       "ding_wav",
       clRed,
       clYellow,
       false,
       47,
       48,
       {"InterruptibleWait(500)", "InterruptibleWait(1000)"}},
      {4,
       &wrong,
       "pubo_wav",
       clRed,
       clYellow,
       false,
       47,
       48,
       {"InterruptibleWait(500)", "InterruptibleWait(1000)"}},
      {2, &correct, "uto_wav", clBlack, clLime, true, 47, 48, {"InterruptibleWait(500)"}},
      {4, &wrong, "pubo_wav", clRed, clYellow, false, 49, 58, {}},
  };
  for (const Case& c : cases) {
    Question(c.usingMode, c.monitorMode, {0, 1, 2}, 0);
    // Calls, notes and the sound mark are reset for each row, since the same monitor goes through
    // the whole table and the comparisons below are for exact lists.
    main.BackMusic = c.backMusic;
    main.Calls.clear();
    ran.clear();
    MarkSounds();
    mon->ExerciseStep(c.step);
    EXPECT_EQ(c.step, mon->AnswerState);
    EXPECT_TRUE(c.words->count(mon->lbPerfect->Caption())) << mon->lbPerfect->Caption();
    EXPECT_EQ(mon->lbPerfect->Caption(), mon->lbPerfect2->Caption());
    EXPECT_EQ(c.colour, mon->lbPerfect->Font()->Color());
    EXPECT_EQ(c.second, mon->lbPerfect2->Font()->Color());
    EXPECT_TRUE(mon->lbPerfect2->Visible());
    EXPECT_EQ((std::vector<std::string>{c.sound}), SoundsHeard()) << c.step;
    // Exactly one check, and it already finds the new state: the step has to set AnswerState
    // before it runs the action.
    EXPECT_EQ((std::vector<std::string>{"check(" + std::to_string(c.step) + ")"}), ran);
    EXPECT_TRUE(Has(main.Calls, "SetRepeatCounter(0)"));
    std::vector<std::string> waits;
    // rfind with position 0 can match at the start alone, which makes it a test for the prefix;
    // the argument stays in the collected string.
    for (const std::string& call : main.Calls)
      if (call.rfind("InterruptibleWait", 0) == 0)
        waits.push_back(call);
    EXPECT_EQ(c.waits, waits) << c.step << " " << c.backMusic << " " << c.monitorMode;
  }
  // The clearing step empties the words and checks nothing.
  ran.clear();
  mon->ExerciseStep(0);
  EXPECT_EQ("", mon->lbPerfect->Caption());
  EXPECT_TRUE(ran.empty());
}

// What happens at the end of the time depends on the mode: an assembled answer is handed to the
// word-order check in state 5, word blocks are counted as a loss in state 3.
TEST_F(Steps, TheAssembledAnswerIsCheckedAndALateOneToo)
{
  AddPhrases(2);
  Question(43, 39, {0, 1}, 0);
  mon->BaseTimeLimit = 5000;
  mon->MainText = "word zero";
  mon->ExerciseStep(1);
  ASSERT_TRUE(mon->tmKarutatori->Enabled());
  EXPECT_EQ(5000, mon->TimeLimit);
  // 4900 of 5000 is still in time, although the caption already shows 0 seconds. The 200 that
  // follow bring it to 5100 and past the limit.
  clock.Advance(4900);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(" あと 0 秒 ", mon->lbTimer->Caption());
  clock.Advance(200);
  EXPECT_EQ((std::vector<std::string>{"dictate(5)"}), ran);
  EXPECT_EQ(5, mon->AnswerState);
  EXPECT_FALSE(mon->tmKarutatori->Enabled());

  // The word blocks run out of time instead; their questions are the word-group cards.
  package.KHGCards.Add("block one", "", "", "", 0, 900, 1, 0, "", 0);
  package.KHGCards.Add("block two", "", "", "", 1000, 1900, 1, 0, "", 0);
  ran.clear();
  // Row 1 exists in both lists: package.Cards and package.KHGCards hold two entries each.
  Question(44, 40, {0, 1}, 1);
  mon->ExerciseStep(1);
  clock.Advance(5200);
  EXPECT_EQ(3, mon->AnswerState);
  // The loss goes through the ordinary check and leaves no "dictate" note, unlike the assembled
  // answer above.
  EXPECT_EQ((std::vector<std::string>{"check(3)"}), ran);
}

// The limit stretched for one question must not carry over to the next.
TEST_F(Steps, AShortQuestionAfterALongOneHasTheBaseLimit)
{
  package.Cards.Add("one two three four five six seven eight nine ten eleven twelve thirteen "
                    "fourteen",
                    "", "TFQ=T", "", 0, 900, 1, 0, "", 0);
  package.Cards.Add("a short one", "", "TFQ=F", "", 1000, 1900, 1, 0, "", 0);
  Question(54, 48, {0, 1}, 0);
  mon->BaseTimeLimit = 10000;
  mon->TimeLimit = 10000;
  mon->ExerciseStep(1);
  // Fourteen words double the base of 10000. SetTimeLimitForText can leave a short text's limit as
  // it finds it, so the step must put the base back first, or the second question would keep
  // 20000.
  EXPECT_EQ(20000, mon->TimeLimit);
  main.OrderRow = 1;
  mon->ExerciseStep(1);
  EXPECT_EQ(10000, mon->TimeLimit);
}

// In the shooting game the loss shows the target's card as text: the word without its outer spaces
// and exclamation mark, with "||" in the translation turned into a line break.
TEST_F(Steps, AShootingQuestionOutOfTimeShowsTheAnswerOverThePage)
{
  AddPhrases(1);
  // A local list that the monitor sees through a plain pointer. The monitor lives until TearDown,
  // hence the reset to null at the end of the test.
  TPlayCardList targets;
  targets.Add("  Apple!  ", "りんご||赤い", "EES=fruit", "", 0, 900, 1, 0, "", 0);
  mon->ShootingCards = &targets;
  mon->ShootingAnswerIndex = 0;
  Question(28, 32, {0}, 0);
  mon->ExerciseStep(1);
  EXPECT_FALSE(mon->tmKarutatori->Enabled());
  // The right target flew: the clock runs from now.
  mon->QuestionStart = GetTickCount();
  mon->TimeLimit = 1000;
  mon->tmKarutatori->SetEnabled(true);
  // Exactly 1000 of 1000 is not yet too late, so the state is still 1; the next 200 end the
  // question.
  clock.Advance(1000);
  EXPECT_EQ(1, mon->AnswerState);
  clock.Advance(200);
  EXPECT_EQ(3, mon->AnswerState);
  const AnsiString shown = mon->lbKaruta->Caption();
  // A find result of 0 means that the caption begins with this text. Whatever follows it is left
  // open.
  EXPECT_EQ(0u, shown.find("● Apple\r\n\r\nfruit\r\n\r\n\r\nりんご\r\n赤い\r\nfruit")) << shown;
  // Shown over the page in the game's size, as wide as the page.
  EXPECT_TRUE(mon->lbKaruta->Visible());
  EXPECT_EQ(48, mon->lbKaruta->Font()->Size());
  EXPECT_EQ(mon->tsKarutatori->ClientWidth(), mon->lbKaruta->Width());
  EXPECT_TRUE(mon->lbKaruta->WordWrap());
  mon->ShootingCards = nullptr;
}

// ---- the karuta game

class Karuta : public Steps {
protected:
  // The base SetUp has to come first: it creates the monitor and ties main to it, and the lines
  // after it change both.
  void SetUp() override
  {
    Steps::SetUp();
    main.UsingModeValue = 20;
    // Joins the picture name to a fixed folder: "p3.bmp" becomes C:\pics\p3.bmp. The screenshot
    // test writes its pictures there under the same names.
    main.PicturePath = [](const AnsiString& r) { return AnsiString("C:\\pics\\") + r; };
    mon->MonitorMode = 15;
    mon->BaseTimeLimit = 10000;
    mon->SetClientWidth(803);
    mon->SetClientHeight(604);
  }
  TKarutatori& Game() { return *mon->Karutatori; }
  // Makes the karuta page active and sees that its show handler has run. If activating the page
  // did not set the game's Host, the handler is called by hand; the test on Host keeps a page that
  // has already been set up from being shown twice.
  void ShowPage()
  {
    mon->pcTopMonitor->SetActivePage(mon->tsKarutatori);
    if (mon->pcTopMonitor->ActivePage() == mon->tsKarutatori && Game().Host == nullptr)
      mon->tsKarutatoriShow(mon->tsKarutatori);
  }
  // Null when the phrase lies on no card, which is how a test finds out what was not dealt.
  TImageField* Card(int phrase) { return Game().CardOf(phrase); }
};

// Columns times rows holds at least n cards in each case, and an area without size still gets a
// grid: 7 cards on 0 x 0 give 4 x 2 with one cell empty.
TEST_F(Karuta, GridKeepsAtLeastOneRowAndOneColumn)
{
  struct Case {
    int n, w, h;
    // Turns the grid: six cards on 600 x 400 lie 3 x 2 with 0, but 2 x 3 with 1.
    unsigned char align;
    int columns, rows;
  } cases[] = {{6, 600, 400, 0, 3, 2}, {6, 600, 400, 1, 2, 3}, {2, 1000, 10, 0, 2, 1},
               {2, 10, 1000, 1, 1, 2}, {7, 0, 0, 0, 4, 2},     {10, 800, 500, 0, 5, 2},
               {12, 800, 500, 1, 3, 4}};
  for (const Case& c : cases) {
    // -1 is no possible count, so a result that GridFor failed to write shows up.
    int columns = -1, rows = -1;
    TKarutatori::GridFor(c.n, c.w, c.h, c.align, columns, rows);
    EXPECT_EQ(c.columns, columns) << c.n << " " << c.w << "x" << c.h << " " << int(c.align);
    EXPECT_EQ(c.rows, rows) << c.n << " " << c.w << "x" << c.h << " " << int(c.align);
  }
}

// Uses a game of its own on a bare form, so the area is exactly 600 x 400 and the cells come out
// as 600 / 3 by 400 / 2.
TEST_F(Karuta, SixCardsOnSixHundredByFourHundredLieInCellsOfTwoHundred)
{
  AddPhrases(8);
  TOwnedPtr<TForm> host(NewForm<TForm>(nullptr));
  host->SetClientWidth(600);
  host->SetClientHeight(400);
  // Declared after the host, so it is destroyed before the form that its cards lie on.
  TKarutatori game;
  game.MainWindow = &main;
  game.Host = host.get();
  game.AreaWidth = 600;
  game.AreaHeight = 400;
  game.MaxCards = 6;
  game.Candidates = {0, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(game.PrepareCards());
  ASSERT_EQ(6u, game.CardImages.size());
  // Dealt from the end of the usable phrases, laid out in candidate order.
  EXPECT_EQ((std::vector<int>{7, 6, 5, 4, 3, 2}), game.Cards);
  // Name, place and size go into one string per card, so that a failure prints the whole layout.
  // The number in the name is the phrase, as is the Tag.
  std::vector<std::string> cells;
  for (TImageField* card : game.CardImages)
    cells.push_back(card->Name() + "@" + std::to_string(card->Left()) + "," +
                    std::to_string(card->Top()) + " " + std::to_string(card->Width()) + "x" +
                    std::to_string(card->Height()));
  EXPECT_EQ((std::vector<std::string>{"Karuta2@0,0 200x200", "Karuta3@200,0 200x200",
                                      "Karuta4@400,0 200x200", "Karuta5@0,200 200x200",
                                      "Karuta6@200,200 200x200", "Karuta7@400,200 200x200"}),
            cells);
  EXPECT_EQ(2, game.CardImages[0]->Tag());
  EXPECT_EQ(bvRaised, game.CardImages[0]->BevelOuter());
  EXPECT_EQ(2, game.CardImages[0]->BevelWidth());
}

// How many pixels of a colour the top left corner of a card shows (its number).
int NumberPixels(TImageField* card, TColor colour)
{
  // Looks at the area where the number is drawn, 80 x 50 pixels. Each comparison adds 0 or 1.
  TCanvas* canvas = card->Image()->Canvas();
  int n = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x)
      n += canvas->Pixels(x, y) == colour;
  return n;
}

TEST_F(Karuta, TenCardsOrMoreAreNumberedInBlueFewerInBlack)
{
  AddPhrases(12);
  TOwnedPtr<TForm> host(NewForm<TForm>(nullptr));
  host->SetClientWidth(800);
  host->SetClientHeight(600);
  // The two sides of the boundary: nine cards have black numbers and no blue, ten have blue and no
  // black. Light grey must appear in both.
  for (int count : {9, 10}) {
    TKarutatori game;
    game.MainWindow = &main;
    game.Host = host.get();
    game.AreaWidth = 800;
    game.AreaHeight = 600;
    game.MaxCards = count;
    for (int i = 0; i < 12; ++i)
      game.Candidates.push_back(i);
    ASSERT_TRUE(game.PrepareCards());
    ASSERT_EQ(static_cast<std::size_t>(count), game.CardImages.size());
    for (TImageField* card : game.CardImages) {
      EXPECT_GT(NumberPixels(card, RGB(238, 238, 238)), 0);
      EXPECT_EQ(count > 9, NumberPixels(card, clBlue) > 0) << count;
      EXPECT_EQ(count <= 9, NumberPixels(card, clBlack) > 0) << count;
    }
  }
}

// Follows two rounds over phrases that look or read alike. Picture names are compared without
// regard to case, texts without regard to punctuation and case.
TEST_F(Karuta, TwinsAreNeverDealtTogetherAndRoundsMoveOn)
{
  // 0 and 1 share picture and field, 2 and 3 the same letters and digits, 4 twice in the play
  // order.
  package.Cards.Add("apple", "", "IFI=2", "Fruit.bmp", 0, 900, 1, 0, "", 0);
  package.Cards.Add("pear", "", "IFI=2", "fruit.BMP", 0, 900, 1, 0, "", 0);
  package.Cards.Add("Cat 9!", "", "", "cat.bmp", 0, 900, 1, 0, "", 0);
  package.Cards.Add("\"cat 9\"", "", "", "kitten.bmp", 0, 900, 1, 0, "", 0);
  package.Cards.Add("dog", "", "", "dog.bmp", 0, 900, 1, 0, "", 0);
  package.Cards.Add("fish", "", "", "fish.bmp", 0, 900, 1, 0, "", 0);
  package.Cards.Add("bird", "", "", "bird.bmp", 0, 900, 1, 0, "", 0);
  TOwnedPtr<TForm> host(NewForm<TForm>(nullptr));
  TKarutatori game;
  game.MainWindow = &main;
  game.Host = host.get();
  game.AreaWidth = 600;
  game.AreaHeight = 400;
  game.MaxCards = 4;
  // Taken from the end: 6, 5, 4, then the second 4 is passed over, then 3. That fills the four
  // places and leaves 4, 2, 1 and 0 for the next round.
  game.Candidates = {0, 1, 2, 3, 4, 4, 5, 6};
  std::vector<int> pushed;
  game.OnPlayOrder = [&](const std::vector<int>& order) { pushed = order; };
  ASSERT_TRUE(game.PrepareCards());
  // The set drops repeats, so a smaller size than the list means that one phrase was dealt twice.
  // The two pairs of twins are then looked up by number.
  auto twinFree = [](const std::vector<int>& cards) {
    const std::set<int> s(cards.begin(), cards.end());
    return s.size() == cards.size() && !(s.count(0) && s.count(1)) && !(s.count(2) && s.count(3));
  };
  EXPECT_EQ((std::vector<int>{6, 5, 4, 3}), game.Cards);
  EXPECT_TRUE(twinFree(game.Cards));
  EXPECT_EQ(4u, game.CardImages.size());

  // The next round: what is still usable first (4, 2, 1; 0 is the twin of 1), then one earlier
  // card slipped in before the last.
  ASSERT_TRUE(game.NextRound());
  EXPECT_TRUE(twinFree(game.Cards));
  // Three usable phrases fill three of the four places, and 6 from the first round fills the
  // fourth. Phrase 0 has to wait because its twin 1 is on the page.
  EXPECT_EQ((std::set<int>{1, 2, 4, 6}), std::set<int>(game.Cards.begin(), game.Cards.end()));
  EXPECT_EQ(1, game.Cards.back());
  EXPECT_EQ((std::vector<int>{0}), game.Usable);
  // The order of asking need not be the order of dealing. Sorting copies of both shows that they
  // hold the same phrases.
  std::vector<int> sortedOrder = pushed, sortedCards = game.Cards;
  std::sort(sortedOrder.begin(), sortedOrder.end());
  std::sort(sortedCards.begin(), sortedCards.end());
  EXPECT_EQ(sortedCards, sortedOrder);
  EXPECT_EQ(pushed, game.PlayOrder);
  EXPECT_EQ(4u, game.CardImages.size());
  for (TImageField* card : game.CardImages)
    EXPECT_EQ(host.get(), card->Parent());
}

// An area 3 high leaves hardly any room for cards, yet each one must keep a width, be visible and
// show the hand cursor on its image.
TEST_F(Karuta, AFlatAreaAndMissingPicturesStillGiveTouchableCards)
{
  AddPhrases(3);
  TOwnedPtr<TForm> host(NewForm<TForm>(nullptr));
  TKarutatori game;
  game.MainWindow = &main;
  game.Host = host.get();
  game.AreaWidth = 2000;
  game.AreaHeight = 3;
  game.MaxCards = 3;
  game.Candidates = {0, 1, 2};
  ASSERT_TRUE(game.PrepareCards());
  for (TImageField* card : game.CardImages) {
    EXPECT_GT(card->Width(), 0);
    EXPECT_TRUE(card->Visible());
    EXPECT_EQ(crHandPoint, card->Image()->Cursor());
  }
  // One card alone is no game.
  TKarutatori lone;
  lone.MainWindow = &main;
  lone.Host = host.get();
  lone.MaxCards = 3;
  // The same phrase twice counts as one card. PrepareCards then returns false and leaves no image
  // behind.
  lone.Candidates = {1, 1};
  EXPECT_FALSE(lone.PrepareCards());
  EXPECT_TRUE(lone.CardImages.empty());
}

TEST_F(Karuta, ThePageDealsAndATitleWithoutPicturesIsRefused)
{
  package.Cards.Add("no picture", "", "", "", 0, 900, 1, 0, "", 0);
  main.PlayOrder = {0};
  ModalResponder r;
  // Registered before the page is shown, because the message comes up and waits for its answer
  // inside ShowPage.
  r.Expect("", [](FormDriver&) { return mrOk; });
  ShowPage();
  ASSERT_EQ(1u, r.Seen().size());
  EXPECT_EQ("このタイトルは カルタ取りゲームに 使えません", r.Seen()[0].message);
  EXPECT_TRUE(Game().CardImages.empty());
}

// Plays two questions on one deal, first touching a wrong card, then the right one.
TEST_F(Karuta, TouchingTheRightCardAndAWrongOne)
{
  AddPhrases(6);
  main.PlayOrder = {0, 1, 2, 3, 4, 5};
  main.KarutaCards = 6;
  main.KarutaAlign = 0;
  ShowPage();
  ASSERT_EQ(6u, Game().CardImages.size());
  // Set before the deal, which takes the value over into TimeLimit in place of the base of 10000.
  mon->SetKarutaTimeLimit(20000);
  // The deal returns the order in which the cards are asked. It is handed to the fake window
  // below, so that row 0 really asks order[0].
  const std::vector<int> order = mon->DealKaruta();
  EXPECT_EQ(20000, mon->TimeLimit);
  ASSERT_EQ(6u, order.size());
  main.PlayOrder = order;
  main.OrderRow = 0;
  const int asked = order[0];
  mon->ExerciseStep(1);
  TImageField* right = Card(asked);
  ASSERT_NE(nullptr, right);
  // Asking already moves the marks onto the right card, while still hidden: the loss 2 pixels from
  // its left edge, the answer 2 pixels from its right edge.
  EXPECT_EQ(right, mon->imKarutatoriAnswer->Parent());
  EXPECT_EQ(right, mon->imKarutatoriLoss->Parent());
  EXPECT_EQ(2, mon->imKarutatoriLoss->Left());
  EXPECT_EQ(right->ClientWidth() - mon->imKarutatoriAnswer->Width() - 2,
            mon->imKarutatoriAnswer->Left());
  EXPECT_FALSE(mon->imKarutatoriAnswer->Visible());
  EXPECT_FALSE(Game().ShowCardHint);

  // A wrong card first.
  const int other = order[1];
  // order[1] is certainly a wrong card, since a deal holds no phrase twice. The click handler is
  // given the image inside the card, not the card.
  ran.clear();
  mon->KarutaCardClicked(Card(other)->Image());
  EXPECT_EQ(4, mon->AnswerState);
  EXPECT_EQ(other, mon->TouchedPhrase);
  EXPECT_EQ(Card(other), mon->imKarutatoriTouch->Parent());
  EXPECT_EQ(Card(other), mon->imRedCross->Parent());
  EXPECT_EQ(bvLowered, Card(other)->BevelOuter());
  // The hint names the right click that shows a phrase, so it is held back until the question has
  // been answered.
  EXPECT_TRUE(Game().ShowCardHint);
  EXPECT_EQ("マウスの右クリックで、カード情報を表示して再生", Card(other)->Image()->Hint());
  EXPECT_EQ((std::vector<std::string>{"check(4)"}), ran);
  // Answered: touching again does nothing.
  mon->KarutaCardClicked(Card(asked)->Image());
  EXPECT_EQ(4, mon->AnswerState);

  // The next question: the touched card stands up again; the right card this time.
  main.OrderRow = 1;
  mon->ExerciseStep(1);
  EXPECT_EQ(bvRaised, Card(other)->BevelOuter());
  mon->KarutaCardClicked(Card(order[1])->Image());
  EXPECT_EQ(2, mon->AnswerState);
}

// A round answered: the cards left and the candidates still to deal are what remains, and the
// next question comes from a newly dealt round, its first row first.
TEST_F(Karuta, AnAnsweredRoundDealsTheNextFromTheCandidatesLeft)
{
  // Three of eight phrases are on the page, five wait as candidates; 3 + 5 gives the first count
  // of 8.
  AddPhrases(8);
  main.PlayOrder = {0, 1, 2, 3, 4, 5, 6, 7};
  main.KarutaCards = 3;
  mon->SetReplayInterval(0);
  // The phrases answered below get a score of 100, which lies above this line, and so drop out of
  // the count.
  mon->SetBorderLine(99);
  ShowPage();
  main.PlayOrder = mon->DealKaruta();
  ASSERT_EQ(3u, main.PlayOrder.size());
  EXPECT_EQ(8, mon->RemainingQuestionCount());
  const std::vector<int> first = Game().Cards;
  for (int phrase : first)
    package.Cards.SetDataText(phrase, "DRS=100,DCT=1");
  EXPECT_EQ(5, mon->RemainingQuestionCount());

  // Passed in as the last row of the old round and changed by the call: the new round starts again
  // at row 0.
  int row = 2;
  ASSERT_TRUE(mon->FindNextQuestion(row, 34));
  EXPECT_EQ(0, row);
  ASSERT_EQ(3u, main.PlayOrder.size());
  for (int phrase : main.PlayOrder)
    EXPECT_EQ(first.end(), std::find(first.begin(), first.end(), phrase)) << phrase;
  EXPECT_EQ(3u, Game().CardImages.size());
  // The feedback pictures were taken off the freed cards.
  EXPECT_EQ(mon->tsKarutatori, mon->imKarutatoriAnswer->Parent());
}

TEST_F(Karuta, ANumberKeyTouchesTheCardOfThatNumber)
{
  // Six cards can be named by one key, ten cannot, so the same key is taken in the first pass and
  // left alone in the second.
  for (int count : {6, 10}) {
    package.Cards.Clear();
    AddPhrases(count);
    main.PlayOrder.clear();
    for (int i = 0; i < count; ++i)
      main.PlayOrder.push_back(i);
    main.KarutaCards = count;
    // Empties the game left by the previous pass. The page is already active by then, so its show
    // handler is called directly to build the new cards.
    Game().Clear();
    Game().FreeCardImages();
    mon->pcTopMonitor->SetActivePage(mon->tsKarutatori);
    mon->tsKarutatoriShow(mon->tsKarutatori);
    main.PlayOrder = mon->DealKaruta();
    ASSERT_EQ(static_cast<std::size_t>(count), Game().CardImages.size());
    main.OrderRow = 0;
    mon->ExerciseStep(1);
    ASSERT_EQ(1, mon->AnswerState);
    // The handler changes its argument: 0 means that the key was used up, the old character that
    // it was passed on.
    char key = '3';
    mon->FormKeyPress(mon, key);
    if (count > 9) {
      // Ten cards or more: one key would not name one card.
      EXPECT_EQ('3', key);
      EXPECT_EQ(1, mon->AnswerState);
      continue;
    }
    // The third card as numbered on the page, whichever phrase it holds.
    EXPECT_EQ(0, key);
    // Cards are numbered by their place in CardImages, so key 3 means index 2; the Tag tells which
    // phrase lies there.
    const int third = Game().CardImages[2]->Tag();
    EXPECT_EQ(third, mon->TouchedPhrase);
    EXPECT_EQ(third == main.PlayOrder[0] ? 2 : 4, mon->AnswerState);
    EXPECT_EQ(bvLowered, Game().CardImages[2]->BevelOuter());
    // No card seven among six.
    mon->ExerciseStep(1);
    key = '7';
    mon->FormKeyPress(mon, key);
    EXPECT_EQ('7', key);
    EXPECT_EQ(1, mon->AnswerState);
  }
}

// Checks both pairs of marks, the one for a question out of time and the one for a right answer.
TEST_F(Karuta, TheFeedbackPicturesBlinkOnceASecond)
{
  AddPhrases(4);
  main.PlayOrder = {0, 1, 2, 3};
  ShowPage();
  main.PlayOrder = mon->DealKaruta();
  main.OrderRow = 2;
  mon->ExerciseStep(1);
  TImage* touch = mon->imKarutatoriTouch;
  TImage* answer = mon->imKarutatoriAnswer;
  // Too late: the clock and the bar count down, then the loss blinks against the exclamation.
  clock.Advance(5000);
  EXPECT_EQ(" あと 5 秒 ", mon->lbTimer->Caption());
  EXPECT_TRUE(mon->bvTimerBar->Visible());
  // 5000 + 5100 = 10100 passes the limit of 10000, and the step to state 3 also empties the time
  // caption.
  clock.Advance(5100);
  EXPECT_EQ(3, mon->AnswerState);
  EXPECT_EQ("", mon->lbTimer->Caption());
  std::vector<int> loss, bikkuri;
  for (int i = 0; i < 4; ++i) {
    // A little more than a second, so that the marks change over once per pass: the loss shows
    // first, then the exclamation in its place.
    clock.Advance(1100);
    loss.push_back(mon->imKarutatoriLoss->Visible());
    bikkuri.push_back(mon->imBikkuri->Visible());
  }
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), loss);
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), bikkuri);
  // The marks fill their card less 8 pixels, centred.
  TWinControl* card = mon->imBikkuri->Parent();
  ASSERT_NE(nullptr, card);
  // The shorter side decides, so the mark stays square. A card of 200 x 150 would give 142, placed
  // 29 from the left.
  const int side = std::min(card->ClientWidth(), card->ClientHeight()) - 8;
  EXPECT_EQ(side, mon->imBikkuri->Width());
  EXPECT_EQ((card->ClientWidth() - side) / 2, mon->imBikkuri->Left());

  // Right: the touch mark and the answer mark with the circle take turns.
  main.OrderRow = 0;
  mon->ExerciseStep(1);
  mon->KarutaCardClicked(Card(main.PlayOrder[0])->Image());
  ASSERT_EQ(2, mon->AnswerState);
  std::vector<int> touches, circles;
  for (int i = 0; i < 3; ++i) {
    clock.Advance(1100);
    touches.push_back(touch->Visible());
    circles.push_back(mon->imMaru->Visible());
    // The touch mark and the answer mark are never seen together in these passes, nor are both
    // missing.
    EXPECT_EQ(!touch->Visible(), answer->Visible());
  }
  EXPECT_EQ((std::vector<int>{1, 0, 1}), touches);
  EXPECT_EQ((std::vector<int>{0, 1, 0}), circles);
}

TEST_F(Karuta, AnUndealtPhraseLeavesThePicturesHidden)
{
  AddPhrases(8);
  main.PlayOrder = {0, 1, 2, 3, 4, 5, 6, 7};
  main.KarutaCards = 3;
  ShowPage();
  // In the order 0 to 7 a row number is also its phrase number, so the phrase found without a card
  // can be used as the row to ask.
  int undealt = -1;
  for (int p = 0; p < 8; ++p)
    if (!Card(p))
      undealt = p;
  ASSERT_GE(undealt, 0);
  main.OrderRow = undealt;
  mon->ExerciseStep(1);
  // Long enough for the limit of 10000 and a blink after it. With no card to lie on, the marks
  // must stay on the page and hidden even then.
  clock.Advance(12000);
  EXPECT_EQ(3, mon->AnswerState);
  EXPECT_EQ(mon->tsKarutatori, mon->imKarutatoriLoss->Parent());
  EXPECT_FALSE(mon->imKarutatoriLoss->Visible());
  EXPECT_FALSE(mon->imBikkuri->Visible());
}

// The marks lie on the cards as their children, so they have to go back to the page, hidden,
// before the old cards are freed.
TEST_F(Karuta, ANewRoundDoesNotFreeThePicturesOnItsCards)
{
  AddPhrases(6);
  main.PlayOrder = {0, 1, 2, 3, 4, 5};
  main.KarutaCards = 3;
  ShowPage();
  main.PlayOrder = mon->DealKaruta();
  main.OrderRow = 0;
  mon->ExerciseStep(1);
  mon->KarutaCardClicked(Card(main.PlayOrder[0])->Image());
  // Makes sure that a mark really lies on a card; otherwise the next round would have nothing to
  // rescue.
  ASSERT_NE(mon->tsKarutatori, mon->imMaru->Parent());
  ASSERT_TRUE(Game().NextRound());
  for (TImage* picture : {mon->imKarutatoriAnswer, mon->imKarutatoriLoss, mon->imKarutatoriTouch,
                          mon->imBikkuri, mon->imMaru, mon->imRedCross}) {
    EXPECT_EQ(mon->tsKarutatori, picture->Parent());
    EXPECT_FALSE(picture->Visible());
  }
  EXPECT_TRUE(Has(main.Calls, "SetPlayOrderItems(3)"));
}

// BeginCardEvent and EndCardEvent bracket a card's own event handler. Cards freed in between are
// hidden at once but deleted at the end, because the handler is still running on one of them.
TEST_F(Karuta, ACardFreedWhileItsClickRunsGoesOnceTheClickIsOver)
{
  AddPhrases(4);
  main.PlayOrder = {0, 1, 2, 3};
  ShowPage();
  TImageField* card = Game().CardImages[0];
  // Copied now, since the card may not be touched once EndCardEvent has deleted it. The owner is
  // then asked by name.
  const AnsiString name = card->Name();
  Game().BeginCardEvent();
  Game().FreeCardImages();
  EXPECT_EQ(card, mon->tsKarutatori->FindComponent(name));
  EXPECT_FALSE(card->Visible());
  Game().EndCardEvent();
  EXPECT_EQ(nullptr, mon->tsKarutatori->FindComponent(name));
}

TEST_F(Karuta, ARightClickAfterTheAnswerShowsThePhrasesCard)
{
  AddPhrases(3);
  main.PlayOrder = {0, 1, 2};
  main.RepeatCount = 5;
  ShowPage();
  main.OrderRow = 0;
  mon->ExerciseStep(1);
  // While the question runs, the right button shows nothing.
  mon->KarutaCardMouseUp(Card(1)->Image(), mbRight, TShiftState(), 5, 5);
  EXPECT_FALSE(Has(main.Calls, "SetRepeatCount(1)"));
  mon->ExerciseStep(4);
  main.Calls.clear();
  AnsiString shown;
  ModalResponder r;
  r.Expect("TfrmCard", [&](FormDriver& d) {
    // Copied inside the answer, while the dialog is still open; the form may be gone once the call
    // returns.
    shown = static_cast<TfrmCard&>(d.Form()).Card.MainText;
    return mrOk;
  });
  mon->KarutaCardMouseUp(Card(1)->Image(), mbRight, TShiftState(), 5, 5);
  EXPECT_EQ("word 1", shown);
  // The repeat count is set to 1 while the card is shown and then back to the 5 it had. The list
  // is exact, so no other call may reach the window in between.
  EXPECT_EQ((std::vector<std::string>{"SetRepeatCount(1)", "SetRepeatCount(5)"}), main.Calls);
}

TEST_F(Karuta, HidingTheMonitorForgetsTheCards)
{
  AddPhrases(4);
  main.PlayOrder = {0, 1, 2, 3};
  ShowPage();
  ASSERT_FALSE(Game().CardImages.empty());
  main.OrderRow = 0;
  mon->ExerciseStep(1);
  mon->FormHide(mon);
  EXPECT_TRUE(Game().CardImages.empty());
  EXPECT_TRUE(Game().Candidates.empty());
  EXPECT_EQ(nullptr, mon->tsKarutatori->FindComponent("Karuta0"));
  EXPECT_EQ(mon->tsKarutatori, mon->imKarutatoriAnswer->Parent());
  // Clears again with no cards left; the call has to cope with an empty game.
  mon->ClearKarutaCards();
}

// The karuta page with its numbered cards, for looking at by eye. Runs only when asked for, with
// ORVA_SHOT_DIR naming the folder for karuta.png:
//   ORVA_SHOT_DIR=/tmp/steps QT_QPA_PLATFORM=xcb DISPLAY=:67 test_monitor
//     --gtest_filter='Karuta.Screenshot'
TEST_F(Karuta, Screenshot)
{
  // Without the variable the test ends as skipped before it writes a file or opens a window.
  const char* dir = std::getenv("ORVA_SHOT_DIR");
  if (!dir)
    GTEST_SKIP() << "ORVA_SHOT_DIR not set";
  ForceDirectories("C:\\pics");
  const TColor colours[] = {clRed, clGreen, clBlue, clTeal, clPurple, clOlive, clMaroon, clNavy};
  // Draws eight plain pictures, ellipses for the odd numbers and rectangles for the even ones,
  // named as AddPhrases names them. They are saved before the deal, so that the cards find them.
  for (int i = 0; i < 8; ++i) {
    TBitmap bmp;
    bmp.SetSize(160, 120);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 160, 120));
    c->Brush()->SetColor(colours[i]);
    c->Pen()->SetColor(clBlack);
    if (i % 2)
      c->Ellipse(30, 15, 130, 105);
    else
      c->FillRect(TRect(40, 20, 120, 100));
    bmp.SaveToFile("C:\\pics\\p" + std::to_string(i) + ".bmp");
  }
  AddPhrases(8);
  main.PlayOrder = {0, 1, 2, 3, 4, 5, 6, 7};
  main.KarutaCards = 8;
  mon->ShowForm();
  ShowPage();
  main.PlayOrder = mon->DealKaruta();
  main.OrderRow = 0;
  mon->ExerciseStep(1);
  const int wrong = main.PlayOrder[1];
  mon->KarutaCardClicked(Card(wrong)->Image());
  // One blink turn after the wrong touch, so the first set of marks is showing when the picture is
  // taken.
  clock.Advance(1100);
  auto shoot = [&](const char* name) {
    // Lets Qt work off its pending layout and paint events before the window is grabbed. The
    // virtual clock stands still meanwhile, so the marks do not change over.
    for (int i = 0; i < 30; ++i)
      QApplication::processEvents();
    const QPixmap shot = mon->Widget()->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit((std::string(dir) + "/" + name).c_str())));
  };
  shoot("karuta.png");
  // A second later the cross and the exclamation take their turn.
  clock.Advance(1100);
  shoot("karuta-marks.png");
}

}  // namespace
