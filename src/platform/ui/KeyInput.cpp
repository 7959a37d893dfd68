// The application-wide key watcher. Keys typed ahead carry the window system's time stamps; the
// watcher remembers the stamp of the last key it saw and when it saw it, so a drop can tell which
// keys were typed before it. What is held is kept apart from what is delivered: a dropped press or
// release still says whether the key is down.
#include "platform/ui/KeyInput.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/ui/ControlImpl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>

#include <map>
#include <set>
#include <utility>

namespace {

// The sticky modifiers and who is told of their changes.
struct TLatches {
  bool shift = false;
  bool control = false;
  int nextId = 1;
  std::map<int, TModifierLatchEvent> listeners;
};

TLatches& Latches()
{
  static TLatches latches;
  return latches;
}

bool* LatchOf(WORD vk)
{
  switch (vk) {
  case VK_SHIFT: return &Latches().shift;
  case VK_CONTROL: return &Latches().control;
  default: return nullptr;
  }
}

// X11 and Wayland name a key by its keysym and by its key code (the evdev code plus 8).
constexpr quint32 kXkControlL = 0xFFE3, kXkControlR = 0xFFE4;
constexpr quint32 kXkShiftL = 0xFFE1, kXkShiftR = 0xFFE2;
constexpr quint32 kXkAltL = 0xFFE9, kXkAltR = 0xFFEA;
constexpr quint32 kCodeControlL = 37, kCodeControlR = 105;
constexpr quint32 kCodeShiftL = 50, kCodeShiftR = 62;
constexpr quint32 kCodeAltL = 64, kCodeAltR = 108;

class KeyWatcher : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
      // The sticky modifiers go into the event itself, so that the widgets' own handling (a
      // Shift-click that extends a selection) takes them as held. Not into the keys of an open
      // pop-up, which are all the pop-up's own (arrows, Enter, Escape, access letters): a menu
      // takes only a bare Escape for closing, and a sticky Shift or Ctrl would leave it open.
      const bool popupKey = (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
                            QApplication::activePopupWidget();
      if (popupKey)
        break;
      auto* input = static_cast<QInputEvent*>(event);
      const Qt::KeyboardModifiers merged = WithLatchedModifiers(input->modifiers());
      if (merged != input->modifiers())
        input->setModifiers(merged);
      break;
    }
    default:
      break;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return KeyEvent(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
      if (!polling_)
        break;
      // Claimed, so that no shortcut acts on a key that only tells what is held.
      event->accept();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Timer:  // a timer whose event is held back fires again
      if (polling_)
        return true;
      break;
    case QEvent::ApplicationDeactivate:
      // Releases that happen while another program has the keyboard never reach us; a latch
      // held on would stay held in another program's turn.
      Forget();
      ReleaseModifierLatches();
      break;
    case QEvent::ApplicationStateChange:
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
          Qt::ApplicationActive)
        ReleaseModifierLatches();
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }

  void Drop()
  {
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    if (seen_.isValid()) {
      deadline_ = lastStamp_ + static_cast<quint64>(seen_.elapsed());
      haveDeadline_ = true;
    }
  }

  void Poll()
  {
    TReentryGuard guard(polling_);
    if (!guard)
      return;
    QCoreApplication::processEvents();
  }

  bool Down(WORD vk) const { return down_.count(vk) != 0; }

private:
  bool KeyEvent(QKeyEvent* ke)
  {
    // A key event reaches every widget up the parent chain; each is judged once.
    const quint64 ts = ke->timestamp();
    if (ke == last_ && ts == lastEventStamp_ && ke->key() == lastKey_ && ke->type() == lastType_)
      return dropped_;
    last_ = ke;
    lastEventStamp_ = ts;
    lastKey_ = ke->key();
    lastType_ = ke->type();
    Track(*ke);
    const bool typedBefore = ts != 0 && haveDeadline_ && ts <= deadline_;
    if (ts != 0 && !typedBefore) {
      lastStamp_ = ts;
      seen_.start();
    }
    dropped_ = typedBefore || polling_;
    return dropped_;
  }

  void Track(const QKeyEvent& ke)
  {
    if (ke.isAutoRepeat())
      return;
    const quint32 scan = ke.nativeScanCode();
    const WORD side = SidedVirtualKey(ke);
    if (ke.type() == QEvent::KeyPress) {
      const WORD vk = VirtualKeyFromQt(ke);
      if (!vk)
        return;
      down_.insert(vk);
      if (side)
        down_.insert(side);
      if (scan)
        byScan_[scan] = vk;
      return;
    }
    // A release names the key it pressed by its scan code: the key's meaning may have changed
    // in between (Shift pressed or let go).
    WORD vk = VirtualKeyFromQt(ke);
    if (auto it = byScan_.find(scan); scan && it != byScan_.end()) {
      down_.erase(it->second);
      byScan_.erase(it);
    }
    if (vk)
      down_.erase(vk);
    if (side) {
      down_.erase(side);
    } else if (vk == VK_CONTROL || vk == VK_SHIFT || vk == VK_MENU) {
      // A release that does not tell its side lets go of both.
      const WORD pairs[][2] = {{VK_LCONTROL, VK_RCONTROL}, {VK_LSHIFT, VK_RSHIFT}, {VK_LMENU, VK_RMENU}};
      const int n = vk == VK_CONTROL ? 0 : vk == VK_SHIFT ? 1 : 2;
      down_.erase(pairs[n][0]);
      down_.erase(pairs[n][1]);
    }
  }

  void Forget()
  {
    down_.clear();
    byScan_.clear();
  }

  const QEvent* last_ = nullptr;
  quint64 lastEventStamp_ = 0;
  int lastKey_ = 0;
  QEvent::Type lastType_ = QEvent::None;
  bool dropped_ = false;
  bool polling_ = false;
  quint64 lastStamp_ = 0;
  QElapsedTimer seen_;
  quint64 deadline_ = 0;
  bool haveDeadline_ = false;
  std::set<WORD> down_;
  std::map<quint32, WORD> byScan_;
};

KeyWatcher* Watcher()
{
  static KeyWatcher* watcher = nullptr;
  if (!watcher && QCoreApplication::instance()) {
    watcher = new KeyWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
  }
  return watcher;
}

TKeyStateSource& StateSource()
{
  static TKeyStateSource source;
  return source;
}

}  // namespace

void TrackKeyInput() { Watcher(); }

WORD SidedVirtualKey(const QKeyEvent& e)
{
  const quint32 sym = e.nativeVirtualKey();
  const quint32 code = e.nativeScanCode();
  switch (e.key()) {
  case Qt::Key_Control:
    if (sym == kXkControlL || (sym != kXkControlR && code == kCodeControlL))
      return VK_LCONTROL;
    if (sym == kXkControlR || code == kCodeControlR)
      return VK_RCONTROL;
    return 0;
  case Qt::Key_Shift:
    if (sym == kXkShiftL || (sym != kXkShiftR && code == kCodeShiftL))
      return VK_LSHIFT;
    if (sym == kXkShiftR || code == kCodeShiftR)
      return VK_RSHIFT;
    return 0;
  case Qt::Key_Alt:
    if (sym == kXkAltL || (sym != kXkAltR && code == kCodeAltL))
      return VK_LMENU;
    if (sym == kXkAltR || code == kCodeAltR)
      return VK_RMENU;
    return 0;
  default:
    return 0;
  }
}

bool KeyIsDown(WORD vk)
{
  if (ModifierLatched(vk))
    return true;
  if (StateSource())
    return StateSource()(vk);
  const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  switch (vk) {
  case VK_SHIFT: return mods & Qt::ShiftModifier;
  case VK_CONTROL: return mods & Qt::ControlModifier;
  case VK_MENU: return mods & Qt::AltModifier;
  // The mouse buttons as the window system last told them.
  case VK_LBUTTON: return QGuiApplication::mouseButtons() & Qt::LeftButton;
  case VK_RBUTTON: return QGuiApplication::mouseButtons() & Qt::RightButton;
  case VK_MBUTTON: return QGuiApplication::mouseButtons() & Qt::MiddleButton;
  default: break;
  }
  KeyWatcher* w = Watcher();
  return w && w->Down(vk);
}

void DropPendingKeys()
{
  if (KeyWatcher* w = Watcher())
    w->Drop();
}

void PollKeyState()
{
  if (KeyWatcher* w = Watcher())
    w->Poll();
}

TKeyStateSource SetKeyStateSource(TKeyStateSource source) { return std::exchange(StateSource(), std::move(source)); }

Qt::KeyboardModifiers WithLatchedModifiers(Qt::KeyboardModifiers mods)
{
  if (Latches().shift)
    mods |= Qt::ShiftModifier;
  if (Latches().control)
    mods |= Qt::ControlModifier;
  return mods;
}

void SetModifierLatch(WORD vk, bool on)
{
  bool* latch = LatchOf(vk);
  if (!latch || *latch == on)
    return;
  // The watcher lets the latch go when the program loses the focus.
  Watcher();
  *latch = on;
  // A listener may remove itself or others while it is told.
  const auto listeners = Latches().listeners;
  for (const auto& entry : listeners)
    if (entry.second)
      entry.second(vk, on);
}

bool ModifierLatched(WORD vk)
{
  const bool* latch = LatchOf(vk);
  return latch && *latch;
}

void ReleaseModifierLatches()
{
  SetModifierLatch(VK_SHIFT, false);
  SetModifierLatch(VK_CONTROL, false);
}

int AddModifierLatchListener(TModifierLatchEvent listener)
{
  const int id = Latches().nextId++;
  Latches().listeners.emplace(id, std::move(listener));
  return id;
}

void RemoveModifierLatchListener(int id)
{
  Latches().listeners.erase(id);
}
