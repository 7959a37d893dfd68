/*
 * Checks the calendar arithmetic, formatting and parsing of TDateTime, a floating-point day count
 * in which 1899-12-30 is 0 and the fraction is the time of day. Expected values are mostly built
 * from calendar fields with At and compared for exact equality, so encoding and parsing must
 * arrive at the same number. Tests that need a fixed present install a provider through
 * SetNowProvider and hold a NowGuard for their scope.
 */
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Takes plain ints so that tables can pass literals and array elements; omitted time parts mean
// midnight.
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0)
{
  return EncodeDateTime(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d),
                        static_cast<Word>(h), static_cast<Word>(n), static_cast<Word>(s),
                        static_cast<Word>(z));
}

// Restores the real clock when a test that installs its own ends.
struct NowGuard {
  // A null provider selects the system clock. Doing this in a destructor also covers leaving the
  // test through an exception, so a fixed time cannot reach later tests in the same process.
  ~NowGuard() { SetNowProvider(nullptr); }
};

}  // namespace

TEST(DateTime, DayNumbersAndCalendar)
{
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_THROW(EncodeDate(2003, 2, 29), EConvertError);
  EXPECT_NO_THROW(EncodeDate(2004, 2, 29));
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(1, 60, 0, 0), EConvertError);

  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_EQ(DaysInAMonth(2004, 2), 29);
  EXPECT_EQ(DaysInMonth(At(2003, 4, 15)), 30);

  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2003, 2, 9)), 1);    // Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(2003, 2, 10)), 2);
  // Days before day 0 have negative numbers, where the C++ remainder is negative too: this date is
  // day -6 and must still come out as Sunday, 1.
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);

  // The day is clipped to the length of the target month while the time of day stays: 31 January
  // gives 28 February in 2003 and 29 February in 2004.
  EXPECT_EQ(IncMonth(At(2003, 1, 31, 10, 30)), At(2003, 2, 28, 10, 30));
  EXPECT_EQ(IncMonth(At(2004, 1, 31), 1), At(2004, 2, 29));
  EXPECT_EQ(IncMonth(At(2003, 3, 15), -3), At(2002, 12, 15));
  // Months carry into years: 11 + 14 = 25, which is January two years on.
  EXPECT_EQ(IncMonth(At(2003, 11, 15), 14), At(2005, 1, 15));
}

TEST(DateTime, DecodeRoundTripsAndRoundsToTheMillisecond)
{
  const int dates[][3] = {{1, 1, 1}, {1899, 12, 30}, {1900, 2, 28}, {1900, 3, 1}, {1987, 1, 1},
                          {2000, 2, 29}, {2003, 2, 10}, {2086, 12, 31}, {9999, 12, 31}};
  for (const auto& d : dates) {
    Word y, m, day;
    // At 18:00 the fraction is .75, so rounding to the nearest whole day would report a
    // neighbouring date.
    DecodeDate(At(d[0], d[1], d[2], 18, 0, 0), y, m, day);
    EXPECT_EQ(y, d[0]);
    EXPECT_EQ(m, d[1]);
    EXPECT_EQ(day, d[2]);
  }
  Word h, n, s, z;
  DecodeTime(At(2003, 2, 10, 9, 5, 7, 123), h, n, s, z);
  EXPECT_EQ(h, 9);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(z, 123);
  // Values a hair below a whole second read as that second.
  DecodeTime(EncodeTime(10, 0, 1, 0) - 1e-12, h, n, s, z);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(z, 0);
  // A hair below midnight is the next day at 0:00.
  const TDateTime almost = EncodeDate(2003, 12, 31) + 1 - 1e-11;
  // 1e-11 of a day is under a thousandth of a millisecond, so the time rounds up to 24:00 and the
  // carry must run through day, month and year.
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn:ss.zzz", almost), "2004/01/01 00:00:00.000");
  // Before 1899-12-30 the time still counts forwards from the start of the day.
  EXPECT_EQ(FormatDateTime("yyyy/mm/dd hh:nn", -1.25), "1899/12/29 06:00");
  // Below zero the whole part and the fraction are read separately: -1 is 1899-12-29 and .25 is
  // six hours after its midnight. Such values therefore do not grow steadily with time.
  EXPECT_EQ(At(1899, 12, 29, 6, 0), -1.25);
}

TEST(DateTime, SpansCountWholeUnitsOnMilliseconds)
{
  const TDateTime a = At(2003, 2, 10, 9, 5, 0);
  EXPECT_EQ(MinutesBetween(a, a + EncodeTime(0, 1, 0, 0)), 1);   // not 0 through float error
  // The order of the arguments does not matter, and an incomplete unit is dropped: 59 minutes and
  // 59.999 seconds count as 59.
  EXPECT_EQ(MinutesBetween(a + EncodeTime(0, 59, 59, 999), a), 59);
  EXPECT_EQ(SecondsBetween(a, At(2003, 2, 10, 9, 6, 1)), 61);
  EXPECT_EQ(SecondsBetween(At(2003, 2, 10, 9, 6, 1), a), 61);
  EXPECT_EQ(HoursBetween(a, At(2003, 2, 11, 9, 4, 59)), 23);
  EXPECT_EQ(DaysBetween(a, At(2003, 3, 10, 9, 5, 0)), 28);
  EXPECT_EQ(MilliSecondsBetween(At(2003, 1, 1, 0, 0, 0, 1), At(2002, 12, 31, 23, 59, 59, 999)), 2);
}

TEST(DateTime, FormatDateTimeSpecifiers)
{
  const TDateTime t = At(2003, 2, 10, 9, 5, 7, 45);   // a Monday
  const TDateTime pm = At(2003, 12, 7, 21, 30, 0);     // a Sunday
  struct Case { const char* format; TDateTime v; const char* want; };
  // Letters work in either case, and quoted text is copied as it stands. An am/pm marker switches
  // the hour to the 12-hour form even when it precedes the hour, as in "ampm h:nn"; 0:15 then
  // reads 12:15. An empty format acts like "c", which leaves out the time at midnight.
  const Case cases[] = {
    {"yyyy/mm/dd hh:nn:ss", t, "2003/02/10 09:05:07"},
    {"yyyy/m/d h:n:s", t, "2003/2/10 9:5:7"},
    {"YYYY/MM/DD HH:NN:SS", t, "2003/02/10 09:05:07"},
    {"yy/mm/dd", t, "03/02/10"},
    {"hh:mm", t, "09:05"},             // "mm" after the hour is minutes
    {"h:mm:ss", t, "9:05:07"},
    {"hh'時'mm'分'", t, "09時05分"},
    {"mm:ss", t, "02:07"},             // without an hour before it, months
    {"Nn:ss", t, "05:07"},
    {"yyyy/mm/dd(ddd)", t, "2003/02/10(月)"},
    {"(ddd)", pm, "(日)"},
    {"dddd", pm, "日曜日"},
    {"mmm|mmmm", pm, "12|12月"},
    {"ddddd", t, "2003/02/10"},
    {"dddddd", t, "2003年2月10日"},
    {"s.zzz|z", t, "7.045|45"},
    {"hh:nn am/pm", pm, "09:30 pm"},
    {"h:nn AM/PM", t, "9:05 AM"},
    {"h a/p", pm, "9 p"},
    {"ampm h:nn", pm, "午後 9:30"},
    {"h:nn ampm", At(2003, 1, 1, 0, 15), "12:15 午前"},
    {"t|tt", t, "9:05|9:05:07"},
    {"c", t, "2003/02/10 9:05:07"},
    {"c", At(2003, 2, 10), "2003/02/10"},
    {"", t, "2003/02/10 9:05:07"},
    {"\"yyyy\" yyyy", t, "yyyy 2003"},
    {"yyyy年m月d日", t, "2003年2月10日"},
    {"yyyymmdd_hhnnss", t, "20030210_090507"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, c.v), c.want) << c.format;
}

TEST(DateTime, ToStrUsesTheJapaneseDefaults)
{
  EXPECT_EQ(DateTimeToStr(At(2003, 2, 10, 9, 5, 7)), "2003/02/10 9:05:07");
  EXPECT_EQ(DateTimeToStr(At(2003, 2, 10, 21, 0, 0)), "2003/02/10 21:00:00");
  EXPECT_EQ(DateTimeToStr(At(2003, 2, 10)), "2003/02/10");   // midnight: no time
  EXPECT_EQ(DateToStr(At(2003, 2, 10, 9, 5, 7)), "2003/02/10");
  EXPECT_EQ(TimeToStr(At(2003, 2, 10, 9, 5, 7)), "9:05:07");
  // Unlike DateTimeToStr, which drops a midnight time, TimeToStr writes it out.
  EXPECT_EQ(TimeToStr(0), "0:00:00");
}

TEST(DateTime, ReadingDatesAndTimes)
{
  struct Case { const char* s; bool ok; TDateTime want; };
  // Two-digit years fall into a hundred-year window whose border lies between 86 and 87: 87 is
  // 1987 and 86 is 2086. A time needs at least hours and minutes, so "9" after a date fails. With
  // a 12-hour marker, 12:00 am is 0:00 and hour 13 is refused.
  const Case cases[] = {
    {"2003/02/10 9:05:07", true, At(2003, 2, 10, 9, 5, 7)},
    {"2003/02/10 09:05", true, At(2003, 2, 10, 9, 5)},
    {"  2003/2/10  ", true, At(2003, 2, 10)},
    {"2003/02/10 21:00:00.25", true, At(2003, 2, 10, 21, 0, 0, 250)},
    {"87/1/1", true, At(1987, 1, 1)},
    {"99/12/31", true, At(1999, 12, 31)},
    {"00/1/1", true, At(2000, 1, 1)},
    {"86/12/31 23:59:59", true, At(2086, 12, 31, 23, 59, 59)},
    {"0086/12/31", true, At(86, 12, 31)},  // four digits are taken as written
    {"2003/02/10 午後9:05", true, At(2003, 2, 10, 21, 5)},
    {"2003/02/10 9:05 PM", true, At(2003, 2, 10, 21, 5)},
    {"2003/02/10 12:00 am", true, At(2003, 2, 10, 0, 0)},
    {"9:05:07", true, EncodeTime(9, 5, 7, 0)},
    {"", false, 0},
    {"junk", false, 0},
    {"2003/02/30", false, 0},
    {"2003/13/01", false, 0},
    {"2003-02-10", false, 0},
    {"2003/02/10 24:00", false, 0},
    {"2003/02/10 9:60", false, 0},
    {"2003/02/10 9", false, 0},
    {"2003/02/10 x", false, 0},
    {"2003/02/10 13:00 PM", false, 0},
    {"12003/02/10", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects -7, so a successful read must really store its result, and the same number
    // serves as a recognizable default below.
    TDateTime v = -7;
    EXPECT_EQ(TryStrToDateTime(c.s, v), c.ok) << c.s;
    if (c.ok) {
      EXPECT_EQ(v, c.want) << c.s;
    }
    EXPECT_EQ(StrToDateTimeDef(c.s, -7), c.ok ? c.want : -7) << c.s;
  }
  try {
    StrToDateTime("junk");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'junk' is not a valid date and time");
  }
  EXPECT_EQ(StrToDate("2003/02/10"), At(2003, 2, 10));
  // StrToDateTime accepts a date or a time alone, but these two readers each refuse the other's
  // part.
  EXPECT_THROW(StrToDate("2003/02/10 9:05"), EConvertError);
  EXPECT_EQ(StrToTime("9:05:07"), EncodeTime(9, 5, 7, 0));
  EXPECT_THROW(StrToTime("2003/02/10"), EConvertError);
  EXPECT_EQ(StrToTimeDef("x", 0.25), 0.25);
  EXPECT_EQ(StrToDateDef("x", 2.0), 2.0);
}

TEST(DateTime, TextRoundTrips)
{
  const TDateTime values[] = {At(1987, 1, 1), At(2003, 2, 10, 9, 5, 7), At(2086, 12, 31, 23, 59, 59),
                              At(2000, 2, 29, 12, 0, 1), At(2024, 7, 1, 0, 0, 1)};
  for (TDateTime v : values) {
    EXPECT_EQ(StrToDateTime(DateTimeToStr(v)), v) << DateTimeToStr(v);
    // The two-digit year comes back intact because the values all lie within 1987 to 2086; a year
    // outside that window would return in another century.
    EXPECT_EQ(StrToDateTime(FormatDateTime("yy/m/d h:nn:ss", v)), v);
  }
}

TEST(DateTime, MonthAndDayAloneTakeTheCurrentYear)
{
  NowGuard guard;
  // With the provider fixed in 2005, the expected year does not depend on when the test runs.
  SetNowProvider([] { return At(2005, 6, 1, 12, 0, 0); });
  EXPECT_EQ(StrToDate("2/10"), At(2005, 2, 10));
}

TEST(DateTime, NowGoesThroughTheInstalledProvider)
{
  NowGuard guard;
  const TDateTime fixed = At(2003, 2, 10, 9, 5, 7);
  SetNowProvider([fixed] { return fixed; });
  EXPECT_EQ(Now(), fixed);
  EXPECT_EQ(Date(), At(2003, 2, 10));
  EXPECT_NEAR(Time(), EncodeTime(9, 5, 7, 0), 1e-12);
  // Removed by hand ahead of the guard, because the checks below need the system clock.
  SetNowProvider(nullptr);
  // Back on the real clock: some date after the year this was written.
  EXPECT_GT(Now(), At(2020, 1, 1));
  EXPECT_LT(Now(), At(2200, 1, 1));
}
