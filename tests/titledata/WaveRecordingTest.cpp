/*
 * Records 300 ms of virtual time through TMediaPlayer, saves it to the path from
 * WaveRecordingFile(), and checks that path and the saved file's permissions.
 */
#include "foundation/system/DataPath.h"
#include "platform/fs/HostPath.h"
#include "platform/media/MediaPlayer.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/WaveRecording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

TEST(WaveRecording, TheRecordingIsTheUsersOwnFile)
{
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  AnsiString appData;
  ASSERT_TRUE(GetSpecialFolderPath(nullptr, CSIDL_APPDATA, appData));
  EXPECT_EQ(WaveRecordingFile(), appData + "wwptrn$$.wav");
  std::filesystem::create_directories(HostPath(appData));

  TMediaPlayer mp;
  mp.SetDeviceType(dtWaveAudio);
  mp.Open();
  mp.StartRecording();
  clock.Advance(300);
  mp.Stop();
  mp.Save(WaveRecordingFile());
  struct stat st {};
  ASSERT_EQ(stat(HostPath(WaveRecordingFile()).c_str(), &st), 0);
  // The mask drops the file type bits; 0600 lets the owner read and write and gives group and
  // others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
