#include "titledata/program/PlayFDemo.h"

#include "platform/ui/Forms.h"
#include "platform/ui/UiTypes.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KeyForm : public TForm {
public:
  explicit KeyForm(const AnsiString& name) : TForm(nullptr)
  {
    SetName(name);
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, WORD& key, TShiftState) { Keys.push_back(key); };
    OnClose = [this](TObject*, TCloseAction&) { ++Closed; };
  }
  std::vector<WORD> Keys;
  int Closed = 0;
};

class DemoTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    DemoIdleSeconds = 90;
    DemoLastActivityTick = GetTickCount();
    DemoLastMousePos = 0;
  }
  TVirtualClock clock;
  static bool Idle()
  {
    TMsg msg;
    msg.message = WM_TIMER;
    return DemoIdleWatch(msg);
  }
};

TEST_F(DemoTest, ActivityKeepsTheDemoWhereItIs)
{
  TOwnedPtr<KeyForm> form(NewForm<KeyForm>("Form1"));
  form->Show();
  form->Activate();
  clock.Advance(60000);
  TMsg key;
  key.message = WM_KEYDOWN;
  EXPECT_FALSE(DemoIdleWatch(key));
  clock.Advance(60000);
  TMsg move;
  move.message = WM_MOUSEMOVE;
  move.lParam = (20 << 16) | 10;
  EXPECT_FALSE(DemoIdleWatch(move));
  clock.Advance(89000);
  EXPECT_FALSE(DemoIdleWatch(move));  // the same position is no activity
  clock.Advance(1000);
  EXPECT_FALSE(Idle());  // exactly the time-out is not yet past it
  EXPECT_TRUE(form->Keys.empty());
  clock.Advance(1);
  EXPECT_FALSE(Idle());
  EXPECT_EQ(std::vector<WORD>{VK_RETURN}, form->Keys);  // the main window gets Enter
  EXPECT_EQ(GetTickCount(), DemoLastActivityTick);
}

TEST_F(DemoTest, EachWindowStepsBackItsOwnWay)
{
  struct Case {
    const char* name;
    bool taken;
    std::vector<WORD> keys;
    int closed;
  } cases[] = {
      {"frmContentsTable", true, {}, 0},  // the launcher: the hook closes it, no key
      {"dlgMonitor", false, {VK_ESCAPE}, 1},
      {"frmDiaologue", false, {VK_ESCAPE}, 1},
      {"dgItemFilter", false, {VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    TOwnedPtr<KeyForm> form(NewForm<KeyForm>(c.name));
    form->Show();
    form->Activate();
    clock.Advance(90001);
    EXPECT_EQ(c.taken, Idle()) << c.name;
    EXPECT_EQ(c.keys, form->Keys) << c.name;
    EXPECT_EQ(c.closed, form->Closed) << c.name;
  }
}


// A machine nobody touches has no active window to begin with: the launcher shown is taken all the
// same, and again after every idle period.
TEST_F(DemoTest, AShownLauncherIsTakenAfterEveryIdlePeriodThoughNoWindowIsActive)
{
  TOwnedPtr<KeyForm> launcher(NewForm<KeyForm>("frmContentsTable"));
  launcher->Show();
  // The window that had the focus went away while shown: nothing of ours is active.
  {
    TOwnedPtr<KeyForm> other(NewForm<KeyForm>("frmOther"));
    other->Show();
    other->Activate();
  }
  ASSERT_EQ(Screen->ActiveForm(), nullptr);
  for (int period = 0; period < 3; ++period) {
    clock.Advance(90000);
    EXPECT_FALSE(Idle()) << period;
    clock.Advance(1);
    EXPECT_TRUE(Idle()) << period;
  }
  EXPECT_TRUE(launcher->Keys.empty());
}

}  // namespace
