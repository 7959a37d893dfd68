// Reading a title file into the package.
//
// The decoded text is read where it lies: its lines are views into it, and each phrase line is
// split straight into the fields of its phrase. Only the header lines and the phrases themselves
// are copied out of it.
#include "titledata/title/PlayPackage.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/title/CompressedLines.h"

#include <cstring>
#include <exception>
#include <string_view>
#include <unordered_set>

namespace {

using TLine = std::string_view;
using TLines = std::vector<TLine>;

// The non-empty lines of a text as a string list's text would hold them (a zero byte ends the
// text; CR, LF and CR LF end a line). A title's empty lines carry nothing and are left out.
void SplitTitleLines(const std::string& text, TLines& lines)
{
  const char* p = text.data();
  const void* zero = std::memchr(p, 0, text.size());
  const char* end = zero ? static_cast<const char*>(zero) : p + text.size();
  lines.clear();
  std::size_t count = 0;
  for (const char* q = p; q < end; ++q)
    if (*q == '\n')
      ++count;
  lines.reserve(count + 1);
  while (p < end) {
    const char* start = p;
    while (p < end && *p != '\r' && *p != '\n')
      ++p;
    if (p > start)
      lines.emplace_back(start, static_cast<std::size_t>(p - start));
    if (p < end && *p == '\r')
      ++p;
    if (p < end && *p == '\n')
      ++p;
  }
}

// The text after "=" of a Name=Value line (empty without "=").
AnsiString ValueOf(TLine line)
{
  const std::size_t p = line.find('=');
  return p == TLine::npos ? AnsiString() : AnsiString(line.substr(p + 1));
}

bool NameIs(TLine line, std::string_view name)
{
  const std::size_t n = name.size();
  return line.size() > n && line[n] == '=' && SameText(line.substr(0, n), name);
}

int FirstLineNamed(const TLines& lines, int from, int to, const char* name)
{
  for (int i = from; i < to; ++i)
    if (NameIs(lines[static_cast<std::size_t>(i)], name))
      return i;
  return -1;
}

bool IsTableName(TLine line)
{
  return NameIs(line, "MTX") || NameIs(line, "VCD") || NameIs(line, "KHS") || NameIs(line, "KHG") ||
         NameIs(line, "KHSDirections") || NameIs(line, "STKD");
}

// Header keys the system writes more than once: every line is kept.
bool IsRepeatedKey(TLine line)
{
  return NameIs(line, "Mask") || NameIs(line, "MEM");
}

// The texts after "=" of every line of that name before the volume line.
TLines TableOf(const TLines& lines, int end, const char* name)
{
  TLines table;
  for (int i = 0; i < end; ++i) {
    const TLine line = lines[static_cast<std::size_t>(i)];
    if (NameIs(line, name))
      table.push_back(line.substr(line.find('=') + 1));
  }
  return table;
}

// A table index stored in place of a text: the number when it addresses an entry.
bool TableIndex(const AnsiString& s, std::size_t size, std::size_t& index)
{
  int n;
  if (!TryStrToInt(s, n) || n < 0 || static_cast<std::size_t>(n) >= size)
    return false;
  index = static_cast<std::size_t>(n);
  return true;
}

// The phrase of a split line: in the given time format, or in the one its track's media entry has.
void FieldsToPhrase(const TPhraseLineFields& f, bool oldLayout, const TPlayCardMedia* player,
                    int fixedFormat, TPlayCardItem& item)
{
  const std::uint8_t format =
      fixedFormat >= 0 ? static_cast<std::uint8_t>(fixedFormat) : f.TrackFormat(player, oldLayout);
  f.ToCard(format, oldLayout, item);
}

void Split(TPhraseLineFields& f, TLine line)
{
  f.Split(line.data(), line.size());
}

// The block of consecutive lines of one name, starting at its first line.
// Returns the index of the first line whose positions do not fit a position (the block is then
// read no further), or -1.
int ReadCardBlock(const TLines& lines, int end, const char* name, const TPlayCardMedia* player,
                  int fixedFormat, TPlayCardList& target)
{
  int i = FirstLineNamed(lines, 0, end, name);
  if (i < 0)
    return -1;
  TPhraseLineFields f;
  TPlayCardItem item;
  for (; i < end && NameIs(lines[static_cast<std::size_t>(i)], name); ++i) {
    const TLine line = lines[static_cast<std::size_t>(i)];
    Split(f, line.substr(line.find('=') + 1));
    if (!f.PositionsFit(false))
      return i;
    FieldsToPhrase(f, false, player, fixedFormat, item);
    target.AddRec(item);
  }
  return -1;
}

void ShowDamagedPositions(const AnsiString& fileName, int index, const AnsiString& line)
{
  PhraseShowMessage(Format("%S %S file = %S %S [%D] %S",
                           {AnsiString("再生時間データが破損しています\r\n\r\n"), AnsiString("\r\n\r\n"),
                            fileName, AnsiString("\r\n\r\n"), index, line}));
}

int MsToTmsf(int pos)
{
  int ms = PosMilliseconds(pos);
  return MakeTmsf(TrackOfPos(pos), ms / 60000, ms / 1000 % 60, ms % 1000 * 75 / 1000);
}

int TmsfToMs(int pos)
{
  return MakePos(TrackOfPos(pos),
                 TmsfMinutes(pos) * 60000 + TmsfSeconds(pos) * 1000 + TmsfFrames(pos) * 1000 / 75);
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

// A phrase line as the check rewrites it before testing it: padded to twelve fields and, in a title
// of the old layout, with its main text moved behind the eight position fields.
AnsiString CheckedLine(TLine line, bool oldLayout)
{
  TStringList fields;
  fields.SetCommaText(AnsiString(line));
  while (fields.Count() < 12)
    fields.Add("");
  if (oldLayout) {
    const AnsiString mainText = fields[0];
    fields.Delete(0);
    fields.Insert(8, mainText);
  }
  return fields.CommaText();
}

// Checks that every phrase line from first on has numbers for its positions. With repair, a file
// of the old layout (main text first) is recognised and told about.
bool CheckPhraseLines(const TLines& lines, int first, bool repair, const AnsiString& fileName,
                      bool& oldLayout)
{
  oldLayout = false;
  const int count = static_cast<int>(lines.size());
  TPhraseLineFields f;
  int firstBad = -1;
  for (int i = first; i < count; ++i) {
    Split(f, lines[static_cast<std::size_t>(i)]);
    if (repair && (!f.Number[0] || !f.Number[7]))
      oldLayout = true;
    if (firstBad < 0 && !f.PositionsAreNumbers(false)) {
      firstBad = i;
      if (!repair)
        break;
    }
  }
  if (oldLayout) {
    // Every line moves; the positions are checked again in their new places.
    firstBad = -1;
    for (int i = first; i < count && firstBad < 0; ++i) {
      Split(f, lines[static_cast<std::size_t>(i)]);
      if (!f.PositionsAreNumbers(true))
        firstBad = i;
    }
  }
  if (firstBad >= 0) {
    if (repair)
      ShowDamagedPositions(fileName, firstBad,
                           CheckedLine(lines[static_cast<std::size_t>(firstBad)], oldLayout));
    return false;
  }
  if (oldLayout)
    PhraseShowMessage("時間データが旧式だったので書き換えました");
  return true;
}

// Checks the phrase lines from first on and adds them to the package's phrases; main-text indexes
// are replaced from texts when given.
bool ReadPhrases(TPlayPackage& p, const TLines& lines, int first, bool repair, int fixedFormat,
                 const TLines* texts)
{
  TPhraseLineFields f;
  TPlayCardItem item;  // kept across lines, so that its texts reuse their room
  // The main text of the line, or the table's text its number addresses.
  auto tableText = [&](bool oldLayout) -> const TLine* {
    const int k = TPhraseLineFields::At(8, oldLayout);
    if (!texts || !f.Number[k] || f.Value[k] < 0 ||
        static_cast<std::size_t>(f.Value[k]) >= texts->size())
      return nullptr;
    return &(*texts)[static_cast<std::size_t>(f.Value[k])];
  };
  auto makeItem = [&](bool oldLayout) {
    FieldsToPhrase(f, oldLayout, p.Player, fixedFormat, item);
    if (const TLine* t = tableText(oldLayout))
      item.MainText.assign(t->data(), t->size());
  };
  const int count = static_cast<int>(lines.size());
  if (first < count)
    p.Cards.SetCapacity(count - first);

  try {
    // A good title is read in one pass. A line that is not as it should be sends the whole title
    // through the check first. An undoable list that records its changes is never filled and
    // emptied again: it always goes the long way.
    bool clean = p.Cards.UndoLock > 0;
    if (clean) {
      for (int i = first; i < count; ++i) {
        Split(f, lines[static_cast<std::size_t>(i)]);
        if (!f.PositionsAreNumbers(false)) {
          clean = false;
          p.Cards.Clear();
          break;
        }
        // The texts go from the fields straight into the phrase.
        const std::uint8_t format = fixedFormat >= 0 ? static_cast<std::uint8_t>(fixedFormat)
                                                     : f.TrackFormat(p.Player, false);
        f.ToCardNumbers(format, false, item);
        const AnsiString* mainText = &f.Field[8];
        if (const TLine* t = tableText(false)) {
          item.MainText.assign(t->data(), t->size());
          mainText = &item.MainText;
        }
        // Not recording, the list's plain insertion is what adding amounts to.
        p.Cards.TPlayCardList::InsertItem(p.Cards.Count(), *mainText, f.Field[9], f.Field[11],
                                          f.Field[10], item.StartPos, item.EndPos, item.TimeFormat,
                                          item.MediaType, item.MediaFile, item.Object);
      }
    }
    if (!clean) {
      bool oldLayout = false;
      if (!CheckPhraseLines(lines, first, repair, p.FileName, oldLayout))
        return false;
      for (int i = first; i < count; ++i) {
        Split(f, lines[static_cast<std::size_t>(i)]);
        makeItem(oldLayout);
        p.Cards.AddRec(item);
      }
    }
  } catch (const std::exception&) {
    // A title read only in part must not be taken, nor saved, as the whole title.
    return false;
  }
  return true;
}

template <class List>
TLines LinesOf(const List& list, int count)
{
  TLines lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    lines.emplace_back(list[i]);
  return lines;
}

}  // namespace

bool TPlayPackage::LoadFromFile(const AnsiString& fileName, bool repair, int expectedKind)
{
  if (!FileExists(fileName))
    return false;
  // A file that does not decode reads as no lines, and so as no title.
  std::string text;
  LoadCompressedText(fileName, text);
  return LoadFromText(fileName, text, repair, expectedKind);
}

bool TPlayPackage::LoadFromFile(const AnsiString& fileName, bool repair, int expectedKind,
                                TFolderFiles& files)
{
  if (!files.FileExists(fileName))
    return false;
  std::string text;
  LoadCompressedText(fileName, text, &files);
  return LoadFromText(fileName, text, repair, expectedKind);
}

bool TPlayPackage::LoadFromText(const AnsiString& fileName, std::string& text, bool repair,
                                int expectedKind)
{
  Cards.Clear();
  VirtualTracks.Clear();
  KHSCards.Clear();
  KHGCards.Clear();
  Header.Clear();
  // Groups of the title read before would point into the wrong phrases.
  TextGroups.Clear();

  FileName = fileName;
  TLines lines;
  SplitTitleLines(text, lines);

  const int count = static_cast<int>(lines.size());
  int vol = FirstLineNamed(lines, 0, count, "VolSerialNum");
  if (vol < 0)
    return false;

  // Time format, and the conversion the user may choose for a disc of the other kind. It belongs
  // in the header, but the first line of the name counts wherever it is.
  int tfLine = FirstLineNamed(lines, 0, vol, "TimeFormat");
  if (tfLine < 0)
    tfLine = FirstLineNamed(lines, vol + 1, count, "TimeFormat");
  const AnsiString tfText =
      tfLine < 0 ? AnsiString() : ValueOf(lines[static_cast<std::size_t>(tfLine)]);
  std::uint8_t format = mtfTMSF;
  if (tfText == "TMilliseconds")
    format = mtfTrackMilliseconds;
  else if (tfText == "TFrame")
    format = mtfFrames;
  else if (tfText == "UnKnown")
    format = mtfNone;
  std::uint8_t convertTo = 0;
  // The time-format line as the chosen conversion rewrites it; the lines then show it.
  AnsiString newTfLine;
  auto setTimeFormat = [&](const char* value) {
    newTfLine = AnsiString("TimeFormat=") + value;
    if (tfLine >= 0) {
      lines[static_cast<std::size_t>(tfLine)] = newTfLine;
    } else {
      lines.insert(lines.begin(), TLine(newTfLine));
      ++vol;
    }
  };
  if (format == mtfTMSF && expectedKind == 3) {
    if (PhraseAskYesNo(fileName + "\r\n\r\n" + "このタイトルはオーディオＣＤ用です" + "\r\n\r\n" +
                       "時間の記録方式をメディアファイル用に変更しますか？")) {
      setTimeFormat("TMilliseconds");
      format = mtfTrackMilliseconds;
      convertTo = mtfTrackMilliseconds;
    }
  } else if (format == mtfTrackMilliseconds && expectedKind == 1) {
    if (PhraseAskYesNo(fileName + "\r\n\r\n" + "このタイトルはメディアファイル用です" + "\r\n\r\n" +
                       "時間の記録方式をオーディオＣＤ用に変更しますか？")) {
      setTimeFormat("TMSF");
      format = mtfTMSF;
      convertTo = mtfTMSF;
    }
  }
  TimeFormat = format;
  // Positions about to be converted are read in the packing the file was written in, whatever the
  // player's entries are; otherwise each line goes by its media entry.
  const int sourceFormat = convertTo == mtfTMSF                ? mtfTrackMilliseconds
                           : convertTo == mtfTrackMilliseconds ? mtfTMSF
                                                               : -1;

  // Header: the first non-empty value of a key wins, except for keys written once per item.
  {
    std::unordered_set<AnsiString> filled;
    for (int i = 0; i <= vol; ++i) {
      const TLine line = lines[static_cast<std::size_t>(i)];
      if (IsTableName(line))
        continue;
      const std::size_t eq = line.find('=');
      if (IsRepeatedKey(line) || eq == TLine::npos) {
        Header.Add(AnsiString(line));
        continue;
      }
      AnsiString key = LowerCase(AnsiString(line.substr(0, eq)));
      if (filled.count(key))
        continue;
      Header.Add(AnsiString(line));
      if (eq + 1 < line.size())
        filled.insert(std::move(key));
    }
  }

  // A position the format cannot hold refuses the whole title, as in the phrase lines.
  for (int bad : {ReadCardBlock(lines, vol, "VCD", Player, sourceFormat, VirtualTracks),
                  ReadCardBlock(lines, vol, "KHG", Player, -1, KHGCards),
                  ReadCardBlock(lines, vol, "KHS", Player, sourceFormat, KHSCards)})
    if (bad >= 0) {
      if (repair)
        ShowDamagedPositions(fileName, bad, AnsiString(lines[static_cast<std::size_t>(bad)]));
      VirtualTracks.Clear();
      KHGCards.Clear();
      KHSCards.Clear();
      return false;
    }
  for (int i = 0; i < KHSCards.Count(); ++i) {
    const AnsiString dt = KHSCards.Item(i).DataText;
    AnsiString kgt = GetCommaTextValue(dt, "KGT");
    if (!kgt.empty())
      KHSCards.SetDataText(i, SetCommaTextValue(DeleteCommaTextValue(dt, "KGT"), "KUT", kgt));
  }
  {
    const TLines directions = TableOf(lines, vol, "KHSDirections");
    std::size_t n;
    for (int i = 0; i < KHSCards.Count(); ++i) {
      const AnsiString dt = KHSCards.Item(i).DataText;
      if (TableIndex(GetCommaTextValue(dt, "KSD"), directions.size(), n))
        KHSCards.SetDataText(i, SetCommaTextValue(dt, "KSD", AnsiString(directions[n])));
    }
  }
  {
    const TLines questions = TableOf(lines, vol, "STKD");
    std::size_t n;
    for (int i = 0; i < VirtualTracks.Count(); ++i) {
      const AnsiString dt = VirtualTracks.Item(i).DataText;
      if (TableIndex(GetCommaTextValue(dt, "SDR"), questions.size(), n))
        VirtualTracks.SetDataText(i, SetCommaTextValue(dt, "SDR", AnsiString(questions[n])));
    }
  }

  int first = vol + 1;
  if (SameText(ExtractFileExt(fileName), ".wvp"))
    ++first;
  const TLines texts = TableOf(lines, vol, "MTX");
  // Main-text indexes go back to their texts as each phrase is added, unless the list records its
  // changes: then, as for the other lists, through the list's own setter once all are read.
  const bool textsLater = Cards.UndoLock <= 0;
  if (!ReadPhrases(*this, lines, first, repair, sourceFormat, textsLater ? nullptr : &texts)) {
    // Refused as a whole: none of its lists stays filled.
    VirtualTracks.Clear();
    KHGCards.Clear();
    KHSCards.Clear();
    return false;
  }

  if (convertTo) {
    ConvertPositions(Cards, convertTo);
    ConvertPositions(VirtualTracks, convertTo);
    ConvertPositions(KHSCards, convertTo);
  }

  {
    std::size_t n;
    std::vector<TPlayCardList*> lists = {&KHSCards, &KHGCards};
    if (textsLater)
      lists.push_back(&Cards);
    TPlayCardItem item;
    for (TPlayCardList* list : lists)
      for (int i = 0; i < list->Count(); ++i) {
        list->Get(i, item);
        if (TableIndex(item.MainText, texts.size(), n))
          list->SetMainText(i, AnsiString(texts[n]));
      }
  }

  if (convertTo) {
    // The phrases hold their own texts now.
    TLines().swap(lines);
    std::string().swap(text);
    const AnsiString volUser = GetHeaderValue("VolUser");
    SaveToFile(fileName, volUser, volUser, GetHeaderValue("VolMaker"));
  }
  return true;
}

bool TPlayPackage::ReadPhraseLines(TStringList& lines, int first, bool repair, int fixedFormat,
                                   const std::vector<AnsiString>* texts)
{
  TLines table;
  if (texts)
    table = LinesOf(*texts, static_cast<int>(texts->size()));
  return ReadPhrases(*this, LinesOf(lines, lines.Count()), first, repair, fixedFormat,
                     texts ? &table : nullptr);
}

bool TPlayPackage::CheckCardLines(const TStringList& lines, int first, bool repair, bool& oldLayout)
{
  return CheckPhraseLines(LinesOf(lines, lines.Count()), first, repair, FileName, oldLayout);
}
