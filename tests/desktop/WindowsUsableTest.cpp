// Windows stay usable in what the window manager does to them: dragged smaller than the form's least
// size, the window manager stops at it; a main window the window manager maximised shows its whole
// layout in the maximised window again after the monitor has had the screen.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/Floater.h"
#include "foundation/controls/PlayU2.h"
#include "launcher/ContentsTable.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/shell/ControlPages.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormView.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFFolders.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class WindowsUsable : public ProgramOnDesktop {};

namespace {

std::string Place(const std::vector<int>& p)
{
  std::ostringstream s;
  if (p.size() == 4)
    s << p[0] << "," << p[1] << " " << p[2] << "x" << p[3];
  return s.str();
}

// Whether the form shows a scroll bar along its window's edge.
bool Scrolls(TCustomForm* form)
{
  bool bars = false;
  OnProgram([&] {
    const TFormView& view = form->View();
    bars = (view.HorzBar() && view.HorzBar()->isVisible()) || (view.VertBar() && view.VertBar()->isVisible());
  });
  return bars;
}

// The window dragged by the window manager to a size far under the form's least: the window
// manager stops at the least size (the form's client), and the form keeps at least that size.
void ShrinkToNothing(XUser& user, const Seen& seen, const char* name)
{
  int leastWidth = 0, leastHeight = 0;
  OnProgram([&] {
    const TFrameMetrics m = FrameMetricsOf(seen.form->BorderStyle());
    leastWidth = seen.form->MinWidth() - 2 * m.border;
    leastHeight = seen.form->MinHeight() - 2 * m.border - m.caption;
  });
  ASSERT_GT(leastWidth, 200) << name;
  ASSERT_GT(leastHeight, 150) << name;
  std::vector<int> before = user.PlaceOf(seen.window);
  user.Resize(seen.window, 100, 80);
  // The window manager answers the drag: the window changes or stays at its least size.
  std::vector<int> place;
  XUser::WaitFor(
      [&] {
        place = user.PlaceOf(seen.window);
        return place.size() == 4 && place[2] < before[2];
      },
      3000);
  place = user.PlaceOf(seen.window);
  ASSERT_EQ(4u, place.size());
  EXPECT_GE(place[2], leastWidth) << name << " dragged to " << Place(place) << " from " << Place(before);
  EXPECT_GE(place[3], leastHeight) << name << " dragged to " << Place(place) << " from " << Place(before);
  // The form takes the size the window manager gave once it hears of it.
  int width = 0, height = 0;
  XUser::WaitFor(
      [&] {
        OnProgram([&] {
          width = seen.form->ClientWidth();
          height = seen.form->ClientHeight();
        });
        return width == place[2] && height == place[3];
      },
      3000);
  EXPECT_EQ(place[2], width) << name << ": the window and the form differ";
  EXPECT_EQ(place[3], height) << name << ": the window and the form differ";
  EXPECT_FALSE(Scrolls(seen.form)) << name << " scrolls at its least size";
}

}  // namespace

// My Database and the monitor, each dragged smaller than its menus and lists need: the window
// manager keeps each at its least size.
TEST_F(WindowsUsable, AWindowDraggedSmallStopsAtItsLeastSize)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    const Seen search = WaitActive(user, "TFrmSearch");
    ASSERT_TRUE(search.form) << "My Database did not come; " << Desk(user);
    ShrinkToNothing(user, search, "My Database");
    LaterOnProgram([] { ShownForm("TFrmSearch")->Close(); });
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TFrmSearch").form; })) << Desk(user);

    Seen monitor;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, &monitor));
    OnProgram([] { dlgMonitor->acStop->Execute(); });
    ShrinkToNothing(user, monitor, "the monitor");
  });
}

// The monitor, which draws its own title bar, sized with the mouse by the grip at its title bar's
// right end: the window manager's resize follows the pointer, the window shrinking as the grip is
// dragged down and left, stopping at the monitor's least size (640 x 480), and growing again as
// it is dragged up and right. The form takes each size the window is given.
TEST_F(WindowsUsable, TheMonitorIsSizedByItsGripAndStopsAtItsLeastSize)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    Seen monitor;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title, &monitor));
    OnProgram([] { dlgMonitor->acStop->Execute(); });
    const std::vector<int> screen = user.ScreenSize();
    const std::vector<int> before = user.PlaceOf(monitor.window);
    ASSERT_EQ(4u, before.size());
    ASSERT_GT(before[2], 640 + 40) << Place(before);
    ASSERT_GT(before[3], 480 + 40) << Place(before);

    // Presses the grip, moves the pointer by dx,dy in small steps with the button held, waits
    // for the window to settle and lets go; gives the window's place afterwards.
    auto drag = [&](int dx, int dy) {
      const QRect grip = RectOf([] { return static_cast<TControl*>(dlgMonitor->imSizeGrip); });
      EXPECT_FALSE(grip.isEmpty());
      const QPoint from = grip.center();
      user.MoveTo(from.x(), from.y());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      user.Press();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int steps = 20;
      for (int i = 1; i <= steps; ++i) {
        const int x = std::clamp(from.x() + dx * i / steps, 0, screen[0] - 1);
        const int y = std::clamp(from.y() + dy * i / steps, 0, screen[1] - 1);
        user.MoveTo(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      std::vector<int> place = user.PlaceOf(monitor.window);
      // The window manager sizes the window in its own time: wait for the place to settle.
      const auto settled = [&] {
        XUser::WaitFor(
            [&] {
              std::this_thread::sleep_for(std::chrono::milliseconds(200));
              const std::vector<int> now = user.PlaceOf(monitor.window);
              const bool still = now == place;
              place = now;
              return still;
            },
            3000);
      };
      settled();
      user.Release();
      settled();
      return place;
    };
    // The form holds the window's size once it hears of it, with nothing to scroll.
    auto formFollows = [&](const std::vector<int>& place, const std::string& when) {
      int width = 0, height = 0;
      XUser::WaitFor(
          [&] {
            OnProgram([&] {
              width = dlgMonitor->ClientWidth();
              height = dlgMonitor->ClientHeight();
            });
            return width == place[2] && height == place[3];
          },
          3000);
      EXPECT_EQ(place[2], width) << when << ": the window and the form differ";
      EXPECT_EQ(place[3], height) << when << ": the window and the form differ";
      EXPECT_FALSE(Scrolls(dlgMonitor)) << when << ": the monitor scrolls";
    };

    // Dragged down and left far past its least size: it stops there.
    const std::vector<int> least = drag(-2 * screen[0], 2 * screen[1]);
    ASSERT_EQ(4u, least.size());
    EXPECT_EQ(640, least[2]) << "dragged small from " << Place(before) << " to " << Place(least);
    EXPECT_EQ(480, least[3]) << "dragged small from " << Place(before) << " to " << Place(least);
    formFollows(least, "at its least size");

    // Dragged up and right: it grows by about as much as the pointer went.
    const std::vector<int> grown = drag(120, -90);
    ASSERT_EQ(4u, grown.size());
    EXPECT_GT(grown[2], least[2] + 60) << "dragged larger from " << Place(least) << " to " << Place(grown);
    EXPECT_GT(grown[3], least[3] + 45) << "dragged larger from " << Place(least) << " to " << Place(grown);
    formFollows(grown, "grown");
  });
}

// The phrase list floated out of the main window into a window of its own, dragged smaller than
// its pages need: the window manager keeps it at its least size, its title bar within reach and
// the pages' controls inside it.
TEST_F(WindowsUsable, TheFloatingPhraseListDraggedSmallStopsAtItsLeastSize)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
      Form1->pcPlayerList->SetActivePage(Form1->tsPhrSheet);
    });
    LaterOnProgram([] { Form1->acPlayerListFloater->Execute(); });
    ASSERT_TRUE(XUser::WaitFor([] { return Look("TForm").form != nullptr; }))
        << "the list did not float; " << Desk(user);
    const Seen floating = Look("TForm");
    ShrinkToNothing(user, floating, "the floating phrase list");
    const std::vector<int> place = user.PlaceOf(floating.window);
    ASSERT_EQ(4u, place.size());
    EXPECT_GE(place[2], kRowsWidth) << "narrower than the main window's rows: " << Place(place);
    OnProgram([] { Form1->Floater->DockBack(); });
  });
}

// 学習履歴一覧, opened from the learner page as a user does, dragged smaller than its choices and
// buttons need: the window manager keeps it at its least size.
TEST_F(WindowsUsable, TheLearningHistoryDraggedSmallStopsAtItsLeastSize)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    LaterOnProgram([] { Form1->StartUsingMode(umGakushuRireki); });
    ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "no learner page; " << Desk(user);
    ClickOn(user, [] {
      auto* d = static_cast<TfrmDiaologue*>(ShownForm("TfrmDiaologue"));
      return static_cast<TControl*>(d ? d->btSelDicUser : nullptr);
    });
    const Seen history = WaitActive(user, "TfrmDicUser");
    ASSERT_TRUE(history.form) << "no learning history; " << Desk(user);
    ShrinkToNothing(user, history, "the learning history");
  });
}

// The main window maximised by the window manager; a title played in the monitor, which hides the
// main window, and the monitor closed: the main window comes back maximised in its frame, the form
// as large as the window, its rows filling it, with no scroll bar. Through the launcher and back it
// stays so, in the same place; restored by the window manager, it lays its rows for the size it
// is given, in its frame, with no scroll bar and nothing empty under them.
TEST_F(WindowsUsable, AMaximisedMainWindowKeepsItsFrameAndFitsAfterTheMonitorAndOnceRestored)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  RunWithUser([&](XUser& user) {
    Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << Desk(user);
    const std::vector<int> screen = user.ScreenSize();
    // The caption band's own buttons, by their distance from the band's right end.
    const auto captionButtons = [] {
      std::vector<int> gaps;
      OnProgram([&] {
        for (TControl* b :
             {static_cast<TControl*>(Form1->sbPoinHelp), static_cast<TControl*>(Form1->sbMinimize),
              static_cast<TControl*>(Form1->sbClose)})
          gaps.push_back(Form1->cbTitle->Width() - b->Left() - b->Width());
        gaps.push_back(Form1->sbPoinHelp->Left() - Form1->lbFormTitle->Left() -
                       Form1->lbFormTitle->Width());
      });
      return gaps;
    };
    const std::vector<int> restoredButtons = captionButtons();
    user.Maximise(main.window);
    std::vector<int> place;
    ASSERT_TRUE(XUser::WaitFor([&] {
      place = user.PlaceOf(main.window);
      return place.size() == 4 && place[2] >= screen[0] - 8 && place[3] >= screen[1] - 60;
    })) << "the window manager did not maximise the main window: " << Place(place);
    auto fits = [&](const std::string& when, bool maximised) {
      int width = 0, height = 0, rows = 0;
      const bool settled = XUser::WaitFor([&] {
        place = user.PlaceOf(main.window);
        OnProgram([&] {
          width = Form1->ClientWidth();
          height = Form1->ClientHeight();
          // The rows fill the window: the lowest one ends at the window's bottom.
          rows = 0;
          for (TControl* row : {static_cast<TControl*>(Form1->pnMainCD),
                                static_cast<TControl*>(Form1->pnControl),
                                static_cast<TControl*>(Form1->pnPlayList)})
            if (row->Visible())
              rows = std::max(rows, row->Top() + row->Height());
        });
        return place.size() == 4 && place[2] == width && place[3] == height && !Scrolls(Form1) &&
               rows == height && user.IsMaximised(main.window) == maximised;
      });
      EXPECT_TRUE(settled) << when << ": the window " << Place(place) << " holds a form of "
                           << width << "x" << height << (Scrolls(Form1) ? ", with scroll bars" : "")
                           << ", its rows " << rows << " high";
      // The frame the user maximised stays: a title bar above the window's own area.
      EXPECT_GT(user.TitleHeightOf(main.window), 0) << when << ": the main window lost its frame";
      EXPECT_EQ(maximised, user.IsMaximised(main.window)) << when;
      // Point help, minimise and close stay at the band's right end, the title up to them.
      EXPECT_EQ(restoredButtons, captionButtons())
          << when << ": the caption band's buttons left their places at its right end";
    };
    fits("maximised", true);

    // The disc's second track plays in the monitor (as 選曲 plays it), which is stopped and closed.
    ASSERT_TRUE(XUser::WaitFor([] {
      bool read = false;
      OnProgram([&] {
        read = (Form1->DataState & dstDiscRead) && Form1->lvCDTrack->Items()->Count() > 1;
      });
      return read;
    })) << "the disc was not read";
    LaterOnProgram([] {
      Form1->SetPlaySource(1);
      Form1->SetPaused(false);
      Form1->PlayListViewItem(Form1->lvCDTrack, 1);
    });
    ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << "the monitor did not come; " << Desk(user);
    LaterOnProgram([] {
      dlgMonitor->acStop->Execute();
      dlgMonitor->acClose->Execute();
    });
    main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << "the main window is not back; " << Desk(user);
    fits("after the monitor closed", true);

    // Twice through the launcher: もくじ, then its "Player".
    const std::vector<int> before = user.PlaceOf(main.window);
    for (int trip = 1; trip <= 2; ++trip) {
      const std::string when = "back from the launcher (" + std::to_string(trip) + ")";
      ClickOn(user, [] { return static_cast<TControl*>(Form1->sbShowContentsTable); });
      Seen launcher = WaitActive(user, "TfrmContentsTable");
      ASSERT_TRUE(launcher.form) << "もくじ did not bring the launcher; " << Desk(user);
      // The launcher, a window without a frame, covers the whole screen.
      std::vector<int> covered;
      XUser::WaitFor(
          [&] {
            covered = user.PlaceOf(launcher.window);
            return covered == std::vector<int>{0, 0, screen[0], screen[1]};
          },
          3000);
      EXPECT_EQ(Place({0, 0, screen[0], screen[1]}), Place(covered)) << when << ": the launcher";
      ClickOn(user, [&] {
        return static_cast<TControl*>(static_cast<TfrmContentsTable*>(launcher.form)->tbPlayer);
      });
      main = WaitActive(user, "TForm1");
      ASSERT_TRUE(main.form) << when << ": Player did not leave the launcher; " << Desk(user);
      fits(when, true);
      EXPECT_EQ(Place(before), Place(user.PlaceOf(main.window)))
          << when << ": the main window moved";
    }

    user.Unmaximise(main.window);
    ASSERT_TRUE(XUser::WaitFor([&] { return !user.IsMaximised(main.window); })) << "not restored";
    fits("restored", false);
    // The window lies on the screen, its title bar included, once a busy window manager has
    // placed the restored window. Qt's frame margins and openbox's frame extents can differ by a
    // pixel in the title bar's height, and the window is placed by the former: a title bar one
    // pixel above the screen's top is that difference, not a lost frame.
    const auto titleShown = [&] { return place[1] - user.TitleHeightOf(main.window) >= -1; };
    XUser::WaitFor(
        [&] {
          place = user.PlaceOf(main.window);
          return place.size() == 4 && titleShown() && place[1] + place[3] <= screen[1];
        },
        5000);
    ASSERT_EQ(4u, place.size());
    EXPECT_TRUE(titleShown()) << Place(place);
    EXPECT_LE(place[1] + place[3], screen[1]) << Place(place);
  });
}

// The main window dragged by the window manager far under its rows, in each of its layouts (the
// disc row alone, the title list, the item list): the window manager stops at the rows' width and
// height, so that the lists and buttons stay inside the window; back to fewer rows, the window
// shrinks to them again.
TEST_F(WindowsUsable, TheMainWindowDraggedSmallKeepsItsRowsInside)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    const Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << Desk(user);
    // The height of the shown rows, and the controls of theirs that the window's edge cuts.
    auto rows = [&](const std::vector<int>& place, std::string* outside) {
      int bottom = 0;
      OnProgram([&] {
        bottom = Form1->cbTitle->Top() + Form1->cbTitle->Height();
        for (TControl* row :
             {static_cast<TControl*>(Form1->pnMainCD), static_cast<TControl*>(Form1->pnControl),
              static_cast<TControl*>(Form1->pnPlayList)})
          if (row->Visible())
            bottom = std::max(bottom, row->Top() + row->Height());
        const QRect window(place[0], place[1], place[2], place[3]);
        for (TControl* c :
             {static_cast<TControl*>(Form1->cbContCnt), static_cast<TControl*>(Form1->sbFileSave),
              static_cast<TControl*>(Form1->cbFilter), static_cast<TControl*>(Form1->pcControl),
              static_cast<TControl*>(Form1->pcPlayerList)})
          // One wholly below the window is kept out of sight by a row cut short; one across its
          // edge is cut.
          if (const QRect r = ScreenRectOf(c);
              c->Showing() && window.intersects(r) && !window.contains(r))
            *outside += " " + c->Name();
      });
      return bottom;
    };
    const struct {
      const char* layout;
      std::function<void()> show;
    } layouts[] = {{"the disc row", [] { Form1->SetPanelLayout(0); }},
                   {"the title list", [] { Form1->ShowTitleListPage(); }},
                   {"the item list", [] { Form1->miCDTrack->Click(); }},
                   {"the disc row again", [] { Form1->SetPanelLayout(0); }}};
    for (const auto& l : layouts) {
      LaterOnProgram(l.show);
      // The window takes the rows' height.
      std::vector<int> place;
      int height = 0;
      std::string outside;
      XUser::WaitFor([&] {
        place = user.PlaceOf(main.window);
        outside.clear();
        return place.size() == 4 && place[3] == (height = rows(place, &outside));
      });
      ASSERT_EQ(4u, place.size());
      EXPECT_EQ(height, place[3]) << l.layout << ": the window " << Place(place)
                                  << " is not as tall as its rows";
      const std::vector<int> before = place;
      user.Resize(main.window, 200, 150);
      XUser::WaitFor(
          [&] {
            place = user.PlaceOf(main.window);
            return place.size() == 4 && place != before;
          },
          3000);
      place = user.PlaceOf(main.window);
      ASSERT_EQ(4u, place.size());
      outside.clear();
      height = rows(place, &outside);
      EXPECT_GE(place[2], kRowsWidth) << l.layout << ": dragged to " << Place(place);
      EXPECT_GE(place[3], height) << l.layout << ": dragged to " << Place(place);
      EXPECT_EQ("", outside) << l.layout << ": dragged to " << Place(place)
                             << ", outside the window";
    }
  });
}
