// The monitor shown again for a play after its look was put back to the system's, walked with real
// input as a user walks it: the program lives and the monitor shows what plays.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "foundation/controls/PlayU2.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFFolders.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

class MonitorAgain : public ProgramOnDesktop {};

namespace {

bool Playing()
{
  bool p = false;
  OnProgram([&] { p = dlgMonitor->PlayState & 4; });
  return p;
}

// The monitor's tools button, ウィンドウの状態を保存, then the dialog's button named.
void SaveStateDialogButton(XUser& user, const char* button)
{
  ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbShowOption); });
  ASSERT_TRUE(ChooseMenuEntry(user, "ウィンドウの状態を保存")) << "the tools menu did not offer it; " << Desk(user);
  Seen dialog = WaitActive(user, "TdlgSaveCtrlState");
  ASSERT_TRUE(dialog.form) << "the dialog did not come; " << Desk(user);
  const std::string name = button;
  ClickOn(user, [&] {
    auto* d = static_cast<TdlgSaveCtrlState*>(ShownForm("TdlgSaveCtrlState"));
    return d ? static_cast<TControl*>(d->FindComponent(name)) : nullptr;
  });
  ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdlgSaveCtrlState").form; })) << button << " left the dialog up";
  ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << "the monitor is not back after " << button << "; " << Desk(user);
}

}  // namespace

// 再生 on the title page, 停止; the monitor's look put back to the system's, the dialog shown again
// and left by キャンセル; とじる; then メニュー → 一回再生 → its fifth row: the program lives, and the
// monitor shows again for that play and takes the keyboard.
TEST_F(MonitorAgain, AfterTheSystemsLookTheMonitorShowsForAPlayFromTheMenu)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    bool listed = false;
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      for (int i = 0; i < Form1->lvTitles->Items()->Count(); ++i)
        if (SameFileName(Form1->TitleListFolder + Form1->lvTitles->Items()->Item(i)->SubItems()->Strings(3), title)) {
          Form1->lvTitles->SetItemIndex(i);
          listed = Form1->tbPlayTitle->Widget()->isVisible();
        }
    });
    ASSERT_TRUE(listed) << "the title page does not show the title with 再生";
    ClickOn(user, [] { return static_cast<TControl*>(Form1->tbPlayTitle); });
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << "再生 did not bring the monitor; " << Desk(user);
    ASSERT_TRUE(XUser::WaitFor(Playing, 5000)) << "the title does not play";
    bool stopShown = false;
    OnProgram([&] { stopShown = dlgMonitor->sbStop->Widget() && dlgMonitor->sbStop->Widget()->isVisible(); });
    if (stopShown)
      ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbStop); });
    else
      user.Key("Escape");
    ASSERT_TRUE(XUser::WaitFor([] { return !Playing(); }, 5000)) << "停止 did not stop";

    ASSERT_NO_FATAL_FAILURE(SaveStateDialogButton(user, "Button3"));
    ASSERT_NO_FATAL_FAILURE(SaveStateDialogButton(user, "Button2"));

    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdlgMonitor").form; })) << "とじる left the monitor up";
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);

    ClickOn(user, [] { return static_cast<TControl*>(Form1->sbMenus); });
    ASSERT_TRUE(ChooseMenuEntry(user, "一回再生(&1)")) << "メニュー did not offer 一回再生; " << Desk(user);
    // The fifth row of its entries.
    AnsiString fifth;
    ASSERT_TRUE(ChooseMenuEntry(user, [&]() -> TMenuItem* {
      TMenuItem* top = Form1->pmMenus->Items();
      for (int i = 0; i < top->Count(); ++i)
        if (top->Items(i)->Caption() == "一回再生(&1)") {
          TMenuItem* once = top->Items(i);
          for (int k = 0, row = 0; k < once->Count(); ++k)
            if (once->Items(k)->Visible() && ++row == 5) {
              fifth = once->Items(k)->Caption();
              return once->Items(k);
            }
        }
      return nullptr;
    })) << "一回再生 offered no fifth row; " << Desk(user);
    Seen monitor = WaitActive(user, "TdlgMonitor");
    ASSERT_TRUE(monitor.form) << "the monitor did not come for " << fifth << "; " << Desk(user);
    // The monitor stays shown a while, with its panes.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(Look("TdlgMonitor").form) << Desk(user);
  });
}

// A title played into the monitor; while its last phrase sounds the learner presses メニュー, which
// is refused as while playing, and the title ends behind that box. Once the box is answered,
// メニュー opens the modes at once: the monitor saw the end.
TEST_F(MonitorAgain, TheMenuOpensAfterTheTitleEndedBehindItsRefusal)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    const auto sounding = [] {
      bool p = false;
      OnProgram([&] { p = Form1->MainPlayer->DeviceID() != 0 && Form1->MainPlayer->Mode() == mpPlaying; });
      return p;
    };
    const auto onLastPhrase = [] {
      bool last = false;
      OnProgram([&] {
        const int rows = Form1->lvForPlay->Items()->Count();
        last = rows > 0 && Form1->lvForPlay->ItemIndex() == rows - 1;
      });
      return last;
    };
    const auto menuShown = [] {
      bool shown = false;
      OnProgram([&] { shown = QApplication::activePopupWidget() != nullptr; });
      return shown;
    };
    const auto boxOrMenu = [&] {
      return XUser::WaitFor([&] { return menuShown() || Look("TMessageForm").form; }, 20000);
    };
    // The press must come while the last phrase sounds; on a slow desk it may come after the end
    // (the menu opens then), and the title is played once more.
    bool refusedWhileSounding = false;
    for (int attempt = 0; attempt < 5 && !refusedWhileSounding; ++attempt) {
      ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
      ASSERT_TRUE(XUser::WaitFor([&] { return onLastPhrase() && sounding(); }, 30000))
          << "the last phrase did not sound; " << Desk(user);
      ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMenu); });
      ASSERT_TRUE(boxOrMenu()) << "メニュー did nothing; " << Desk(user);
      refusedWhileSounding = Look("TMessageForm").form != nullptr;
      if (refusedWhileSounding) {
        ASSERT_TRUE(XUser::WaitFor([&] { return !sounding(); }, 30000)) << "the title did not end";
      }
      user.Key(refusedWhileSounding ? "Return" : "Escape");
      ASSERT_TRUE(XUser::WaitFor([&] { return !menuShown() && !Look("TMessageForm").form; }))
          << Desk(user);
    }
    ASSERT_TRUE(refusedWhileSounding) << "メニュー never came before the title's end";
    bool ended = false;
    OnProgram([&] { ended = Form1->ListEnded; });
    ASSERT_TRUE(ended) << "the title did not play to its end";
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << Desk(user);

    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMenu); });
    ASSERT_TRUE(boxOrMenu()) << "メニュー did nothing; " << Desk(user);
    const bool refused = Look("TMessageForm").form != nullptr;
    const bool menu = menuShown();
    user.Key(refused ? "Return" : "Escape");
    EXPECT_FALSE(refused) << "メニュー was refused as while playing";
    EXPECT_TRUE(menu) << "メニュー did not open the modes; " << Desk(user);
    ASSERT_TRUE(XUser::WaitFor([&] { return !menuShown() && !Look("TMessageForm").form; }));
  });
}

// A title chosen in the launcher repeats its first phrase without end, each time after a pause.
// While it plays the learner presses メニュー, refused as while playing: the pause that ends under
// that box brings no repeat, and the main window and the monitor both show the player stopped.
TEST_F(MonitorAgain, ARepeatFromTheLauncherEndsShownStoppedWhenItsPauseEndsUnderABox)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([] {
      Form1->SetFromContentsTable(true);
      Form1->SetRepeatCount(10);
    });
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    const auto sounding = [] {
      bool p = false;
      OnProgram([&] { p = Form1->MainPlayer->DeviceID() != 0 && Form1->MainPlayer->Mode() == mpPlaying; });
      return p;
    };
    const auto pausing = [] {
      bool p = false;
      OnProgram([&] { p = Form1->PauseTimer->Enabled(); });
      return p;
    };
    ASSERT_TRUE(XUser::WaitFor(sounding, 30000)) << "the phrase did not sound; " << Desk(user);
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMenu); });
    ASSERT_TRUE(WaitActive(user, "TMessageForm").form) << "メニュー was not refused; " << Desk(user);
    // The repeat under way ends, and its pause runs out under the box.
    ASSERT_TRUE(XUser::WaitFor([&] { return !sounding() && !pausing(); }, 30000))
        << "the repeat went on; " << Desk(user);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bool mainPlays = true, monitorPlays = true;
    int row = -1;
    OnProgram([&] {
      mainPlays = Form1->PlayControlState & pcsPlaying;
      monitorPlays = dlgMonitor->PlayState & 4;
      row = Form1->lvForPlay->ItemIndex();
    });
    EXPECT_FALSE(sounding());
    EXPECT_EQ(0, row);
    EXPECT_FALSE(mainPlays) << "the main window shows a play that no longer comes";
    EXPECT_FALSE(monitorPlays) << "the monitor shows a play that no longer comes";
    user.Key("Return");
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TMessageForm").form; })) << Desk(user);
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << Desk(user);
    EXPECT_FALSE(sounding()) << "the repeat came once the box was answered";
  });
}
