// The display-state dialog as a user reaches it: from the monitor's tools menu, with its two
// buttons that put the monitor's look back as the title was read or as the system has it.
#include "DemoTitlesApp.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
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

// The system's look put back, the dialog shown once more and left, the monitor closed: the next
// play from the mode menu's 一回再生 shows the monitor again with every pane it had.
TEST_F(DisplayStateDialog, AfterTheSystemsLookTheMonitorShowsAgainForTheNextPlay)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  F().tbPlayTitle->Click();
  clock.Advance(500);
  ASSERT_TRUE(M().Visible());
  F().acStop->Execute();
  clock.Advance(100);
  for (const char* button : {"Button3", "Button2"}) {
    ModalResponder r;
    r.ExpectPopupItem("ウィンドウの状態を保存");
    r.ExpectClick("TdlgSaveCtrlState", button);
    M().sbShowOption->Click();
    EXPECT_EQ(0, r.Pending()) << button;
  }
  M().sbClose->Click();
  ASSERT_FALSE(M().Visible());
  ASSERT_GT(F().lvForPlay->Items()->Count(), 4);
  F().lvForPlay->ClearSelection();
  F().lvForPlay->Items()->Item(4)->SetSelected(true);
  F().lvForPlay->SetItemIndex(4);
  {
    ModalResponder r;
    r.ExpectPopupItem("一回再生(&3)");
    F().sbMenus->Click();
    EXPECT_EQ(0, r.Pending());
  }
  clock.Advance(500);
  // The fifth row of the play list, double-clicked.
  F().lvForPlay->ClearSelection();
  F().lvForPlay->Items()->Item(4)->SetSelected(true);
  F().lvForPlay->SetItemIndex(4);
  F().lvForPlay->OnDblClick(F().lvForPlay);
  clock.Advance(500);
  EXPECT_TRUE(M().Visible());
  EXPECT_EQ(M().lbMonitor->Caption(), "5/" + std::to_string(F().lvForPlay->Items()->Count()));
}

}  // namespace
