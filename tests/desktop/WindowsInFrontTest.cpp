// The program's windows under a window manager, used with real input: a window that another opens
// comes above it (a stay-on-top one included) and the opener is back on top when it closes; a box
// comes up in front of the window the user works in and takes the keys; a click on an inactive
// window acts; a closed box leaves nothing of itself on the window under it. A long search for
// missing media stops as soon as the user asks, as the user sees it.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "app/AppWindowFactory.h"
#include "dialogue/board/PosterPageFiles.h"
#include "dialogue/dlgMask.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/FrmSearchFile.h"
#include "launcher/ContentsTable.h"
#include "launcher/DicUser.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalParent.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class WindowsInFront : public ProgramOnDesktop {
protected:
  void FromTheLauncher(const std::function<void(XUser&, Seen& launcher)>& work);
  void WithTheReadingsNoteUp(
      const std::function<void(XUser&, Seen& monitor, Seen& reading, Seen& note)>& work);
};

namespace {

// The first showing asks for a learner: "taro" typed into the box, the launcher comes up. An
// empty Seen when the box never took the keyboard.
Seen EnterAsLearner(XUser& user)
{
  Seen name = WaitActive(user, "TInputQueryForm");
  EXPECT_TRUE(name.form) << "the learner's name was not asked with the keyboard in the box";
  if (!name.form)
    return {};
  user.Type("taro");
  user.Key("Return");
  return WaitActive(user, "TfrmContentsTable");
}

}  // namespace

// The program started with its launcher; the learner entered, the work goes on from the launcher
// that comes up.
void WindowsInFront::FromTheLauncher(const std::function<void(XUser&, Seen& launcher)>& work)
{
  Start(true);
  RunWithUser([&](XUser& user) {
    Seen launcher = EnterAsLearner(user);
    ASSERT_TRUE(launcher.form) << Desk(user);
    work(user, launcher);
  });
}

TEST_F(WindowsInFront, TheSearchWindowComesAboveTheLauncherWhichIsOnTopAgainAfterIt)
{
  Start(true);
  RunWithUser([&](XUser& user) {
    Seen launcher = EnterAsLearner(user);
    ASSERT_TRUE(launcher.form) << "the launcher is not the active window; " << Desk(user);

    const QRect database = RectOf([&] { return static_cast<TfrmContentsTable*>(launcher.form)->tbDatabase; });
    ASSERT_FALSE(database.isEmpty());
    user.Click(database.center().x(), database.center().y());
    Seen search = WaitActive(user, "TFrmSearch");
    ASSERT_TRUE(search.form) << "the search window is not the active window; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(search.window, launcher.window)) << "the search window is under the launcher; " << Desk(user);

    user.Key("F4", {"Alt_L"});
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TFrmSearch").form; })) << "the search window did not close";
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == launcher.window; }))
        << "the launcher is not active again; " << Desk(user);
    EXPECT_EQ("TfrmContentsTable", TopOfOurs(user)) << Desk(user);

    // Another program takes the desktop; the first click on "Player" is taken at once.
    const unsigned long other = user.OpenOtherProgram(100, 100, 300, 200);
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == other; })) << "the other program did not get the focus";
    // The launcher asked for the focus again for a while after the search closed: it never takes
    // it back from the program the user went to.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_EQ(other, user.ActiveWindow()) << "the launcher took the focus back; " << Desk(user);
    const QRect player = RectOf([&] { return static_cast<TfrmContentsTable*>(launcher.form)->tbPlayer; });
    ASSERT_FALSE(player.isEmpty());
    user.Click(player.center().x(), player.center().y());
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TfrmContentsTable").form; }, 3000))
        << "the first click on Player was lost; " << Desk(user);
    user.CloseOtherProgram(other);
  });
}

// The launcher back after a view in the monitor: the first click on "Player" leaves it for good
// (the main window it re-activates on closing must not call it back).
TEST_F(WindowsInFront, PlayerAfterAViewTakesTheFirstClick)
{
  FromTheLauncher([&](XUser& user, Seen& launcher) {
    auto* table = static_cast<TfrmContentsTable*>(launcher.form);
    const QRect view = RectOf([&] { return static_cast<TControl*>(table->Bars->Rows(1)->Buttons[0]); });
    ASSERT_FALSE(view.isEmpty());
    user.Click(view.center().x(), view.center().y());
    Seen monitor = WaitActive(user, "TdlgMonitor");
    ASSERT_TRUE(monitor.form) << "the view did not open the monitor; " << Desk(user);
    const QRect close = RectOf([] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    ASSERT_FALSE(close.isEmpty());
    user.Click(close.center().x(), close.center().y());
    launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << "the launcher did not come back after the view; " << Desk(user);

    const QRect player = RectOf([&] { return static_cast<TfrmContentsTable*>(launcher.form)->tbPlayer; });
    ASSERT_FALSE(player.isEmpty());
    user.Click(player.center().x(), player.center().y());
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TfrmContentsTable").form; }, 3000))
        << "the first click on Player was lost; " << Desk(user);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(Look("TfrmContentsTable").form) << "the launcher came back after Player; " << Desk(user);
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == Look("TForm1").window; }))
        << "the main window is not active after Player; " << Desk(user);
  });
}

// The learning history opened over the monitor of a view chosen in the launcher, left by とじる,
// clicked: the list closes before the main window and the launcher come back, and no window of
// the program covers a modal one meanwhile.
TEST_F(WindowsInFront, TheHistoryListClosedByItsCloseButtonLeavesNothingBuried)
{
  FromTheLauncher([&](XUser& user, Seen& launcher) {
    auto* table = static_cast<TfrmContentsTable*>(launcher.form);
    ClickOn(user, [&] { return static_cast<TControl*>(table->Bars->Rows(1)->Buttons[0]); });
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << "the view did not open the monitor; " << Desk(user);
    LaterOnProgram([] { Form1->acShowDicReport->Execute(); });
    Seen list = WaitActive(user, "TfrmDicUser");
    ASSERT_TRUE(list.form) << "the history list did not come; " << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TfrmDicUser*>(list.form)->Button2); });
    std::string buried;
    const auto settled = [&] {
      buried = BoxBuried(user);
      return buried.empty() && !Look("TfrmDicUser").form && Look("TfrmContentsTable").window &&
             user.ActiveWindow() == Look("TfrmContentsTable").window;
    };
    EXPECT_TRUE(XUser::WaitFor(settled)) << "the list did not close before the launcher came back: "
                                         << (buried.empty() ? Desk(user) : buried);
    // The launcher leaves; whatever is still up closes with it.
    OnProgram([] {
      if (auto* t = static_cast<TfrmContentsTable*>(ShownForm("TfrmContentsTable")))
        t->SetModalResult(3);
    });
    XUser::WaitFor([] { return !Look("TfrmContentsTable").form; });
  });
}

// A chapter viewed from the launcher, stopped, then a game or an exercise started from the monitor's
// own menu: the monitor closes and comes up again for it, and the main window, active for a moment
// in between, calls no launcher over it. The settings box stays in front until はじめる, the work
// runs in the monitor, and the launcher comes back when the monitor is closed; twice in one run.
TEST_F(WindowsInFront, AGameStartedInTheMonitorOfALaunchersChapterKeepsTheLauncherAway)
{
  FromTheLauncher([&](XUser& user, Seen& launcher) {
    for (const char* entry : {"カルタ 取り(&K)", "言葉あて（英⇒和）(&E)"}) {
      SCOPED_TRACE(entry);
      auto* table = static_cast<TfrmContentsTable*>(launcher.form);
      // Chapter 4's view.
      ClickOn(user, [&] { return static_cast<TControl*>(table->Bars->Rows(3)->Buttons[0]); });
      ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << "the view did not open the monitor; " << Desk(user);
      bool stopShown = false;
      OnProgram([&] { stopShown = dlgMonitor->sbStop->Widget() && dlgMonitor->sbStop->Widget()->isVisible(); });
      if (stopShown)
        ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbStop); });
      ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMenu); });
      ASSERT_TRUE(ChooseMenuEntry(user, "言葉あてゲーム(&K)")) << Desk(user);
      ASSERT_TRUE(ChooseMenuEntry(user, entry)) << Desk(user);
      Seen box = WaitActive(user, "TdgItemFilter");
      ASSERT_TRUE(box.form) << "the exercise's settings box did not come; " << Desk(user);
      // Long enough for the window manager's activations to have come and gone.
      std::this_thread::sleep_for(std::chrono::milliseconds(2000));
      EXPECT_FALSE(Look("TfrmContentsTable").form) << "the launcher came over the settings box; " << Desk(user);
      EXPECT_EQ(box.window, user.ActiveWindow()) << "the settings box is not the window in use; " << Desk(user);
      ClickOn(user, [] {
        auto* filter = static_cast<TdgItemFilter*>(ShownForm("TdgItemFilter"));
        return static_cast<TControl*>(filter ? filter->btDicStart : nullptr);
      });
      ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdgItemFilter").form; })) << "はじめる left the box up";
      Seen monitor = WaitActive(user, "TdlgMonitor");
      ASSERT_TRUE(monitor.form) << "the work did not come in the monitor; " << Desk(user);
      std::this_thread::sleep_for(std::chrono::milliseconds(2000));
      EXPECT_FALSE(Look("TfrmContentsTable").form) << "the launcher came over the work; " << Desk(user);
      EXPECT_EQ(Look("TdlgMonitor").window, user.ActiveWindow()) << "the monitor is not the window in use; " << Desk(user);
      int mode = 0;
      OnProgram([&] { mode = Form1->UsingMode; });
      EXPECT_EQ(std::string(entry) == "カルタ 取り(&K)" ? umKarutatori : umWordEJ, mode) << "the work chosen is not running";

      // The monitor closed, the user is back: the launcher comes, as after any work chosen there.
      ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); });
      launcher = WaitActive(user, "TfrmContentsTable");
      ASSERT_TRUE(launcher.form) << "the launcher did not come back after the monitor closed; " << Desk(user);
    }
    OnProgram([] {
      if (auto* t = static_cast<TfrmContentsTable*>(ShownForm("TfrmContentsTable")))
        t->SetModalResult(3);
    });
    XUser::WaitFor([] { return !Look("TfrmContentsTable").form; });
  });
}

TEST_F(WindowsInFront, ABoxOpenedOverTheMonitorComesInFrontAndTakesTheKeys)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form);
    LaterOnProgram([] { Form1->acShowMonitor->Execute(); });
    Seen monitor;
    ASSERT_TRUE(XUser::WaitFor([&] { return (monitor = Look("TdlgMonitor")).window != 0; }));
    // The user clicks the monitor's frame to work in it.
    XUser::WaitFor([&] { return user.ActiveWindow() == monitor.window; }, 2000);
    if (user.ActiveWindow() != monitor.window) {
      const QRect r = RectOf([] { return static_cast<TControl*>(dlgMonitor); });
      user.Click(r.center().x(), r.top() - 8);
    }
    ASSERT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == monitor.window; }));

    int answer = -1;
    LaterOnProgram([&] {
      answer = MyMessageDlg("「もくじ」をひらいて、タイトルを選択しましょう", mtInformation, TMsgDlgButtons() << mbOK);
    });
    Seen box = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(box.form) << "the box is not the active window; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(box.window, monitor.window)) << "the box is under the monitor; " << Desk(user);
    user.Key("Return");
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMyMessageForm").form; })) << "Enter did not reach the box";
    OnProgram([] {});
    EXPECT_EQ(mrOk, answer);
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == monitor.window; }))
        << "the monitor is not active again; " << Desk(user);
  });
}

namespace {

// Waits for a box of the class to come up as the active window, above the window given, and
// holding the keyboard.
void ExpectBoxInFront(XUser& user, const std::string& className, unsigned long owner, const char* what)
{
  Seen box = WaitActive(user, className);
  ASSERT_TRUE(box.form) << what << ": the box is not the active window; " << Desk(user);
  EXPECT_TRUE(user.IsAbove(box.window, owner)) << what << ": the box is under its window; " << Desk(user);
  EXPECT_EQ(box.window, user.FocusWindow()) << what << ": the box has not the keyboard";
}

}  // namespace

// The main window's メニュー without a title says so in a plain box: asked for while the monitor or
// the launcher is the window the user works in, the box comes in front of that one and takes Enter.
TEST_F(WindowsInFront, TheMenusBoxWithoutATitleComesInFrontOfTheWindowInUse)
{
  FromTheLauncher([&](XUser& user, Seen& launcher) {
    for (const char* where : {"launcher", "monitor"}) {
      SCOPED_TRACE(where);
      Seen front = launcher;
      if (std::string(where) == "monitor") {
        OnProgram([] { static_cast<TfrmContentsTable*>(ShownForm("TfrmContentsTable"))->SetModalResult(3); });
        ASSERT_TRUE(XUser::WaitFor([&] { return !Look("TfrmContentsTable").form; }));
        LaterOnProgram([] { Form1->acShowMonitor->Execute(); });
        front = WaitActive(user, "TdlgMonitor");
        if (!front.form) {
          const QRect r = RectOf([] { return static_cast<TControl*>(dlgMonitor); });
          user.Click(r.center().x(), r.top() - 8);
          front = WaitActive(user, "TdlgMonitor");
        }
        ASSERT_TRUE(front.form) << Desk(user);
      }
      bool packageEmpty = false;
      OnProgram([&] { packageEmpty = !Form1->Package || Form1->Package->Cards.Count() == 0; });
      ASSERT_TRUE(packageEmpty) << "a title is open";
      if (front.form == launcher.form) {
        // The main window under the launcher gets the focus from the window system (as a late
        // answer to its own earlier request does): the launcher takes it back.
        OnProgram([] { Form1->Widget()->activateWindow(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == front.window; }, 2000))
            << "a window behind the launcher stays active; " << Desk(user);
      }
      LaterOnProgram([] { Form1->acShowMenuTogle->Execute(); });
      ASSERT_NO_FATAL_FAILURE(ExpectBoxInFront(user, "TMessageForm", front.window, where));
      user.Key("Return");
      EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMessageForm").form; })) << "Enter did not reach the box";
      EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == front.window; }))
          << "the window in use is not active again; " << Desk(user);
    }
  });
}

TEST_F(WindowsInFront, ThePosterBoardStaysAboveTheMonitorThroughItsBoxes)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form);
    Seen board;
    ASSERT_NO_FATAL_FAILURE(OpenPosterBoardOverTheMonitor(user, &board));
    const unsigned long monitor = Look("TdlgMonitor").window;
    ASSERT_NE(0u, monitor) << Desk(user);
    EXPECT_TRUE(user.IsAbove(board.window, monitor));
    // The board takes the whole screen, without a frame.
    TRect screen;
    OnProgram([&] { screen = Screen->DesktopRect(); });
    EXPECT_EQ(user.PlaceOf(board.window), (std::vector<int>{screen.Left, screen.Top, screen.Width(), screen.Height()}))
        << "the board is not shown over the whole screen";
    auto* dialogue = static_cast<TfrmDiaologue*>(board.form);
    LaterOnProgram([dialogue] { dialogue->acImageSave->Execute(); });
    ASSERT_NO_FATAL_FAILURE(ExpectBoxInFront(user, "TMyMessageForm", board.window, "the save question"));
    EXPECT_TRUE(user.IsAbove(board.window, monitor)) << "the board fell behind the monitor; " << Desk(user);
    user.Key("Return");
    ASSERT_NO_FATAL_FAILURE(ExpectBoxInFront(user, "TFileDialogForm", board.window, "the save box"));
    EXPECT_TRUE(user.IsAbove(board.window, monitor)) << "the board fell behind the monitor; " << Desk(user);
    // The keyboard is in the name box: the typed name is the file's.
    user.Type("mypage");
    user.Key("Return");
    ASSERT_NO_FATAL_FAILURE(ExpectBoxInFront(user, "TMyTimerMessageForm", board.window, "the saved note"));
    EXPECT_TRUE(user.IsAbove(board.window, monitor)) << "the board fell behind the monitor; " << Desk(user);
    user.Key("Return");
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == board.window; })) << "the board is not active again; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(board.window, monitor)) << "the board fell behind the monitor; " << Desk(user);

    // The page's preview is a picture of the board, not of the windows behind it.
    AnsiString preview;
    OnProgram([&] { preview = PosterPagePreview(PosterPageFolder() + "\\mypage.ptp"); });
    ASSERT_TRUE(FileExists(preview)) << preview;
    const QImage picture(QString::fromStdString(HostPath(preview)));
    ASSERT_FALSE(picture.isNull());
    int dark = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 4)
      for (int x = 0; x < picture.width(); x += 4) {
        ++all;
        if (qGray(picture.pixel(x, y)) < 40)
          ++dark;
      }
    EXPECT_LT(dark * 2, all) << "the preview is mostly black: " << dark << " of " << all;
    user.Key("Escape");
  });
}

// The poster board asked for in the launcher the main window brought up belongs to the launcher
// (the main window hides as the board comes): the board stays above the launcher, kept on top as
// the launcher is, and the board's own boxes come above both.
TEST_F(WindowsInFront, ThePosterBoardOfTheLauncherStaysAboveItThroughItsBoxes)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form);
    const QRect show = RectOf([] { return static_cast<TControl*>(Form1->sbShowContentsTable); });
    ASSERT_FALSE(show.isEmpty());
    user.Click(show.center().x(), show.center().y());
    Seen launcher = EnterAsLearner(user);
    ASSERT_TRUE(launcher.form) << Desk(user);
    // The launcher's poster button (a disc that has the board shows it).
    auto* contents = static_cast<TfrmContentsTable*>(launcher.form);
    LaterOnProgram([contents] { contents->tbPosterClick(nullptr); });
    Seen board = WaitActive(user, "TfrmDiaologue");
    ASSERT_TRUE(board.form) << Desk(user);
    TCustomForm* owner = nullptr;
    OnProgram([&] { owner = ModalParentOf(*board.form); });
    EXPECT_EQ(launcher.form, owner) << "the board does not belong to the launcher";
    EXPECT_TRUE(user.IsAbove(board.window, launcher.window))
        << "the board is under the launcher; " << Desk(user);
    // A right click on the board's list of characters, its menu closed again.
    auto* dialogue = static_cast<TfrmDiaologue*>(board.form);
    const QRect tree = RectOf([&] { return static_cast<TControl*>(dialogue->tvCharactors); });
    ASSERT_FALSE(tree.isEmpty());
    user.Click(tree.center().x(), tree.center().y(), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == board.window; }))
        << "the board is not active after its menu; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(board.window, launcher.window))
        << "the board fell under the launcher; " << Desk(user);
    LaterOnProgram([dialogue] { dialogue->acImageOpen->Execute(); });
    ASSERT_NO_FATAL_FAILURE(
        ExpectBoxInFront(user, "TfrmPosterOpeImage", board.window, "the picture box"));
    EXPECT_TRUE(user.IsAbove(board.window, launcher.window))
        << "the board fell under the launcher; " << Desk(user);
    OnProgram([] { ShownForm("TfrmPosterOpeImage")->SetModalResult(mrCancel); });
    EXPECT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == board.window; }))
        << "the board is not active again; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(board.window, launcher.window))
        << "the board fell under the launcher; " << Desk(user);
    OnProgram([dialogue] { dialogue->SetModalResult(mrCancel); });
  });
}

// A box, the item filter or a menu closed over the main window leaves the window as it was before
// it came (no compositor keeps a copy: the window paints its whole area again).
TEST_F(WindowsInFront, AClosedBoxLeavesNoGhostOnTheMainWindow)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form);
    // A title open, so that the item filter has items to look through.
    OnProgram([] {
      Form1->OpenTitleFile(DemoDiscTitleFiles(ExeDir())[1]);
      Form1->lvPhrases->SetItemIndex(0);
    });
    ASSERT_TRUE(XUser::WaitFor([&] { return user.ActiveWindow() == main.window; })) << Desk(user);
    // The main window big enough for every box to lie on it.
    OnProgram([] { Form1->SetBounds(40, 40, 1000, 900); });
    struct Opener {
      const char* what;
      std::function<void(XUser&)> open;
      const char* shownClass;  // nullptr: a menu
    };
    const Opener openers[] = {
        {"message box",
         [](XUser&) {
           LaterOnProgram([] { MessageDlg("この箱は閉じると跡を残しません", mtInformation, TMsgDlgButtons() << mbOK); });
         },
         "TMessageForm"},
        {"item filter", [](XUser& u) { u.Key("f", {"Control_L"}); }, "TdgItemFilter"},
        {"menu",
         [](XUser& u) {
           QRect r;
           OnProgram([&] { r = ScreenRectOf(Form1->sbMenus); });
           u.Click(r.center().x(), r.center().y());
         },
         nullptr},
    };
    for (const Opener& o : openers) {
      SCOPED_TRACE(o.what);
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      const QRect area = RectOf([] { return static_cast<TControl*>(Form1); });
      ASSERT_FALSE(area.isEmpty());
      const std::vector<unsigned> before = user.Grab(area.x(), area.y(), area.width(), area.height());
      o.open(user);
      if (o.shownClass) {
        Seen box = WaitActive(user, o.shownClass);
        ASSERT_TRUE(box.form) << o.what << " did not come; " << Desk(user);
      } else {
        ASSERT_TRUE(XUser::WaitFor([&] { return user.Grab(area.x(), area.y(), area.width(), area.height()) != before; }))
            << "the menu did not come";
      }
      user.Key("Escape");
      if (o.shownClass) {
        EXPECT_TRUE(XUser::WaitFor([&] { return !Look(o.shownClass).form; })) << o.what << " did not close";
      }
      std::vector<unsigned> after;
      XUser::WaitFor(
          [&] {
            after = user.Grab(area.x(), area.y(), area.width(), area.height());
            return after == before;
          },
          3000);
      int differing = 0;
      for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        differing += before[i] != after[i];
      EXPECT_EQ(0, differing) << "pixels of the closed " << o.what << " stay on the main window";
    }
  });
}

// A demo track's media file is missing: opening the disc offers the search window. Its documents
// folder begins with a folder of a hundred thousand files, and the missing file lies after it.
// The user starts the search with a click and presses 検索中止 while the walk is in that big
// folder: the search stops before it comes to the file.
TEST_F(WindowsInFront, ALongMediaSearchStopsOnTheStopButtonBeforeItsFile)
{
  const std::string media = HostPath(ExeDir() + "vcd\\OrvaSample\\04words.wav");
  const std::string documents = SpecialFolderHost(CSIDL_PERSONAL);
  ASSERT_FALSE(documents.empty());
  std::filesystem::create_directories(documents + "/a_many");
  for (int i = 0; i < 100000; ++i)
    std::ofstream(documents + "/a_many/f" + std::to_string(i) + ".txt");
  std::filesystem::create_directories(documents + "/zz_last");
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form);
    std::filesystem::rename(media, documents + "/zz_last/04words.wav");
    LaterOnProgram([] { Form1->GetVirtualCDDataExecute("\\OrvaSample", false); });
    Seen search = WaitActive(user, "TFrmSearchFiles", 15000);
    ASSERT_TRUE(search.form) << "the search window did not come; " << Desk(user);
    auto* form = static_cast<TFrmSearchFiles*>(search.form);
    const QRect start = RectOf([&] { return static_cast<TControl*>(form->btSearch); });
    ASSERT_FALSE(start.isEmpty());
    user.Click(start.center().x(), start.center().y());
    // The stop button stands where the start button was; the walk is in the big folder, which
    // alone takes seconds, soon after it starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    user.Click(start.center().x(), start.center().y());
    // What the window shows, asked on the program's thread (a late answer writes nowhere).
    auto shows = [&](const std::function<AnsiString(TFrmSearchFiles*)>& what) {
      auto text = std::make_shared<AnsiString>();
      OnProgram([text, what, form] { *text = what(form); }, 10000);
      return *text;
    };
    auto idle = [](TFrmSearchFiles* f) { return AnsiString(f->btSearch->Visible() ? "idle" : ""); };
    // Stopped: the window comes back idle, without having found the file the rest of the walk
    // would have reached (how soon is the machine's business, not the test's), and says so.
    EXPECT_TRUE(XUser::WaitFor([&] { return shows(idle) == "idle"; }, 20000))
        << "the search did not stop after the stop button";
    EXPECT_EQ("検索を中止しました", shows([](TFrmSearchFiles* f) { return f->pnSearchingFolder->Caption(); }))
        << "the search was not stopped before the file";
  });
}

namespace {

// The phrase reading chosen in the monitor's menu while the title plays, for a learner added to
// its list and double-clicked there: the reading comes up over the monitor with its first note in
// front (each Seen empty when the road broke, with the failure said).
void OpenReadingNote(XUser& user, const AnsiString& title, Seen& monitor, Seen& reading, Seen& note)
{
  ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, &monitor));
  OnProgram([] { Form1->acStop->Execute(); });
  ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMenu); });
  ASSERT_TRUE(ChooseMenuEntry(user, "リーディング(&R)")) << "the menu offered no reading; " << Desk(user);
  ASSERT_TRUE(ChooseMenuEntry(user, "フレーズリーディング(&P)")) << "the menu offered no phrase reading; " << Desk(user);
  // Without a learner yet, the name of the first is asked before the list.
  ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << "the learner's name was not asked; " << Desk(user);
  user.Type("hanako");
  user.Key("Return");
  Seen list = WaitActive(user, "TfrmDiaologue");
  ASSERT_TRUE(list.form) << "the learner list did not come; " << Desk(user);
  auto* dialogue = static_cast<TfrmDiaologue*>(list.form);
  QPoint row;
  OnProgram([&] {
    TListView* lv = dialogue->lvSelDicUser;
    if (lv->Items()->Count() > 0) {
      const TRect r = lv->Items()->Item(0)->DisplayRect(drBounds);
      const TPoint s = lv->ClientToScreen(TPoint(r.Left + 30, (r.Top + r.Bottom) / 2));
      row = QPoint(s.x, s.y);
    }
  });
  ASSERT_FALSE(row.isNull()) << "the list shows no learner";
  user.DoubleClick(row.x(), row.y());
  note = WaitActive(user, "TMessageHttpForm");
  ASSERT_TRUE(note.form) << "the reading's note did not come; " << Desk(user);
  reading = Look("TfrmDiaologue");
  ASSERT_TRUE(reading.window) << Desk(user);
}

}  // namespace

// The program started without its launcher and the phrase reading opened over the monitor playing
// the demo disc's second title; the work goes on once the reading and its note are up.
void WindowsInFront::WithTheReadingsNoteUp(
    const std::function<void(XUser&, Seen& monitor, Seen& reading, Seen& note)>& work)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    Seen monitor, reading, note;
    OpenReadingNote(user, title, monitor, reading, note);
    ASSERT_TRUE(reading.window && note.form);
    work(user, monitor, reading, note);
  });
}

// The phrase reading chosen in the monitor's menu asks for the learner first; a learner added and
// double-clicked in that list: the reading and its first note come above the monitor, which the
// list's closing gave the focus back to a moment before. With the note up, the monitor is clicked,
// brought back by the task bar, and minimised and restored there: each time the window manager
// puts it on top, it goes back under the reading and the note, the note keeps the focus, and the
// monitor takes no input until they have gone.
TEST_F(WindowsInFront, TheReadingAndItsNoteStayAboveTheMonitorWhateverBringsItUp)
{
  WithTheReadingsNoteUp([&](XUser& user, Seen& monitor, Seen& reading, Seen& note) {
    std::string buried;
    const auto noteInFront = [&] {
      buried = BoxBuried(user);
      return buried.empty() && !user.IsMinimised(monitor.window) && user.ActiveWindow() == note.window;
    };
    EXPECT_TRUE(XUser::WaitFor(noteInFront)) << (buried.empty() ? Desk(user) : buried);

    // A point of the monitor that neither the reading nor the note covers.
    QPoint onMonitor;
    OnProgram([&] {
      const TRect m = dlgMonitor->BoundsRect(), r = reading.form->BoundsRect(), n = note.form->BoundsRect();
      const auto in = [](const TRect& a, int x, int y) { return x >= a.Left && x < a.Right && y >= a.Top && y < a.Bottom; };
      const int cx = (m.Left + m.Right) / 2, cy = (m.Top + m.Bottom) / 2;
      for (const QPoint p : {QPoint(m.Left + 12, cy), QPoint(m.Right - 12, cy), QPoint(cx, m.Top + 30), QPoint(cx, m.Bottom - 12)})
        if (onMonitor.isNull() && !in(r, p.x(), p.y()) && !in(n, p.x(), p.y()))
          onMonitor = p;
    });
    for (const char* road : {"clicked", "task bar", "minimised and restored"}) {
      SCOPED_TRACE(road);
      const std::string how = road;
      if (how == "clicked") {
        if (onMonitor.isNull())
          continue;  // the reading covers the monitor: there is nothing of it to click
        user.Click(onMonitor.x(), onMonitor.y());
      } else if (how == "task bar") {
        user.ActivateAsTaskBar(monitor.window);
      } else {
        user.Minimise(monitor.window);
        ASSERT_TRUE(XUser::WaitFor([&] { return user.IsMinimised(monitor.window); })) << Desk(user);
        user.Restore(monitor.window);
      }
      EXPECT_TRUE(XUser::WaitFor(noteInFront)) << (buried.empty() ? Desk(user) : buried);
      bool monitorTakesInput = true;
      OnProgram([&] { monitorTakesInput = dlgMonitor->Widget()->isEnabled(); });
      EXPECT_FALSE(monitorTakesInput) << "the monitor takes input under the note";
    }

    // The note is closed by its own button: which window holds the keyboard right after a restore
    // by the task bar is the window manager's to settle, and not what this test is about.
    ClickOn(user, [] { return ButtonOf(ShownForm("TMessageHttpForm"), mrOk); });
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMessageHttpForm").form; })) << "the note's OK did not close it";
    ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "the reading is not the active window; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(reading.window, monitor.window)) << Desk(user);
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TfrmDiaologue").form; })) << "Escape did not close the reading";
    bool monitorTakesInput = false;
    OnProgram([&] { monitorTakesInput = dlgMonitor->Widget()->isEnabled(); });
    EXPECT_TRUE(monitorTakesInput) << "the monitor takes no input after the reading";
  });
}

// The monitor minimised and brought back by the task bar while the reading's note is up, and Enter
// pressed at once: the window manager gives the keyboard to the monitor it restored, a moment
// before the note comes back in front with it (a moment as long as the program is busy, held here
// for the restore), and the key is the note's, as the user sees it, not lost on the monitor.
TEST_F(WindowsInFront, EnterRightAfterATaskBarRestoreClosesTheReadingsNote)
{
  WithTheReadingsNoteUp([&](XUser& user, Seen& monitor, Seen& reading, Seen&) {
    user.Minimise(monitor.window);
    ASSERT_TRUE(XUser::WaitFor([&] { return user.IsMinimised(monitor.window); })) << Desk(user);

    // The program is busy while the window manager restores the monitor and gives it the keyboard.
    auto busy = std::make_shared<std::atomic<bool>>(true);
    LaterOnProgram([busy] {
      while (busy->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    user.Restore(monitor.window);
    const bool monitorHasKeys = XUser::WaitFor([&] { return user.FocusWindow() == monitor.window; });
    user.Key("Return");
    busy->store(false);
    ASSERT_TRUE(monitorHasKeys) << "the window manager did not give the restored monitor the keyboard; " << Desk(user);
    EXPECT_TRUE(XUser::WaitFor([&] { return !Look("TMessageHttpForm").form; })) << "Enter did not reach the note; " << Desk(user);
    ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "the reading is not the active window; " << Desk(user);
    EXPECT_EQ(reading.window, user.FocusWindow()) << "the reading does not hold the keyboard; " << Desk(user);
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([] { return !Look("TfrmDiaologue").form; })) << "Escape did not close the reading";
  });
}

// The monitor filling the screen, minimised and restored by the task bar while the reading is up:
// the reading's とじる leaves it where and as big as it was, and the next play opens it so.
TEST_F(WindowsInFront, TheMonitorKeepsItsSizeAfterAReadingItWasMinimisedUnder)
{
  WithTheReadingsNoteUp([&](XUser& user, Seen& monitor, Seen&, Seen&) {
    const auto bounds = [] {
      TRect r;
      OnProgram([&] { r = dlgMonitor->BoundsRect(); });
      return std::vector<int>{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    };
    const std::vector<int> before = bounds();
    const std::vector<int> screen = user.ScreenSize();
    ASSERT_EQ(std::vector<int>({0, 0, screen[0], screen[1]}), before) << "the monitor did not fill the screen";
    user.Key("Return");
    ASSERT_TRUE(XUser::WaitFor([&] { return !Look("TMessageHttpForm").form; })) << Desk(user);
    user.Minimise(monitor.window);
    ASSERT_TRUE(XUser::WaitFor([&] { return user.IsMinimised(monitor.window); })) << Desk(user);
    user.Restore(monitor.window);
    ASSERT_TRUE(XUser::WaitFor([&] { return !user.IsMinimised(monitor.window); })) << Desk(user);
    ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "the reading did not come back in front; " << Desk(user);
    EXPECT_EQ(before, bounds()) << "the restore changed the monitor";
    ClickOn(user, [] { return static_cast<TControl*>(static_cast<TfrmDiaologue*>(ShownForm("TfrmDiaologue"))->ToolButton47); });
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TfrmDiaologue").form; })) << "とじる did not close the reading";
    // Right after the closing the window may still stand as it was, before the title is read again.
    EXPECT_TRUE(XUser::WaitFor([&] { return bounds() == before && user.PlaceOf(monitor.window) == before; }, 20000))
        << "the reading's closing changed the monitor: " << bounds()[2] << "x" << bounds()[3] << "; " << Desk(user);
    OnProgram([] { Form1->acPlay->Execute(); });
    const auto shown = [] {
      bool v = false;
      OnProgram([&] { v = dlgMonitor->Visible(); });
      return v;
    };
    ASSERT_TRUE(XUser::WaitFor(shown)) << "the monitor did not come for the play; " << Desk(user);
    // Where the monitor ends up once the program has settled (the reading's closing may still be
    // running under the play): a road that loses the size leaves it so for good.
    EXPECT_TRUE(XUser::WaitFor([&] { return bounds() == before && user.PlaceOf(monitor.window) == before; }, 20000))
        << "the monitor plays at " << bounds()[2] << "x" << bounds()[3] << "; " << Desk(user);
  });
}

// A title chosen in the launcher, then saved under its own name from the main window: the save
// dialog's closing activates the main window, which asks for the launcher again while the save's
// overwrite question is still to come. The question comes alone and in front and takes the answer;
// the launcher comes once the save is over, one of its kind, on top.
TEST_F(WindowsInFront, TheLauncherAskedForDuringASaveWaitsForTheSavesQuestions)
{
  Start(true);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  const auto bytes = [&] {
    std::ifstream in(HostPath(title), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  RunWithUser([&](XUser& user) {
    Seen launcher = EnterAsLearner(user);
    ASSERT_TRUE(launcher.form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TfrmContentsTable*>(launcher.form)->tbPlayer); });
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << "Player did not leave the launcher; " << Desk(user);
    // The main window as a choice in the launcher leaves it: in front, the title open, the
    // launcher to come back at its next activation.
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      Form1->SetFromContentsTable(true);
    });
    const std::string before = bytes();
    ASSERT_FALSE(before.empty());
    ClickOn(user, [] { return static_cast<TControl*>(Form1->sbOpenExtendedBtns); });
    ASSERT_TRUE(ChooseMenuEntry(user, "名前を付けて保存(&A)...")) << "その他 did not offer the save; " << Desk(user);
    ASSERT_TRUE(WaitActive(user, "TFileDialogForm").form) << "the save dialog did not come; " << Desk(user);
    user.Key("Return");  // the name proposed: the title's own file
    Seen box = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(box.form) << "the overwrite question did not come; " << Desk(user);
    // The question stays the window the user works in: no launcher comes over it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(Look("TfrmContentsTable").form) << "the launcher came over the question; " << Desk(user);
    EXPECT_EQ(box.window, user.ActiveWindow()) << Desk(user);
    EXPECT_EQ("", BoxBuried(user));
    ASSERT_EQ(box.form, Look("TMyMessageForm").form) << Desk(user);
    // いいえ asks for another name; the dialog, left by Escape, ends the save.
    ClickOn(user, [&] { return ButtonOf(box.form, mrNo); });
    ASSERT_TRUE(WaitActive(user, "TFileDialogForm").form) << "the name was not asked again; " << Desk(user);
    EXPECT_FALSE(Look("TfrmContentsTable").form) << "the launcher came over the save dialog; " << Desk(user);
    user.Key("Escape");
    launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << "the launcher did not come after the save; " << Desk(user);
    EXPECT_EQ("TfrmContentsTable", TopOfOurs(user)) << Desk(user);
    EXPECT_FALSE(Look("TMyMessageForm").form) << Desk(user);
    EXPECT_EQ(before, bytes()) << "the title's file changed without a yes";
    // The launcher shown stays the only one: no second request is left over to open another.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    OnProgram([] { static_cast<TfrmContentsTable*>(ShownForm("TfrmContentsTable"))->SetModalResult(3); });
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TfrmContentsTable").form; })) << Desk(user);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_FALSE(Look("TfrmContentsTable").form) << "a second launcher came; " << Desk(user);
  });
}

// With two discs, the choice of a work used with the mouse: the group the discs stand in shows
// the mark that opens it, and a double click on the group opens it.
TEST_F(WindowsInFront, TheGroupOfTheDiscsShowsItsMarkAndOpensOnADoubleClick)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoShopDisc(ExeDir(), &error)) << error;
  RunWithUser([&](XUser& user) {
    // With two discs the start asks for one first.
    LaterOnProgram([&] { Start(true); });
    const Seen choice = WaitActive(user, "TMessageDlgTreeNodes");
    ASSERT_TRUE(choice.form) << Desk(user);
    auto* dialog = static_cast<TMessageDlgTreeNodes*>(choice.form);
    TTreeNode* group = nullptr;
    QRect tree, text;
    int children = 0;
    bool open = true;
    ASSERT_TRUE(OnProgram([&] {
      group = dialog->TreeView1->Items()->GetFirstNode();
      tree = ScreenRectOf(dialog->TreeView1);
      if (!group)
        return;
      const TRect t = group->DisplayRect(true);
      text = QRect(t.Left, t.Top, t.Width(), t.Height());
      children = group->Count();
      open = group->Expanded();
    }));
    ASSERT_TRUE(group);
    ASSERT_EQ(2, children) << "the two discs are not in one group";
    ASSERT_FALSE(open) << "the group is open before it was asked to be";

    // The mark: left of the group's picture (16 wide, 4 from its text) something is drawn that
    // stands out from the tree's own colour beside it.
    const int markRight = tree.left() + text.left() - 16 - 6;
    const int markLeft = tree.left() + 3;
    int marked = 0;
    if (markRight > markLeft) {
      const std::vector<unsigned> pixels =
          user.Grab(markLeft, tree.top() + text.top(), markRight - markLeft, text.height());
      const unsigned base = pixels.front();
      for (unsigned p : pixels) {
        const int d = std::abs(int(p >> 16 & 0xFF) - int(base >> 16 & 0xFF)) +
                      std::abs(int(p >> 8 & 0xFF) - int(base >> 8 & 0xFF)) +
                      std::abs(int(p & 0xFF) - int(base & 0xFF));
        if (d > 90)
          ++marked;
      }
    }
    EXPECT_GT(marked, 4) << "the group shows no mark that it opens";

    user.DoubleClick(tree.left() + text.left() + text.width() / 2,
                     tree.top() + text.top() + text.height() / 2);
    // Past anything the second click might still undo.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(OnProgram([&] { open = group->Expanded(); }));
    EXPECT_TRUE(open) << "the double click left the group closed";

    // A disc of the group chosen, the start goes on to its launcher.
    QRect disc;
    ASSERT_TRUE(OnProgram([&] {
      group->Expand(false);
      const TRect r = group->getFirstChild()->DisplayRect(true);
      disc = QRect(r.Left, r.Top, r.Width(), r.Height());
    }));
    user.Click(tree.left() + disc.center().x(), tree.top() + disc.center().y());
    ClickOn(user, [&] { return static_cast<TControl*>(dialog->btOK); });
    EXPECT_TRUE(EnterAsLearner(user).form) << Desk(user);
  });
}

// With two discs, "Disk Rack" leaves the launcher for the choice of a work: the cover it shows
// over the screen stays above the main window the launcher's closing brings back, and the choice
// comes above the cover with the keys. Cancelled, the launcher is back and the cover gone.
TEST_F(WindowsInFront, TheDiskRacksCoverHidesTheMainWindowUnderTheChoiceOfAWork)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoShopDisc(ExeDir(), &error)) << error;
  RunWithUser([&](XUser& user) {
    // With two discs the start asks for one first, inside the start: the user is there before.
    LaterOnProgram([&] { Start(true); });
    Seen choice = WaitActive(user, "TMessageDlgTreeNodes");
    ASSERT_TRUE(choice.form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TChoiceDialog*>(choice.form)->btOK); });
    Seen launcher = EnterAsLearner(user);
    ASSERT_TRUE(launcher.form) << Desk(user);
    // The user goes to the player and back to the launcher by its button.
    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TfrmContentsTable*>(launcher.form)->tbPlayer); });
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ClickOn(user, [] { return static_cast<TControl*>(Form1->sbShowContentsTable); });
    launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << Desk(user);

    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TfrmContentsTable*>(launcher.form)->tbDisk); });
    choice = WaitActive(user, "TMessageDlgTreeNodes");
    ASSERT_TRUE(choice.form) << "the choice of a work did not take the keys; " << Desk(user);
    const Seen cover = Look("TfrmCover");
    const Seen main = Look("TForm1");
    ASSERT_TRUE(cover.form && main.form) << Desk(user);
    // Past the main window's own late requests to come back on top.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(user.IsAbove(cover.window, main.window)) << "the main window is over the cover; " << Desk(user);
    EXPECT_TRUE(user.IsAbove(choice.window, cover.window)) << "the choice is under the cover; " << Desk(user);
    EXPECT_EQ(choice.window, user.ActiveWindow()) << Desk(user);

    ClickOn(user, [&] { return static_cast<TControl*>(static_cast<TChoiceDialog*>(choice.form)->btCancel); });
    launcher = WaitActive(user, "TfrmContentsTable");
    EXPECT_TRUE(launcher.form) << "the launcher did not come back; " << Desk(user);
    EXPECT_FALSE(Look("TfrmCover").form) << "the cover stayed; " << Desk(user);
  });
}
