/*
 * Draws a thin bar and turns a left-button drag on it into a new size for the control next to it.
 * MouseDown picks that control and works out the largest size it may take, MouseMove turns the
 * pointer's offset into a size within the limits and asks OnCanResize, and MouseUp applies the
 * last accepted size. The moves and the release do nothing to the layout unless MouseDown found a
 * control. Sizes pass through newSize_ and the shown edge through split_, so the two have to be
 * set together.
 */
#include "platform/ui/Splitter.h"

#include "platform/gfx/QtGfx.h"
#include "platform/ui/ControlImpl.h"

#include <QPainter>
#include <QRubberBand>

TSplitter::TSplitter(TComponent* AOwner) : TControl(AOwner)
{
  auto* w = new PaintWidget;
  w->paintProc = [this](QPainter& p) {
    p.fillRect(0, 0, Width(), Height(), ToQColor(Color()));
    if (!beveled_)
      return;
    // A raised edge along both long sides.
    p.setPen(ToQColor(clBtnHighlight));
    // Horizontal is the direction of the drag, so the bar stands upright and its long sides are
    // left and right.
    if (Horizontal())
      p.drawLine(0, 0, 0, Height() - 1);
    else
      p.drawLine(0, 0, Width() - 1, 0);
    p.setPen(ToQColor(clBtnShadow));
    if (Horizontal())
      p.drawLine(Width() - 1, 0, Width() - 1, Height() - 1);
    else
      p.drawLine(0, Height() - 1, Width() - 1, Height() - 1);
  };
  SetWidget(w);
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  SetCursor(crHSplit);
}

TSplitter::~TSplitter()
{
  // The paint callback holds this splitter, so it is cut off before the splitter goes.
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
  delete line_;
}

void TSplitter::SetBeveled(bool v)
{
  beveled_ = v;
  Invalidate();
}

void TSplitter::AlignChanged()
{
  // The split cursors follow the direction, unless the program chose another cursor.
  if (Cursor() == crHSplit || Cursor() == crVSplit)
    SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

TControl* TSplitter::ResizedControl() const
{
  TWinControl* parent = Parent();
  if (!parent)
    return nullptr;
  // The point just outside the splitter on the side of the control it resizes.
  int px = Left();
  int py = Top();
  switch (Align()) {
  case alLeft:
    --px;
    break;
  case alRight:
    px += Width();
    break;
  case alTop:
    --py;
    break;
  case alBottom:
    py += Height();
    break;
  default:
    return nullptr;
  }
  // Right and bottom edges are exclusive. A left-aligned splitter at 100 looks at 99, inside a
  // control spanning 0 to 100. A closed control there spans 100 to 100 and holds no point, so it
  // is widened to 99 to 100 below.
  const bool nearSide = Align() == alLeft || Align() == alTop;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c == this || !c->Visible() || !c->Enabled())
      continue;
    TRect r = c->BoundsRect();
    // A closed control still counts on the splitter's side of its edge.
    if (r.Width() == 0) {
      if (nearSide)
        --r.Left;
      else
        ++r.Right;
    }
    if (r.Height() == 0) {
      if (nearSide)
        --r.Top;
      else
        ++r.Bottom;
    }
    if (px >= r.Left && px < r.Right && py >= r.Top && py < r.Bottom)
      return c;
  }
  return nullptr;
}

void TSplitter::CalcSplitSize(int x, int y, int& newSize, int& split) const
{
  // The offset counts from where the button went down, in the splitter's own coordinates. With
  // rsUpdate the splitter moves along with the resized control, so the offset and the control's
  // present size still add up.
  split = Horizontal() ? x - downPos_.x : y - downPos_.y;
  int s = 0;
  switch (Align()) {
  case alLeft:
    s = control_->Width() + split;
    break;
  case alRight:
    s = control_->Width() - split;
    break;
  case alTop:
    s = control_->Height() + split;
    break;
  case alBottom:
    s = control_->Height() - split;
    break;
  default:
    break;
  }
  newSize = s;
  if (s < minSize_)
    newSize = minSize_;
  else if (s > maxSize_)
    newSize = maxSize_;
  // Example for alLeft: width 100, offset -90 and minimum 30 give s = 10 and newSize = 30, and the
  // offset becomes -70. For alRight an offset of 90 gives the same sizes, and becomes 70.
  if (s != newSize) {
    // The edge shown stops where the size stopped.
    split += Align() == alRight || Align() == alBottom ? s - newSize : newSize - s;
  }
}

bool TSplitter::DoCanResize(int& newSize)
{
  bool accept = true;
  if (OnCanResize)
    OnCanResize(this, newSize, accept);
  // Tested after the handler, which therefore sees the minimum and not 0, and whose own small
  // sizes snap shut too.
  if (accept && newSize <= minSize_ && autoSnap_)
    newSize = 0;
  return accept;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TControl::MouseDown(button, shift, x, y);
  if (button != mbLeft)
    return;
  control_ = ResizedControl();
  downPos_ = TPoint(x, y);
  if (!control_)
    return;
  // The most the control may take: what the other controls of the splitter's direction leave.
  TWinControl* parent = Parent();
  const bool horizontal = Horizontal();
  // Example: client width 400, minimum 30, this control 100, the splitter 3 and a right-aligned
  // control 80. 370 - 183 = 187, and adding back the control's own 100 gives 287, which leaves 30
  // free.
  maxSize_ = (horizontal ? parent->ClientWidth() : parent->ClientHeight()) - minSize_;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (!c->Visible())
      continue;
    if (horizontal && (c->Align() == alLeft || c->Align() == alRight))
      maxSize_ -= c->Width();
    else if (!horizontal && (c->Align() == alTop || c->Align() == alBottom))
      maxSize_ -= c->Height();
  }
  maxSize_ += horizontal ? control_->Width() : control_->Height();
  // The offset is 0 here, so a release without a move applies the present size, held to the
  // limits.
  CalcSplitSize(x, y, newSize_, split_);
  ShowLine(true);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y)
{
  TControl::MouseMove(shift, x, y);
  if (!shift.Contains(ssLeft) || !control_)
    return;
  int newSize = 0;
  int split = 0;
  CalcSplitSize(x, y, newSize, split);
  // A refused size leaves newSize_ and split_ at the last accepted ones, which the release then
  // applies.
  if (!DoCanResize(newSize))
    return;
  newSize_ = newSize;
  split_ = split;
  if (resizeStyle_ == rsUpdate)
    UpdateControlSize();
  ShowLine(true);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  if (control_ && button == mbLeft) {
    ShowLine(false);
    // Has to come before StopSizing, which clears the control this resizes.
    UpdateControlSize();
    StopSizing();
  }
  TControl::MouseUp(button, shift, x, y);
}

void TSplitter::UpdateControlSize()
{
  if (newSize_ == oldSize_ || !control_)
    return;
  switch (Align()) {
  case alLeft:
    control_->SetWidth(newSize_);
    break;
  case alTop:
    control_->SetHeight(newSize_);
    break;
  case alRight:
    // The far edge stays put: left 300 and width 100 resized to 60 give left 340, still ending at
    // 400.
    control_->SetBounds(control_->Left() + control_->Width() - newSize_, control_->Top(), newSize_,
                        control_->Height());
    break;
  case alBottom:
    control_->SetBounds(control_->Left(), control_->Top() + control_->Height() - newSize_,
                        control_->Width(), newSize_);
    break;
  default:
    break;
  }
  oldSize_ = newSize_;
  if (OnMoved)
    OnMoved(this);
}

void TSplitter::ShowLine(bool show)
{
  if (!show || !Parent() || !(resizeStyle_ == rsLine || resizeStyle_ == rsPattern)) {
    if (line_)
      line_->hide();
    return;
  }
  if (!line_) {
    line_ = new QRubberBand(QRubberBand::Line, Parent()->ClientWidget());
    // The line lives on the parent's widget, which may go first.
    QObject::connect(line_, &QObject::destroyed, Widget(), [this] { line_ = nullptr; });
  }
  // The splitter may have changed parents since the line was made. Qt hides a widget that gets a
  // new parent, so show comes after this.
  line_->setParent(Parent()->ClientWidget());
  if (Horizontal())
    line_->setGeometry(Left() + split_, Top(), Width(), Height());
  else
    line_->setGeometry(Left(), Top() + split_, Width(), Height());
  line_->show();
  line_->raise();
}

void TSplitter::StopSizing()
{
  control_ = nullptr;
  if (line_)
    line_->hide();
}
