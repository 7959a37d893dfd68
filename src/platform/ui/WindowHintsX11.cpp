// The window hints of an X11 display, over the program's own connection.
#include "platform/ui/WindowHintsX11.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib's macros (None, Bool, Status, ...) would clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* DisplayOf(QWidget* window)
{
  if (!window || !window->testAttribute(Qt::WA_WState_Created))
    return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace

bool IsIconicNow(QWidget* window)
{
  Display* display = DisplayOf(window);
  if (!display)
    return false;
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool iconic = false;
  if (XGetWindowProperty(display, static_cast<Window>(window->winId()), wmState, 0, 2, False, wmState, &type,
                         &format, &count, &after, &data) == Success &&
      data && count >= 1 && format == 32)
    iconic = reinterpret_cast<unsigned long*>(data)[0] == IconicState;
  if (data)
    XFree(data);
  return iconic;
}

void StartNotMinimised(QWidget* window)
{
  Display* display = DisplayOf(window);
  if (!display)
    return;
  const Window id = static_cast<Window>(window->winId());
  XWMHints* hints = XGetWMHints(display, id);
  if (!hints)
    return;
  if ((hints->flags & StateHint) && hints->initial_state == IconicState) {
    hints->initial_state = NormalState;
    XSetWMHints(display, id, hints);
    XFlush(display);
  }
  XFree(hints);
}
