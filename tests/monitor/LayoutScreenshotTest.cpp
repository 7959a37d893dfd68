// Pictures of the monitor's arrangements and of the operation bar at the bottom with a hover group
// open, for looking at by eye. Runs only when asked for, with ORVA_SHOT naming the folder:
//   ORVA_SHOT=/tmp/layout QT_QPA_PLATFORM=xcb DISPLAY=:63 test_monitor
//     --gtest_also_run_disabled_tests --gtest_filter='LayoutScreenshot*'
#include "monitor/dlgMonitorU.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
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
#include <string>

TEST(LayoutScreenshot, DISABLED_ArrangementsAndTheOperationBar)
{
  const char* folder = std::getenv("ORVA_SHOT");
  if (!folder)
    GTEST_SKIP() << "ORVA_SHOT not set";
  DemoTitleMonitor demo;
  ASSERT_TRUE(demo.Open());
  TPlayPackage& package = demo.package;
  TFakeMainWindow& main = demo.main;
  TdlgMonitor* mon = demo.mon;
  main.ImageShow = true;
  mon->ShowForm();
  mon->SetBounds(20, 20, 900, 640);
  const TPlayCardItem c = package.Cards.Item(0);
  mon->SetItemData(c.DataText.empty() ? AnsiString("SST=0,SLG=8") : c.DataText);
  mon->ShowPicture(c.Picture);
  mon->ShowMainText(c.MainText);
  mon->ShowSubText(c.SubText);
  auto shoot = [&](const std::string& name) {
    for (int i = 0; i < 40; ++i) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    const QPixmap shot = mon->Widget()->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit((std::string(folder) + "/" + name).c_str())));
  };
  mon->acWinDR->Execute();
  shoot("winDR.png");
  mon->acWinUU->Execute();
  shoot("winUU.png");
  mon->acWinDR->Execute();
  mon->SetOperationBarTop(false);
  mon->ShowMouseKeyLabel(true);
  mon->lbPlayInterval->OnMouseMove(mon->lbPlayInterval, TShiftState(), 1, 1);
  shoot("bottom-options.png");
  mon->FollowMouse(mon->ClientToScreen(TPoint(300, 200)), false);
  mon->lbKeyBar->OnMouseMove(mon->lbKeyBar, TShiftState(), 1, 1);
  mon->SetStickyShift(true);
  shoot("bottom-keybar.png");
  // ORVA_SHOT_HOLD keeps the last picture on screen that many seconds, for a grab of the display.
  if (const char* hold = std::getenv("ORVA_SHOT_HOLD"))
    for (int i = 0; i < std::atoi(hold) * 100; ++i) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
}
