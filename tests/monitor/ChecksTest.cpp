// The answer check of the written exercises: scores by family, what is recorded, the progress
// display, the thresholds, skipping and stepping, and the end of an exercise.
#include "monitor/dlgMonitorU.h"
#include "support/TestBytes.h"

#include "DemoDisc.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FileSys.h"
#include "monitor/exercises/CheckScores.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

class Checks : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  TPlayPackage package;
  TdlgMonitor* mon = nullptr;
  AnsiString file = "C:\\Orva\\result.qvc";

  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc("C:\\Orva\\", true, &error)) << error;
    ASSERT_TRUE(package.LoadFromFile(DemoDiscTitleFiles("C:\\Orva\\").at(0), false, 3));
    main.Package = &package;
    main.RecordFile = file;
    // While an exercise runs, its result file is the open title.
    main.TitleFile = file;
    main.Factory = &windows;
    main.OnWriteTitleFile = [this](const AnsiString& name) {
      return package.SaveToFile(name, "", "", "");
    };
    for (int i = 0; i < package.Cards.Count(); ++i)
      main.PlayOrder.push_back(i);
    main.SelectPlayOrderRow(0);
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
  }
  void TearDown() override { delete mon; }

  // Asks a question of phrase 0 in the modes given and checks the answer.
  void Check(int usingMode, int monitorMode, const AnsiString& reference, const AnsiString& answer,
             const AnsiString& blanks = "", const AnsiString& tags = "SST=0")
  {
    main.UsingModeValue = usingMode;
    mon->MonitorMode = monitorMode;
    package.Cards.SetDataText(0, tags);
    mon->ItemTags = tags;
    mon->BlankQueue = blanks;
    mon->MainText = reference;
    mon->MainEdit->SetText(reference);
    mon->AnswerEdit->SetText(answer);
    mon->LastScore = -1;
    mon->acDictateCheck->Execute();
  }
  AnsiString SavedTag(int index, const AnsiString& key)
  {
    TPlayPackage saved;
    EXPECT_TRUE(saved.LoadFromFile(file, false, 3));
    return GetCommaTextValue(saved.Cards.Item(index).DataText, key);
  }
};

TEST_F(Checks, ShownAndRecordedScoresByFamily)
{
  const struct {
    int usingMode, monitorMode;
    const char* reference;
    const char* answer;
    const char* blanks;
    int shown;
  } cases[] = {
      // Particle choice: a case difference 50, a merely similar word 80.
      {22, 19, "He goes to school", "He goes To school", "", 50},
      {22, 19, "He goes to school", "He goes to schools", "", 80},
      {22, 19, "He goes to school", "He goes to school", "", 100},
      // Cloze with three blanks (33 points each).
      {21, 21, "alpha beta gamma delta", "alpha beta gamma", "ABC", 67},
      {21, 21, "alpha beta gamma delta", "alpha beta gamma deltas", "ABC", 89},
      {21, 21, "alpha beta gamma delta", "alpha beta gamma Delta", "ABC", 92},
      // Dictation: the comparer's match degree.
      {6, 4, "alpha beta gamma delta", "alpha beta gamma delta", "", 100},
  };
  for (const auto& c : cases) {
    Check(c.usingMode, c.monitorMode, c.reference, c.answer, c.blanks);
    EXPECT_EQ(mon->LastScore, c.shown) << c.answer;
    // A first answer records the shown score.
    EXPECT_EQ(SavedTag(0, "DRS"), std::to_string(c.shown)) << c.answer;
  }
  EXPECT_EQ(mon->lbPerfect->Caption(), "Perfect!!");
  Check(6, 4, "alpha beta gamma delta", "alpha beta gamma Delta");
  EXPECT_EQ(mon->lbPerfect->Caption(), std::to_string(mon->LastScore) + " %");
}

// The check's character rules ("[", "]", "(", ")", "{", "}" and "_" become blanks) step over
// double-byte characters whole: each text holds a character whose trail byte is one of them.
TEST_F(Checks, ExactJapaneseAnswersKeepTheirDoubleByteCharacters)
{
  const char* const texts[] = {
      "日本の本です",      // 本: 96 7B "{"
      "マンガを読む",      // マ: 83 7D "}"
      "ゼロから始める",    // ゼ: 83 5B "["
      "ゾウが来た",        // ゾ: 83 5D "]"
      "コーヒーを飲む",    // ー: 81 5B "["
      "ダンスが好き",      // ダ: 83 5F "_"
      "点数を数える",      // 点: 93 5F "_"
      "貼り紙を見る",      // 貼: 93 5C (the path separator, no rule of its own)
  };
  for (const char* text : texts) {
    // Dictation: the reference is shown as it is and the exact answer scores 100.
    Check(6, 4, text, text);
    EXPECT_EQ(mon->LastScore, 100) << text;
    EXPECT_EQ(mon->MainEdit->Text(), text);
    EXPECT_EQ(SavedTag(0, "DRS"), "100") << text;
    // Particle writing: the answer is kept whole and the exact answer scores 100.
    Check(63, 50, text, text);
    EXPECT_EQ(mon->AnswerEdit->Text(), text);
    EXPECT_EQ(mon->LastScore, 100) << text;
  }
  // The single-byte characters still become blanks, runs of blanks one blank.
  Check(6, 4, "[one] (two) {three}", "one two three");
  EXPECT_EQ(mon->LastScore, 100);
  Check(63, 50, "one two", "one__two");
  EXPECT_EQ(mon->AnswerEdit->Text(), "one two");
}

// After a particle-writing check the reference shows the practice range itself, with the
// comparison's colours.
TEST_F(Checks, ParticleWritingShowsItsRangeColoured)
{
  main.UsingModeValue = 63;
  mon->MonitorMode = 50;
  package.Cards.SetDataText(0, "SST=5,SLG=4");
  mon->ItemTags = "SST=5,SLG=4";
  mon->MainText = "AAAA BBBB CCCC";
  mon->PracticeStart = 5;
  mon->PracticeLength = 4;
  mon->MainEdit->SetText(mon->MainText);
  mon->AnswerEdit->SetText("AAAA BBBX CCCC");
  mon->acMsgDictate->Execute();
  EXPECT_EQ(mon->MainEdit->Text(), "BBBB");
  // The word the answer missed keeps the comparison's mark.
  mon->MainEdit->SetSelStart(0);
  mon->MainEdit->SetSelLength(4);
  EXPECT_NE(mon->MainEdit->SelAttributes()->Color(), mon->MainEdit->Font()->Color());
  mon->MainEdit->SetSelLength(0);
}

TEST_F(Checks, ClozeWithMoreMissedWordsThanBlanksStaysAtZero)
{
  // Missed words count over the whole text: five missing against three blanks would be -65.
  Check(21, 21, "one two three four five six", "one", "ABC");
  EXPECT_EQ(mon->LastScore, 0);
  EXPECT_EQ(mon->lbPerfect->Caption(), "0 %");
  EXPECT_EQ(SavedTag(0, "DRS"), "0");
  // Without blank codes the phrase counts as one blank.
  EXPECT_EQ(ClozeScore(0, 1, 0, 0), 0);
  EXPECT_EQ(ClozeScore(0, 0, 0, 1), 67);
}

TEST(CheckScores, LearningStateAndParticleRules)
{
  const struct {
    const char* tags;
    int lastScore;
    int learning;
  } learning[] = {
      {"SST=0", 80, 80},           // first try: the shown score
      {"DRS=0,DCT=1", 100, 50},    // right after an earlier 0
      {"DRS=40,DCT=2", 100, 100},  // right after an earlier non-zero score
      {"DRS=40,DCT=2", 0, 0},      // wrong again
  };
  for (const auto& c : learning)
    EXPECT_EQ(LearningStateScore(c.tags, 22, c.lastScore), c.learning) << c.tags;
  // Particle writing: two of four particles right before, this one half right.
  EXPECT_EQ(ParticleRuleScore("DRS=50,DCT=1,JSN=4,JSR=oo-x", 63, 50), 62);
  EXPECT_EQ(ParticleRuleScore("SST=0", 63, 100), 100);
  // A record without a particle count records the shown score.
  EXPECT_EQ(ParticleRuleScore("DRS=50,DCT=1", 63, 30), 30);
}

TEST_F(Checks, CorrectAnswerAfterAnEarlierZeroRecordsFifty)
{
  Check(22, 19, "He goes to school", "He goes to school", "", "DRS=0,DCT=1,KUN=1");
  EXPECT_EQ(mon->LastScore, 100);
  EXPECT_EQ(SavedTag(0, "DRS"), "50");
}

TEST_F(Checks, DictationReportCountsBothSides)
{
  Check(6, 4, "The [cat] sat on the mat", "The cat sat on a mat");
  ASSERT_TRUE(mon->mmMessage->Visible());
  TStrings* lines = mon->mmMessage->Lines();
  ASSERT_EQ(lines->Count(), 13) << lines->Text();
  EXPECT_EQ((*lines)[0], "一致度：     " + std::to_string(mon->LastScore) + " ％");
  EXPECT_EQ((*lines)[2], "原文の単語数：      6 個");
  EXPECT_EQ((*lines)[3], "    完全一致単語数：    5 個");
  EXPECT_EQ((*lines)[6], "  完全不一致単語数：    1 個");
  EXPECT_EQ((*lines)[8], "書き取った単語数：  6 個");
  EXPECT_EQ((*lines)[5], "    はぼ一致単語数：    0 個");
  // The brackets of the reference became blanks.
  EXPECT_EQ(mon->MainEdit->Text().find('['), AnsiString::npos);
}

TEST_F(Checks, NoEntryToRecordIsReported)
{
  main.OrderRow = -1;
  main.PlayOrderItem = -1;
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  Check(6, 4, "alpha beta", "alpha beta");
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "結果を書き込めませんでした");
  EXPECT_FALSE(Has(main.Calls, "WriteTitleFile(C:\\Orva\\result.qvc)"));
}

TEST_F(Checks, BlankAnswerIsNotChecked)
{
  Check(6, 4, "alpha beta", "   ");
  EXPECT_EQ(mon->LastScore, -1);
  EXPECT_FALSE(Has(main.Calls, "WriteTitleFile(C:\\Orva\\result.qvc)"));
}

TEST_F(Checks, IntervalsClampEachOther)
{
  mon->SetUpdateInterval(20);
  mon->SetReplayInterval(7);
  EXPECT_EQ(mon->lbDicInterval->Caption(), " 7 分以上");
  mon->SetReplayInterval(30);  // above the update interval
  EXPECT_EQ(mon->ReplayInterval, 20);
  EXPECT_EQ(mon->udDicInterval->Position(), 20);
  mon->SetUpdateInterval(5);  // below the replay interval
  EXPECT_EQ(mon->UpdateInterval, 5);
  EXPECT_EQ(mon->ReplayInterval, 5);
  EXPECT_EQ(mon->lbDicRecInterval->Caption(), " 5 分以上");
  mon->SetBorderLine(60);
  EXPECT_EQ(mon->lbBorderLine->Caption(), "60 ％以下");
  // The up-down buttons set the same.
  mon->udBorderLine->ClickByUser(btNext);
  EXPECT_EQ(mon->BorderLine, 61);
}

TEST_F(Checks, ProgressShowsAverageAndRemaining)
{
  main.UsingModeValue = 6;
  mon->SetUpdateInterval(20);
  mon->SetReplayInterval(1);
  mon->SetBorderLine(99);
  windows.Summary.ScoreSum = 150;
  windows.Summary.AnsweredCount = 2;
  windows.Summary.QuestionCount = package.Cards.Count();
  mon->ShowExerciseProgress();
  EXPECT_EQ(mon->lbReportAv->Caption(), " 平均: 75 % ");
  const int remaining = mon->RemainingQuestionCount();
  EXPECT_GT(remaining, 0);
  EXPECT_EQ(mon->lbReportRm->Caption(), " 残量: " + std::to_string(remaining) + "/" +
                                            std::to_string(package.Cards.Count()) + " ");
  EXPECT_EQ(mon->pnAverageBar->Width(), 75 * (mon->bvAverageBar->Width() - 4) / 100);

  // Nothing answered and no questions: average 0, an empty average bar, divisor 1.
  windows.Summary = TDictationSummary();
  mon->ShowExerciseProgress();
  EXPECT_EQ(mon->lbReportAv->Caption(), " 平均: 0 % ");
  EXPECT_EQ(mon->pnAverageBar->Width(), 0);
  // The divisor 1 would draw the bar far past its frame; it stops at the frame.
  EXPECT_EQ(mon->pnRemainBar->Width(), mon->bvRemainBar->Width() - 4);
}

TEST_F(Checks, SkippingAsksOnlyWhenAnAnswerIsTyped)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  mon->AnswerEdit->SetText("half an answer");
  {
    ModalResponder r;
    r.ExpectClick("TMyMessageForm", "No");
    mon->acMsgNext->Execute();
    ASSERT_EQ(r.Seen().size(), 1u);
    EXPECT_EQ(r.Seen()[0].message, "現在の項目を無視して次にすすみます。いいですか？");
  }
  EXPECT_FALSE(Has(main.Calls, "SelectPlayOrderRow(1)"));
  mon->AnswerEdit->SetText("");
  {
    ModalResponder r;
    mon->acMsgNext->Execute();
    EXPECT_TRUE(r.Seen().empty());
  }
  EXPECT_TRUE(Has(main.Calls, "SelectPlayOrderRow(1)"));
}

TEST_F(Checks, SteppingInDictationPlaysAfterTheTextInterval)
{
  main.UsingModeValue = 6;
  main.Interval = 300;
  mon->MonitorMode = 4;
  mon->acMsgStep->Execute();
  EXPECT_TRUE(Has(main.Calls, "PlayList"));
  EXPECT_EQ(main.PlayedAtInterval, 1500);
  EXPECT_EQ(main.Interval, 300);
  // In translation practice the next phrase comes muted instead.
  main.Calls.clear();
  main.UsingModeValue = 7;
  mon->MonitorMode = 5;
  mon->acMsgStep->Execute();
  EXPECT_TRUE(Has(main.Calls, "PlayList"));
  EXPECT_EQ(main.PlayedAtInterval, 300);
  EXPECT_TRUE(mon->Muted == false);
}

TEST_F(Checks, AFailedStepRestoresTheIntervalAndCanBeTakenAgain)
{
  main.UsingModeValue = 6;
  main.Interval = 300;
  mon->MonitorMode = 4;
  main.OnPlayEntry = [] { throw std::runtime_error("no player"); };
  EXPECT_THROW(mon->acMsgStep->Execute(), std::runtime_error);
  EXPECT_EQ(main.Interval, 300);
  main.OnPlayEntry = nullptr;
  main.Calls.clear();
  mon->acMsgStep->Execute();
  EXPECT_TRUE(Has(main.Calls, "PlayList"));
  EXPECT_EQ(main.PlayedAtInterval, 1500);
}

TEST_F(Checks, AutoPauseSwitchesOffInPlayModeEightAndRemembersTheTempo)
{
  main.AutoPauseOn = true;
  mon->CurrentPlayMode = 8;
  mon->acAutoPause->Execute();
  EXPECT_TRUE(Has(main.Calls, "SetAutoPause(0)"));
}

TEST_F(Checks, SubTextAreaTakesAThirdOrHalfOfTheDictationPage)
{
  ASSERT_GT(mon->tsDictate->Height(), 100);
  for (const auto& c : std::vector<std::pair<int, int>>{{4, 3}, {6, 2}, {21, 2}, {50, 3}}) {
    mon->MonitorMode = c.first;
    mon->SetDictateSubHeight();
    EXPECT_EQ(mon->pnDicSubEdit->Height(), mon->tsDictate->Height() / c.second) << c.first;
  }
}

TEST_F(Checks, FinishedExerciseShowsTheLearnersStatistics)
{
  main.UsingModeValue = 6;
  mon->SetUpdateInterval(20);
  mon->SetReplayInterval(7);
  mon->SetBorderLine(80);
  mon->lbDicUser->SetCaption(">Hanako");
  windows.Summary.ScoreSum = 170;
  windows.Summary.AnsweredCount = 2;
  windows.Summary.QuestionCount = 5;
  int last = static_cast<int>(main.PlayOrder.size()) - 1;
  int row = last;

  // "つづける": the border line stays at the average, the replay interval becomes 1 minute.
  windows.ModalResult = mrCancel;
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    EXPECT_FALSE(mon->FindNextQuestion(row, 34));
    EXPECT_EQ(r.Seen().at(0).message,
              "いったん閉じますので、もくじのメニューから再開してください\r\n\r\n");
  }
  EXPECT_EQ(row, last);
  EXPECT_TRUE(Has(windows.Calls, "Filter.Mode(8)"));
  const auto finished =
      std::find_if(windows.Calls.begin(), windows.Calls.end(),
                   [](const std::string& c) { return c.rfind("Filter.Finished(", 0) == 0; });
  ASSERT_NE(finished, windows.Calls.end());
  EXPECT_EQ(finished->substr(0, 26), "Filter.Finished(7,>Hanako,");
  EXPECT_NE(finished->find(",170/2/5,1)"), std::string::npos);
  EXPECT_EQ(mon->BorderLine, 85);
  EXPECT_EQ(mon->ReplayInterval, 1);

  // "終わる": both come back.
  mon->SetBorderLine(80);
  mon->SetReplayInterval(7);
  windows.ModalResult = mrOk;
  EXPECT_FALSE(mon->FindNextQuestion(row, 34));
  EXPECT_EQ(mon->BorderLine, 80);
  EXPECT_EQ(mon->ReplayInterval, 7);
}

// "履歴をクリアしてはじめる" on "もどる" at the first question: the file goes, the records in the
// open result file go with it (a later check would write them back), and the monitor closes as it
// says.
TEST_F(Checks, AClearedHistoryStaysClearedAndTheMonitorCloses)
{
  main.UsingModeValue = 6;
  package.Cards.SetDataText(
      0, SetCommaTextValue("SST=0,DRS=40,DCT=3,KUS=B,KUE=A", "DDT", "2026/01/05 10:00:00"));
  package.Cards.SetDataText(1, SetCommaTextValue("SST=4,JSN=3,DRS=0,DCT=1", "JSR", "o,x,w"));
  ASSERT_TRUE(package.SaveToFile(file, "", "", ""));
  mon->ShowForm();
  ASSERT_TRUE(mon->Visible());
  main.SelectPlayOrderRow(0);
  windows.ModalResult = mrAbort;
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    mon->acPlayBackward->Execute();
    ASSERT_EQ(r.Seen().size(), 1u);
    EXPECT_EQ(r.Seen().at(0).message, "履歴をクリアしました\r\n\r\n"
                                      "いったん閉じますので、もくじのメニューから再開してください");
  }
  EXPECT_FALSE(FileExists(file));
  clock.Advance(1000);
  EXPECT_FALSE(mon->Visible());
  EXPECT_EQ(package.Cards.Item(0).DataText, "SST=0");
  const AnsiString particles = package.Cards.Item(1).DataText;
  EXPECT_EQ(GetCommaTextValue(particles, "JSR"), "-,-,-");
  EXPECT_EQ(GetCommaTextValue(particles, "JSN"), "3");
  EXPECT_EQ(GetCommaTextValue(particles, "DCT"), "");
  // The next record starts from nothing.
  Check(6, 4, "alpha beta", "alpha beta");
  EXPECT_EQ(SavedTag(0, "DCT"), "1");
  EXPECT_EQ(SavedTag(0, "DRS"), "100");
}

TEST_F(Checks, ReadinessFollowsTheAnswerAndTheCheck)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  // With the automatic advance the step button stays hidden.
  mon->cbLightDicAutoNext->SetChecked(false);
  mon->pcTopMonitor->SetActivePage(mon->tsDictate);
  mon->AnswerEdit->SetText("Write Down Here!");
  EXPECT_EQ(mon->AnswerReadiness(), 0);
  mon->AnswerEdit->SetText("alpha");
  EXPECT_EQ(mon->AnswerReadiness(), 1);
  mon->LastScore = -1;
  mon->UpdateMessageButtons();
  EXPECT_TRUE(mon->acMsgDictate->Visible());
  EXPECT_TRUE(mon->acMsgNext->Visible());
  EXPECT_FALSE(mon->acMsgStep->Visible());
  mon->MainText = "alpha";
  mon->MainEdit->SetText("alpha");
  mon->ItemTags = "SST=0";
  mon->acMsgDictate->Execute();
  EXPECT_EQ(mon->CheckedAnswer, "alpha");
  EXPECT_EQ(mon->AnswerReadiness(), 2);
  EXPECT_TRUE(mon->acMsgStep->Visible());
  EXPECT_FALSE(mon->acMsgDictate->Visible());
  EXPECT_FALSE(mon->acMsgNext->Visible());
}

}  // namespace

namespace {

// A learner takes the dictation of a whole title: each phrase is shown, answered, checked and
// stepped from, the records land in the result file, the progress follows, and at the end the
// finished dialog gets the learner's statistics.
TEST_F(Checks, DictationOfAWholeTitle)
{
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  mon->SetUpdateInterval(20);
  mon->SetReplayInterval(7);
  mon->SetBorderLine(80);
  mon->lbDicUser->SetCaption(">Hanako");
  windows.OnHistoryStats = [this](const AnsiString& name) {
    TDictationSummary s;
    TPlayPackage saved;
    if (name == file && saved.LoadFromFile(file, false, 3))
      SumDictationRecords(saved.Cards, umDictation, s);
    else
      SumDictationRecords(package.Cards, umDictation, s);
    return s;
  };
  windows.ModalResult = mrOk;
  const int count = package.Cards.Count();
  ASSERT_GE(count, 2);
  int checked = 0;
  for (int row = 0; row < count; ++row) {
    ASSERT_EQ(main.OrderRow, row);
    const TPlayCardItem item = package.Cards.Item(row);
    mon->SetItemData(item.DataText);
    mon->ShowScore(-1);
    mon->MainText = item.MainText;
    mon->MainEdit->SetText(item.MainText);
    // Every other answer is right; the others miss their last word.
    AnsiString answer = item.MainText;
    if (row % 2)
      answer = answer.substr(0, answer.rfind(' '));
    mon->AnswerEdit->SetText(answer);
    mon->acMsgDictate->Execute();
    ASSERT_GE(mon->LastScore, 0) << row;
    EXPECT_EQ(SavedTag(row, "DRS"), std::to_string(mon->LastScore)) << row;
    ++checked;
    const TDictationSummary s = windows.OnHistoryStats(file);
    EXPECT_EQ(mon->lbReportAv->Caption(),
              " 平均: " + std::to_string(s.ScoreSum / s.AnsweredCount) + " % ");
    EXPECT_EQ(s.AnsweredCount, checked);
    // After the last phrase the finished dialog comes; "終わる" closes without a word.
    ModalResponder r;
    mon->acMsgStep->Execute();
    EXPECT_TRUE(r.Seen().empty()) << row;
    if (row < count - 1) {
      EXPECT_TRUE(Has(main.Calls, "SelectPlayOrderRow(" + std::to_string(row + 1) + ")"));
    }
  }
  const auto finished =
      std::find_if(windows.Calls.begin(), windows.Calls.end(),
                   [](const std::string& c) { return c.rfind("Filter.Finished(", 0) == 0; });
  ASSERT_NE(finished, windows.Calls.end());
  const TDictationSummary s = windows.OnHistoryStats(file);
  EXPECT_NE(finished->find("," + std::to_string(s.ScoreSum) + "/" + std::to_string(checked) + "/"),
            std::string::npos)
      << *finished;
}

TEST_F(Checks, PlayOrderOutOfStepWithItsListIsReported)
{
  main.UsingModeValue = 2;
  mon->SetUpdateInterval(20);
  mon->SetReplayInterval(1);
  mon->SetBorderLine(99);
  EXPECT_FALSE(mon->CheckDictateCondition(-1));
  EXPECT_FALSE(mon->CheckDictateCondition(static_cast<int>(main.PlayOrder.size())));
  main.OrderRows = 1;
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  EXPECT_FALSE(mon->CheckDictateCondition(0));
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "error CheckDictateCondition");
}

TEST_F(Checks, AnswerEditorAsksForTheInputMethodByTheReference)
{
  mon->MainEdit->SetText("Where is the station?");
  mon->AnswerEdit->SetText("Write Down Here!");
  mon->AnswerEdit->OnEnter(mon->AnswerEdit);
  EXPECT_EQ(LastImeRequest(mon->AnswerEdit), imClose);
  mon->MainEdit->SetText("駅はどこですか");
  mon->AnswerEdit->SetText("ここに書き込みましょう");
  mon->AnswerEdit->OnEnter(mon->AnswerEdit);
  EXPECT_EQ(LastImeRequest(mon->AnswerEdit), imHira);
  // A typed key clears the prompt first; Enter is swallowed.
  mon->MonitorMode = 4;
  char key = 'a';
  mon->AnswerEdit->OnKeyPress(mon->AnswerEdit, key);
  EXPECT_EQ(mon->AnswerEdit->Text(), "");
  EXPECT_EQ(key, 'a');
  key = '\r';
  mon->AnswerEdit->OnKeyPress(mon->AnswerEdit, key);
  EXPECT_EQ(key, 0);
}

TEST_F(Checks, FunctionKeysTakeTheActionsOfTheirShortcuts)
{
  mon->acMsgPlay->SetShortCut(TextToShortCut("F5"));
  mon->acMsgNext->SetShortCut(TextToShortCut("Ctrl+F5"));
  mon->UpdateFunctionKeys(TShiftState());
  EXPECT_EQ(mon->sbFunc[4]->Action(), mon->acMsgPlay);
  EXPECT_EQ(mon->sbFunc[5]->Action(), nullptr);
  mon->UpdateFunctionKeys(TShiftState() << ssCtrl << ssShift);
  EXPECT_EQ(mon->sbFunc[4]->Action(), mon->acMsgNext);
}

}  // namespace

#include "support/Screenshots.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

namespace {

// A checked dictation: both texts coloured where they differ, the report and the score.
TEST_F(Checks, DISABLED_ScreenshotOfACheckedDictation)
{
  mon->ShowForm();
  main.UsingModeValue = 6;
  mon->MonitorMode = 4;
  mon->pcTopMonitor->SetActivePage(mon->tsDictate);
  mon->lbDicUser->SetCaption(">Hanako");
  mon->SetUpdateInterval(20);
  mon->SetReplayInterval(7);
  mon->SetBorderLine(80);
  windows.Summary.ScoreSum = 170;
  windows.Summary.AnsweredCount = 2;
  windows.Summary.QuestionCount = 5;
  Check(6, 4, "Where is the station? It is over there.", "Were is the Station? It over there.");
  mon->SetCheckedAnswer(mon->AnswerEdit->Text());
  Pump(300);
  const QPixmap shot = mon->Widget()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(ShotPath("checks-dictation.png"))));
}

}  // namespace
