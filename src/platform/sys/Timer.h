#pragma once
// TTimer: calls OnTimer every Interval milliseconds while Enabled, on the clock's scheduler. A
// one-shot timer is one whose handler disables it. A timer with no handler or an interval of 0
// does not run. Each tick passes the application's message hook first as a WM_TIMER message (no
// target window), as the message loop hands it on; a hook that marks it handled keeps it from
// OnTimer.
#include "platform/classes/Object.h"
#include "platform/sys/Clock.h"

class TTimer : public TObject {
public:
  // A new timer is enabled with an interval of 1000 ms and counts from its creation. The owner
  // does not free it: a window keeps its timers with Own (or a unique_ptr), so that they go with
  // it and no tick reaches a window that is gone.
  TTimer() { Start(); }
  explicit TTimer(TObject* /*Owner*/) { Start(); }
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  // A number the owner keeps with the timer, as with any component.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  void SetInterval(unsigned value);  // a change restarts the count while enabled

  // The handler may be set or replaced at any time, also from inside itself.
  TNotifyEvent OnTimer;

private:
  void Start();
  void Stop();
  void Fire(std::uint64_t generation);

  bool enabled_ = true;
  unsigned interval_ = 1000;
  int tag_ = 0;
  TClock* clock_ = nullptr;
  TScheduleId pending_ = 0;
  std::uint64_t generation_ = 0;
};
