#pragma once
// Discs in optical drives that have no file system to mount: the table of contents of an audio CD,
// read through libcdio from a host drive ("/dev/sr0") or from a CUE sheet (a disc image named by
// its ".cue" extension, for tests and demonstrations), and the key that identifies a disc by it.
#include <cstdint>
#include <string>
#include <vector>

struct TCdTocTrack {
  std::int32_t StartSector = 0;  // where the track begins on the disc (75 sectors a second)
  std::uint32_t Sectors = 0;
  bool Audio = true;
};

struct TCdToc {
  std::vector<TCdTocTrack> Tracks;  // the disc's first track first
  std::uint32_t LeadOutSector = 0;  // the end of the last track

  // An audio CD: its first track is audio (a plain CD-DA, or a mixed disc with the music first).
  bool IsAudioDisc() const { return !Tracks.empty() && Tracks.front().Audio; }
};

// Whether a device name is a CUE sheet, opened as a disc image rather than as a drive.
bool IsCueSheet(const std::string& device);

// Reads the table of contents of the disc in a device or of a CUE sheet. False with a reason when
// the drive holds no disc, is spinning up, or the image cannot be read. A drive without a disc
// answers at once.
bool ReadCdToc(const std::string& device, TCdToc& toc, std::string& error);

// The same, remembered for a moment per device, so that asking for the drive table often does
// not read the disc each time. An image is read again as soon as its CUE sheet changes.
bool ProbeCdToc(const std::string& device, TCdToc& toc);

// A track length as the CD-audio device reports it in the TMSF time format: minutes, seconds and
// frames (sectors) packed low byte first.
std::uint32_t MsfOfSectors(std::uint32_t sectors);

// The key of a disc's table of contents: FNV-1a over the number of tracks and each track's length
// as the CD-audio device reports it, four bytes each, low byte first. The same disc always gives
// the same key; it is the serial number of an audio CD's volume and part of its media identity.
std::uint32_t CdTableKey(const std::vector<std::uint32_t>& trackLengthsMsf);
std::uint32_t CdTableKey(const TCdToc& toc);
