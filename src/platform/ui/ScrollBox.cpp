#include "platform/ui/ScrollBox.h"

#include "platform/gfx/QtGfx.h"
#include "platform/ui/ControlImpl.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <functional>

namespace {

QScrollArea* Area(const TScrollBox* box) { return static_cast<QScrollArea*>(box->Widget()); }

// The view of a scroll box is the client area its aligned children fill. It takes its size from
// the window system, and a box resized while its window is hidden gets it only when the window
// shows again: the box hears of it then.
class ScrollArea : public QScrollArea {
public:
  std::function<void()> onViewResized;

protected:
  bool viewportEvent(QEvent* e) override
  {
    const bool done = QScrollArea::viewportEvent(e);
    if (e->type() == QEvent::Resize && onViewResized)
      onViewResized();
    return done;
  }
};

}  // namespace

// ---- TControlScrollBar ----

int TControlScrollBar::Position() const
{
  QScrollArea* a = Area(box_);
  return (horizontal_ ? a->horizontalScrollBar() : a->verticalScrollBar())->value();
}

void TControlScrollBar::SetPosition(int v)
{
  QScrollArea* a = Area(box_);
  (horizontal_ ? a->horizontalScrollBar() : a->verticalScrollBar())->setValue(v);
}

int TControlScrollBar::Range() const
{
  QWidget* inner = box_->ClientWidget();
  return horizontal_ ? inner->width() : inner->height();
}

void TControlScrollBar::SetVisible(bool v)
{
  visible_ = v;
  const Qt::ScrollBarPolicy p = v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (horizontal_)
    Area(box_)->setHorizontalScrollBarPolicy(p);
  else
    Area(box_)->setVerticalScrollBarPolicy(p);
  box_->UpdateRange();
}

void TControlScrollBar::SetTracking(bool v)
{
  tracking_ = v;
  QScrollArea* a = Area(box_);
  (horizontal_ ? a->horizontalScrollBar() : a->verticalScrollBar())->setTracking(true);
}

void TControlScrollBar::SetIncrement(int v)
{
  increment_ = v;
  QScrollArea* a = Area(box_);
  (horizontal_ ? a->horizontalScrollBar() : a->verticalScrollBar())->setSingleStep(v);
}

// ---- TScrollBox ----

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* area = new ScrollArea;
  area->onViewResized = [this] { Realign(); };
  inner_ = new QWidget;
  area->setWidget(inner_);
  area->setWidgetResizable(false);
  WatchInnerWidget(this, area->viewport());
  // A move over the box's client area, or over a disabled control on it, which Qt hands on to the
  // parent, is the box's own: a widget that does not track the mouse would end it on the way.
  inner_->setMouseTracking(true);
  area->viewport()->setMouseTracking(true);
  for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
    QObject::connect(bar, &QScrollBar::valueChanged, area, [this](int) {
      if (OnScroll)
        OnScroll(this);
    });
  SetWidget(area);
  SetBorderStyle(bsSingle);
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox()
{
  // The view may still change size while the widget goes, after this box is gone.
  if (auto* area = dynamic_cast<ScrollArea*>(Widget()))
    area->onViewResized = nullptr;
}

QWidget* TScrollBox::ClientWidget() const { return inner_ ? inner_ : Widget(); }

int TScrollBox::ClientWidth() const
{
  QScrollArea* a = Area(this);
  return a ? a->viewport()->width() : Width();
}

int TScrollBox::ClientHeight() const
{
  QScrollArea* a = Area(this);
  return a ? a->viewport()->height() : Height();
}

void TScrollBox::SetBorderStyle(TBorderStyle s)
{
  borderStyle_ = s;
  Area(this)->setFrameStyle(s == bsNone ? QFrame::NoFrame : flat_ ? (QFrame::Box | QFrame::Plain) : (QFrame::StyledPanel | QFrame::Sunken));
  UpdateRange();
}

void TScrollBox::SetFlat(bool v)
{
  flat_ = v;
  SetBorderStyle(borderStyle_);
}

void TScrollBox::ChildGeometryChanged(TControl* /*child*/)
{
  if (rangeHeld_ == 0)
    UpdateRange();
}

void TScrollBox::EnableAutoRange()
{
  if (rangeHeld_ > 0 && --rangeHeld_ == 0)
    UpdateRange();
}

void TScrollBox::Resized()
{
  TWinControl::Resized();
  UpdateRange();
}

void TScrollBox::UpdateRange()
{
  if (!inner_)
    return;
  // The scrolled area holds every visible child and is never smaller than the view.
  QScrollArea* a = Area(this);
  int w = 0, h = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible())
      continue;
    w = std::max(w, c->Left() + c->Width());
    h = std::max(h, c->Top() + c->Height());
  }
  const QSize view = a->maximumViewportSize();
  int vw = view.width();
  int vh = view.height();
  const int sb = a->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (h > vh && vert_.Visible())
    vw -= sb;
  if (w > vw && horz_.Visible())
    vh -= sb;
  if (!horz_.Visible())
    w = 0;
  inner_->resize(std::max(w, vw), std::max(h, vh));
}

void TScrollBox::ColorChanged()
{
  TWinControl::ColorChanged();
  QPalette pal = inner_->palette();
  pal.setColor(QPalette::Window, ToQColor(Color()));
  inner_->setPalette(pal);
  inner_->setAutoFillBackground(true);
}

void TScrollBox::ScrollBy(int dx, int dy)
{
  horz_.SetPosition(horz_.Position() - dx);
  vert_.SetPosition(vert_.Position() - dy);
}

void TScrollBox::ScrollInView(TControl* c)
{
  if (c)
    Area(this)->ensureVisible(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2, c->Width() / 2, c->Height() / 2);
}
