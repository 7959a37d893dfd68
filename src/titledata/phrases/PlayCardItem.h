#pragma once
// One phrase of a title: its span of recorded speech, its texts and picture, and its tags.
#include "platform/text/AnsiString.h"
#include "titledata/media/myMMSystem.h"

#include <cstdint>

struct TPlayCardItem {
  AnsiString MainText;  // stored line breaks are "||"
  AnsiString SubText;
  AnsiString DataText;  // the phrase tags: comma text of Name=Value items
  AnsiString Picture;
  TPlayCardPos StartPos = 0;
  TPlayCardPos EndPos = 0;
  std::int32_t Object = 0;      // free for the holder of the record; never stored
  std::uint8_t TimeFormat = 0;  // packing of the two positions (TOrvaTimeFormat)
  std::uint8_t MediaType = 0;   // in memory only
  AnsiString MediaFile;         // in memory only
};

// The offset part of a packed position without its track, in the plain units of the time format:
// milliseconds or frames for the track formats, CD frames from the track start otherwise.
int PositionValue(std::uint8_t timeFormat, int pos);
