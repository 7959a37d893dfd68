// Audio CDs in cdrom drives without a folder, read from CUE sheets as from a host drive.
#include "platform/fs/Drives.h"
#include "platform/fs/DrivesCd.h"
#include "platform/fs/WinErrors.h"
#include "support/TestCdImage.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class AudioCdDrive : public ::testing::Test {
protected:
  TestRoot root;
  std::string discs = root.Host() + "/discs";
};

TEST_F(AudioCdDrive, AnAudioDiscMakesTheDriveAReadyAudioCd)
{
  const std::string cue = MakeCdImage(discs, "three", {{150}, {225}, {113}});
  AddCdImageDrive('D', cue);

  TDriveEntry e;
  ASSERT_TRUE(FindDrive('D', e));
  EXPECT_TRUE(e.Ready);
  EXPECT_EQ(e.HostFolder, "");
  EXPECT_EQ(e.AudioSectors, 488u);
  EXPECT_TRUE(DriveIsReady('D'));
  EXPECT_EQ(GetDriveType("D:\\"), DRIVE_CDROM);
  AnsiString label, fsName;
  std::uint32_t serial = 0, maxLen = 0;
  ASSERT_TRUE(GetVolumeInformation("D:\\", &label, &serial, &maxLen, &fsName));
  EXPECT_EQ(label, "Audio CD");
  EXPECT_EQ(fsName, "CDFS");
  // FNV-1a over 3 and the track lengths 0:02:00, 0:03:00, 0:01:38 as packed MSF; a disc's key
  // is stored in titles' identities and must never change.
  EXPECT_EQ(serial, 0x8A1DF000u);
  EXPECT_EQ(DriveDisplayName('D'), "Audio CD (D:)");

  // The disc is full; its size is its sectors counted as CD-ROM sectors.
  std::uint64_t free = 1, total = 0, totalFree = 1;
  ASSERT_TRUE(GetDiskFreeSpaceEx("D:\\", &free, &total, &totalFree));
  EXPECT_EQ(free, 0u);
  EXPECT_EQ(totalFree, 0u);
  EXPECT_EQ(total, 488u * 2048u);
  EXPECT_EQ(DiskSize(4), 488 * 2048);
  std::uint32_t spc = 0, bps = 0, freeClusters = 1, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpace("D:\\", &spc, &bps, &freeClusters, &totalClusters));
  EXPECT_EQ(bps, 2048u);
  EXPECT_EQ(totalClusters, 488u / 8);
  EXPECT_EQ(freeClusters, 0u);
}

TEST_F(AudioCdDrive, OnlyADiscWithMusicFirstIsAnAudioCd)
{
  struct Case {
    const char* name;
    std::vector<TestCdTrack> tracks;
    bool audioCd;
  } cases[] = {
    {"music", {{75}, {90}}, true},
    {"extra", {{150}, {160}, {300, false}}, true},  // music first, then a data track
    {"data", {{300, false}}, false},
    {"datafirst", {{300, false}, {75}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddCdImageDrive('D', MakeCdImage(discs, c.name, c.tracks));
    TDriveEntry e;
    ASSERT_TRUE(FindDrive('D', e));
    EXPECT_EQ(e.Ready, c.audioCd);
    EXPECT_EQ(DriveIsReady('D'), c.audioCd);
    AnsiString label = "x";
    EXPECT_EQ(GetVolumeInformation("D:\\", &label, nullptr, nullptr, nullptr), c.audioCd);
    EXPECT_EQ(label, c.audioCd ? "Audio CD" : "x");
    if (!c.audioCd) {
      EXPECT_EQ(GetLastError(), static_cast<std::uint32_t>(ERROR_NOT_READY));
      EXPECT_EQ(DiskSize(4), -1);
      EXPECT_EQ(DriveDisplayName('D'), "CD ドライブ (D:)");
    }
  }
}

TEST_F(AudioCdDrive, TheDiscIsAskedForAgainWhenItChangesOrGoes)
{
  const std::string cue = MakeCdImage(discs, "disc", {{150}, {225}, {113}});
  AddCdImageDrive('D', cue);
  std::uint32_t first = 0, second = 0;
  ASSERT_TRUE(GetVolumeInformation("D:\\", nullptr, &first, nullptr, nullptr));

  // Another disc in the same place: another key.
  MakeCdImage(discs, "disc", {{150}, {225}, {160}, {300}});
  ASSERT_TRUE(GetVolumeInformation("D:\\", nullptr, &second, nullptr, nullptr));
  EXPECT_EQ(second, 0xA155269Eu);
  EXPECT_NE(first, second);

  // Taken out: not ready, no label.
  std::filesystem::remove(cue);
  TDriveEntry e;
  ASSERT_TRUE(FindDrive('D', e));
  EXPECT_FALSE(e.Ready);
  EXPECT_EQ(e.Label, "");
  EXPECT_FALSE(DriveIsReady('D'));

  // Put back, then ejected through the drive table: the drive stays empty and keeps its image.
  MakeCdImage(discs, "disc", {{150}, {225}, {113}});
  EXPECT_TRUE(DriveIsReady('D'));
  ASSERT_TRUE(EjectMedia('D'));
  EXPECT_FALSE(DriveIsReady('D'));
  ASSERT_TRUE(FindDrive('D', e));
  EXPECT_EQ(e.Device, cue);
  // Closing the tray puts the disc back in.
  ASSERT_TRUE(CloseTray('D'));
  EXPECT_TRUE(DriveIsReady('D'));
  // Only a CD-ROM drive has a tray.
  EXPECT_FALSE(CloseTray('C'));
  EXPECT_FALSE(CloseTray('Q'));
}

TEST_F(AudioCdDrive, DrivesIniNamesTheDeviceRelativeToTheRoot)
{
  MakeCdImage(discs, "rel", {{75}});
  WriteHostBytes(root.Host() + "/drives.ini", "[E]\nType=cdrom\nDevice=discs/rel.cue\n");
  TDriveEntry e;
  ASSERT_TRUE(FindDrive('E', e));
  EXPECT_EQ(e.Device, discs + "/rel.cue");
  EXPECT_TRUE(e.Ready);
  EXPECT_EQ(e.Label, "Audio CD");

  // Rewriting the table keeps the device, relative again.
  TestDrives drives(root);
  drives.AddFixed('F');
  const std::string ini = ReadHostBytes(root.Host() + "/drives.ini");
  EXPECT_NE(ini.find("[E]\nType=cdrom\nPath=\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Device=discs/rel.cue\n"), std::string::npos) << ini;
  ASSERT_TRUE(FindDrive('E', e));
  EXPECT_TRUE(e.Ready);
}

TEST(CdToc, TracksOfACueSheet)
{
  TestRoot root;
  const std::string cue = MakeCdImage(root.Host(), "toc", {{150}, {225}, {300, false}});
  TCdToc toc;
  std::string error;
  ASSERT_TRUE(ReadCdToc(cue, toc, error)) << error;
  ASSERT_EQ(toc.Tracks.size(), 3u);
  EXPECT_EQ(toc.Tracks[1].StartSector, 150);
  EXPECT_EQ(toc.Tracks[1].Sectors, 225u);
  EXPECT_TRUE(toc.Tracks[1].Audio);
  EXPECT_FALSE(toc.Tracks[2].Audio);
  EXPECT_EQ(toc.LeadOutSector, 675u);
  EXPECT_TRUE(toc.IsAudioDisc());

  EXPECT_FALSE(ReadCdToc(root.Host() + "/none.cue", toc, error));
  EXPECT_TRUE(toc.Tracks.empty());
  EXPECT_FALSE(ReadCdToc("/dev/null", toc, error));  // a device that is no CD drive
  EXPECT_FALSE(ReadCdToc("/nonexistent/sr9", toc, error));
  EXPECT_TRUE(IsCueSheet("/x/DISC.CUE"));
  EXPECT_FALSE(IsCueSheet("/dev/sr0"));
  // Minutes, seconds and frames, low byte first.
  EXPECT_EQ(MsfOfSectors(4500 * 2 + 75 * 3 + 4), 0x040302u);
}

}  // namespace
