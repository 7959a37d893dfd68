// The real main window and the real monitor run an exercise started as the user starts it (the
// learner page, the exercise settings and the learning-history window answered by fakes): the
// light dictation's question runs against the time limit of the level chosen.
#include "DemoDisc.h"
#include "RealWindowsApp.h"
#include "foundation/controls/LightDictate.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ExercisesTogether : public RealWindowsApp<TFakeWindowFactory> {
protected:
  // The greetings title opened from the title page and stopped; Taro's result file for Mode is
  // made by the history window's start.
  void StartForTaro(TUsingMode Mode)
  {
    ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(0, Mode));
    F().StartUsingMode(Mode);
    ASSERT_EQ(F().UsingMode, Mode);
  }
};

TEST_F(ExercisesTogether, ALightDictationQuestionLeftUntypedTimesOutAtTheLevelsLimit)
{
  // The fifth level: five seconds a question.
  windows.Level = 4;
  windows.HistoryAnswer.Average = 70;
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  // The learner and the border line of the history reached the dictation page.
  EXPECT_EQ(M().lbDicUser->Caption(), ">Taro");
  EXPECT_EQ(M().BorderLine, F().BorderLine);
  EXPECT_EQ(M().lbBorderLine->Caption(), IntToStr(F().BorderLine) + " ％以下");
  EXPECT_EQ(M().BaseTimeLimit, 5000);

  const AnsiString first = M().MainText;
  ASSERT_FALSE(first.empty());
  // Nothing typed: the time presses errors in one by one, never more than five, while the
  // seconds left count down.
  bool countedDown = false;
  int t = 0;
  for (; t < 8000 && M().LightDictate->ErrorCount() < 10; t += 50) {
    EXPECT_LE(M().LightDictate->ErrorCount(), 5) << t;
    countedDown = countedDown || M().lbTimer->Caption() == " あと 2 秒 ";
    clock.Advance(50);
  }
  EXPECT_TRUE(countedDown);
  // Out of time: the question counts as all wrong, and its phrase is still the one asked.
  ASSERT_EQ(M().LightDictate->ErrorCount(), 10);
  EXPECT_LE(t, 5500);
  EXPECT_EQ(M().MainText, first);
  // The next question follows with a fresh count.
  for (int u = 0; u < 6000 && M().MainText == first; u += 50)
    clock.Advance(50);
  EXPECT_NE(M().MainText, first);
  EXPECT_LT(M().LightDictate->ErrorCount(), 10);
}

// A monitor as wide as an 800-pixel screen: the hour-long level's seconds left end inside the
// dictation page, their bar still clear of the remaining count on its left.
TEST_F(ExercisesTogether, TheSecondsLeftOfAnHourLongQuestionEndInsideAMonitorOfTheSmallScreen)
{
  windows.Level = 5;
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  M().SetBounds(0, 0, 800, 600);
  Application->ProcessMessages();
  clock.Advance(1000);
  const AnsiString shown = M().lbTimer->Caption();
  ASSERT_NE(shown.find(" 秒 "), AnsiString::npos) << shown;
  EXPECT_GT(M().lbTimer->Width(), 0);
  EXPECT_LE(M().lbTimer->Left() + M().lbTimer->Width(), M().pnDictate->ClientWidth()) << shown;
  const TLabel* remaining = M().lbReportRm;
  EXPECT_GE(M().bvTimerBar->Left(), remaining->Left() + remaining->Width());
  EXPECT_LE(M().lbTimer->Left(), M().bvTimerBar->Left() + M().bvTimerBar->Width() + 4);
  EXPECT_LE(M().pnTimerBar->Left() + M().pnTimerBar->Width(),
            M().bvTimerBar->Left() + M().bvTimerBar->Width());
}

TEST_F(ExercisesTogether, TheRemainingCountFallsWithEachQuestionAnswered)
{
  windows.Summary.QuestionCount = 5;
  // Taro's average so far is the border line the dictation page shows.
  windows.HistoryAnswer.Average = 95;
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  EXPECT_EQ(M().lbDicUser->Caption(), ">Taro");
  EXPECT_EQ(M().lbBorderLine->Caption(), "95 ％以下");
  EXPECT_EQ(M().lbReportRm->Caption(), " 残量: 5/5 ");
  // Each question's answer typed without a slip: scored 100, and the phrase leaves the count.
  for (const char* remaining : {" 残量: 4/5 ", " 残量: 3/5 "}) {
    TLightDictate& typing = *M().LightDictate;
    const AnsiString asked = M().MainText;
    for (char c : typing.TargetText())
      if (typing.AcceptedChars.Contains(c)) {
        char key = c;
        typing.KeyPress(key);
        clock.Advance(20);
      }
    EXPECT_TRUE(typing.Completed) << asked;
    EXPECT_EQ(M().LastScore, 100) << asked;
    EXPECT_EQ(M().lbReportRm->Caption(), remaining);
    // The next question starts without the last score.
    for (int t = 0; t < 8000 && M().MainText == asked; t += 50)
      clock.Advance(50);
    EXPECT_NE(M().MainText, asked);
    EXPECT_EQ(M().LastScore, -1);
  }
}

// Where the answer area's strips stand, in the answer panel: the on-screen keyboard, its last row
// of keys, the message bar and the score over the picture.
struct AnswerArea {
  TRect keyboard, bar;
  int lastKeysBottom = 0, areaHeight = 0;
  bool scoreShown = false;
  AnsiString score;
};

AnswerArea AnswerAreaOf(TdlgMonitor& m)
{
  AnswerArea a;
  a.keyboard = m.VirtualKeyBoard->BoundsRect();
  a.bar = m.pnMsgBar->BoundsRect();
  for (TSpeedButton* key : m.VirtualKeyBoard->Keys())
    a.lastKeysBottom = std::max(a.lastKeysBottom, a.keyboard.Top + key->Top() + key->Height());
  a.areaHeight = m.pnDicEdit->ClientHeight();
  a.scoreShown = m.lbPerfect2->Visible();
  a.score = m.lbPerfect2->Caption();
  return a;
}

std::string Describe(const AnswerArea& a)
{
  auto rect = [](const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom);
  };
  return "keyboard " + rect(a.keyboard) + " (keys to " + std::to_string(a.lastKeysBottom) +
         "), bar " + rect(a.bar) + ", area height " + std::to_string(a.areaHeight) + ", score " +
         (a.scoreShown ? "shown" : "hidden") + " \"" + a.score.c_str() + "\"";
}

// The light dictation's first question is laid out as the next one: the whole keyboard, its last
// row of keys included, at the foot of the answer area and the message bar above it. Until a question
// is checked the big score over the picture is not there (neither an empty black block nor the
// score of the question before); the check shows it.
TEST_F(ExercisesTogether, EachLightDictationQuestionShowsTheWholeKeyboardAndNoScoreUntilChecked)
{
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  for (int t = 0; t < 500; t += 50)
    clock.Advance(50);
  std::vector<AnswerArea> asked;
  for (int question = 0; question < 2; ++question) {
    SCOPED_TRACE("question " + std::to_string(question + 1));
    const AnswerArea before = AnswerAreaOf(M());
    asked.push_back(before);
    ASSERT_TRUE(M().VirtualKeyBoard->Visible());
    EXPECT_EQ(before.keyboard.Bottom, before.areaHeight)
        << "the keyboard is not at the foot; " << Describe(before);
    EXPECT_LE(before.bar.Bottom, before.keyboard.Top)
        << "the bar lies on the keyboard; " << Describe(before);
    EXPECT_LE(before.lastKeysBottom, before.keyboard.Bottom)
        << "the last row of keys is cut; " << Describe(before);
    EXPECT_FALSE(before.scoreShown) << Describe(before);
    // The phrase typed with one slip.
    TLightDictate& typing = *M().LightDictate;
    const AnsiString phrase = M().MainText;
    char slip = 'q';
    typing.KeyPress(slip);
    clock.Advance(20);
    for (char c : typing.TargetText())
      if (typing.AcceptedChars.Contains(c)) {
        char key = c;
        typing.KeyPress(key);
        clock.Advance(20);
      }
    ASSERT_TRUE(typing.Completed) << phrase;
    const AnswerArea checked = AnswerAreaOf(M());
    EXPECT_TRUE(checked.scoreShown) << Describe(checked);
    EXPECT_EQ(checked.score, "90") << Describe(checked);
    for (int t = 0; t < 8000 && M().MainText == phrase; t += 50)
      clock.Advance(50);
    ASSERT_NE(M().MainText, phrase);
  }
  EXPECT_EQ(Describe(asked[0]), Describe(asked[1])) << "the first question is laid out otherwise";
}

TEST_F(ExercisesTogether, PhraseBreaksAreTakenOnlyWhileTheReadingPageMeasures)
{
  F().lvTitles->SetItemIndex(0);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  F().acStop->Execute();
  for (bool measuring : {true, false}) {
    SCOPED_TRACE(measuring ? "measuring" : "not measuring");
    windows.ReadingMeasured = measuring;
    // What the monitor hears each time a page of the dialogue window is shown.
    std::vector<bool> taken;
    windows.OnDialogueShown = [&] { taken.push_back(F().TakesPhraseBreaks()); };
    F().SetUsingMode(umPhrasedReading);
    // The page gives the title back as it was: no question whether to save it.
    ModalResponder responder;
    F().StartReadingMode();
    // The learner page takes none; the reading page does while it measures.
    ASSERT_GE(taken.size(), 2u);
    EXPECT_FALSE(taken.front());
    EXPECT_EQ(taken.back(), measuring);
    EXPECT_FALSE(F().TakesPhraseBreaks());
  }
}

// The poster board opened by the strip's button while a light dictation runs ends the exercise:
// its dictation page, whose step button makes the player repeat without end, does not stay up
// over the plain player the board leaves behind.
TEST_F(ExercisesTogether, ThePosterBoardOpenedDuringAnExerciseTakesItsPageAlong)
{
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(M().pcTopMonitor->ActivePage(), M().tsDictate);
  F().sbPoster->Click();
  for (int i = 0; i < 20; ++i)
    clock.Advance(50);
  EXPECT_TRUE(F().UsingMode == umNone || F().UsingMode == umListen) << F().UsingMode;
  EXPECT_FALSE(M().Visible() && M().pcTopMonitor->ActivePage() == M().tsDictate)
      << "the dictation page outlived its exercise";
}

// A title chosen while a light dictation runs (the launcher's choice, the monitor's title menus)
// ends the exercise: the monitor, still shown, goes over to the plain player's view with it, not
// keeping the dictation page, whose step button makes the player repeat without end.
TEST_F(ExercisesTogether, ATitleSwitchedToDuringAnExerciseTakesItsPageAlong)
{
  for (const bool launcher : {false, true}) {
    SCOPED_TRACE(launcher ? "the launcher's view" : "the monitor's switch");
    ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
    ASSERT_TRUE(M().Visible());
    ASSERT_EQ(M().pcTopMonitor->ActivePage(), M().tsDictate);
    ASSERT_GT(F().lvTitles->Items()->Count(), 1);
    TListItem* row = F().lvTitles->Items()->Item(1);
    ASSERT_GT(row->SubItems()->Count(), 3);
    const AnsiString other = F().TitleListFolder + row->SubItems()->Strings(3);
    ASSERT_TRUE(FileExists(other));
    const int repeat = F().RepeatCount;
    {
      ModalResponder responder;
      if (launcher) {
        // The launcher shown over the running exercise, its view of the other title chosen.
        ASSERT_TRUE(F().DiscHasContentsTable);
        ASSERT_TRUE(SameFileName(F().GetDiscTitlePath(F().DiscSerial), ExtractFilePath(other)));
        windows.LauncherResults = {1};
        windows.ChosenFile = ExtractFileName(other);
        windows.ChosenExtension = ".qvc";
        windows.ChosenAction = 1;
        const int shown = windows.LauncherShown;
        PostMessage(&F(), F().ShowContentsTableMsg, 0, 0);
        Application->ProcessMessages();
        ASSERT_EQ(windows.LauncherShown, shown + 1);
      } else {
        ASSERT_TRUE(M().SwitchTitle(other));
      }
      for (int i = 0; i < 10; ++i)
        clock.Advance(50);
    }
    ASSERT_TRUE(SameFileName(F().TitleFileName, other));
    EXPECT_EQ(F().UsingMode, umListen);
    ASSERT_TRUE(M().Visible());
    EXPECT_EQ(M().MonitorMode, moMonitor);
    EXPECT_EQ(M().pcTopMonitor->ActivePage(), M().tsMonitor)
        << "the dictation page outlived its exercise";
    EXPECT_FALSE(M().sbMsgStep->Showing());
    EXPECT_EQ(F().RepeatCount, repeat);
    M().acClose->Execute();
    clock.Advance(50);
  }
}

// The learning history opened over a running light dictation (the monitor's menu) and left with
// its close button ends the exercise; the dictation page still shown asks no next question: its
// step button takes the monitor to the plain player's view, and the player's repeat count stays
// the learner's, not the exercise's endless one.
TEST_F(ExercisesTogether, TheLearningHistoryClosedDuringAnExerciseTakesItsPageAlong)
{
  const int repeat = F().RepeatCount;
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(M().pcTopMonitor->ActivePage(), M().tsDictate);
  // The learner page answered, the history window left by its close button.
  windows.OnHistoryShown = [&] {
    F().ReturnToListening();
    windows.ModalResult = mrCancel;
  };
  {
    ModalResponder responder;
    F().acShowDicReport->Execute();
    for (int i = 0; i < 10; ++i)
      clock.Advance(50);
  }
  ASSERT_EQ(F().UsingMode, umListen);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(F().RepeatCount, repeat);
  M().acMsgStep->Execute();
  for (int i = 0; i < 10; ++i)
    clock.Advance(50);
  EXPECT_EQ(F().RepeatCount, repeat) << "the exercise's count leaked into the player";
  EXPECT_EQ(M().MonitorMode, moMonitor);
  EXPECT_EQ(M().pcTopMonitor->ActivePage(), M().tsMonitor);
  M().acClose->Execute();
  clock.Advance(50);
}

// A title that cannot be read leaves the window's package empty while the exercise's result file
// is still the current title: leaving it for another title must not write that empty package
// over the learner's records.
TEST_F(ExercisesTogether, LeavingTheResultFileAfterAFailedReadKeepsItsRecords)
{
  ASSERT_NO_FATAL_FAILURE(StartForTaro(umLightDictate));
  const AnsiString record = F().LearningRecordFile;
  ASSERT_TRUE(SameFileName(F().TitleFileName, record));
  TPlayPackage before;
  ASSERT_TRUE(before.LoadFromFile(record, false, 3));
  ASSERT_GT(before.Cards.Count(), 0);
  const std::string bytes = ReadHostBytes(HostPath(record));
  const AnsiString broken = ExtractFilePath(record) + "broken.qvc";
  WriteHostBytes(HostPath(broken), std::string("\x01\x02not a title\xff\xfe", 15));
  TListItem* row = F().lvTitles->Items()->Item(1);
  const AnsiString other = F().TitleListFolder + row->SubItems()->Strings(3);
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrOk);
  F().OpenTitle(broken, true);
  ASSERT_EQ(F().Package->Cards.Count(), 0);
  ASSERT_TRUE(SameFileName(F().TitleFileName, record));
  M().SwitchTitle(other);
  EXPECT_EQ(ReadHostBytes(HostPath(record)), bytes);
}

}  // namespace
