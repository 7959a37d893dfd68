// The user's keys and mouse reach the application's message hook before any control.
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct InputMessages : ::testing::Test {
  void SetUp() override
  {
    EnsureUiApplication();
    form.reset(new TForm(nullptr));
    form->SetBounds(100, 50, 300, 200);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 20, 200, 100);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 150, 100, 24);
    form->Show();
    QApplication::processEvents();
    panel->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
      downs.push_back({b, x, y});
    };
  }
  void TearDown() override { form.reset(); }

  // A press (or other mouse event) sent to a widget as the window system would deliver it.
  void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint local, quint64 stamp)
  {
    const QPointF global = w->mapToGlobal(QPointF(local));
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local), global, global, button, held, Qt::ShiftModifier);
    e.setTimestamp(stamp);
    QApplication::sendEvent(w, &e);
  }

  struct Down {
    TMouseButton button;
    int x, y;
  };
  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  std::vector<Down> downs;
  std::vector<TMsg> seen;
};

TEST_F(InputMessages, MouseMessagesCarryClientAndScreenPositionsAndHandledStopsThem)
{
  bool handle = true;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    if (msg.message == WM_MOUSEMOVE)
      return;
    seen.push_back(msg);
    handled = handle;
  });
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 40), 1000);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[0].hwnd, static_cast<TMessageReceiver*>(panel));
  EXPECT_EQ(seen[0].lParam, LPARAM(30 | (40 << 16)));
  EXPECT_EQ(seen[0].wParam, WPARAM(MK_LBUTTON | MK_SHIFT));
  const QPoint g = panel->Widget()->mapToGlobal(QPoint(30, 40));
  EXPECT_EQ(seen[0].pt.x, g.x());
  EXPECT_EQ(seen[0].pt.y, g.y());
  EXPECT_TRUE(downs.empty()) << "a handled press reached the control";

  handle = false;
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 6), 1010);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].message, WM_RBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, mbRight);
}

TEST_F(InputMessages, AnEventPassedOnToParentsIsSeenOnce)
{
  // A plain child widget ignores presses, so Qt offers the same press to its parents.
  auto* plain = new QWidget(panel->Widget());
  plain->setGeometry(50, 10, 40, 40);
  plain->show();
  TMessageHookScope hook([&](TMsg& msg, bool&) {
    if (msg.message == WM_LBUTTONDOWN)
      seen.push_back(msg);
  });
  Mouse(plain, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 4), 2000);
  ASSERT_EQ(seen.size(), 1u);
  // Named by the control the widget belongs to, at that control's client position.
  EXPECT_EQ(seen[0].hwnd, static_cast<TMessageReceiver*>(panel));
  EXPECT_EQ(seen[0].lParam, LPARAM(53 | (14 << 16)));
  Mouse(plain, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 4), 2050);
  EXPECT_EQ(seen.size(), 2u) << "a second press at the same place is a new message";
}

TEST_F(InputMessages, AHookCanSwapTheButtons)
{
  TMessageHookScope hook([&](TMsg& msg, bool&) {
    if (msg.message == WM_RBUTTONDOWN)
      msg.message = WM_LBUTTONDOWN;
  });
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(7, 8), 3000);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, mbLeft);
  EXPECT_EQ(downs[0].x, 7);
  EXPECT_EQ(downs[0].y, 8);
}

TEST_F(InputMessages, KeysComeAsKeyDownThenCharAndHandledKeysNeverType)
{
  edit->SetFocus();
  QApplication::processEvents();
  UINT stop = WM_CHAR;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    seen.push_back(msg);
    handled = msg.message == stop;
  });
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  a.setTimestamp(4000);
  QApplication::sendEvent(edit->Widget(), &a);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, WM_KEYDOWN);
  EXPECT_EQ(seen[0].wParam, WPARAM('A'));
  EXPECT_EQ(seen[0].hwnd, static_cast<TMessageReceiver*>(edit));
  EXPECT_EQ(seen[1].message, WM_CHAR);
  EXPECT_EQ(seen[1].wParam, WPARAM('a'));
  EXPECT_EQ(edit->Text(), "");

  stop = 0;
  QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  b.setTimestamp(4100);
  QApplication::sendEvent(edit->Widget(), &b);
  EXPECT_EQ(edit->Text(), "b");
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  up.setTimestamp(4150);
  QApplication::sendEvent(edit->Widget(), &up);
  EXPECT_EQ(seen.back().message, WM_KEYUP);
  EXPECT_EQ(seen.back().lParam & (LPARAM(3) << 30), LPARAM(3) << 30);
}

TEST_F(InputMessages, WithoutAHookNothingChanges)
{
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 2), 5000);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, mbLeft);
}

}  // namespace
