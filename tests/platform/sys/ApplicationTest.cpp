/*
 * Tests the application's message queue, its stack of hooks, registered message numbers, title and
 * program path. PostMessage only queues; ProcessMessages or an advancing virtual clock later takes
 * each message past the top hook and, unless that hook marks it handled, to its receiver.
 * SendMessage calls the receiver directly. The receivers write to a log shared through the
 * fixture, so one vector shows both what arrived and in which order.
 */
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/text/Cp932.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Logs each message as "name:message,wParam,lParam" and returns 7, a value the SendMessage test
// can recognise. The log is held by pointer and must outlive the receiver.
struct Receiver : TMessageReceiver {
  std::vector<std::string>* log;
  std::string name;
  Receiver(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override
  {
    log->push_back(name + ":" + std::to_string(Msg) + "," + std::to_string(wParam) + "," + std::to_string(lParam));
    return 7;
  }
};

// Swaps the global Application for a fresh one during each test. saved takes the old pointer when
// the fixture is built, before SetUp replaces it, and TearDown puts it back before app is
// destroyed. clock is declared first, so it exists before app and outlives it.
class ApplicationTest : public ::testing::Test {
protected:
  TVirtualClock clock{0};
  TApplication app;
  TApplication* saved = Application;
  std::vector<std::string> log;
  void SetUp() override { Application = &app; }
  void TearDown() override { Application = saved; }
};

TEST_F(ApplicationTest, PostedMessagesArriveInOrderWhenMessagesAreProcessed)
{
  Receiver a(&log, "a"), b(&log, "b");
  EXPECT_TRUE(PostMessage(&a, WM_USER + 1, 1, -1));
  EXPECT_TRUE(PostMessage(&b, WM_USER + 2, 2, 0));
  EXPECT_TRUE(PostMessage(&a, WM_USER + 3));
  EXPECT_TRUE(log.empty());
  app.ProcessMessages();
  // WM_USER is 1024, so the three numbers are 1025 to 1027; parameters left out arrive as 0.
  EXPECT_EQ((std::vector<std::string>{"a:1025,1,-1", "b:1026,2,0", "a:1027,0,0"}), log);
}

TEST_F(ApplicationTest, OnlyTheTopHookRunsAndHandledStopsDispatch)
{
  Receiver a(&log, "a");
  std::vector<std::string> hooks;
  auto mainHook = app.PushMessageHook([&](TMsg& msg, bool& handled) {
    hooks.push_back("main:" + std::to_string(msg.message));
    // Stops 1024 and lets 1025 through: the hook sees both, the receiver only the second.
    handled = msg.message == WM_USER;
  });
  PostMessage(&a, WM_USER);
  PostMessage(&a, WM_USER + 1);
  app.ProcessMessages();
  EXPECT_EQ((std::vector<std::string>{"main:1024", "main:1025"}), hooks);
  EXPECT_EQ((std::vector<std::string>{"a:1025,0,0"}), log);

  hooks.clear();
  log.clear();
  {
    // Leaves handled alone, so this WM_USER reaches the receiver, while the one posted after the
    // scope is stopped by the main hook. That is why the log ends with one entry for two messages.
    TMessageHookScope dialogHook([&](TMsg& msg, bool&) {
      hooks.push_back("dialog:" + std::to_string(msg.message));
      EXPECT_EQ(&a, msg.hwnd);
    });
    PostMessage(&a, WM_USER);
    app.ProcessMessages();
  }
  PostMessage(&a, WM_USER);
  app.ProcessMessages();
  // The dialog's hook replaced the main one (no chaining); once gone, the main one is back.
  EXPECT_EQ((std::vector<std::string>{"dialog:1024", "main:1024"}), hooks);
  EXPECT_EQ((std::vector<std::string>{"a:1024,0,0"}), log);
  app.RemoveMessageHook(mainHook);
  EXPECT_FALSE(app.HasMessageHook());
}

TEST_F(ApplicationTest, RemovingALowerHookKeepsTheTopOne)
{
  std::vector<std::string> hooks;
  auto lower = app.PushMessageHook([&](TMsg&, bool&) { hooks.push_back("lower"); });
  auto upper = app.PushMessageHook([&](TMsg&, bool&) { hooks.push_back("upper"); });
  // Removal goes by handle, not by position, so taking out the lower hook must leave the upper one
  // running. Once both are gone, the second message reaches no hook.
  app.RemoveMessageHook(lower);
  PostMessage(nullptr, WM_APP);
  app.ProcessMessages();
  app.RemoveMessageHook(upper);
  PostMessage(nullptr, WM_APP);
  app.ProcessMessages();
  EXPECT_EQ((std::vector<std::string>{"upper"}), hooks);
}

TEST_F(ApplicationTest, MessagesToADestroyedReceiverAreDropped)
{
  auto gone = std::make_unique<Receiver>(&log, "gone");
  Receiver stays(&log, "stays");
  PostMessage(gone.get(), WM_USER);
  PostMessage(&stays, WM_USER);
  // The receiver dies while its message is still queued. Should the new one get the same address,
  // a queue that compared bare pointers would deliver the old message to it.
  gone.reset();
  auto reborn = std::make_unique<Receiver>(&log, "reborn");  // may take the same address
  app.ProcessMessages();
  EXPECT_EQ((std::vector<std::string>{"stays:1024,0,0"}), log);
}

TEST_F(ApplicationTest, SendMessageSkipsTheQueueAndTheHook)
{
  Receiver a(&log, "a");
  bool hookRan = false;
  // Would swallow any queued message, so the 7 returned below shows that the hook was passed by.
  TMessageHookScope hook([&](TMsg&, bool& handled) { hookRan = handled = true; });
  EXPECT_EQ(7, SendMessage(&a, WM_GETTEXT, 3, 4));
  EXPECT_FALSE(hookRan);
  EXPECT_EQ((std::vector<std::string>{"a:13,3,4"}), log);
  EXPECT_EQ(0, SendMessage(nullptr, WM_GETTEXT));
}

TEST_F(ApplicationTest, PostedMessagesAndTimersShareTheTimeline)
{
  Receiver a(&log, "a");
  // Both entries are due at 20. The message is posted while the first one runs and so queues
  // behind the second, yet it still arrives within the same Advance.
  clock.Schedule(20, [&] { PostMessage(&a, WM_USER, GetTickCount()); });
  clock.Schedule(20, [&] { log.push_back("second@" + std::to_string(GetTickCount())); });
  clock.Advance(50);
  EXPECT_EQ((std::vector<std::string>{"second@20", "a:1024,20,0"}), log);
}

TEST_F(ApplicationTest, RegisteredMessagesAreStableAndIgnoreCase)
{
  const UINT show = RegisterWindowMessage("ShowContentsTable");
  const UINT words = RegisterWindowMessage("WordsGatherAndPlay");
  EXPECT_GE(show, 0xC000u);
  EXPECT_GE(words, 0xC000u);
  EXPECT_LE(show, 0xFFFFu);
  EXPECT_NE(show, words);
  EXPECT_EQ(show, RegisterWindowMessage("showcontentstable"));
  EXPECT_EQ(words, RegisterWindowMessage("WordsGatherAndPlay"));
  EXPECT_EQ(0u, RegisterWindowMessage(""));

  // A registered message posted to the application reaches the hook with its number.
  UINT seen = 0;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    seen = msg.message;
    handled = true;
  });
  PostMessage(nullptr, show);
  app.ProcessMessages();
  EXPECT_EQ(show, seen);
}

TEST_F(ApplicationTest, TitleAndTermination)
{
  EXPECT_EQ("", app.Title());
  app.SetTitle("プレーヤー・オルバ");
  // Nine characters of two Shift-JIS bytes each. Some second bytes are ASCII values, such as 5B,
  // so the title must not be handled byte by byte as ASCII.
  EXPECT_EQ("\x83\x76\x83\x8C\x81\x5B\x83\x84\x81\x5B\x81\x45\x83\x49\x83\x8B\x83\x6F", app.Title());
  EXPECT_FALSE(app.Terminated());
  app.Terminate();
  EXPECT_TRUE(app.Terminated());
}

}  // namespace

namespace {

TEST(ApplicationExeName, DefaultEnvironmentAndSetter)
{
  TApplication app;
  // Cleared first so that the environment of the test run cannot change the default path. The same
  // object later answers with the variable's path, so the first answer must not be cached.
  unsetenv("ORVA_EXE");
  EXPECT_EQ("C:\\Orva\\PlayOv.exe", app.ExeName());
  setenv("ORVA_EXE", ToUtf8("D:\\プレーヤー\\PlayOv.exe").c_str(), 1);
  EXPECT_EQ("D:\\プレーヤー\\PlayOv.exe", app.ExeName());  // Shift-JIS from the UTF-8 variable
  unsetenv("ORVA_EXE");
  app.SetExeName("C:\\PlayOv.exe");
  EXPECT_EQ("C:\\PlayOv.exe", app.ExeName());
}

}  // namespace
