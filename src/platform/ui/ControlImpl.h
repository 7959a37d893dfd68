#pragma once
// The Qt side of the controls, for the ui layer's own sources only: the event filter that turns
// Qt's mouse, key and focus events into the controls' events, the painted widget, and the key and
// shift conversions.
#include "platform/ui/Controls.h"

#include <QObject>
#include <QWidget>

class QEvent;
class QKeyEvent;
class QPainter;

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

// Also routes the events of an inner widget (a combo box's edit, a list's viewport) to the control.
void WatchInnerWidget(TControl* control, QWidget* inner);

// A plain widget that paints through a callback (forms, panels, paint boxes, images).
class PaintWidget : public QWidget {
public:
  using PaintProc = std::function<void(QPainter&)>;
  explicit PaintWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  PaintProc paintProc;

protected:
  void paintEvent(QPaintEvent* event) override;
};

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
