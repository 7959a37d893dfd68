// Not run by the suite: opens the item editor on a phrase of a demo title and saves a picture of
// the screen (ORVA_SCREENSHOT_DIR, default /tmp) on a real display (under Xvfb:
// QT_QPA_PLATFORM=xcb DISPLAY=:1xx).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ListView.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

// Opens a demo title in a main window built by hand, fills one phrase with a speaker, a comment
// and blank codes, and takes a picture of the screen while the editor is up. The editor is modal,
// so the picture is taken in the responder's callback, which EditItem runs before it returns. The
// callback then cancels, so the phrase stays as prepared.
TEST(ItemEditorScreenshot, DISABLED_ThePhrasePageOnADemoPhrase)
{
  TestRoot root;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TFakeMonitor monitor;
  TFakeWindowFactory windows;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->Windows = &windows;
  Form1->AfterConstruction();
  // The disc is set directly instead of being read from a drive; code, title folder and state have
  // to fit together before a title is opened.
  Form1->DiscSerial = DemoDiscCode;
  Form1->DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
  Form1->SetDataState(dstDiscRead);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 2u);
  ASSERT_TRUE(Form1->OpenTitle(titles[1], true));
  Form1->ActiveList = &Form1->Package->Cards;
  // The list needs its row count before row 0 can be selected, and the editor needs one selected
  // row.
  Form1->lvPhrases->Items()->SetCount(Form1->Package->Cards.Count());
  Form1->lvPhrases->SetItemIndex(0);
  Form1->Package->Cards.SetDataText(0, "TAG=Ken,EES=駅をたずねる,KUT=BF");

  const char* dir = std::getenv("ORVA_SCREENSHOT_DIR");
  const std::string shot = std::string(dir ? dir : "/tmp") + "/itemeditor-phrase-page.png";
  ModalResponder r;
  r.Expect("TdgMemo", [&shot](FormDriver& f) {
    // Thirty rounds of 50 ms give the window 1.5 seconds to be laid out and painted. Sleeping
    // without handling events would leave it undrawn.
    for (int t = 0; t < 1500; t += 50) {
      QCoreApplication::processEvents();
      QThread::msleep(50);
    }
    // Window 0 stands for the whole screen, so the main window behind the editor is in the picture
    // too.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(shot));
    (void)f;
    return mrCancel;
  });
  Form1->EditItem(0);
  Form1->Free();
  Form1 = nullptr;
}
