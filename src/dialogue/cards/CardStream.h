#pragma once
// The card record (the bytes in which one card saves and loads itself) and the card-list stream
// (one size-prefixed record per card, no count, no header). Integers are 32-bit little-endian; a
// text is a 32-bit byte count and its Shift-JIS bytes, no terminator. The record has no signature
// and no version: the poster's card appends its own two bytes after these fields.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <functional>
#include <string>

class TStream;
class TMemoryStream;

struct TCardRecord {
  AnsiString Word;
  AnsiString PictureFile;
  AnsiString FieldFile;
  std::int32_t FieldIndex = 0;
  AnsiString SoundFile;
  std::int32_t SoundStart = 0;
  std::int32_t SoundEnd = 0;
  std::uint8_t FaceKind = 0;
  std::uint8_t BackLetters = 0;
  std::uint8_t State = 0;
  std::int32_t SizeStep = 0;
  std::int32_t Scale = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
};

// The fields of a record, in stream order.
enum TCardRecordField {
  crWord, crPictureFile, crFieldFile, crFieldIndex, crSoundFile, crSoundStart, crSoundEnd,
  crFaceKind, crBackLetters, crState, crSizeStep, crScale, crLeft, crTop, crFieldCount
};

// Appends the record at the stream's position.
void WriteCardRecord(TStream& Stream, const TCardRecord& Record);
// Reads the fields in order from the stream's position into Record and returns how many were
// read whole (crFieldCount: all). Reading stops at a text whose length is negative or runs past
// the end, or at a number cut short; the fields after it keep their values in Record. Left and Top
// are held within kMaxCoordinate of the origin.
int ReadCardRecord(TStream& Stream, TCardRecord& Record);

// One entry of the card-list stream: the record's byte count, then its bytes.
void WriteCardListEntry(TStream& Stream, const std::string& RecordBytes);
// Reads the whole stream from its start: each entry's bytes are handed to Add in a stream of
// their own (at position 0). True when the stream was read to its end; false at the first entry
// whose count is negative or runs past the end (the entries before it were handed over).
bool ReadCardList(TStream& Stream, const std::function<void(TMemoryStream&)>& Add);
