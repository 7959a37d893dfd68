#include "titledata/phrases/PlayCardLine.h"

#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PlayCardMedia.h"

#include <cstring>

namespace {
// The value part of a position: the 24 bits above the track byte.
constexpr std::int64_t kPosValueMask = 0xFFFFFF;

std::int64_t MillisecondsOf(std::int64_t minutes, std::int64_t seconds, std::int64_t milliseconds)
{
  return minutes * 60000 + seconds * 1000 + milliseconds;
}

// Whether one position's four fields (values, and whether each is a number) fit the packings: a
// track of one byte, no negative parts, and minutes, seconds and milliseconds that together stay
// within the 24 bits of a position (which also holds every TMSF position, and any frame count the
// file can give). Fields that are no number count as the defaults, which fit.
bool PositionFits(const int* v, const bool* ok)
{
  auto get = [&](int k, int otherwise) -> std::int64_t { return ok[k] ? v[k] : otherwise; };
  const std::int64_t track = get(0, 1), a = get(1, 0), b = get(2, 0), c = get(3, 0);
  return track >= 0 && track <= 255 && a >= 0 && b >= 0 && c >= 0 &&
         MillisecondsOf(a, b, c) <= kPosValueMask;
}

void AddPosFields(TStringList& f, std::uint8_t timeFormat, int pos)
{
  f.Add(IntToStr(TrackOfPos(pos)));
  switch (timeFormat) {
  case mtfTrackMilliseconds:
    f.Add(IntToStr(PosMinutes(pos)));
    f.Add(IntToStr(PosSeconds(pos)));
    f.Add(IntToStr(PosMsPart(pos)));
    break;
  case mtfFrames:
    f.Add("0");
    f.Add("0");
    f.Add(IntToStr(PosFrames(pos)));
    break;
  default:
    // A title without timing (format 0) carries zero positions, written in the TMSF layout.
    f.Add(IntToStr(TmsfMinutes(pos)));
    f.Add(IntToStr(TmsfSeconds(pos)));
    f.Add(IntToStr(TmsfFrames(pos)));
    break;
  }
}

// One position from its four fields (values, and whether each is a number): a field that is no
// number counts as 1 for the track and 0 for the others.
int PositionOf(std::uint8_t timeFormat, const int* v, const bool* ok)
{
  const int track = ok[0] ? v[0] : 1;
  const int a = ok[1] ? v[1] : 0, b = ok[2] ? v[2] : 0, c = ok[3] ? v[3] : 0;
  switch (timeFormat) {
  case mtfTMSF:
    return MakeTmsf(track, a, b, c);
  case mtfFrames:
    return MakePos(track, c);
  default:
    // Titles without timing carry zero positions; read in the track packing they stay zero.
    // Computed wide: the readers refuse what does not fit before it comes here.
    return MakePos(track, static_cast<int>(MillisecondsOf(a, b, c) & kPosValueMask));
  }
}
}  // namespace

AnsiString CardToLine(const TPlayCardItem& item)
{
  TStringList f;
  AddPosFields(f, item.TimeFormat, item.StartPos);
  AddPosFields(f, item.TimeFormat, item.EndPos);
  f.Add(item.MainText);
  f.Add(item.SubText);
  f.Add(item.Picture);
  f.Add(item.DataText);
  return f.CommaText();
}

int TMSFFromFields(const AnsiString& track, const AnsiString& minute, const AnsiString& second,
                   const AnsiString& frame)
{
  return MakeTmsf(StrToIntDef(track, 1), StrToIntDef(minute, 0), StrToIntDef(second, 0),
                  StrToIntDef(frame, 0));
}

int TrackMsFromFields(const AnsiString& track, const AnsiString& minutes, const AnsiString& seconds,
                      const AnsiString& milliseconds)
{
  return MakePos(StrToIntDef(track, 1),
                 static_cast<int>(MillisecondsOf(StrToIntDef(minutes, 0), StrToIntDef(seconds, 0),
                                                 StrToIntDef(milliseconds, 0)) &
                                  kPosValueMask));
}

void TPhraseLineFields::Split(const char* text, std::size_t size)
{
  const void* zero = std::memchr(text, 0, size);
  const std::size_t end =
      zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size;
  auto blank = [&](std::size_t i) { return i < end && static_cast<unsigned char>(text[i]) <= ' '; };
  // A lead byte takes the next byte with it, whatever that is, as long as there is one.
  auto lead = [&](std::size_t i) { return i + 1 < end && IsLeadByte(text[i]); };

  int n = 0;
  std::size_t p = 0;
  while (blank(p))
    ++p;
  while (p < end) {
    // Fields past the twelfth are stepped over, only counted.
    AnsiString* field = n < 12 ? &Field[n] : nullptr;
    if (field)
      field->clear();
    if (text[p] == '"') {
      // Quoted: up to the closing quote, a doubled quote standing for one. An unclosed quote takes
      // the rest of the line.
      ++p;
      while (p < end) {
        std::size_t q = p;
        while (q < end && text[q] != '"')
          q += lead(q) ? 2 : 1;
        if (field)
          field->append(text + p, q - p);
        p = q;
        if (p >= end)
          break;
        if (p + 1 < end && text[p + 1] == '"') {
          if (field)
            field->push_back('"');
          p += 2;
          continue;
        }
        ++p;
        break;
      }
    } else {
      const std::size_t start = p;
      while (p < end) {
        if (lead(p)) {
          p += 2;
          continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[p]);
        if (c <= ' ' || c == ',')
          break;
        ++p;
      }
      if (field)
        field->assign(text + start, p - start);
    }
    ++n;
    while (blank(p))
      ++p;
    if (p < end && text[p] == ',') {
      ++p;
      while (blank(p))
        ++p;
    }
  }
  Count = n;
  for (int k = n; k < 12; ++k)
    Field[k].clear();
  ReadNumbers();
}

void TPhraseLineFields::ReadNumbers()
{
  for (int k = 0; k < 9; ++k) {
    // Up to nine plain digits are always a number, and the common case; the rest is left to the
    // full rules (blanks, signs, hexadecimal, range).
    const AnsiString& s = Field[k];
    std::size_t i = 0;
    int v = 0;
    if (s.size() <= 9)
      for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = v * 10 + (s[i] - '0');
    if (i > 0 && i == s.size()) {
      Number[k] = true;
      Value[k] = v;
    } else {
      Number[k] = TryStrToInt(s, Value[k]);
      if (!Number[k])
        Value[k] = 0;
    }
  }
}

bool TPhraseLineFields::PositionsAreNumbers(bool oldLayout) const
{
  for (int k = 0; k < 8; ++k)
    if (!Number[At(k, oldLayout)])
      return false;
  return PositionsFit(oldLayout);
}

bool TPhraseLineFields::PositionsFit(bool oldLayout) const
{
  int v[8];
  bool ok[8];
  for (int k = 0; k < 8; ++k) {
    v[k] = Value[At(k, oldLayout)];
    ok[k] = Number[At(k, oldLayout)];
  }
  return PositionFits(v, ok) && PositionFits(v + 4, ok + 4);
}

std::uint8_t TPhraseLineFields::TrackFormat(const TPlayCardMedia* player, bool oldLayout) const
{
  const int t = At(0, oldLayout);
  if (!player || Field[t] == "0")
    return mtfTrackMilliseconds;
  return player->MediaTimeFormat((Number[t] ? Value[t] : 1) - 1);
}

void TPhraseLineFields::Positions(std::uint8_t timeFormat, bool oldLayout, int& startPos,
                                  int& endPos) const
{
  int v[8];
  bool ok[8];
  for (int k = 0; k < 8; ++k) {
    v[k] = Value[At(k, oldLayout)];
    ok[k] = Number[At(k, oldLayout)];
  }
  startPos = PositionOf(timeFormat, v, ok);
  endPos = PositionOf(timeFormat, v + 4, ok + 4);
}

void TPhraseLineFields::ToCard(std::uint8_t timeFormat, bool oldLayout, TPlayCardItem& item) const
{
  item.MainText = Text(8, oldLayout);
  item.SubText = Text(9, oldLayout);
  item.DataText = Text(11, oldLayout);
  item.Picture = Text(10, oldLayout);
  ToCardNumbers(timeFormat, oldLayout, item);
}

void TPhraseLineFields::ToCardNumbers(std::uint8_t timeFormat, bool oldLayout,
                                      TPlayCardItem& item) const
{
  item.MediaFile.clear();
  item.Object = 0;
  Positions(timeFormat, oldLayout, item.StartPos, item.EndPos);
  item.MediaType = timeFormat == mtfTMSF ? 1 : 3;
  item.TimeFormat =
      timeFormat == mtfTMSF || timeFormat == mtfTrackMilliseconds || timeFormat == mtfFrames
          ? timeFormat
          : static_cast<std::uint8_t>(mtfNone);
}

void LineToCard(const AnsiString& line, std::uint8_t timeFormat, TPlayCardItem& item)
{
  TPhraseLineFields f;
  f.Split(line.data(), line.size());
  f.ToCard(timeFormat, false, item);
}

void FieldsToCard(const TStringList& fields, std::uint8_t timeFormat, TPlayCardItem& item)
{
  TPhraseLineFields f;
  for (int k = 0; k < 12; ++k)
    f.Field[k] = fields[k];
  f.Count = fields.Count();
  f.ReadNumbers();
  f.ToCard(timeFormat, false, item);
}

void ParseCardLine(const AnsiString& line, const TPlayCardMedia* player, TPlayCardItem& item)
{
  TPhraseLineFields f;
  f.Split(line.data(), line.size());
  f.ToCard(f.TrackFormat(player, false), false, item);
}

void ParseCardFields(const TStringList& fields, const TPlayCardMedia* player, TPlayCardItem& item)
{
  TPhraseLineFields f;
  for (int k = 0; k < 12; ++k)
    f.Field[k] = fields[k];
  f.Count = fields.Count();
  f.ReadNumbers();
  f.ToCard(f.TrackFormat(player, false), false, item);
}
