// Not run by the suite: shows the control pages of a demo title on a real display, each for a
// while (or only the one whose caption ORVA_SCREENSHOT_PAGE names), so that screenshots show them
// whole (under Xvfb with a window manager: QT_QPA_PLATFORM=xcb DISPLAY=:1xx).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "support/FakeSeams.h"
#include "support/Screenshots.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(ControlPagesScreenshot, DISABLED_EveryPageOfADemoTitleShowsWhole)
{
  TestRoot root;
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  Form1->FormActivate(Form1);
  Form1->mpGetCDDataExecute(nullptr);
  const AnsiString file = DemoDiscTitleFiles(ExeDir()).at(1);
  ASSERT_TRUE(Form1->OpenTitle(file, true));
  Form1->SetCurrentTitleFile(file);
  Form1->SetBounds(0, 0, 660, 720);
  Form1->Show();
  Form1->sbEditStart->Click();
  Form1->SetEditMode(false);
  Form1->acOpenMokujiExecute(nullptr);
  const char* only = std::getenv("ORVA_SCREENSHOT_PAGE");
  const char* wait = std::getenv("ORVA_SCREENSHOT_SECONDS");
  const int ms = (wait ? std::atoi(wait) : 3) * 1000;
  for (int i = 0; i < Form1->pcControl->PageCount(); ++i) {
    TTabSheet* page = Form1->pcControl->Pages(i);
    if (!page->TabVisible() || (only && page->Caption() != only))
      continue;
    Form1->pcControl->SelectTabByUser(page->TabIndex());
    Pump(ms);
  }
  Form1->SetPanelLayout(0);
  Pump(ms);
  Form1->Free();
  Form1 = nullptr;
}
