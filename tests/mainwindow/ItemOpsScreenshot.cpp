// Not run by the suite: shows a demo title's phrases with the edit page (ORVA_SCREENSHOT_PAGE=edit)
// or the copy tool's page (any other value) on a real display for a while, so that a screenshot
// can be taken (under Xvfb: QT_QPA_PLATFORM=xcb DISPLAY=:1xx).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(ItemOpsScreenshot, DISABLED_TheEditPagesOfADemoTitleStayUp)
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
  Form1->CurrentDrive = 'C';
  Form1->CurrentDriveState = dsVirtualCD;
  const AnsiString file = DemoDiscTitleFiles(ExeDir()).at(1);
  ASSERT_TRUE(Form1->Package->LoadFromFile(file, false, 3));
  Form1->SetDataState(dstDiscRead | dstTitleOpen);
  Form1->SetTitleCaption(Form1->Package->GetHeaderValue("VolFileTitle"));
  Form1->SetBounds(0, 0, 660, 720);
  Form1->Show();
  Form1->SetPanelLayout(3);
  Form1->SetPlaySource(2);
  Form1->lvPhrases->Items()->SetCount(Form1->Package->Cards.Count());
  Form1->lvPhrases->SetItemIndex(1);
  const char* page = std::getenv("ORVA_SCREENSHOT_PAGE");
  Form1->pcControl->SetActivePage(page && std::string(page) == "edit" ? Form1->tsFrame
                                                                      : Form1->TabSheet7);
  const char* wait = std::getenv("ORVA_SCREENSHOT_SECONDS");
  const int ms = (wait ? std::atoi(wait) : 5) * 1000;
  for (int t = 0; t < ms; t += 50) {
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  Form1->Free();
  Form1 = nullptr;
}
