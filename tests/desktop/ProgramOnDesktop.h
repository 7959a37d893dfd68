#pragma once
// The program's long-lived windows on the test's desktop, made and joined as its start makes them,
// and what the user at that desktop sees of them: which form a window is, which one is active.
#include "RealDesktop.h"

#include "app/AppWindowFactory.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"

#include <QRect>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class TMenuItem;

class ProgramOnDesktop : public ::testing::Test {
protected:
  std::unique_ptr<TestRoot> root;
  std::unique_ptr<SimMediaScope> sim;
  TAppWindowFactory windows;

  // A fresh root with the demo disc installed; skipped without a desktop.
  void SetUp() override;
  void TearDown() override;
  // The program's long-lived windows, made and joined as its start does; the main window shown.
  // Without the launcher the disc's table is not shown at start.
  void Start(bool launcher);
};

// What the user looks for: a form of a class shown, with its window.
struct Seen {
  TCustomForm* form = nullptr;
  unsigned long window = 0;
};
Seen Look(const std::string& className);
// The window manager's view in words, for failure messages: the stacking from the bottom, each
// window by its form's class, the active one marked with "*".
std::string Desk(XUser& user);
// The class of the program's window the window manager stacks highest.
std::string TopOfOurs(XUser& user);
// A modal window of the program under a shown, unminimised window of the program that is not modal
// (a small note kept on top by its own style excepted): "box under window" and the stacking; ""
// when every modal window is above the others.
std::string BoxBuried(XUser& user);
// Waits for a form of the class to be shown and to be the window manager's active window.
Seen WaitActive(XUser& user, const std::string& className, int ms = 20000);
// A control's rectangle on the screen (empty when find gives none).
QRect RectOf(const std::function<TControl*()>& find);
// A click in the middle of the control find gives (the test fails when it is not on the screen).
void ClickOn(XUser& user, const std::function<TControl*()>& find);
// The class of the program's form whose window the window manager says is active ("" when the
// active window is none of the program's shown windows).
std::string ActiveOfOurs(XUser& user);
// How a title is played: read afresh from its file first, or as it is open now, edits and all.
enum class TitleRead { Afresh, AsOpen };
// The title file plays from the main window's title list, as a double click on its row plays it:
// the monitor comes up.
void PlayTitle(const AnsiString& title, TitleRead reading = TitleRead::Afresh);
// The same, and the monitor that comes up for it waited for as the active window (its window
// into monitor); the test fails when it does not come. Call with ASSERT_NO_FATAL_FAILURE.
void PlayIntoTheMonitor(XUser& user, const AnsiString& title, Seen* monitor = nullptr,
                        TitleRead reading = TitleRead::Afresh);
// The monitor shown from the main window, then the poster board opened over it as the active
// window (into board). Call with ASSERT_NO_FATAL_FAILURE.
void OpenPosterBoardOverTheMonitor(XUser& user, Seen* board);
// The visible button of a box that gives the modal result (nullptr when it has none).
TControl* ButtonOf(TCustomForm* box, int result);
// Chooses an entry of the pop-up menu the program shows now as the user does: the pointer rests on
// it, then clicks (an entry with sub-items opens them). The entry is the item find gives, or the
// first entry captioned caption; false when no menu shows it within ms.
bool ChooseMenuEntry(XUser& user, const std::function<TMenuItem*()>& find, int ms = 5000);
bool ChooseMenuEntry(XUser& user, const AnsiString& caption, int ms = 5000);
