/*
 * Plays simulated media on a virtual clock, so that positions, notifications and errors can be
 * checked to the millisecond. A test fills the media list with AddMedia and then sets a packed
 * start position, which selects the entry numbered in it and opens its file or drive; the end
 * position and PlayRetry follow. Advancing the clock moves the position and delivers the
 * notifications, which the fixture records with their time, while plain messages are collected
 * instead of shown. The last test covers the volumes of the mixer lines and uses no player.
 */
#include "titledata/media/OrvaMediaPlayer.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/text/Exceptions.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Members are built in order and destroyed in reverse, so the clock and the simulated media exist
// before the player and outlive it.
class OrvaPlayer : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  std::vector<std::pair<std::int64_t, TMPNotifyValues>> notes;
  std::vector<AnsiString> messages;
  TPlainMessageHook oldHook;

  void SetUp() override
  {
    mp.OnNotify = [this](TObject*) { notes.emplace_back(clock.Milliseconds(), mp.NotifyValue()); };
    oldHook = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
  }
  // The hook refers to this fixture, so the earlier one has to be back before the fixture is
  // destroyed.
  void TearDown() override { SetPlainMessageHook(oldHook); }

  // A virtual CD with two sound files of 3 and 4 seconds.
  void TwoFiles()
  {
    MakeToneWave(root.DriveC() + "/vcd/one.wav", 3000);
    MakeToneWave(root.DriveC() + "/vcd/two.wav", 4000);
    mp.SetMediaType(mtVirtualCD);
    // Packed positions number the entries from 1 in the order they are added: one.wav is 1,
    // two.wav is 2.
    mp.AddMedia("C:\\vcd\\one.wav", 3000, 0, mtfTrackMilliseconds);
    mp.AddMedia("C:\\vcd\\two.wav", 4000, 0, mtfTrackMilliseconds);
  }
  // The caller's sequence for one phrase.
  void PlayPhrase(TPlayCardPos start, TPlayCardPos end)
  {
    // The start goes first because it selects the entry; an end in a different entry is then cut
    // back to the start.
    mp.SetMStartPos(start);
    mp.SetMEndPos(end);
    mp.SetNotify(true);
    mp.PlayRetry();
  }
};

TEST_F(OrvaPlayer, PlaysAPhraseOfAMediaFileAndReportsPackedPositions)
{
  TwoFiles();
  PlayPhrase(MakePos(2, 1000), MakePos(2, 1600));
  EXPECT_EQ(mp.CurrentMedia(), 2);
  EXPECT_EQ(mp.MTimeFormat(), mtfTrackMilliseconds);
  EXPECT_EQ(mp.StartLength(), 1000);
  EXPECT_EQ(mp.PlayLength(), 600);
  clock.Advance(250);
  EXPECT_EQ(mp.MPosition(), MakePos(2, 1250));
  clock.Advance(400);
  ASSERT_EQ(notes.size(), 1u);
  // The notification carries the time at which the phrase ended, 600 ms, not the 650 ms the clock
  // was advanced to.
  EXPECT_EQ(notes[0], std::make_pair(std::int64_t(600), nvSuccessful));
  EXPECT_EQ(mp.MPosition(), MakePos(2, 1600));

  // The next phrase of the same file needs no new open; another file does.
  PlayPhrase(MakePos(2, 2000), MakePos(2, 2100));
  EXPECT_EQ(sim.Engine().Loads(), 1);
  int changes = 0;
  mp.OnMediaChange = [&](TObject*) { ++changes; };
  PlayPhrase(MakePos(1, 500), MakePos(1, 700));
  EXPECT_EQ(sim.Engine().Loads(), 2);
  EXPECT_EQ(changes, 1);
  clock.Advance(1000);
  // The clock runs well past the phrase, but the position stays at its end.
  EXPECT_EQ(mp.MPosition(), MakePos(1, 700));
}

TEST_F(OrvaPlayer, AnEndInAnotherEntryEndsWhereThePhraseStarts)
{
  TwoFiles();
  PlayPhrase(MakePos(1, 1000), MakePos(2, 500));
  // The end becomes the start's own 1000, not the 500 of the other entry. The range is empty and
  // still ends with a successful notification.
  EXPECT_EQ(mp.EndPos(), 1000);
  clock.Advance(1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, nvSuccessful);
  EXPECT_EQ(mp.MPosition(), MakePos(1, 1000));
}

TEST_F(OrvaPlayer, UnknownAndPlaceholderEntriesSelectNothingToPlay)
{
  TwoFiles();
  mp.AddMedia("C:\\vcd\\nil", 0, 0, mtfTrackMilliseconds);
  mp.SetMStartPos(MakePos(9, 100));
  // The two cases can be told apart: 0 for a number beyond the list, -1 for a placeholder entry.
  // Neither opens a device or shows a message.
  EXPECT_EQ(mp.CurrentMedia(), 0);
  EXPECT_EQ(mp.DeviceID(), 0u);
  mp.SetMStartPos(MakePos(3, 100));
  EXPECT_EQ(mp.CurrentMedia(), -1);
  EXPECT_EQ(mp.DeviceID(), 0u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(OrvaPlayer, AMissingFileLeavesNothingOfTheEntryBeforePlaying)
{
  TwoFiles();
  mp.AddMedia("C:\\vcd\\gone.wav", 0, 0, mtfTrackMilliseconds);
  PlayPhrase(MakePos(1, 0), MakePos(1, 2000));
  clock.Advance(100);
  // Selecting the missing file does not throw. It closes the playing device and keeps the reason
  // in Error; the exception comes only from the calls that need a device.
  mp.SetMStartPos(MakePos(3, 100));
  EXPECT_EQ(mp.CurrentMedia(), 3);
  EXPECT_EQ(mp.DeviceID(), 0u) << "the previous file must not play on as if it were this one";
  EXPECT_EQ(mp.Error(), MCIERR_FILE_NOT_FOUND);
  EXPECT_THROW(mp.PlayRetry(), EMCIDeviceError);
  EXPECT_THROW(mp.MPosition(), EMCIDeviceError);
  EXPECT_TRUE(messages.empty());
  clock.Advance(1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, nvAborted);
  // The entry before opens again for its next phrase.
  PlayPhrase(MakePos(1, 0), MakePos(1, 300));
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_EQ(mp.CurrentMedia(), 1);
}

TEST_F(OrvaPlayer, AFileThatFailsToOpenLeavesNoDeviceOfTheEntryBefore)
{
  TwoFiles();
  PlayPhrase(MakePos(1, 0), MakePos(1, 2000));
  clock.Advance(100);
  // Unlike in the test before, the file exists and it is the engine that refuses to load it; the
  // outcome for the caller is the same.
  sim.Engine().FailLoad(root.DriveC() + "/vcd/two.wav");
  mp.SetMStartPos(MakePos(2, 1000));
  EXPECT_EQ(mp.CurrentMedia(), 2);
  EXPECT_EQ(mp.DeviceID(), 0u) << "the previous file must not play on as if it were this one";
  EXPECT_THROW(mp.PlayRetry(), EMCIDeviceError);
  EXPECT_TRUE(messages.empty());
  clock.Advance(1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, nvAborted);
}

TEST_F(OrvaPlayer, PlayRetryInsistsTenTimesAtMost)
{
  TwoFiles();
  sim.Engine().FailNextStarts(3);
  PlayPhrase(MakePos(1, 0), MakePos(1, 500));
  EXPECT_EQ(mp.Mode(), mpPlaying);
  // Three failed starts and the one that played.
  EXPECT_EQ(sim.Engine().PlayCommands(), 4);
  // The range applied to the first command only: the retry that started plays on from where the
  // device stands, and the caller's own watch ends the phrase.
  clock.Advance(1000);
  EXPECT_EQ(mp.MPosition(), MakePos(1, 1000));

  sim.Engine().FailNextStarts(50);
  PlayPhrase(MakePos(1, 0), MakePos(1, 500));
  EXPECT_EQ(mp.Mode(), mpStopped);
  // The first command and ten retries make 11, on top of the 4 counted above.
  EXPECT_EQ(sim.Engine().PlayCommands(), 4 + 11);
}

TEST_F(OrvaPlayer, PlayRetryNotifiesOnlyTheEndOfTheStartThatPlays)
{
  TwoFiles();
  sim.Engine().FailNextStarts(3);
  PlayPhrase(MakePos(1, 0), MakePos(1, 500));
  clock.Advance(5000);
  ASSERT_EQ(notes.size(), 1u);
  // The end at 500 was lost with the first command, so the only notification comes at the end of
  // the 3000 ms file.
  EXPECT_EQ(notes[0], std::make_pair(std::int64_t(3000), nvSuccessful));

  notes.clear();
  sim.Engine().FailNextStarts(50);
  PlayPhrase(MakePos(1, 0), MakePos(1, 500));
  clock.Advance(5000);
  EXPECT_TRUE(notes.empty()) << "a start that never plays gives up silently";
}

TEST_F(OrvaPlayer, SkipsOnAnAudioCdStepFramesWithinTheTrack)
{
  TestDrives drives(root);
  const std::string folder = drives.AddCdrom('D', "Audio CD", 0x5678);
  MakeToneWave(folder + "/Track01.wav", 2000);
  // Longer than a minute, so that skips can cross from seconds into minutes.
  MakeToneWave(folder + "/Track02.wav", 70000);
  mp.SetMediaType(mtAudioCD);
  // The length is packed with track 0. 1333 is the frame duration in hundredths of a millisecond:
  // 13.33 ms, or 75 frames a second.
  mp.AddMedia("D:", MakeTmsf(0, 0, 2, 0), 1333, mtfTMSF);
  mp.AddMedia("D:", MakeTmsf(0, 1, 10, 0), 1333, mtfTMSF);
  mp.SetMStartPos(MakeTmsf(2, 0, 0, 0));
  ASSERT_EQ(mp.MTimeFormat(), mtfTMSF);
  struct Case {
    TPlayCardPos from;
    float back;
    TPlayCardPos to;
  };
  // Half a second is 37.5 frames, taken as 38: 6 s is frame 450, and 450 - 38 = 412 is 5 s and 37
  // frames. A negative step back moves forward, carrying 59 s into the next minute.
  const Case cases[] = {
      {MakeTmsf(2, 0, 6, 0), 2.0f, MakeTmsf(2, 0, 4, 0)},
      {MakeTmsf(2, 1, 0, 10), 1.0f, MakeTmsf(2, 0, 59, 10)},
      {MakeTmsf(2, 0, 6, 0), 0.5f, MakeTmsf(2, 0, 5, 37)},  // 37.5 frames, rounded away from 0
      {MakeTmsf(2, 0, 1, 0), 10.0f, MakeTmsf(2, 0, 0, 0)},  // never before the track's start
      {MakeTmsf(2, 0, 59, 50), -1.0f, MakeTmsf(2, 1, 0, 50)},
  };
  for (const Case& c : cases) {
    mp.SetPosition(c.from);
    mp.SkipBack(c.back);
    EXPECT_EQ(mp.Position(), c.to) << std::hex << c.from << " back " << c.back;
  }
  mp.SetPosition(MakeTmsf(2, 0, 6, 0));
  mp.SkipForward(3);
  EXPECT_EQ(mp.Position(), MakeTmsf(2, 0, 9, 0));
}

TEST_F(OrvaPlayer, PlaysAPhraseOfAFolderAudioCd)
{
  TestDrives drives(root);
  const std::string folder = drives.AddCdrom('D', "Audio CD", 0x5678);
  MakeToneWave(folder + "/Track01.wav", 2000);
  MakeToneWave(folder + "/Track02.wav", 3000);
  mp.SetMediaType(mtAudioCD);
  mp.AddMedia("D:", MakeTmsf(0, 0, 2, 0), 1333, mtfTMSF);
  mp.AddMedia("D:", MakeTmsf(0, 0, 3, 0), 1333, mtfTMSF);
  PlayPhrase(MakeTmsf(2, 0, 1, 0), MakeTmsf(2, 0, 1, 30));
  EXPECT_EQ(mp.MTimeFormat(), mtfTMSF);
  // 30 frames at 75 a second last 400 ms, so after 200 ms the device stands 15 frames into the
  // phrase.
  EXPECT_EQ(mp.PlayLength(), 30);
  clock.Advance(200);
  EXPECT_EQ(mp.MPosition(), MakeTmsf(2, 0, 1, 15));
  clock.Advance(300);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], std::make_pair(std::int64_t(400), nvSuccessful));
  EXPECT_EQ(mp.MPosition(), MakeTmsf(2, 0, 1, 30));
  // Track 1 is on the same device: no reopen.
  PlayPhrase(MakeTmsf(1, 0, 0, 0), MakeTmsf(1, 0, 0, 10));
  EXPECT_EQ(mp.CurrentMedia(), 1);
}

TEST_F(OrvaPlayer, ACdThatDoesNotOpenIsReported)
{
  TestDrives drives(root);
  drives.AddCdrom('E', "Audio CD", 1, false);
  mp.SetMediaType(mtAudioCD);
  mp.AddMedia("E:", MakeTmsf(0, 1, 0, 0), 1333, mtfTMSF);
  mp.SetMStartPos(MakeTmsf(1, 0, 0, 0));
  // A media file that is missing only sets Error; a drive that does not open also shows a message.
  // The entry stays selected in both cases.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], AnsiString("このファイルが開けません\r\n\r\nE:\r\n\r\n") +
                             "他のプロセスで利用している場合には、それを中止してください\r\n\r\n");
  EXPECT_EQ(mp.CurrentMedia(), 1);
}

TEST_F(OrvaPlayer, MediaListUnitsAndOffsets)
{
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\a.wav", 10000, 0, mtfTrackMilliseconds);
  mp.AddMedia("C:\\v.avi", 900, 6667, mtfFrames);  // 15 frames a second
  mp.AddMedia("D:", MakeTmsf(0, 3, 0, 0), 1333, mtfTMSF);
  // The Media... getters count entries from 0, while UnitsToMs, MsToUnitsOf and packed positions
  // count from 1: index 1 here is entry 2 below. An index outside the list gives a default, and an
  // unknown entry leaves the value unconverted.
  EXPECT_EQ(mp.MediaMillPerFrame(0), 1000.0);
  EXPECT_DOUBLE_EQ(mp.MediaMillPerFrame(1), 66.67);
  EXPECT_EQ(mp.MediaMillPerFrame(7), 0.0);
  EXPECT_EQ(mp.MediaTimeFormat(-1), mtfTrackMilliseconds);
  EXPECT_EQ(mp.MediaFile(3), "");
  EXPECT_EQ(mp.MediaLength(1), 900);
  EXPECT_EQ(mp.UnitsToMs(1234, 1), 1234);
  EXPECT_EQ(mp.MsToUnitsOf(1234, 1), 1234);
  EXPECT_EQ(mp.UnitsToMs(15, 2), 1000);
  EXPECT_EQ(mp.MsToUnitsOf(1000, 2), 15);
  EXPECT_EQ(mp.MsToUnitsOf(1000, 9), 1000);

  // The offset is in milliseconds and the result is held between 0 and the entry's length: 5000 ms
  // from frame 890 is 75 frames, cut to 900. On the CD entry only whole seconds count, so 2500 ms
  // moves 2 s and keeps frame 5. An unknown entry leaves the position as it was.
  EXPECT_EQ(mp.OffsetPosition(MakePos(1, 2000), -5000), MakePos(1, 0));
  EXPECT_EQ(mp.OffsetPosition(MakePos(1, 9000), 5000), MakePos(1, 10000));
  EXPECT_EQ(mp.OffsetPosition(MakePos(2, 100), 1000), MakePos(2, 115));
  EXPECT_EQ(mp.OffsetPosition(MakePos(2, 890), 5000), MakePos(2, 900));
  EXPECT_EQ(mp.OffsetPosition(MakeTmsf(3, 1, 0, 5), 2500), MakeTmsf(3, 1, 2, 5));
  EXPECT_EQ(mp.OffsetPosition(MakePos(5, 100), 1000), MakePos(5, 100));

  TSplitPosition s;
  mp.SplitPosition(MakeTrackMsPos(1, 2, 3, 456), s);
  EXPECT_EQ(s.Minute * 10000 + s.Second * 1000 + s.FrameOrMs, 23456);
  mp.SplitPosition(MakePos(2, 77), s);
  EXPECT_EQ(s.FrameOrMs, 77);
  EXPECT_EQ(mp.MakePosition(1, 2, 3, 456), MakeTrackMsPos(1, 2, 3, 456));
  // A frame entry has no minutes or seconds, so the two 9s are ignored.
  EXPECT_EQ(mp.MakePosition(2, 9, 9, 77), MakePos(2, 77));
  EXPECT_EQ(mp.MakePosition(3, 1, 2, 3), MakeTmsf(3, 1, 2, 3));

  // Closed: the media kind of the file name decides.
  mp.SetFileName("C:\\x.wmv");
  EXPECT_EQ(mp.MTimeFormat(), mtfTrackMilliseconds);
  mp.SetFileName("C:\\x.avi");
  EXPECT_EQ(mp.MTimeFormat(), mtfFrames);
  // With no device open there is no usable rate, and the largest int is returned; do not multiply
  // by it.
  EXPECT_EQ(mp.UnitsPerSecond(), 2147483647);
  // The media type outranks the file name, which is still that of the video.
  mp.SetMediaType(mtAudioCD);
  EXPECT_EQ(mp.MTimeFormat(), mtfTMSF);
}

TEST_F(OrvaPlayer, SpansAndSkipsOnAFrameMedium)
{
  TSimMediaEngine::TSimMedia video{60000, 14, 320, 240};
  WriteHostBytes(root.DriveC() + "/v.avi", "v");
  sim.Engine().SetMedia(root.DriveC() + "/v.avi", video);
  mp.SetMediaType(mtVirtualCD);
  // 840 frames of 71.43 ms are 60 seconds at 14 frames a second.
  mp.AddMedia("C:\\v.avi", 840, 7143, mtfFrames);
  mp.SetSpan(MakePos(1, 100), 3);
  EXPECT_EQ(mp.MTimeFormat(), mtfFrames);
  EXPECT_EQ(mp.IsVideo(), true);
  EXPECT_EQ(mp.StartPos(), 100);
  // The span is in seconds: 100 + 3 * 14 = 142. StartPos and EndPos are plain frames without the
  // entry number.
  EXPECT_EQ(mp.EndPos(), 142);
  mp.SetPosition(20);
  mp.SkipBack(2.0f);
  // Two seconds are 28 frames, more than the 20 before the position, so the skip stops at 0.
  EXPECT_EQ(mp.Position(), 0);
  mp.SkipForward(1);
  EXPECT_EQ(mp.Position(), 14);
}

TEST(Mixer, LineVolumesReadBackAndUnknownLinesChangeNothing)
{
  const std::uint16_t old = GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  EXPECT_EQ(SetMixerVolume(0x8000, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT), 0);
  EXPECT_EQ(GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT), 0x8000);
  SetMixerVolume(0x12345, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  // Only the low 16 bits of the volume are kept.
  EXPECT_EQ(GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC), 0x2345);
  SetMixerVolume(0x1000, 0x1009);
  EXPECT_EQ(GetMixerVolume(0x1009), 0);
  // Puts back the wave volume read at the start, since this test changed it.
  SetMixerVolume(old, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  SetMixerVolume(0xFFFF, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
}

}  // namespace
