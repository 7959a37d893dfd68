#pragma once
// Comparing, shifting and converting packed positions by time format. The two track formats
// (milliseconds and frames) work on the 24-bit value part; every other format code is taken as
// TMSF.
#include <cstdint>

int ComparePositions(int startPos, int endPos, std::uint8_t timeFormat);  // > 0: end after start
int PosToUnits(int pos, std::uint8_t timeFormat);
int UnitsToMs(int units, std::uint8_t timeFormat);
int AddToPos(int pos, int delta, std::uint8_t timeFormat);
int AddToTrackPos(int pos, int delta);
int SubFromTrackPos(int pos, int delta);  // never below 0
int TmsfAddFrames(int pos, int frames);   // clamps at 0:00:00 and 59:59:74
int TmsfSubFrames(int pos, int frames);
int MsfToFrames(std::uint8_t minutes, std::uint8_t seconds, std::uint8_t frames);
void FramesToMsf(int frames, std::uint8_t& minutes, std::uint8_t& seconds, std::uint8_t& outFrames);

// Whole minutes from the earlier to the later date-time by their clock readings; seconds and
// milliseconds are ignored, so 10:00:59 to 10:01:00 counts 1. The class library's MinutesBetween
// counts elapsed time instead, hence the qualified name.
namespace PlayF {
int MinutesBetween(double t1, double t2);
}
// Limit is less than PlayF::MinutesBetween of the two; the learning records decide with it whether
// a new try is far enough from the last one.
bool ExceedsMinutes(int limit, double t1, double t2);
