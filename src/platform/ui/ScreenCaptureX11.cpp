// The capture services of an X11 display, over a connection of their own (the window system's
// names are global to the display, so the program's windows are reached the same way as others').
#include "platform/ui/ScreenCaptureX11.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Desktop.h"

// Xlib's macros (None, Bool, Status, ...) would clash with names of the headers above.
#include <X11/Xlib.h>

namespace {

class TX11Capture : public TScreenCapture {
public:
  explicit TX11Capture(Display* display) : display_(display) {}
  ~TX11Capture() override { XCloseDisplay(display_); }

  bool KeyHeld(WORD vk) override
  {
    const unsigned long sym = CaptureKeySym(vk);
    if (sym == 0)
      return false;
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0)
      return false;
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
  }

  bool WindowUnderPointer(TRect& rect) override
  {
    rect = TRect();
    const Window root = DefaultRootWindow(display_);
    Window rootReturn = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display_, root, &rootReturn, &child, &x, &y, &wx, &wy, &mask))
      return false;
    // Down the tree to the innermost window that holds the point and shows something (a window
    // that only takes input draws nothing of its own).
    Window found = 0;
    Window current = root;
    while (true) {
      Window next = 0;
      int cx = 0, cy = 0;
      if (!XTranslateCoordinates(display_, root, current, x, y, &cx, &cy, &next) || next == 0)
        break;
      XWindowAttributes a;
      if (!XGetWindowAttributes(display_, next, &a) || a.c_class == InputOnly ||
          a.map_state != IsViewable)
        break;
      found = next;
      current = next;
    }
    if (found == 0)
      return false;
    XWindowAttributes a;
    Window dummy = 0;
    int left = 0, top = 0;
    if (!XGetWindowAttributes(display_, found, &a) ||
        !XTranslateCoordinates(display_, found, root, 0, 0, &left, &top, &dummy))
      return false;
    rect = TRect(left, top, left + a.width, top + a.height);
    return a.width > 0 && a.height > 0;
  }

  bool Grab(const TRect& area, TBitmap& bitmap) override
  {
    bitmap.SetSize(0, 0);
    if (area.Width() <= 0 || area.Height() <= 0)
      return false;
    return GrabDesktopArea(area, bitmap);
  }

  void SendBehindOthers(TCustomForm* form) override { SendFormBehindOthers(form); }

private:
  Display* display_;
};

}  // namespace

std::unique_ptr<TScreenCapture> NewX11ScreenCapture()
{
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return nullptr;
  return std::make_unique<TX11Capture>(display);
}
