// The launcher with the real main window and monitor on the demo disc: a learner typed in, a view
// button that plays its title, the table back afterwards, "Player" that leaves the user in the
// main window, another work with one disc, Close that ends the program, and a learner renamed on
// the learner page meanwhile.
#include "RealWindows.h"

#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "launcher/ContentsTable.h"
#include "launcher/Launcher.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/hook/HookState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/sys/Application.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

namespace {

// The fakes of the windows not under test, the real launcher.
class TLauncherFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner) override
  {
    ++LaunchersMade;
    return ::NewLauncher(Owner, Form1);
  }
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

class LauncherApp : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TLauncherFactory windows;
  ModalResponder responder;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
    Form1->Show();
    ASSERT_TRUE(Form1->DiscHasContentsTable);
  }
  void TearDown() override { CloseRealWindows(); }
  void Post()
  {
    PostMessage(Form1, Form1->ShowContentsTableMsg, 0, 0);
    Application->ProcessMessages();
  }

  // The next showing of the launcher is answered by the handler on the window itself.
  void Expect(std::function<void(TfrmContentsTable&)> act)
  {
    responder.Expect("TfrmContentsTable", [act](FormDriver& d) {
      act(static_cast<TfrmContentsTable&>(d.Form()));
      return mrNone;
    });
  }
};

TEST_F(LauncherApp, AViewButtonPlaysItsTitleAndPlayerLeavesTheUserInTheMainWindow)
{
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "taro");
    return mrOk;
  });
  Expect([](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(0)->Buttons[0]); });
  Post();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("taro", Form1->LearnerName);
  EXPECT_TRUE(Form1->FromContentsTable);
  EXPECT_FALSE(Form1->tmCDIsThere->Enabled());
  EXPECT_TRUE(SameFileName(DemoDiscTitleFiles(ExeDir())[0], Form1->TitleFileName));
  EXPECT_EQ(mpPlaying, Form1->MainPlayer->Mode());

  // Shown again: the view is remembered; Player returns 3 with drive polling on.
  Expect([](TfrmContentsTable& t) {
    EXPECT_TRUE(t.Bars->Rows(0)->IsViewed());
    t.tbPlayer->Click();
  });
  Post();
  EXPECT_FALSE(Form1->FromContentsTable);
  EXPECT_TRUE(Form1->tmCDIsThere->Enabled());
  EXPECT_EQ(1, windows.LaunchersMade);
}

// The table comes back when the monitor of a view chosen in it closes; "Player" then leaves it
// closed at the first click: the main window it re-activates on closing does not ask for it again.
TEST_F(LauncherApp, PlayerAfterAViewClosesTheTableForGood)
{
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "taro");
    return mrOk;
  });
  Expect([](TfrmContentsTable& t) { t.ChooseButton(t.Bars->Rows(1)->Buttons[0]); });
  Post();
  ASSERT_EQ(0, responder.Pending());
  ASSERT_TRUE(dlgMonitor->Visible());
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  dlgMonitor->acClose->Execute();
  for (int i = 0; i < 5; ++i)
    Application->ProcessMessages();
  EXPECT_EQ(0, responder.Pending()) << "the table did not come back after the view";
  EXPECT_FALSE(Form1->FromContentsTable);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1, Screen->ActiveForm());
  int shown = 0;
  for (const auto& f : responder.Seen())
    shown += f.className == "TfrmContentsTable";
  EXPECT_EQ(2, shown) << "the table came back after Player";
}

TEST_F(LauncherApp, AnotherWorkWithOneDiscReopensTheTableAndCloseEndsTheProgram)
{
  ForceDirectories(DataDir() + "dic\\hana");
  Expect([](TfrmContentsTable& t) { t.tbDisk->Click(); });
  // The table is asked for again, for the same learner.
  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("hana", t.Learner);
    t.tbClose->Click();
  });
  Post();
  Application->ProcessMessages();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_FALSE(Form1->Visible());
}

// The learner page renames the launcher's learner while the user is in the main window: back in
// the launcher the new name shows with its progress, and a choice goes on for it, never for an
// empty learner of the old name.
TEST_F(LauncherApp, TheLauncherFollowsItsLearnerRenamedOnTheLearnerPage)
{
  ForceDirectories(DataDir() + "dic\\Taro");
  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("Taro", t.Learner);
    t.ChooseButton(t.Bars->Rows(0)->Buttons[0]);
  });
  Post();
  Expect([](TfrmContentsTable& t) { t.tbPlayer->Click(); });
  Post();
  ASSERT_EQ(0, responder.Pending());
  ASSERT_FALSE(Form1->FromContentsTable);

  // A recorded exercise from the main window asks for the learner: Taro becomes Hanako there,
  // and the page is left without a choice.
  responder.Expect("TfrmDiaologue", [](FormDriver& d) {
    d.Click("sbSelDicUserRename");
    EXPECT_EQ("Hanako", d.Get<TListView>("lvSelDicUser").Items()->Item(0)->Caption());
    return mrCancel;
  });
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "Hanako");
    return mrOk;
  });
  Form1->KeyLaunchMode(umDictation, 0);
  ASSERT_EQ(0, responder.Pending());
  ASSERT_FALSE(DirectoryExists(DataDir() + "dic\\Taro"));

  Expect([](TfrmContentsTable& t) {
    EXPECT_EQ("Hanako", t.Learner);
    EXPECT_EQ("> Hanako", t.pnUser->Caption());
    EXPECT_TRUE(t.Bars->Rows(0)->IsViewed());
    t.ChooseButton(t.Bars->Rows(0)->Buttons[0]);
  });
  Post();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("Hanako", Form1->LearnerName);
  EXPECT_FALSE(DirectoryExists(DataDir() + "dic\\Taro"));
}
}  // namespace
