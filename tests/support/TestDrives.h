#pragma once
// Drives of the test world beside C:: each gets the folder drive_<letter> in the test root and an
// entry in its drives.ini. Media go in and out as a user would put them.
#include "support/TestWorld.h"

#include <cstdint>
#include <string>

class TestDrives {
public:
  explicit TestDrives(const TestRoot& root) : root_(root) {}

  // Each returns the host folder of the drive's root (made when ready).
  std::string AddFixed(char letter, const std::string& label = "");
  std::string AddRemovable(char letter, const std::string& label, std::uint32_t serial, bool ready = true);
  std::string AddFloppy(char letter, bool ready = true);
  std::string AddCdrom(char letter, const std::string& label, std::uint32_t serial, bool ready = true);
  std::string AddRemote(char letter, const std::string& label = "");

  // Puts a medium with this label and serial number into the drive (its folder is kept).
  void Insert(char letter, const std::string& label, std::uint32_t serial);
  void Eject(char letter);

  std::string Folder(char letter) const;

private:
  std::string Add(char letter, int type, bool floppy, const std::string& label, std::uint32_t serial, bool ready);
  const TestRoot& root_;
};
