// Not run by the suite: pops up the mode menu of a demo title with its various plays opened, then
// a play-from menu of 5,000 rows in its columns, and saves a picture of the screen of each
// (ORVA_SCREENSHOT_DIR, default /tmp) on a real display (under Xvfb: QT_QPA_PLATFORM=xcb).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/Screenshots.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Opens the sub-menu of the shown pop-up (or of its open sub-menu) whose text starts so.
void OpenSubMenu(const char16_t* start)
{
  QWidget* popup = QApplication::activePopupWidget();
  auto* menu = qobject_cast<QMenu*>(popup);
  if (!menu)
    return;
  for (QAction* a : menu->actions())
    if (a->menu() && a->text().startsWith(QString::fromUtf16(start))) {
      menu->setActiveAction(a);
      QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
      QApplication::sendEvent(menu, &right);
      return;
    }
}

void ShootAndClose(const char* name)
{
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(ShotPath(name)));
  while (QWidget* popup = QApplication::activePopupWidget())
    popup->close();
}

}  // namespace

TEST(PlayFromScreenshot, DISABLED_TheVariousPlaysAndAPlayFromMenuInColumns)
{
  TestRoot root;
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TFakeMonitor monitor;
  TFakeWindowFactory windows;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->Windows = &windows;
  Form1->AfterConstruction();
  Form1->FormActivate(Form1);
  FillPictures(Form1->ilTitles);
  Form1->DiscSerial = DemoDiscCode;
  Form1->DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
  Form1->CurrentDrive = 'C';
  Form1->CurrentDriveState = dsVirtualCD;
  Form1->SetDataState(dstDiscRead);
  Form1->SetBounds(0, 0, 800, 600);
  Form1->Show();
  Form1->acOpenMokujiExecute(nullptr);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_FALSE(titles.empty());
  Form1->SelectedTitleFile = titles[0];
  ASSERT_TRUE(Form1->OpenSelectedTitles());
  Form1->lvPhrases->SetItemIndex(2);
  Pump(500);

  // The mode menu with the various plays and their shadow-speaking entries open.
  QTimer::singleShot(600, [] { OpenSubMenu(u"さまざまな再生"); });
  QTimer::singleShot(1100, [] { OpenSubMenu(u"シャドースピーキング"); });
  QTimer::singleShot(1800, [] { ShootAndClose("playfrom-various-plays.png"); });
  TPopupMenuHook tests = SetPopupMenuHook(nullptr);
  Form1->pmMenus->Popup(120, 60);

  // A play-from menu of 5,000 rows: 128 groups in four columns.
  TPlayCardList& cards = Form1->Package->Cards;
  cards.Clear();
  for (int i = 0; i < 5000; ++i)
    cards.Add("Phrase number " + std::to_string(i + 1), "サブテキスト " + std::to_string(i + 1), "",
              "", 0, 1000, 0, 0, "", 0);
  Form1->lvPhrases->Items()->SetCount(5000);
  Form1->lvPhrases->SetItemIndex(1500);
  TPopupMenu menu(nullptr);
  menu.SetImages(Form1->ilTitles);
  Form1->BuildPlayFromMenu(
      &menu, nullptr, Form1->lvPhrases, Form1->lvPhrases, true, [](TObject*) {}, &cards);
  QTimer::singleShot(1500, [] { ShootAndClose("playfrom-columns.png"); });
  menu.Popup(4, 4);
  SetPopupMenuHook(tests);
  Form1->Free();
  Form1 = nullptr;
}
