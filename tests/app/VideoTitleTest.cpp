// A video title played through the real main window and monitor with the real media engine
// (libmpv, no sound output): its frames reach the monitor's picture place, in the colours the
// title's video holds, and the main window's player plays again after the monitor has closed.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/media/MpvEngine.h"
#include "platform/sys/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/VideoFrames.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"

#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// How long real time may pass before a frame the test waits for counts as never coming: a hang
// bound, many times the second or two a healthy player takes to reach its next scene on a busy
// machine.
constexpr int kFrameHangMs = 30000;

class VideoTitle : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TMpvEngine engine{"null"};

  void SetUp() override
  {
    if (!TMpvEngine::Available())
      GTEST_SKIP() << "libmpv does not start here";
    SetMediaEngine(&engine);
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, true));
    AnsiString error;
    ASSERT_TRUE(MakeDemoVideoTitle(ExeDir(), &error)) << error;
    // The disc is read again, as a start would read it, with the video among its files.
    {
      ModalResponder r;
      Form1->GetVirtualCDDataExecute(DemoDiscFolder, false);
    }
    Form1->Show();
  }
  void TearDown() override
  {
    if (Form1)
      CloseRealWindows();
    SetMediaEngine(nullptr);
  }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  // The title list's double click on the video title.
  void PlayTheVideoTitle()
  {
    F().acOpenMokuji->Execute();
    ASSERT_TRUE(F().IsTitleListShown());
    const AnsiString file = DemoVideoTitleFile(ExeDir());
    int row = -1;
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (SameFileName(F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3),
                       file))
        row = i;
    ASSERT_GE(row, 0);
    F().lvTitles->ClearSelection();
    F().lvTitles->Items()->Item(row)->SetSelected(true);
    F().lvTitles->SetItemIndex(row);
    ModalResponder r;
    F().PlaySelectedTitle();
  }
  // Runs the program's messages while real time passes, until the test holds or the time is up.
  bool RunUntil(const std::function<bool()>& done, int limitMs)
  {
    return RunInRealTime(clock, done, limitMs);
  }
};

TEST_F(VideoTitle, ItsFramesShowInTheMonitorsPicturePlaceAndThePlayerOutlivesTheMonitor)
{
  const std::vector<unsigned> colours = DemoVideoColours();
  ASSERT_NO_FATAL_FAILURE(PlayTheVideoTitle());
  ASSERT_TRUE(M().Visible());
  ASSERT_TRUE(F().MainPlayer->IsVideo());
  TOrvaVideoPlayer* panel = M().VideoPanel;
  EXPECT_EQ(panel->Parent(), M().pnImage);
  EXPECT_TRUE(M().pnImage->Visible());
  // The first scene's frames come, red.
  ASSERT_TRUE(RunUntil(
      [&] { return panel->Frame() && NearColour(FrameColour(*panel->Frame()), colours[0]); },
      kFrameHangMs))
      << std::hex << (panel->Frame() ? FrameColour(*panel->Frame()) : 0u);
  EXPECT_TRUE(panel->Visible());
  EXPECT_GT(panel->Width(), 0);
  // And the next scene's, green, as the title plays on.
  EXPECT_TRUE(RunUntil([&] { return NearColour(FrameColour(*panel->Frame()), colours[1]); }, kFrameHangMs))
      << std::hex << FrameColour(*panel->Frame());

  // The monitor closes: the video goes with it, and the main window's player plays the title
  // again, its frames coming anew.
  M().Close();
  ASSERT_FALSE(M().Visible());
  EXPECT_EQ(panel->Parent(), nullptr);
  const qint64 last = panel->Frame() ? panel->Frame()->cacheKey() : 0;
  ASSERT_NO_FATAL_FAILURE(PlayTheVideoTitle());
  ASSERT_TRUE(M().Visible());
  EXPECT_TRUE(RunUntil([&] { return panel->Frame() && panel->Frame()->cacheKey() != last &&
                                    F().MainPlayer->Mode() == mpPlaying; },
                       kFrameHangMs));
  M().Close();
}

// The monitor's position bar moved to its end while the play is paused, after a pause and a
// resume before: the resume has nothing left to play and the play stops, with no error.
TEST_F(VideoTitle, AResumeAfterThePositionBarWasMovedToItsEndStopsThePlay)
{
  ASSERT_NO_FATAL_FAILURE(PlayTheVideoTitle());
  ASSERT_TRUE(M().Visible());
  TOrvaMediaPlayer& player = *F().MainPlayer;
  ASSERT_TRUE(player.IsVideo());
  const int start = player.Position();
  ASSERT_TRUE(RunUntil([&] { return player.Mode() == mpPlaying && player.Position() > start; },
                       kFrameHangMs));
  // Paused and resumed once: the play goes on from a point after the phrase's start.
  M().sbPause->Click();
  ASSERT_EQ(player.Mode(), mpPaused);
  const int paused = player.Position();
  M().sbPause->Click();
  ASSERT_TRUE(RunUntil([&] { return player.Mode() == mpPlaying && player.Position() > paused; },
                       kFrameHangMs));
  M().sbPause->Click();
  ASSERT_EQ(player.Mode(), mpPaused);
  ASSERT_GT(M().tbSelPos->Max(), 0);

  // The user moves the bar to its end and resumes.
  M().tbSelPos->SetPosition(M().tbSelPos->Max());
  EXPECT_NO_THROW(M().sbPause->Click());
  EXPECT_NE(player.Mode(), mpPlaying);
  EXPECT_FALSE(F().Paused);
  RunUntil([] { return false; }, 300);
  EXPECT_NE(player.Mode(), mpPlaying);
  M().Close();
}

// The program's own search window; the other windows the main window makes stay fakes.
class TSearchWindows : public TFakeWindowFactory {
public:
  std::unique_ptr<ISearchWindow> NewSearch(TComponent* Owner) override
  {
    return NewSearchWindow(Owner, Form1, dlgMonitor);
  }
};

// A hit of the video title found and played in the search window shows the video's own frames
// there: the green scene of "Green.".
TEST_F(VideoTitle, AVideoHitPlaysItsFramesInTheSearchWindow)
{
  const std::vector<unsigned> colours = DemoVideoColours();
  TSearchWindows windows;
  F().Windows = &windows;
  bool played = false;
  ModalResponder r;
  r.Expect("TFrmSearch", [&](FormDriver& d) {
    auto& f = static_cast<TFrmSearch&>(d.Form());
    d.SetText("cbIFWord1", "green");
    d.Click("btStart");
    TTreeNode* hit = nullptr;
    for (TTreeNode* n = f.tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
      if (!n->HasChildren() && n->Text().find("Green.") != AnsiString::npos)
        hit = n;
    EXPECT_NE(hit, nullptr);
    if (!hit)
      return mrCancel;
    f.tvSearch->SetSelected(hit);
    f.tvSearchDblClick(f.tvSearch);
    EXPECT_TRUE(f.SearchPlayer->IsVideo());
    EXPECT_TRUE(f.SearchVideo->Visible());
    played = RunUntil([&] { return f.SearchVideo->Frame() &&
                                   NearColour(FrameColour(*f.SearchVideo->Frame()), colours[1]); },
                      kFrameHangMs);
    EXPECT_TRUE(played) << std::hex
                        << (f.SearchVideo->Frame() ? FrameColour(*f.SearchVideo->Frame()) : 0u);
    return mrCancel;
  });
  F().acGrepSearchB->Execute();
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_TRUE(played);
}

}  // namespace
