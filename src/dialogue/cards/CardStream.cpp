// The card record and the card-list stream framing.
#include "dialogue/cards/CardStream.h"

#include "platform/classes/Streams.h"
#include "platform/text/ReadLimits.h"

#include <algorithm>

namespace {

// Writes and reads a card's fields and the list that holds many cards, in matching order so that
// each read undoes its write. The write functions put every text and entry behind its 32-bit byte
// count. The read functions compare what is left in the stream with what they need before taking
// it, and report a shortfall through their result. ReadCardRecord chains these reads and stops at
// the first failure, while ReadCardList cuts the list into separate streams and leaves their
// contents to the callback.
void WriteText(TStream& s, const AnsiString& text)
{
  s.WriteInt32(static_cast<std::int32_t>(text.size()));
  if (!text.empty())
    s.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

std::int64_t Remaining(TStream& s)
{
  return s.Size() - s.Position();
}

bool ReadInt(TStream& s, std::int32_t& value)
{
  // A number cut short is left unread: the position stays where it was and value is untouched.
  if (Remaining(s) < 4)
    return false;
  value = s.ReadInt32();
  return true;
}

bool ReadByte(TStream& s, std::uint8_t& value)
{
  if (Remaining(s) < 1)
    return false;
  value = s.ReadUInt8();
  return true;
}

// A damaged length (negative, or past the end) ends the record.
bool ReadText(TStream& s, AnsiString& text)
{
  std::int32_t n = 0;
  // The count is checked against the bytes after it before any memory is set aside, so a damaged
  // count cannot ask for a huge buffer. A count of 0 is valid and gives an empty text.
  if (!ReadInt(s, n) || n < 0 || n > Remaining(s))
    return false;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  if (n > 0)
    s.ReadBuffer(bytes.data(), n);
  text = bytes;
  return true;
}

}  // namespace

void WriteCardRecord(TStream& s, const TCardRecord& r)
{
  WriteText(s, r.Word);
  WriteText(s, r.PictureFile);
  WriteText(s, r.FieldFile);
  s.WriteInt32(r.FieldIndex);
  WriteText(s, r.SoundFile);
  s.WriteInt32(r.SoundStart);
  s.WriteInt32(r.SoundEnd);
  s.WriteUInt8(r.FaceKind);
  s.WriteUInt8(r.BackLetters);
  s.WriteUInt8(r.State);
  s.WriteInt32(r.SizeStep);
  s.WriteInt32(r.Scale);
  s.WriteInt32(r.Left);
  s.WriteInt32(r.Top);
}

int ReadCardRecord(TStream& s, TCardRecord& r)
{
  // Each step reads into a copy first, so that a field cut short leaves the old value.
  int n = 0;
  AnsiString text;
  std::int32_t value = 0;
  std::uint8_t byte = 0;
  auto textField = [&](AnsiString& field) {
    if (!ReadText(s, text))
      return false;
    field = text;
    return ++n, true;
  };
  auto intField = [&](std::int32_t& field) {
    if (!ReadInt(s, value))
      return false;
    field = value;
    return ++n, true;
  };
  auto byteField = [&](std::uint8_t& field) {
    if (!ReadByte(s, byte))
      return false;
    field = byte;
    return ++n, true;
  };
  // The && chain stops at the first field that fails, so n is also the TCardRecordField value of
  // that field: a record ending after its three leading texts returns 3, which is crFieldIndex.
  textField(r.Word) && textField(r.PictureFile) && textField(r.FieldFile) &&
      intField(r.FieldIndex) && textField(r.SoundFile) && intField(r.SoundStart) &&
      intField(r.SoundEnd) && byteField(r.FaceKind) && byteField(r.BackLetters) &&
      byteField(r.State) && intField(r.SizeStep) && intField(r.Scale) && intField(r.Left) &&
      intField(r.Top);
  // A place far off every screen is taken as the farthest one a card can have.
  r.Left = std::clamp(r.Left, -kMaxCoordinate, kMaxCoordinate);
  r.Top = std::clamp(r.Top, -kMaxCoordinate, kMaxCoordinate);
  return n;
}

void WriteCardListEntry(TStream& s, const std::string& bytes)
{
  s.WriteInt32(static_cast<std::int32_t>(bytes.size()));
  if (!bytes.empty())
    s.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

bool ReadCardList(TStream& s, const std::function<void(TMemoryStream&)>& Add)
{
  s.SetPosition(0);
  // One to three stray bytes after the last entry fail in ReadInt, so the result is then false.
  while (s.Position() < s.Size()) {
    std::int32_t n = 0;
    if (!ReadInt(s, n) || n < 0 || n > Remaining(s))
      return false;
    // With a stream of its own, a callback that reads too little or too much of one entry cannot
    // shift the start of the next.
    TMemoryStream entry;
    if (n > 0)
      entry.CopyFrom(s, n);
    entry.SetPosition(0);
    if (Add)
      Add(entry);
  }
  return true;
}
