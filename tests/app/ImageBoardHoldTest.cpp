// The image board's enlarge button held down while a playback waits in the main window: the
// holding reads the button's release from the message loop.
#include "RealWindows.h"
#include "foundation/pictures/ExtraImage.h"
#include "foundation/pictures/ImageField.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ToolBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ImageBoardHold, TheEnlargeButtonHeldDuringAPlaybackWaitStopsAtItsRelease)
{
  ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, false));
  dlgMonitor->Show();
  // The left button as the program reads it: held until the release below is delivered. A hold
  // that never reads its release asks again and again; it is let go after many asks.
  bool held = false;
  int asks = 0;
  bool stuck = false;
  const TKeyStateSource previous = SetKeyStateSource([&](WORD vk) {
    if (vk != VK_LBUTTON)
      return false;
    if (held && ++asks > 200) {
      stuck = true;
      held = false;
    }
    return held;
  });
  const int zoom = dlgMonitor->PictureField->Zoom();
  QWidget* big = dlgMonitor->tbImageBoardBig->Widget();
  QTimer::singleShot(0, [&] {
    held = true;
    const QPointF at(4, 4);
    const QPointF global = big->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(big, &press);
  });
  QTimer::singleShot(300, [&] { held = false; });
  // The playback's wait, in which the press and the hold come.
  Form1->InterruptibleWait(2500);
  SetKeyStateSource(previous);

  EXPECT_FALSE(stuck);
  EXPECT_EQ(dlgMonitor->PictureField->Zoom(), zoom + 1);
  CloseRealWindows();
}

}  // namespace
