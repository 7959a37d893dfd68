#pragma once
// The part of a form a screen too small for it shows. A form keeps the size its program gave it
// (its aligned panels and fixed pages keep their layout); its window takes what the screen's work
// area holds, and scroll bars along the window's right and bottom edges reach the rest, as a
// scrolling form of the class library does.
#include "platform/gfx/Types.h"

#include <QMetaObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

class TFormView {
public:
  // Window: the form's own window widget, whose children are the form's controls.
  explicit TFormView(QWidget* window) : window_(window) {}
  ~TFormView();
  TFormView(const TFormView&) = delete;
  TFormView& operator=(const TFormView&) = delete;

  // The client size of a window with the given frame that the work area holds: the client itself
  // when it fits.
  static QSize Fitted(const QSize& client, int frameWidth, int frameHeight, const TRect& workArea);

  // Shows Client (the form's client size) in a window of View's size: the controls move into a
  // scrolled holder the first time they do not fit; scroll bars show while they still do not.
  void Fit(const QSize& client, const QSize& view);
  // Where the form's controls live: the scrolled holder once made, else the window itself.
  QWidget* Holder() const;
  // How far the controls are scrolled (0, 0 while everything fits).
  QPoint Offset() const;
  // Scrolls until the widget (inside the holder) is in sight.
  void Reveal(const QWidget* w);
  QScrollBar* HorzBar() const { return horz_; }
  QScrollBar* VertBar() const { return vert_; }

private:
  void Make();
  void Place();

  QWidget* window_;
  QWidget* holder_ = nullptr;
  QScrollBar* horz_ = nullptr;
  QScrollBar* vert_ = nullptr;
  QSize client_;
  QSize view_;
  QMetaObject::Connection focus_;
};
