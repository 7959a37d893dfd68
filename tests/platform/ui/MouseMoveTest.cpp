// The move loop of a child control: it follows the pointer from the press until the release,
// the moves and the release are the loop's (not the control's handlers'), and a control that
// goes away ends it.
#include "platform/ui/MouseMove.h"

#include "platform/sys/Clock.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MouseMoves : public ::testing::Test {
protected:
  TVirtualClock clock;
  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  int moves = 0, ups = 0;

  void SetUp() override
  {
    EnsureUiApplication();
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 600, 400);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(100, 50, 80, 40);
    panel->OnMouseMove = [this](TObject*, TShiftState, int, int) { ++moves; };
    panel->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    form->Show();
  }
  void TearDown() override { form.reset(); }

  // The pointer at a point of the form's client area, as the panel's mouse path reports it.
  void MoveTo(int x, int y)
  {
    const TPoint p = panel->ScreenToClient(form->ClientToScreen(TPoint(x, y)));
    panel->MouseMove(TShiftState() << ssLeft, p.x, p.y);
  }
};

TEST_F(MouseMoves, TheControlFollowsThePointerUntilTheRelease)
{
  // Pressed at (110, 60) of the form: 10, 10 inside the panel.
  panel->MouseDown(mbLeft, TShiftState() << ssLeft, 10, 10);
  Clock().Schedule(10, [this] { MoveTo(150, 90); });
  Clock().Schedule(20, [this] { MoveTo(300, 200); });
  Clock().Schedule(30, [this] { panel->MouseUp(mbLeft, TShiftState(), 0, 0); });
  Clock().Schedule(40, [this] { MoveTo(0, 0); });  // after the release: the panel's own
  EXPECT_FALSE(ControlMoveRunning());
  MoveControlByMouse(panel);
  EXPECT_FALSE(ControlMoveRunning());
  EXPECT_EQ(290, panel->Left());
  EXPECT_EQ(190, panel->Top());
  EXPECT_EQ(80, panel->Width());
  EXPECT_EQ(0, moves);
  EXPECT_EQ(0, ups);
  clock.Advance(100);
  EXPECT_EQ(290, panel->Left());
  EXPECT_EQ(1, moves);
}

TEST_F(MouseMoves, AControlThatGoesAwayEndsTheLoop)
{
  panel->MouseDown(mbLeft, TShiftState() << ssLeft, 10, 10);
  Clock().Schedule(10, [this] { MoveTo(150, 90); });
  Clock().Schedule(20, [this] {
    delete panel;
    panel = nullptr;
  });
  MoveControlByMouse(panel);
  EXPECT_FALSE(ControlMoveRunning());
  EXPECT_EQ(nullptr, panel);
}

TEST_F(MouseMoves, SizingFollowsThePointerFromTheBottomRightNotBelowTheSmallestSize)
{
  panel->MouseDown(mbLeft, TShiftState() << ssLeft, 70, 30);  // (170, 80) of the form
  Clock().Schedule(10, [this] { MoveTo(230, 140); });
  Clock().Schedule(20, [this] { panel->MouseUp(mbLeft, TShiftState(), 0, 0); });
  SizeControlByMouse(panel, 50, 30);
  EXPECT_FALSE(ControlMoveRunning());
  EXPECT_EQ(100, panel->Left());
  EXPECT_EQ(50, panel->Top());
  EXPECT_EQ(140, panel->Width());
  EXPECT_EQ(100, panel->Height());

  // Dragged far up and left: the smallest size holds.
  panel->MouseDown(mbLeft, TShiftState() << ssLeft, 130, 90);
  Clock().Schedule(10, [this] { MoveTo(0, 0); });
  Clock().Schedule(20, [this] { panel->MouseUp(mbLeft, TShiftState(), 0, 0); });
  SizeControlByMouse(panel, 50, 30);
  EXPECT_EQ(50, panel->Width());
  EXPECT_EQ(30, panel->Height());
  EXPECT_EQ(100, panel->Left());
}

TEST_F(MouseMoves, ThePressThatStartedALoopReachesNoParent)
{
  // A grip picture on a strip that itself drags: the grip's press sizes, and only that.
  auto* strip = new TPanel(form.get());
  strip->SetParent(form.get());
  strip->SetBounds(300, 200, 200, 40);
  auto* grip = new TImage(form.get());
  grip->SetParent(strip);
  grip->SetBounds(168, 4, 32, 32);
  int stripDowns = 0;
  strip->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++stripDowns; };
  grip->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    SizeControlByMouse(strip, 50, 20);
  };
  // The pointer's way as the window system reports it to the grip, which holds the mouse.
  auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(grip->Widget()->mapToGlobal(at)), Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(grip->Widget(), &e);
  };
  Clock().Schedule(10, [&] { send(QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton); });
  Clock().Schedule(20, [&] { send(QEvent::MouseButtonRelease, QPoint(40, 30), Qt::NoButton); });
  const QPoint at(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(grip->Widget()->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grip->Widget(), &press);
  EXPECT_EQ(0, stripDowns);
  EXPECT_FALSE(ControlMoveRunning());
  EXPECT_EQ(300, strip->Left());
  EXPECT_GT(strip->Width(), 200);
}

TEST_F(MouseMoves, AHiddenControlDoesNotMove)
{
  panel->SetVisible(false);
  MoveControlByMouse(panel);
  EXPECT_FALSE(ControlMoveRunning());
  EXPECT_EQ(100, panel->Left());
}

}  // namespace
