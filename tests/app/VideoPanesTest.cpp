// The demo disc's video title through the real windows and the simulated media device: where a
// video plays, the monitor shows its video pane (laid out, in front of the picture) and not the
// picture field: a track chosen under 選曲 on its first play, and the dictation page.
#include "DemoDisc.h"
#include "RealWindowsApp.h"
#include "foundation/pictures/ImageField.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/ModalResponder.h"
#include "support/VideoFrames.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "platform/media/MpvEngine.h"

#include <QImage>
#include <QWidget>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

class VideoPanes : public RealWindowsApp<TRealDialogueFactory, true> {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE((RealWindowsApp<TRealDialogueFactory, true>::SetUp()));
    AnsiString error;
    ASSERT_TRUE(MakeDemoVideoTitle(ExeDir(), &error)) << error;
    // The film as the simulated device plays it: four seconds at ten frames, 160 by 120.
    TSimMediaEngine::TSimMedia film;
    film.LengthMs = 4000;
    film.FramesPerSecond = 10;
    film.Width = 160;
    film.Height = 120;
    sim.Engine().SetMedia(HostPath(IncludeTrailingBackslash(ExeDir()) + "vcd\\" + DemoDiscFolder +
                                   "\\05colours.avi"),
                          film);
    {
      ModalResponder r;
      F().GetVirtualCDDataExecute(DemoDiscFolder, false);
    }
    F().Show();
    Application->ProcessMessages();
  }
  static bool Shown(TControl* c) { return c && c->Widget() && c->Widget()->isVisible(); }
  // What the monitor's picture place shows while the video plays; "" when the video is in view.
  std::string VideoInView()
  {
    std::string why;
    if (!F().MainPlayer->IsVideo())
      why += "the player holds no video; ";
    if (!Shown(M().VideoPanel))
      why += "the video pane is hidden; ";
    else if (M().VideoPanel->Width() <= 0 || M().VideoPanel->Height() <= 0)
      why += "the video pane has no size; ";
    if (Shown(M().PictureField))
      why += "the picture field shows; ";
    return why;
  }
  // The video title's row in the title list, the list opened; -1 when it is not listed.
  int VideoTitleRow()
  {
    F().acOpenMokuji->Execute();
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (SameFileName(F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3),
                       DemoVideoTitleFile(ExeDir())))
        return i;
    return -1;
  }
};

TEST_F(VideoPanes, AVideoTrackChosenUnder選曲ShowsOnItsFirstPlay)
{
  const int tracks = F().CDTracks->Count();
  ASSERT_GE(tracks, 5);
  {
    ModalResponder r;
    r.ExpectPopup([tracks](TPopupMenu& m) -> TMenuItem* {
      TMenuItem* last = nullptr;
      for (int i = 0; i < m.Items()->Count(); ++i)
        if (m.Items()->Items(i)->Tag() == tracks - 1 && m.Items()->Items(i)->Caption() != "-")
          last = m.Items()->Items(i);
      return last;
    });
    F().sbPopupTrack->Click();
  }
  clock.Advance(300);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(tracks - 1, F().lvCDTrack->ItemIndex());
  EXPECT_EQ("", VideoInView());
}

TEST_F(VideoPanes, TheDictationPageOfAVideoTitleShowsItsVideo)
{
  const int row = VideoTitleRow();
  ASSERT_GE(row, 0);
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(row, umDictation));
  ASSERT_NO_FATAL_FAILURE(StartAsTaro(umDictation));
  for (int t = 0; t < 5000 && !(F().MainPlayer->DeviceID() != 0 && F().MainPlayer->Mode() == mpPlaying); t += 10)
    clock.Advance(10);
  clock.Advance(100);
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(M().tsDictate, M().pcTopMonitor->ActivePage());
  EXPECT_EQ(M().pnDicImage, M().VideoPanel->Parent());
  EXPECT_EQ("", VideoInView());
}

// The same windows with the real media engine (libmpv, no sound output), whose frames say whether
// the player draws into the pane.
class VideoPanesOnMpv : public VideoPanes {
protected:
  TMpvEngine engine{"null"};
  void SetUp() override
  {
    if (!TMpvEngine::Available())
      GTEST_SKIP() << "libmpv does not start here";
    SetMediaEngine(&engine);
    ASSERT_NO_FATAL_FAILURE(VideoPanes::SetUp());
  }
  void TearDown() override
  {
    VideoPanes::TearDown();
    SetMediaEngine(&sim.Engine());
  }
  // Runs the program's messages while real time passes, until the test holds or a hang bound
  // (many times the second or two a healthy player takes) is up.
  bool RunUntil(const std::function<bool()>& done) { return RunInRealTime(clock, done, 30000); }
};

// The dictation page's first question plays its scene of the title: its frames are drawn into
// the pane beside the answer, which stands inside the page's picture place at the film's
// shape. The title is opened for the exercise while the monitor is away, before the pane is there.
TEST_F(VideoPanesOnMpv, TheDictationPageOfAVideoTitleShowsItsFrames)
{
  const int row = VideoTitleRow();
  ASSERT_GE(row, 0);
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(row, umDictation));
  ASSERT_NO_FATAL_FAILURE(StartAsTaro(umDictation));
  ASSERT_TRUE(M().Visible());
  ASSERT_EQ(M().tsDictate, M().pcTopMonitor->ActivePage());
  TOrvaVideoPlayer* panel = M().VideoPanel;
  ASSERT_EQ(M().pnDicImage, panel->Parent());
  // The question's scene: the film holds ten frames a scene.
  const std::vector<unsigned> colours = DemoVideoColours();
  const int scene = F().MainPlayer->StartPos() / 10;
  ASSERT_GE(scene, 0);
  ASSERT_LT(scene, int(colours.size()));
  EXPECT_TRUE(RunUntil(
      [&] { return panel->Frame() && NearColour(FrameColour(*panel->Frame()), colours[scene]); }))
      << std::hex << (panel->Frame() ? FrameColour(*panel->Frame()) : 0u) << " for scene " << scene;
  EXPECT_EQ("", VideoInView());
  // The pane lies in the picture place at 4:3, and the picture covers it.
  const TPanel& place = *M().pnDicImage;
  EXPECT_GE(panel->Left(), 0);
  EXPECT_GE(panel->Top(), 0);
  EXPECT_LE(panel->Left() + panel->Width(), place.ClientWidth());
  EXPECT_LE(panel->Top() + panel->Height(), place.ClientHeight());
  EXPECT_NEAR(panel->Width() * 3, panel->Height() * 4, 8);
  if (const QImage* frame = panel->Frame()) {
    EXPECT_LE(panel->FramePos().x, 0);
    EXPECT_LE(panel->FramePos().y, 0);
    EXPECT_GE(panel->FramePos().x + frame->width(), panel->Width());
    EXPECT_GE(panel->FramePos().y + frame->height(), panel->Height());
  }
}

}  // namespace
