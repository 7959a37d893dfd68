#pragma once
// The real main window and monitor over the demo disc's four titles, none open yet: the fixture
// of the tests that walk a new user's road through the real windows.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// A press and release of the right mouse button at a point of the widget, as the window system
// delivers them.
inline void RightClick(QWidget* w, const QPoint& at = QPoint(5, 5))
{
  const QPointF global = w->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, global, Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, global, Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class DemoTitlesApp : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  std::vector<AnsiString> titles;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, true));
    titles = DemoDiscTitleFiles(ExeDir());
    ASSERT_EQ(titles.size(), 4u);
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  // Opens a demo title as the title list does.
  void Open(std::size_t i)
  {
    ASSERT_TRUE(F().OpenTitle(titles.at(i), true));
    F().SetCurrentTitleFile(titles.at(i));
    ASSERT_TRUE(F().DataState & dstTitleOpen);
  }
};

// The same with the main window shown, as the program starts it.
class ShownDemoTitlesApp : public DemoTitlesApp {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(DemoTitlesApp::SetUp());
    Form1->Show();
  }
};
