// A game question answered in the real monitor lands in the learner's result file on disk: the
// demo title, a learner, the word-choice card, the right choice taken as a click takes it, and the
// saved file read back.
#include "RealWindowsApp.h"
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/PlayU2.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/games/TextCardGame.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The learner page is the real dialogue window; the learning-history window stays a fake.
class GameRecord : public RealWindowsApp<TRealDialogueFactory> {};

TEST_F(GameRecord, AnAnsweredWordChoiceIsInTheSavedResultFile)
{
  // The demo title opened from the title page; Taro's result file for the word-choice game, made
  // by the history window's start as the real one makes a missing file.
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(1, umWordJE));
  const AnsiString record = taroRecord;
  // The learner store is empty: the learner page asks for a new learner at once, and Taro, added
  // there, is chosen with "ひらく".
  {
    ModalResponder responder;
    responder.Expect("TInputQueryForm", [](FormDriver& f) {
      EXPECT_EQ("ユーザー登録", f.Caption());
      f.SetText("Edit", "Taro");
      return mrOk;
    });
    responder.Expect("TfrmDiaologue", [](FormDriver& f) {
      EXPECT_EQ("ユーザーの選択 【対戦型：言葉あて（和⇒英）】", f.Caption());
      EXPECT_EQ("Taro", f.Get<TListView>("lvSelDicUser").Selected()->Caption());
      f.Click("btSelDicUser");
      return mrNone;
    });
    F().StartUsingMode(umWordJE);
  }
  EXPECT_EQ("Taro", F().LearnerName);
  ASSERT_EQ(umWordJE, F().UsingMode);
  ASSERT_EQ(record, F().LearningRecordFile);
  ASSERT_TRUE(FileExists(record));

  // The play list asks its first question on the card.
  for (int t = 0; t < 3000 && M().AnswerState != 1; t += 10)
    clock.Advance(10);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(24, M().MonitorMode);
  ASSERT_EQ(1, M().AnswerState);
  // The question waits for its answer the time the level gives (40 seconds at the first level).
  clock.Advance(2000);
  ASSERT_EQ(1, M().AnswerState);
  EXPECT_EQ(40000, M().TimeLimit);
  TTextCardGame* card = M().TextCardGame;
  ASSERT_EQ(1, card->State);
  ASSERT_GE(card->FirstCorrect, 0);
  const int row = F().SelectedPlayOrderRow();
  const int phrase = F().PlayOrderItems().at(static_cast<std::size_t>(row));
  EXPECT_EQ(phrase, card->ChoiceObjects[static_cast<std::size_t>(card->FirstCorrect)]);

  // The right choice, clicked.
  TLabel* right = card->ChoiceLabels[static_cast<std::size_t>(card->FirstCorrect)];
  card->ChoiceClick(right);
  // Judged right (the game then goes on to its next question once the phrase has played).
  for (int t = 0; t < 3000 && M().AnswerState != 2; t += 10)
    clock.Advance(10);
  EXPECT_EQ(2, M().AnswerState);
  EXPECT_EQ(100, M().LastScore);

  // On disk: the result file holds the record in the phrase asked.
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(record, false, 3));
  ASSERT_LT(phrase, saved.Cards.Count());
  const AnsiString tags = saved.Cards.Item(phrase).DataText;
  EXPECT_EQ("100", GetCommaTextValue(tags, "DRS")) << tags;
  EXPECT_EQ("1", GetCommaTextValue(tags, "DCT")) << tags;
  EXPECT_FALSE(GetCommaTextValue(tags, "DDT").empty()) << tags;
  // The other phrases carry no record.
  for (int i = 0; i < saved.Cards.Count(); ++i)
    if (i != phrase) {
      EXPECT_TRUE(GetCommaTextValue(saved.Cards.Item(i).DataText, "DCT").empty()) << i;
    }
}

// Escape pressed while a choice's check box has the keyboard (as after a click on it) ends the
// game and closes the monitor, which frees the card's boxes, that one too: the key's way through
// the window must not go on to the freed box.
TEST_F(GameRecord, EscapeOnTheFocusedCheckBoxOfAChoiceEndsTheGame)
{
  const int qtKey = Qt::Key_Escape;
  const QString text(QChar(0x1B));
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(1, umWordJE));
  ASSERT_NO_FATAL_FAILURE(StartAsTaro(umWordJE));
  for (int t = 0; t < 3000 && M().AnswerState != 1; t += 10)
    clock.Advance(10);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(1, M().AnswerState);
  TTextCardGame* card = M().TextCardGame;
  ASSERT_FALSE(card->CheckBoxes.empty());
  QPointer<QWidget> box(card->CheckBoxes.front()->Widget());
  ASSERT_TRUE(box);

  // The key as the window system brings it to the focused widget: the first may only stop the
  // phrase that plays, a later one closes the monitor.
  for (int i = 0; i < 5 && box && M().Visible(); ++i) {
    QCoreApplication::postEvent(box,
                                new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier, text));
    QCoreApplication::sendPostedEvents(box, QEvent::KeyPress);
    if (box)
      QCoreApplication::postEvent(box,
                                  new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, text));
    for (int t = 0; t < 1000; t += 10)
      clock.Advance(10);
  }
  EXPECT_FALSE(M().Visible());
  EXPECT_TRUE(box.isNull()) << "the game's boxes stay after it ended";
  EXPECT_TRUE(card->CheckBoxes.empty());
}

// The learner's own view goes through a game started from the monitor's menu untouched: the
// interval between text and sound, the repeat count and tempo, and the order of the monitor's
// bars (function keys, operation bar, then the guidance line, from the window's edge inwards),
// with the bars at the top or at the bottom, and whether the game is ended with the close button
// or with Escape.
// The main window activated once, as at the program's start (its first activation sets the
// defaults the learner then changes).
class GameView : public RealWindowsApp<TRealDialogueFactory, true> {};

TEST_F(GameView, AGameFromTheMonitorsMenuLeavesTheLearnersViewAsItWas)
{
  enum End { CloseButton, EscapeKey };
  const struct {
    bool barsAtTop;
    End end;
  } rounds[] = {{true, CloseButton}, {true, EscapeKey}, {false, CloseButton}};
  for (const auto& round : rounds) {
    const End end = round.end;
    SCOPED_TRACE(end == CloseButton ? "closed with とじる" : "ended with Escape");
    SCOPED_TRACE(round.barsAtTop ? "bars at the top" : "bars at the bottom");
    ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(1, umWordJE));
    ASSERT_TRUE(M().Visible());
    if (M().OperationBarTop != round.barsAtTop)
      M().acOperationBarTop->Execute();
    ASSERT_EQ(round.barsAtTop, M().OperationBarTop);
    M().Activate();
    ASSERT_TRUE(M().Active());
    // The learner's choices in the tools: 3 repeats and 1.5 seconds between text and sound.
    int interval = -1;
    for (int i = 0; i < F().cbPlayInterval->Items()->Count(); ++i)
      if (F().cbPlayInterval->Items()->Strings(i) == "1.5")
        interval = i;
    ASSERT_GE(interval, 0);
    F().cbContCnt->SelectByUser(2);
    F().cbPlayInterval->SelectByUser(interval);
    ASSERT_EQ(1500, F().PlayIntervalValue());
    const int repeats = F().RepeatCount, tempo = F().Tempo;
    const AnsiString shownTempo = M().lbTempo->Caption();
    struct Bars {
      int keys, buttons, telop;
    };
    auto bars = [this] {
      return Bars{M().pnFunctionKey->Top(), M().pnBtnMonitor->Top(), M().pnTelop->Top()};
    };
    const Bars before = bars();
    if (round.barsAtTop) {
      ASSERT_LT(before.keys, before.buttons);
      ASSERT_LT(before.buttons, before.telop);
    } else {
      ASSERT_GT(before.keys, before.buttons);
      ASSERT_GT(before.buttons, before.telop);
    }

    // The game from the monitor's menu, on the learner page as Taro.
    {
      ModalResponder r;
      r.ExpectPopupItem("miMenuWordJE");
      if (!taroKnown)
        r.Expect("TInputQueryForm", [](FormDriver& f) {
          f.SetText("Edit", "Taro");
          return mrOk;
        });
      r.Expect("TfrmDiaologue", [](FormDriver& f) {
        f.Click("btSelDicUser");
        return mrNone;
      });
      M().sbMenu->Click();
      taroKnown = true;
    }
    ASSERT_EQ(umWordJE, F().UsingMode);
    for (int t = 0; t < 20000 && M().AnswerState != 1; t += 10)
      clock.Advance(10);
    ASSERT_EQ(1, M().AnswerState);
    ASSERT_EQ(24, M().MonitorMode);
    EXPECT_FALSE(M().pnBtnMonitor->Visible());
    TTextCardGame* card = M().TextCardGame;
    card->ChoiceClick(card->ChoiceLabels[static_cast<std::size_t>(card->FirstCorrect)]);
    for (int t = 0; t < 20000 && M().AnswerState != 2; t += 10)
      clock.Advance(10);
    ASSERT_EQ(2, M().AnswerState);

    if (end == CloseButton) {
      ASSERT_TRUE(M().sbCloseDic->Visible());
      M().sbCloseDic->Click();
    } else {
      for (int i = 0; i < 5 && M().Visible(); ++i) {
        SendKeyDown(&M(), VK_ESCAPE, TShiftState());
        for (int t = 0; t < 1000; t += 10)
          clock.Advance(10);
      }
    }
    for (int t = 0; t < 20000 && M().Visible(); t += 10)
      clock.Advance(10);
    ASSERT_FALSE(M().Visible());
    EXPECT_EQ(1500, F().PlayIntervalValue());
    EXPECT_EQ("1.5", F().cbPlayInterval->Text());
    EXPECT_EQ(repeats, F().RepeatCount);
    EXPECT_EQ(tempo, F().Tempo);

    // The title viewed again: the bars stand where they stood.
    F().Show();
    ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(1, umWordJE));
    ASSERT_TRUE(M().Visible());
    EXPECT_EQ(1500, F().PlayIntervalValue());
    // The tempo the monitor showed before the game, and the one it plays at.
    EXPECT_EQ(shownTempo, M().lbTempo->Caption());
    EXPECT_EQ(tempo, F().Tempo);
    const Bars after = bars();
    EXPECT_EQ(before.keys, after.keys);
    EXPECT_EQ(before.buttons, after.buttons);
    EXPECT_EQ(before.telop, after.telop);
    // Back to the learner's defaults for the next round.
    F().cbPlayInterval->SelectByUser(0);
    F().cbContCnt->SelectByUser(0);
  }
}

}  // namespace

namespace {

// A game to play by hand under a display: the word-choice game of the demo title started for
// Taro, then the real clock and the display's own input for ORVA_PLAY_SECONDS seconds; the record
// of the result file is printed at the end. For example:
//   ORVA_PLAY_SECONDS=60 QT_QPA_PLATFORM=xcb DISPLAY=:66 test_app
//     --gtest_also_run_disabled_tests --gtest_filter='GamePlayByHand*'
TEST(GamePlayByHand, DISABLED_WordChoice)
{
  const char* seconds = std::getenv("ORVA_PLAY_SECONDS");
  if (!seconds)
    GTEST_SKIP() << "ORVA_PLAY_SECONDS not set";
  TestRoot root;
  SimMediaScope sim;
  TFakeWindowFactory windows;
  // The modal windows are the player's to answer, as in the program.
  const TModalHook testHook = SetModalHook(TModalHook());
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  TForm1::ResetGuidanceTicker();
  Form1 = new TForm1(nullptr);
  dlgMonitor = new TdlgMonitor(nullptr);
  Form1->Monitor = dlgMonitor;
  dlgMonitor->MainWindow = Form1;
  Form1->Windows = &windows;
  Form1->AfterConstruction();
  Form1->ShowForm();
  Form1->mpGetCDDataExecute(nullptr);
  // Another game and title: ORVA_PLAY_MODE (a usage-mode number), ORVA_PLAY_TITLE (a row of the
  // title list).
  const char* modeText = std::getenv("ORVA_PLAY_MODE");
  const char* titleText = std::getenv("ORVA_PLAY_TITLE");
  const TUsingMode mode = modeText ? static_cast<TUsingMode>(std::atoi(modeText)) : umWordJE;
  Form1->lvTitles->SetItemIndex(titleText ? std::atoi(titleText) : 1);
  Form1->PlaySelectedTitle();
  const AnsiString title = Form1->TitleFileName;
  Form1->SelectedTitleFile = title;
  Form1->acStop->Execute();
  const AnsiString record = ExtractFilePath(title) + "Taro_" +
                            ChangeFileExt(ExtractFileName(title), "") + ResultExtensionOfMode(mode);
  windows.HistoryAnswer.RecordFile = record;
  windows.OnStart = [](const AnsiString& t, const AnsiString& r) {
    if (!FileExists(r))
      Form1->CreateLearningHistoryFile(t, r);
  };
  // The progress and grade the monitor shows come from the result file as it is on disk.
  windows.OnHistoryStats = [mode](const AnsiString& file) {
    TDictationSummary s;
    TPlayPackage saved;
    if (saved.LoadFromFile(file, false, 3))
      SumDictationRecords(saved.Cards, mode, s);
    return s;
  };
  Form1->StartUsingMode(mode);
  const std::uint32_t until =
      GetTickCount() + 1000u * static_cast<std::uint32_t>(std::atoi(seconds));
  while (static_cast<std::int32_t>(until - GetTickCount()) > 0) {
    Application->ProcessMessages();
    WaitForEvents(20);
  }
  std::printf("usage mode %d, monitor mode %d, monitor %s\n", Form1->UsingMode,
              dlgMonitor->MonitorMode, dlgMonitor->Visible() ? "shown" : "hidden");
  TPlayPackage saved;
  if (saved.LoadFromFile(record, false, 3))
    for (int i = 0; i < saved.Cards.Count(); ++i)
      std::printf("%d: %s\n", i, ToUtf8(saved.Cards.Item(i).DataText).c_str());
  dlgMonitor->Free();
  dlgMonitor = nullptr;
  Form1->Free();
  Form1 = nullptr;
  SetModalHook(testHook);
}

}  // namespace
