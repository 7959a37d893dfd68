#include "foundation/controls/BlinkControl.h"

#include "platform/sys/Messages.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records the panel's visibility at each message step and, once, tries a second blink from
// inside the first, as a handler reached through the message loop would.
struct TStepWatcher : TMessageReceiver {
  TPanel* panel = nullptr;
  std::vector<bool> seen;
  int nestedTries = 0;
  LRESULT WindowProc(UINT, WPARAM, LPARAM) override
  {
    seen.push_back(panel->Visible());
    if (nestedTries++ == 0)
      BlinkControl(panel, 1000);
    if (seen.size() < 3)
      PostMessage(this, WM_USER);
    return 0;
  }
};

TEST(BlinkControl, TogglesThreeTimesEndsVisibleAndIgnoresANestedCall)
{
  EnsureUiApplication();
  TVirtualClock clock;
  auto form = std::make_unique<TForm>(nullptr);
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  TStepWatcher watcher;
  watcher.panel = panel;
  PostMessage(&watcher, WM_USER);

  BlinkControl(panel, 77);

  // Hidden, shown, hidden at the three steps; the nested call changed nothing and slept nothing.
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(panel->Visible());
  EXPECT_EQ(clock.SleptMs(), 3 * 77);
  EXPECT_FALSE(BlinkControlRunning());

  // Starting hidden: it still ends visible.
  panel->SetVisible(false);
  BlinkControl(panel, 10);
  EXPECT_TRUE(panel->Visible());
}

}  // namespace
