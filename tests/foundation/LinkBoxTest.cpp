#include "foundation/system/LinkBox.h"
#include "foundation/system/LinkBoxWindow.h"

#include "platform/sys/InstanceChannel.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

// A main window "TForm1" captioned "Orva" with a link box, as the running player shows it.
struct FakePlayer : TLinkBoxReceiver {
  AnsiString box = "busy";
  bool hasBox = true;
  int raised = 0;
  AnsiString received;
  bool FindWindow(const AnsiString& cls, const AnsiString& caption, bool front) override
  {
    const bool found = (cls.empty() || cls == "TForm1") && caption == "Orva";
    if (found && front)
      ++raised;
    return found;
  }
  int WriteLinkBox(const AnsiString& cls, const AnsiString& caption, const AnsiString& text, bool front) override
  {
    if (cls != "TForm1" || caption != "Orva")
      return lbNoWindow;
    if (front)
      ++raised;
    if (!hasBox)
      return lbNoLinkBox;
    if (box == "busy")
      return lbBusy;
    box = text;
    received = text;  // the change event runs before the sender goes on
    return lbSent;
  }
};

// Runs the sender on another thread while this one serves, as a second process would.
template <class F>
auto FromOtherProcess(F f)
{
  std::atomic<bool> done{false};
  decltype(f()) result{};
  std::thread t([&]() {
    result = f();
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.join();
  return result;
}

// Serves the program's events until the condition holds (at most a few seconds).
void ServeUntil(const std::function<bool()>& done)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class LinkBoxTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureUiApplication(); }
  void TearDown() override { SetLinkBoxReceiver(nullptr); }
  TestRoot root;
  FakePlayer player;
};

TEST_F(LinkBoxTest, BusyUntilReadyThenTheCommandArrives)
{
  ASSERT_TRUE(SetLinkBoxReceiver(&player));
  ASSERT_TRUE(InstanceServerRunning());
  // The main window has not been activated yet.
  EXPECT_EQ(lbBusy, FromOtherProcess([] { return SendToLinkBox("TForm1", "Orva", "C:\\a.qvz", true); }));
  EXPECT_EQ("busy", player.box);
  player.box = "";
  EXPECT_EQ(lbSent, FromOtherProcess([] { return SendToLinkBox("TForm1", "Orva", "C:\\a b\\\x95\x5c.qvz", true); }));
  EXPECT_EQ("C:\\a b\\\x95\x5c.qvz", player.received);
  EXPECT_EQ(2, player.raised);

  EXPECT_EQ(lbNoWindow, FromOtherProcess([] { return SendToLinkBox("TForm2", "Orva", "x", false); }));
  player.hasBox = false;
  EXPECT_EQ(lbNoLinkBox, FromOtherProcess([] { return SendToLinkBox("TForm1", "Orva", "x", false); }));

  EXPECT_EQ(isFound, FromOtherProcess([] { return FindInstanceWindow("", "Orva", true); }));
  EXPECT_EQ(isNotFound, FromOtherProcess([] { return FindInstanceWindow("", "orva", false); }));
}

TEST_F(LinkBoxTest, WithoutARunningInstanceNothingIsFound)
{
  EXPECT_EQ(lbNoWindow, SendToLinkBox("TForm1", "Orva", "x", true));
  EXPECT_EQ(isNotFound, FindInstanceWindow("", "Orva", true));
}

TEST_F(LinkBoxTest, OwnWindowsAreAnsweredInProcess)
{
  ASSERT_TRUE(SetLinkBoxReceiver(&player));
  player.box = "";
  EXPECT_EQ(lbSent, SendToLinkBox("TForm1", "Orva", "cmd", false));
  EXPECT_EQ("cmd", player.received);
  EXPECT_EQ(isFound, FindInstanceWindow("", "Orva", false));
}

TEST_F(LinkBoxTest, RequestsKeepTheirTextWhole)
{
  ASSERT_TRUE(SetLinkBoxReceiver(&player));
  player.box = "";
  const AnsiString text = "a\tb\r\nc";
  EXPECT_EQ("0", AnswerLinkBoxRequest(LinkBoxRequest("SEND", "TForm1", "Orva", false, text)));
  EXPECT_EQ(text, player.received);
  EXPECT_EQ("", AnswerLinkBoxRequest("SEND\tTForm1"));
  EXPECT_EQ("", AnswerLinkBoxRequest(LinkBoxRequest("DROP", "TForm1", "Orva", false, "")));
}

TEST_F(LinkBoxTest, AHungInstanceIsReportedNotTakenForAbsent)
{
  // An instance whose socket accepts but never answers.
  std::atomic<bool> stop{false};
  ASSERT_TRUE(StartInstanceServer([&](const AnsiString&) {
    while (!stop)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return AnsiString("0");
  }));
  // The instance is released once the sender has given up, however late a busy machine lets the
  // sender start its wait: an answer never comes in time. (Released at the latest after a hang
  // bound, many times the sender's wait.)
  std::atomic<bool> gaveUp{false};
  std::thread release([&]() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(LinkBoxTimeoutMs * 12);
    while (!gaveUp && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
  });
  EXPECT_EQ(lbNoAnswer, FromOtherProcess([&gaveUp] {
              const int r = SendToLinkBox("TForm1", "Orva", "x", true);
              gaveUp = true;
              return r;
            }));
  release.join();
  StopInstanceServer();
}

// The player's main window as senders look for it.
class TForm1 : public TForm {
public:
  TForm1() : TForm(nullptr)
  {
    SetCaption("Orva");
    auto* first = new TLinkBox(this);
    first->SetParent(this);
    auto* panel = new TPanel(this);
    panel->SetParent(this);
    LinkBox = new TLinkBox(this);
    LinkBox->SetParent(panel);  // the last one at any depth is the mailbox
    LinkBox->SetBounds(0, 0, 0, 1);
    LinkBox->SetText("busy");
    LinkBox->OnChange = [this](TObject*) { Commands.push_back(LinkBox->Text()); };
  }
  AnsiString ClassName() const override { return "TForm1"; }
  TLinkBox* LinkBox;
  std::vector<AnsiString> Commands;
};

TEST_F(LinkBoxTest, TheMainWindowsLinkBoxTakesCommandsOnceReady)
{
  TOwnedPtr<TForm1> form(NewForm<TForm1>());
  EXPECT_EQ(form->LinkBox, FindLinkBox(form.get()));
  EXPECT_EQ("TLinkBox", form->LinkBox->ClassName());
  EXPECT_TRUE(InstanceServerRunning());  // a link box makes the player reachable

  EXPECT_EQ(lbBusy, FromOtherProcess([] { return SendToLinkBox("TForm1", "Orva", "C:\\a.qvz", true); }));
  EXPECT_TRUE(form->Commands.empty());
  form->LinkBox->SetText("");  // the first activation
  EXPECT_EQ(lbSent, FromOtherProcess([] { return SendToLinkBox("TForm1", "Orva", "C:\\a.qvz", true); }));
  ServeUntil([&] { return !form->Commands.empty() && form->Commands.back() == "C:\\a.qvz"; });
  ASSERT_FALSE(form->Commands.empty());
  EXPECT_EQ("C:\\a.qvz", form->Commands.back());
  EXPECT_EQ(lbNoWindow, SendToLinkBox("TForm1", "Orva2", "x", false));
  EXPECT_EQ(isFound, FindInstanceWindow("", "Orva", false));

  TOwnedPtr<TForm> bare(NewForm<TForm>(nullptr));
  bare->SetCaption("Bare");
  EXPECT_EQ(nullptr, FindLinkBox(bare.get()));
  EXPECT_EQ(lbNoLinkBox, SendToLinkBox("TForm", "Bare", "x", false));

  form.reset();
  EXPECT_FALSE(InstanceServerRunning());  // the last link box closes the channel
}

// The command starts long work with a question (an install asking before it copies): the sender has
// its answer before the work begins, so that it never reports a hand-over the player is acting on
// as failed.
TEST_F(LinkBoxTest, TheSenderIsAnsweredBeforeTheCommandsWorkBegins)
{
  TOwnedPtr<TForm1> form(NewForm<TForm1>());
  form->LinkBox->SetText("");
  form->Commands.clear();
  std::atomic<bool> answered{false};
  bool answeredWhenWorkBegan = false;
  form->LinkBox->OnChange = [&](TObject*) {
    form->Commands.push_back(form->LinkBox->Text());
    // The work holds the program's thread as a box does, longer than a sender waits.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(LinkBoxTimeoutMs + 3000);
    while (!answered && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    answeredWhenWorkBegan = answered;
  };
  const int result = FromOtherProcess([&] {
    const int r = SendToLinkBox("TForm1", "Orva", "C:\\a.qvz", true);
    answered = true;
    return r;
  });
  EXPECT_EQ(lbSent, result);
  ServeUntil([&] { return !form->Commands.empty(); });
  ASSERT_EQ(1u, form->Commands.size());
  EXPECT_EQ("C:\\a.qvz", form->Commands.back());
  EXPECT_TRUE(answeredWhenWorkBegan);
}

}  // namespace
