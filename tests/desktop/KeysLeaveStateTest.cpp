// Keys pressed at the desktop that must leave the program as it was: F12 there and back on a
// stopped monitor plays nothing, and Escape in a shop's launcher asks for the close code as the
// Close button does instead of letting the visitor into the player.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

class KeysLeaveState : public ProgramOnDesktop {};

namespace {

bool Sounding()
{
  bool p = false;
  OnProgram([&] { p = Form1->MainPlayer->DeviceID() != 0 && Form1->MainPlayer->Mode() == mpPlaying; });
  return p;
}

int MonitorModeNow()
{
  int m = -1;
  OnProgram([&] { m = dlgMonitor->MonitorMode; });
  return m;
}

}  // namespace

// 停止, F12 (the grid), F12 (the text view): the player stays where it stopped, and no play
// command goes out.
TEST_F(KeysLeaveState, F12ToTheGridAndBackLeavesAStoppedPlayStopped)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    ASSERT_TRUE(XUser::WaitFor(Sounding, 10000)) << "the title does not play";
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbStop); });
    ASSERT_TRUE(XUser::WaitFor([] { return !Sounding(); }, 5000)) << "停止 did not stop";
    // The stop settles: its own follow-up commands are not the keys'.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int commands = 0, position = 0;
    OnProgram([&] {
      commands = sim->Engine().PlayCommands();
      position = Form1->MainPlayer->Position();
    });

    user.Key("F12");
    ASSERT_TRUE(XUser::WaitFor([] { return MonitorModeNow() == moGridLists; }, 5000))
        << "F12 did not show the grid; " << Desk(user);
    user.Key("F12");
    ASSERT_TRUE(XUser::WaitFor([] { return MonitorModeNow() == moMonitor; }, 5000))
        << "F12 did not bring the text view back; " << Desk(user);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    int commandsAfter = 0, positionAfter = 0;
    bool monitorPlays = true;
    OnProgram([&] {
      commandsAfter = sim->Engine().PlayCommands();
      positionAfter = Form1->MainPlayer->Position();
      monitorPlays = dlgMonitor->PlayState & 4;
    });
    EXPECT_FALSE(Sounding()) << "the stopped play started again";
    EXPECT_FALSE(monitorPlays);
    EXPECT_EQ(commands, commandsAfter) << "a play command went out";
    EXPECT_EQ(position, positionAfter) << "the position moved";
  });
}

// A shop's disc: Escape in its launcher asks for the close code; Cancel there keeps the launcher
// up and the player behind it.
TEST_F(KeysLeaveState, EscapeInAShopsLauncherAsksForTheCloseCode)
{
  {
    const AnsiString contents = ExeDir() + "vcd\\" + DemoDiscFolder + "\\contents.dat";
    ASSERT_TRUE(FileExists(contents));
    TCompressStringList lines;
    lines.LoadFromFile(contents);
    // Nobody stays away long enough for the demonstration to start a title by itself.
    for (const char* line : {"[demo]", "pass=1234", "cancelinterval=3600"})
      lines.Add(line);
    ASSERT_EQ(0, lines.SaveToFile(contents));
  }
  Start(true);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TfrmContentsTable").form) << "no launcher; " << Desk(user);
    bool shop = false;
    OnProgram([&] { shop = StoreDemoOn; });
    ASSERT_TRUE(shop) << "the launcher is not a shop's";
    user.Key("Escape");
    ASSERT_TRUE(XUser::WaitFor([] {
      return Look("TMessageNumberForm").form || !Look("TfrmContentsTable").form;
    })) << Desk(user);
    Seen code = WaitActive(user, "TMessageNumberForm", 5000);
    EXPECT_TRUE(code.form) << "Escape left the launcher without the close code; " << Desk(user);
    if (code.form) {
      ClickOn(user, [&] { return ButtonOf(static_cast<TCustomForm*>(ShownForm("TMessageNumberForm")), mrCancel); });
      EXPECT_TRUE(XUser::WaitFor([] { return !Look("TMessageNumberForm").form; })) << Desk(user);
      EXPECT_TRUE(WaitActive(user, "TfrmContentsTable").form)
          << "the launcher went without its code; " << Desk(user);
    }
    OnProgram([] { StoreDemoOn = false; });
  });
}
