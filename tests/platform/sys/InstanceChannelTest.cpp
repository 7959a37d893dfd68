#include "platform/sys/InstanceChannel.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Sends from another thread while this one runs the receiver's events, as two processes would.
TInstanceReply SendWhilePumping(const AnsiString& request, AnsiString& answer, int timeoutMs)
{
  std::atomic<bool> done{false};
  TInstanceReply reply = irNoAnswer;
  std::thread sender([&]() {
    reply = SendInstanceRequest(request, answer, timeoutMs);
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  sender.join();
  return reply;
}

class InstanceChannelTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureUiApplication(); }
  void TearDown() override { StopInstanceServer(); }
  TestRoot root;
};

TEST_F(InstanceChannelTest, LineFramingKeepsLineBreaksAndBackslashes)
{
  const AnsiString text = "C:\\titles\\a.qvc\r\nsecond\\n";
  const std::string line = EncodeChannelLine(text);
  EXPECT_EQ("C:\\\\titles\\\\a.qvc\\r\\nsecond\\\\n\n", line);
  EXPECT_EQ(text, DecodeChannelLine(line.substr(0, line.size() - 1)));
}

TEST_F(InstanceChannelTest, RequestIsAnsweredByTheRunningInstance)
{
  AnsiString seen;
  ASSERT_TRUE(StartInstanceServer([&](const AnsiString& request) {
    seen = request;
    return AnsiString("0");
  }));
  EXPECT_TRUE(InstanceServerRunning());
  AnsiString answer;
  const AnsiString request = "SEND\tTForm1\tOrva\t1\t\x95\x5c\x8e\xa6.qvz";  // 表示.qvz: a trail byte 5C
  EXPECT_EQ(irAnswered, SendWhilePumping(request, answer, 5000));
  EXPECT_EQ("0", answer);
  EXPECT_EQ(request, seen);

  // Only this user may open the socket.
  struct stat st {};
  ASSERT_EQ(0, ::lstat(InstanceChannelPath().c_str(), &st));
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  EXPECT_EQ(::getuid(), st.st_uid);
}

TEST_F(InstanceChannelTest, NoInstanceWhenNobodyListensAndASecondServerIsRefused)
{
  AnsiString answer = "x";
  EXPECT_EQ(irNoInstance, SendInstanceRequest("PING", answer, 1000));
  EXPECT_EQ("", answer);

  ASSERT_TRUE(StartInstanceServer([](const AnsiString&) { return AnsiString("a"); }));
  // Another process of the same root finds the socket taken by a live instance.
  QLocalServer other;
  EXPECT_FALSE(other.listen(QString::fromUtf8(InstanceChannelPath().c_str())));
}

TEST_F(InstanceChannelTest, SocketLeftByAnEndedInstanceIsReplaced)
{
  // A socket file whose process ended without removing it: bound, never listened to, closed.
  const std::string path = InstanceChannelPath();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
  ::close(fd);
  struct stat st {};
  ASSERT_EQ(0, ::lstat(path.c_str(), &st));

  ASSERT_TRUE(StartInstanceServer([](const AnsiString&) { return AnsiString("alive"); }));
  AnsiString answer;
  EXPECT_EQ(irAnswered, SendWhilePumping("PING", answer, 5000));
  EXPECT_EQ("alive", answer);
}

TEST_F(InstanceChannelTest, InstanceThatDoesNotAnswerIsReportedAfterTheTimeout)
{
  // Listens but never answers: the sender must not wait for ever, nor take silence for an answer.
  QLocalServer mute;
  QLocalServer::removeServer(QString::fromUtf8(InstanceChannelPath().c_str()));
  ASSERT_TRUE(mute.listen(QString::fromUtf8(InstanceChannelPath().c_str())));
  AnsiString answer;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(irNoAnswer, SendWhilePumping("PING", answer, 300));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ("", answer);
}

// Idle connections are closed after the idle time, and beyond the cap new ones are closed at
// once: one process of the user cannot hold the instance's descriptors.
TEST_F(InstanceChannelTest, IdleConnectionsAreClosedAndTheirNumberIsCapped)
{
  SetInstanceChannelLimits(1500, 4);
  ASSERT_TRUE(StartInstanceServer([](const AnsiString&) { return AnsiString("ok"); }));
  auto pump = [](int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  std::vector<std::unique_ptr<QLocalSocket>> idle;
  for (int i = 0; i < 10; ++i) {
    idle.push_back(std::make_unique<QLocalSocket>());
    idle.back()->connectToServer(QString::fromUtf8(InstanceChannelPath().c_str()));
    ASSERT_TRUE(idle.back()->waitForConnected(1000));
  }
  // On a loaded machine the refused connections' closes arrive late: wait for them (bounded),
  // then check that exactly the excess was refused.
  auto closedCount = [&] {
    int closed = 0;
    for (auto& c : idle)
      closed += c->state() == QLocalSocket::UnconnectedState;
    return closed;
  };
  for (int waited = 0; waited < 2000 && closedCount() < 6; waited += 20)
    pump(20);
  EXPECT_EQ(InstanceChannelConnections(), 4);
  EXPECT_EQ(closedCount(), 6);

  // The idle time is a second and a half: waited for many times that before the connections count
  // as never closed.
  for (int waited = 0; waited < 30000 && InstanceChannelConnections() > 0; waited += 20)
    pump(20);
  pump(50);
  EXPECT_EQ(InstanceChannelConnections(), 0);
  for (auto& c : idle)
    EXPECT_EQ(c->state(), QLocalSocket::UnconnectedState);
  // The channel still answers.
  AnsiString answer;
  EXPECT_EQ(irAnswered, SendWhilePumping("PING", answer, 5000));
  EXPECT_EQ(answer, "ok");
  pump(50);
  EXPECT_EQ(InstanceChannelConnections(), 0);
  SetInstanceChannelLimits(kInstanceChannelIdleMs, kInstanceChannelMaxConnections);
}

}  // namespace
