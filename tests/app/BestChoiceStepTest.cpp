// The best-choice exercise on the demo disc's question title, answered in the real monitor: after
// an answer the learner is shown the way to the next question, and that way leads there.
#include "RealWindowsApp.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/games/TextCardGame.h"
#include "platform/sys/Application.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class BestChoiceStep : public RealWindowsApp<TRealDialogueFactory> {
protected:
  int QuestionsRow()
  {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (F().lvTitles->Items()->Item(i)->Caption().find("Questions") != AnsiString::npos)
        return i;
    return -1;
  }
  // A key as the window system brings it to the widget that has the keyboard.
  void Key(int qtKey, Qt::KeyboardModifiers mods, const QString& text)
  {
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : M().Widget();
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    w = QApplication::focusWidget() ? QApplication::focusWidget() : M().Widget();
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
  }
  void WaitForState(int state)
  {
    for (int t = 0; t < 20000 && M().AnswerState != state; t += 10)
      clock.Advance(10);
  }
};

TEST_F(BestChoiceStep, AfterAnAnswerTheWayToTheNextQuestionIsShownAndTaken)
{
  const int row = QuestionsRow();
  ASSERT_GE(row, 0);
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(row, umSaiteki));
  ASSERT_NO_FATAL_FAILURE(StartAsTaro(umSaiteki));
  WaitForState(1);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(41, M().MonitorMode);
  ASSERT_EQ(1, M().AnswerState);
  TTextCardGame* card = M().TextCardGame;
  ASSERT_GE(card->FirstCorrect, 0);
  const int first = F().lvForPlay->ItemIndex();

  card->ChoiceClick(card->ChoiceLabels[static_cast<std::size_t>(card->FirstCorrect)]);
  WaitForState(2);
  ASSERT_EQ(2, M().AnswerState);
  clock.Advance(2000);

  // The card page has no message bar: once the guidance line comes, it names the key.
  for (int t = 0; t < 15000 && M().TelopShown.empty(); t += 100)
    clock.Advance(100);
  EXPECT_NE(AnsiString::npos, M().TelopShown.find("次に進むには [＋] キー")) << M().TelopShown;

  // That key goes on to the next question.
  Key(Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  WaitForState(1);
  EXPECT_EQ(1, M().AnswerState);
  EXPECT_NE(first, F().lvForPlay->ItemIndex());
}

}  // namespace
