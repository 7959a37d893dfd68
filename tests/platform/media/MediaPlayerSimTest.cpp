/*
 * Runs the media player on a simulated engine and a virtual clock, so positions and notification
 * times can be compared exactly. A test opens a file, disc or recorder, sets a range and the
 * notify flag, gives a command, then advances the clock, which moves playback and delivers
 * notifications. The fixture logs each notification with its virtual time. Start, end and notify
 * hold for one command and must be set again before the next. Line volumes and the wave file
 * reader are checked as well.
 */
#include "platform/media/LineVolumes.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/WaveFile.h"
#include "platform/text/Exceptions.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {


class MediaPlayerSim : public ::testing::Test {
protected:
  TestRoot root;
  // Starts at 0, so until the clock is advanced, a note's time is also the time since the first
  // play.
  TVirtualClock clock{0};
  SimMediaScope sim;
  TMediaPlayer mp;
  std::vector<std::pair<std::int64_t, TMPNotifyValues>> notes;

  void SetUp() override
  {
    mp.OnNotify = [this](TObject*) { notes.emplace_back(clock.Milliseconds(), mp.NotifyValue()); };
  }
  void OpenFile(const char* name, int ms)
  {
    // Written under "media" but opened as "MEDIA", so each open also relies on path lookup that
    // ignores case.
    MakeToneWave(root.DriveC() + "/media/" + name, ms);
    mp.SetDeviceType(dtAutoSelect);
    mp.SetFileName(AnsiString("C:\\MEDIA\\") + name);
    mp.Open();
  }
};

TEST_F(MediaPlayerSim, PlaysARangeOfAFileAndNotifiesAtItsEnd)
{
  OpenFile("a.wav", 4000);
  EXPECT_EQ(mp.TimeFormat(), tfMilliseconds);
  EXPECT_EQ(mp.Length(), 4000);
  EXPECT_NE(mp.DeviceID(), 0u);
  mp.SetStartPos(1000);
  mp.SetEndPos(1500);
  mp.SetNotify(true);
  mp.Play();
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_EQ(mp.Position(), 1000);
  clock.Advance(200);
  EXPECT_EQ(mp.Position(), 1200);
  EXPECT_TRUE(notes.empty());
  // The clock goes to 600, past the end of the range at 500. The note must carry 500: advancing
  // runs each event at its own due time, not at the end of the step.
  clock.Advance(400);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].first, 500);
  EXPECT_EQ(notes[0].second, nvSuccessful);
  EXPECT_EQ(mp.Position(), 1500);
  EXPECT_EQ(mp.Mode(), mpStopped);

  // Start and end were for that command only: the next play runs on to the end of the medium.
  mp.Play();
  clock.Advance(1000);
  EXPECT_EQ(mp.Position(), 2500);
  EXPECT_EQ(mp.Mode(), mpPlaying);
  // 2500 + 2000 would pass the end of the file, so the position rests at its length, 4000.
  clock.Advance(2000);
  EXPECT_EQ(mp.Position(), 4000);
  EXPECT_EQ(notes.size(), 1u) << "notification was only asked for the first play";
}

TEST_F(MediaPlayerSim, APendingPlayIsSupersededOrAborted)
{
  OpenFile("a.wav", 4000);
  mp.SetNotify(true);
  mp.Play();
  clock.Advance(100);
  // The flag was used up by the first play and is set again, as it is the new notifying play that
  // supersedes the old one.
  mp.SetNotify(true);
  mp.SetStartPos(0);
  mp.SetEndPos(300);
  mp.Play();  // a new play with notification supersedes the first
  clock.Advance(100);
  mp.Stop();  // a stop aborts the second
  clock.Advance(1000);
  // Each play ends in exactly one note. The long advance shows that the stopped range does not
  // also report success at its former end of 300.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].second, nvSuperseded);
  EXPECT_EQ(notes[1].second, nvAborted);
  EXPECT_EQ(mp.Position(), 100);

  notes.clear();
  mp.SetNotify(true);
  mp.Play();
  // Pausing aborts the pending notification, so Resume needs the flag again to report the end.
  // Playback went on from 100, and 4000 ms cover the 3900 left.
  mp.PauseOnly();
  EXPECT_EQ(mp.Mode(), mpPaused);
  mp.SetNotify(true);
  mp.Resume();
  EXPECT_EQ(mp.Mode(), mpPlaying);
  clock.Advance(4000);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].second, nvAborted);
  EXPECT_EQ(notes[1].second, nvSuccessful);
}

TEST_F(MediaPlayerSim, AStartThatFailsLeavesTheDeviceStoppedAndReportsFailure)
{
  OpenFile("a.wav", 2000);
  // Two starts fail and the third works. Play does not throw for a failed start: the failure
  // arrives as a notification, and the player can be asked to play again at once.
  sim.Engine().FailNextStarts(2);
  for (int i = 0; i < 3; ++i) {
    mp.SetNotify(true);
    mp.Play();
  }
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_EQ(sim.Engine().PlayCommands(), 3);
  // Notifications are delivered by the clock, so it has to move before they are counted. The third
  // play is still running and has reported nothing.
  clock.Advance(1);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].second, nvFailure);
  EXPECT_EQ(notes[1].second, nvFailure);
}

TEST_F(MediaPlayerSim, OpenAndCommandErrorsRaiseTheDeviceError)
{
  EXPECT_THROW(mp.Play(), EMCIDeviceError);
  mp.SetFileName("C:\\none.wav");
  EXPECT_THROW(mp.Open(), EMCIDeviceError);
  EXPECT_EQ(mp.DeviceID(), 0u);
  EXPECT_EQ(mp.Mode(), mpNotReady);
  WriteHostBytes(root.DriveC() + "/junk.wav", "not a wave file");
  mp.SetFileName("C:\\junk.wav");
  EXPECT_THROW(mp.Open(), EMCIDeviceError);
  OpenFile("a.wav", 1000);
  EXPECT_THROW(mp.SetTimeFormat(tfTMSF), EMCIDeviceError);
  // A range that ends before it starts is refused when Play is called, not when the positions are
  // set.
  mp.SetStartPos(800);
  mp.SetEndPos(200);
  EXPECT_THROW(mp.Play(), EMCIDeviceError);
}

TEST_F(MediaPlayerSim, FramesFollowTheFrameRateOfAVideo)
{
  // The file on disk is a mere placeholder; the engine answers with this description. 10000 ms at
  // 15 frames per second give the length of 150 frames.
  TSimMediaEngine::TSimMedia video;
  video.LengthMs = 10000;
  video.FramesPerSecond = 15;
  video.Width = 320;
  video.Height = 240;
  WriteHostBytes(root.DriveC() + "/v.avi", "video");
  sim.Engine().SetMedia(root.DriveC() + "/v.avi", video);
  mp.SetFileName("C:\\v.avi");
  mp.Open();
  EXPECT_TRUE(mp.HasVideo());
  EXPECT_EQ(mp.TimeFormat(), tfFrames);
  EXPECT_EQ(mp.Length(), 150);
  const TRect natural = mp.DisplayRect();
  EXPECT_EQ(natural, TRect(0, 0, 320, 240));
  mp.SetDisplayRect(TRect(10, 20, 160, 120));
  EXPECT_EQ(mp.DisplayRect(), TRect(10, 20, 160, 120));
  // An empty rectangle brings back the natural size of the video.
  mp.SetDisplayRect(TRect(0, 0, 0, 0));
  EXPECT_EQ(mp.DisplayRect(), natural);
  mp.SetPosition(30);
  EXPECT_EQ(mp.Position(), 30);
  // Step and Back move by this many frames: 30 + 15 = 45, then twice back to 15.
  mp.SetFrames(15);
  mp.Step();
  EXPECT_EQ(mp.Position(), 45);
  mp.Back();
  mp.Back();
  EXPECT_EQ(mp.Position(), 15);
}

TEST_F(MediaPlayerSim, AFolderDiscPlaysInTmsfAcrossItsTracks)
{
  TestDrives drives(root);
  const std::string folder = drives.AddCdrom('D', "Audio CD", 0x1234);
  MakeToneWave(folder + "/Track01.wav", 2000);
  MakeToneWave(folder + "/Track02.wav", 3000);
  mp.SetDeviceType(dtCDAudio);
  mp.SetFileName("D:");
  mp.Open();
  mp.SetTimeFormat(tfTMSF);
  EXPECT_EQ(mp.Tracks(), 2);
  EXPECT_EQ(mp.TrackLength(1), 0x000200);  // minutes low byte, then seconds, frames
  EXPECT_EQ(mp.TrackLength(2), 0x000300);
  EXPECT_EQ(mp.TrackPosition(2), Tmsf(2, 0, 0, 0));
  EXPECT_EQ(mp.Length(), 0x000500);

  mp.SetStartPos(Tmsf(2, 0, 1, 0));
  // From 1 s to 2 s and 30 frames. At 75 frames per second 30 frames are 400 ms, so the range
  // lasts 1400 ms and its note comes at 1400, within the 1500 advanced.
  mp.SetEndPos(Tmsf(2, 0, 2, 30));
  mp.SetNotify(true);
  mp.Play();
  EXPECT_EQ(mp.Position(), Tmsf(2, 0, 1, 0));
  clock.Advance(500);
  // 500 ms are 37.5 frames, and the position rounds down.
  EXPECT_EQ(mp.Position(), Tmsf(2, 0, 1, 37));
  clock.Advance(1000);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].first, 1400);
  EXPECT_EQ(notes[0].second, nvSuccessful);
  EXPECT_EQ(mp.Position(), Tmsf(2, 0, 2, 30));

  // A range that goes on into the next track carries on in the next file.
  notes.clear();
  mp.SetStartPos(Tmsf(1, 0, 1, 0));
  mp.SetEndPos(Tmsf(2, 0, 1, 0));
  mp.SetNotify(true);
  mp.Play();
  // This uses up the second that is left of track 1. The boundary reads as the start of track 2,
  // not the end of track 1, and no note may come until the whole range is done.
  clock.Advance(1000);
  EXPECT_EQ(mp.Position(), Tmsf(2, 0, 0, 0));
  EXPECT_TRUE(notes.empty());
  clock.Advance(1000);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, nvSuccessful);
  EXPECT_EQ(mp.Position(), Tmsf(2, 0, 1, 0));

  mp.SetPosition(Tmsf(1, 0, 0, 15));
  EXPECT_EQ(mp.Position(), Tmsf(1, 0, 0, 15));
}

TEST_F(MediaPlayerSim, ADriveWithoutADiscDoesNotOpen)
{
  TestDrives drives(root);
  drives.AddCdrom('E', "Audio CD", 1, false);
  drives.AddFixed('F');
  // An empty CD drive, a drive of another type and a letter without a drive.
  for (const char* name : {"E:", "F:", "Q:"}) {
    mp.SetDeviceType(dtCDAudio);
    mp.SetFileName(name);
    EXPECT_THROW(mp.Open(), EMCIDeviceError) << name;
  }
}

TEST_F(MediaPlayerSim, LineVolumesAreTheGainsOfTheDevices)
{
  // A line volume runs from 0 to 0xFFFF, and the gain is volume / 65535, so 0x8000 gives just over
  // 0.5. Files follow the wave line and discs the compact disc line, hence the two different
  // values.
  SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, 0x8000);
  SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 0x4000);
  EXPECT_EQ(GetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT), 0x8000);
  EXPECT_EQ(GetLineVolume(0x1234), 0);
  EXPECT_FALSE(HasMediaLine(0x1234));
  OpenFile("a.wav", 1000);
  mp.Play();
  EXPECT_NEAR(sim.Engine().LastGain(), 0x8000 / 65535.0, 1e-9);
  SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, 0xFFFF);
  mp.Play();
  EXPECT_NEAR(sim.Engine().LastGain(), 1.0, 1e-9);

  TestDrives drives(root);
  MakeToneWave(drives.AddCdrom('D', "Audio CD", 7) + "/t1.wav", 1000);
  TMediaPlayer cd;
  cd.SetDeviceType(dtCDAudio);
  cd.SetFileName("D:");
  cd.Open();
  cd.Play();
  EXPECT_NEAR(sim.Engine().LastGain(), 0x4000 / 65535.0, 1e-9);
  // Volumes belong to the lines and not to a player, so they are put back to full after use.
  SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 0xFFFF);
}

// A line moved while a long sound plays is heard at once, not at the next play command; a device
// that was made silent stays silent.
TEST_F(MediaPlayerSim, ALineVolumeChangeReachesTheSoundThatPlays)
{
  OpenFile("a.wav", 4000);
  mp.Play();
  clock.Advance(500);
  for (std::uint16_t volume : {0x2000, 0xC000}) {
    SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, volume);
    EXPECT_NEAR(sim.Engine().LastGain(), volume / 65535.0, 1e-9);
  }
  // The speaker line scales the others: about 0.75 * 0.5 = 0.375.
  SetLineVolume(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 0x8000);
  EXPECT_NEAR(sim.Engine().LastGain(), 0xC000 / 65535.0 * (0x8000 / 65535.0), 1e-9);
  SetLineVolume(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 0xFFFF);
  // The volume changes reached the running sound without restarting or moving it.
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_EQ(mp.Position(), 500);
  mp.SetSilent(true);
  // A silent player must ignore the new volume, so the gain stays exactly 0.
  SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, 0x4000);
  EXPECT_EQ(sim.Engine().LastGain(), 0.0);
  mp.SetSilent(false);
  SetLineVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, 0xFFFF);
  EXPECT_NEAR(sim.Engine().LastGain(), 1.0, 1e-9);
}

TEST_F(MediaPlayerSim, RecordsAtTheSetFormatAndSavesAWaveFile)
{
  mp.SetDeviceType(dtWaveAudio);
  mp.SetFileName("");
  mp.Open();
  TWaveFormat f;
  f.SamplesPerSec = 11025;
  // One channel of 8 bits takes one byte per sample, so the byte rate equals the sample rate.
  f.AvgBytesPerSec = 11025;
  f.BlockAlign = 1;
  f.BitsPerSample = 8;
  mp.SetWaveFormat(f);
  mp.SetNotify(true);
  mp.StartRecording();
  EXPECT_EQ(mp.Mode(), mpRecording);
  clock.Advance(400);
  EXPECT_EQ(mp.Position(), 400);
  mp.Stop();
  clock.Advance(1);
  ASSERT_EQ(notes.size(), 1u);
  // The recording had no end of its own, so stopping it counts as an abort, yet the sound recorded
  // so far is kept.
  EXPECT_EQ(notes[0].second, nvAborted);
  EXPECT_EQ(mp.Length(), 400);
  mp.Save("C:\\rec.wav");
  const std::string bytes = ReadHostBytes(root.DriveC() + "/rec.wav");
  // 400 ms at 11025 bytes per second are 4410 bytes after a 44-byte header. The header holds 4446
  // (5E 11), the file size less 8, and 4410 (3A 11) for the data.
  ASSERT_EQ(bytes.size(), 44u + 4410u);
  EXPECT_EQ(HexBytes(bytes.substr(0, 44)),
            "52 49 46 46 5E 11 00 00 57 41 56 45 66 6D 74 20 10 00 00 00 01 00 01 00 11 2B 00 00 11 2B 00 00 "
            "01 00 08 00 64 61 74 61 3A 11 00 00");
  // The recording plays back on the same device.
  mp.SetStartPos(100);
  mp.SetEndPos(300);
  mp.Play();
  clock.Advance(100);
  EXPECT_EQ(mp.Position(), 200);

  sim.Engine().FailRecording(true);
  // Unlike a failed play, a recording that cannot start throws at once.
  EXPECT_THROW(mp.StartRecording(), EMCIDeviceError);
}

TEST(WaveFile, OddChunksZeroRatesAndShortDataAreRead)
{
  TestRoot root;
  TWaveFormat f;
  std::string body = "RIFF----WAVE";
  body += std::string("LIST\x03\0\0\0abc\0", 12);  // odd chunk with its pad byte
  // Skips the 12 bytes of RIFF header and takes the chunk's 8-byte head with its 16 bytes of
  // format.
  body += WaveFileHeader(f, 100).substr(12, 24);    // "fmt " chunk
  body += std::string("data\x64\0\0\0", 8) + std::string(40, 'x');  // claims 100, holds 40
  WriteHostBytes(root.Host() + "/w.wav", body);
  TWaveFileInfo info;
  ASSERT_TRUE(ReadWaveFileInfo(root.Host() + "/w.wav", info));
  // 12 of RIFF header, 12 of LIST with its pad, 24 of format and 8 of data head make 56. Without
  // the pad byte the reader would look for the next chunk one byte early.
  EXPECT_EQ(info.DataOffset, 56u);
  // The size is cut to the bytes really present, and the length follows from it: 40000 / 11025
  // gives 3 ms.
  EXPECT_EQ(info.DataSize, 40u);
  EXPECT_EQ(info.LengthMs, 40 * 1000 / 11025);

  // A zero byte rate must give length 0 instead of a division by zero.
  f.AvgBytesPerSec = 0;
  WriteWaveFile(root.Host() + "/z.wav", f, "abcd");
  ASSERT_TRUE(ReadWaveFileInfo(root.Host() + "/z.wav", info));
  EXPECT_EQ(info.LengthMs, 0);
  EXPECT_FALSE(ReadWaveFileInfo(root.Host() + "/missing.wav", info));
}

}  // namespace
