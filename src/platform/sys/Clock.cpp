#include "platform/sys/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <memory>
#include <unordered_set>

namespace {

// Ids count up across all clocks, so an id of a clock that is gone never names another's entry;
// within a clock they also give the order of entries due at the same time.
TScheduleId g_nextId = 1;

std::unordered_set<const TClock*>& LiveClocks()
{
  static auto* clocks = new std::unordered_set<const TClock*>;
  return *clocks;
}

}  // namespace

TClock::TClock()
{
  LiveClocks().insert(this);
}

TClock::~TClock()
{
  LiveClocks().erase(this);
}

bool ClockAlive(const TClock* clock)
{
  return clock && LiveClocks().count(clock) != 0;
}

TScheduleId TClock::Schedule(std::int64_t delayMs, TScheduledProc proc)
{
  if (delayMs < 0)
    delayMs = 0;
  const std::int64_t due = Milliseconds() + delayMs;
  const TScheduleId id = g_nextId++;
  const bool earliest = queue_.empty() || due < queue_.begin()->first.first;
  queue_.emplace(std::make_pair(due, id), std::move(proc));
  dueOf_.emplace(id, due);
  if (earliest)
    Wake(due);
  return id;
}

bool TClock::Cancel(TScheduleId id)
{
  auto it = dueOf_.find(id);
  if (it == dueOf_.end())
    return false;
  queue_.erase(std::make_pair(it->second, id));
  dueOf_.erase(it);
  return true;
}

std::int64_t TClock::NextDue() const
{
  return queue_.empty() ? -1 : queue_.begin()->first.first;
}

bool TClock::TakeDue(std::int64_t limit, std::uint64_t seqLimit, std::int64_t& due, TScheduledProc& proc)
{
  // Entries are ordered by due time; an entry too new for this round may hide an older one behind
  // it with a later due time, so look past the new ones.
  for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= limit; ++it) {
    if (it->first.second >= seqLimit)
      continue;
    due = it->first.first;
    proc = std::move(it->second);
    dueOf_.erase(it->first.second);
    queue_.erase(it);
    return true;
  }
  return false;
}

void TClock::PostFromAnyThread(TScheduledProc proc)
{
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(proc));
  }
  WakeFromThread();
}

void TClock::TakePosted()
{
  std::vector<TScheduledProc> posted;
  {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted.swap(posted_);
  }
  for (auto& proc : posted)
    Schedule(0, std::move(proc));
}

int TClock::RunDue()
{
  TakePosted();
  const std::uint64_t seqLimit = g_nextId;
  int ran = 0;
  std::int64_t due;
  TScheduledProc proc;
  // The time is read again for every entry: a handler that sleeps makes later entries due.
  while (TakeDue(Milliseconds(), seqLimit, due, proc)) {
    ++ran;
    // A handler may run a loop of its own (a modal window shown from a posted message): what
    // stays queued must still wake that loop, or every message and timer waits until the
    // window has closed and then acts on a state that has moved on.
    if (!queue_.empty())
      Wake(NextDue());
    if (proc)
      proc();
  }
  return ran;
}

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kDaysFrom1899To1970 = 25569;

// The host clock. Due entries run from ProcessMessages and, while a Qt event loop runs, from one
// single-shot Qt timer armed for the earliest entry.
class TRealClock : public TClock {
public:
  std::int64_t Milliseconds() override
  {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }

  TDateTime Now() override
  {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::time_t secs = ts.tv_sec;
    std::tm local{};
    localtime_r(&secs, &local);
    const std::int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + kDaysFrom1899To1970;
    const double ms = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + ts.tv_nsec / 1000000;
    return static_cast<double>(days) + ms / 86400000.0;
  }

  void Sleep(std::uint32_t ms) override
  {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
  }

  void WaitForEvents(std::uint32_t ms) override
  {
    if (!QCoreApplication::instance()) {
      TClock::WaitForEvents(ms);
      return;
    }
    // A host timer wakes the wait at the limit; due entries have their own host timer.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(static_cast<int>(ms));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  void ProcessHostEvents() override
  {
    if (!QCoreApplication::instance())
      return;
    QCoreApplication::processEvents();
    // Entries scheduled before the Qt application existed get their host timer now.
    if (!timer_ && NextDue() >= 0)
      Wake(NextDue());
  }

protected:
  void Wake(std::int64_t due) override
  {
    if (!QCoreApplication::instance())
      return;
    if (!timer_) {
      timer_ = std::make_unique<QTimer>();
      timer_->setSingleShot(true);
      // Never early: a coarse host timer may fire a little before the entry is due, find nothing
      // to run and wake the program a second time for it.
      timer_->setTimerType(Qt::PreciseTimer);
      QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
    }
    const std::int64_t wait = due - Milliseconds();
    timer_->start(static_cast<int>(wait < 0 ? 0 : wait > 0x7fffffff ? 0x7fffffff : wait));
  }

  void WakeFromThread() override
  {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, [this] { Fire(); }, Qt::QueuedConnection);
  }

private:
  void Fire()
  {
    RunDue();
    const std::int64_t next = NextDue();
    if (next >= 0)
      Wake(next);
  }

  std::unique_ptr<QTimer> timer_;
};

TRealClock& RealClock()
{
  static TRealClock* clock = new TRealClock;  // lives to the end: timers may outlive statics
  return *clock;
}

TClock* g_clock = nullptr;

}  // namespace

TClock& Clock()
{
  return g_clock ? *g_clock : RealClock();
}

void SetClock(TClock* clock)
{
  g_clock = clock;
  if (clock)
    SetNowProvider([] { return Clock().Now(); });
  else
    SetNowProvider(nullptr);
}

std::uint32_t GetTickCount()
{
  return static_cast<std::uint32_t>(Clock().Milliseconds());
}

void Sleep(std::uint32_t ms)
{
  Clock().Sleep(ms);
}

void WaitForEvents(std::uint32_t ms)
{
  Clock().WaitForEvents(ms);
}

void TClock::WaitForEvents(std::uint32_t ms)
{
  const std::int64_t now = Milliseconds();
  const std::int64_t due = NextDue();
  std::int64_t wait = ms;
  if (due >= 0 && due - now < wait)
    wait = due - now;
  Sleep(static_cast<std::uint32_t>(wait < 0 ? 0 : wait));
}
