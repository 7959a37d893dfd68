/*
 * Draws a pair of arrow buttons that step a whole number within a range, and shows that number in
 * an associated control. Mouse presses, the repeat timer, the control's own keys and the filter on
 * the associate's keys all end in ClickByUser, which asks the changing handlers, steps position_
 * and writes the new text. Position looks at the associate's text first and falls back on
 * position_, so a number typed there is where the next step starts. pressed_ links mouse, timer
 * and painting: it is the button held down, or -1, and the repeat stops once it is -1.
 */
#include "platform/ui/UpDown.h"

#include "platform/gfx/QtGfx.h"
#include "platform/sys/Clock.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ControlImpl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <qdrawutil.h>

#include <algorithm>

// Up and down keys in the associate press the buttons, before the associate sees them.
class UpDownKeyFilter : public QObject {
public:
  UpDownKeyFilter(TUpDown* upDown, QObject* parent) : QObject(parent), upDown_(upDown) {}
  void Watch(QWidget* w)
  {
    // watched_ is a QPointer, so it reads as null once the watched widget is destroyed, and no
    // filter is removed from a dead object.
    if (watched_)
      watched_->removeEventFilter(this);
    watched_ = w;
    if (w)
      w->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress || !upDown_->ArrowKeys())
      return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
      return false;
    upDown_->ClickByUser(key == Qt::Key_Up ? btNext : btPrev);
    // True keeps the key from the associate; Left and Right never get this far and still reach it.
    return true;
  }

private:
  TUpDown* upDown_;
  QPointer<QWidget> watched_;
};

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new PaintWidget;
  w->paintProc = [this](QPainter& p) { PaintButtons(p); };
  keyFilter_ = new UpDownKeyFilter(this, w);
  SetWidget(w);
  SetBounds(0, 0, 16, 24);
}

TUpDown::~TUpDown()
{
  // The timer callback, the key filter and paintProc all hold this object's address, so each is
  // cut off before the object goes.
  StopRepeat();
  static_cast<UpDownKeyFilter*>(keyFilter_)->Watch(nullptr);
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
}

void TUpDown::SetMin(int v)
{
  min_ = v;
  Invalidate();
}

void TUpDown::SetMax(int v)
{
  max_ = v;
  Invalidate();
}

// Commas are dropped before parsing, so "1,234" reads as 1234. Text that is no number or lies
// outside the range gives false and leaves value untouched.
bool TUpDown::AssociateValue(int& value) const
{
  if (!associate_)
    return false;
  AnsiString text;
  for (char c : associate_->Text())
    if (c != ',')
      text += c;
  int v = 0;
  if (!TryStrToInt(text, v) || v < std::min(min_, max_) || v > std::max(min_, max_))
    return false;
  value = v;
  return true;
}

int TUpDown::Position() const
{
  int v = 0;
  return AssociateValue(v) ? v : position_;
}

void TUpDown::SetPosition(int v)
{
  // std::clamp needs its lower bound first, and Min may be greater than Max, so the two ends are
  // sorted here.
  position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  ShowInAssociate();
}

void TUpDown::ShowInAssociate()
{
  if (associate_)
    associate_->SetText(thousands_ ? FormatFloat("#,##0", position_) : IntToStr(position_));
}

void TUpDown::SetThousands(bool v)
{
  thousands_ = v;
  ShowInAssociate();
}

// Linking writes position_ over the associate's text rather than reading it. Passing nullptr only
// stops the key watching and leaves the bounds as they are.
void TUpDown::SetAssociate(TWinControl* c)
{
  if (c == this)
    return;
  associate_ = c;
  static_cast<UpDownKeyFilter*>(keyFilter_)->Watch(c ? c->Widget() : nullptr);
  if (!c)
    return;
  PlaceBesideAssociate();
  ShowInAssociate();
}

void TUpDown::SetAlignButton(TUDAlignButton a)
{
  alignButton_ = a;
  PlaceBesideAssociate();
}

void TUpDown::SetOrientation(TUDOrientation o)
{
  orientation_ = o;
  Invalidate();
}

void TUpDown::PlaceBesideAssociate()
{
  if (!associate_)
    return;
  // Bounds are relative to the parent, so both controls must share one before they can be placed
  // side by side.
  if (associate_->Parent() && associate_->Parent() != Parent())
    SetParent(associate_->Parent());
  // The buttons take their width from the associate's side.
  const TRect r = associate_->BoundsRect();
  const int w = Width();
  if (alignButton_ == udRight) {
    // With the associate at Left 10 and Width 100 and buttons 16 wide, it becomes 84 wide and the
    // buttons start at 94.
    associate_->SetBounds(r.Left, r.Top, std::max(0, r.Width() - w), r.Height());
    SetBounds(associate_->Left() + associate_->Width(), r.Top, w, r.Height());
  } else {
    associate_->SetBounds(r.Left + w, r.Top, std::max(0, r.Width() - w), r.Height());
    SetBounds(r.Left, r.Top, w, r.Height());
  }
}

void TUpDown::ClickByUser(TUDBtnType button)
{
  if (!Enabled())
    return;
  // The associate's text counts as the position the step starts from.
  position_ = Position();
  // With Min above Max the sign turns round, so btNext still moves towards Max: from 10 to 0 with
  // increment 1, delta is -1.
  const int delta = increment_ * (button == btNext ? 1 : -1) * (max_ < min_ ? -1 : 1);
  bool allow = true;
  if (OnChanging)
    OnChanging(this, allow);
  // The handler gets the plain sum, before wrapping or limiting: at 100 in a range of 0 to 100 it
  // sees 101.
  if (allow && OnChangingEx)
    OnChangingEx(this, allow, position_ + delta, delta > 0 ? updUp : delta < 0 ? updDown : updNone);
  if (allow) {
    const int lo = std::min(min_, max_);
    const int hi = std::max(min_, max_);
    int v = position_ + delta;
    // Both ends count as positions, hence the + 1: in 0 to 100, a step from 100 to 101 wraps to
    // 101 - 101 = 0.
    if (v > hi)
      v = wrap_ ? v - (hi - lo + 1) : hi;
    else if (v < lo)
      v = wrap_ ? v + (hi - lo + 1) : lo;
    if (v != position_) {
      position_ = v;
      ShowInAssociate();
    }
  }
  if (OnClick)
    OnClick(this, button);
}

// The halves must match the rectangles in PaintButtons. An odd pixel goes to the right or lower
// button: at width 17, x from 8 on is btNext.
TUDBtnType TUpDown::ButtonAt(int x, int y) const
{
  if (orientation_ == udHorizontal)
    return x >= Width() / 2 ? btNext : btPrev;
  return y < Height() / 2 ? btNext : btPrev;
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled())
    return;
  pressed_ = ButtonAt(x, y);
  Invalidate();
  ClickByUser(static_cast<TUDBtnType>(pressed_));
  // The first repeat waits 400 ms and later ones 100 ms, so a short click steps once.
  ScheduleRepeat(400);
}

void TUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  pressed_ = -1;
  StopRepeat();
  Invalidate();
  TWinControl::MouseUp(button, shift, x, y);
}

void TUpDown::KeyDown(WORD& key, TShiftState shift)
{
  TWinControl::KeyDown(key, shift);
  if (!arrowKeys_)
    return;
  if (key == VK_UP || key == VK_RIGHT) {
    ClickByUser(btNext);
    // A zeroed key marks it as used up.
    key = 0;
  } else if (key == VK_DOWN || key == VK_LEFT) {
    ClickByUser(btPrev);
    key = 0;
  }
}

void TUpDown::ScheduleRepeat(int delayMs)
{
  StopRepeat();
  repeatTimer_ = Clock().Schedule(delayMs, [this] {
    // The timer has fired, so its id is cleared first; otherwise StopRepeat would cancel a spent
    // one.
    repeatTimer_ = 0;
    if (pressed_ < 0)
      return;
    ClickByUser(static_cast<TUDBtnType>(pressed_));
    // Handlers run by the click may have ended the press, so pressed_ is tested again before the
    // next repeat is set.
    if (pressed_ >= 0)
      ScheduleRepeat(100);
  });
}

void TUpDown::StopRepeat()
{
  if (repeatTimer_) {
    Clock().Cancel(repeatTimer_);
    repeatTimer_ = 0;
  }
}

void TUpDown::PaintButtons(QPainter& p)
{
  const QPalette& pal = Widget()->palette();
  const bool horizontal = orientation_ == udHorizontal;
  const QRect next = horizontal ? QRect(Width() / 2, 0, Width() - Width() / 2, Height())
                                : QRect(0, 0, Width(), Height() / 2);
  const QRect prev = horizontal ? QRect(0, 0, Width() / 2, Height())
                                : QRect(0, Height() / 2, Width(), Height() - Height() / 2);
  p.setRenderHint(QPainter::Antialiasing, false);
  // b runs over the TUDBtnType values, so it compares directly with pressed_; at -1 neither button
  // is drawn sunken.
  for (int b = 0; b < 2; ++b) {
    const QRect r = b == btNext ? next : prev;
    qDrawWinButton(&p, r, pal, pressed_ == b);
    const QPoint c = r.center() + (pressed_ == b ? QPoint(1, 1) : QPoint(0, 0));
    QPoint tri[3];
    if (horizontal && b == btNext)
      tri[0] = c + QPoint(-1, -3), tri[1] = c + QPoint(-1, 3), tri[2] = c + QPoint(2, 0);
    else if (horizontal)
      tri[0] = c + QPoint(1, -3), tri[1] = c + QPoint(1, 3), tri[2] = c + QPoint(-2, 0);
    else if (b == btNext)
      tri[0] = c + QPoint(-3, 1), tri[1] = c + QPoint(3, 1), tri[2] = c + QPoint(0, -2);
    else
      tri[0] = c + QPoint(-3, -1), tri[1] = c + QPoint(3, -1), tri[2] = c + QPoint(0, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Enabled() ? ToQColor(clBtnText) : ToQColor(clGrayText));
    p.drawPolygon(tri, 3);
  }
}
