// Not run by the suite: pops up the mode menu of a demo title with its marked items, then shows
// the mode tree panel, and saves a picture of the screen of each (ORVA_SCREENSHOT_DIR, default
// /tmp) on a real display (under Xvfb: QT_QPA_PLATFORM=xcb DISPLAY=:72).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ComCtrls.h"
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
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Stand-in pictures for the window's image list: a coloured square per index, the marker (99) a
}  // namespace

TEST(ModesScreenshot, DISABLED_TheModeMenuAndTheModeTree)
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
  // Blank-filling data in the open title and reading recommended, so that items are marked.
  TPlayCardList& cards = Form1->Package->Cards;
  for (int i = 0; i < cards.Count(); ++i)
    cards.SetDataText(i, cards.Item(i).DataText + (cards.Item(i).DataText.empty() ? "" : ",") +
                             "KUT=AB");
  Form1->Package->ClearUndo();
  Form1->RecReadOn = true;
  Pump(500);

  QTimer::singleShot(1500, [] {
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString(ShotPath("orva-mode-menu.png")));
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  });
  // The blank-filling group opened, so that its marked items show.
  QTimer::singleShot(700, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    for (QAction* a : menu->actions()) {
      auto* wa = qobject_cast<QWidgetAction*>(a);
      if (wa && wa->defaultWidget() && a == menu->actions().value(10)) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(wa->defaultWidget(), &enter);
        break;
      }
      if (a->menu() && a->text().startsWith(QString::fromUtf16(u"空所補充"))) {
        menu->setActiveAction(a);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(menu, &right);
        break;
      }
    }
  });
  // The real menu, not the tests' stand-in.
  TPopupMenuHook tests = SetPopupMenuHook(nullptr);
  Form1->pmMenus->Popup(120, 60);
  SetPopupMenuHook(tests);

  Form1->UsingModePanelKind = 0;
  Form1->ShowUsingModePanel(3);
  Form1->tvPopupMenu->FullExpand();
  Pump(1000);
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString(ShotPath("orva-mode-tree.png")));
  Form1->Free();
  Form1 = nullptr;
}
