// An exception escaping an event handler is shown in the system's message box and the program
// goes on: from input Qt delivers and from a timer.
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/ModalResponder.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The event goes in through sendEvent, which returns only after the handler has run, so a message
// box raised by the handler has come and gone when Press returns.
void Press(QWidget* w)
{
  const QPointF local(5, 5);
  const QPointF global = w->mapToGlobal(local);
  QMouseEvent e(QEvent::MouseButtonPress, local, global, global, Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ExceptionBoundary, AThrowingInputHandlerShowsItsMessageAndTheNextInputStillWorks)
{
  EnsureUiApplication();
  std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(0, 0, 100, 100);
  form->Show();
  int presses = 0;
  // Only the first press throws. The second returns normally, so a count of 2 shows that input
  // still arrives after the exception was caught.
  panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    if (++presses == 1)
      throw EConvertError("'12345678901234567890' は整数ではありません");
  };
  ModalResponder r;
  // The answer has to be arranged before the press, because the box opens and must be closed
  // inside that one Press call.
  r.ExpectClick("TMessageForm", "OK");
  Press(panel->Widget());
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "'12345678901234567890' は整数ではありません");
  Press(panel->Widget());
  EXPECT_EQ(presses, 2);
  // Still 1: the second press, which threw nothing, brought up no further box.
  EXPECT_EQ(r.Seen().size(), 1u);
}

TEST(ExceptionBoundary, ATimerThatThrowsIsShownAtEachTickAndKeepsRunning)
{
  EnsureUiApplication();
  // Time starts at 0 and moves only through Advance, so with an interval of 10 the step of 20
  // covers the ticks at 10 and 20, one expected click for each.
  TVirtualClock clock(0);
  TTimer timer;
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    // A standard library exception, in contrast to the EConvertError above; its what() text is the
    // message the box is expected to show.
    throw std::out_of_range("stoll");
  };
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK").ExpectClick("TMessageForm", "OK");
  clock.Advance(20);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(r.Messages(), (std::vector<AnsiString>{"stoll", "stoll"}));
}
