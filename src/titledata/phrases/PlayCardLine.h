#pragma once
// The phrase line of a title file: twelve comma-text fields, the start (four fields), the end
// (four fields), the main text, the sub text, the picture and the tags.
#include "titledata/phrases/PlayCardItem.h"

#include <cstddef>

class TPlayCardMedia;
class TStringList;

AnsiString CardToLine(const TPlayCardItem& item);
void LineToCard(const AnsiString& line, std::uint8_t timeFormat, TPlayCardItem& item);
// The time format is the one the title's media player gives for the line's track; 2 when there is
// no player or the track field is "0".
void ParseCardLine(const AnsiString& line, const TPlayCardMedia* player, TPlayCardItem& item);
// The same two on a line already split into (at least) twelve fields, for readers that have split
// it for their own checks.
void FieldsToCard(const TStringList& fields, std::uint8_t timeFormat, TPlayCardItem& item);
void ParseCardFields(const TStringList& fields, const TPlayCardMedia* player, TPlayCardItem& item);

// A phrase line split without a string list, for reading whole titles: the first twelve fields as
// the comma-text rules give them (missing ones empty) and the first nine as numbers where they are.
// Kept from line to line, the fields reuse their room. A line of the old layout has its main text
// first: with oldLayout the fields are taken in today's order (positions, main text, the rest).
struct TPhraseLineFields {
  AnsiString Field[12];
  int Count = 0;        // fields the line has, also beyond twelve
  int Value[9] = {};    // fields 0-8 as numbers where they are numbers
  bool Number[9] = {};  // which of them are

  // Splits the line (comma-text rules: a zero byte ends it, blanks and commas part fields, double
  // quotes enclose a field with "" for one quote, a double-byte character is stepped over whole).
  void Split(const char* text, std::size_t size);

  // The stored field of field k of today's order.
  static int At(int k, bool oldLayout) { return !oldLayout || k > 8 ? k : k == 8 ? 0 : k + 1; }
  const AnsiString& Text(int k, bool oldLayout) const { return Field[At(k, oldLayout)]; }
  // Whether the eight position fields are numbers that fit a position (PositionsFit).
  bool PositionsAreNumbers(bool oldLayout) const;
  // Whether the position fields that are numbers fit a position: a track of one byte, no negative
  // parts, and at most 24 bits of milliseconds (or frames) in all. Values outside are refused by
  // the readers, never wrapped.
  bool PositionsFit(bool oldLayout) const;
  // The time format of the line's track by the player, as ParseCardFields takes it.
  std::uint8_t TrackFormat(const TPlayCardMedia* player, bool oldLayout) const;
  // The start and end positions in that time format, as FieldsToCard reads them.
  void Positions(std::uint8_t timeFormat, bool oldLayout, int& startPos, int& endPos) const;
  // The phrase as FieldsToCard makes it.
  void ToCard(std::uint8_t timeFormat, bool oldLayout, TPlayCardItem& item) const;
  // The same without the four texts (left as they are), for readers that take them from the fields.
  void ToCardNumbers(std::uint8_t timeFormat, bool oldLayout, TPlayCardItem& item) const;
  // Fields 0-8 read as numbers again, after the fields were set some other way.
  void ReadNumbers();
};

// Four text fields packed into a position; a field that is not a number counts as 1 for the track
// and 0 for the others.
int TMSFFromFields(const AnsiString& track, const AnsiString& minute, const AnsiString& second,
                   const AnsiString& frame);
int TrackMsFromFields(const AnsiString& track, const AnsiString& minutes, const AnsiString& seconds,
                      const AnsiString& milliseconds);
