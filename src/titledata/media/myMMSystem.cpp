/*
 * Packs and unpacks 32-bit positions by byte shifts, with the track in the low byte of both
 * layouts; TMSF arithmetic goes through a plain frame count and back.
 */
#include "titledata/media/myMMSystem.h"

const char* const MediaTypeNames[4] = {"None", "AudioCD", "Quodisc", "VirtualCD"};

namespace {
// Shifting unsigned keeps a position with its top bit set from being sign-extended on the way
// down.
std::uint32_t U(int v)
{
  return static_cast<std::uint32_t>(v);
}
int ByteOf(int pos, int n)
{
  return static_cast<int>((U(pos) >> (8 * n)) & 0xFF);
}
}  // namespace

int TrackOfPos(int pos)
{
  return ByteOf(pos, 0);
}

int MakePos(int track, int value)
{
  return static_cast<int>((U(track) & 0xFF) | (U(value) << 8));
}

int MakeTrackMsPos(int track, std::uint8_t minutes, std::uint8_t seconds, int milliseconds)
{
  // Track 2 at 1 min 5 s 250 ms is 65250 ms, packed as 65250 * 256 + 2 = 16704002.
  return MakePos(track, minutes * 60000 + seconds * 1000 + milliseconds);
}

int PosMilliseconds(int pos)
{
  return static_cast<int>(U(pos) >> 8);
}
int PosFrames(int pos)
{
  return static_cast<int>(U(pos) >> 8);
}
int PosMinutes(int pos)
{
  return PosMilliseconds(pos) / 60000;
}
int PosSeconds(int pos)
{
  return PosMilliseconds(pos) / 1000 % 60;
}
int PosMsPart(int pos)
{
  return PosMilliseconds(pos) % 1000;
}

int MakeTmsf(int track, int minutes, int seconds, int frames)
{
  return static_cast<int>((U(track) & 0xFF) | ((U(minutes) & 0xFF) << 8) |
                          ((U(seconds) & 0xFF) << 16) | ((U(frames) & 0xFF) << 24));
}
int TmsfMinutes(int pos)
{
  return ByteOf(pos, 1);
}
int TmsfSeconds(int pos)
{
  return ByteOf(pos, 2);
}
int TmsfFrames(int pos)
{
  return ByteOf(pos, 3);
}

int TmsfToFrames(int pos)
{
  return TmsfMinutes(pos) * 4500 + TmsfSeconds(pos) * 75 + TmsfFrames(pos);
}

int FramesToTmsf(int track, int frames)
{
  // The byte masks would turn the negative parts of a negative count into large ones.
  if (frames < 0)
    frames = 0;
  return MakeTmsf(track, frames / 4500 % 60, frames / 75 % 60, frames % 75);
}

int TmsfAddSeconds(int pos, int seconds)
{
  // 1:59:10 plus 2 seconds is 8935 + 150 = 9085 frames, which is 2:01:10.
  return FramesToTmsf(TrackOfPos(pos), TmsfToFrames(pos) + seconds * 75);
}
