// Reading a title file into the package.
#include "titledata/PlayPackage.h"

#include "foundation/Compress.h"
#include "foundation/Consts.h"
#include "foundation/Strings.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/PhraseDialogs.h"
#include "titledata/PlayCardLine.h"
#include "titledata/myMMSystem.h"

#include <exception>
#include <unordered_set>

namespace {

// The name part of a Name=Value line; false for a line without "=".
bool LineName(const AnsiString& line, AnsiString& name)
{
  std::size_t p = line.find('=');
  if (p == AnsiString::npos) return false;
  name.assign(line, 0, p);
  return true;
}

bool NameIs(const AnsiString& line, const char* name)
{
  std::size_t n = std::char_traits<char>::length(name);
  if (line.size() <= n || line[n] != '=') return false;
  for (std::size_t i = 0; i < n; ++i) {
    char a = line[i], b = name[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b + 32);
    if (a != b) return false;
  }
  return true;
}

int FirstLineNamed(const TStringList& lines, int from, int to, const char* name)
{
  for (int i = from; i < to; ++i)
    if (NameIs(lines[i], name)) return i;
  return -1;
}

bool IsTableName(const AnsiString& line)
{
  return NameIs(line, "MTX") || NameIs(line, "VCD") || NameIs(line, "KHS") || NameIs(line, "KHG") ||
         NameIs(line, "KHSDirections") || NameIs(line, "STKD");
}

// Header keys the system writes more than once: every line is kept.
bool IsRepeatedKey(const AnsiString& line) { return NameIs(line, "Mask") || NameIs(line, "MEM"); }

bool IsInteger(const AnsiString& s)
{
  int v;
  return TryStrToInt(s, v);
}

// The texts after "=" of every line of that name before the volume line.
std::vector<AnsiString> TableOf(const TStringList& lines, int end, const char* name)
{
  std::vector<AnsiString> table;
  for (int i = 0; i < end; ++i)
    if (NameIs(lines[i], name)) table.push_back(ExtractValuePart(lines[i]));
  return table;
}

// A table index stored in place of a text: the number when it addresses an entry.
bool TableIndex(const AnsiString& s, std::size_t size, std::size_t& index)
{
  int n;
  if (!TryStrToInt(s, n) || n < 0 || static_cast<std::size_t>(n) >= size) return false;
  index = static_cast<std::size_t>(n);
  return true;
}

void ParseLine(const AnsiString& line, const TPlayCardMedia* player, int fixedFormat, TPlayCardItem& item)
{
  if (fixedFormat >= 0)
    LineToCard(line, static_cast<std::uint8_t>(fixedFormat), item);
  else
    ParseCardLine(line, player, item);
}

// The block of consecutive lines of one name, starting at its first line.
void ReadCardBlock(const TStringList& lines, int end, const char* name, const TPlayCardMedia* player,
                   int fixedFormat, TPlayCardList& target)
{
  int i = FirstLineNamed(lines, 0, end, name);
  if (i < 0) return;
  TPlayCardItem item;
  for (; i < end && NameIs(lines[i], name); ++i) {
    ParseLine(ExtractValuePart(lines[i]), player, fixedFormat, item);
    target.AddRec(item);
  }
}

int MsToTmsf(int pos)
{
  int ms = PosMilliseconds(pos);
  return MakeTmsf(TrackOfPos(pos), ms / 60000, ms / 1000 % 60, ms % 1000 * 75 / 1000);
}

int TmsfToMs(int pos)
{
  return MakePos(TrackOfPos(pos), TmsfMinutes(pos) * 60000 + TmsfSeconds(pos) * 1000 + TmsfFrames(pos) * 1000 / 75);
}

void ConvertPositions(TPlayCardList& list, std::uint8_t toFormat)
{
  for (int i = 0; i < list.Count(); ++i) {
    TPlayCardItem c = list.Item(i);
    if (toFormat == mtfTMSF) {
      list.SetStartPos(i, MsToTmsf(c.StartPos));
      list.SetEndPos(i, MsToTmsf(c.EndPos));
    } else {
      list.SetStartPos(i, TmsfToMs(c.StartPos));
      list.SetEndPos(i, TmsfToMs(c.EndPos));
    }
    list.SetTimeFormat(i, toFormat);
  }
}

}  // namespace

bool TPlayPackage::LoadFromFile(const AnsiString& fileName, bool repair, int expectedKind)
{
  if (!FileExists(fileName)) return false;

  Cards.Clear();
  VirtualTracks.Clear();
  KHSCards.Clear();
  KHGCards.Clear();
  Header.Clear();
  // Groups of the title read before would point into the wrong phrases.
  TextGroups.Clear();

  TStringList lines;
  {
    TCompressStringList raw;
    raw.LoadFromFile(fileName);
    FileName = fileName;
    for (int i = 0; i < raw.Count(); ++i)
      if (!raw[i].empty()) lines.Add(raw[i]);
  }

  if (FirstLineNamed(lines, 0, lines.Count(), "VolSerialNum") < 0) return false;

  // Time format, and the conversion the user may choose for a disc of the other kind.
  const AnsiString tfText = lines.Values("TimeFormat");
  std::uint8_t format = mtfTMSF;
  if (tfText == "TMilliseconds")
    format = mtfTrackMilliseconds;
  else if (tfText == "TFrame")
    format = mtfFrames;
  else if (tfText == "UnKnown")
    format = mtfNone;
  std::uint8_t convertTo = 0;
  if (format == mtfTMSF && expectedKind == 3) {
    if (PhraseAskYesNo(fileName + "\r\n\r\n" + "このタイトルはオーディオＣＤ用です" + "\r\n\r\n" +
                       "時間の記録方式をメディアファイル用に変更しますか？")) {
      SetListValueTop(&lines, "TimeFormat", "TMilliseconds");
      format = mtfTrackMilliseconds;
      convertTo = mtfTrackMilliseconds;
    }
  } else if (format == mtfTrackMilliseconds && expectedKind == 1) {
    if (PhraseAskYesNo(fileName + "\r\n\r\n" + "このタイトルはメディアファイル用です" + "\r\n\r\n" +
                       "時間の記録方式をオーディオＣＤ用に変更しますか？")) {
      SetListValueTop(&lines, "TimeFormat", "TMSF");
      format = mtfTMSF;
      convertTo = mtfTMSF;
    }
  }
  TimeFormat = format;
  // Positions about to be converted are read in the packing the file was written in, whatever the
  // player's entries are; otherwise each line goes by its media entry.
  const int sourceFormat = convertTo == mtfTMSF ? mtfTrackMilliseconds : convertTo == mtfTrackMilliseconds ? mtfTMSF : -1;

  const int vol = FirstLineNamed(lines, 0, lines.Count(), "VolSerialNum");

  // Header: the first non-empty value of a key wins, except for keys written once per item.
  {
    std::unordered_set<AnsiString> filled;
    AnsiString name;
    for (int i = 0; i <= vol; ++i) {
      const AnsiString& line = lines[i];
      if (IsTableName(line)) continue;
      if (IsRepeatedKey(line)) {
        Header.Add(line);
        continue;
      }
      if (!LineName(line, name)) {
        Header.Add(line);
        continue;
      }
      AnsiString key = LowerCase(name);
      if (filled.count(key)) continue;
      Header.Add(line);
      if (!ExtractValuePart(line).empty()) filled.insert(key);
    }
  }

  ReadCardBlock(lines, vol, "VCD", Player, sourceFormat, VirtualTracks);
  ReadCardBlock(lines, vol, "KHG", Player, -1, KHGCards);
  ReadCardBlock(lines, vol, "KHS", Player, sourceFormat, KHSCards);
  for (int i = 0; i < KHSCards.Count(); ++i) {
    const AnsiString dt = KHSCards.Item(i).DataText;
    AnsiString kgt = GetCommaTextValue(dt, "KGT");
    if (!kgt.empty()) KHSCards.SetDataText(i, SetCommaTextValue(DeleteCommaTextValue(dt, "KGT"), "KUT", kgt));
  }
  {
    const std::vector<AnsiString> directions = TableOf(lines, vol, "KHSDirections");
    std::size_t n;
    for (int i = 0; i < KHSCards.Count(); ++i) {
      const AnsiString dt = KHSCards.Item(i).DataText;
      if (TableIndex(GetCommaTextValue(dt, "KSD"), directions.size(), n))
        KHSCards.SetDataText(i, SetCommaTextValue(dt, "KSD", directions[n]));
    }
  }
  {
    const std::vector<AnsiString> questions = TableOf(lines, vol, "STKD");
    std::size_t n;
    for (int i = 0; i < VirtualTracks.Count(); ++i) {
      const AnsiString dt = VirtualTracks.Item(i).DataText;
      if (TableIndex(GetCommaTextValue(dt, "SDR"), questions.size(), n))
        VirtualTracks.SetDataText(i, SetCommaTextValue(dt, "SDR", questions[n]));
    }
  }

  int first = vol + 1;
  if (SameText(ExtractFileExt(fileName), ".wvp")) ++first;
  if (!CheckCardLines(lines, first, repair)) return false;

  // The checked lines are written anew as comma text, so their first fields are quoted as the
  // parser needs them.
  try {
    TPlayCardItem item;
    for (int i = first; i < lines.Count(); ++i) {
      ParseLine(lines[i], Player, sourceFormat, item);
      Cards.AddRec(item);
    }
  } catch (const std::exception&) {
    // A title read only in part must not be taken, nor saved, as the whole title.
    return false;
  }

  if (convertTo) {
    ConvertPositions(Cards, convertTo);
    ConvertPositions(VirtualTracks, convertTo);
    ConvertPositions(KHSCards, convertTo);
  }

  {
    const std::vector<AnsiString> texts = TableOf(lines, vol, "MTX");
    std::size_t n;
    TPlayCardList* lists[] = {&Cards, &KHSCards, &KHGCards};
    for (TPlayCardList* list : lists)
      for (int i = 0; i < list->Count(); ++i)
        if (TableIndex(list->Item(i).MainText, texts.size(), n)) list->SetMainText(i, texts[n]);
  }

  if (convertTo) {
    const AnsiString volUser = GetHeaderValue("VolUser");
    SaveToFile(fileName, volUser, volUser, GetHeaderValue("VolMaker"));
  }
  return true;
}

bool TPlayPackage::CheckCardLines(TStringList& lines, int first, bool repair)
{
  const int count = lines.Count();
  if (first >= count) return true;

  std::vector<TStringList> fields(static_cast<std::size_t>(count - first));
  for (int i = first; i < count; ++i) {
    TStringList& f = fields[static_cast<std::size_t>(i - first)];
    f.SetCommaText(lines[i]);
    while (f.Count() < 12) f.Add("");
  }
  auto positionsOk = [](const TStringList& f) {
    for (int k = 0; k < 8; ++k)
      if (!IsInteger(f[k])) return false;
    return true;
  };

  bool moved = false;
  if (repair) {
    for (const TStringList& f : fields)
      if (!IsInteger(f[0]) || !IsInteger(f[7])) {
        moved = true;
        break;
      }
    if (moved)
      for (TStringList& f : fields) {
        // The old layout began with the main text.
        AnsiString mainText = f[0];
        f.Delete(0);
        f.Insert(8, mainText);
      }
  }

  for (int i = first; i < count; ++i) {
    const TStringList& f = fields[static_cast<std::size_t>(i - first)];
    if (!positionsOk(f)) {
      if (repair)
        PhraseShowMessage(Format("%S %S file = %S %S [%D] %S",
                                 {AnsiString("再生時間データが破損しています\r\n\r\n"), AnsiString("\r\n\r\n"), FileName,
                                  AnsiString("\r\n\r\n"), i, lines[i]}));
      return false;
    }
  }
  for (int i = first; i < count; ++i) lines.SetStrings(i, fields[static_cast<std::size_t>(i - first)].CommaText());
  if (moved) PhraseShowMessage("時間データが旧式だったので書き換えました");
  return true;
}
