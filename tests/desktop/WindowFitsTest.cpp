// A window the program grows stays wholly on the screen under the window manager: its frame, as
// the window manager draws it (openbox's lower edge is taller than the one the form counts), is
// inside the work area once the window has grown and been moved up.
#include "ProgramOnDesktop.h"

#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class WindowFits : public ProgramOnDesktop {};

namespace {

std::string Describe(const std::vector<int>& place, const std::vector<int>& frame)
{
  std::ostringstream s;
  if (place.size() == 4 && frame.size() == 4)
    s << "client " << place[0] << "," << place[1] << " " << place[2] << "x" << place[3] << ", frame sides l" << frame[0]
      << " r" << frame[1] << " t" << frame[2] << " b" << frame[3];
  return s.str();
}
}  // namespace
// The main window with its title list open is moved low on the screen; the phrase list pane,
// opened for editing under the control panel, grows it past the screen's lower edge, so the
// program moves it up: the whole frame, its lower edge included, stays on the screen.
TEST_F(WindowFits, TheMainWindowGrownByThePhraseListKeepsItsWholeFrameOnTheScreen)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << Desk(user);
    // Without a title open, the edit button shows the title list.
    ClickOn(user, [] { return static_cast<TControl*>(Form1->sbEditStart); });
    bool list = false;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { list = Form1->pnControl->Visible() && Form1->pcControl->ActivePage() == Form1->tsTitleList; });
      return list;
    })) << "the title list did not open";
    // A title chosen in the list and opened with its button.
    OnProgram([] {
      Form1->lvTitles->ClearSelection();
      Form1->lvTitles->SetItemIndex(0);
    });
    ClickOn(user, [] { return static_cast<TControl*>(Form1->tbOpenSeleTitles); });
    bool open = false;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { open = Form1->DataState & dstTitleOpen; });
      return open;
    })) << "the title did not open; " << Desk(user);
    if (Look("TdlgMonitor").form) {
      LaterOnProgram([] { dlgMonitor->acClose->Execute(); });
      ASSERT_TRUE(XUser::WaitFor([] { return !Look("TdlgMonitor").form; })) << Desk(user);
    }
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      if (Form1->pcControl->ActivePage() != Form1->tsTitleList || !Form1->pnControl->Visible())
        Form1->ShowTitleListPage();
    });
    // The window moved low (the user drags it by its title bar) until its lower edge is near
    // the screen's.
    const std::vector<int> screen = user.ScreenSize();
    std::vector<int> place = user.PlaceOf(main.window);
    ASSERT_EQ(4u, place.size());
    ASSERT_LT(place[1] + place[3], screen[1] - 40) << "the window is already at the screen's lower edge";
    user.Move(main.window, place[0], screen[1] - 40 - place[3]);
    ASSERT_TRUE(XUser::WaitFor([&] {
      place = user.PlaceOf(main.window);
      return place.size() == 4 && place[1] + place[3] > screen[1] - 80;
    })) << "the window did not go down; " << Describe(place, user.FrameOf(main.window));
    int bottom = 0;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { bottom = Form1->Top() + Form1->Height(); });
      return bottom > screen[1] - 80;
    })) << "the program did not hear of the move";
    // The phrase list pane: with a title open, the edit button opens its phrases for editing,
    // clicked once the window manager has put the window where the program thinks it is.
    XUser::WaitFor([&] {
      int top = 0;
      OnProgram([&] { top = Form1->ClientOrigin().y; });
      place = user.PlaceOf(main.window);
      return place.size() == 4 && place[1] == top;
    });
    // A click that left the button untouched (the moved window still settling) is given again.
    bool pane = false;
    for (int attempt = 0; attempt < 3 && !pane; ++attempt) {
      ClickOn(user, [] { return static_cast<TControl*>(Form1->sbEditStart); });
      XUser::WaitFor(
          [&] {
            OnProgram([&] { pane = Form1->pnPlayList->Visible() && Form1->pnControl->Visible(); });
            return pane;
          },
          attempt < 2 ? 5000 : 20000);
    }
    ASSERT_TRUE(pane) << "the phrase list did not open; " << Desk(user);

    // The window manager settles the grown window where the program put it: the client area the
    // program's size, and the frame around it inside the screen.
    int clientHeight = 0;
    std::vector<int> frame;
    const bool settled = XUser::WaitFor([&] {
      OnProgram([&] { clientHeight = Form1->ClientHeight(); });
      place = user.PlaceOf(main.window);
      frame = user.FrameOf(main.window);
      return place.size() == 4 && place[3] == clientHeight && place[1] + place[3] + frame[3] <= screen[1] &&
             place[1] - frame[2] >= 0;
    });
    EXPECT_TRUE(settled) << Describe(place, frame) << " on a screen " << screen[0] << "x" << screen[1]
                         << ", the program's client height " << clientHeight;
    ASSERT_EQ(4u, place.size());
    EXPECT_GE(place[1] - frame[2], 0) << "the title bar is above the screen";
    EXPECT_LE(place[1] + place[3] + frame[3], screen[1]) << "the lower edge is below the screen";
    EXPECT_GE(place[0] - frame[0], 0);
    EXPECT_LE(place[0] + place[2] + frame[1], screen[0]);
    // The list's last row is in sight: the pane's lower edge is inside the window.
    const QRect shownPane = RectOf([] { return static_cast<TControl*>(Form1->pnPlayList); });
    EXPECT_LE(shownPane.bottom(), place[1] + place[3]) << "the pane runs below the window";
  });
}
