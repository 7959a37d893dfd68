/*
 * Keeps a tick count that moves only through Sleep and Advance, and derives the wall clock from
 * it. Advance takes due entries one at a time from the base clock's schedule, sets the tick count
 * to each one's due time and runs it, so a handler sees the time it asked for and may schedule
 * more. AdvanceToNext picks the distance and leaves the rest to Advance.
 */
#include "support/VirtualClock.h"

#include <stdexcept>

namespace {

// Counts days from 1970-01-01 in years that begin in March, which puts the leap day last.
// 1970-01-01 falls in year 1969 of that count: era 4, year 369, day 306, and the sum comes to 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// More entries than this in one Advance means a handler reposts itself with no delay.
constexpr long kRunaway = 50000000;

}  // namespace

TVirtualClock::TVirtualClock(std::int64_t startMs)
    : ms_(startMs), wallBaseMs_(startMs), wallBase_(EncodeDateTime(2025, 4, 1, 10, 0, 0))
{
  SetClock(this);
}

TVirtualClock::~TVirtualClock()
{
  // A clock installed later stays in place when this one ends.
  if (&Clock() == this)
    SetClock(nullptr);
}

TDateTime TVirtualClock::EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
  // 25569 is the day number of 1970-01-01 in date-time values, whose day 0 is 1899-12-30.
  const double days = static_cast<double>(DaysFromCivil(year, month, day) + 25569);
  return days + (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / 86400000.0;
}

double TVirtualClock::Now()
{
  return wallBase_ + static_cast<double>(ms_ - wallBaseMs_) / 86400000.0;
}

void TVirtualClock::SetNow(double dateTime)
{
  wallBase_ = dateTime;
  // Rebasing at the present tick makes Now return exactly dateTime until time moves again.
  wallBaseMs_ = ms_;
}

void TVirtualClock::Sleep(std::uint32_t ms)
{
  ms_ += ms;
  slept_ += ms;
}

void TVirtualClock::Advance(std::int64_t ms)
{
  const std::int64_t target = ms_ + (ms < 0 ? 0 : ms);
  long runs = 0;
  std::int64_t due;
  TScheduledProc proc;
  TakePosted();
  while (TakeDue(target, ~std::uint64_t{0}, due, proc)) {
    // An entry can be overdue when an earlier handler slept. If one sleeps 50 ms at tick 10 of
    // Advance(20), the clock stands at 60, and an entry due at 15 still runs, at 60.
    if (due > ms_)
      ms_ = due;
    if (++runs > kRunaway)
      throw std::runtime_error("virtual clock: entries keep scheduling themselves without delay");
    if (proc)
      proc();
  }
  if (ms_ < target)
    ms_ = target;
}

bool TVirtualClock::AdvanceToNext()
{
  const std::int64_t next = NextDue();
  if (next < 0)
    return false;
  // An overdue entry gives a step of 0, which still runs what is due.
  Advance(next > ms_ ? next - ms_ : 0);
  return true;
}
