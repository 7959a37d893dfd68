/*
 * Checks the integer packings of a media position, the arithmetic on them and the minute
 * differences between dates. A position keeps its track in the low byte and a millisecond, frame
 * or minute-second-frame value in the 24 bits above. The same integer means different things under
 * different time formats, so the functions that compare or convert take the format as an argument.
 */
#include "platform/text/DateTime.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/media/myMMSystem.h"

#include <gtest/gtest.h>

TEST(Positions, LowByteIsTheTrackInEveryPacking)
{
  EXPECT_EQ(TrackOfPos(MakeTmsf(7, 1, 2, 3)), 7);
  EXPECT_EQ(TrackOfPos(MakeTrackMsPos(9, 1, 15, 250)), 9);
  EXPECT_EQ(TrackOfPos(MakePos(200, 12345)), 200);
  EXPECT_EQ(TrackOfPos(MakePos(3, 0xFFFFFF)), 3);  // high bit of the value set
}

TEST(Positions, PackingAndSplitting)
{
  // 16777216 is 2 to the 24th, one more than the value bits can hold, so it reads back as 0;
  // 16777215 is the largest value that survives.
  EXPECT_EQ(PosMilliseconds(MakePos(3, 16777216)), 0);  // the 25th bit is lost
  EXPECT_EQ(PosMilliseconds(MakePos(3, 16777215)), 16777215);
  int p = MakePos(1, 3725000);
  // 3725000 ms is 62 minutes and 5 seconds; minutes run past 59 here because there is no hour
  // field.
  EXPECT_EQ(PosMinutes(p), 62);
  EXPECT_EQ(PosSeconds(p), 5);
  EXPECT_EQ(PosMsPart(p), 0);
  EXPECT_EQ(PosMilliseconds(MakeTrackMsPos(2, 1, 15, 250)), 75250);
  EXPECT_EQ(TmsfToFrames(MakeTmsf(5, 2, 3, 4)), 2 * 4500 + 3 * 75 + 4);
}

TEST(Positions, TmsfWrapsButArithmeticClamps)
{
  // 270000 frames are 60 minutes of 60 * 75 frames, one past the largest minute, so the minute
  // field wraps to 0 while the track stays intact.
  int wrapped = FramesToTmsf(1, 270000);
  EXPECT_EQ(TmsfMinutes(wrapped), 0);
  EXPECT_EQ(TrackOfPos(wrapped), 1);
  EXPECT_EQ(FramesToTmsf(4, -10), MakeTmsf(4, 0, 0, 0));
  EXPECT_EQ(TmsfAddFrames(MakeTmsf(2, 59, 59, 74), 1), MakeTmsf(2, 59, 59, 74));
  EXPECT_EQ(TmsfSubFrames(MakeTmsf(2, 0, 0, 10), 20), MakeTmsf(2, 0, 0, 0));
  EXPECT_EQ(TmsfAddFrames(MakeTmsf(2, 0, 59, 74), 1), MakeTmsf(2, 1, 0, 0));
  EXPECT_EQ(TmsfAddFrames(MakeTmsf(2, 1, 0, 0), -1), MakeTmsf(2, 0, 59, 74));
  EXPECT_EQ(TmsfAddSeconds(MakeTmsf(3, 0, 59, 5), 2), MakeTmsf(3, 1, 1, 5));
  // Starting from 9 shows that a negative count really writes zeros into the three outputs.
  std::uint8_t m = 9, s = 9, f = 9;
  FramesToMsf(-5, m, s, f);
  EXPECT_EQ(m + s + f, 0);
  FramesToMsf(4500 + 75 + 1, m, s, f);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(f, 1);
}

TEST(Positions, TrackArithmetic)
{
  // The value stops at 0 instead of borrowing from the track byte.
  EXPECT_EQ(SubFromTrackPos(MakePos(2, 100), 500), MakePos(2, 0));
  EXPECT_EQ(AddToTrackPos(MakePos(2, 1000), -300), MakePos(2, 700));
  EXPECT_EQ(SubFromTrackPos(MakePos(2, 1000), -300), MakePos(2, 1300));
  EXPECT_EQ(AddToPos(MakePos(2, 1000), 5, mtfFrames), MakePos(2, 1005));
  EXPECT_EQ(AddToPos(MakeTmsf(2, 0, 0, 74), 1, mtfTMSF), MakeTmsf(2, 0, 1, 0));
}

TEST(Positions, Comparison)
{
  for (std::uint8_t tf : {0, 1, 2, 3}) {
    // The track decides before the value is looked at, so the result is -1 and not the difference
    // 895.
    EXPECT_EQ(ComparePositions(MakePos(1, 5), MakePos(2, 900), tf), -1) << int(tf);
  }
  EXPECT_EQ(ComparePositions(MakePos(1, 1000), MakePos(1, 999), mtfTrackMilliseconds), -1);
  EXPECT_EQ(ComparePositions(MakePos(1, 1000), MakePos(1, 3000), mtfFrames), 2000);
  EXPECT_EQ(ComparePositions(MakeTmsf(1, 1, 59, 74), MakeTmsf(1, 2, 0, 0), mtfTMSF), 1);
  // The result is second minus first in the first field that differs: 7 - 10 seconds gives -3,
  // although the positions lie 160 frames apart.
  EXPECT_EQ(ComparePositions(MakeTmsf(1, 2, 10, 5), MakeTmsf(1, 2, 7, 70), mtfTMSF), -3);
  EXPECT_EQ(ComparePositions(MakeTmsf(1, 2, 10, 5), MakeTmsf(1, 2, 10, 5), 0), 0);
}

TEST(Positions, Units)
{
  EXPECT_EQ(UnitsToMs(28, mtfFrames), 2000);
  EXPECT_EQ(UnitsToMs(75, mtfTMSF), 1000);
  EXPECT_EQ(UnitsToMs(1, mtfTMSF), 13);
  EXPECT_EQ(UnitsToMs(1234, mtfTrackMilliseconds), 1234);
  // The product 16777215 * 1000 needs more than 32 bits before it is divided by 14.
  EXPECT_EQ(UnitsToMs(16777215, mtfFrames), 1198372500);  // no 32-bit wrap
  EXPECT_EQ(PosToUnits(MakeTmsf(3, 1, 1, 1), 0), 4576);
  EXPECT_EQ(PosToUnits(MakePos(3, 777), mtfTrackMilliseconds), 777);
  EXPECT_STREQ(MediaTypeNames[mtVirtualCD], "VirtualCD");
}

TEST(Positions, MinutesBetweenIgnoresSeconds)
{
  double a = EncodeDateTime(2026, 12, 14, 10, 0, 59, 0);
  double b = EncodeDateTime(2026, 12, 14, 10, 1, 0, 0);
  EXPECT_EQ(PlayF::MinutesBetween(a, b), 1);
  EXPECT_EQ(PlayF::MinutesBetween(b, a), 1);
  double c = EncodeDateTime(2026, 12, 15, 9, 30, 0, 0);
  // From 10:00 to 9:30 the next day is 1410 minutes. ExceedsMinutes is strict, so a limit of 1409
  // is exceeded and 1410 is not, whichever date comes first.
  EXPECT_EQ(PlayF::MinutesBetween(c, a), 1440 - 30);
  EXPECT_TRUE(ExceedsMinutes(1409, a, c));
  EXPECT_FALSE(ExceedsMinutes(1410, c, a));
}
