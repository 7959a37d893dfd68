#pragma once
// Dates and times as the class library keeps them: a TDateTime is a count of days since
// 1899-12-30 with the time of day as its fraction (0.5 = noon). The text forms follow the fixed
// Japanese settings of the system: date separator "/", short date "yyyy/mm/dd", long time
// "h:nn:ss" (hours without a leading zero, as the Japanese long time "H:mm:ss"), two-digit years
// read as 1987-2086.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <functional>

using TDateTime = double;
using Word = unsigned short;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24 * 60 * 60 * 1000.0;

inline constexpr char DateSeparator = '/';
inline constexpr char TimeSeparator = ':';
inline constexpr const char* ShortDateFormat = "yyyy/mm/dd";
inline constexpr const char* LongDateFormat = "yyyy'年'm'月'd'日'";
inline constexpr const char* ShortTimeFormat = "h:nn";
inline constexpr const char* LongTimeFormat = "h:nn:ss";
inline constexpr const char* TimeAMString = "午前";
inline constexpr const char* TimePMString = "午後";

// Encoding raises EConvertError "Invalid argument to date encode" / "... time encode" for a date
// outside 0001-01-01..9999-12-31 or a time outside 0:00:00.000..23:59:59.999.
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec);
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);

// Decoding rounds to the millisecond; a time that rounds up to midnight belongs to the next day.
void DecodeDate(TDateTime dt, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime dt, Word& hour, Word& min, Word& sec, Word& msec);
void DecodeDateTime(TDateTime dt, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec,
                    Word& msec);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);

TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int HourOf(TDateTime dt);
int MinuteOf(TDateTime dt);
int SecondOf(TDateTime dt);
int MilliSecondOf(TDateTime dt);

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime dt);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime dt);
// Moves by whole months, keeping the time; the day is clipped to the length of the new month.
TDateTime IncMonth(TDateTime dt, int months = 1);

// Whole units between two moments, counted on milliseconds (never negative), so that two times
// exactly one minute apart are one minute apart.
std::int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
std::int64_t MinutesBetween(TDateTime a, TDateTime b);
std::int64_t HoursBetween(TDateTime a, TDateTime b);
std::int64_t DaysBetween(TDateTime a, TDateTime b);

// The current local date and time. The clock of the program may take it over (a test clock), by
// installing a provider; an empty provider restores the real local time.
TDateTime Now();
TDateTime Date();
TDateTime Time();
void SetNowProvider(std::function<TDateTime()> provider);

// Picture format of dates and times; letters in either case.
//   y, yy: two-digit year; yyyy: four digits.  m, mm: month (minutes when right after an hour);
//   mmm: "1".."12"; mmmm: "1月".."12月".  d, dd: day; ddd: 日 月 火 水 木 金 土; dddd: 日曜日...;
//   ddddd: short date; dddddd: long date.  h, hh; n, nn; s, ss; z, zzz: hour, minute, second,
//   millisecond (hours count 1-12 when an am/pm follows).  am/pm, a/p: that text in the case
//   written; ampm: 午前/午後.  t, tt: short and long time.  c: short date and long time, the time
//   left out at midnight.  "/" and ":" the separators; '...' and "..." literal text.
AnsiString FormatDateTime(const AnsiString& format, TDateTime dt);
AnsiString DateTimeToStr(TDateTime dt);  // "2003/02/10 9:05:07"; "2003/02/10" at midnight
AnsiString DateToStr(TDateTime dt);      // "2003/02/10"
AnsiString TimeToStr(TDateTime dt);      // "9:05:07"

// Reading: "yyyy/m/d" (or "m/d" of the current year; years of two digits read as 1987-2086),
// "h:n[:s[.z]]" with an optional am/pm (AM, PM, 午前, 午後), blanks around. StrToDateTime takes a
// date, a date and a time, or a time alone. Junk raises EConvertError "'<text>' is not a valid
// date" / "... time" / "... date and time"; the Def forms give the default instead.
TDateTime StrToDate(const AnsiString& s);
TDateTime StrToTime(const AnsiString& s);
TDateTime StrToDateTime(const AnsiString& s);
TDateTime StrToDateDef(const AnsiString& s, TDateTime def);
TDateTime StrToTimeDef(const AnsiString& s, TDateTime def);
TDateTime StrToDateTimeDef(const AnsiString& s, TDateTime def);
bool TryStrToDate(const AnsiString& s, TDateTime& value);
bool TryStrToTime(const AnsiString& s, TDateTime& value);
bool TryStrToDateTime(const AnsiString& s, TDateTime& value);
