#pragma once
// What the phrase lists need of the media player of a title: the time format and the file of
// each media entry (0-based). The media player implements it; a list that has no player is given
// none.
#include "platform/text/AnsiString.h"

#include <cstdint>

class TPlayCardMedia {
public:
  virtual ~TPlayCardMedia() = default;
  // The time format of entry index; 2 (milliseconds) for an entry that does not exist.
  virtual std::uint8_t MediaTimeFormat(int index) const = 0;
  // The media file of entry index; empty for an entry that does not exist.
  virtual AnsiString MediaFile(int index) const = 0;
};
