// A shooting question of the greetings title answered by a press on its target, the press delivered
// through Qt's event dispatch as a mouse press is: the game ends under the pressed sprite, the
// program goes on, and the answer lands in the learner's result file.
#include "RealWindowsApp.h"
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/games/Shooting.h"
#include "platform/classes/Lists.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalHook.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

class ShootingApp : public RealWindowsApp<TRealDialogueFactory> {};

// A left press at the middle of the widget, posted and delivered by Qt's event dispatch.
void PressThroughEventLoop(QWidget* w)
{
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, global,
                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::sendPostedEvents(w, QEvent::MouseButtonPress);
}

TEST_F(ShootingApp, APressOnTheRightTargetAnswersAndTheProgramGoesOn)
{
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(0, umShootingJVE));
  ASSERT_NO_FATAL_FAILURE(StartAsTaro(umShootingJVE));
  const AnsiString record = taroRecord;
  ASSERT_EQ("Taro", F().LearnerName);
  ASSERT_TRUE(FileExists(record));
  for (int t = 0; t < 5000 && M().ShootingTargets->Count() == 0; t += 10)
    clock.Advance(10);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(1, M().AnswerState);
  // Targets fly one by one, each after the voice of the one before: wait for the right one.
  TShootingImage* right = nullptr;
  for (int t = 0; t < 30000 && !right; t += 10) {
    for (int i = 0; i < M().ShootingTargets->Count(); ++i) {
      auto* s = static_cast<TShootingImage*>(M().ShootingTargets->Items(i));
      if (s->Tag() != 0)
        right = s;
    }
    if (!right)
      clock.Advance(10);
  }
  ASSERT_NE(right, nullptr);
  const int row = F().SelectedPlayOrderRow();
  const int phrase = F().PlayOrderItems().at(static_cast<std::size_t>(row));

  QPointer<QWidget> sprite(right->Widget());
  PressThroughEventLoop(sprite);
  // Answered; the pressed sprite outlived its own press, and goes once messages run again.
  EXPECT_EQ(2, M().AnswerState);
  EXPECT_EQ(100, M().LastScore);
  EXPECT_EQ(0, M().ShootingTargets->Count());
  ASSERT_FALSE(sprite.isNull()) << "the sprite was freed while its own press was handled";
  EXPECT_FALSE(sprite->isVisible());
  clock.Advance(100);
  EXPECT_TRUE(sprite.isNull());
  EXPECT_TRUE(M().Visible());

  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(record, false, 3));
  ASSERT_LT(phrase, saved.Cards.Count());
  const AnsiString tags = saved.Cards.Item(phrase).DataText;
  EXPECT_EQ("100", GetCommaTextValue(tags, "DRS")) << tags;
  EXPECT_EQ("1", GetCommaTextValue(tags, "DCT")) << tags;
}

}  // namespace
