#pragma once
// The test world: a temporary Orva root for one test, removed afterwards, and helpers that read
// and write host files as raw bytes.
#include <string>

class TestRoot {
public:
  TestRoot();   // makes a fresh root with drive_c/ and points ORVA_ROOT at it; no host drives,
                // and the user's desktop and menus (ORVA_HOME_FOLDERS) in root/home
  ~TestRoot();  // removes it and restores the previous ORVA_ROOT
  TestRoot(const TestRoot&) = delete;
  TestRoot& operator=(const TestRoot&) = delete;

  const std::string& Host() const { return root_; }
  std::string DriveC() const { return root_ + "/drive_c"; }
  std::string HomeFolders() const { return root_ + "/home"; }

private:
  std::string root_;
  std::string oldRoot_;
  bool hadOldRoot_ = false;
  std::string oldMounts_;
  bool hadOldMounts_ = false;
  std::string oldHomeFolders_;
  bool hadOldHomeFolders_ = false;
};

// Whole host files as bytes; ReadHostBytes gives "" for a missing file, WriteHostBytes creates
// missing folders.
std::string ReadHostBytes(const std::string& hostPath);
void WriteHostBytes(const std::string& hostPath, const std::string& bytes);
bool HostFileExists(const std::string& hostPath);

// Hexadecimal text of bytes, "42 44 43 31", for readable failure messages.
std::string HexBytes(const std::string& bytes);
