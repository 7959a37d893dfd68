#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "support/VirtualClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(RealClock, SleepsAndRunsDueEntriesFromTheQtLoopAndOtherThreads)
{
  int argc = 1;
  char arg0[] = "test";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);

  TClock& clock = Clock();
  const std::uint32_t start = GetTickCount();
  Sleep(20);
  EXPECT_GE(GetTickCount() - start, 20u);

  std::vector<int> order;
  std::uint32_t lateAt = 0;
  const std::uint32_t scheduledAt = GetTickCount();
  clock.Schedule(40, [&] {
    order.push_back(2);
    lateAt = GetTickCount();
    QCoreApplication::quit();
  });
  clock.Schedule(5, [&] { order.push_back(1); });
  bool fromThread = false;
  std::thread worker([&clock, &fromThread] { clock.PostFromAnyThread([&fromThread] { fromThread = true; }); });
  worker.join();
  QTimer::singleShot(2000, &app, &QCoreApplication::quit);  // a safety net, never the normal end
  app.exec();
  EXPECT_TRUE(fromThread);
  EXPECT_EQ((std::vector<int>{1, 2}), order);
  EXPECT_GE(lateAt - scheduledAt, 40u);  // never before its time
  EXPECT_LT(lateAt - scheduledAt, 1500u);
}

TEST(RealClock, EntriesFromBeforeTheQtApplicationRunAfterOneProcessMessages)
{
  bool ran = false;
  Clock().Schedule(300, [&] {
    ran = true;
    QCoreApplication::quit();
  });
  int argc = 1;
  char arg0[] = "test";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);
  Application->ProcessMessages();  // arms the host timer
  QTimer::singleShot(10000, &app, &QCoreApplication::quit);
  const std::uint32_t loopStart = GetTickCount();
  app.exec();
  EXPECT_TRUE(ran);
  EXPECT_LT(GetTickCount() - loopStart, 5000u);  // the safety net did not end the loop
}

TEST(VirtualClock, TakesEntriesPostedFromOtherThreads)
{
  TVirtualClock clock(0);
  int ran = 0;
  std::thread worker([&clock, &ran] { clock.PostFromAnyThread([&ran] { ++ran; }); });
  worker.join();
  EXPECT_EQ(0, ran);
  clock.Advance(0);
  EXPECT_EQ(1, ran);
}

TEST(RealClock, ALiveLoopStepLeavesTheHostsEventsForTheIntervalButRunsDueEntries)
{
  int argc = 1;
  char arg0[] = "test";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);

  Application->ProcessMessages();
  bool hostRan = false;
  bool dueRan = false;
  QTimer::singleShot(0, [&] { hostRan = true; });
  Clock().Schedule(0, [&] { dueRan = true; });
  Application->ProcessMessagesEvery(60000);
  EXPECT_TRUE(dueRan);
  EXPECT_FALSE(hostRan);
  Application->ProcessMessagesEvery(0);
  EXPECT_TRUE(hostRan);
}

// A posted message that opens a modal window runs a loop of its own: what was posted before it,
// in the same round, is delivered in that loop, not held back until the window has closed.
TEST(RealClock, AnEntryRunningALoopOfItsOwnLetsTheEntriesQueuedMeanwhileRun)
{
  int argc = 1;
  char arg0[] = "test";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);

  bool laterRan = false;
  bool ranInsideTheLoop = false;
  Clock().Schedule(0, [&] { Clock().Schedule(0, [&] { laterRan = true; }); });
  Clock().Schedule(0, [&] {
    QEventLoop inner;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (laterRan)
        inner.quit();
    });
    check.start(5);
    QTimer::singleShot(20000, &inner, &QEventLoop::quit);  // a safety net: the fault is a hang
    inner.exec();
    ranInsideTheLoop = laterRan;
    QCoreApplication::quit();
  });
  QTimer::singleShot(60000, &app, &QCoreApplication::quit);
  app.exec();
  EXPECT_TRUE(ranInsideTheLoop);
}

}  // namespace
