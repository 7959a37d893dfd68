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
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"

#include <QWidget>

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
  F().acOpenMokuji->Execute();
  int row = -1;
  for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
    if (SameFileName(F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3),
                     DemoVideoTitleFile(ExeDir())))
      row = i;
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

}  // namespace
