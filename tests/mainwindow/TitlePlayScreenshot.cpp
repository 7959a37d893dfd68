// Not run by the suite: shows the demo disc's title page with the details bar floating under its
// button, and keeps it up for a while, so that a screenshot
// can be taken (under Xvfb: QT_QPA_PLATFORM=xcb DISPLAY=:nn).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(TitlePlayScreenshot, DISABLED_TheDetailsBarStaysUp)
{
  TestRoot root;
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  Form1->FormActivate(Form1);
  Form1->DiscSerial = DemoDiscCode;
  Form1->DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
  Form1->CurrentDrive = 'C';
  Form1->CurrentDriveState = dsVirtualCD;
  Form1->SetDataState(dstDiscRead);
  Form1->SetBounds(0, 0, 800, 600);
  Form1->Show();
  Form1->acOpenMokujiExecute(nullptr);
  Form1->SetPanelLayout(1);
  Form1->lvTitles->SetItemIndex(0);
  Form1->lvTitles->SetFocus();
  Form1->tbShowDetailsBarClick(Form1->tbShowDetailsBar);
  const char* wait = std::getenv("ORVA_SCREENSHOT_SECONDS");
  const int ms = (wait ? std::atoi(wait) : 5) * 1000;
  for (int t = 0; t < ms; t += 50) {
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  Form1->Free();
  Form1 = nullptr;
}
