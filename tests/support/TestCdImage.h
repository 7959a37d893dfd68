#pragma once
// Audio-CD images of the test world: a CUE sheet and its BIN file of raw CD sectors (2352 bytes:
// 1/75 s of 44.1 kHz 16-bit stereo audio), which libcdio and mpv read as they read a disc.
#include <string>
#include <vector>

struct TestCdTrack {
  int Sectors = 75;   // 75 sectors a second
  bool Audio = true;  // false: a data track (MODE1/2352, zeros)
};

// Writes <folder>/<name>.cue and <name>.bin, each audio track a tone of its own pitch; returns the
// CUE sheet's host path.
std::string MakeCdImage(const std::string& folder, const std::string& name, const std::vector<TestCdTrack>& tracks);

// Adds a cdrom drive to drives.ini whose disc is read from the CUE sheet (no folder).
void AddCdImageDrive(char letter, const std::string& cuePath);
