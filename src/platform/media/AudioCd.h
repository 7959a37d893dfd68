#pragma once
// Audio CDs: a cdrom drive of the drive table holds either a real disc, whose table of contents
// libcdio reads and which mpv plays (from a host drive, or from a CUE sheet named as the drive's
// device), or a folder of audio files, one per track in name order (for tests and demonstrations).
#include <string>
#include <vector>

class TMediaEngine;

struct TCdTrack {
  std::string Source;        // what a channel loads to play the track
  double SourceStartMs = 0;  // where the track begins in that source
  double LengthMs = 0;
  bool Audio = true;
};

struct TCdDisc {
  std::vector<TCdTrack> Tracks;  // track 1 first
  // Where track n (1-based) begins on the disc's continuous time line.
  double TrackStartMs(int track) const;
  double LengthMs() const;
};

// Reads the disc in a cdrom drive ('D'). False with a reason when the letter is no cdrom drive,
// holds no medium or its medium has no audio tracks.
bool ReadAudioCd(char letter, TMediaEngine& engine, TCdDisc& disc, std::string& error);
// The same for a folder of track files (a host folder).
bool ReadTrackFolder(const std::string& hostFolder, TMediaEngine& engine, TCdDisc& disc, std::string& error);
