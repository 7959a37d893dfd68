#pragma once
// The test clock: time stands still until the test moves it. Advance runs every timer, posted
// message and device notification that falls due, in time order, with the clock set to each one's
// due time; Sleep moves time without running anything, as a sleeping thread does. Installs itself
// for its lifetime.
#include "platform/sys/Clock.h"

class TVirtualClock : public TClock {
public:
  // The tick count starts at startMs; the wall clock at 2025-04-01 10:00:00 unless set.
  explicit TVirtualClock(std::int64_t startMs = 10000000);
  ~TVirtualClock() override;

  std::int64_t Milliseconds() override { return ms_; }
  TDateTime Now() override;
  void Sleep(std::uint32_t ms) override;

  // Sets the wall-clock time from now on (a date-time value); the tick count is unaffected.
  void SetNow(TDateTime dateTime);
  static TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int min = 0, int sec = 0, int msec = 0);

  // Moves time on by ms, running everything that falls due on the way (also what the running
  // entries schedule). Time never goes back: when a handler sleeps past the end, it stays there.
  void Advance(std::int64_t ms);
  // Jumps to the next due entry and runs the entries due then; false when nothing is scheduled.
  bool AdvanceToNext();
  // Runs what is due at the present time.
  int RunPending() { return RunDue(); }

  std::int64_t SleptMs() const { return slept_; }

private:
  std::int64_t ms_;
  std::int64_t wallBaseMs_;
  TDateTime wallBase_;
  std::int64_t slept_ = 0;
};
