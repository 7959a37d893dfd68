// A picture of the monitor's grid page on a demo-disc title, with the row of the phrase being
// played selected, for looking at by eye. Runs only when asked for, with ORVA_SHOT naming the PNG:
//   ORVA_SHOT=/tmp/grid.png QT_QPA_PLATFORM=xcb DISPLAY=:61 test_monitor
//     --gtest_also_run_disabled_tests --gtest_filter='*GridScreenshot*'
#include "monitor/dlgMonitorU.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Grids.h"
#include "support/DemoTitleMonitor.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>

TEST(PlayGridScreenshot, DISABLED_TheGridPageFollowsADemoTitle)
{
  const char* path = std::getenv("ORVA_SHOT");
  if (!path)
    GTEST_SKIP() << "ORVA_SHOT not set";
  DemoTitleMonitor demo;
  ASSERT_TRUE(demo.Open());
  TFakeMainWindow& main = demo.main;
  TdlgMonitor* mon = demo.mon;
  main.GridMode = true;
  main.HasSubText = true;
  mon->ShowForm();
  mon->MonitorMode = moGridLists;
  mon->pcTopMonitor->SetActivePage(mon->tsGlidLists);
  mon->SetListLanguage(2);
  // The phrase being played, as the follow timer selects it.
  main.PhraseRow = 2;
  mon->SelectGridRow(2);
  for (int i = 0; i < 40; ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  const QPixmap shot = mon->Widget()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
  if (const char* hold = std::getenv("ORVA_SHOT_HOLD"))
    for (int i = 0; i < std::atoi(hold) * 100; ++i) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
}
