// A picture of the monitor showing two phrases of a demo-disc title, for looking at by eye. Runs
// only when asked for, with ORVA_SHOT naming the PNG to write (the second phrase goes to the same
// name with "-2" before the extension):
//   ORVA_SHOT=/tmp/monitor.png QT_QPA_PLATFORM=xcb DISPLAY=:73 test_monitor
//     --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// (the second phrase has no picture of its own, and the title no master picture).
#include "monitor/dlgMonitorU.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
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

TEST(MonitorScreenshot, DISABLED_PhrasesOfADemoTitle)
{
  const char* path = std::getenv("ORVA_SHOT");
  if (!path)
    GTEST_SKIP() << "ORVA_SHOT not set";
  DemoTitleMonitor demo;
  ASSERT_TRUE(demo.Open());
  TPlayPackage& package = demo.package;
  TFakeMainWindow& main = demo.main;
  TdlgMonitor* mon = demo.mon;
  main.ImageShow = true;
  mon->ShowForm();
  auto show = [&](int index, const std::string& file) {
    const TPlayCardItem c = package.Cards.Item(index);
    mon->SetItemData(c.DataText.empty() ? AnsiString("SST=0,SLG=8") : c.DataText);
    mon->ShowPicture(c.Picture);
    mon->ShowMainText(c.MainText);
    mon->ShowSubText(c.SubText);
    for (int i = 0; i < 30; ++i)
      QApplication::processEvents();
    const QPixmap shot = mon->Widget()->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(file.c_str())));
  };
  std::string second = path;
  second.insert(second.rfind('.'), "-2");
  show(0, path);
  show(1, second);
  // ORVA_SHOT_HOLD keeps the first phrase on screen that many seconds, for a grab of the display.
  if (const char* hold = std::getenv("ORVA_SHOT_HOLD")) {
    show(0, path);
    for (int i = 0; i < std::atoi(hold) * 100; ++i) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
  }
}
