#pragma once
// The drive table: the drive letters the system sees and the host folders behind them, much as
// Wine's dosdevices. C: is always the folder drive_c/ of the Orva root. Further drives are listed
// in drives.ini beside it; removable media mounted under /media or /run/media and the host's
// optical drives are added after them, on the first free letters from D: on.
//
// drives.ini is UTF-8 text (it names host folders), one section per drive letter:
//
//   [D]
//   Type=cdrom            ; fixed, removable, floppy, cdrom, remote or ramdisk
//   Path=discs/quodisc    ; the host folder of its root: absolute, or relative to the Orva root
//   Label=Quodisc         ; volume label
//   Serial=305419896      ; volume serial number, decimal
//   FileSystem=CDFS       ; optional; by type: NTFS, FAT32, FAT, CDFS, NTFS, FAT
//   Ready=1               ; 0: the drive has no medium (a drive letter without a disc)
//   Device=discs/demo.cue ; optional, cdrom only: the drive's disc is read from a host device
//                         ; or a CUE sheet (absolute, or relative to the Orva root) while Path
//                         ; is empty
//
// A cdrom drive whose disc has no folder (an audio CD is never mounted: it has no file system) is
// asked for its disc: an audio CD makes it ready with the label "Audio CD", file system "CDFS" and
// the key of its table of contents as serial number (see DrivesCd.h); no disc, or a disc that is
// no audio CD, leaves it not ready.
//
// A [C] section may give C:'s Label, Serial and FileSystem; its Type and Path are fixed. Lines
// starting with ";" are comments. Tests and the eject command change the table through the
// functions below, which rewrite the file.
//
// The environment variable ORVA_MOUNTS names the mount table to read instead of
// /proc/self/mounts ("none": no host drives at all; the optical drives under /sys/block are then
// not looked for either). The test world sets it to "none".
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <string>
#include <vector>

enum : int {
  DRIVE_UNKNOWN = 0,
  DRIVE_NO_ROOT_DIR = 1,
  DRIVE_REMOVABLE = 2,
  DRIVE_FIXED = 3,
  DRIVE_REMOTE = 4,
  DRIVE_CDROM = 5,
  DRIVE_RAMDISK = 6,
};

struct TDriveEntry {
  char Letter = 'C';        // 'A'..'Z'
  int Type = DRIVE_FIXED;   // DRIVE_*
  bool Floppy = false;      // a removable drive that is a floppy drive (never probed)
  std::string HostFolder;   // host path of the root; empty while no medium is in
  AnsiString Label;         // CP932
  std::uint32_t Serial = 0;
  AnsiString FileSystem;    // "NTFS", "FAT32", "CDFS", ...
  bool Ready = true;        // a medium is in
  std::string Device;       // host device of an optical drive ("/dev/sr0") or a CUE sheet, else empty
  bool FromHost = false;    // found from the host's mounts, not listed in drives.ini
  std::uint32_t AudioSectors = 0;  // an audio CD without a folder is in: its length in sectors
};

// Every drive, by letter.
std::vector<TDriveEntry> DriveTable();
// The entry of one letter (either case); false when the table has no such drive.
bool FindDrive(char letter, TDriveEntry& entry);

// Bit 0 = A:, bit 2 = C:, ...
std::uint32_t GetLogicalDrives();
// The kind of the drive of a root ("D:\", "D:" or "D"); DRIVE_NO_ROOT_DIR for a letter that the
// table does not have.
int GetDriveType(const AnsiString& root);
// Whether the drive has a medium whose folder is there, or an audio CD; found without messages.
bool DriveIsReady(char letter);
// Label, serial number, longest name and file-system name of a drive's volume (any argument may
// be null). False with ERROR_NOT_READY for a drive without a medium, ERROR_PATH_NOT_FOUND for an
// unknown letter.
bool GetVolumeInformation(const AnsiString& root, AnsiString* label, std::uint32_t* serial,
                          std::uint32_t* maxNameLength, AnsiString* fileSystem);
// Names as the shell shows them: "Quodisc (D:)", "ローカル ディスク (C:)"; "リムーバブル ディスク",
// "CD ドライブ"; a floppy drive shows as "3.5 インチ FD (A:)" of type "フロッピー ディスク ドライブ".
// Empty for an unknown letter.
AnsiString DriveDisplayName(char letter);
AnsiString DriveTypeName(char letter);

// Free space. The root may be any path on the drive. A CD-ROM has no free space.
bool GetDiskFreeSpaceEx(const AnsiString& root, std::uint64_t* freeToCaller, std::uint64_t* total,
                        std::uint64_t* totalFree);
// The same in clusters of 8 sectors of 512 bytes (2048 on a CD-ROM), the counts held to 32 bits
// as the old call holds them.
bool GetDiskFreeSpace(const AnsiString& root, std::uint32_t* sectorsPerCluster,
                      std::uint32_t* bytesPerSector, std::uint32_t* freeClusters,
                      std::uint32_t* totalClusters);
// drive 0 = the current directory's drive, 1 = A:, 3 = C:; -1 when the drive is unknown or not ready.
std::int64_t DiskFree(int drive);
std::int64_t DiskSize(int drive);

// Changes to drives.ini (the host-found drives cannot be changed, except by EjectMedia).
bool AddDrive(const TDriveEntry& entry);        // adds or replaces the letter's entry
bool RemoveDrive(char letter);
bool InsertMedia(char letter, const std::string& hostFolder, const AnsiString& label, std::uint32_t serial);
// Takes the medium out: a drive of the table becomes not ready; a host optical drive is asked to
// open its tray. False for a fixed drive or an unknown letter.
bool EjectMedia(char letter);
// Closes the tray of a CD-ROM drive: a host optical drive is asked to close it; a drive of the
// table that kept its medium (its folder or disc image) while the tray was open becomes ready
// again. False for any other drive or an unknown letter.
bool CloseTray(char letter);

// The host path of drives.ini.
std::string DrivesIniPath();
