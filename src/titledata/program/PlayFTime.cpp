/*
 * Compares, shifts and converts packed positions, and measures minutes between two date-times. The
 * time format picks one of two ways: track formats keep one plain count beside the track number,
 * while other formats hold minutes, seconds and frames at 75 a second. Disc arithmetic goes
 * through a frame count and back, and the track number is kept throughout. Shifts that would fall
 * below the start of the track stop at zero.
 */
#include "titledata/program/PlayFTime.h"

#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "titledata/media/myMMSystem.h"

#include <utility>

namespace {
bool IsTrackFormat(std::uint8_t tf)
{
  return tf == mtfTrackMilliseconds || tf == mtfFrames;
}
}  // namespace

int ComparePositions(int startPos, int endPos, std::uint8_t timeFormat)
{
  // Positions on different tracks always give -1, whichever track comes first.
  if (TrackOfPos(startPos) != TrackOfPos(endPos))
    return -1;
  // Here the result is the true distance; in the disc format it is the difference of the first
  // differing field, so only its sign is comparable.
  if (IsTrackFormat(timeFormat))
    return PosMilliseconds(endPos) - PosMilliseconds(startPos);
  // Field by field, never the frame distance: 1:59:74 to 2:00:00 is +1 (the minutes differ).
  if (TmsfMinutes(startPos) != TmsfMinutes(endPos))
    return TmsfMinutes(endPos) - TmsfMinutes(startPos);
  if (TmsfSeconds(startPos) != TmsfSeconds(endPos))
    return TmsfSeconds(endPos) - TmsfSeconds(startPos);
  return TmsfFrames(endPos) - TmsfFrames(startPos);
}

int PosToUnits(int pos, std::uint8_t timeFormat)
{
  // The result is in the unit UnitsToMs expects for the same format, so the two must be called
  // with equal timeFormat.
  return IsTrackFormat(timeFormat) ? PosMilliseconds(pos) : TmsfToFrames(pos);
}

int UnitsToMs(int units, std::uint8_t timeFormat)
{
  // Video frames are always taken at 14 a second here; stored exercise timings depend on it.
  // The product is formed in 64 bits so that long media files do not wrap.
  switch (timeFormat) {
  case mtfTrackMilliseconds:
    return units;
  case mtfFrames:
    return static_cast<int>(static_cast<std::int64_t>(units) * 1000 / 14);
  default:
    // 100 disc frames give 100000 / 75 = 1333 ms; the fraction is cut off.
    return static_cast<int>(static_cast<std::int64_t>(units) * 1000 / 75);
  }
}

int AddToPos(int pos, int delta, std::uint8_t timeFormat)
{
  return IsTrackFormat(timeFormat) ? AddToTrackPos(pos, delta) : TmsfAddFrames(pos, delta);
}

int AddToTrackPos(int pos, int delta)
{
  // A negative delta is handed to the opposite function with its sign turned, so the pair calls
  // each other only once.
  if (delta < 0)
    return SubFromTrackPos(pos, -delta);
  return MakePos(TrackOfPos(pos), PosMilliseconds(pos) + delta);
}

int SubFromTrackPos(int pos, int delta)
{
  if (delta < 0)
    return AddToTrackPos(pos, -delta);
  int v = PosMilliseconds(pos) - delta;
  // Taking 500 from 300 gives 0 on the same track, never a step into the previous one.
  return MakePos(TrackOfPos(pos), v < 0 ? 0 : v);
}

namespace {
int TmsfFromFrameCount(int track, int frames)
{
  std::uint8_t m, s, f;
  FramesToMsf(frames, m, s, f);
  return MakeTmsf(track, m, s, f);
}
int MsfOfPos(int pos)
{
  return MsfToFrames(static_cast<std::uint8_t>(TmsfMinutes(pos)),
                     static_cast<std::uint8_t>(TmsfSeconds(pos)),
                     static_cast<std::uint8_t>(TmsfFrames(pos)));
}
}  // namespace

int TmsfAddFrames(int pos, int frames)
{
  if (frames < 0)
    return TmsfSubFrames(pos, -frames);
  return TmsfFromFrameCount(TrackOfPos(pos), MsfOfPos(pos) + frames);
}

int TmsfSubFrames(int pos, int frames)
{
  if (frames < 0)
    return TmsfAddFrames(pos, -frames);
  // The difference may be negative; FramesToMsf turns it into 0:00:00.
  return TmsfFromFrameCount(TrackOfPos(pos), MsfOfPos(pos) - frames);
}

int MsfToFrames(std::uint8_t minutes, std::uint8_t seconds, std::uint8_t frames)
{
  // 1:02:03 gives 3 + 150 + 4500 = 4653 frames.
  return frames + seconds * 75 + minutes * 4500;
}

void FramesToMsf(int frames, std::uint8_t& minutes, std::uint8_t& seconds, std::uint8_t& outFrames)
{
  // A disc position never passes the 60-minute mark of the interface's packing.
  if (frames <= 0) {
    minutes = seconds = outFrames = 0;
  } else if (frames < 270000) {
    // 4653 splits back into 1, 62 % 60 = 2 and 3. From 270000 frames, 60 minutes, the result is
    // held at 59:59:74.
    minutes = static_cast<std::uint8_t>(frames / 4500);
    seconds = static_cast<std::uint8_t>(frames / 75 % 60);
    outFrames = static_cast<std::uint8_t>(frames % 75);
  } else {
    minutes = 59;
    seconds = 59;
    outFrames = 74;
  }
}

int PlayF::MinutesBetween(double t1, double t2)
{
  // The order of the arguments does not matter; the result is not negative.
  if (t2 < t1)
    std::swap(t1, t2);
  Word h1, m1, s, ms, h2, m2;
  DecodeTime(t1, h1, m1, s, ms);
  DecodeTime(t2, h2, m2, s, ms);
  // Whole days are counted apart from the clock time: 23:59 to 00:01 on the next day is 1440 + 1 -
  // 1439 = 2. Seconds are ignored, so 10:00:59 to 10:01:00 already counts as 1.
  std::int64_t days = Trunc(t2) - Trunc(t1);
  return static_cast<int>(days * 1440 + (h2 * 60 + m2) - (h1 * 60 + m1));
}

bool ExceedsMinutes(int limit, double t1, double t2)
{
  // Exactly limit minutes does not exceed it.
  return limit < PlayF::MinutesBetween(t1, t2);
}
