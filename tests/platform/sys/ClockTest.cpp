/*
 * Tests the virtual clock that stands in for real time, and the random generator. Scheduled
 * entries run when Advance passes their due time or when ProcessMessages finds them due, whereas
 * Sleep only moves the time. While a TVirtualClock exists it is what Clock() returns, so
 * GetTickCount, Now and Sleep follow it. The seed is global too, so the tests set it before they
 * draw numbers.
 */
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VirtualClock, RunsEntriesInDueOrderAtTheirDueTime)
{
  TVirtualClock clock(1000);
  std::vector<std::string> log;
  // Builds a callback that reads the tick count when it runs, not when it is scheduled, so the log
  // shows the time each entry saw.
  auto note = [&](const char* name) { return [&log, name] { log.push_back(std::string(name) + "@" + std::to_string(GetTickCount())); }; };
  clock.Schedule(30, note("c"));
  clock.Schedule(10, note("a"));
  clock.Schedule(30, note("d"));  // same due time: after c, scheduled before it
  clock.Schedule(20, note("b"));
  clock.Advance(25);
  EXPECT_EQ((std::vector<std::string>{"a@1010", "b@1020"}), log);
  EXPECT_EQ(1025u, GetTickCount());
  clock.Advance(100);
  EXPECT_EQ((std::vector<std::string>{"a@1010", "b@1020", "c@1030", "d@1030"}), log);
  EXPECT_EQ(1125u, GetTickCount());
}

TEST(VirtualClock, SleepMovesTimeButRunsNothingUntilMessagesAreProcessed)
{
  TVirtualClock clock(0);
  int ran = 0;
  clock.Schedule(50, [&] { ++ran; });
  // Passes the due time of 50 without running the entry; the next ProcessMessages finds it
  // overdue.
  Sleep(80);
  EXPECT_EQ(80u, GetTickCount());
  EXPECT_EQ(0, ran);
  Application->ProcessMessages();
  EXPECT_EQ(1, ran);
  EXPECT_EQ(0u, clock.PendingCount());
}

TEST(VirtualClock, CancelledEntriesDoNotRun)
{
  TVirtualClock clock;
  int ran = 0;
  TScheduleId id = clock.Schedule(10, [&] { ++ran; });
  EXPECT_TRUE(clock.IsScheduled(id));
  EXPECT_TRUE(clock.Cancel(id));
  EXPECT_FALSE(clock.Cancel(id));
  clock.Advance(100);
  EXPECT_EQ(0, ran);
}

TEST(VirtualClock, ProcessMessagesDoesNotRunWhatItsHandlersPost)
{
  // A handler that reposts itself at once must not hold ProcessMessages forever.
  TVirtualClock clock;
  int ran = 0;
  // Captures itself by reference in order to repost. Each run adds one entry with no delay, so the
  // number of runs must equal the number of ProcessMessages calls.
  std::function<void()> again = [&] {
    ++ran;
    clock.Schedule(0, again);
  };
  clock.Schedule(0, again);
  Application->ProcessMessages();
  EXPECT_EQ(1, ran);
  Application->ProcessMessages();
  EXPECT_EQ(2, ran);
}

TEST(VirtualClock, TickCountWrapsAt32Bits)
{
  TVirtualClock clock(0xFFFFFFF0LL);
  EXPECT_EQ(0xFFFFFFF0u, GetTickCount());
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which the low 32 bits, 0x10, remain.
  clock.Advance(0x20);
  EXPECT_EQ(0x10u, GetTickCount());
}

TEST(VirtualClock, WallClockFollowsTheTicks)
{
  TVirtualClock clock;
  const double start = TVirtualClock::EncodeDateTime(2025, 4, 1, 10, 0, 0);
  EXPECT_DOUBLE_EQ(start, Clock().Now());
  EXPECT_DOUBLE_EQ(45748.0 + 10.0 / 24, start);  // days since 1899-12-30
  // 90 minutes are 1.5 hours, or 1.5 / 24 of a day, the unit of Now.
  clock.Advance(90 * 60 * 1000);
  EXPECT_NEAR(start + 1.5 / 24, Clock().Now(), 1e-9);
  clock.SetNow(TVirtualClock::EncodeDateTime(1999, 12, 31, 23, 59, 59));
  clock.Advance(1000);
  EXPECT_NEAR(36526.0, Clock().Now(), 1e-9);  // 2000-01-01 00:00:00
}

TEST(VirtualClock, TakesOverNowAndGivesItBack)
{
  TClock* real = &Clock();
  {
    TVirtualClock clock;
    EXPECT_EQ(&clock, &Clock());
    clock.Advance(1500);
    // 1.5 seconds have passed and the text shows 01: the fraction is cut off, not rounded up.
    EXPECT_EQ("2025/04/01 10:00:01", DateTimeToStr(Now()));
    EXPECT_DOUBLE_EQ(45748.0, Date());
  }
  EXPECT_EQ(real, &Clock());
  EXPECT_NEAR(real->Now(), Now(), 1.0 / 86400);  // the host's time again
}

// The waiting loop the windows use: pump, sleep 1 ms, until done or ten seconds have passed.
bool WaitFor(const bool& done)
{
  // done is a reference that entries run by ProcessMessages may change, so the loop sees the new
  // value on its next test.
  const std::uint32_t start = GetTickCount();
  while (!done) {
    Application->ProcessMessages();
    Sleep(1);
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 0x20.
    if (GetTickCount() - start >= 10000)
      return false;
  }
  return true;
}

TEST(VirtualClock, NestedWaitInsideAHandlerSeesLaterEntries)
{
  TVirtualClock clock(0);
  bool done = false;
  bool waited = false;
  std::uint32_t finishedAt = 0;
  clock.Schedule(3000, [&] { done = true; });
  // Advance(200) starts this entry at 100, and its own loop carries time on to 3000, where done is
  // set. One more Sleep(1) follows before the test of done, so the wait ends at 3001, past the 200
  // asked for.
  clock.Schedule(100, [&] {
    waited = WaitFor(done);
    finishedAt = GetTickCount();
  });
  clock.Advance(200);
  EXPECT_TRUE(waited);
  EXPECT_GE(finishedAt, 3000u);
  EXPECT_LE(finishedAt, 3002u);
  EXPECT_EQ(finishedAt, GetTickCount());  // time does not go back after the nested wait
}

TEST(VirtualClock, NestedWaitGivesUpAfterTenSeconds)
{
  TVirtualClock clock(0);
  bool never = false;
  EXPECT_FALSE(WaitFor(never));
  EXPECT_EQ(10000u, GetTickCount());
  // Time moves here only through Sleep(1), so giving up takes 10000 sleeps.
  EXPECT_EQ(10000, clock.SleptMs());
}

TEST(Random, FixedSeedGivesTheGeneratorsSequence)
{
  SetRandSeed(12345);
  EXPECT_EQ(385, Random(1000));
  EXPECT_EQ(289, Random(1000));
  EXPECT_EQ(79, Random(1000));
  SetRandSeed(12345);
  // The state after one step divided by 2^32 is about 0.38535; times 1000 and cut to an integer,
  // that is the 385 above.
  EXPECT_DOUBLE_EQ(1655067934.0 / 4294967296.0, Random());
  EXPECT_EQ(1655067934, RandSeed());
}

TEST(Random, StaysInRange)
{
  SetRandSeed(7);
  for (int i = 0; i < 2000; ++i) {
    int r = Random(6);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
    double d = Random();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // An empty range gives 0.
  EXPECT_EQ(0, Random(0));
}

TEST(Random, RandomizeSeedsFromTheClock)
{
  TVirtualClock clock(424242);
  Randomize();
  EXPECT_EQ(424242, RandSeed());
}

}  // namespace
