#pragma once
// The Qt side of the controls, for the ui layer's own sources only: the event filter that turns
// Qt's mouse, key and focus events into the controls' events, the painted widget, and the key and
// shift conversions.
#include "platform/ui/Controls.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QEvent;
class QGroupBox;
class QKeyEvent;
class QPainter;
class TPopupMenu;

// Qt offers an input event that a widget ignored to the widget's parents, one after another (a
// key event itself, a mouse event as a copy with the same values), and a new event may well come
// at the same address with the same values (the window system's events are made afresh at one
// place). A delivery continues the last event when it matches it and goes to an ancestor of the
// widget that had it last; anything else is a new event.
class InputDeliveryTracker {
public:
  // True when this delivery of a key, mouse or wheel event is the event's first.
  bool FirstDelivery(const QEvent* event, QWidget* receiver);

private:
  struct Signature {
    const QEvent* event = nullptr;  // key events only: their copies are the same object
    int type = 0;
    quint64 timestamp = 0;
    int a = 0, b = 0, c = 0, d = 0;
    bool operator==(const Signature& o) const
    {
      return event == o.event && type == o.type && timestamp == o.timestamp && a == o.a && b == o.b && c == o.c &&
             d == o.d;
    }
  };
  Signature last_;
  QPointer<QWidget> lastReceiver_;
};

// Watches a control's widget (and any inner widgets that take the mouse or keys for it).
class ControlEventFilter : public QObject {
public:
  explicit ControlEventFilter(TControl* control) : control_(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Detach() { control_ = nullptr; }

private:
  TControl* control_;
  bool leftDownInside_ = false;
};

// True while the control, or a parent it stands on, is being freed. Such a control hears nothing
// more: the window system still moves the focus among the children while they are freed one by
// one, and their handlers belong to a form half destroyed by then.
bool Going(const TControl* c);

// Also routes the events of an inner widget (a combo box's edit, a list's viewport) to the control.
void WatchInnerWidget(TControl* control, QWidget* inner);
// The menu a right click on the control (its widget w) pops up: its own, else, unless the widget
// has a built-in one, the nearest parent's.
TPopupMenu* ContextMenuOf(TControl* c, const QWidget* w);

// A plain widget that paints through a callback (forms, panels, paint boxes, images).
class PaintWidget : public QWidget {
public:
  using PaintProc = std::function<void(QPainter&)>;
  explicit PaintWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  PaintProc paintProc;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The widget of a group box and a radio group, drawn as the class library draws a group: the
// frame's top line runs through the middle of the caption, which stands on the group's ground, so
// the controls an owner places a caption's height down lie below the line.
QGroupBox* NewGroupFrame();

// The Qt cursor a cursor number shows: the screen's table entry, else the standard shape, else
// the arrow.
QCursor CursorFor(TCursor cursor);

// The modifiers with the program's sticky Shift and Ctrl merged in (KeyInput.h); ShiftFromQt
// merges them itself.
Qt::KeyboardModifiers WithLatchedModifiers(Qt::KeyboardModifiers mods);
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
// The virtual key of a Qt key event (0 when it has none).
WORD VirtualKeyFromQt(const QKeyEvent& e);

// Whether a control's widget should act on the mouse itself (buttons, check boxes) rather than
// the generic click of the event filter.
void SetOwnClicks(QWidget* w, bool own);

// The key path shared by Qt's events and SendKeyDown: true when the key was used up.
bool RouteKeyDown(TWinControl* target, WORD& key, TShiftState shift);
bool RouteKeyPress(TWinControl* target, char& key);
bool RouteKeyUp(TWinControl* target, WORD& key, TShiftState shift);
