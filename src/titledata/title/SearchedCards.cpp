/*
 * Keeps search hits in memory and carries them to and from text, one hit a line. Saving joins the
 * lines of HitToLine and writes them compressed; loading unpacks the file and passes each line
 * through LineToHit, and lines it refuses are dropped. Both functions rely on the same field
 * order. The list owns its hits, and the getters reach them through the bound check in Items.
 */
#include "titledata/title/SearchedCards.h"

#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/title/CompressedLines.h"

AnsiString SearchFlagsToText(std::uint8_t flags)
{
  AnsiString s;
  if (flags & sfWord)
    s += 'W';
  if (flags & sfCase)
    s += 'C';
  return s;
}

// The letters may stand in either order and others are ignored: "WC" and "CW" both give 3, an
// empty text 0.
std::uint8_t TextToSearchFlags(const AnsiString& text)
{
  std::uint8_t flags = 0;
  if (AnsiPos("W", text) > 0)
    flags |= sfWord;
  if (AnsiPos("C", text) > 0)
    flags |= sfCase;
  return flags;
}

AnsiString HitToLine(const TSearchedCardItem& hit)
{
  // The order of these fields is the file format, as LineToHit reads them by position. Comma text
  // quotes a field with commas or blanks, so it comes back as one.
  TStringList f;
  f.Add(hit.CardLine);
  f.Add(hit.SearchWords);
  f.Add(hit.Caption);
  f.Add(hit.VolSerialNum);
  f.Add(hit.DataFile);
  f.Add(hit.MediaFile);
  f.Add(hit.TitleFile);
  f.Add(IntToStr(hit.MediaType));
  f.Add(SearchFlagsToText(hit.SearchFlags));
  f.Add(FloatToStr(static_cast<double>(hit.MillPerFrame)));
  f.Add(IntToStr(hit.CardIndex));
  return f.CommaText();
}

bool LineToHit(const AnsiString& line, TSearchedCardItem& hit)
{
  TStringList f;
  f.SetCommaText(line);
  // Makes the fixed indexes 0 to 10 below valid.
  if (f.Count() != 11)
    return false;
  int mediaType;
  // The media type must be a number, or the line is refused; a bad frame time falls back to 1000
  // and a bad card index to 0 without losing the hit.
  if (!TryStrToInt(f[7], mediaType))
    return false;
  TSearchedCardItem h;
  h.CardLine = f[0];
  h.SearchWords = f[1];
  h.Caption = f[2];
  h.VolSerialNum = f[3];
  h.DataFile = f[4];
  h.MediaFile = f[5];
  h.TitleFile = f[6];
  h.MediaType = static_cast<std::uint8_t>(mediaType);
  h.SearchFlags = TextToSearchFlags(f[8]);
  double ms;
  h.MillPerFrame = TryStrToFloat(f[9], ms) ? static_cast<float>(ms) : 1000.0f;
  h.CardIndex = StrToIntDef(f[10], 0);
  hit = h;
  return true;
}

TSearchedCards::~TSearchedCards()
{
  Clear();
}

int TSearchedCards::Add(const AnsiString& cardLine, const AnsiString& searchWords,
                        const AnsiString& caption, const AnsiString& volSerialNum,
                        const AnsiString& dataFile, const AnsiString& mediaFile,
                        const AnsiString& titleFile, int cardIndex, std::uint8_t mediaType,
                        std::uint8_t searchFlags, float millPerFrame)
{
  auto hit = std::make_unique<TSearchedCardItem>();
  hit->CardLine = cardLine;
  hit->SearchWords = searchWords;
  hit->Caption = caption;
  hit->VolSerialNum = volSerialNum;
  hit->DataFile = dataFile;
  hit->MediaFile = mediaFile;
  hit->TitleFile = titleFile;
  hit->CardIndex = cardIndex;
  hit->MediaType = mediaType;
  hit->SearchFlags = searchFlags;
  hit->MillPerFrame = millPerFrame;
  items_.push_back(std::move(hit));
  return Count() - 1;
}

int TSearchedCards::AddItem(const TSearchedCardItem& h)
{
  return Add(h.CardLine, h.SearchWords, h.Caption, h.VolSerialNum, h.DataFile, h.MediaFile,
             h.TitleFile, h.CardIndex, h.MediaType, h.SearchFlags, h.MillPerFrame);
}

void TSearchedCards::Clear()
{
  items_.clear();
}

TSearchedCardItem* TSearchedCards::Items(int index) const
{
  if (index < 0 || index >= Count())
    return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TSearchedCards::AssignCards(const TSearchedCards& source)
{
  // Clear would empty the source too.
  if (&source == this)
    return;
  Clear();
  for (const auto& hit : source.items_)
    AddItem(*hit);
}

AnsiString TSearchedCards::GetText() const
{
  AnsiString text;
  for (const auto& hit : items_)
    text += HitToLine(*hit) + "\r\n";
  return text;
}

void TSearchedCards::SetText(const AnsiString& text)
{
  Clear();
  AppendText(text);
}

void TSearchedCards::AppendText(const AnsiString& text)
{
  TStringList lines;
  lines.SetText(text);
  // One hit serves all lines: LineToHit overwrites it whole on success, and AddItem stores a copy
  // of its own.
  TSearchedCardItem hit;
  for (int i = 0; i < lines.Count(); ++i) {
    if (Trim(lines[i]).empty())
      continue;
    if (LineToHit(lines[i], hit))
      AddItem(hit);
  }
}

void TSearchedCards::LoadFromFile(const AnsiString& fileName)
{
  if (!FileExists(fileName))
    return;
  // Set only for a file that exists, but before decoding, so a file that gives no lines is still
  // the remembered one.
  fileName_ = fileName;
  TStringList lines;
  LoadCompressedLines(fileName, lines);  // a file that does not decode gives no lines
  SetText(lines.Text());
}

// The list is written whole even over a file that did not decode: the user saves what the list
// shows, and the file is replaced only once the new one is complete.
bool TSearchedCards::SaveToFile(const AnsiString& fileName)
{
  // Remembered even when the write below fails.
  fileName_ = fileName;
  TCompressStringList lines;
  lines.SetText(GetText());
  return lines.SaveToFile(fileName) == 0;
}

AnsiString TSearchedCards::GetHitLocation(int index) const
{
  const TSearchedCardItem* hit = Items(index);
  if (!hit)
    return AnsiString();
  // Below "vcd" and the separator after it; without one, past the drive ("C:\").
  const AnsiString folder = ExtractFileDir(hit->DataFile);
  // AnsiPos counts from 1 and gives 0 for no match. In "D:\vcd\eng" the match is at 4, so the copy
  // starts at 8 and gives "eng"; in "C:\eng" it starts at 4, again "eng". Case counts:
  // "D:\VCD\eng" has no match and gives "VCD\eng".
  AnsiString place = Copy(folder, AnsiPos("vcd", folder) + 4, 0x7FFFFFFF);
  place = StringReplace(place, "\\", "/", rfReplaceAll);
  // Stored indexes count from 0, shown numbers from 1. The title file is read anew on each call,
  // so listing many hits means many file reads.
  return Format("%S/%S(%D)", {place, ReadVolFileTitle(hit->TitleFile), hit->CardIndex + 1});
}

AnsiString ReadVolFileTitle(const AnsiString& fileName)
{
  TStringList lines;
  if (!LoadCompressedLines(fileName, lines))
    return AnsiString();
  return lines.Values("VolFileTitle");
}

// Type() is the answer for an index out of range: empty text or 0.
#define HIT_GETTER(Type, Name, Field)                                                              \
  Type TSearchedCards::Name(int index) const                                                       \
  {                                                                                                \
    const TSearchedCardItem* hit = Items(index);                                                   \
    return hit ? hit->Field : Type();                                                              \
  }
HIT_GETTER(AnsiString, GetCardLine, CardLine)
HIT_GETTER(AnsiString, GetSearchWords, SearchWords)
HIT_GETTER(AnsiString, GetCaption, Caption)
HIT_GETTER(AnsiString, GetVolSerialNum, VolSerialNum)
HIT_GETTER(AnsiString, GetDataFile, DataFile)
HIT_GETTER(AnsiString, GetMediaFile, MediaFile)
HIT_GETTER(AnsiString, GetTitleFile, TitleFile)
HIT_GETTER(std::uint8_t, GetMediaType, MediaType)
HIT_GETTER(std::uint8_t, GetSearchFlags, SearchFlags)
HIT_GETTER(float, GetMillPerFrame, MillPerFrame)
HIT_GETTER(int, GetCardIndex, CardIndex)
#undef HIT_GETTER

void TSearchedCards::SetCaption(int index, const AnsiString& caption)
{
  if (TSearchedCardItem* hit = Items(index))
    hit->Caption = caption;
}
