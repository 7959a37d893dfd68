// Mouse and timers as the desktop delivers them to the whole program: a click on a list that
// drags its rows by itself is a click (a double click too), a move past the drag distance with
// the button held still drags, and a shop's demonstration left alone starts a title by itself.
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "titledata/program/PlayFFolders.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "titledata/program/PlayFDemo.h"
#include "platform/ui/ActnList.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

class DesktopEvents : public ProgramOnDesktop {};

namespace {

// The CD viewer's track list as the user reads it: the file numbers in the order shown and the
// rows selected.
struct TrackList {
  std::vector<std::string> files;
  std::vector<int> selected;
  bool operator==(const TrackList& o) const { return files == o.files && selected == o.selected; }
};

std::string Describe(const TrackList& t)
{
  std::string text = "files";
  for (const std::string& f : t.files)
    text += " " + f;
  text += ", selected";
  for (const int row : t.selected)
    text += " " + std::to_string(row + 1);
  return text;
}

TrackList ReadTracks(TdgItemFilter* viewer)
{
  TrackList t;
  OnProgram([&] {
    TListItems* items = viewer->lvWaveFiles->Items();
    for (int i = 0; i < items->Count(); ++i) {
      t.files.push_back(items->Item(i)->Caption().c_str());
      if (items->Item(i)->Selected())
        t.selected.push_back(i);
    }
  });
  return t;
}

// The screen point in the middle of the title column of a track's row.
QPoint TrackPoint(TdgItemFilter* viewer, int row)
{
  QPoint p;
  OnProgram([&] {
    TListView* list = viewer->lvWaveFiles;
    if (row >= list->Items()->Count())
      return;
    const TRect r = list->Items()->Item(row)->DisplayRect(drBounds);
    const TPoint s = list->ClientToScreen(TPoint(r.Left + 120, (r.Top + r.Bottom) / 2));
    p = QPoint(s.x, s.y);
  });
  return p;
}

void Pause(int ms)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

TEST_F(DesktopEvents, TheCDViewersTracksAreClickedDoubleClickedAndDraggedWithTheMouse)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    LaterOnProgram([] { Form1->acCDViewer->Execute(); });
    Seen seen = WaitActive(user, "TdgItemFilter");
    ASSERT_TRUE(seen.form) << "the CD viewer is not the active window; " << Desk(user);
    auto* viewer = static_cast<TdgItemFilter*>(seen.form);
    const TrackList start = ReadTracks(viewer);
    ASSERT_EQ(start.files, (std::vector<std::string>{"1", "2", "3", "4"}));

    const QPoint track3 = TrackPoint(viewer, 2);
    user.Click(track3.x(), track3.y());
    const TrackList third{start.files, {2}};
    EXPECT_TRUE(XUser::WaitFor([&] { return ReadTracks(viewer) == third; }))
        << "a click on track 3 left " << Describe(ReadTracks(viewer));
    // The track stays chosen: the click reloaded nothing behind the user's back.
    Pause(300);
    EXPECT_EQ(Describe(third), Describe(ReadTracks(viewer)));

    const QPoint track4 = TrackPoint(viewer, 3);
    user.DoubleClick(track4.x(), track4.y());
    int playing = -1;
    EXPECT_TRUE(XUser::WaitFor(
        [&] {
          OnProgram([&] { playing = viewer->PlayingItem ? viewer->PlayingItem->Index() : -1; });
          return playing == 3;
        }))
        << "a double click on track 4 plays track " << playing + 1;
    EXPECT_EQ(Describe(TrackList{start.files, {3}}), Describe(ReadTracks(viewer)));

    // Track 1 pressed, moved past the drag distance and dropped on track 3: it goes before it.
    int distance = 0;
    OnProgram([&] { distance = QApplication::startDragDistance(); });
    const QPoint track1 = TrackPoint(viewer, 0);
    user.MoveTo(track1.x(), track1.y());
    Pause(50);
    user.Press();
    Pause(50);
    for (int step = 1; step <= 4; ++step) {
      user.MoveTo(track1.x(), track1.y() + (track3.y() - track1.y()) * step / 4 + (step < 4 ? distance : 0));
      Pause(40);
    }
    user.MoveTo(track3.x(), track3.y());
    Pause(60);
    user.Release();
    EXPECT_TRUE(XUser::WaitFor([&] { return ReadTracks(viewer).files == std::vector<std::string>{"2", "1", "3", "4"}; }))
        << "the drag of track 1 onto track 3 left " << Describe(ReadTracks(viewer));
  });
}

TEST_F(DesktopEvents, AShopDemonstrationLeftAloneStartsATitleByItself)
{
  const int quiet = 3;
  {
    const AnsiString contents = ExeDir() + "vcd\\" + DemoDiscFolder + "\\contents.dat";
    ASSERT_TRUE(FileExists(contents));
    TCompressStringList lines;
    lines.LoadFromFile(contents);
    for (const AnsiString& line : {AnsiString("[demo]"), AnsiString("pass=1234"), "cancelinterval=" + IntToStr(quiet)})
      lines.Add(line);
    ASSERT_EQ(0, lines.SaveToFile(contents));
  }
  Start(true);
  RunWithUser([&](XUser& user) {
    // The program's own moments, in its own ticks: when its quiet time began (the launcher came
    // up) and when the demonstration ran out of patience. The test's clock (how soon it notices
    // either, on a busy machine) takes no part in the comparison.
    std::uint32_t shownTick = 0, firedTick = 0;
    EXPECT_TRUE(XUser::WaitFor(
        [&] {
          bool up = false;
          OnProgram([&] {
            up = StoreDemoOn && ShownForm("TfrmContentsTable");
            shownTick = DemoLastActivityTick;
          });
          return up;
        }))
        << "the demonstration's launcher did not come up; " << Desk(user);
    Seen launcher = WaitActive(user, "TfrmContentsTable");
    ASSERT_TRUE(launcher.form) << "the demonstration's launcher is not the active window; " << Desk(user);
    // Nobody touches the machine from here on.
    // What the demonstration opened over the main window for its title, seen when it started.
    std::string opened;
    auto started = [&] {
      bool s = false;
      OnProgram([&] {
        s = !ShownForm("TfrmContentsTable") && !Form1->TitleFileName.empty();
        // The watch stamps the moment it stepped in; nothing restamps it before the next quiet
        // time ends.
        firedTick = DemoLastActivityTick;
        TCustomForm* active = Screen->ActiveForm();
        if (s && active && active != Form1)
          opened = active->ClassName();
      });
      return s;
    };
    std::string programsActive;
    const bool titleStarted = XUser::WaitFor(started, (quiet + 20) * 1000);
    OnProgram([&] { programsActive = Screen->ActiveForm() ? Screen->ActiveForm()->ClassName() : "none"; });
    EXPECT_TRUE(titleStarted) << "no title started by itself; the program's active form: " << programsActive
                              << "; " << Desk(user);
    EXPECT_GT(firedTick - shownTick, static_cast<std::uint32_t>(quiet) * 1000u)
        << "the demonstration did not wait for the quiet time";
    // That window goes again after the same quiet time.
    if (!opened.empty()) {
      EXPECT_TRUE(XUser::WaitFor([&] { return !Look(opened).form; }, (quiet + 20) * 1000))
          << opened << " opened by the demonstration stays; " << Desk(user);
    }
    // The demonstration goes round for ever, back to the launcher after each title: it ends
    // there, so that the launcher left open can be closed.
    EXPECT_TRUE(XUser::WaitFor([] { return Look("TfrmContentsTable").form != nullptr; }, (quiet + 20) * 1000))
        << "the demonstration did not come back to the launcher; " << Desk(user);
    OnProgram([] { StoreDemoOn = false; });
  });
}
