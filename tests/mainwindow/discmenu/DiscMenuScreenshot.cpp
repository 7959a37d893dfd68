// Not run by the suite: pops the disc menu up on a real display and keeps it open for a while, so
// that a screenshot can be taken (under Xvfb: QT_QPA_PLATFORM=xcb DISPLAY=:72).
#include "mainwindow/PlayU.h"

#include "foundation/data/DataFile.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/Menus.h"
#include "support/FakeSeams.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFFolders.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Lays out virtual CDs on a test drive, with nested sets, an empty folder and a long row of discs,
// then shows the main window and opens its disc menu as a real popup. The popup call holds the
// test until the menu closes, so the timer that closes it is started first. The DISABLED_ prefix
// keeps the test out of normal runs.
TEST(DiscMenuScreenshot, DISABLED_TheDiscMenuStaysUp)
{
  TestRoot root;
  TestDrives drives(root);
  SimMediaScope sim;
  drives.AddFixed('J');
  ForceDirectories("J:\\orva\\player\\vcd");
  const AnsiString vcd = ExeDir() + "vcd\\";
  const auto describe = [](const AnsiString& folder) {
    ForceDirectories(folder);
    TDataFile* file = new TDataFile(folder + "vcd.ini");
    file->Add("[system]");
    file->Add("code=" + ExtractFileName(ExcludeTrailingBackslash(folder)));
    file->SaveAndFree();
  };
  describe(vcd);
  describe(vcd + "英会話\\初級\\");
  describe(vcd + "英会話\\中級\\");
  ForceDirectories(vcd + "空のフォルダ");
  // Another 36 discs take the menu past the 33 entries of one column, so the picture shows a
  // column break too.
  for (int i = 0; i < 36; ++i)
    describe(vcd + "Disc " + std::to_string(100 + i) + "\\");
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  Form1->ReopenLastTitle = false;
  Form1->mpGetCDDataExecute(nullptr);
  Form1->SetBounds(0, 0, 640, 300);
  Form1->Show();
  // With no hook the menu really appears on the display; the earlier hook is put back once the
  // menu has closed.
  const TPopupMenuHook previous = SetPopupMenuHook(nullptr);
  const char* wait = std::getenv("ORVA_SCREENSHOT_SECONDS");
  // Unset, the variable gives 5 * 1000 = 5000 ms; text that is no number makes atoi return 0,
  // which closes the menu at once.
  const int ms = (wait ? std::atoi(wait) : 5) * 1000;
  QTimer::singleShot(ms, [] {
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  });
  Form1->PopupDiscMenu();
  SetPopupMenuHook(previous);
  Form1->Free();
  Form1 = nullptr;
}
