/*
 * Checks the emulated Windows drive letters against a drive table that each test builds for
 * itself. A test either writes drives.ini by hand or lets TestDrives rewrite it, then asks the
 * drive functions for type, label, serial, readiness and space. The answers follow the table as it
 * stands at the time of the call, so a change to the file or to ORVA_MOUNTS shows in the next
 * query. Drives found among the host's mounts join the table's own on letters still free, without
 * being saved to it.
 */
#include "platform/fs/Drives.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(Drives, TableIsReadFromDrivesIni)
{
  TestRoot root;
  std::filesystem::create_directories(root.Host() + "/discs/q");
  WriteHostBytes(root.Host() + "/drives.ini",
                 "; test machine\n"
                 "[C]\nLabel=SYSTEM\nSerial=4660\n"
                 "[a]\nType=floppy\nPath=/nonexistent\n"
                 "[E]\nType=CDROM\nPath=discs/q\nLabel=Quodisc\nSerial=305419896\nReady=1\n"
                 "[F]\ntype=cdrom\nReady=0\n"
                 "[N]\nType=remote\nPath=" + root.Host() + "/discs\n"
                 "[bad]\nType=fixed\n");
  // Bit n stands for the nth letter counted from A as 0, so A, C, E, F and N set bits 0, 2, 4, 5
  // and 13. The section [a] counts as A, and [bad] adds no drive because its name is no single
  // letter.
  EXPECT_EQ(GetLogicalDrives(), (1u << 0) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 13));
  EXPECT_EQ(GetDriveType("A:\\"), DRIVE_REMOVABLE);
  EXPECT_EQ(GetDriveType("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(GetDriveType("e:"), DRIVE_CDROM);
  EXPECT_EQ(GetDriveType("N"), DRIVE_REMOTE);
  EXPECT_EQ(GetDriveType("Q:\\"), DRIVE_NO_ROOT_DIR);

  AnsiString label, fsName;
  std::uint32_t serial = 0, maxLen = 0;
  ASSERT_TRUE(GetVolumeInformation("E:\\", &label, &serial, &maxLen, &fsName));
  EXPECT_EQ(label, "Quodisc");
  EXPECT_EQ(serial, 305419896u);
  EXPECT_EQ(fsName, "CDFS");
  ASSERT_TRUE(GetVolumeInformation("C:\\", &label, &serial, nullptr, &fsName));
  EXPECT_EQ(label, "SYSTEM");
  EXPECT_EQ(serial, 4660u);
  EXPECT_EQ(fsName, "NTFS");
  // F: is in the table but holds no medium, while Q: is not in the table at all. Callers tell the
  // two apart by the error code.
  EXPECT_FALSE(GetVolumeInformation("F:\\", &label, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
  EXPECT_FALSE(GetVolumeInformation("Q:\\", &label, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  EXPECT_TRUE(DriveIsReady('C'));
  EXPECT_TRUE(DriveIsReady('e'));
  EXPECT_FALSE(DriveIsReady('A'));
  EXPECT_FALSE(DriveIsReady('F'));
  // The drive's folder is discs, and the name Q finds the host folder q because lookup ignores
  // letter case.
  EXPECT_EQ(HostPath("n:\\Q"), root.Host() + "/discs/q");
}

TEST(Drives, NamesAsTheShellShowsThem)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddFloppy('A', false);
  drives.AddCdrom('E', "Audio CD", 1);
  // This drive has a label but no medium, so the name shown below falls back to the drive type. G:
  // falls back too, being ready but with an empty label.
  drives.AddCdrom('F', "AUDIOCDEX", 2, false);
  drives.AddRemovable('G', "", 3);
  EXPECT_EQ(DriveDisplayName('C'), "ローカル ディスク (C:)");
  EXPECT_EQ(DriveDisplayName('A'), "3.5 インチ FD (A:)");
  EXPECT_EQ(DriveDisplayName('E'), "Audio CD (E:)");
  EXPECT_EQ(DriveDisplayName('F'), "CD ドライブ (F:)");
  EXPECT_EQ(DriveDisplayName('G'), "リムーバブル ディスク (G:)");
  EXPECT_EQ(DriveTypeName('e'), "CD ドライブ");
  EXPECT_EQ(DriveTypeName('Z'), "");
}

TEST(Drives, InsertAndEjectRewriteTheTable)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddCdrom('D', "First", 11, false);
  EXPECT_FALSE(DriveIsReady('D'));
  drives.Insert('D', "Second", 22);
  EXPECT_TRUE(DriveIsReady('D'));
  AnsiString label;
  std::uint32_t serial = 0;
  ASSERT_TRUE(GetVolumeInformation("D:\\", &label, &serial, nullptr, nullptr));
  EXPECT_EQ(label, "Second");
  EXPECT_EQ(serial, 22u);
  drives.Eject('D');
  EXPECT_FALSE(DriveIsReady('D'));
  // Only drives with removable media can be ejected, and C: can be neither ejected nor removed.
  EXPECT_FALSE(EjectMedia('C'));
  EXPECT_FALSE(RemoveDrive('C'));
  EXPECT_TRUE(RemoveDrive('D'));
  EXPECT_EQ(GetDriveType("D:"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(ReadHostBytes(DrivesIniPath()).find("[D]"), std::string::npos);
}

TEST(Drives, HostMountsAddRemovableAndOpticalDrivesOnFreeLetters)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddFixed('D');
  std::filesystem::create_directories(root.Host() + "/disc");
  // Mount points are read from a file laid out as /proc/self/mounts, blanks escaped.
  WriteHostBytes(root.Host() + "/mounts",
                 "/dev/vda / ext4 rw 0 0\n"
                 "/dev/sdb1 /media/u/MY\\040STICK vfat rw 0 0\n"
                 "/dev/sr0 " + root.Host() + "/disc iso9660 ro 0 0\n"
                 "tmpfs /run tmpfs rw 0 0\n");
  // C: and D: are taken, so the optical drive gets E: and the stick F:. The escape \040 is an
  // octal blank, which must be decoded before the folder is used.
  setenv("ORVA_MOUNTS", (root.Host() + "/mounts").c_str(), 1);

  // Only folders under /media or /run/media count as removable media, so the test's copies do
  // not; the optical drive counts by its device.
  EXPECT_EQ(GetDriveType("E:"), DRIVE_CDROM);
  EXPECT_TRUE(DriveIsReady('E'));
  AnsiString label, fsName;
  ASSERT_TRUE(GetVolumeInformation("E:\\", &label, nullptr, nullptr, &fsName));
  EXPECT_EQ(label, "disc");
  EXPECT_EQ(fsName, "CDFS");
  TDriveEntry e;
  ASSERT_TRUE(FindDrive('E', e));
  EXPECT_EQ(e.Device, "/dev/sr0");
  EXPECT_TRUE(e.FromHost);
  // Media under /media come after the optical drives; the label is the mount folder's name.
  ASSERT_TRUE(FindDrive('F', e));
  EXPECT_EQ(e.Type, DRIVE_REMOVABLE);
  EXPECT_EQ(e.HostFolder, "/media/u/MY STICK");
  EXPECT_EQ(e.Label, "MY STICK");
  EXPECT_EQ(e.FileSystem, "FAT32");

  // A host drive is not written into drives.ini.
  drives.AddFixed('G');
  // Adding G: has just rewritten the file while the host drives were listed, which is the moment
  // they could have leaked into it.
  EXPECT_EQ(ReadHostBytes(DrivesIniPath()).find("sr0"), std::string::npos);
  // The variable belongs to the whole process. With the value none the host's mounts are no longer
  // listed, and E: is free again at the next query.
  setenv("ORVA_MOUNTS", "none", 1);
  EXPECT_EQ(GetDriveType("E:"), DRIVE_NO_ROOT_DIR);
}

TEST(Drives, FreeSpaceOfReadyDrives)
{
  TestRoot root;
  TestDrives drives(root);
  drives.AddCdrom('E', "CD", 1);
  drives.AddRemovable('F', "USB", 2, false);
  std::uint64_t freeBytes = 0, total = 0;
  ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\Orva", &freeBytes, &total, nullptr));
  EXPECT_GT(total, 0u);
  EXPECT_GT(freeBytes, 0u);
  // These functions number drives from A as 1, so 3 is C:, 6 is F: and 26 is Z:.
  EXPECT_GT(DiskFree(3), 0);
  // Drive 0 is the current drive, C:; other programs writing meanwhile move the figure a little.
  EXPECT_NEAR(static_cast<double>(DiskFree(0)), static_cast<double>(DiskFree(3)), 256.0 * 1024 * 1024);
  EXPECT_EQ(DiskFree(6), -1);   // F: has no medium
  EXPECT_EQ(DiskFree(26), -1);  // Z: is unknown
  ASSERT_TRUE(GetDiskFreeSpaceEx("E:\\", &freeBytes, &total, nullptr));
  // A disc in a CD-ROM drive is ready yet has no room, so the call succeeds with 0 free bytes. A
  // missing medium gives -1 from DiskFree instead.
  EXPECT_EQ(freeBytes, 0u);
  std::uint32_t spc = 0, bps = 0, freeClusters = 0, totalClusters = 0;
  ASSERT_TRUE(GetDiskFreeSpace("C:\\", &spc, &bps, &freeClusters, &totalClusters));
  EXPECT_EQ(bps, 512u);
  EXPECT_GT(totalClusters, 0u);
}

} // namespace
