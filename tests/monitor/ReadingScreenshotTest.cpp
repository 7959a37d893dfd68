// Pictures of the reading aids over a page of a demo-disc title, for looking at by eye: cover-up
// in the middle of the page, and trapping on with the text-board bar open. Runs only when asked
// for, with ORVA_SHOT naming the folder, e.g. with ORVA_SHOT=/tmp/reading QT_QPA_PLATFORM=xcb
// DISPLAY=:61 and test_monitor --gtest_also_run_disabled_tests
// --gtest_filter='ReadingScreenshot*'.
#include "monitor/dlgMonitorU.h"

#include "foundation/text/Strings.h"
#include "support/DemoTitleMonitor.h"
#include "support/FakeSeams.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(ReadingScreenshot, DISABLED_CoverUpAndTrappingOverAPage)
{
  const char* folder = std::getenv("ORVA_SHOT");
  if (!folder)
    GTEST_SKIP() << "ORVA_SHOT not set";
  DemoTitleMonitor demo;
  ASSERT_TRUE(demo.Open());
  TPlayPackage& package = demo.package;
  TFakeMainWindow& main = demo.main;
  TdlgMonitor* mon = demo.mon;
  main.ImageShow = true;
  mon->ShowForm();
  mon->SetBounds(20, 20, 900, 640);
  mon->Activate();
  // The first page: the phrases that share the first phrase's text.
  const AnsiString page = package.Cards.Item(0).MainText;
  int pageEnd = 0;
  while (pageEnd + 1 < package.Cards.Count() && package.Cards.Item(pageEnd + 1).MainText == page)
    ++pageEnd;
  ASSERT_GE(pageEnd, 2) << "the demo title's first page has three phrases";
  auto show = [&](int i) {
    main.PhraseRow = i;
    const TPlayCardItem c = package.Cards.Item(i);
    mon->SetItemData(c.DataText);
    mon->ShowPicture(c.Picture);
    mon->ShowMainText(c.MainText);
    mon->ShowSubText(c.SubText);
  };
  auto shoot = [&](const std::string& name) {
    for (int i = 0; i < 40; ++i) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    const QPixmap shot = mon->Widget()->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit((std::string(folder) + "/" + name).c_str())));
  };

  // Cover-up: the first phrase hidden, the second faded, the third being read.
  main.CoverUp = true;
  for (int i = 0; i <= 2; ++i)
    show(i);
  shoot("coverup.png");

  // Trapping: the second word of each phrase trapped, in red, hidden, and in blue, its first
  // letter left to see.
  main.CoverUp = false;
  const char* colours[] = {"255", "-1", "16711680"};
  for (int i = 0; i <= 2; ++i) {
    TPlayCardItem c = package.Cards.Item(i);
    int start = 0, length = 0;
    GetPracticeRange(c.DataText, start, length);
    const AnsiString range = DecodeLineBreaks(c.MainText).substr(start, length);
    const std::size_t first = range.find(' ');
    const std::size_t second = range.find_first_of(" .?", first + 1);
    ASSERT_NE(second, AnsiString::npos);
    AnsiString tags = SetCommaTextValue(
        c.DataText, "TRD", std::to_string(first + 1) + "," + std::to_string(second - first - 1));
    tags = SetCommaTextValue(tags, "TRC", colours[i]);
    package.Cards.SetDataText(i, tags);
  }
  mon->TrapLetters = 1;
  show(1);
  mon->SetTrappingOn(true);
  mon->PopUpTextBoardBar(true);
  shoot("trapping.png");
  // ORVA_SHOT_HOLD keeps the last picture on screen that many seconds, for a grab of the display.
  if (const char* hold = std::getenv("ORVA_SHOT_HOLD"))
    for (int i = 0; i < std::atoi(hold) * 100; ++i) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
}
