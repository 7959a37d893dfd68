// The display-state dialog as a user reaches it: from the monitor's tools menu, with its two
// buttons that put the monitor's look back as the title was read or as the system has it.
#include "DemoTitlesApp.h"
#include "platform/ui/Buttons.h"
#include "support/ModalResponder.h"

#include <gtest/gtest.h>

namespace {

class DisplayStateDialog : public ShownDemoTitlesApp {};

TEST_F(DisplayStateDialog, TheMonitorsToolsMenuOpensItAndItsButtonsPutTheLookBack)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  ASSERT_FALSE(F().CoverUpOn);
  M().Show();
  struct Case {
    const char* button;
    const char* caption;
  };
  for (const Case c : {Case{"Button1", "読み込んだ時の設定にもどす"},
                       Case{"Button3", "システムの既定値にもどす"}}) {
    F().SetCoverUp(true);
    AnsiString seenCaption, seenButton;
    ModalResponder r;
    r.ExpectPopupItem("ウィンドウの状態を保存");
    r.Expect("TdlgSaveCtrlState", [&](FormDriver& d) {
      seenCaption = d.Caption();
      seenButton = d.Text(c.button);
      d.Click(c.button);
      return mrNone;
    });
    M().sbShowOption->Click();
    EXPECT_EQ(AnsiString("ウィンドウの状態を保存"), seenCaption);
    EXPECT_EQ(AnsiString(c.caption), seenButton);
    // The title's look and the system's both have cover-up off.
    EXPECT_FALSE(F().CoverUpOn) << c.button;
  }
}

}  // namespace
