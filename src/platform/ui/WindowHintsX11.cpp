// The window hints of an X11 display, over the program's own connection.
#include "platform/ui/WindowHintsX11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <memory>

// Xlib's macros (None, Bool, Status, ...) would clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// Insists on a window that has already been created, because the callers go on to winId(), which
// would otherwise create one. Also gives nullptr when the program does not run on X11.
Display* DisplayOf(QWidget* window)
{
  if (!window || !window->testAttribute(Qt::WA_WState_Created))
    return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// For questions about the root window or the pointer, which need no window of the program's own.
Display* AppDisplay()
{
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// Hears the window manager's word on the root window that the stacking changed.
class StackingWatch : public QAbstractNativeEventFilter {
public:
  StackingWatch(unsigned long root, unsigned long atom, std::function<void()> changed)
      : root_(root), atom_(atom), changed_(std::move(changed))
  {
  }
  void Set(std::function<void()> changed) { changed_ = std::move(changed); }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
  {
    if (type != "xcb_generic_event_t")
      return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type only marks an event sent by another client, so it is masked off
    // before the comparison.
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
      return false;
    const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
    if (p->window == root_ && p->atom == atom_ && changed_)
      changed_();
    // False lets the toolkit handle the event as well, even when it was the one waited for.
    return false;
  }

private:
  unsigned long root_, atom_;
  std::function<void()> changed_;
};

}  // namespace

std::vector<unsigned long> StackedWindows()
{
  std::vector<unsigned long> order;
  Display* display = AppDisplay();
  if (!display)
    return order;
  const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 4096 windows are read. Xlib hands over format 32
  // items as unsigned long, even where that is 64 bits wide, which is why the data is read through
  // that type.
  if (XGetWindowProperty(display, DefaultRootWindow(display), stacking, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    order.assign(ids, ids + count);
  }
  if (data)
    XFree(data);
  return order;
}

// The first successful call installs one filter that stays for the rest of the run; later calls
// only swap its callback. A call that fails on the way leaves watch empty, so a later one can try
// again.
void OnStackingChanged(std::function<void()> changed)
{
  static std::unique_ptr<StackingWatch> watch;
  if (watch) {
    watch->Set(std::move(changed));
    return;
  }
  Display* display = AppDisplay();
  if (!display)
    return;
  const Window root = DefaultRootWindow(display);
  // Property changes of the root window are heard along with what the toolkit selected there.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, root, &attributes))
    return;
  // XSelectInput replaces this connection's whole mask for the window, so the bits already
  // selected are passed again; without them the toolkit would lose those events.
  if (!(attributes.your_event_mask & PropertyChangeMask))
    XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
  watch = std::make_unique<StackingWatch>(root, XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False),
                                          std::move(changed));
  qGuiApp->installNativeEventFilter(watch.get());
}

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
  // The property's type is the WM_STATE atom itself, and its first item is the state. A window
  // without the property counts as not iconic.
  if (XGetWindowProperty(display, static_cast<Window>(window->winId()), wmState, 0, 2, False, wmState, &type,
                         &format, &count, &after, &data) == Success &&
      data && count >= 1 && format == 32)
    iconic = reinterpret_cast<unsigned long*>(data)[0] == IconicState;
  if (data)
    XFree(data);
  return iconic;
}

// Acts only when the hints ask for an iconic start. The whole structure is fetched, changed in one
// field and written back, because XSetWMHints replaces the property and the other hints must
// survive.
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
    // Sends the buffered request now instead of leaving it until the next flush.
    XFlush(display);
  }
  XFree(hints);
}

int LeftButtonHeldNow()
{
  Display* display = AppDisplay();
  if (!display)
    return -1;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  // This asks the server and waits for its answer. It fails when the pointer is on another screen,
  // which also gives -1.
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
    return -1;
  return (mask & Button1Mask) ? 1 : 0;
}
