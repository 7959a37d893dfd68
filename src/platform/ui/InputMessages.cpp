#include "platform/ui/InputMessages.h"

#include "platform/fs/HostPath.h"
#include "platform/gfx/Types.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Messages.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalParent.h"

#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <cstdint>
#include <memory>
#include <vector>

struct TDropFilesData {
  std::vector<AnsiString> files;
  TPoint point;
  bool finished = false;
};

namespace {

const char* const kAcceptFiles = "orvaAcceptFiles";

LPARAM PackPoint(int x, int y)
{
  return static_cast<LPARAM>(static_cast<std::uint16_t>(x) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
  mods = WithLatchedModifiers(mods);
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// The message of a mouse event, 0 for buttons the messages do not name.
UINT MouseMessage(QEvent::Type type, Qt::MouseButton button)
{
  if (type == QEvent::MouseMove)
    return WM_MOUSEMOVE;
  UINT base;
  switch (button) {
  case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
  case Qt::RightButton: base = WM_RBUTTONDOWN; break;
  case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
  default: return 0;
  }
  if (type == QEvent::MouseButtonRelease) return base + 1;
  if (type == QEvent::MouseButtonDblClick) return base + 2;
  return base;
}

// The Qt event a mouse message stands for (press, release or double click of one button).
bool EventOfMouseMessage(UINT msg, QEvent::Type& type, Qt::MouseButton& button)
{
  if (msg == WM_MOUSEMOVE) {
    type = QEvent::MouseMove;
    button = Qt::NoButton;
    return true;
  }
  if (msg < WM_LBUTTONDOWN || msg > WM_MBUTTONDBLCLK)
    return false;
  const UINT k = (msg - WM_LBUTTONDOWN) / 3, step = (msg - WM_LBUTTONDOWN) % 3;
  button = k == 0 ? Qt::LeftButton : k == 1 ? Qt::RightButton : Qt::MiddleButton;
  type = step == 0 ? QEvent::MouseButtonPress : step == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
  return true;
}

class InputHookFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool HeldKey(QWidget* w, QKeyEvent* e);
  void ReleasePending();
  void ForgetPending();
  bool Key(QWidget* w, QKeyEvent* e);
  bool Mouse(QWidget* w, QMouseEvent* e);
  bool Wheel(QWidget* w, QWheelEvent* e);
  bool Drop(QWidget* w, QEvent* e);
  TMsg Message(QWidget* w, UINT message, WPARAM wParam, LPARAM lParam, const QPoint& global) const;

  // The hook sees each input event once, at its first receiver.
  InputDeliveryTracker deliveries_;
  bool resending_ = false;

  // A key the window system reports released, held back a moment: a press of the same key that
  // follows at once is the key's own repeat (X11 reports a release before each repeat, and marks
  // it as such only when the press is already queued), and then neither is a key going up.
  InputDeliveryTracker heldDeliveries_;
  std::unique_ptr<QKeyEvent> pending_;
  QPointer<QWidget> pendingTo_;
  TScheduleId pendingTimer_ = 0;
  bool redelivering_ = false;
};

// How long a release waits for the press of a repeat. The window system sends both together; the
// wait only covers their way through the event queue, and a real release comes this much later.
constexpr int kRepeatPressWaitMs = 30;

TMsg InputHookFilter::Message(QWidget* w, UINT message, WPARAM wParam, LPARAM lParam, const QPoint& global) const
{
  TMsg msg;
  msg.hwnd = TControl::FromWidget(w);
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  msg.pt.x = global.x();
  msg.pt.y = global.y();
  return msg;
}

// The keys, buttons, moves and wheel turns that the window system sends as messages.
bool IsKeyOrMouse(QEvent::Type t)
{
  switch (t) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::MouseMove:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
    return true;
  default:
    return false;
  }
}

// Whether the event is the user's input to a window that takes none now (a modal window is up over
// it, or the program disabled it for a long work). Qt itself refuses such input to a disabled
// widget only in the widget's own handling, after the event filters: the controls' filters would
// still click, open menus and start drags there.
bool InputToDisabledWindow(QObject* watched, const QEvent* event)
{
  const QEvent::Type t = event->type();
  if (!IsKeyOrMouse(t) && t != QEvent::ContextMenu && t != QEvent::DragEnter && t != QEvent::DragMove &&
      t != QEvent::Drop)
    return false;
  auto* w = qobject_cast<QWidget*>(watched);
  return w && !w->window()->isEnabled();
}

// A key the window system sends to a window under a modal one belongs to the modal window in
// front: the window manager gives the keyboard to a window it restores or activates (the task bar)
// a moment before the modal windows come back over it with the focus, and a key typed meanwhile,
// Enter for the box the user sees, would be lost.
void KeyToModalWindow(QWidget* blocked, QKeyEvent* e)
{
  QWidget* modal = InnermostModalWindow();
  if (!modal || !modal->isEnabled() || modal == blocked->window() || !modal->windowHandle())
    return;
  BringModalWindowsBack();
  std::unique_ptr<QKeyEvent> copy(static_cast<QKeyEvent*>(e->clone()));
  QCoreApplication::sendEvent(modal->windowHandle(), copy.get());
}

bool InputHookFilter::eventFilter(QObject* watched, QEvent* event)
{
  if (InputToDisabledWindow(watched, event)) {
    if (event->spontaneous() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
      KeyToModalWindow(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    event->ignore();
    return true;
  }
  if (!redelivering_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && HeldKey(w, static_cast<QKeyEvent*>(event)))
      return true;
  }
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && Drop(w, event);
  }
  if (!resending_ && event->type() == QEvent::Wheel) {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && Wheel(w, static_cast<QWheelEvent*>(event));
  }
  if (resending_ || !Application || !Application->HasMessageHook() || !IsKeyOrMouse(event->type()))
    return false;
  // Windows of the window system (QWindow) pass input on to their widgets; the widget is the
  // receiver the messages name.
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w)
    return false;
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
    return Key(w, static_cast<QKeyEvent*>(event));
  case QEvent::Wheel:
    return Wheel(w, static_cast<QWheelEvent*>(event));
  default:
    return Mouse(w, static_cast<QMouseEvent*>(event));
  }
}

bool InputHookFilter::HeldKey(QWidget* w, QKeyEvent* e)
{
  // Only the window system's own key events: keys the program sends itself mean what they say.
  if (!e->spontaneous() || !heldDeliveries_.FirstDelivery(e, w))
    return false;
  const bool sameKey = pending_ && pending_->key() == e->key() &&
                       pending_->nativeScanCode() == e->nativeScanCode();
  if (e->type() == QEvent::KeyPress && sameKey) {
    // The key never went up: the release is dropped and the press goes on as a repeat.
    ForgetPending();
    if (e->isAutoRepeat())
      return false;
    QKeyEvent repeat(QEvent::KeyPress, e->key(), e->modifiers(), e->nativeScanCode(),
                     e->nativeVirtualKey(), e->nativeModifiers(), e->text(), true,
                     static_cast<quint16>(e->count()), e->device());
    repeat.setTimestamp(e->timestamp());
    TReentryGuard again(redelivering_);
    QCoreApplication::sendEvent(w, &repeat);
    return true;
  }
  // Any other key comes after the held-back release, as it did on the keyboard.
  ReleasePending();
  if (e->type() != QEvent::KeyRelease || e->isAutoRepeat() || e->key() == 0)
    return false;
  pending_.reset(static_cast<QKeyEvent*>(e->clone()));
  pendingTo_ = w;
  pendingTimer_ = Clock().Schedule(kRepeatPressWaitMs, [this] {
    pendingTimer_ = 0;
    ReleasePending();
  });
  return true;
}

void InputHookFilter::ForgetPending()
{
  if (pendingTimer_)
    Clock().Cancel(pendingTimer_);
  pendingTimer_ = 0;
  pending_.reset();
  pendingTo_ = nullptr;
}

void InputHookFilter::ReleasePending()
{
  std::unique_ptr<QKeyEvent> release = std::move(pending_);
  const QPointer<QWidget> to = pendingTo_;
  ForgetPending();
  if (!release || !to)
    return;
  TReentryGuard again(redelivering_);
  QCoreApplication::sendEvent(to, release.get());
}

bool InputHookFilter::Key(QWidget* w, QKeyEvent* e)
{
  if (!deliveries_.FirstDelivery(e, w))
    return false;
  // A held key repeats its key-down; X11 also reports a release before each repeat, which is
  // no key going up.
  if (e->type() == QEvent::KeyRelease && e->isAutoRepeat())
    return false;
  const bool press = e->type() == QEvent::KeyPress;
  const bool alt = e->modifiers() & Qt::AltModifier;
  const TPoint cursor = ::Mouse->CursorPos();
  const QPoint global(cursor.x, cursor.y);
  if (const WORD vk = VirtualKeyFromQt(*e)) {
    // Repeat count 1; bit 30 the previous state (down for a repeat or a release), bit 31 a release.
    LPARAM flags = 1;
    if (!press || e->isAutoRepeat()) flags |= LPARAM(1) << 30;
    if (!press) flags |= LPARAM(1) << 31;
    const UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    TMsg msg = Message(w, message, vk, flags, global);
    if (Application->RunMessageHook(msg))
      return true;
  }
  if (!press)
    return false;
  const AnsiString bytes = FromQString(e->text());
  for (char ch : bytes) {
    TMsg msg = Message(w, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(ch), 1, global);
    if (Application->RunMessageHook(msg))
      return true;
  }
  return false;
}

bool InputHookFilter::Mouse(QWidget* w, QMouseEvent* e)
{
  const QPoint global = e->globalPosition().toPoint();
  if (!deliveries_.FirstDelivery(e, w))
    return false;
  const UINT message = MouseMessage(e->type(), e->button());
  if (!message)
    return false;
  // The client position of the control that receives it (an inner widget's position is mapped).
  QPoint local = e->position().toPoint();
  TControl* control = TControl::FromWidget(w);
  if (control && control->Widget() && control->Widget() != w)
    local = w->mapTo(control->Widget(), local);
  TMsg msg = Message(w, message, MouseKeyFlags(e->buttons(), e->modifiers()), PackPoint(local.x(), local.y()), global);
  if (Application->RunMessageHook(msg))
    return true;
  if (msg.message == message)
    return false;
  // The hook made it another message: deliver that one in place of the event.
  QEvent::Type type;
  Qt::MouseButton button;
  if (!EventOfMouseMessage(msg.message, type, button))
    return true;
  Qt::MouseButtons buttons = e->buttons();
  if (type == QEvent::MouseButtonRelease)
    buttons &= ~button;
  else if (type != QEvent::MouseMove)
    buttons = (buttons & ~e->button()) | button;
  QMouseEvent changed(type, e->position(), e->scenePosition(), e->globalPosition(), button, buttons, e->modifiers());
  changed.setTimestamp(e->timestamp());
  TReentryGuard busy(resending_);
  QCoreApplication::sendEvent(w, &changed);
  busy.Release();
  return true;
}

bool InputHookFilter::Wheel(QWidget* w, QWheelEvent* e)
{
  const QPoint global = e->globalPosition().toPoint();
  const int delta = e->angleDelta().y();
  if (!deliveries_.FirstDelivery(e, w))
    return false;
  if (delta == 0)
    return false;
  // The wheel message carries the turn in the high word of wParam and the screen position.
  const WPARAM wParam = (static_cast<WPARAM>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta))) << 16) |
                        MouseKeyFlags(e->buttons(), e->modifiers());
  TMsg msg = Message(w, WM_MOUSEWHEEL, wParam, PackPoint(global.x(), global.y()), global);
  if (Application && Application->HasMessageHook() && Application->RunMessageHook(msg))
    return true;
  // Then the form under the mouse has its say before the control scrolls.
  TControl* control = nullptr;
  for (QWidget* p = w; p && !control; p = p->parentWidget())
    control = TControl::FromWidget(p);
  TCustomForm* form = control ? GetParentForm(control) : nullptr;
  return form && form->DoMouseWheel(ShiftFromQt(e->modifiers(), e->buttons()), delta,
                                    TPoint(global.x(), global.y()));
}

// The control that takes files dropped on the widget: the nearest one up the chain that accepts
// them (Qt offers a drop to the parents of a widget that does not take drops itself).
TControl* FileTaker(QWidget* w)
{
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p->property(kAcceptFiles).toBool())
      return TControl::FromWidget(p);
  return nullptr;
}

std::vector<AnsiString> DroppedFiles(const QMimeData* mime)
{
  std::vector<AnsiString> files;
  if (!mime || !mime->hasUrls())
    return files;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile())
      return {};
    const AnsiString path = DrivePathOfHost(url.toLocalFile().toStdString());
    // A file outside every drive of the drive table has no name the program could use.
    if (path.empty())
      return {};
    files.push_back(path);
  }
  return files;
}

bool InputHookFilter::Drop(QWidget* w, QEvent* e)
{
  auto* de = static_cast<QDropEvent*>(e);
  TControl* taker = FileTaker(w);
  if (!taker || !taker->Widget())
    return false;
  std::vector<AnsiString> files = DroppedFiles(de->mimeData());
  if (files.empty()) {
    e->ignore();
    return true;
  }
  de->setDropAction(Qt::CopyAction);
  de->accept();
  if (e->type() != QEvent::Drop)
    return true;
  auto data = std::make_unique<TDropFilesData>();
  data->files = std::move(files);
  const QPoint p = w->mapTo(taker->Widget(), de->position().toPoint());
  data->point = TPoint(p.x(), p.y());
  TMsg msg = Message(w, WM_DROPFILES, reinterpret_cast<WPARAM>(data.get()), 0, w->mapToGlobal(de->position().toPoint()));
  msg.hwnd = taker;
  if (!Application->RunMessageHook(msg))
    taker->WindowProc(WM_DROPFILES, msg.wParam, 0);
  return true;
}

}  // namespace

void RouteInputThroughMessageHook()
{
  static QPointer<InputHookFilter> filter;
  if (filter || !QCoreApplication::instance())
    return;
  filter = new InputHookFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(gui, &QGuiApplication::applicationStateChanged, filter,
                     [](Qt::ApplicationState state) { Application->SetActive(state == Qt::ApplicationActive); });
    Application->SetActive(gui->applicationState() == Qt::ApplicationActive);
  }
}

void DragAcceptFiles(TWinControl* control, bool accept)
{
  if (!control || !control->Widget())
    return;
  control->Widget()->setProperty(kAcceptFiles, accept);
  control->Widget()->setAcceptDrops(accept);
}

UINT DragQueryFile(HDROP drop, UINT index, AnsiString* name, UINT maxChars)
{
  if (!drop || drop->finished)
    return 0;
  if (index == 0xFFFFFFFFu)
    return static_cast<UINT>(drop->files.size());
  if (index >= drop->files.size())
    return 0;
  AnsiString file = drop->files[index];
  if (file.size() > maxChars) {
    // Cut at a character boundary: half a double-byte character would name another file.
    std::size_t end = 0;
    while (end < file.size() && end + CharLengthAt(file, end) <= maxChars)
      end += CharLengthAt(file, end);
    file.resize(end);
  }
  if (name)
    *name = file;
  return static_cast<UINT>(file.size());
}

bool DragQueryPoint(HDROP drop, TPoint& point)
{
  if (!drop || drop->finished)
    return false;
  point = drop->point;
  return true;
}

void DragFinish(HDROP drop)
{
  if (drop)
    drop->finished = true;
}
