// Reading a title file into the package.
#include "titledata/PlayPackage.h"

#include "foundation/Compress.h"
#include "foundation/Consts.h"
#include "foundation/Strings.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/CompressedLines.h"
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

// A phrase line split into its twelve fields (padded when shorter). Lines of the old layout
// began with the main text; their fields are put in today's order.
void SplitPhraseLine(const AnsiString& line, bool oldLayout, TStringList& f)
{
  f.SetCommaText(line);
  while (f.Count() < 12) f.Add("");
  if (oldLayout) {
    AnsiString mainText = f[0];
    f.Delete(0);
    f.Insert(8, mainText);
  }
}

bool PositionsAreNumbers(const TStringList& f)
{
  for (int k = 0; k < 8; ++k)
    if (!IsInteger(f[k])) return false;
  return true;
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

  // A file that does not decode reads as no lines, and so as no title.
  TStringList lines;
  LoadCompressedLines(fileName, lines);
  FileName = fileName;
  {
    int i = 0;
    while (i < lines.Count() && !lines[i].empty()) ++i;
    if (i < lines.Count()) {
      TStringList kept;
      for (int k = 0; k < lines.Count(); ++k)
        if (!lines[k].empty()) kept.Add(lines[k]);
      lines.Assign(kept);
    }
  }

  if (FirstLineNamed(lines, 0, lines.Count(), "VolSerialNum") < 0) return false;

  // Time format, and the conversion the user may choose for a disc of the other kind.
  const int tfLine = FirstLineNamed(lines, 0, lines.Count(), "TimeFormat");
  const AnsiString tfText = tfLine < 0 ? AnsiString() : ExtractValuePart(lines[tfLine]);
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
  const std::vector<AnsiString> texts = TableOf(lines, vol, "MTX");
  // Main-text indexes go back to their texts as each phrase is added, unless the list records its
  // changes: then, as for the other lists, through the list's own setter once all are read.
  const bool textsLater = Cards.UndoLock <= 0;
  if (!ReadPhraseLines(lines, first, repair, sourceFormat, textsLater ? nullptr : &texts)) return false;

  if (convertTo) {
    ConvertPositions(Cards, convertTo);
    ConvertPositions(VirtualTracks, convertTo);
    ConvertPositions(KHSCards, convertTo);
  }

  {
    std::size_t n;
    std::vector<TPlayCardList*> lists = {&KHSCards, &KHGCards};
    if (textsLater) lists.push_back(&Cards);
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

bool TPlayPackage::ReadPhraseLines(TStringList& lines, int first, bool repair, int fixedFormat,
                                   const std::vector<AnsiString>* texts)
{
  TStringList f;
  TPlayCardItem item;  // kept across lines, so that its texts reuse their room
  std::size_t n;
  auto makeItem = [&] {
    if (fixedFormat >= 0)
      FieldsToCard(f, static_cast<std::uint8_t>(fixedFormat), item);
    else
      ParseCardFields(f, Player, item);
    if (texts && TableIndex(item.MainText, texts->size(), n)) item.MainText = (*texts)[n];
  };
  const int count = lines.Count();
  if (first < count) Cards.SetCapacity(count - first);

  try {
    // A good title is read in one pass, each line given up once its phrase holds it. A line that
    // is not as it should be sends the whole title through the check first. An undoable list that
    // records its changes is never filled and emptied again: it always goes the long way.
    bool clean = Cards.UndoLock > 0;
    if (clean) {
      for (int i = first; i < count; ++i) {
        SplitPhraseLine(lines[i], false, f);
        if (!PositionsAreNumbers(f)) {
          clean = false;
          Cards.Clear();
          // The lines given up are read again; the phrase lines end the file in any case.
          if (i > first) {
            TStringList again;
            LoadCompressedLines(FileName, again);
            TStringList kept;
            for (int k = 0; k < again.Count(); ++k)
              if (!again[k].empty()) kept.Add(again[k]);
            const int delta = count - kept.Count();
            if (first - delta < 0) return false;
            for (int k = first; k < i; ++k) lines.SetStrings(k, kept[k - delta]);
          }
          break;
        }
        makeItem();
        // Not recording, the list's plain insertion is what adding amounts to.
        Cards.TPlayCardList::InsertItem(Cards.Count(), item.MainText, item.SubText, item.DataText, item.Picture,
                                        item.StartPos, item.EndPos, item.TimeFormat, item.MediaType, item.MediaFile,
                                        item.Object);
        lines.SetStrings(i, AnsiString());
      }
    }
    if (!clean) {
      bool oldLayout = false;
      if (!CheckCardLines(lines, first, repair, oldLayout)) return false;
      for (int i = first; i < count; ++i) {
        SplitPhraseLine(lines[i], oldLayout, f);
        makeItem();
        Cards.AddRec(item);
      }
    }
  } catch (const std::exception&) {
    // A title read only in part must not be taken, nor saved, as the whole title.
    return false;
  }
  return true;
}

bool TPlayPackage::CheckCardLines(const TStringList& lines, int first, bool repair, bool& oldLayout)
{
  oldLayout = false;
  const int count = lines.Count();
  TStringList f;
  int firstBad = -1;
  for (int i = first; i < count; ++i) {
    SplitPhraseLine(lines[i], false, f);
    if (repair && (!IsInteger(f[0]) || !IsInteger(f[7]))) oldLayout = true;
    if (firstBad < 0 && !PositionsAreNumbers(f)) {
      firstBad = i;
      if (!repair) break;
    }
  }
  if (oldLayout) {
    // Every line moves; the positions are checked again in their new places.
    firstBad = -1;
    for (int i = first; i < count && firstBad < 0; ++i) {
      SplitPhraseLine(lines[i], true, f);
      if (!PositionsAreNumbers(f)) firstBad = i;
    }
  }
  if (firstBad >= 0) {
    if (repair)
      PhraseShowMessage(Format("%S %S file = %S %S [%D] %S",
                               {AnsiString("再生時間データが破損しています\r\n\r\n"), AnsiString("\r\n\r\n"), FileName,
                                AnsiString("\r\n\r\n"), firstBad, lines[firstBad]}));
    return false;
  }
  if (oldLayout) PhraseShowMessage("時間データが旧式だったので書き換えました");
  return true;
}
