// A modal window keeps its owner from the user's input: clicked with the real mouse while the
// modal window is up, the windows under it do nothing (no menu, no second window, no launcher).
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/StdCtrls.h"
#include "search/search/PSearchU.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

class ModalBlocks : public ProgramOnDesktop {};

namespace {

// What the user sees of the program: the shown forms by class, in their order, and a pop-up menu.
std::string ShownNow()
{
  std::string text;
  OnProgram([&] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Visible())
        text += Screen->Forms(i)->ClassName() + " ";
    if (QApplication::activePopupWidget())
      text += "+menu";
  });
  return text;
}

// Closes a pop-up menu the click may have opened, as the user would.
void CloseMenu(XUser& user)
{
  bool menu = false;
  OnProgram([&] { menu = QApplication::activePopupWidget() != nullptr; });
  if (menu)
    user.Key("Escape");
  XUser::WaitFor([&] {
    OnProgram([&] { menu = QApplication::activePopupWidget() != nullptr; });
    return !menu;
  });
}

// The modal window moved aside, so that the control under test lies open to the mouse.
void MoveAsideFrom(TCustomForm* modal, const QRect& target)
{
  OnProgram([&] {
    const QRect own(modal->Left(), modal->Top(), modal->Width(), modal->Height() + 40);
    if (!own.intersects(target.adjusted(-10, -10, 10, 10)))
      return;
    const int left = target.right() + 30 + modal->Width() < Screen->Width() ? target.right() + 30 : 0;
    const int top = target.bottom() + 60 + modal->Height() < Screen->Height() ? target.bottom() + 60 : 0;
    modal->SetBounds(left == 0 ? modal->Left() : left, left == 0 ? top : modal->Top(), modal->Width(),
                     modal->Height());
  });
}

struct MainWindowControl {
  const char* name;
  std::function<TControl*()> find;
  int button;
};

}  // namespace

// The CD viewer, the item filter and the dialogue window, each opened over the main window: the
// main window's CD button, もくじ and メニュー, clicked, do nothing while it is
// up, and the modal window stays the one the user works in.
TEST_F(ModalBlocks, TheMainWindowTakesNoClicksWhileAModalWindowIsUp)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  struct Modal {
    const char* form;
    std::function<void(XUser&)> open;
  };
  const Modal modals[] = {
      {"TdgItemFilter",
       [](XUser& user) {
         // As the user opens it: the CD button, then ＣＤビューアー in its menu.
         ClickOn(user, [] { return static_cast<TControl*>(Form1->sbSelectDisk); });
         EXPECT_TRUE(ChooseMenuEntry(user, [] {
           TMenuItem* items = Form1->pmVCDs->Items();
           for (int i = 0; i < items->Count(); ++i)
             if (items->Items(i)->Action() == Form1->acCDViewer)
               return items->Items(i);
           return static_cast<TMenuItem*>(nullptr);
         })) << "the disc menu offered no CD viewer";
       }},
      {"TdgItemFilter",
       [](XUser&) {
         LaterOnProgram([] {
           Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
           Form1->lvPhrases->SetItemIndex(0);
           Form1->acItemFilter->Execute();
         });
       }},
      {"TfrmDiaologue", [](XUser&) { LaterOnProgram([] { Form1->acMask->Execute(); }); }},
  };
  const MainWindowControl controls[] = {
      {"CD", [] { return static_cast<TControl*>(Form1->sbSelectDisk); }, 1},
      {"もくじ", [] { return static_cast<TControl*>(Form1->sbShowContentsTable); }, 1},
      {"メニュー", [] { return static_cast<TControl*>(Form1->sbMenus); }, 1},
  };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    for (const Modal& m : modals) {
      OnProgram([&] {
        Form1->OpenTitleFile(title);
        Form1->SetCurrentTitle(title);
      });
      m.open(user);
      Seen modal = WaitActive(user, m.form);
      ASSERT_TRUE(modal.form) << m.form << " (case " << (&m - modals) + 1 << ") did not come up; " << Desk(user);
      for (const MainWindowControl& c : controls) {
        bool shown = false;
        OnProgram([&] { shown = c.find()->Visible() && c.find()->Widget()->isVisible(); });
        if (!shown) {
          ADD_FAILURE() << c.name << " is not on the screen";
          continue;
        }
        MoveAsideFrom(modal.form, RectOf(c.find));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string before = ShownNow();
        const QRect r = RectOf(c.find);
        user.Click(r.left() + r.width() / 2, r.top() + std::min(r.height() / 2, 30), c.button);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        const std::string after = ShownNow();
        CloseMenu(user);
        EXPECT_EQ(before, after) << c.name << " clicked under " << m.form;
        EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == m.form; }, 5000))
            << m.form << " is not the active window after a click on " << c.name << "; " << Desk(user);
        // Whatever the click opened goes, so that the next case starts from the modal window alone.
        OnProgram([&] {
          for (int i = Screen->FormCount() - 1; i >= 0; --i) {
            TCustomForm* f = Screen->Forms(i);
            if (f->Visible() && f != modal.form && f != Form1 && f->Modal())
              f->SetModalResult(mrCancel);
          }
        });
        XUser::WaitFor([&] { return ShownNow() == before; }, 5000);
      }
      OnProgram([&] { modal.form->SetModalResult(mrCancel); });
      ASSERT_TRUE(XUser::WaitFor([&] { return !Look(m.form).form; })) << m.form << " did not close";
      ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    }
  });
}

// My Database refuses 無題 as a list's new name: while its message is up, the rename box is gone and
// the list of lists takes no right-click (no menu with ファイルをコピー under the message); the
// message is the one box shown and has the keyboard.
TEST_F(ModalBlocks, MyDatabasesRefusalIsTheOnlyBoxAndTheListWaitsForIt)
{
  Start(false);
  const AnsiString finds = Form1->GetPlayerPath() + "finds\\";
  ForceDirectories(ExcludeTrailingBackslash(finds));
  {
    TSearchedCards hits;
    TPlayCardItem p;
    p.MainText = "hit";
    p.StartPos = MakePos(1, 0);
    p.EndPos = MakePos(1, 500);
    p.TimeFormat = mtfTrackMilliseconds;
    hits.Add(CardToLine(p), "hit", "(1) hit", "DISC-1", "vcd\\d\\vcd.ini", "media\\m.mp3", "titles\\t.qvc", 0, 3,
             0, 1000);
    hits.SaveToFile(finds + "one.qvf");
  }
  const auto frmSearch = [] { return static_cast<TFrmSearch*>(ShownForm("TFrmSearch")); };
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    ASSERT_TRUE(WaitActive(user, "TFrmSearch").form) << "My Database did not come; " << Desk(user);
    QPoint row;
    OnProgram([&] {
      TListView* list = frmSearch()->lvMyFinds;
      for (int i = 0; i < list->Items()->Count(); ++i)
        if (list->Items()->Item(i)->Caption() == "one") {
          const TRect r = list->Items()->Item(i)->DisplayRect(drBounds);
          const TPoint s = list->ClientToScreen(TPoint(r.Left + 30, (r.Top + r.Bottom) / 2));
          row = QPoint(s.x, s.y);
        }
    });
    ASSERT_FALSE(row.isNull()) << "the list \"one\" is not listed";
    // The rename, as the user asks it: the row's menu, 名前の変更.
    user.Click(row.x(), row.y());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    user.Click(row.x(), row.y(), 3);
    ASSERT_TRUE(ChooseMenuEntry(user, [&] { return frmSearch()->miLvMyFindsName; }))
        << "the row's menu offered no rename; " << Desk(user);
    ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << "the rename box did not come; " << Desk(user);
    OnProgram([] {
      if (auto* box = ShownForm("TInputQueryForm"))
        if (auto* edit = dynamic_cast<TEdit*>(box->FindComponent("Edit")))
          edit->SetText("無題");
    });
    user.Key("Return");
    Seen message = WaitActive(user, "TMyMessageForm");
    ASSERT_TRUE(message.form) << "the refusal is not the active window; " << Desk(user);
    EXPECT_FALSE(Look("TInputQueryForm").form) << "the rename box is still up under the refusal; " << Desk(user);
    // The message moved off the list, then the list right-clicked.
    MoveAsideFrom(message.form, QRect(row.x() - 50, row.y() - 20, 100, 40));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string before = ShownNow();
    user.Click(row.x(), row.y(), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const std::string after = ShownNow();
    CloseMenu(user);
    EXPECT_EQ(before, after) << "the list took a right-click under the refusal";
    EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TMyMessageForm"; }, 5000)) << Desk(user);
    // The refusal answered, the rename box asks again; the user gives up.
    user.Key("Return");
    ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << Desk(user);
    user.Key("Escape");
    EXPECT_TRUE(XUser::WaitFor([&] { return ActiveOfOurs(user) == "TFrmSearch"; })) << Desk(user);
  });
}


// A box over the monitor takes the keys typed while it is up: the monitor's letter keys (its tempo)
// and its F12 (the grid page) change nothing under it, and the box's own Return still answers it.
TEST_F(ModalBlocks, KeysTypedWhileABoxIsUpOverTheMonitorAreTheBoxs)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbStop); });
    int page = -1;
    ASSERT_TRUE(OnProgram([&] {
      Form1->SetTempo(2);
      page = dlgMonitor->MonitorMode;
    }));
    std::atomic<int> answer{-1};
    LaterOnProgram([&answer] { answer = MessageDlg("A box over the monitor", mtInformation, mbOKOnly()); });
    const Seen box = WaitActive(user, "TMessageForm");
    ASSERT_TRUE(box.form) << Desk(user);
    for (const char* key : {"k", "o", "i", "F12"})
      user.Key(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    int tempo = -1, pageAfter = -1;
    bool up = false;
    ASSERT_TRUE(OnProgram([&] {
      tempo = Form1->Tempo;
      pageAfter = dlgMonitor->MonitorMode;
      up = box.form->Visible();
    }));
    EXPECT_EQ(2, tempo) << "a tempo key reached the monitor under the box";
    EXPECT_EQ(page, pageAfter) << "F12 reached the monitor under the box";
    ASSERT_TRUE(up) << "the box went on a key that is none of its own";
    user.Key("Return");
    ASSERT_TRUE(XUser::WaitFor([&] { return answer == mrOk; }, 10000)) << "Return did not answer the box";
  });
}
