// Audio CDs read from CUE sheets as from a host drive: their table of contents through the media
// player, and their sound through mpv's disc reader.
#include "platform/fs/Drives.h"
#include "platform/media/AudioCd.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MpvEngine.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "support/TestCdImage.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {


class AudioCdImage : public ::testing::Test {
protected:
  TestRoot root;
  std::string cue = MakeCdImage(root.Host() + "/discs", "three", {{150}, {225}, {113}});
  void SetUp() override { AddCdImageDrive('D', cue); }
};

TEST_F(AudioCdImage, TrackTableOfTheDisc)
{
  SimMediaScope sim;
  TCdDisc disc;
  std::string error;
  ASSERT_TRUE(ReadAudioCd('d', sim.Engine(), disc, error)) << error;
  ASSERT_EQ(disc.Tracks.size(), 3u);
  const double starts[] = {0, 2000, 5000}, lengths[] = {2000, 3000, 113 * 1000.0 / 75};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(disc.Tracks[i].Source, "cdda://" + cue);
    EXPECT_DOUBLE_EQ(disc.Tracks[i].SourceStartMs, starts[i]);
    EXPECT_DOUBLE_EQ(disc.Tracks[i].LengthMs, lengths[i]);
    EXPECT_DOUBLE_EQ(disc.TrackStartMs(i + 1), starts[i]);
    EXPECT_TRUE(disc.Tracks[i].Audio);
  }
  EXPECT_DOUBLE_EQ(disc.LengthMs(), 488 * 1000.0 / 75);

  // The player reports it in TMSF: lengths as minutes, seconds and frames.
  TMediaPlayer mp;
  mp.SetDeviceType(dtCDAudio);
  mp.SetFileName("D:");
  mp.Open();
  mp.SetTimeFormat(tfTMSF);
  EXPECT_EQ(mp.Tracks(), 3);
  EXPECT_EQ(mp.TrackLength(1), 0x000200);
  EXPECT_EQ(mp.TrackLength(3), 0x260100);  // 0:01:38
  EXPECT_EQ(mp.Length(), 0x260600);        // 0:06:38
  EXPECT_EQ(mp.TrackPosition(3), Tmsf(3, 0, 0, 0));
  mp.SetTimeFormat(tfMilliseconds);
  EXPECT_EQ(mp.TrackPosition(2), 2000);
  mp.Close();
}

TEST_F(AudioCdImage, ADataDiscHasNoAudioTracks)
{
  // A mounted data disc: a folder without track files, and a device whose only track is data.
  const std::string data = MakeCdImage(root.Host() + "/discs", "data", {{300, false}});
  std::filesystem::create_directories(root.Host() + "/mnt");
  TDriveEntry e;
  e.Letter = 'E';
  e.Type = DRIVE_CDROM;
  e.HostFolder = root.Host() + "/mnt";
  e.Label = "DATA";
  e.Device = data;
  ASSERT_TRUE(AddDrive(e));
  SimMediaScope sim;
  TCdDisc disc;
  std::string error;
  EXPECT_FALSE(ReadAudioCd('E', sim.Engine(), disc, error));
  EXPECT_TRUE(disc.Tracks.empty());

  // Without its image the audio disc is gone too.
  std::filesystem::remove(cue);
  EXPECT_FALSE(ReadAudioCd('D', sim.Engine(), disc, error));
}

TEST_F(AudioCdImage, PlaysARangeOfATrackThroughMpv)
{
  if (!TMpvEngine::Available())
    GTEST_SKIP() << "libmpv does not start here";
  TMpvEngine engine{"null"};
  SetMediaEngine(&engine);
  std::vector<TMPNotifyValues> notes;
  {
    TMediaPlayer mp;
    mp.OnNotify = [&](TObject*) { notes.push_back(mp.NotifyValue()); };
    auto playTo = [&](int from, int to) {
      mp.SetStartPos(from);
      mp.SetEndPos(to);
      mp.SetNotify(true);
      const std::size_t before = notes.size();
      const std::int64_t t0 = Clock().Milliseconds();
      mp.Play();
      while (notes.size() == before && Clock().Milliseconds() < t0 + 5000) {
        Application->ProcessMessages();
        Sleep(1);
      }
      return Clock().Milliseconds() - t0;
    };
    mp.SetDeviceType(dtCDAudio);
    mp.SetFileName("D:");
    mp.Open();
    mp.SetTimeFormat(tfTMSF);

    // 30 frames (400 ms) inside track 2.
    EXPECT_GE(playTo(Tmsf(2, 0, 1, 0), Tmsf(2, 0, 1, 30)), 300);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], nvSuccessful);
    int pos = mp.Position();
    EXPECT_EQ(pos & 0xFFFFFF, Tmsf(2, 0, 1, 0)) << std::hex << pos;
    EXPECT_NEAR(pos >> 24, 30, 8);

    // From the end of track 1 on into track 2, and the last frames of the disc to its end.
    playTo(Tmsf(1, 0, 1, 60), Tmsf(2, 0, 0, 20));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], nvSuccessful);
    pos = mp.Position();
    EXPECT_EQ(pos & 0xFFFFFF, Tmsf(2, 0, 0, 0)) << std::hex << pos;
    EXPECT_NEAR(pos >> 24, 20, 8);
    playTo(Tmsf(3, 0, 1, 20), Tmsf(3, 0, 1, 38));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[2], nvSuccessful);
    EXPECT_EQ(mp.Mode(), mpStopped);
    mp.Close();
  }
  SetMediaEngine(nullptr);
}

}  // namespace
