/*
 * Registers extra drives for a test and changes their media, throwing when the drive layer
 * refuses. The typed Add functions differ only in the values they hand to the private Add, which
 * makes the host folder and then the entry. The object itself holds only a reference to the test
 * root, which must therefore outlive it.
 */
#include "support/TestDrives.h"

#include "platform/fs/Drives.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

std::string TestDrives::Folder(char letter) const
{
  // The cast matters because tolower is undefined for negative char values; 'D' and 'd' both give
  // drive_d.
  return root_.Host() + "/drive_" + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

std::string TestDrives::Add(char letter, int type, bool floppy, const std::string& label, std::uint32_t serial, bool ready)
{
  TDriveEntry e;
  e.Letter = letter;
  e.Type = type;
  e.Floppy = floppy;
  e.HostFolder = Folder(letter);
  e.Label = label;   // test labels are ASCII, the same bytes in both code pages
  e.Serial = serial;
  e.Ready = ready;
  // Made even for a drive that is not ready, so the returned path exists either way.
  std::filesystem::create_directories(e.HostFolder);
  if (!AddDrive(e))
    throw std::runtime_error("cannot add a test drive");
  return e.HostFolder;
}

std::string TestDrives::AddFixed(char letter, const std::string& label) { return Add(letter, DRIVE_FIXED, false, label, 0x1234, true); }
std::string TestDrives::AddRemovable(char letter, const std::string& label, std::uint32_t serial, bool ready)
{
  return Add(letter, DRIVE_REMOVABLE, false, label, serial, ready);
}
std::string TestDrives::AddFloppy(char letter, bool ready) { return Add(letter, DRIVE_REMOVABLE, true, "", 0, ready); }
std::string TestDrives::AddCdrom(char letter, const std::string& label, std::uint32_t serial, bool ready)
{
  return Add(letter, DRIVE_CDROM, false, label, serial, ready);
}
std::string TestDrives::AddRemote(char letter, const std::string& label) { return Add(letter, DRIVE_REMOTE, false, label, 0, true); }

void TestDrives::Insert(char letter, const std::string& label, std::uint32_t serial)
{
  // An existing folder and its files are left alone, so what a test put there beforehand is on the
  // inserted medium.
  std::filesystem::create_directories(Folder(letter));
  if (!InsertMedia(letter, Folder(letter), label, serial))
    throw std::runtime_error("cannot insert a test medium");
}

void TestDrives::Eject(char letter)
{
  if (!EjectMedia(letter))
    throw std::runtime_error("cannot eject a test medium");
}
