/*
 * Wraps the toolkit's progress bar, slider, tab bar and tree in controls that keep their own state
 * in members and push it to the widget; the status bar is painted here. Signals come back from the
 * widgets, so applying_, updatingTabs_, changing_ or a signal blocker keep a change made here from
 * passing as the user's. The tree is held twice: TTreeNode objects keep parents and order, and
 * each is paired with a QTreeWidgetItem that points back to it. Code that moves, sorts or deletes
 * nodes must change both structures in step.
 */
#include "platform/ui/ComCtrls.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ControlImpl.h"

#include "platform/gfx/Canvas.h"

#include <QHeaderView>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

// ---- TProgressBar ----

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new QProgressBar;
  w->setTextVisible(false);
  SetWidget(w);
  Apply();
  SetBounds(0, 0, 150, 16);
}

void TProgressBar::Apply()
{
  auto* w = static_cast<QProgressBar*>(Widget());
  // SetMin and SetMax can leave min_ above max_. std::clamp needs its bounds in order, so the
  // upper one is raised to min_.
  const int value = std::clamp(position_, min_, std::max(min_, max_));
  // A bar without a range is empty, as the class library draws it: the toolkit would show its
  // endless busy stripes for an empty range, a task running where none is.
  const int top = std::max(min_ + 1, max_);
  // When someone else holds the updates, the bar is filled in and left held: the path below would
  // end by switching them back on.
  if (paintAtOnce_ || !w->updatesEnabled()) {
    w->setRange(min_, top);
    w->setValue(value);
    return;
  }
  // Setting the same position again costs no repaint.
  if (w->minimum() == min_ && w->maximum() == top && w->value() == value)
    return;
  // The bar's own setter paints at once; with updates held it paints with the next messages.
  w->setUpdatesEnabled(false);
  w->setRange(min_, top);
  w->setValue(value);
  w->setUpdatesEnabled(true);
}

void TProgressBar::SetMin(int v)
{
  min_ = v;
  position_ = std::max(position_, min_);
  Apply();
}

void TProgressBar::SetMax(int v)
{
  max_ = v;
  position_ = std::min(position_, std::max(min_, max_));
  Apply();
}

void TProgressBar::SetPosition(int v)
{
  position_ = std::clamp(v, min_, std::max(min_, max_));
  Apply();
}

// Unlike SetPosition, a step past an end wraps round. In a range of 0 to 100, 95 plus 10 gives 105
// and lands on 5, and 3 minus 10 gives -7 and lands on 93. Exactly 100 stays, so the full bar is
// seen. With an empty range a step past an end gives min_.
void TProgressBar::StepBy(int delta)
{
  int p = position_ + delta;
  const int range = max_ - min_;
  if (p > max_)
    p = range > 0 ? min_ + (p - max_) % range : min_;
  else if (p < min_)
    p = range > 0 ? max_ - (min_ - p) % range : min_;
  position_ = p;
  Apply();
}

void TProgressBar::StepIt() { StepBy(step_); }

void TProgressBar::SetOrientation(TProgressBarOrientation o)
{
  orientation_ = o;
  static_cast<QProgressBar*>(Widget())->setOrientation(o == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

// ---- TTrackBar ----

namespace {

// Measures over the bar's whole length, not the shorter way the handle travels. The result serves
// to compare two values with each other, not as a place to draw at.
int HandlePixel(const QSlider* w, int value)
{
  const int span = w->orientation() == Qt::Horizontal ? w->width() : w->height();
  return QStyle::sliderPositionFromValue(w->minimum(), w->maximum(), value, span);
}

// A slider that marks a selected range of its values (SelStart to SelEnd) along its groove, as
// the window system's track bar does; an empty range marks nothing.
class TrackBarWidget : public QSlider {
public:
  // The bar is still being constructed when it passes itself in, so the pointer is just stored
  // here.
  explicit TrackBarWidget(const TTrackBar* bar) : QSlider(Qt::Horizontal), bar_(bar) {}

  // The tick marks take a strip beside the groove: a bar given less room than the strip needs
  // shows none, rather than marks cut through by its edge (and by the control under it); nor
  // does one whose marks would stand closer than three pixels, where they run together into a
  // second bar (a volume of 65536 steps, one mark each).
  void FitTicks()
  {
    QSlider::TickPosition ticks = QSlider::NoTicks;
    const bool across = orientation() == Qt::Horizontal;
    // Worked out in 64 bits, as the difference of two ints, and the length times the step below,
    // can overflow an int.
    const long long range = static_cast<long long>(maximum()) - minimum();
    const int step = tickInterval() > 0 ? tickInterval() : pageStep();
    // On 150 pixels a range of 100 with a step of 10 gives 1500 against 300, so the marks stand
    // apart; a range of 65536 with a step of 1 gives 150 against 196608, so they do not.
    const bool apart = range <= 0 || step <= 0 ||
                       (across ? width() : height()) * static_cast<long long>(step) >= 3 * range;
    if (bar_->TickStyle() != tsNone && apart) {
      QStyleOptionSlider option;
      initStyleOption(&option);
      // The size is asked for as if the marks were shown, whatever the slider shows now; otherwise
      // the answer would depend on the one before it.
      option.tickPosition = QSlider::TicksBelow;
      // As the slider sizes itself: its thickness and the strip of its marks (5 pixels).
      const int thick = style()->pixelMetric(QStyle::PM_SliderThickness, &option, this) + 5;
      const QSize need = style()->sizeFromContents(
          QStyle::CT_Slider, &option, across ? QSize(84, thick) : QSize(thick, 84), this);
      if ((across ? height() : width()) >= (across ? need.height() : need.width()))
        ticks = QSlider::TicksBelow;
    }
    // Setting the tick position asks for a new layout, so it is done on a real change only; this
    // method runs at each resize.
    if (tickPosition() != ticks)
      setTickPosition(ticks);
  }

protected:
  void resizeEvent(QResizeEvent* event) override
  {
    QSlider::resizeEvent(event);
    FitTicks();
  }
  void paintEvent(QPaintEvent* event) override
  {
    QSlider::paintEvent(event);
    // The part of the selection outside the slider's range is cut off, and an empty or reversed
    // selection ends the painting just below.
    const int from = std::max(bar_->SelStart(), minimum());
    const int to = std::min(bar_->SelEnd(), maximum());
    if (to <= from || maximum() <= minimum())
      return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool across = orientation() == Qt::Horizontal;
    const int length = across ? handle.width() : handle.height();
    const int span = (across ? width() : height()) - length;
    // Half the handle's length is added because a value lies under the handle's middle. With a
    // width of 150, a handle of 10 and a range of 0 to 100, the span is 140, so a selection from
    // 25 to 75 is drawn from 5 + 35 = 40 to 5 + 105 = 110.
    const int a = length / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), from, span);
    const int b = length / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), to, span);
    QPainter painter(this);
    const QColor mark = palette().color(QPalette::Highlight);
    if (across)
      painter.fillRect(QRect(a, handle.center().y() - 2, b - a + 1, 5), mark);
    else
      painter.fillRect(QRect(handle.center().x() - 2, a, 5, b - a + 1), mark);
    // The handle stays on top of the mark.
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  }

private:
  const TTrackBar* bar_;
};

}  // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new TrackBarWidget(this);
  // Reports moves the user makes on the slider. Values pushed by Apply come through here as well
  // and are dropped by applying_, since SetPosition runs OnChange for those itself.
  QObject::connect(w, &QSlider::valueChanged, w, [this](int v) {
    if (applying_)
      return;
    position_ = v;
    if (OnChange)
      OnChange(this);
  });
  SetWidget(w);
  SetTabStop(true);
  // Apply reaches the slider through Widget(), so it has to follow SetWidget.
  Apply();
  SetBounds(0, 0, 150, 45);
}

TTrackBar::~TTrackBar() = default;

// Brings the slider in line with the members. The range goes first, because the slider cuts a
// value to its range and HandlePixel measures against it. On screen the slider's own value may lag
// behind position_, so position_ is the one to trust when the two differ.
void TTrackBar::Apply()
{
  auto* w = static_cast<QSlider*>(Widget());
  TReentryGuard busy(applying_);
  // Only what changed is handed on: some setters lay the bar and its parent out anew even when
  // the value stays, and a bar that follows playback is set a hundred times a second.
  if (w->minimum() != min_ || w->maximum() != std::max(min_, max_))
    w->setRange(min_, std::max(min_, max_));
  // A bar shown on screen gets a new value only when its handle lands on another pixel: every
  // value hands the window system a repaint, and a phrase of a few seconds has thousands of
  // milliseconds for a few hundred pixels.
  if (w->value() != position_ &&
      (!w->isVisible() || HandlePixel(w, w->value()) != HandlePixel(w, position_)))
    w->setValue(position_);
  if (w->pageStep() != pageSize_)
    w->setPageStep(pageSize_);
  if (w->singleStep() != lineSize_)
    w->setSingleStep(lineSize_);
  if (w->tickInterval() != frequency_)
    w->setTickInterval(frequency_);
  static_cast<TrackBarWidget*>(w)->FitTicks();
}

void TTrackBar::SetMin(int v)
{
  min_ = v;
  // SetPosition brings the position into the new range and runs OnChange, but it may put the
  // drawing off; the Apply below hands over the new range at once.
  if (position_ < min_)
    SetPosition(min_);
  Apply();
}

void TTrackBar::SetMax(int v)
{
  max_ = v;
  if (position_ > max_)
    SetPosition(max_);
  Apply();
}

void TTrackBar::SetPosition(int v)
{
  // With max_ below min_ the range shrinks to the single value min_: a min_ of 10 and a max_ of 5
  // turn every v into 10.
  v = std::clamp(v, min_, std::max(min_, max_));
  if (v == position_)
    return;
  // Stored before ShowPosition, which may delay the drawing, so that OnChange handlers already
  // read the new value.
  position_ = v;
  ShowPosition();
  if (OnChange)
    OnChange(this);
}

// Finds the smallest value above the position at which the handle would land on another pixel, or
// one past the top when there is none or the bar is hidden. With 0 to 1000 over 100 pixels and the
// position at 0, the result is 5, the first value that rounds to pixel 1.
int TTrackBar::NextHandleMove() const
{
  const auto* w = static_cast<const QSlider*>(Widget());
  const int top = std::max(min_, max_);
  if (!w->isVisible() || position_ >= top)
    return top + 1;
  // The handle's pixel never goes back as the value grows: the first value past it is found by
  // halving.
  const int from = HandlePixel(w, position_);
  int lo = position_ + 1;
  int hi = top + 1;
  // The answer stays between lo and hi. One past the top is not measured itself, since mid is
  // below hi; reaching it means that no value moves the handle.
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (HandlePixel(w, mid) != from)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

void TTrackBar::ShowPosition()
{
  // A bar that follows playback is set every few milliseconds; each handle move costs a repaint
  // of the window, and the eye follows no more than some 25 moves a second.
  // A position held back is shown by the first call that comes late enough, so that a caller
  // who sets the bar at a steady pace moves it within its own step, in the repaint of whatever
  // else that step changed; the timer, a little later, only shows the last one of a series.
  // A position on the pixel the handle shows already has nothing to show: no repaint and no
  // timer to come back for it (a held one that would have moved the handle is dropped too).
  const auto* w = static_cast<const QSlider*>(Widget());
  if (shown_ && w->isVisible() && HandlePixel(w, w->value()) == HandlePixel(w, position_)) {
    if (showLater_)
      showLater_->SetEnabled(false);
    return;
  }
  const std::uint32_t now = GetTickCount();
  // Unsigned subtraction gives the right elapsed time even after the tick count has wrapped round
  // to zero.
  if (shown_ && now - shownAt_ < 40) {
    if (!showLater_) {
      showLater_ = std::make_unique<TTimer>();
      showLater_->SetEnabled(false);
      // Works as a single shot: it switches itself off, notes the time so that the next call keeps
      // its distance, and shows whatever position_ holds by then.
      showLater_->OnTimer = [this](TObject*) {
        showLater_->SetEnabled(false);
        shownAt_ = GetTickCount();
        Apply();
      };
    }
    // A running timer is left alone, or a steady stream of calls would keep putting it off. When
    // 15 ms have passed since the last move, it is set to 40 - 15 + 20 = 45 ms.
    if (!showLater_->Enabled()) {
      showLater_->SetInterval(40 - (now - shownAt_) + 20);
      showLater_->SetEnabled(true);
    }
    return;
  }
  // This call draws the latest position, so a held one has nothing left to show.
  if (showLater_)
    showLater_->SetEnabled(false);
  shown_ = true;
  shownAt_ = now;
  Apply();
}

void TTrackBar::SetFrequency(int v)
{
  frequency_ = v;
  Apply();
}

void TTrackBar::SetPageSize(int v)
{
  pageSize_ = v;
  Apply();
}

void TTrackBar::SetLineSize(int v)
{
  lineSize_ = v;
  Apply();
}

void TTrackBar::SetOrientation(TTrackBarOrientation o)
{
  orientation_ = o;
  static_cast<QSlider*>(Widget())->setOrientation(o == trVertical ? Qt::Vertical : Qt::Horizontal);
}

void TTrackBar::SetTickStyle(TTickStyle t)
{
  tickStyle_ = t;
  // Apply ends in FitTicks, which reads the new style and decides whether there is room for marks.
  Apply();
}

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
  SetWidget(new PaintWidget);
  // A sheet starts hidden and is shown by SetActivePage when it becomes the active one.
  SetVisibleFlag(false);
  ApplyVisible();
}

TTabSheet::~TTabSheet()
{
  // Leaves the control's list before the memory goes, so that pages_ keeps no dead pointer.
  if (pageControl_)
    pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc)
{
  if (pc == pageControl_)
    return;
  // RemovePage clears pageControl_ and may make another sheet active in the old control. The new
  // parent is set before InsertPage, because that lays the sheet out and may show it.
  if (pageControl_)
    pageControl_->RemovePage(this);
  SetParent(pc);
  if (pc)
    pc->InsertPage(this);
}

// Counts pages with a hidden tab as well, unlike TabIndex. With pages A, B (tab hidden) and C, C
// has page index 2 and tab index 1, and B has tab index -1.
int TTabSheet::PageIndex() const
{
  if (!pageControl_)
    return -1;
  const auto& p = pageControl_->pages_;
  return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::SetPageIndex(int index)
{
  if (!pageControl_)
    return;
  auto& p = pageControl_->pages_;
  p.erase(std::find(p.begin(), p.end(), this));
  // The index counts in the list without this page: moving A of A, B, C to 2 leaves B, C and puts
  // A at the end.
  index = std::clamp(index, 0, static_cast<int>(p.size()));
  p.insert(p.begin() + index, this);
  pageControl_->UpdateTabs();
}

int TTabSheet::TabIndex() const
{
  if (!pageControl_ || !tabVisible_)
    return -1;
  int n = 0;
  for (TTabSheet* s : pageControl_->pages_) {
    if (s == this)
      return n;
    if (s->tabVisible_)
      ++n;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool v)
{
  tabVisible_ = v;
  if (pageControl_)
    pageControl_->UpdateTabs();
}

void TTabSheet::TextChanged()
{
  if (pageControl_)
    pageControl_->UpdateTabs();
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new PaintWidget;
  auto* bar = new QTabBar(w);
  bar->setDrawBase(true);
  bar->setExpanding(false);
  // Rebuilding the bar in UpdateTabs changes its current tab several times; updatingTabs_ keeps
  // those changes from passing as the user's choice.
  QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int index) {
    if (!updatingTabs_)
      SelectTabByUser(index);
  });
  tabBar_ = bar;
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl()
{
  // A sheet may outlive the control; with the link cleared, its destructor does not call back into
  // freed memory.
  for (TTabSheet* s : pages_)
    s->pageControl_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page)
{
  pages_.push_back(page);
  page->pageControl_ = this;
  UpdateTabs();
  LayoutPages();
  // With no page active, the newcomer becomes active at once and gets its OnShow.
  if (!active_)
    SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page)
{
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  page->pageControl_ = nullptr;
  if (active_ == page) {
    // Cleared first so that SetActivePage finds no old page: the leaving sheet may be in its
    // destructor, and must get neither SetVisible nor OnHide.
    active_ = nullptr;
    if (!pages_.empty())
      SetActivePage(pages_.front());
  }
  UpdateTabs();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index)
{
  SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

// Hides the old page and runs its OnHide before the new one is laid out, shown and given its
// OnShow; both handlers already see the new page as active. OnChanging and OnChange belong to
// SelectTabByUser, so a change by program does not run them. Null leaves no page active, and a
// page of another control is ignored.
void TPageControl::SetActivePage(TTabSheet* page)
{
  if (page && page->pageControl_ != this)
    return;
  if (page == active_)
    return;
  TTabSheet* old = active_;
  active_ = page;
  if (old) {
    old->SetVisible(false);
    if (old->OnHide)
      old->OnHide(old);
  }
  if (page) {
    LayoutPages();
    page->SetVisible(true);
    page->BringToFront();
    if (page->OnShow)
      page->OnShow(page);
  }
  UpdateTabs();
}

void TPageControl::SelectNextPage(bool goForward)
{
  const int n = PageCount();
  if (n == 0)
    return;
  int i = ActivePageIndex();
  // Takes n steps at most, so the search ends without a change when every tab is hidden. With
  // three pages, going back from 0 gives (0 - 1 + 3) % 3 = 2; with none active, going forward
  // starts at (-1 + 1) % 3 = 0.
  for (int step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    if (Pages(i)->TabVisible()) {
      SetActivePage(Pages(i));
      return;
    }
  }
}

void TPageControl::SetTabPosition(TTabPosition p)
{
  tabPosition_ = p;
  static_cast<QTabBar*>(tabBar_)->setShape(p == tpBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
  LayoutPages();
}

void TPageControl::UpdateTabs()
{
  auto* bar = static_cast<QTabBar*>(tabBar_);
  // Removing and adding tabs, and choosing the current one, emit currentChanged; the guard covers
  // them all.
  TReentryGuard busy(updatingTabs_);
  while (bar->count() > 0)
    bar->removeTab(0);
  for (TTabSheet* s : pages_)
    if (s->tabVisible_)
      bar->addTab(ToQString(s->Caption()));
  bar->setVisible(bar->count() > 0);
  // The bar numbers visible tabs only, so the current one is set from TabIndex, not PageIndex.
  if (active_ && active_->TabIndex() >= 0)
    bar->setCurrentIndex(active_->TabIndex());
  busy.Release();
  LayoutPages();
}

TRect TPageControl::DisplayRect() const
{
  auto* bar = static_cast<QTabBar*>(tabBar_);
  if (bar->count() == 0)
    return TRect(4, 4, Width() - 4, Height() - 4);
  // With a tab height of 21 in a control of 289 by 193, tabs on top give (4, 23, 285, 189) and
  // tabs at the bottom give (4, 4, 285, 170).
  const int th = bar->sizeHint().height();
  if (tabPosition_ == tpBottom)
    return TRect(4, 4, Width() - 4, Height() - th - 2);
  return TRect(4, th + 2, Width() - 4, Height() - 4);
}

void TPageControl::LayoutPages()
{
  auto* bar = static_cast<QTabBar*>(tabBar_);
  if (bar->count() > 0) {
    const int th = bar->sizeHint().height();
    bar->setGeometry(2, tabPosition_ == tpBottom ? Height() - th : 0, std::max(0, Width() - 4), th);
  }
  const TRect r = DisplayRect();
  // Hidden pages get the same bounds as the active one, so a page already has its size when it is
  // shown.
  for (TTabSheet* s : pages_)
    s->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TPageControl::Resized()
{
  TWinControl::Resized();
  LayoutPages();
}

// Turns the tab number into a sheet, asks OnChanging, and runs OnChange once the page has changed.
// A click on the active page's tab runs neither.
void TPageControl::SelectTabByUser(int tabIndex)
{
  TTabSheet* target = nullptr;
  for (TTabSheet* s : pages_)
    if (s->TabIndex() == tabIndex)
      target = s;
  if (!target || target == active_)
    return;
  bool allow = true;
  if (OnChanging)
    OnChanging(this, allow);
  if (!allow) {
    // The bar has already moved to the clicked tab; the rebuild puts it back on the active page.
    UpdateTabs();
    return;
  }
  SetActivePage(target);
  if (OnChange)
    OnChange(this);
}

TRect TPageControl::TabRect(int tabIndex) const
{
  auto* bar = static_cast<QTabBar*>(tabBar_);
  if (tabIndex < 0 || tabIndex >= bar->count())
    return TRect();
  // tabRect counts from the bar's own corner; the shift turns the result into the control's
  // coordinates.
  const QRect r = bar->tabRect(tabIndex).translated(bar->pos());
  return Bounds(r.x(), r.y(), r.width(), r.height());
}

// ---- TStatusBar ----

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new PaintWidget;
  // Reads the members anew at each repaint, so a change of text, font or panels needs nothing more
  // than a repaint to show.
  w->paintProc = [this](QPainter& p) {
    p.setFont(ToQFont(font_));
    p.setPen(ToQColor(font_.Color()));
    auto draw = [&](const QRect& r, const AnsiString& text, TAlignment a) {
      p.setPen(ToQColor(clBtnShadow));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(ToQColor(font_.Color()));
      const Qt::Alignment al = a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
      p.drawText(r.adjusted(2, 0, -2, 0), al | Qt::AlignVCenter, ToQString(text));
    };
    if (simplePanel_ || panels_.empty()) {
      draw(QRect(0, 2, Width(), Height() - 2), simpleText_, taLeftJustify);
      return;
    }
    int x = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
      const bool last = i + 1 == panels_.size();
      // The last panel takes the rest whatever its own Width says: in a bar of 200, panels of 50
      // and 80 leave it 70.
      const int w = last ? std::max(0, Width() - x) : panels_[i].Width;
      draw(QRect(x, 2, w - 2, Height() - 2), panels_[i].Text, panels_[i].Alignment);
      x += w;
    }
  };
  SetWidget(w);
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

TStatusPanel& TStatusBar::AddPanel()
{
  panels_.emplace_back();
  Invalidate();
  return panels_.back();
}

void TStatusBar::ClearPanels()
{
  panels_.clear();
  Invalidate();
}

// ---- TTreeNode ----

namespace {

// Each item carries the address of its node under this role, and NodeOf reads it back.
const int kNodeRole = Qt::UserRole + 1;

QTreeWidget* TreeWidget(const TTreeView* v) { return static_cast<QTreeWidget*>(v->Widget()); }

}  // namespace

TTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }

void TTreeNode::SetText(const AnsiString& s)
{
  // Stored before the item is changed: setText makes the tree emit itemChanged, and the handler
  // there takes a text that differs from the node's for an edit by the user.
  text_ = s;
  item_->setText(0, ToQString(s));
}

void TTreeNode::SetImageIndex(int i)
{
  imageIndex_ = i;
  TreeView()->NodeImageChanged(this);
}

// The list is found through parent_, so code that moves a node must set parent_ before it asks for
// the new siblings.
std::vector<TTreeNode*>& TTreeNode::Siblings() const { return parent_ ? parent_->children_ : owner_->roots_; }

int TTreeNode::Index() const
{
  const auto& s = Siblings();
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

int TTreeNode::Level() const
{
  int l = 0;
  for (TTreeNode* p = parent_; p; p = p->parent_)
    ++l;
  return l;
}

// Counts along the GetNext order from the first root, nodes in closed branches included, so the
// cost grows with the size of the tree.
int TTreeNode::AbsoluteIndex() const
{
  int i = 0;
  for (TTreeNode* n = owner_->GetFirstNode(); n; n = n->GetNext(), ++i)
    if (n == this)
      return i;
  return -1;
}

TTreeNode* TTreeNode::getNextSibling() const
{
  const auto& s = Siblings();
  const int i = Index();
  return i + 1 < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i + 1)] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const
{
  const int i = Index();
  return i > 0 ? Siblings()[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Steps through the tree with parents before children: first to the first child, otherwise to the
// next sibling of this node or of the nearest ancestor that has one. For A with children A1 and
// A2, followed by B, the order is A, A1, A2, B, then null.
TTreeNode* TTreeNode::GetNext() const
{
  if (!children_.empty())
    return children_.front();
  for (const TTreeNode* n = this; n; n = n->parent_)
    if (TTreeNode* s = n->getNextSibling())
      return s;
  return nullptr;
}

bool TTreeNode::Expanded() const { return item_->isExpanded(); }

void TTreeNode::SetExpanded(bool v)
{
  if (v)
    Expand(false);
  else
    Collapse(false);
}

// OnExpanding and OnExpanded run for a closed node with children, and the first may refuse. A
// refusal stops this node alone: with recurse the children are still gone through and may open
// under their closed parent.
void TTreeNode::Expand(bool recurse)
{
  TTreeView* v = TreeView();
  if (!item_->isExpanded() && HasChildren()) {
    bool allow = true;
    if (v->OnExpanding)
      v->OnExpanding(v, this, allow);
    if (allow) {
      item_->setExpanded(true);
      if (v->OnExpanded)
        v->OnExpanded(v, this);
    }
  }
  if (recurse)
    for (TTreeNode* c : children_)
      c->Expand(true);
}

// The counterpart of Expand, with OnCollapsing able to refuse. The node itself goes before its
// children, and a refusal does not stop the recursion.
void TTreeNode::Collapse(bool recurse)
{
  TTreeView* v = TreeView();
  if (item_->isExpanded()) {
    bool allow = true;
    if (v->OnCollapsing)
      v->OnCollapsing(v, this, allow);
    if (allow) {
      item_->setExpanded(false);
      if (v->OnCollapsed)
        v->OnCollapsed(v, this);
    }
  }
  if (recurse)
    for (TTreeNode* c : children_)
      c->Collapse(true);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool v)
{
  if (v)
    TreeView()->SetSelected(this);
  else if (Selected())
    TreeView()->SetSelected(nullptr);
}

void TTreeNode::MakeVisible()
{
  // Opens the parents on the items directly, so OnExpanding is not asked and cannot keep the node
  // hidden.
  for (TTreeNode* p = parent_; p; p = p->parent_)
    p->item_->setExpanded(true);
  TreeWidget(TreeView())->scrollToItem(item_);
}

TRect TTreeNode::DisplayRect(bool textOnly) const
{
  QTreeWidget* w = TreeWidget(TreeView());
  QRect r = w->visualItemRect(item_);
  // The rectangle is empty when the row is not laid out, as under a closed parent.
  if (r.isEmpty())
    return TRect();
  if (textOnly) {
    const QFontMetrics fm(w->font());
    TTreeView* tree = TreeView();
    // A custom-drawn tree leaves room for both images however the node is drawn.
    const int iconW = tree->OnCustomDrawItem
                          ? tree->ImagesReserve()
                          : (item_->icon(0).isNull() ? 0 : w->iconSize().width() + 4) +
                                (tree->StateImages() ? tree->StateImages()->Width() : 0);
    // With an indentation of 20 and decorated roots, a node at level 1 is indented by 20 * 2 = 40;
    // an icon of 16 plus its gap of 4 puts the text at 60.
    const int indent = w->indentation() * (Level() + (w->rootIsDecorated() ? 1 : 0));
    r = QRect(indent + iconW, r.y(), fm.horizontalAdvance(item_->text(0)) + 4, r.height());
  }
  // Item rectangles count from the viewport; the result is in the control's coordinates, which
  // GetNodeAt takes as well.
  const QPoint tl = w->viewport()->mapTo(w, r.topLeft());
  return Bounds(tl.x(), tl.y(), r.width(), r.height());
}

void TTreeNode::MoveTo(TTreeNode* destination, TNodeAttachMode mode)
{
  if (!destination || destination == this)
    return;
  for (TTreeNode* p = destination; p; p = p->parent_)
    if (p == this)
      return;  // a node cannot move under itself
  // The open state belongs to the view and is lost when the item leaves it, so it is kept here and
  // put back after the insertion.
  const bool expanded = item_->isExpanded();
  // Done before the index is worked out, because removing the node shifts its old siblings. To put
  // A of A, B, C before C, the list is B, C by then, the index is 1 and the result is B, A, C.
  owner_->Detach(this);
  TTreeNode* parent = nullptr;
  int index = 0;
  switch (mode) {
  case naAdd:
    parent = destination->parent_;
    index = static_cast<int>(destination->Siblings().size());
    break;
  case naAddFirst:
    parent = destination->parent_;
    index = 0;
    break;
  case naAddChild:
    parent = destination;
    index = destination->Count();
    break;
  case naAddChildFirst:
    parent = destination;
    index = 0;
    break;
  case naInsert:
    parent = destination->parent_;
    index = destination->Index();
    break;
  }
  // Set before Siblings() is called, which would otherwise return the top-level list that Detach
  // left the node pointing to.
  parent_ = parent;
  auto& siblings = Siblings();
  siblings.insert(siblings.begin() + index, this);
  if (parent)
    parent->item_->insertChild(index, item_);
  else
    TreeWidget(TreeView())->insertTopLevelItem(index, item_);
  item_->setExpanded(expanded);
}

void TTreeNode::CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare, bool recurse)
{
  auto cmp = compare ? compare : [](TTreeNode* a, TTreeNode* b) { return AnsiCompareText(a->Text(), b->Text()); };
  // A stable sort, so children that compare as equal keep their order.
  std::stable_sort(children_.begin(), children_.end(), [&](TTreeNode* a, TTreeNode* b) { return cmp(a, b) < 0; });
  // Gathered after the sort, so that entry i belongs to the child now at i. Taking an item out of
  // the tree loses its open state.
  std::vector<bool> expanded;
  for (TTreeNode* c : children_)
    expanded.push_back(c->item_->isExpanded());
  // takeChild hands the items back without deleting them; children_ still leads to each one for
  // the loop below.
  while (item_->childCount() > 0)
    item_->takeChild(0);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    item_->addChild(children_[i]->item_);
    children_[i]->item_->setExpanded(expanded[i]);
  }
  if (recurse)
    for (TTreeNode* c : children_)
      c->CustomSort(compare, true);
}

void TTreeNode::AlphaSort(bool recurse) { CustomSort(nullptr, recurse); }

// The node is freed before this returns, so the caller must not use it again.
void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren()
{
  // Each Delete takes its node out of children_, which ends the loop; working from the back, no
  // remaining child has to move up.
  while (!children_.empty())
    owner_->Delete(children_.back());
}

// ---- TTreeNodes ----

TTreeNodes::TTreeNodes(TTreeView* view) : view_(view) {}

TTreeNodes::~TTreeNodes()
{
  // Deleting an item also takes it out of the widget, so no Detach is needed, and roots_ does not
  // change while the loop runs over it.
  for (TTreeNode* n : roots_)
    FreeNode(n);
  roots_.clear();
}

int TTreeNodes::Count() const
{
  int n = 0;
  for (TTreeNode* node = GetFirstNode(); node; node = node->GetNext())
    ++n;
  return n;
}

// Walks from the first node on each call, so a loop over the whole tree is cheaper with GetNext. A
// negative index or one past the end gives null.
TTreeNode* TTreeNodes::Item(int absoluteIndex) const
{
  TTreeNode* node = GetFirstNode();
  for (int i = 0; node && i < absoluteIndex; ++i)
    node = node->GetNext();
  return absoluteIndex >= 0 ? node : nullptr;
}

TTreeNode* TTreeNodes::NodeOf(const QTreeWidgetItem* item) const
{
  if (!item)
    return nullptr;
  // An item without this role yields 0, which becomes a null node.
  return reinterpret_cast<TTreeNode*>(item->data(0, kNodeRole).value<quintptr>());
}

// The add and insert methods all end here. The node and its item are made and linked to each
// other, then put at the same index in the node list and in the widget. A null parent means the
// top level, and the index is cut to the list's bounds.
TTreeNode* TTreeNodes::Attach(TTreeNode* parent, int index, const AnsiString& text, void* data)
{
  auto* item = new QTreeWidgetItem;
  auto* node = new TTreeNode(this, item);
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
  node->parent_ = parent;
  node->data_ = data;
  node->SetText(text);
  // A tree made editable takes edits on the nodes added later too.
  if (!view_->ReadOnly() &&
      TreeWidget(view_)->editTriggers() != QAbstractItemView::NoEditTriggers)
    item->setFlags(item->flags() | Qt::ItemIsEditable);
  auto& siblings = parent ? parent->children_ : roots_;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, node);
  if (parent)
    parent->item_->insertChild(index, item);
  else
    TreeWidget(view_)->insertTopLevelItem(index, item);
  return node;
}

// Takes a node with its whole branch out of both structures without freeing it; the caller has to
// attach it again or free it. The list and the index are found first, while parent_ still leads to
// them.
void TTreeNodes::Detach(TTreeNode* node)
{
  auto& siblings = node->Siblings();
  const int index = node->Index();
  siblings.erase(siblings.begin() + index);
  if (node->parent_)
    node->parent_->item_->removeChild(node->item_);
  else
    TreeWidget(view_)->takeTopLevelItem(TreeWidget(view_)->indexOfTopLevelItem(node->item_));
  node->parent_ = nullptr;
}

// Frees the branch from the bottom up. The children go first because deleting an item also deletes
// the child items left in it, which would then be deleted twice. NodeDeleting comes before the
// deletes, so that a handler still gets a live node, though one without children.
void TTreeNodes::FreeNode(TTreeNode* node)
{
  for (TTreeNode* c : node->children_)
    FreeNode(c);
  node->children_.clear();
  view_->NodeDeleting(node);
  delete node->item_;
  delete node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const AnsiString& text) { return AddObject(sibling, text, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const AnsiString& text, void* data)
{
  // The new node goes to the end of the sibling's list, not right behind the sibling; a null
  // sibling means the end of the top level.
  TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
  const int n = parent ? parent->Count() : RootCount();
  return Attach(parent, n, text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const AnsiString& text)
{
  return Attach(sibling ? sibling->parent_ : nullptr, 0, text, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const AnsiString& text) { return AddChildObject(parent, text, nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const AnsiString& text, void* data)
{
  return Attach(parent, parent ? parent->Count() : RootCount(), text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const AnsiString& text) { return Attach(parent, 0, text, nullptr); }

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const AnsiString& text)
{
  if (!sibling)
    return Add(nullptr, text);
  return Attach(sibling->parent_, sibling->Index(), text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node)
{
  if (!node)
    return;
  // Has to be settled before the node is freed. It is also true when the selected node lies
  // somewhere below the deleted one, as that goes with it.
  const bool wasSelected = node->Selected() || [&] {
    for (TTreeNode* s = view_->Selected(); s; s = s->Parent())
      if (s == node)
        return true;
    return false;
  }();
  {
    // Removing the current item makes the tree choose another and emit signals; blocked, they
    // cannot run OnChanging and OnChange halfway through. OnChange runs once below, when the tree
    // is whole again.
    QSignalBlocker block(TreeWidget(view_));
    Detach(node);
    FreeNode(node);
  }
  if (wasSelected && view_->OnChange)
    view_->OnChange(view_, view_->Selected());
}

void TTreeNodes::Clear()
{
  // Unlike Delete, this runs no OnChange afterwards, though OnDeletion still runs for each node.
  QSignalBlocker block(TreeWidget(view_));
  while (!roots_.empty()) {
    TTreeNode* n = roots_.back();
    Detach(n);
    FreeNode(n);
  }
}

void TTreeNodes::BeginUpdate()
{
  // Calls may be nested: the first one stops the drawing, and the EndUpdate that brings the count
  // back to 0 starts it again.
  if (updates_++ == 0)
    TreeWidget(view_)->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate()
{
  // An EndUpdate without a BeginUpdate is ignored, so the count does not fall below 0.
  if (updates_ > 0 && --updates_ == 0)
    TreeWidget(view_)->setUpdatesEnabled(true);
}

// ---- TTreeView ----

namespace {

// Hands each row to the tree's custom drawing; the rows the handler leaves to the tree are drawn
// as usual, moved right past the room of the state image.
class TreeDelegate : public QStyledItemDelegate {
public:
  TreeDelegate(TTreeView* tree, QObject* parent) : QStyledItemDelegate(parent), tree_(tree) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override
  {
    auto* w = static_cast<QTreeWidget*>(tree_->Widget());
    TTreeNode* node = tree_->Items()->NodeOf(w->itemFromIndex(index));
    bool defaultDraw = true;
    if (node && tree_->OnCustomDrawItem) {
      // The handler draws on the row's ground as the tree lays it (the selection's colour on a
      // chosen row, as in the indent before it).
      const QStyle* style = option.widget ? option.widget->style() : w->style();
      style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
      TCustomDrawState state;
      if (option.state & QStyle::State_Selected)
        state << cdsSelected;
      if (option.state & QStyle::State_HasFocus)
        state << cdsFocused;
      if (!(option.state & QStyle::State_Enabled))
        state << cdsDisabled;
      TCanvas* canvas = tree_->Canvas();
      // The canvas is shared by all rows; resetting its font keeps what a handler set for one row
      // from carrying over to the next.
      canvas->Font()->Assign(*tree_->Font());
      const QPoint origin = w->viewport()->mapTo(w, QPoint(0, 0));
      painter->save();
      // The painter counts from the viewport's corner, while DisplayRect gives the control's
      // coordinates. The shift lets the handler draw at the rectangles it gets from there.
      painter->translate(-origin);
      SetCanvasPainter(*canvas, painter);
      try {
        tree_->OnCustomDrawItem(tree_, node, state, defaultDraw);
      } catch (...) {
        // The painter is valid during this call only, so the canvas must let go of it on the way
        // out of an exception as well.
        SetCanvasPainter(*canvas, nullptr);
        painter->restore();
        throw;
      }
      SetCanvasPainter(*canvas, nullptr);
      painter->restore();
    }
    // A handler that clears defaultDraw has drawn the whole row, so the state image is left out
    // too.
    if (!defaultDraw)
      return;
    QStyleOptionViewItem opt(option);
    if (TImageList* states = tree_->StateImages()) {
      if (node && node->StateIndex() >= 0 && node->StateIndex() < states->Count()) {
        TBitmap bmp;
        states->GetBitmap(node->StateIndex(), &bmp);
        painter->drawImage(QPoint(option.rect.left(), option.rect.top()), bmp.PaintImage());
      }
      // The room is kept even for a node without a state image, so that the texts of a level line
      // up.
      opt.rect.setLeft(opt.rect.left() + states->Width());
    }
    QStyledItemDelegate::paint(painter, opt, index);
  }
  // An edit starts only where the tree and its OnEditing allow it.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override
  {
    auto* w = static_cast<QTreeWidget*>(tree_->Widget());
    if (!tree_->CanEditNode(tree_->Items()->NodeOf(w->itemFromIndex(index))))
      return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Paint moves the row's content right by this width; without the extra room the text would be
    // cut off.
    if (TImageList* states = tree_->StateImages())
      s.setWidth(s.width() + states->Width());
    if (tree_->OnCustomDrawItem)
      s.setWidth(s.width() + tree_->ImagesReserve());
    return s;
  }

private:
  TTreeView* tree_;
};

}  // namespace

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new QTreeWidget;
  w->setHeaderHidden(true);
  w->setColumnCount(1);
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The tree opens a node on a double click itself, knowing what the click before it did.
  w->setExpandsOnDoubleClick(false);
  WatchInnerWidget(this, w->viewport());
  items_ = std::make_unique<TTreeNodes>(this);
  // Reached when the user moves to another node, and from ClickNodeByUser. SetSelected holds
  // changing_ while it works, because it asks OnChanging and runs OnChange itself.
  QObject::connect(w, &QTreeWidget::currentItemChanged, w, [this, w](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    if (changing_)
      return;
    TTreeNode* node = items_->NodeOf(now);
    bool allow = true;
    if (OnChanging)
      OnChanging(this, node, allow);
    if (!allow) {
      // Going back to the old item is a change of the current item too; the block keeps it from
      // asking OnChanging again.
      QSignalBlocker block(w);
      w->setCurrentItem(before);
      return;
    }
    if (OnChange)
      OnChange(this, node);
  });
  // The toolkit emits this for changes of icon and flags as well as text. Comparing the text with
  // the node's own lets through only what an editor has written.
  QObject::connect(w, &QTreeWidget::itemChanged, w, [this](QTreeWidgetItem* item, int) {
    TTreeNode* node = items_->NodeOf(item);
    if (!node || changing_)
      return;
    const AnsiString text = FromQString(item->text(0));
    if (text != node->Text())
      NodeEdited(node, text);
  });
  // A view does not own its delegate, so the widget is given as its parent and frees it.
  w->setItemDelegate(new TreeDelegate(this, w));
  canvas_ = std::make_unique<TCanvas>();
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
}

// Asked both by the delegate before it opens an editor and by EditTextByUser, so OnEditing has its
// say on either way.
bool TTreeView::CanEditNode(TTreeNode* node)
{
  if (readOnly_ || !node)
    return false;
  bool allow = true;
  if (OnEditing)
    OnEditing(this, node, allow);
  return allow;
}

bool TTreeView::EditTextByUser(TTreeNode* node, const AnsiString& text)
{
  if (!CanEditNode(node))
    return false;
  NodeEdited(node, text);
  return true;
}

// OnEdited gets a copy that it may change, and what it leaves there becomes the text. Writing it
// back to the item under changing_ keeps it from coming round as another edit.
void TTreeView::NodeEdited(TTreeNode* node, const AnsiString& text)
{
  AnsiString s = text;
  if (OnEdited)
    OnEdited(this, node, s);
  TReentryGuard busy(changing_);
  node->SetText(s);
}

// An image of 16 pixels with its gap of 5 and a state image of 16 give 37.
int TTreeView::ImagesReserve() const
{
  int reserve = 0;
  if (images_)
    reserve += images_->Width() + 5;
  if (stateImages_)
    reserve += stateImages_->Width();
  return reserve;
}

THitTests TTreeView::GetHitTestInfoAt(int x, int y) const
{
  TTreeNode* node = GetNodeAt(x, y);
  if (!node)
    return htNowhere;
  const TRect text = node->DisplayRect(true);
  // The zones are told apart from right to left. With the text at 60 and both image lists 16 wide,
  // 60 and up is the label, 39 to 59 the icon, 23 to 38 the state image, and less than that the
  // indent.
  if (x >= text.Left)
    return htOnItem | htOnLabel;
  const int imageW = images_ ? images_->Width() : 0;
  if (images_ && x >= text.Left - imageW - 5)
    return htOnItem | htOnIcon;
  if (stateImages_ && x >= text.Left - imageW - 5 - stateImages_->Width())
    return htOnItem | htOnStateIcon;
  return htOnIndent;
}

TTreeView::~TTreeView()
{
  // The nodes go while the widget still exists, without events.
  QSignalBlocker block(TreeWidget(this));
  // NodeDeleting is still called for each node as items_ goes, so the handler is removed first.
  OnDeletion = nullptr;
  items_.reset();
}

// Goes by the tree's current item, the one its change signal reports.
TTreeNode* TTreeView::Selected() const { return items_->NodeOf(TreeWidget(this)->currentItem()); }

// Asks OnChanging, moves the selection, then runs OnChange, each once. Choosing the node already
// selected does nothing, and a refusal leaves everything as it was. Null clears the selection.
void TTreeView::SetSelected(TTreeNode* node)
{
  if (node == Selected())
    return;
  bool allow = true;
  if (OnChanging)
    OnChanging(this, node, allow);
  if (!allow)
    return;
  TReentryGuard busy(changing_);
  QTreeWidget* w = TreeWidget(this);
  if (node) {
    // Opens the node's parents first, so that the chosen row can be seen.
    node->MakeVisible();
    w->setCurrentItem(node->Handle());
  } else {
    w->setCurrentItem(nullptr);
    w->clearSelection();
  }
  // Released before the handler runs, so that a change of selection it causes in the widget is
  // reported in its turn.
  busy.Release();
  if (OnChange)
    OnChange(this, node);
}

TTreeNode* TTreeView::TopItem() const
{
  QTreeWidget* w = TreeWidget(this);
  return items_->NodeOf(w->itemAt(QPoint(1, 1)));
}

void TTreeView::SetTopItem(TTreeNode* node)
{
  if (node)
    TreeWidget(this)->scrollToItem(node->Handle(), QAbstractItemView::PositionAtTop);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const
{
  QTreeWidget* w = TreeWidget(this);
  // itemAt counts from the viewport, so the control's point is converted first; this undoes the
  // conversion in DisplayRect.
  return items_->NodeOf(w->itemAt(w->viewport()->mapFrom(w, QPoint(x, y))));
}

void TTreeView::FullExpand()
{
  // Goes through Expand, so each node's OnExpanding is asked and may keep that node closed.
  for (int i = 0; i < items_->RootCount(); ++i)
    items_->Root(i)->Expand(true);
}

void TTreeView::FullCollapse()
{
  for (int i = 0; i < items_->RootCount(); ++i)
    items_->Root(i)->Collapse(true);
}

// Does for the roots what the node's own CustomSort does for its children, and with recurse hands
// the rest of the tree to that method.
void TTreeView::CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& compare, bool recurse)
{
  auto cmp = compare ? compare : [](TTreeNode* a, TTreeNode* b) { return AnsiCompareText(a->Text(), b->Text()); };
  QTreeWidget* w = TreeWidget(this);
  // Emptying and refilling the widget changes the current item on the way; with signals blocked
  // until the end, no OnChanging or OnChange runs.
  QSignalBlocker block(w);
  QTreeWidgetItem* current = w->currentItem();
  auto& roots = items_->roots_;
  std::stable_sort(roots.begin(), roots.end(), [&](TTreeNode* a, TTreeNode* b) { return cmp(a, b) < 0; });
  std::vector<bool> expanded;
  for (TTreeNode* n : roots)
    expanded.push_back(n->Handle()->isExpanded());
  while (w->topLevelItemCount() > 0)
    w->takeTopLevelItem(0);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    // Added before its open state is set, since the state is held by the view and an item outside
    // it cannot keep one.
    w->addTopLevelItem(roots[i]->Handle());
    roots[i]->Handle()->setExpanded(expanded[i]);
  }
  if (recurse)
    for (TTreeNode* n : roots)
      n->CustomSort(compare, true);
  // Puts back the item that was current before the items were taken out.
  w->setCurrentItem(current);
}

void TTreeView::AlphaSort(bool recurse) { CustomSort(nullptr, recurse); }

void TTreeView::SetReadOnly(bool v)
{
  readOnly_ = v;
  // An edit needs both the trigger on the tree and the flag on the item, so both are set. Attach
  // looks at the trigger to give nodes added later the same flag.
  TreeWidget(this)->setEditTriggers(v ? QAbstractItemView::NoEditTriggers : QAbstractItemView::EditKeyPressed);
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext()) {
    Qt::ItemFlags f = n->Handle()->flags();
    n->Handle()->setFlags(v ? f & ~Qt::ItemIsEditable : f | Qt::ItemIsEditable);
  }
}

void TTreeView::SetShowRoot(bool v)
{
  showRoot_ = v;
  TreeWidget(this)->setRootIsDecorated(v);
}

void TTreeView::SetImages(TImageList* images)
{
  images_ = images;
  if (images_)
    TreeWidget(this)->setIconSize(QSize(images_->Width(), images_->Height()));
  // Each item holds its own icon, so a new list, or none, has to be applied to every node.
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext())
    NodeImageChanged(n);
}

void TTreeView::NodeImageChanged(TTreeNode* node)
{
  QTreeWidgetItem* item = node->Handle();
  // Without a list, or with an index outside it, the icon is cleared rather than left at the old
  // picture.
  if (!images_ || node->ImageIndex() < 0 || node->ImageIndex() >= images_->Count()) {
    item->setIcon(0, QIcon());
    return;
  }
  item->setIcon(0, images_->BitmapIcon(node->ImageIndex()));
}

void TTreeView::NodeDeleting(TTreeNode* node)
{
  // MouseDown compares against this pointer on a double click, so it must not outlive the node.
  if (node == pressed_)
    pressed_ = nullptr;
  if (OnDeletion)
    OnDeletion(this, node);
}

void TTreeView::ClickNodeByUser(TTreeNode* node)
{
  if (node) {
    QTreeWidget* w = TreeWidget(this);
    // As a mouse click: the tree reports the change of selection itself.
    w->setCurrentItem(node->Handle());
  }
  Click();
}

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  if (button == mbLeft) {
    TTreeNode* node = GetNodeAt(x, y);
    // The first press notes the node and whether it was open. The double click toggles only when
    // it hits the same node and its state has not changed since: if the first click on the branch
    // mark has already opened it, toggling again would close it at once.
    if (!shift.Contains(ssDouble)) {
      pressed_ = node;
      pressedExpanded_ = node && node->Expanded();
    } else if (node && node == pressed_ && node->HasChildren() &&
               node->Expanded() == pressedExpanded_) {
      ToggleByUser(node);
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TTreeView::ToggleByUser(TTreeNode* node)
{
  if (!node)
    return;
  // Goes through Collapse and Expand, so the handlers are asked just as for a call by program.
  if (node->Expanded())
    node->Collapse(false);
  else
    node->Expand(false);
}

void TTreeView::ColorChanged()
{
  TWinControl::ColorChanged();
  // Item views fill their ground with the Base colour. The palette is read after the inherited
  // call, so that what that call set is kept.
  QPalette pal = Widget()->palette();
  pal.setColor(QPalette::Base, ToQColor(Color()));
  Widget()->setPalette(pal);
}
