/*
 * Draws a row of dots and moves the lit one along from a timer. SetActive starts and stops the
 * timer, and each tick advances the frame and asks for a repaint.
 */
#include "platform/ui/Animate.h"

#include "platform/sys/Timer.h"
#include "platform/ui/ControlImpl.h"

#include <QPainter>

#include <algorithm>

namespace {

const unsigned kFrameMs = 120;

}  // namespace

TAnimate::TAnimate(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new PaintWidget;
  w->setAttribute(Qt::WA_TranslucentBackground);
  w->paintProc = [this](QPainter& p) {
    const int h = Height();
    // At 100 by 16 the dots are 6 wide and 12 apart, the first at x 3, y 5.
    const int size = std::max(2, std::min(h - 2, Width() / (kFrames * 2)));
    const int step = std::max(size + 2, Width() / kFrames);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kFrames; ++i) {
      p.setBrush(i == frame_ && active_ ? QColor(0, 0, 160) : QColor(176, 176, 176));
      p.drawEllipse(i * step + (step - size) / 2, (h - size) / 2, size, size);
    }
  };
  SetWidget(w);
  SetBounds(0, 0, 100, 16);
  timer_ = new TTimer;
  timer_->SetEnabled(false);
  timer_->SetInterval(kFrameMs);
  timer_->OnTimer = [this](TObject*) { NextFrame(); };
}

TAnimate::~TAnimate()
{
  // The timer's callback holds this control, so the timer must not outlive it.
  delete timer_;
}

void TAnimate::SetActive(bool value)
{
  if (value == active_)
    return;
  active_ = value;
  if (active_)
    frame_ = 0;
  timer_->SetEnabled(active_);
  Invalidate();
}

void TAnimate::NextFrame()
{
  frame_ = (frame_ + 1) % kFrames;
  Invalidate();
}
