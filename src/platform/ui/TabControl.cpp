/*
 * Lays out, paints and switches the tabs of a tab control. Changes to the list, font, size,
 * position or chosen tab end in LayoutTabs, which measures the captions, breaks them into rows and
 * stores one rectangle per tab in rects_. Painting, hit testing and DisplayRect read those stored
 * results. Picks by mouse or arrow key go through SelectTabByUser, which asks OnChanging, calls
 * SetTabIndex and reports OnChange; SetTabIndex called directly runs neither event.
 */
#include "platform/ui/TabControl.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/ControlStrings.h"

#include <QFontMetrics>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Room on either side of a caption, around the tab strip and inside the area's frame.
constexpr int kTabPad = 6;
constexpr int kMargin = 2;
constexpr int kFrame = 4;

}  // namespace

TTabControl::TTabControl(TComponent* AOwner)
  : TWinControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
  tabs_ = std::make_unique<TControlStrings>([this](const TListChange& c) { TabsChanged(c); });
  auto* w = new PaintWidget;
  w->setFocusPolicy(Qt::StrongFocus);
  w->paintProc = [this](QPainter& p) { PaintTabs(p); };
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TTabControl::~TTabControl()
{
  // The paint callback captures this and reads tabs_ and rects_, which are destroyed before the
  // base class part; clearing it keeps a late paint from reaching them.
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
}

TStrings* TTabControl::Tabs() const
{
  return tabs_.get();
}

void TTabControl::SetTabs(const TStrings* tabs)
{
  tabs_->Assign(*tabs);
}

TCanvas* TTabControl::Canvas()
{
  return canvas_.get();
}

void TTabControl::TabsChanged(const TListChange& change)
{
  // The chosen tab keeps its caption's place; a removed one leaves no tab chosen.
  if (tabIndex_ >= change.First && tabIndex_ < change.First + change.Removed) {
    // change.From gives, for each entry now in the changed range, its index before the change.
    // With First 0, From {1, 2, 0} and tab 0 chosen, the match is at i = 2, so the choice follows
    // to 2; without a match it is -1.
    int now = -1;
    for (std::size_t i = 0; i < change.From.size(); ++i)
      if (change.From[i] == tabIndex_)
        now = change.First + static_cast<int>(i);
    tabIndex_ = now;
  } else if (tabIndex_ >= change.First + change.Removed) {
    // Tabs behind the changed range only shift: with tab 4 chosen, First 1, 2 removed and 1
    // inserted, the choice becomes 3.
    tabIndex_ += change.Inserted - change.Removed;
  }
  // Tabs put into an emptied control start with the first chosen.
  const int oldCount = tabs_->Count() - change.Inserted + change.Removed;
  // The list already holds its new content, so the old count was worked back: 2 tabs now, 2
  // inserted and 3 removed means there were 3. Adding to an empty list passes too, with 0 removed
  // out of 0.
  if (tabIndex_ == -1 && tabs_->Count() > 0 && change.First == 0 && change.Removed == oldCount)
    tabIndex_ = 0;
  if (tabIndex_ >= tabs_->Count())
    tabIndex_ = -1;
  LayoutTabs();
}

void TTabControl::SetTabIndex(int index)
{
  // An index out of range leaves the choice as it was; -1 is let through and clears it.
  if (index < -1 || index >= tabs_->Count())
    return;
  tabIndex_ = index;
  LayoutTabs();
}

void TTabControl::SetMultiLine(bool v)
{
  multiLine_ = v;
  LayoutTabs();
}

void TTabControl::SetTabPosition(TTabPosition p)
{
  tabPosition_ = p;
  LayoutTabs();
}

void TTabControl::SetTabHeight(int h)
{
  tabHeight_ = std::max(0, h);
  LayoutTabs();
}

void TTabControl::SetTabWidth(int w)
{
  tabWidth_ = std::max(0, w);
  LayoutTabs();
}

void TTabControl::SetOwnerDraw(bool v)
{
  ownerDraw_ = v;
  Invalidate();
}

int TTabControl::TabAreaHeight() const
{
  return kMargin + rows_ * rowHeight_;
}

void TTabControl::LayoutTabs()
{
  const QFontMetrics fm(ToQFont(*Font()));
  rowHeight_ = tabHeight_ > 0 ? tabHeight_ : fm.height() + 7;
  const int n = tabs_->Count();
  const int avail = std::max(1, Width() - 2 * kMargin);
  std::vector<int> width(static_cast<std::size_t>(n));
  std::vector<int> row(static_cast<std::size_t>(n));
  std::vector<int> x(static_cast<std::size_t>(n));
  int rows = 1;
  int cx = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    width[k] = tabWidth_ > 0 ? tabWidth_
                             : fm.horizontalAdvance(ToQString(tabs_->Strings(i))) + 2 * kTabPad;
    // cx > 0 lets a tab wider than the control stand alone in its row instead of leaving an empty
    // row before it.
    if (multiLine_ && cx > 0 && cx + width[k] > avail) {
      ++rows;
      cx = 0;
    }
    row[k] = rows - 1;
    x[k] = cx;
    cx += width[k];
  }
  // Rows of a control with several of them are stretched to its width.
  if (rows > 1) {
    for (int r = 0; r < rows; ++r) {
      std::vector<std::size_t> members;
      int used = 0;
      for (std::size_t k = 0; k < row.size(); ++k)
        if (row[k] == r) {
          members.push_back(k);
          used += width[k];
        }
      const int extra = avail - used;
      if (members.empty() || extra <= 0)
        continue;
      int pos = 0;
      for (std::size_t m = 0; m < members.size(); ++m) {
        const std::size_t k = members[m];
        // Spare width is shared evenly and the last tab takes the remainder, so the row ends
        // exactly at avail: 85 spare pixels over 3 tabs add 28, 28 and 29.
        width[k] += extra / static_cast<int>(members.size()) +
                    (m + 1 == members.size() ? extra % static_cast<int>(members.size()) : 0);
        x[k] = pos;
        pos += width[k];
      }
    }
  }
  // TabAreaHeight reads rows_ and rowHeight_, so both have to be set before bottom tabs are placed
  // below.
  rows_ = rows;
  // The chosen tab's row lies next to the area; the rows after it come round to the far side.
  const int selRow =
      tabIndex_ >= 0 && tabIndex_ < n ? row[static_cast<std::size_t>(tabIndex_)] : rows - 1;
  rects_.assign(static_cast<std::size_t>(n), TRect());
  for (std::size_t k = 0; k < rects_.size(); ++k) {
    // Rows are counted round from the one after the chosen row, which lies farthest out. With 3
    // rows and row 0 chosen, rows 0, 1 and 2 get 0, 2 and 1. Adding rows keeps the left side of %
    // from going negative. With no tab chosen, selRow is the last row and row 0 stays farthest
    // from the area.
    const int fromArea = rows - 1 - (row[k] - selRow - 1 + rows) % rows;  // 0: next to the area
    const int top = tabPosition_ == tpBottom ? Height() - TabAreaHeight() + fromArea * rowHeight_
                                             : kMargin + (rows - 1 - fromArea) * rowHeight_;
    rects_[k] = Bounds(kMargin + x[k], top, width[k], rowHeight_);
  }
  Realign();
  Invalidate();
}

TRect TTabControl::TabRect(int index) const
{
  if (index < 0 || index >= static_cast<int>(rects_.size()))
    return TRect();
  return rects_[static_cast<std::size_t>(index)];
}

TRect TTabControl::DisplayRect() const
{
  if (tabPosition_ == tpBottom)
    return TRect(kFrame, kFrame, Width() - kFrame, Height() - TabAreaHeight() - kMargin);
  // At 289 by 193 with one row 20 high the tabs take 22, so the area runs from (4, 24) to (285,
  // 189).
  return TRect(kFrame, TabAreaHeight() + kMargin, Width() - kFrame, Height() - kFrame);
}

int TTabControl::IndexOfTabAt(int X, int Y) const
{
  for (std::size_t k = 0; k < rects_.size(); ++k) {
    const TRect& r = rects_[k];
    // Right and bottom edges are exclusive, so a point where two tabs meet belongs to just one.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom)
      return static_cast<int>(k);
  }
  return -1;
}

void TTabControl::SelectTabByUser(int index)
{
  if (index < 0 || index >= tabs_->Count() || index == tabIndex_)
    return;
  bool allow = true;
  if (OnChanging)
    OnChanging(this, allow);
  if (!allow)
    return;
  SetTabIndex(index);
  if (OnChange)
    OnChange(this);
}

void TTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  if (button == mbLeft)
    SelectTabByUser(IndexOfTabAt(x, y));
  TWinControl::MouseDown(button, shift, x, y);
}

void TTabControl::KeyDown(WORD& key, TShiftState shift)
{
  TWinControl::KeyDown(key, shift);
  // key is read after the base call, so a value changed there is the one acted on. The choice
  // stops at either end and does not wrap.
  if (key == VK_LEFT && tabIndex_ > 0)
    SelectTabByUser(tabIndex_ - 1);
  else if (key == VK_RIGHT && tabIndex_ + 1 < tabs_->Count())
    SelectTabByUser(tabIndex_ + 1);
}

void TTabControl::Resized()
{
  TWinControl::Resized();
  LayoutTabs();
}

void TTabControl::FontChanged()
{
  TWinControl::FontChanged();
  LayoutTabs();
}

void TTabControl::PaintTabs(QPainter& p)
{
  const QPalette& pal = Widget()->palette();
  const int area = TabAreaHeight();
  const QRect frame = tabPosition_ == tpBottom ? QRect(0, 0, Width(), Height() - area)
                                               : QRect(0, area, Width(), Height() - area);
  qDrawWinPanel(&p, frame, pal, false);
  p.setFont(ToQFont(*Font()));
  auto drawTab = [&](int i) {
    const TRect t = TabRect(i);
    const bool active = i == tabIndex_;
    QRect r(t.Left, t.Top, t.Width(), t.Height());
    // The chosen tab stands out by two pixels and joins the area.
    if (active)
      r = tabPosition_ == tpBottom ? r.adjusted(-2, -1, 2, 2) : r.adjusted(-2, -2, 2, 1);
    p.fillRect(r, pal.color(QPalette::Button));
    // y0 is the tab's outer edge and y1 the edge at the area, so the same strokes serve top and
    // bottom tabs.
    const int y0 = tabPosition_ == tpBottom ? r.bottom() : r.top();
    const int y1 = tabPosition_ == tpBottom ? r.top() : r.bottom();
    p.setPen(ToQColor(clBtnHighlight));
    p.drawLine(r.left(), y1, r.left(), y0);
    if (tabPosition_ != tpBottom)
      p.drawLine(r.left(), y0, r.right() - 1, y0);
    p.setPen(ToQColor(cl3DDkShadow));
    p.drawLine(r.right(), y0, r.right(), y1);
    if (tabPosition_ == tpBottom)
      p.drawLine(r.left(), y0, r.right(), y0);
    p.setPen(ToQColor(clBtnShadow));
    p.drawLine(r.right() - 1, y0 + (tabPosition_ == tpBottom ? -1 : 1), r.right() - 1, y1);
    if (ownerDraw_) {
      // The canvas borrows this paint call's painter only while the tab's inside is drawn; it is
      // detached on the normal way out and on an exception, so no pointer to it is kept.
      SetCanvasPainter(*canvas_, &p);
      canvas_->Font()->Assign(*Font());
      canvas_->Brush()->SetColor(Color());
      try {
        if (OnDrawTab)
          OnDrawTab(this, i, t, active);
        else
          canvas_->FillRect(t);
      } catch (...) {
        SetCanvasPainter(*canvas_, nullptr);
        throw;
      }
      SetCanvasPainter(*canvas_, nullptr);
      return;
    }
    p.setPen(Enabled() ? ToQColor(Font()->Color()) : ToQColor(clGrayText));
    p.drawText(QRect(t.Left, t.Top, t.Width(), t.Height()), Qt::AlignCenter | Qt::TextShowMnemonic,
               ToQString(tabs_->Strings(i)));
  };
  // The chosen tab is painted last because its enlarged frame overlaps its neighbours, which would
  // otherwise cover it.
  for (int i = 0; i < tabs_->Count(); ++i)
    if (i != tabIndex_)
      drawTab(i);
  if (tabIndex_ >= 0)
    drawTab(tabIndex_);
}
