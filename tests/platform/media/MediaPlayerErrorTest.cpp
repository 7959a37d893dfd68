/*
 * Checks that a failing media command both throws and leaves its MCI error number on the player,
 * and that the next successful command resets it to 0. The fixture sets up wave files and three
 * drives: D with an audio disc, E without a disc and F as a fixed disk. Faults such as an
 * unplayable file or a held drive are switched on in the simulated engine.
 */
#include "platform/media/MediaPlayer.h"
#include "platform/text/Exceptions.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class MediaPlayerError : public ::testing::Test {
protected:
  // Order matters here: drives is built from root, and mp comes last so that it is destroyed
  // before the engine and clock.
  TestRoot root;
  TestDrives drives{root};
  TVirtualClock clock{0};
  SimMediaScope sim;
  TMediaPlayer mp;

  void SetUp() override
  {
    MakeToneWave(root.DriveC() + "/m/a.wav", 1000);
    MakeToneWave(root.DriveC() + "/m/b.wav", 500);
    MakeToneWave(drives.AddCdrom('D', "Audio CD", 1) + "/Track01.wav", 1000);
    drives.AddCdrom('E', "Audio CD", 2, false);
    drives.AddFixed('F');
  }
  void Use(TMPDeviceTypes type, const AnsiString& name)
  {
    mp.SetDeviceType(type);
    mp.SetFileName(name);
  }
};

TEST_F(MediaPlayerError, EachFailureKeepsItsNumberUntilTheNextCommand)
{
  // The cases share one player and run in order. The first needs a player that was never opened,
  // and faults set in the engine stay on, so the recording case uses b.wav after a.wav was made to
  // fail.
  struct Case {
    const char* what;
    std::function<void()> command;
    int error;
  } cases[] = {
    {"command without a device", [&] { mp.Play(); }, MCIERR_INVALID_DEVICE_ID},
    {"missing file", [&] { Use(dtAutoSelect, "C:\\m\\none.wav"); mp.Open(); }, MCIERR_FILE_NOT_FOUND},
    {"file no engine plays",
     [&] {
       sim.Engine().FailLoad(root.DriveC() + "/m/a.wav");
       Use(dtAutoSelect, "C:\\m\\a.wav");
       mp.Open();
     },
     MCIERR_INVALID_FILE},
    {"no CD drive", [&] { Use(dtCDAudio, "F:"); mp.Open(); }, MCIERR_INVALID_DEVICE_NAME},
    {"CD drive without a disc", [&] { Use(dtCDAudio, "E:"); mp.Open(); }, MCIERR_DEVICE_NOT_READY},
    {"CD drive held by another program",
     [&] {
       sim.Engine().HoldCdDrive('D', true);
       Use(dtCDAudio, "d:");
       mp.Open();
     },
     MCIERR_MUST_USE_SHAREABLE},
    {"time format the device lacks",
     [&] {
       Use(dtWaveAudio, "");
       mp.Open();
       mp.SetTimeFormat(tfTMSF);
     },
     MCIERR_BAD_TIME_FORMAT},
    {"recording a file",
     [&] {
       Use(dtAutoSelect, "C:\\m\\b.wav");
       mp.Open();
       mp.StartRecording();
     },
     MCIERR_UNSUPPORTED_FUNCTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(c.command(), EMCIDeviceError);
    EXPECT_EQ(c.error, mp.Error());
    // Close must succeed even after a failed open, and leaves the player ready for the next case.
    mp.Close();
    EXPECT_EQ(0, mp.Error());
  }
}

TEST_F(MediaPlayerError, AHeldCdDriveOpensWhenShared)
{
  sim.Engine().HoldCdDrive('D', true);
  Use(dtCDAudio, "D:");
  ASSERT_THROW(mp.Open(), EMCIDeviceError);
  EXPECT_EQ(MCIERR_MUST_USE_SHAREABLE, mp.Error());
  mp.SetShareable(true);
  mp.Open();
  EXPECT_EQ(0, mp.Error());
  EXPECT_EQ(1, mp.Tracks());
  // A command that fails and the next that succeeds.
  EXPECT_THROW(mp.TrackLength(5), EMCIDeviceError);
  EXPECT_EQ(MCIERR_OUTOFRANGE, mp.Error());
  // Reading the position is a command too, so its success clears the error.
  mp.Position();
  EXPECT_EQ(0, mp.Error());
}

}  // namespace
