// The application-wide key watcher. Keys typed ahead carry the window system's time stamps; the
// watcher remembers the stamp of the last key it saw and when it saw it, so a drop can tell which
// keys were typed before it.
#include "platform/ui/ControlImpl.h"
#include "platform/ui/KeyInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>

#include <set>

namespace {

class KeyWatcher : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return QObject::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    // A key event reaches every widget up the parent chain; each is judged once.
    const quint64 ts = ke->timestamp();
    if (event == last_ && ts == lastEventStamp_ && ke->key() == lastKey_ && event->type() == lastType_)
      return dropped_;
    last_ = event;
    lastEventStamp_ = ts;
    lastKey_ = ke->key();
    lastType_ = event->type();
    dropped_ = ts != 0 && haveDeadline_ && ts <= deadline_;
    if (dropped_)
      return true;
    if (ts != 0) {
      lastStamp_ = ts;
      seen_.start();
    }
    const WORD vk = VirtualKeyFromQt(*ke);
    if (vk && !ke->isAutoRepeat()) {
      if (event->type() == QEvent::KeyPress)
        down_.insert(vk);
      else
        down_.erase(vk);
    }
    return false;
  }

  void Drop()
  {
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    if (seen_.isValid()) {
      deadline_ = lastStamp_ + static_cast<quint64>(seen_.elapsed());
      haveDeadline_ = true;
    }
    down_.clear();
  }

  bool Down(WORD vk) const { return down_.count(vk) != 0; }

private:
  const QEvent* last_ = nullptr;
  quint64 lastEventStamp_ = 0;
  int lastKey_ = 0;
  QEvent::Type lastType_ = QEvent::None;
  bool dropped_ = false;
  quint64 lastStamp_ = 0;
  QElapsedTimer seen_;
  quint64 deadline_ = 0;
  bool haveDeadline_ = false;
  std::set<WORD> down_;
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

}  // namespace

void TrackKeyInput() { Watcher(); }

bool KeyIsDown(WORD vk)
{
  const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  switch (vk) {
  case VK_SHIFT: return mods & Qt::ShiftModifier;
  case VK_CONTROL: return mods & Qt::ControlModifier;
  case VK_MENU: return mods & Qt::AltModifier;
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
