// Not run by the suite: edits a demo title a few times, pops up the undo history under its button
// and saves a picture of the screen (ORVA_SCREENSHOT_DIR, default /tmp) on a real display (under
// Xvfb: QT_QPA_PLATFORM=xcb DISPLAY=:1xx).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/Screenshots.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

}  // namespace

TEST(EditingScreenshot, DISABLED_TheUndoHistoryMenu)
{
  TestRoot root;
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TFakeMonitor monitor;
  TFakeWindowFactory windows;
  DismissPopupsNamed discMenu("pmVCDs");
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->Windows = &windows;
  Form1->AfterConstruction();
  Form1->SetBounds(0, 0, 800, 700);
  Form1->Show();
  Pump(300);
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_FALSE(titles.empty());
  ASSERT_TRUE(Form1->Package->LoadFromFile(titles[0], false, 3));
  Form1->Package->ClearUndo();
  Form1->SetDataState(dstDiscRead | dstTitleOpen);
  Form1->SetPanelLayout(Form1->PanelLayout | 3);
  Form1->pcControl->SetActivePage(Form1->tsFrame);
  Form1->SetPlaySource(2);
  Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
  Form1->lvPhrases->Items()->SetCount(Form1->Package->Cards.Count());
  Form1->SetActiveControl(Form1->lvPhrases);

  // A few edits: a copy pasted, a cut, a delete, a sort, a text change; then one undone.
  TListView* lv = Form1->lvPhrases;
  ModalResponder r;
  lv->SetItemIndex(1);
  Form1->acItemsCopy->Execute();
  lv->SetItemIndex(0);
  Form1->acItemsPaste->Execute();
  lv->SetItemIndex(2);
  Form1->acItemsCut->Execute();
  lv->SetItemIndex(3);
  r.ExpectResult("", mrYes);
  Form1->acDelList->Execute();
  r.ExpectResult("", mrYes);
  Form1->acCDPSort->Execute();
  TUndoPlayCardList& cards = Form1->Package->Cards;
  cards.BeginGroupUndo("編集");
  cards.SetMainText(0, "Good morning, everyone.");
  cards.EndGroupUndo();
  Form1->acUndo->Execute();
  Pump(500);

  QTimer::singleShot(1200, [] {
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString(ShotPath("editing-undo-history.png")));
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  });
  // The real menu, not the tests' stand-in.
  TPopupMenuHook tests = SetPopupMenuHook(nullptr);
  Form1->sbGroupUndoList->Click();
  SetPopupMenuHook(tests);
  Form1->Free();
  Form1 = nullptr;
}
