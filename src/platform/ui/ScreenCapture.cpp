// The capture services: the window system's (X11 when the program runs there, else the program's
// own windows) unless a test put its own in place.
#include "platform/ui/ScreenCapture.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtGfx.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScreenCaptureX11.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace {

// What a window system that shows a program only its own windows allows: keys as our windows
// received them, our own top-level windows under the pointer, and their pictures.
class TOwnWindowsCapture : public TScreenCapture {
public:
  TOwnWindowsCapture() { TrackKeyInput(); }
  bool KeyHeld(WORD vk) override { return KeyIsDown(vk); }

  bool WindowUnderPointer(TRect& rect) override
  {
    rect = TRect();
    QWidget* w = QApplication::topLevelAt(QCursor::pos());
    if (!w || !w->isVisible())
      return false;
    const QRect g = w->geometry();
    rect = TRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    return rect.Width() > 0 && rect.Height() > 0;
  }

  bool Grab(const TRect& area, TBitmap& bitmap) override
  {
    bitmap.SetSize(0, 0);
    if (area.Width() <= 0 || area.Height() <= 0)
      return false;
    QImage image(area.Width(), area.Height(), QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QRect wanted(area.Left, area.Top, area.Width(), area.Height());
    // The active window is drawn last: it is the one in front of the others.
    QWidget* active = QApplication::activeWindow();
    bool any = false;
    auto draw = [&](QWidget* w) {
      if (!w->isVisible() || w->isMinimized() || !w->geometry().intersects(wanted))
        return;
      painter.drawPixmap(w->geometry().topLeft() - wanted.topLeft(), w->grab());
      any = true;
    };
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != active)
        draw(w);
    if (active)
      draw(active);
    painter.end();
    if (!any)
      return false;
    SetBitmapImage(bitmap, image);
    return true;
  }

  void SendBehindOthers(TCustomForm* form) override { SendFormBehindOthers(form); }
};

TScreenCapture* g_injected = nullptr;

TScreenCapture& SystemCapture()
{
  static std::unique_ptr<TScreenCapture> capture;
  if (!capture) {
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
      capture = NewX11ScreenCapture();
    if (!capture)
      capture = std::make_unique<TOwnWindowsCapture>();
  }
  return *capture;
}

}  // namespace

TScreenCapture& ScreenCapture()
{
  return g_injected ? *g_injected : SystemCapture();
}

TScreenCapture* SetScreenCapture(TScreenCapture* capture)
{
  TScreenCapture* before = g_injected;
  g_injected = capture;
  return before;
}

void SendFormBehindOthers(TCustomForm* form)
{
  if (form)
    form->SendToBack();
}

unsigned long CaptureKeySym(WORD vk)
{
  switch (vk) {
  case VK_MULTIPLY:
    return 0xFFAA;  // KP_Multiply
  case VK_DIVIDE:
    return 0xFFAF;  // KP_Divide
  case VK_OEM_1:
    return 0x2A;  // asterisk
  case VK_OEM_2:
    return 0x2F;  // slash
  default:
    return 0;
  }
}
