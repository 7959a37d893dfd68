// A title of an audio CD played with the real main window and monitor: the disc is an image in
// drive D: (a CUE sheet and its raw sectors, read as a disc is read), its phrases are timed in
// tracks, minutes, seconds and frames, and they play through the play list as the exercises
// replay them.
#include "RealWindows.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestCdImage.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class AudioCdImagePlay : public ::testing::Test {
protected:
  TestRoot root;
  TestDrives drives{root};
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeWindowFactory windows;

  void SetUp() override
  {
    // Three tracks of 6, 5 and 4 seconds.
    drives.AddCdrom('D', "", 0, false);
    AddCdImageDrive('D', MakeCdImage(root.Host() + "/discs", "three", {{450}, {375}, {300}}));
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
};

// Each phrase of the disc's title plays its own span of its own track, started from the play list
// and again as an exercise's check replays it; no box says the media could not be read.
TEST_F(AudioCdImagePlay, APhraseOfTheDiscPlaysItsSpanThroughThePlayList)
{
  int entry = -1;
  for (int i = 0; i < F().cbCDDrives->Items()->Count(); ++i)
    if (F().cbCDDrives->Items()->Strings(i) == "D：--Audio CD--")
      entry = i;
  ASSERT_GE(entry, 0);
  {
    ModalResponder r;
    F().cbCDDrives->SelectByUser(entry);
  }
  ASSERT_EQ('D', F().CurrentDrive);
  ASSERT_EQ(mtAudioCD, F().MainPlayer->MediaType());

  struct Phrase {
    int track, from, to;  // frames from the track's start
  };
  const Phrase phrases[] = {{1, 0, 232}, {2, 100, 374}, {3, 37, 150}};
  TPlayPackage p;
  p.TimeFormat = mtfTMSF;
  p.SetHeaderValue("VolFileTitle", "CD");
  p.SetHeaderValue("VolSerialNum", F().DiscSerial);
  for (const Phrase& ph : phrases)
    p.Cards.Add("Track " + std::to_string(ph.track), "", "", "", FramesToTmsf(ph.track, ph.from),
                FramesToTmsf(ph.track, ph.to), mtfTMSF, mtAudioCD, "D:", 0);
  const AnsiString title = ExeDir() + "cd.qvc";
  ASSERT_TRUE(p.SaveToFile(title, "Orva", "Orva", ""));
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(title));
  }

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Phrase& ph = phrases[i];
    ModalResponder responder;
    F().lvPhrases->SetItemIndex(i);
    F().acPlayLV->Execute();
    for (int replay = 0; replay < 2; ++replay) {
      SCOPED_TRACE(replay == 0 ? "played" : "replayed");
      if (replay == 1)
        F().PlayListWithText();
      for (const auto& seen : responder.Seen())
        ADD_FAILURE() << "a box came: " << seen.message;
      ASSERT_EQ(mpPlaying, F().MainPlayer->Mode());
      EXPECT_EQ(FramesToTmsf(ph.track, ph.from), F().MainPlayer->StartPos());
      // The span plays to its end and stops there, in its own track.
      clock.Advance((ph.to - ph.from) * 1000 / 75 + 200);
      EXPECT_NE(mpPlaying, F().MainPlayer->Mode());
      const int at = F().MainPlayer->Position();
      EXPECT_EQ(ph.track, at & 0xFF);
      EXPECT_NEAR(ph.to, TmsfToFrames(at), 1);
    }
  }
}

}  // namespace
