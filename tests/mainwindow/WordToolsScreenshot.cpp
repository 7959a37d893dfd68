// Not run by the suite: opens a demo title, shows the reorder tool with three blocks between
// blocks and saves a picture of the screen (ORVA_SCREENSHOT_DIR, default /tmp) on a real display
// (under Xvfb: QT_QPA_PLATFORM=xcb DISPLAY=:1xx).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/Screenshots.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/phrases/PlayCardList.h"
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

namespace {

}  // namespace

TEST(WordToolsScreenshot, DISABLED_TheReorderTool)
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
  Form1->DiscSerial = DemoDiscCode;
  Form1->DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
  Form1->CurrentDrive = 'C';
  Form1->CurrentDriveState = dsVirtualCD;
  Form1->SetDataState(dstDiscRead);
  Form1->SetBounds(0, 0, 800, 700);
  Form1->Show();
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_FALSE(titles.empty());
  Form1->SelectedTitleFile = titles[0];
  ASSERT_TRUE(Form1->OpenSelectedTitles());
  // Twelve phrases, so that three blocks of four can be shown.
  TPlayCardList& cards = Form1->Package->Cards;
  while (cards.Count() < 12)
    cards.AddRec(cards.Item(cards.Count() % 3));
  for (int i = 0; i < cards.Count(); ++i)
    cards.SetMainText(i, AnsiString("Phrase ") + std::to_string(i + 1) + ": " +
                             cards.Item(i).MainText);
  Form1->Package->ClearUndo();
  Form1->lvPhrases->Items()->SetCount(cards.Count());
  Form1->lvPhrases->SelectAll();
  Form1->acCDPReplace->Execute();
  Form1->rgCDPReplace->SetItemIndex(1);
  Form1->cbCDPReplace->SelectByUser(1);
  Form1->edCDPReplace->SetText("2");
  Pump(1000);
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QString::fromStdString(ShotPath("wordtools-reorder.png")));
  Form1->Free();
  Form1 = nullptr;
}
