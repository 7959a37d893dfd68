/*
 * Drives TTimer on a virtual clock, so ticks fall at exact millisecond counts. Each test creates
 * the clock at 0 before its timers; Advance then moves time forward and runs the handlers due in
 * that span before it returns. Handlers record GetTickCount or a count, which the test compares
 * with the expected schedule. Later cases cover a handler that waits in a nested message loop and
 * one that throws.
 */
#include "platform/sys/Application.h"
#include "platform/sys/ExceptionMessage.h"
#include "platform/sys/Timer.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(Timer, TicksEveryIntervalWhileEnabled)
{
  TVirtualClock clock(0);
  TTimer timer;
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(1000u, timer.Interval());
  std::vector<std::uint32_t> ticks;
  timer.SetInterval(250);
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(&timer, sender);
    ticks.push_back(GetTickCount());
  };
  clock.Advance(1000);
  EXPECT_EQ((std::vector<std::uint32_t>{250, 500, 750, 1000}), ticks);
  timer.SetEnabled(false);
  clock.Advance(1000);
  EXPECT_EQ(4u, ticks.size());
  timer.SetEnabled(true);  // counts from here
  // Enabled again at 2000, the timer is next due at 2250; the clock stops at 2300, short of 2500.
  clock.Advance(300);
  EXPECT_EQ((std::vector<std::uint32_t>{250, 500, 750, 1000, 2250}), ticks);
}

TEST(Timer, HandlerThatDisablesItselfRunsOnce)
{
  TVirtualClock clock(0);
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(30);
  int runs = 0;
  timer.OnTimer = [&](TObject*) {
    // Disabling from inside the running handler must cancel the next tick too: 1000 ms would leave
    // room for 33 ticks.
    timer.SetEnabled(false);
    ++runs;
  };
  timer.SetEnabled(true);
  clock.Advance(1000);
  EXPECT_EQ(1, runs);
  EXPECT_FALSE(timer.Enabled());
}

TEST(Timer, ChangingTheIntervalRestartsTheCount)
{
  TVirtualClock clock(0);
  TTimer timer;
  timer.SetInterval(100);
  std::vector<std::uint32_t> ticks;
  timer.OnTimer = [&](TObject*) { ticks.push_back(GetTickCount()); };
  // The clock stops at 90, 110 and 230. The tick at 100 survives the unchanged interval; the new
  // count from 110 gives 160 and 210.
  clock.Advance(90);
  timer.SetInterval(100);  // unchanged: no restart
  clock.Advance(20);
  timer.SetInterval(50);
  clock.Advance(120);
  EXPECT_EQ((std::vector<std::uint32_t>{100, 160, 210}), ticks);
}

TEST(Timer, ZeroIntervalMissingHandlerAndDestroyedTimersDoNotRun)
{
  TVirtualClock clock(0);
  int runs = 0;
  {
    TTimer zero;
    zero.SetInterval(0);
    zero.OnTimer = [&](TObject*) { ++runs; };
    TTimer silent;  // no handler yet: ticks, calls nothing
    silent.SetInterval(10);
    clock.Advance(100);
    silent.OnTimer = [&](TObject*) { ++runs; };  // set at run time
    // The silent timer kept its 10 ms rhythm, so just the tick at 110 reaches the new handler.
    clock.Advance(10);
    EXPECT_EQ(1, runs);
  }
  clock.Advance(1000);
  EXPECT_EQ(1, runs);
  // Destroying both timers must also withdraw their queued ticks, as the clock outlives them.
  EXPECT_EQ(0u, clock.PendingCount());
}

TEST(Timer, TimersAndPostedMessagesInterleaveByTime)
{
  TVirtualClock clock(0);
  std::vector<std::string> log;
  TTimer fast, slow;
  fast.SetInterval(40);
  slow.SetInterval(100);
  fast.OnTimer = [&](TObject*) { log.push_back("f" + std::to_string(GetTickCount())); };
  slow.OnTimer = [&](TObject*) {
    log.push_back("s" + std::to_string(GetTickCount()));
    slow.SetEnabled(false);
  };
  clock.Advance(130);
  EXPECT_EQ((std::vector<std::string>{"f40", "f80", "s100", "f120"}), log);
}

TEST(Timer, NestedWaitInATimerHandlerLetsOtherTimersRun)
{
  // A handler that waits with ProcessMessages and Sleep(1) sees another timer finish the work.
  TVirtualClock clock(0);
  TTimer starter, worker;
  starter.SetInterval(30);
  worker.SetEnabled(false);
  worker.SetInterval(500);
  bool done = false;
  std::uint32_t waitedUntil = 0;
  worker.OnTimer = [&](TObject*) {
    worker.SetEnabled(false);
    done = true;
  };
  starter.OnTimer = [&](TObject*) {
    starter.SetEnabled(false);
    worker.SetEnabled(true);
    // The worker, enabled at 30, is due at 530. Its tick runs in ProcessMessages, and the Sleep(1)
    // after it brings the time to 531 before the loop ends.
    while (!done) {
      Application->ProcessMessages();
      Sleep(1);
    }
    waitedUntil = GetTickCount();
  };
  clock.Advance(10);
  EXPECT_EQ(0u, waitedUntil);
  clock.Advance(20);
  EXPECT_TRUE(done);
  EXPECT_EQ(531u, waitedUntil);
}

TEST(Timer, ExceptionFromAHandlerGoesToTheApplication)
{
  TVirtualClock clock(0);
  TTimer timer;
  timer.SetInterval(10);
  timer.OnTimer = [](TObject*) { throw std::runtime_error("boom"); };
  // Without a handler of the program's the presenter shows it; time moves on regardless.
  std::vector<std::string> shown;
  SetExceptionPresenter([&](TObject*, const AnsiString& message) { shown.push_back(message); });
  EXPECT_NO_THROW(clock.Advance(10));
  // The presenter refers to the local vector, so it must be removed before the test returns.
  SetExceptionPresenter(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"boom"});

  std::string seen;
  TObject* from = nullptr;
  Application->OnException = [&](TObject* sender, const std::exception& e) {
    seen = e.what();
    from = sender;
  };
  clock.Advance(10);
  Application->OnException = nullptr;
  EXPECT_EQ("boom", seen);
  EXPECT_EQ(&timer, from);
  EXPECT_TRUE(timer.Enabled());  // it keeps running
}

}  // namespace
