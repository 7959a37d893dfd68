/*
 * Fills a TCdDisc with the source, start and length of its tracks, from a folder of audio files or
 * from a disc's table of contents. ReadAudioCd checks the drive, tries its folder first and then
 * its device. Folder tracks have a source of their own and start at 0 in it; the tracks of a
 * device share one source and are told apart by SourceStartMs.
 */
#include "platform/media/AudioCd.h"

#include "platform/fs/Drives.h"
#include "platform/fs/DrivesCd.h"
#include "platform/media/MediaEngine.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <strings.h>

namespace {

bool IsTrackFile(const std::filesystem::path& p)
{
  static const char* const exts[] = {".wav", ".mp3", ".ogg", ".oga", ".flac", ".opus", ".m4a", ".aac", ".wma"};
  const std::string ext = p.extension().string();
  for (const char* e : exts)
    if (strcasecmp(ext.c_str(), e) == 0)
      return true;
  return false;
}

bool ReadDiscToc(const std::string& device, TCdDisc& disc, std::string& error)
{
  TCdToc toc;
  if (!ReadCdToc(device, toc, error))
    return false;
  // mpv plays the whole disc as one source, from the start of its first track.
  const std::int32_t origin = toc.Tracks.front().StartSector;
  bool audio = false;
  for (const TCdTocTrack& t : toc.Tracks) {
    TCdTrack track;
    track.Source = "cdda://" + device;
    // A CD holds 75 sectors per second: a track 4500 sectors after the first begins at 60000 ms.
    track.SourceStartMs = (t.StartSector - origin) * 1000.0 / 75.0;
    track.LengthMs = t.Sectors * 1000.0 / 75.0;
    track.Audio = t.Audio;
    // Data tracks stay in the list, so track numbers still match the disc; the disc is refused
    // when no track at all is audio.
    audio = audio || t.Audio;
    disc.Tracks.push_back(track);
  }
  if (!audio) {
    disc.Tracks.clear();
    error = "no audio tracks on " + device;
    return false;
  }
  return true;
}

}  // namespace

double TCdDisc::TrackStartMs(int track) const
{
  double start = 0;
  // A number past the last track gives the sum of all lengths, which is how LengthMs gets its
  // total. With lengths 1000 and 2000, track 2 starts at 1000 and track 3 would start at 3000.
  for (int i = 1; i < track && i <= static_cast<int>(Tracks.size()); ++i)
    start += Tracks[i - 1].LengthMs;
  return start;
}

double TCdDisc::LengthMs() const
{
  return TrackStartMs(static_cast<int>(Tracks.size()) + 1);
}

bool ReadTrackFolder(const std::string& hostFolder, TMediaEngine& engine, TCdDisc& disc, std::string& error)
{
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(hostFolder, ec))
    if (entry.is_regular_file(ec) && IsTrackFile(entry.path()))
      files.push_back(entry.path());
  if (ec || files.empty()) {
    error = "no audio tracks in " + hostFolder;
    return false;
  }
  // This order decides the track numbers. Names compare character by character, ignoring case, so
  // "10.wav" comes before "2.wav" unless the numbers are padded.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return strcasecmp(a.filename().c_str(), b.filename().c_str()) < 0;
  });
  disc.Tracks.clear();
  for (const auto& f : files) {
    TCdTrack track;
    track.Source = f.string();
    if (!engine.ProbeLengthMs(track.Source, track.LengthMs)) {
      error = "cannot read " + track.Source;
      return false;
    }
    disc.Tracks.push_back(track);
  }
  return true;
}

bool ReadAudioCd(char letter, TMediaEngine& engine, TCdDisc& disc, std::string& error)
{
  TDriveEntry drive;
  if (!FindDrive(letter, drive) || drive.Type != DRIVE_CDROM) {
    error = std::string("no cdrom drive ") + letter;
    return false;
  }
  if (!drive.Ready) {
    error = "no medium";
    return false;
  }
  disc.Tracks.clear();
  if (!drive.HostFolder.empty() && std::filesystem::is_directory(drive.HostFolder) &&
      ReadTrackFolder(drive.HostFolder, engine, disc, error))
    return true;
  if (!drive.Device.empty())
    return ReadDiscToc(drive.Device, disc, error);
  return false;
}
