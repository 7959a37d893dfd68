#pragma once
// The real main window and monitor over the demo disc's four titles, none open yet: the fixture
// of the tests that walk a new user's road through the real windows.
#include "DemoDisc.h"
#include "RealWindowsApp.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"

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

// Windows: the factory of the windows made on demand, as RealWindowsApp takes it.
template <class Windows>
class DemoTitlesAppWith : public RealWindowsApp<Windows, true> {
protected:
  using App = RealWindowsApp<Windows, true>;
  std::vector<AnsiString> titles;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(App::SetUp());
    titles = DemoDiscTitleFiles(ExeDir());
    ASSERT_EQ(titles.size(), 4u);
  }

  // Opens a demo title as the title list does.
  void Open(std::size_t i)
  {
    ASSERT_TRUE(Form1->OpenTitle(titles.at(i), true));
    Form1->SetCurrentTitleFile(titles.at(i));
    ASSERT_TRUE(Form1->DataState & dstTitleOpen);
  }
};

using DemoTitlesApp = DemoTitlesAppWith<TOwnWindows>;

// The same with the main window shown, as the program starts it.
class ShownDemoTitlesApp : public DemoTitlesApp {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(DemoTitlesApp::SetUp());
    Form1->Show();
  }
};
