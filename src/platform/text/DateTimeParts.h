#pragma once
// Inside the date-time layer: a TDateTime as whole days and milliseconds of the day, and calendar
// arithmetic on day numbers.
#include "platform/text/DateTime.h"

struct TDayAndTime {
  std::int64_t days = 0;   // days since 1899-12-30
  int ms = 0;              // 0 .. 86399999
};

TDayAndTime SplitDateTime(TDateTime dt);
std::int64_t DaysFromCivil(int year, int month, int day);        // days since 1899-12-30
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
// A date (whole days) and a time of day joined; dates before 1899-12-30 count the time forwards.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
