#include "platform/sys/Timer.h"

#include "platform/sys/Application.h"

TTimer::~TTimer()
{
  Stop();
}

void TTimer::SetEnabled(bool value)
{
  if (value == enabled_)
    return;
  enabled_ = value;
  if (enabled_)
    Start();
  else
    Stop();
}

void TTimer::SetInterval(unsigned value)
{
  if (value == interval_)
    return;
  interval_ = value;
  Stop();
  if (enabled_)
    Start();
}

void TTimer::Start()
{
  Stop();
  if (!enabled_ || interval_ == 0)
    return;
  clock_ = &Clock();
  const std::uint64_t generation = ++generation_;
  pending_ = clock_->Schedule(interval_, [this, generation] { Fire(generation); });
}

void TTimer::Stop()
{
  if (pending_ && ClockAlive(clock_))
    clock_->Cancel(pending_);
  pending_ = 0;
  ++generation_;
}

void TTimer::Fire(std::uint64_t generation)
{
  if (generation != generation_)
    return;
  pending_ = 0;
  // The next tick is counted from this one; the handler may stop the timer or change it.
  Start();
  if (!OnTimer)
    return;
  TNotifyEvent handler = OnTimer;  // the handler may replace itself while it runs
  try {
    // A tick is a message the loop takes from the queue like any other: the application's hook
    // sees it first and may keep it from the timer.
    TMsg tick;
    tick.message = WM_TIMER;
    tick.wParam = 1;
    tick.time = GetTickCount();
    if (Application->RunMessageHook(tick))
      return;
    handler(this);
  } catch (...) {
    Application->HandleException(this);
  }
}
