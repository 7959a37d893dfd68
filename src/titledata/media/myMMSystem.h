#pragma once
// Packed positions of phrases and the media kind of a file.
//
// A phrase names its span of speech by two 32-bit packed positions. The low byte is always the
// track (audio-CD track or 1-based media number); the rest is either the TMSF bytes of the media
// control interface (minutes, seconds, frames at 75 a second) or, for the two track formats, an
// unsigned 24-bit count of milliseconds or video frames.
#include "platform/text/AnsiString.h"

#include <cstdint>

using TPlayCardPos = std::int32_t;

enum TOrvaTimeFormat : std::uint8_t {
  mtfNone = 0,
  mtfTMSF = 1,
  mtfTrackMilliseconds = 2,
  mtfFrames = 3
};

enum TMediaType : std::uint8_t { mtNone = 0, mtAudioCD = 1, mtQuodisc = 2, mtVirtualCD = 3 };

extern const char* const MediaTypeNames[4];

// Track formats.
int TrackOfPos(int pos);
int MakePos(int track, int value);  // bits of the value above 24 are lost
int MakeTrackMsPos(int track, std::uint8_t minutes, std::uint8_t seconds, int milliseconds);
int PosMilliseconds(int pos);
int PosFrames(int pos);
int PosMinutes(int pos);  // not limited to 59
int PosSeconds(int pos);
int PosMsPart(int pos);

// TMSF as the media control interface packs it: byte 0 track, 1 minutes, 2 seconds, 3 frames.
int MakeTmsf(int track, int minutes, int seconds, int frames);
int TmsfMinutes(int pos);
int TmsfSeconds(int pos);
int TmsfFrames(int pos);
int TmsfToFrames(int pos);                // the track is ignored
int FramesToTmsf(int track, int frames);  // 60 minutes or more wrap
int TmsfAddSeconds(int pos, int seconds);

// The media kind of a file from the content types of the classes root: "audio", "video",
// "application", another lower-case major type, "" or "error" when the extension has no key.
AnsiString ContentTypeOfExt(const AnsiString& ext);
AnsiString ContentTypeOfFile(const AnsiString& fileName);
AnsiString MediaKindOfExt(const AnsiString& ext);
AnsiString MediaKindOfFile(const AnsiString& fileName);
