// Windows that leave and come back under a window manager, used with real input: a window the
// program shows again comes up where the user can work in it; and the windows the walk's promises
// must allow for, as the program shows them by design (one dialogue class for many kinds of window,
// a progress note kept on top over the box whose work it shows).
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFFolders.h"
#include "walk/WalkerParts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

class WindowsComeBack : public ProgramOnDesktop {};

// The monitor's とじる, and its ＿ clicked while it closes (it waits a moment for the play to stop):
// the monitor leaves minimised. The next title played brings it up restored and active, not
// minimised with the main window hidden behind it.
TEST_F(WindowsComeBack, TheMonitorMinimisedWhileItClosesComesBackRestoredAtTheNextPlay)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    Seen monitor;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, &monitor));

    // Whether the monitor was minimised when it left the screen: the road this test is about.
    bool minimisedAtClose = false;
    OnProgram([&] {
      TNotifyEvent own = dlgMonitor->OnHide;
      dlgMonitor->OnHide = [own, &minimisedAtClose](TObject* sender) {
        minimisedAtClose = dlgMonitor->WindowState() == wsMinimized;
        const TNotifyEvent back = own;  // this handler ends with the assignment
        dlgMonitor->OnHide = back;
        if (back)
          back(sender);
      };
    });
    const QRect close = RectOf([] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    const QRect minimise = RectOf([] { return static_cast<TControl*>(dlgMonitor->sbMinimize); });
    ASSERT_FALSE(close.isEmpty());
    ASSERT_FALSE(minimise.isEmpty());
    user.Click(close.center().x(), close.center().y());
    user.Click(minimise.center().x(), minimise.center().y());
    ASSERT_TRUE(XUser::WaitFor([&] { return !Look("TdlgMonitor").form; })) << "the monitor did not close; " << Desk(user);
    OnProgram([] {});
    ASSERT_TRUE(minimisedAtClose) << "the ＿ came after the monitor had closed";
    ASSERT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; }))
        << "the main window is not back; " << Desk(user);

    PlayTitle(title);
    monitor = WaitActive(user, "TdlgMonitor");
    ASSERT_TRUE(monitor.form) << "the monitor did not come up the second time; " << Desk(user);
    EXPECT_FALSE(user.IsMinimised(monitor.window)) << Desk(user);
    EXPECT_EQ(monitor.window, user.ActiveWindow()) << "the monitor is not active; " << Desk(user);
  });
}

// The poster board's フォルダ作成 asks the new folder's name in a window of the same class as the
// board (the dialogue window serves both kinds): the walk's promise of one window of a modal kind
// at a time counts them as two kinds, and holds.
TEST_F(WindowsComeBack, ThePosterBoardsFolderNameBoxIsAnotherKindOfWindowThanTheBoard)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form);
    Seen board;
    ASSERT_NO_FATAL_FAILURE(OpenPosterBoardOverTheMonitor(user, &board));
    auto* dialogue = static_cast<TfrmDiaologue*>(board.form);
    bool chosen = false;
    OnProgram([&] {
      if (TTreeNode* first = dialogue->tvCharactors->Items()->GetFirstNode()) {
        dialogue->tvCharactors->SetSelected(first);
        chosen = true;
      }
    });
    ASSERT_TRUE(chosen) << "the board's material tree is empty";
    LaterOnProgram([dialogue] { dialogue->acStorageCreate->Execute(); });
    int shown = 0;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] {
        shown = 0;
        for (int i = 0; i < Screen->FormCount(); ++i)
          shown += Screen->Forms(i)->Visible() && Screen->Forms(i)->ClassName() == "TfrmDiaologue";
      });
      return shown == 2;
    })) << "the name box did not come; " << Desk(user);
    EXPECT_EQ("", walk::OneOfAKind(user));
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TfrmDiaologue"; })) << Desk(user);
  });
}

// Work begun in a box shows its progress in a small note kept on top, over the box, and asks its
// question above both (the CD viewer's uninstall): the walk's promise that no box is under another
// window of the program lets the note lie over the box, and holds.
TEST_F(WindowsComeBack, AProgressNoteOverTheBoxWhoseWorkItShowsBreaksNoPromise)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form);
    LaterOnProgram([] { MyMessageDlg("アンイストールしますか？", mtCustom, TMsgDlgButtons() << mbYes << mbNo); });
    Seen box = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(box.form) << Desk(user);
    TProgressForm* progress = nullptr;
    OnProgram([&] { ShowProgress(progress, "アンインストール中", 10, false, Form1); });
    ASSERT_TRUE(XUser::WaitFor([&] {
      const unsigned long note = Look("TProgressForm").window;
      return note && user.IsAbove(note, box.window);
    })) << "the note is not over the box; " << Desk(user);
    walk::WalkState state;
    EXPECT_EQ("", walk::WindowsInFront(user, state));
    OnProgram([&] { CloseProgress(progress); });
    ClickOn(user, [] { return ButtonOf(ShownForm("TMyMessageForm"), mrNo); });
    EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TForm1"; })) << Desk(user);
  });
}

// A control the user clicked into is the form's active control; the program frees it (a game's
// answer boxes go with the question) and later shows the form again: the form has no active control
// any more, and the showing does not reach the freed one.
TEST_F(WindowsComeBack, AFormWhoseActiveControlWasFreedShowsAgain)
{
  Start(false);
  TForm* form = nullptr;
  TEdit* edit = nullptr;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      form = NewForm<TForm>(nullptr);
      form->SetBounds(200, 200, 300, 150);
      edit = new TEdit(form);
      edit->SetParent(form);
      edit->SetBounds(20, 20, 200, 24);
      form->Show();
    });
    const Seen shown = WaitActive(user, "TForm");
    ASSERT_TRUE(shown.window && user.ActiveWindow() == shown.window) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(edit); });
    TWinControl* active = nullptr;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { active = form->ActiveControl(); });
      return active == edit;
    })) << "the click did not make the edit the active control";
    OnProgram([&] {
      form->Hide();
      edit->Free();
      active = form->ActiveControl();
    });
    EXPECT_EQ(nullptr, active) << "the form keeps a freed control as its active one";
    OnProgram([&] { form->Show(); });
    const Seen again = WaitActive(user, "TForm");
    EXPECT_TRUE(again.window && user.ActiveWindow() == again.window) << "the form is not active again; " << Desk(user);
  });
  if (form)
    form->Free();
}
