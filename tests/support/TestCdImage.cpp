/*
 * Builds a raw disc image in memory, track after track, along with the cue text that tells where
 * each one starts, then writes both files. A running sector count ties the two together: it gives
 * a track's start time, then grows by that track's length. The returned cue path can go to
 * AddCdImageDrive, which registers it as a CD drive's device and throws if that is refused.
 */
#include "support/TestCdImage.h"

#include "platform/fs/Drives.h"
#include "support/TestWorld.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

std::string MakeCdImage(const std::string& folder, const std::string& name, const std::vector<TestCdTrack>& tracks)
{
  const int kSectorBytes = 2352, kFramesPerSector = kSectorBytes / 4;
  std::string bin, cue = "FILE \"" + name + ".bin\" BINARY\r\n";
  int sector = 0;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const TestCdTrack& t = tracks[i];
    char line[80];
    // The start is written as minutes, seconds and frames at 75 sectors a second, 4500 to the
    // minute: sector 4650 becomes 01:02:00.
    std::snprintf(line, sizeof line, "  TRACK %02d %s\r\n    INDEX 01 %02d:%02d:%02d\r\n", static_cast<int>(i + 1),
                  t.Audio ? "AUDIO" : "MODE1/2352", sector / 4500, sector / 75 % 60, sector % 75);
    cue += line;
    const std::size_t begin = bin.size();
    bin.resize(begin + static_cast<std::size_t>(t.Sectors) * kSectorBytes, '\0');
    // A data track keeps the zeros from resize but still counts for the pitch, so an audio track
    // in second place sounds at 660 Hz.
    if (t.Audio) {
      const double pitch = 330.0 * static_cast<double>(i + 1);
      for (int f = 0; f < t.Sectors * kFramesPerSector; ++f) {
        const auto v = static_cast<std::int16_t>(6000 * std::sin(2 * M_PI * pitch * f / 44100.0));
        for (int ch = 0; ch < 2; ++ch) {
          bin[begin + f * 4 + ch * 2] = static_cast<char>(v & 0xFF);
          bin[begin + f * 4 + ch * 2 + 1] = static_cast<char>((v >> 8) & 0xFF);
        }
      }
    }
    sector += t.Sectors;
  }
  WriteHostBytes(folder + "/" + name + ".bin", bin);
  WriteHostBytes(folder + "/" + name + ".cue", cue);
  return folder + "/" + name + ".cue";
}

void AddCdImageDrive(char letter, const std::string& cuePath)
{
  TDriveEntry e;
  e.Letter = letter;
  e.Type = DRIVE_CDROM;
  e.Device = cuePath;
  if (!AddDrive(e))
    throw std::runtime_error("cannot add a disc-image drive");
}
