#include "platform/ui/FormView.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The controls' holder: a wheel turned over a control that does not scroll itself scrolls the
// window, as over a scroll box.
class HolderWidget : public QWidget {
public:
  HolderWidget(QWidget* parent, QScrollBar* vert, QScrollBar* horz)
      : QWidget(parent), vert_(vert), horz_(horz)
  {
    // Moves Qt hands on from a disabled control reach the form through the holder.
    setMouseTracking(true);
  }

protected:
  void wheelEvent(QWheelEvent* e) override
  {
    QScrollBar* bar = vert_->isVisible() ? vert_ : horz_;
    if (!bar->isVisible()) {
      e->ignore();
      return;
    }
    QApplication::sendEvent(bar, e);
  }

private:
  QScrollBar* vert_;
  QScrollBar* horz_;
};

}  // namespace

QSize TFormView::Fitted(const QSize& client, int frameWidth, int frameHeight,
                        const TRect& workArea)
{
  return QSize(std::max(1, std::min(client.width(), workArea.Width() - frameWidth)),
               std::max(1, std::min(client.height(), workArea.Height() - frameHeight)));
}

TFormView::~TFormView() { QObject::disconnect(focus_); }

QWidget* TFormView::Holder() const { return holder_ ? holder_ : window_; }

QPoint TFormView::Offset() const
{
  if (!holder_)
    return QPoint();
  return QPoint(horz_->value(), vert_->value());
}

void TFormView::Fit(const QSize& client, const QSize& view)
{
  client_ = client;
  view_ = view;
  if (!holder_ && client.width() <= view.width() && client.height() <= view.height())
    return;
  if (!holder_)
    Make();
  Place();
}

void TFormView::Make()
{
  horz_ = new QScrollBar(Qt::Horizontal, window_);
  vert_ = new QScrollBar(Qt::Vertical, window_);
  horz_->hide();
  vert_->hide();
  const QObjectList children = window_->children();
  holder_ = new HolderWidget(window_, vert_, horz_);
  // The controls go into the holder as they stand, in the order they are painted.
  for (QObject* o : children) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w == horz_ || w == vert_)
      continue;
    const bool shown = !w->isHidden();
    const QRect place = w->geometry();
    w->setParent(holder_);
    w->setGeometry(place);
    if (shown)
      w->show();
  }
  holder_->show();
  for (QScrollBar* bar : {horz_, vert_})
    QObject::connect(bar, &QScrollBar::valueChanged, holder_,
                     [h = holder_, x = horz_, y = vert_](int) { h->move(-x->value(), -y->value()); });
  // The keyboard moving to a control out of sight brings it into sight.
  focus_ = QObject::connect(qApp, &QApplication::focusChanged, holder_,
                            [this](QWidget*, QWidget* now) { Reveal(now); });
}

void TFormView::Place()
{
  const int sb = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  bool needH = client_.width() > view_.width();
  bool needV = client_.height() > view_.height();
  // A bar takes room from the other direction, which may then need its own.
  if (needH && !needV)
    needV = client_.height() > view_.height() - sb;
  if (needV && !needH)
    needH = client_.width() > view_.width() - sb;
  const int seenW = std::max(1, view_.width() - (needV ? sb : 0));
  const int seenH = std::max(1, view_.height() - (needH ? sb : 0));
  horz_->setRange(0, needH ? client_.width() - seenW : 0);
  horz_->setPageStep(seenW);
  horz_->setSingleStep(16);
  horz_->setGeometry(0, view_.height() - sb, seenW, sb);
  horz_->setVisible(needH);
  vert_->setRange(0, needV ? client_.height() - seenH : 0);
  vert_->setPageStep(seenH);
  vert_->setSingleStep(16);
  vert_->setGeometry(view_.width() - sb, 0, sb, seenH);
  vert_->setVisible(needV);
  holder_->setGeometry(-horz_->value(), -vert_->value(), client_.width(), client_.height());
  horz_->raise();
  vert_->raise();
}

void TFormView::Reveal(const QWidget* w)
{
  if (!holder_ || !w || !holder_->isAncestorOf(w))
    return;
  const QRect r(w->mapTo(holder_, QPoint(0, 0)), w->size());
  const int seenW = view_.width() - (vert_->isVisible() ? vert_->width() : 0);
  const int seenH = view_.height() - (horz_->isVisible() ? horz_->height() : 0);
  // A control larger than the view is in sight enough while its start is: scrolling on to its far
  // end would take the controls above it (a page's buttons over its list) out of sight for nothing.
  auto reveal = [](QScrollBar* bar, int first, int last, int seen) {
    const int at = bar->value();
    if (last - first + 1 > seen) {
      if (first < at || first >= at + seen)
        bar->setValue(first);
      return;
    }
    if (last >= at + seen)
      bar->setValue(last + 1 - seen);
    if (first < bar->value())
      bar->setValue(first);
  };
  reveal(horz_, r.left(), r.right(), seenW);
  reveal(vert_, r.top(), r.bottom(), seenH);
}
