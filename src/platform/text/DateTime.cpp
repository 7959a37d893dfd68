/*
 * Converts between TDateTime values and calendar fields, and does date arithmetic on them. Reading
 * goes through SplitDateTime, which rounds to whole milliseconds in one place, and then
 * CivilFromDays; writing goes through DaysFromCivil and ComposeDateTime. Before 1899-12-30 the
 * fraction still counts forwards from midnight, so the raw doubles do not run evenly with time
 * there, and splitting and composing must stay each other's inverse. The only state is the clock
 * provider, which Now consults before the system clock.
 */
#include "platform/text/DateTime.h"

#include "platform/text/DateTimeParts.h"
#include "platform/text/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>

namespace {

constexpr std::int64_t kDaysFrom1899To1970 = 25569;
constexpr std::int64_t kMsPerDay = 86400000;

// Held inside a function so that it is built on first use, even if that happens during another
// file's static initialisation.
std::function<TDateTime()>& NowProvider()
{
  static std::function<TDateTime()> provider;
  return provider;
}

TDateTime RealNow()
{
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds; a second reading could pair the end of one
  // second with the start of the next.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  const std::int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  const double timeMs = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + static_cast<double>(ms < 0 ? 0 : ms);
  return static_cast<double>(days) + timeMs / MSecsPerDay;
}

// A linear count that can be subtracted, unlike the raw doubles: -1.25 is 6:00 on 1899-12-29 and
// gives -86400000 + 21600000 = -64800000, 18 hours before day 0.
std::int64_t Milliseconds(TDateTime dt)
{
  const TDayAndTime t = SplitDateTime(dt);
  return t.days * kMsPerDay + t.ms;
}

}  // namespace

// --- calendar --------------------------------------------------------------------------------

std::int64_t DaysFromCivil(int year, int month, int day)
{
  // Days of the proleptic Gregorian calendar, counted from 1970-01-01, then moved to 1899-12-30.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // Years run from March, which puts the leap day last. For 1970-01-01 y is 1969, era 4, yoe 369,
  // doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0, moved to 25569. The 399 makes the
  // division round down for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kDaysFrom1899To1970;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
  const std::int64_t z = days - kDaysFrom1899To1970 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days come out before the division by 365, or late days of the era would land in the wrong
  // year. Day 0 gives doe 109511, yoe 299, doy 304 and mp 9: 1899-12-30.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March = 0, so 10 and 11 are January and February, which belong to the
  // next calendar year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

TDayAndTime SplitDateTime(TDateTime dt)
{
  TDayAndTime t;
  if (!std::isfinite(dt))
    return t;
  const double whole = std::trunc(dt);
  t.days = static_cast<std::int64_t>(whole);
  std::int64_t ms = std::llround(std::fabs(dt - whole) * MSecsPerDay);
  if (ms >= kMsPerDay) {
    // Rounded up to midnight: that is the next day's start (or the last millisecond of a day
    // before 1899-12-30, whose times run the other way).
    if (dt >= 0) {
      ++t.days;
      ms = 0;
    } else {
      ms = kMsPerDay - 1;
    }
  }
  t.ms = static_cast<int>(ms);
  return t;
}

// Day -1 with 0.25 gives -1.25, which SplitDateTime reads back unchanged; adding would give -0.75,
// which is day 0 at 18:00.
TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
  return date >= 0 ? date + time : date - time;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// A month outside 1-12 has 0 days, which also keeps the index inside the table.
int DaysInAMonth(int year, int month)
{
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// --- encoding and decoding -------------------------------------------------------------------

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date)
{
  // On failure date keeps its old value.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  date = static_cast<double>(DaysFromCivil(year, month, day));
  return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time)
{
  if (hour > 23 || min > 59 || sec > 59 || msec > 999)
    return false;
  // 60.0 makes the sum floating point; 6:00 gives 21600000 / 86400000 = 0.25.
  time = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day)
{
  TDateTime d;
  if (!TryEncodeDate(year, month, day, d))
    throw EConvertError("Invalid argument to date encode");
  return d;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec)
{
  TDateTime t;
  if (!TryEncodeTime(hour, min, sec, msec, t))
    throw EConvertError("Invalid argument to time encode");
  return t;
}

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec)
{
  return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
  CivilFromDays(SplitDateTime(dt).days, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
  const int ms = SplitDateTime(dt).ms;
  // 9:05:07 is 32707000 ms: 9 hours, 545 % 60 = 5 minutes, 32707 % 60 = 7 seconds.
  hour = ms / 3600000;
  min = ms / 60000 % 60;
  sec = ms / 1000 % 60;
  msec = ms % 1000;
}

void DecodeDate(TDateTime dt, Word& year, Word& month, Word& day)
{
  int y, m, d;
  // The int variables select the int overload; Word ones would make this call itself.
  DecodeDate(dt, y, m, d);
  year = static_cast<Word>(y);
  month = static_cast<Word>(m);
  day = static_cast<Word>(d);
}

void DecodeTime(TDateTime dt, Word& hour, Word& min, Word& sec, Word& msec)
{
  int h, n, s, z;
  DecodeTime(dt, h, n, s, z);
  hour = static_cast<Word>(h);
  min = static_cast<Word>(n);
  sec = static_cast<Word>(s);
  msec = static_cast<Word>(z);
}

void DecodeDateTime(TDateTime dt, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec,
                    Word& msec)
{
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, min, sec, msec);
}

TDateTime DateOf(TDateTime dt) { return static_cast<double>(SplitDateTime(dt).days); }
TDateTime TimeOf(TDateTime dt) { return SplitDateTime(dt).ms / MSecsPerDay; }

int YearOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return y; }
int MonthOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return m; }
int DayOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return d; }
int HourOf(TDateTime dt) { return SplitDateTime(dt).ms / 3600000; }
int MinuteOf(TDateTime dt) { return SplitDateTime(dt).ms / 60000 % 60; }
int SecondOf(TDateTime dt) { return SplitDateTime(dt).ms / 1000 % 60; }
int MilliSecondOf(TDateTime dt) { return SplitDateTime(dt).ms % 1000; }

int DaysInMonth(TDateTime dt)
{
  int y, m, d;
  DecodeDate(dt, y, m, d);
  return DaysInAMonth(y, m);
}

int DayOfWeek(TDateTime dt)
{
  // 1899-12-30 was a Saturday.
  const std::int64_t days = SplitDateTime(dt).days;
  return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

TDateTime IncMonth(TDateTime dt, int months)
{
  const TDayAndTime t = SplitDateTime(dt);
  int y, m, d;
  CivilFromDays(t.days, y, m, d);
  // Months counted from year 0, so year ends need no special case: 2003-01-31 plus one month is
  // 24037, year 2003, nm 2, and the day is clipped from 31 to 28.
  std::int64_t index = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
  // Rounds down for negative counts too, which keeps nm within 1-12.
  const int ny = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
  const int nm = static_cast<int>(index - static_cast<std::int64_t>(ny) * 12) + 1;
  if (d > DaysInAMonth(ny, nm))
    d = DaysInAMonth(ny, nm);
  return ComposeDateTime(static_cast<double>(DaysFromCivil(ny, nm, d)), t.ms / MSecsPerDay);
}

// --- spans -----------------------------------------------------------------------------------

std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b)
{
  return std::llabs(Milliseconds(a) - Milliseconds(b));
}

// This and the larger units drop the remainder: 59999 ms is 59 seconds and 0 minutes.
std::int64_t SecondsBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 1000; }
std::int64_t MinutesBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 60000; }
std::int64_t HoursBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / 3600000; }
std::int64_t DaysBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / kMsPerDay; }

// --- now -------------------------------------------------------------------------------------

TDateTime Now()
{
  const std::function<TDateTime()>& p = NowProvider();
  return p ? p() : RealNow();
}

// Date and Time each read the clock, so two calls can fall on either side of midnight; take one
// Now() and split it where both are needed.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

void SetNowProvider(std::function<TDateTime()> provider) { NowProvider() = std::move(provider); }
