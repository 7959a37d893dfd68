#pragma once
// The one clock of the program: tick count, wall-clock time, sleeping, and the scheduler that runs
// timers and posted messages. The program runs on the real clock; a test installs a virtual one
// and moves time on by hand, so that waits and timers run deterministically and at once.
#include "platform/text/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

using TScheduledProc = std::function<void()>;
using TScheduleId = std::uint64_t;  // unique in the process; 0 is never a valid id

class TClock {
public:
  TClock();
  TClock(const TClock&) = delete;
  TClock& operator=(const TClock&) = delete;
  virtual ~TClock();

  // Milliseconds on a monotonic scale with an arbitrary origin; GetTickCount is its low 32 bits.
  virtual std::int64_t Milliseconds() = 0;
  // Local wall-clock time as a date-time value (days since 1899-12-30, time as the fraction).
  virtual TDateTime Now() = 0;
  // Blocks for the given time without running anything scheduled, as a sleeping thread does.
  virtual void Sleep(std::uint32_t ms) = 0;
  // Lets the host's own event queue run (window system events); the virtual clock has none.
  virtual void ProcessHostEvents() {}
  // Waits at most ms for something to do: a host event, or the earliest scheduled entry falling
  // due. Waits of the program that pump messages use it instead of spinning. The virtual clock
  // has no host events: time moves on to the earliest due entry or the limit.
  virtual void WaitForEvents(std::uint32_t ms);

  // Runs proc once, delayMs from now. Entries run in the order of their due time, entries due at
  // the same time in the order they were scheduled.
  TScheduleId Schedule(std::int64_t delayMs, TScheduledProc proc);
  bool Cancel(TScheduleId id);  // false when the entry has run or was cancelled already
  bool IsScheduled(TScheduleId id) const { return dueOf_.count(id) != 0; }
  std::size_t PendingCount() const { return queue_.size(); }
  // The due time of the earliest entry, or -1 when nothing is scheduled.
  std::int64_t NextDue() const;

  // Hands proc to the program's thread from any other thread (a media engine's notification); it
  // runs as an entry due at once, the next time due entries run. Everything else of the clock
  // belongs to the program's thread.
  void PostFromAnyThread(TScheduledProc proc);

  // Runs every entry that was scheduled before this call and is due by now, in order. Entries
  // that running ones schedule wait for the next call, so a handler that posts to itself cannot
  // hold the caller forever. Returns how many ran.
  int RunDue();

protected:
  // Tells the host clock the earliest due time changed (the real clock arms a host timer).
  virtual void Wake(std::int64_t /*due*/) {}
  // Called on the posting thread after PostFromAnyThread.
  virtual void WakeFromThread() {}
  // Moves what other threads posted into the queue.
  void TakePosted();
  // Takes the earliest entry if it is due by `limit` and was scheduled before `seqLimit`.
  bool TakeDue(std::int64_t limit, std::uint64_t seqLimit, std::int64_t& due, TScheduledProc& proc);

private:
  std::map<std::pair<std::int64_t, TScheduleId>, TScheduledProc> queue_;
  std::unordered_map<TScheduleId, std::int64_t> dueOf_;
  std::mutex postedMutex_;
  std::vector<TScheduledProc> posted_;
};

// Whether the clock still exists (a timer may outlive the test clock it ran on).
bool ClockAlive(const TClock* clock);

// The clock in use: the real one unless a test installed another.
TClock& Clock();
// Installs a clock (nullptr: back to the real one). The installer keeps ownership. A test clock
// also takes over the date-time layer's Now, Date and Time.
void SetClock(TClock* clock);

// Milliseconds since an arbitrary start, wrapping at 2^32 as the Windows counter does.
std::uint32_t GetTickCount();
void Sleep(std::uint32_t ms);
// Waits at most ms for an event or a due timer (see TClock::WaitForEvents).
void WaitForEvents(std::uint32_t ms);
