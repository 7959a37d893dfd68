/*
 * Keeps the ordered list of a picture's fields and converts it to and from the bytes of a field
 * file. Loading reads the whole file into memory, checks the header against the file length, the
 * picture name and the signature, and then takes the records in order through a bounds-checked
 * reader. Saving builds the image in a string with a separate write position, leaving zeros for
 * sizes that are patched in once known. ReadFieldPolygons uses the same reader to fetch one
 * field's strokes without building a list.
 */
#include "foundation/pictures/ImageFieldList.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"

#include <cstdint>
#include <cstring>

const char* const ImageFieldSignature = "ImageField01";

namespace {

// Reads int32 values and byte runs of a file held in memory; every read is checked against the
// bytes there, so counts and sizes from a damaged file never reach past them.
class FieldFileReader {
public:
  explicit FieldFileReader(const std::string& bytes) : bytes_(bytes) {}
  // Puts the bytes together from the highest down and keeps the sign, so FF FF FF FF reads as -1
  // and the callers can refuse it. A failed read leaves the position and v as they were.
  bool Int32(std::int64_t& v)
  {
    if (pos_ + 4 > Size())
      return false;
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
      u = (u << 8) | static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(pos_ + i)]);
    v = static_cast<std::int32_t>(u);
    pos_ += 4;
    return true;
  }
  bool Bytes(std::int64_t n, std::string& out)
  {
    // n comes from a 32-bit value, so the 64-bit sum cannot overflow. A negative size is refused
    // like one that is too long.
    if (n < 0 || pos_ + n > Size())
      return false;
    out.assign(bytes_, static_cast<std::size_t>(pos_), static_cast<std::size_t>(n));
    pos_ += n;
    return true;
  }
  bool Skip(std::int64_t n)
  {
    if (n < 0 || pos_ + n > Size())
      return false;
    pos_ += n;
    return true;
  }
  // Makes no check of its own: the callers pass 0 or a header size that ReadHeader has already
  // read in full.
  void Seek(std::int64_t p) { pos_ = p; }
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }

private:
  // Only a reference, so the string must outlive the reader.
  const std::string& bytes_;
  std::int64_t pos_ = 0;
};

// The characters of a zero-ended string at offset, not past the end of the area.
AnsiString ZeroEnded(const std::string& area, std::int64_t offset)
{
  if (offset < 0 || offset >= static_cast<std::int64_t>(area.size()))
    return AnsiString();
  const std::size_t start = static_cast<std::size_t>(offset);
  const std::size_t end = area.find('\0', start);
  return area.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct FieldFileHeader {
  std::int64_t total = 0, nameOffset = 0, headerSize = 0, count = 0;
  AnsiString pictureName, signature;
};

// Only BadLength gets a message in LoadFromFile; Truncated is reported with an empty reason.
enum class HeaderResult { Ok, Truncated, BadLength };

HeaderResult ReadHeader(FieldFileReader& r, FieldFileHeader& h)
{
  if (!r.Int32(h.total))
    return HeaderResult::Truncated;
  // The stored total must match the real length exactly, so a cut or extended file is refused
  // before its other values are used.
  if (h.total != r.Size())
    return HeaderResult::BadLength;
  std::string header;
  if (!r.Int32(h.nameOffset) || !r.Int32(h.headerSize) || !r.Int32(h.count) || h.headerSize < 16 ||
      h.count < 0)
    return HeaderResult::Truncated;
  // The header is read again from the start because its offsets count from the beginning of the
  // file. Its size is at least 16, the four integers; at exactly 16 the signature comes out empty.
  r.Seek(0);
  if (!r.Bytes(h.headerSize, header))
    return HeaderResult::Truncated;
  h.pictureName = ZeroEnded(header, h.nameOffset);
  h.signature = ZeroEnded(header, 16);
  return HeaderResult::Ok;
}

void WriteInt32(std::string& out, std::int32_t v)
{
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Overwrites four bytes that must already exist; it fills in the placeholders left by SaveToBytes.
void PutInt32(std::string& out, std::size_t at, std::int32_t v)
{
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Writes the string and eight zeros at pos, then steps back to the next multiple of 4 after at
// least five zeros; bytes beyond pos stay in the image (the next write covers them).
void WritePadded(std::string& out, std::size_t& pos, const AnsiString& s)
{
  const std::size_t need = pos + s.size() + 8;
  if (out.size() < need)
    out.resize(need, '\0');
  std::memcpy(&out[pos], s.data(), s.size());
  std::memset(&out[pos + s.size()], 0, 8);
  // Advances by a multiple of 4, so pos keeps whatever alignment it had. Five characters give 5 +
  // 8 - 1 = 12, that is 7 zeros counted and one left beyond pos; twelve give 20, with 8 zeros
  // counted.
  pos += s.size() + 8 - s.size() % 4;
}

void WriteAt(std::string& out, std::size_t& pos, const std::string& bytes)
{
  // Grows the image only as far as needed, since zeros from WritePadded may already lie beyond
  // pos.
  if (out.size() < pos + bytes.size())
    out.resize(pos + bytes.size(), '\0');
  std::memcpy(&out[pos], bytes.data(), bytes.size());
  pos += bytes.size();
}

void WriteInt32At(std::string& out, std::size_t& pos, std::int32_t v)
{
  std::string b;
  WriteInt32(b, v);
  WriteAt(out, pos, b);
}

}  // namespace

// The stroke list is created with the card and not replaced later, so Strokes() is not null.
TFieldCard::TFieldCard() : strokes_(std::make_unique<TPolyPointList>())
{}
TFieldCard::~TFieldCard() = default;

TFieldList::TFieldList() = default;
TFieldList::~TFieldList() = default;

TFieldCard* TFieldList::Items(int index) const
{
  if (index < 0 || index >= Count())
    return nullptr;
  // The list keeps ownership. The pointer survives a Move, which shifts only the owning pointers,
  // but not a Delete of that card.
  return cards_[static_cast<std::size_t>(index)].get();
}

TFieldCard* TFieldList::Add(const TPolyPointList& strokes)
{
  auto card = std::make_unique<TFieldCard>();
  card->Strokes()->AssignStrokes(strokes);
  // Count() is taken before the card is stored, hence the + 1. Numbers can repeat: with three
  // cards, deleting the first and adding another gives a second "レイヤー 3".
  card->PropertyText = Format("%S=レイヤー %D", {"Name", Count() + 1}) + "\r\n";
  cards_.push_back(std::move(card));
  modified_ = true;
  return cards_.back().get();
}

void TFieldList::Delete(int index)
{
  if (index < 0 || index >= Count())
    return;
  cards_.erase(cards_.begin() + index);
  modified_ = true;
}

void TFieldList::Move(int curIndex, int newIndex)
{
  if (curIndex == newIndex || curIndex < 0 || curIndex >= Count() || newIndex < 0 ||
      newIndex >= Count())
    return;
  auto card = std::move(cards_[static_cast<std::size_t>(curIndex)]);
  cards_.erase(cards_.begin() + curIndex);
  // newIndex is the place in the finished list, with no correction for the erase. Moving 0 to 2 in
  // A B C D leaves B C D and then gives B C A D.
  cards_.insert(cards_.begin() + newIndex, std::move(card));
  modified_ = true;
}

void TFieldList::Clear()
{
  for (int i = Count() - 1; i >= 0; --i)
    Delete(i);
}

bool TFieldList::LoadFromFile(const AnsiString& fileName, const AnsiString& pictureFile,
                              AnsiString& reason)
{
  reason.clear();
  // The old fields go before the file is even looked for, so a failed load does not bring them
  // back.
  Clear();
  std::string bytes;
  if (!FileExists(fileName) || !ReadFileBytes(fileName, bytes))
    return false;
  FieldFileReader r(bytes);
  FieldFileHeader h;
  switch (ReadHeader(r, h)) {
  case HeaderResult::Truncated:
    return false;
  case HeaderResult::BadLength:
    reason = "データファイルの長さが不正です";
    return false;
  case HeaderResult::Ok:
    break;
  }
  const AnsiString picture = ExtractFileName(pictureFile);
  if (!SameText(h.pictureName, picture)) {
    reason = Format("イメージファイルの名前が一致しません%SData=%S%SImage=%S",
                    {"\r\n", h.pictureName, "\r\n", picture});
    return false;
  }
  if (!SameText(h.signature, ImageFieldSignature)) {
    reason =
        Format("バージョンが一致しません%S%S%S%S", {"\r", h.signature, "\r", ImageFieldSignature});
    return false;
  }
  r.Seek(h.headerSize);
  // The stored count needs no upper limit: a record takes at least 12 bytes, so a count that is
  // too large ends at a failed read. The field number is skipped, as the order in the file decides
  // the index.
  for (std::int64_t i = 0; i < h.count; ++i) {
    std::int64_t n = 0, m = 0;
    std::string stream, text;
    // Sizes are bounded by the bytes that are left: a damaged record ends the reading.
    if (!r.Skip(4) || !r.Int32(n) || !r.Bytes(n, stream))
      return false;
    TMemoryStream ms;
    ms.SetBytes(stream);
    // Strokes that do not load refuse the file: a field must not turn up empty in its place.
    TPolyPointList strokes;
    if (!strokes.LoadFromStream(ms))
      return false;
    // Add gives the card a default name, which the stored property text then replaces. If that
    // text cannot be read, the field stays with the default name.
    Add(strokes);
    if (!r.Int32(m) || !r.Bytes(m, text))
      return false;
    cards_.back()->PropertyText = ZeroEnded(text, 0);
  }
  // Has to come last, because Clear and Add set the flag.
  modified_ = false;
  return true;
}

std::string TFieldList::SaveToBytes(const AnsiString& pictureFile) const
{
  std::string out;
  std::size_t pos = 0;
  // Three zeros hold the places of the total size, the name offset and the header size, which are
  // patched in at the end.
  WriteInt32At(out, pos, 0);
  WriteInt32At(out, pos, 0);
  WriteInt32At(out, pos, 0);
  WriteInt32At(out, pos, Count());
  WritePadded(out, pos, ImageFieldSignature);
  const std::size_t nameOffset = pos;
  WritePadded(out, pos, ExtractFileName(pictureFile));
  const std::size_t headerSize = pos;
  for (int i = 0; i < Count(); ++i) {
    const TFieldCard* card = cards_[static_cast<std::size_t>(i)].get();
    WriteInt32At(out, pos, i + 1);
    const auto stream = PolyPointListToStream(*card->Strokes());
    const std::string streamBytes = stream ? stream->Bytes() : std::string();
    WriteInt32At(out, pos, static_cast<std::int32_t>(streamBytes.size()));
    WriteAt(out, pos, streamBytes);
    const std::size_t placeholder = pos;
    WriteInt32At(out, pos, 0);
    WritePadded(out, pos, card->PropertyText);
    // The block size leaves out its own four bytes. A text of 10 bytes advances pos by 10 + 8 - 2
    // = 16, so 16 is stored.
    PutInt32(out, placeholder, static_cast<std::int32_t>(pos - placeholder - 4));
  }
  // Uses the length of the image and not pos: zeros left after the last string are part of the
  // file, and ReadHeader compares the total with the real length.
  PutInt32(out, 0, static_cast<std::int32_t>(out.size()));
  PutInt32(out, 4, static_cast<std::int32_t>(nameOffset));
  PutInt32(out, 8, static_cast<std::int32_t>(headerSize));
  return out;
}

bool TFieldList::SaveToFile(const AnsiString& fileName, const AnsiString& pictureFile) const
{
  // The modified flag is left alone; clearing it after a successful write is up to the caller.
  const std::string bytes = SaveToBytes(pictureFile);
  const bool existed = FileExists(fileName);
  // A read-only target is replaced all the same; the replacement itself is atomic, so the old
  // file stays whole until the new one is complete.
  if (existed)
    FileSetAttr(fileName, 0);
  if (WriteFileAtomic(fileName, bytes))
    return true;
  if (existed)
    ShowPlainMessage(AnsiString("書き換えに失敗しました") + "\r\n" + fileName);
  return false;
}

void ReadFieldPolygons(const AnsiString& pictureFile, const AnsiString& fieldFile, int index,
                       TPolyPointList* list)
{
  if (index < 0 || !list || !FileExists(pictureFile) || !FileExists(fieldFile))
    return;
  std::string bytes;
  if (!ReadFileBytes(fieldFile, bytes))
    return;
  FieldFileReader r(bytes);
  FieldFileHeader h;
  if (ReadHeader(r, h) != HeaderResult::Ok || index >= h.count)
    return;
  if (!SameText(h.pictureName, ExtractFileName(pictureFile)) ||
      !SameText(h.signature, ImageFieldSignature))
    return;
  r.Seek(h.headerSize);
  for (int i = 0; i <= index; ++i) {
    std::int64_t n = 0, m = 0;
    std::string stream;
    if (!r.Skip(4) || !r.Int32(n) || !r.Bytes(n, stream))
      return;
    // Earlier records are only stepped over. The wanted one is decoded into a temporary list, so
    // the caller's list changes only if the strokes load, and its property text is not needed.
    if (i == index) {
      TMemoryStream ms;
      ms.SetBytes(stream);
      TPolyPointList loaded;
      if (loaded.LoadFromStream(ms))
        list->AssignStrokes(loaded);
      return;
    }
    if (!r.Int32(m) || !r.Skip(m))
      return;
  }
}

AnsiString FieldNameOf(const AnsiString& propertyText)
{
  TStringList lines;
  lines.SetText(propertyText);
  return lines.Values("Name");
}

AnsiString WithFieldName(const AnsiString& propertyText, const AnsiString& name)
{
  TStringList lines;
  lines.SetText(propertyText);
  const AnsiString line = Format("%S=%S", {"Name", name});
  const int i = lines.IndexOfName("Name");
  if (i >= 0)
    lines.SetStrings(i, line);
  else
    lines.Add(line);
  return lines.Text();
}
