/*
 * Arranges bands in rows across a bar, fits one control into each and paints the grips, texts and
 * background around them. A change to a band goes through Changed to LayoutBands, which fills
 * bandRects_, places the controls and asks for a repaint; PaintBar then draws from those stored
 * rectangles. A child control that moves or leaves comes back through ChildGeometryChanged, which
 * drops stale control pointers and lays out again, with layingOut_ keeping the two from calling
 * each other endlessly. Moving the whole bar with the mouse is a separate state, begun by
 * StartMoveDrag and ended by the left button's release.
 */
#include "platform/ui/CoolBar.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <string>

namespace {

// The grip at a band's left, the room after its text and at its right end.
constexpr int kGripWidth = 10;
constexpr int kTextGap = 4;
constexpr int kBandEnd = 4;

}  // namespace

// ---- TCoolBand ----

int TCoolBand::Index() const
{
  // Found by linear search, so the result shifts down when an earlier band is deleted.
  const auto& b = owner_->bands_;
  return static_cast<int>(std::find(b.begin(), b.end(), this) - b.begin());
}

void TCoolBand::Changed()
{
  owner_->bar_->LayoutBands();
}

void TCoolBand::SetControl(TControl* c)
{
  if (c == control_)
    return;
  control_ = c;
  if (c) {
    if (TCoolBand* other = owner_->FindBand(c); other && other != this)
      other->control_ = nullptr;
    // The band's width comes from the control's own, before the band sizes it.
    if (width_ == 0) {
      const int text =
          owner_->bar_->ShowText() && !text_.empty()
              ? QFontMetrics(ToQFont(*owner_->bar_->Font())).horizontalAdvance(ToQString(text_)) +
                    kTextGap
              : 0;
      // With no text shown, a control 100 wide gives 10 + 0 + 100 + 4 = 114. LayoutBands takes the
      // same 14 off again, so the control keeps its width unless its band is the last of a row.
      width_ = kGripWidth + text + c->Width() + kBandEnd;
    }
    c->SetParent(owner_->bar_);
  }
  Changed();
}

// The stored width is not worked out again. A band fixed at 114 that gets a text taking 34 with
// its gap leaves its control 66 instead of 100, so set the text before the control when the width
// should include it.
void TCoolBand::SetText(const AnsiString& s)
{
  text_ = s;
  Changed();
}

void TCoolBand::SetWidth(int w)
{
  width_ = std::max(0, w);
  Changed();
}

void TCoolBand::SetBreak(bool v)
{
  break_ = v;
  Changed();
}

void TCoolBand::SetMinHeight(int h)
{
  minHeight_ = std::max(0, h);
  Changed();
}

void TCoolBand::SetVisible(bool v)
{
  visible_ = v;
  if (control_)
    control_->SetVisible(v);
  Changed();
}

// ---- TCoolBands ----

TCoolBands::~TCoolBands()
{
  for (TCoolBand* b : bands_)
    delete b;
}

TCoolBand* TCoolBands::Items(int index) const
{
  if (index < 0 || index >= Count())
    throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
  return bands_[static_cast<std::size_t>(index)];
}

TCoolBand* TCoolBands::Add()
{
  auto* b = new TCoolBand(this);
  bands_.push_back(b);
  bar_->LayoutBands();
  return b;
}

void TCoolBands::Delete(int index)
{
  // Items throws for a bad index, so nothing has been erased by then.
  TCoolBand* b = Items(index);
  // The pointer leaves the list before the band is freed, since the layout below walks the list.
  // The band's control is not touched and stays a child of the bar.
  bands_.erase(bands_.begin() + index);
  delete b;
  bar_->LayoutBands();
}

void TCoolBands::Clear()
{
  for (TCoolBand* b : bands_)
    delete b;
  bands_.clear();
  bar_->LayoutBands();
}

TCoolBand* TCoolBands::FindBand(const TControl* control) const
{
  for (TCoolBand* b : bands_)
    if (control && b->control_ == control)
      return b;
  return nullptr;
}

// ---- TCoolBar ----

TCoolBar::TCoolBar(TComponent* AOwner)
  : TWinControl(AOwner),
    bands_(std::make_unique<TCoolBands>(this)),
    bitmap_(std::make_unique<TBitmap>())
{
  // The bitmap can be changed in place through Bitmap(), so the bar listens for that to repaint
  // itself.
  bitmap_->OnChange = [this](TObject*) { Invalidate(); };
  auto* w = new PaintWidget;
  w->paintProc = [this](QPainter& p) { PaintBar(p); };
  SetWidget(w);
  // Comes last because a size change lays the bands out, which needs bands_.
  SetBounds(0, 0, 150, 75);
}

TCoolBar::~TCoolBar()
{
  // The widget is not destroyed here, and its callback holds this; a paint arriving later would
  // otherwise reach members already gone.
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
  bitmap_->OnChange = nullptr;
}

void TCoolBar::SetBitmap(const TBitmap* bmp)
{
  // Null assigns an empty bitmap, which PaintBar skips.
  if (bmp)
    bitmap_->Assign(*bmp);
  else
    bitmap_->Assign(TBitmap());
  Invalidate();
}

void TCoolBar::SetShowText(bool v)
{
  showText_ = v;
  LayoutBands();
}

void TCoolBar::SetAutoSize(bool v)
{
  autoSize_ = v;
  LayoutBands();
}

TRect TCoolBar::BandRect(int index) const
{
  // Checked against the rectangles of the last layout, not the band count; an index outside them
  // gives an empty rectangle instead of the exception Items throws.
  if (index < 0 || index >= static_cast<int>(bandRects_.size()))
    return TRect();
  return bandRects_[static_cast<std::size_t>(index)];
}

void TCoolBar::LayoutBands()
{
  // Placing a control or setting the height below can call back into this method; the outer run
  // finishes the work, so the nested call is dropped.
  if (layingOut_)
    return;
  layingOut_ = true;
  const QFontMetrics fm(ToQFont(*Font()));
  const int n = bands_->Count();
  // Hidden bands keep this empty rectangle, and PaintBar passes over them by its zero width.
  bandRects_.assign(static_cast<std::size_t>(n), TRect());
  int y = 0;
  int rows = 0;
  int i = 0;
  while (i < n) {
    // One row: from this band up to the next that breaks.
    std::vector<int> row;
    for (int j = i; j < n; ++j) {
      TCoolBand* b = bands_->Items(j);
      // A hidden band's break does not count: with A, a hidden B that breaks and C that does not,
      // A and C share a row. The first visible band's break has no effect, as its row is still
      // empty.
      if (!row.empty() && b->Break() && b->Visible())
        break;
      // Hidden bands are consumed too, so the outer loop moves on even when the row stays empty.
      i = j + 1;
      if (b->Visible())
        row.push_back(j);
    }
    if (row.empty())
      continue;
    int rowH = 0;
    for (int j : row) {
      TCoolBand* b = bands_->Items(j);
      // The 4 leaves two pixels above and below the control: one 22 high needs 26, which beats a
      // minimum height of 25, and is placed (26 - 22) / 2 = 2 down.
      rowH = std::max({rowH, b->MinHeight(), b->Control() ? b->Control()->Height() + 4 : 0});
    }
    int x = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
      TCoolBand* b = bands_->Items(row[k]);
      const int text = showText_ && !b->Text().empty()
                           ? fm.horizontalAdvance(ToQString(b->Text())) + kTextGap
                           : 0;
      int w = b->Width() > 0 ? b->Width() : kGripWidth + text + kBandEnd;
      // The row's last band takes the rest of the bar, no more: its control keeps inside it.
      if (k + 1 == row.size())
        w = std::max(kGripWidth + text + kBandEnd, ClientWidth() - x);
      bandRects_[static_cast<std::size_t>(row[k])] = Bounds(x, y, w, rowH);
      if (TControl* c = b->Control()) {
        const int left = x + kGripWidth + text;
        c->SetBounds(left, y + (rowH - c->Height()) / 2, std::max(0, x + w - kBandEnd - left),
                     c->Height());
      }
      x += w;
    }
    y += rowH;
    ++rows;
  }
  rows_ = rows;
  // Done while layingOut_ is still set, so the resize does not start another layout. With no
  // visible band the height becomes 0.
  if (autoSize_)
    SetHeight(y);
  layingOut_ = false;
  Invalidate();
}

void TCoolBar::ChildGeometryChanged(TControl* /*child*/)
{
  // A control that left the bar (or was freed) leaves its band empty.
  for (int i = 0; i < bands_->Count(); ++i) {
    // The band's pointer is only compared with the bar's children, not followed, because the
    // control may already be freed.
    TCoolBand* b = bands_->Items(i);
    bool present = false;
    for (int j = 0; b->control_ && j < ControlCount(); ++j)
      present = present || Controls(j) == b->control_;
    if (!present)
      b->control_ = nullptr;
  }
  LayoutBands();
}

void TCoolBar::Resized()
{
  TWinControl::Resized();
  LayoutBands();
}

void TCoolBar::PaintBar(QPainter& p)
{
  if (!bitmap_->Empty()) {
    p.drawTiledPixmap(0, 0, Width(), Height(), QPixmap::fromImage(bitmap_->PaintImage()));
  }
  const QFontMetrics fm(ToQFont(*Font()));
  p.setFont(ToQFont(*Font()));
  for (int i = 0; i < bands_->Count(); ++i) {
    const TRect r = BandRect(i);
    if (r.Width() <= 0)
      continue;
    // The grip: two raised lines; the band's end: an etched edge.
    p.setPen(ToQColor(clBtnHighlight));
    p.drawLine(r.Left + 3, r.Top + 3, r.Left + 3, r.Bottom - 4);
    p.setPen(ToQColor(clBtnShadow));
    p.drawLine(r.Left + 4, r.Top + 3, r.Left + 4, r.Bottom - 4);
    p.drawLine(r.Left, r.Bottom - 2, r.Right - 1, r.Bottom - 2);
    p.setPen(ToQColor(clBtnHighlight));
    p.drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    const TCoolBand* b = bands_->Items(i);
    if (showText_ && !b->Text().empty()) {
      p.setPen(ToQColor(Font()->Color()));
      // The text starts where the grip ends and is measured with the same font in LayoutBands,
      // which puts the control kTextGap after it.
      p.drawText(QRect(r.Left + kGripWidth, r.Top, r.Width() - kGripWidth, r.Height()),
                 Qt::AlignLeft | Qt::AlignVCenter, ToQString(b->Text()));
    }
  }
}

void TCoolBar::SetFloating(bool v)
{
  floating_ = v;
  // Switching floating off leaves the bar where it is in the z-order.
  if (v)
    BringToFront();
}

void TCoolBar::StartMoveDrag(int X, int Y)
{
  moveDragging_ = true;
  dragX_ = X;
  dragY_ = Y;
  BringToFront();
}

void TCoolBar::MouseMove(TShiftState shift, int x, int y)
{
  if (moveDragging_) {
    // x and y are relative to the bar, which moves along, so the press point stays the fixed
    // reference. A bar at 50 pressed at 20 with the pointer now at 35 goes to 65, which brings the
    // pointer back to 20 within it.
    int left = Left() + x - dragX_;
    int top = Top() + y - dragY_;
    if (Parent()) {
      // The lower limit is applied last, so a bar wider than its parent rests at 0 instead of a
      // negative place.
      left = std::max(0, std::min(left, Parent()->ClientWidth() - Width()));
      top = std::max(0, std::min(top, Parent()->ClientHeight() - Height()));
    }
    SetBounds(left, top, Width(), Height());
    return;
  }
  TWinControl::MouseMove(shift, x, y);
}

void TCoolBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  // Only the left button ends the drag, and that release is not passed on; other buttons take the
  // normal path while the drag goes on.
  if (moveDragging_ && button == mbLeft) {
    moveDragging_ = false;
    return;
  }
  TWinControl::MouseUp(button, shift, x, y);
}
