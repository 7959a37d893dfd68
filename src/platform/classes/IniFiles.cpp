/*
 * Reads and writes INI settings on three levels. TCustomIniFile turns numbers, flags and dates
 * into strings and back through ReadString and WriteString, which its two descendants supply. Both
 * work on TIniLines, which holds the text as lines in order and finds sections and keys through an
 * index built on the first look-up. TIniFile loads the file for each call and saves after each
 * real change, while TMemIniFile works in memory until UpdateFile. Code that edits the lines
 * directly must call Changed afterwards, or look-ups may use stale positions.
 */
#include "platform/classes/IniFiles.h"

#include "platform/classes/FileText.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TextCompare.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"

#include <unordered_map>

namespace {

// Names and values lose the blanks around them; a value also loses one pair of surrounding
// double quotes.
AnsiString Unquote(AnsiString value)
{
  // Two characters are needed, so that a single quote mark is not taken for a pair. Only one pair
  // goes: ""a"" becomes "a" with its inner quotes left.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

void Fill(TStrings& strings, const std::vector<AnsiString>& lines)
{
  // The list is emptied first, so a missing section leaves the caller with an empty list and not
  // with old entries.
  strings.BeginUpdate();
  strings.Clear();
  for (const AnsiString& s : lines)
    strings.Add(s);
  strings.EndUpdate();
}

}  // namespace

// ---- TCustomIniFile ---------------------------------------------------------------------------

int TCustomIniFile::ReadInteger(const AnsiString& Section, const AnsiString& Ident, int Default)
{
  // A missing key reads as an empty string, which is no number, so it ends in Default just as
  // unreadable text does.
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TCustomIniFile::WriteInteger(const AnsiString& Section, const AnsiString& Ident, int Value)
{
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default)
{
  // Any number but 0 counts as true. Words such as "true" are not numbers and give Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value)
{
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const AnsiString& Section, const AnsiString& Ident,
                                 double Default)
{
  AnsiString s = ReadString(Section, Ident, "");
  double value = Default;
  // Default is returned by name, so the result does not depend on what a failed conversion left in
  // value.
  if (s.empty() || !TryStrToFloat(s, value))
    return Default;
  return value;
}

void TCustomIniFile::WriteFloat(const AnsiString& Section, const AnsiString& Ident, double Value)
{
  WriteString(Section, Ident, FloatToStr(Value));
}

double TCustomIniFile::ReadDate(const AnsiString& Section, const AnsiString& Ident, double Default)
{
  TDateTime value = Default;
  // Missing or unreadable text gives Default. WriteDate stores what DateToStr makes, so the two
  // conversions have to agree on the format.
  return TryStrToDate(ReadString(Section, Ident, ""), value) ? value : Default;
}

void TCustomIniFile::WriteDate(const AnsiString& Section, const AnsiString& Ident, double Value)
{
  WriteString(Section, Ident, DateToStr(Value));
}

double TCustomIniFile::ReadDateTime(const AnsiString& Section, const AnsiString& Ident,
                                    double Default)
{
  TDateTime value = Default;
  return TryStrToDateTime(ReadString(Section, Ident, ""), value) ? value : Default;
}

void TCustomIniFile::WriteDateTime(const AnsiString& Section, const AnsiString& Ident, double Value)
{
  WriteString(Section, Ident, DateTimeToStr(Value));
}

// A section counts only if it has at least one key. A bare header is reported as missing here,
// although ReadSections still lists it.
bool TCustomIniFile::SectionExists(const AnsiString& Section)
{
  TStringList keys;
  ReadSection(Section, keys);
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const AnsiString& Section, const AnsiString& Ident)
{
  // Looks the name up among the section's keys, so a key with an empty value exists too. The name
  // is trimmed because the stored names are.
  TStringList keys;
  ReadSection(Section, keys);
  return keys.IndexOf(Trim(Ident)) >= 0;
}

// ---- TIniLines --------------------------------------------------------------------------------

bool TIniLines::IsHeader(const AnsiString& line, AnsiString* name)
{
  // Tells whether the line is a section header and, only if so, fills in the name. Text behind the
  // last closing bracket is ignored: "[A] x" is the section "A".
  AnsiString s = TrimLeft(line);
  if (s.empty() || s[0] != '[')
    return false;
  // The closing bracket is a character of its own, never the trail byte of a double-byte one,
  // and the last one of the line: a name holding "]" ("[Class]A]") reads back whole.
  std::size_t close = 0;
  // Steps by whole characters, as a byte equal to "]" may be the second half of a double-byte
  // character.
  for (std::size_t i = 1; i < s.size();) {
    std::size_t n = CharLengthAt(s, i);
    if (n == 1 && s[i] == ']')
      close = i;
    i += n;
  }
  // Position 0 holds the opening bracket, so 0 can stand for "no closing bracket found". "[]"
  // passes, with an empty name.
  if (close == 0)
    return false;
  if (name)
    *name = Trim(s.substr(1, close - 1));
  return true;
}

bool TIniLines::IsKeyLine(const AnsiString& line, AnsiString* key, AnsiString* value)
{
  // Splits at the first "=", so "a = b=c" gives the key "a" and the value "b=c". Comments, headers
  // and lines with nothing before the "=" are refused, and key and value are then left untouched.
  AnsiString s = TrimLeft(line);
  if (s.empty() || s[0] == ';' || s[0] == '[')
    return false;
  std::size_t eq = s.find('=');  // "=" is never a trail byte
  if (eq == AnsiString::npos)
    return false;
  AnsiString k = Trim(s.substr(0, eq));
  if (k.empty())
    return false;
  if (key)
    *key = k;
  if (value)
    *value = Unquote(Trim(s.substr(eq + 1)));
  return true;
}

// ---- the index of the lines

struct TIniLines::TIndex {
  // Ordinal ties a key to its place in KeyNames and KeyLines, so that Write can respell the name
  // without searching for it.
  struct TKey {
    int Line;                 // the first line of the key in its section
    std::size_t Ordinal;      // its place among the section's keys
  };
  // Each header line has a block of its own, even when a section name is repeated. Look-ups by
  // name go through Sections and so reach only the first of them.
  struct TBlock {
    int Header;
    std::unordered_map<AnsiString, TKey> Keys;  // by folded name
    std::vector<AnsiString> KeyNames;           // in file order, spelled as their first line
    std::vector<int> KeyLines;                  // the first line of each of them
  };
  // The number of lines when the index was made; Index compares it to notice added or removed
  // lines.
  std::size_t LineCount = 0;
  int LastIndexed = -1;                            // the last header or key line
  std::unordered_map<AnsiString, int> Sections;    // folded name -> its first header line
  std::vector<AnsiString> SectionNames;            // in file order, spelled as their first header
  std::unordered_map<int, std::size_t> BlockOf;    // header line -> its block
  std::vector<TBlock> Blocks;                      // one per header line, in file order

  // Takes in one line at the end of what is indexed.
  void Add(const AnsiString& line, int i)
  {
    AnsiString name;
    if (IsHeader(line, &name)) {
      BlockOf[i] = Blocks.size();
      Blocks.push_back(TBlock{i, {}, {}, {}});
      // emplace keeps an entry that is already there, so the first header of a name wins and the
      // name is listed once.
      if (Sections.emplace(FoldedText(name), i).second)
        SectionNames.push_back(name);
      LastIndexed = i;
    } else if (!Blocks.empty() && IsKeyLine(line, &name)) {
      // Keys belong to the latest header; lines before the first header are not indexed. When a
      // key is repeated in a section, its first line wins.
      TBlock& b = Blocks.back();
      if (b.Keys.emplace(FoldedText(name), TKey{i, b.KeyNames.size()}).second) {
        b.KeyNames.push_back(name);
        b.KeyLines.push_back(i);
      }
      // Moves on for a repeated key too, because Write must know the last line whose position
      // matters.
      LastIndexed = i;
    }
  }
  const TBlock* BlockAt(int header) const
  {
    auto it = BlockOf.find(header);
    return it == BlockOf.end() ? nullptr : &Blocks[it->second];
  }
};

// These are defined here because TIndex is complete only in this file, and the owning pointer
// needs the full type to delete it.
TIniLines::TIniLines() = default;
// Copies take only the lines; the copy makes its own index on its first look-up.
TIniLines::TIniLines(const TIniLines& other) : lines(other.lines) {}
TIniLines::TIniLines(TIniLines&& other) noexcept = default;
TIniLines& TIniLines::operator=(TIniLines&& other) noexcept = default;
TIniLines::~TIniLines() = default;

TIniLines& TIniLines::operator=(const TIniLines& other)
{
  if (this != &other) {
    lines = other.lines;
    index_.reset();
  }
  return *this;
}

// To be called after the lines were edited from outside. Index notices by itself only a different
// number of lines, not a line replaced by another.
void TIniLines::Changed()
{
  index_.reset();
}

// Builds the index on demand, in one pass over the lines. The reference holds only until the index
// is dropped or rebuilt, so it must not be kept across a change.
const TIniLines::TIndex& TIniLines::Index() const
{
  if (!index_ || index_->LineCount != lines.size()) {
    index_ = std::make_unique<TIndex>();
    for (std::size_t i = 0; i < lines.size(); ++i)
      index_->Add(lines[i], static_cast<int>(i));
    index_->LineCount = lines.size();
  }
  return *index_;
}

// Returns the line of the first header with this name, or -1. Blanks around the name do not
// matter, and the names are compared in folded form.
int TIniLines::FindSection(const AnsiString& section) const
{
  const TIndex& index = Index();
  auto it = index.Sections.find(FoldedText(Trim(section)));
  return it == index.Sections.end() ? -1 : it->second;
}

// The line just behind the section: the next header's, or the number of lines for the last
// section. With headers at 0 and 5, the section at 0 ends at 5.
int TIniLines::SectionEnd(int header) const
{
  const TIndex& index = Index();
  auto it = index.BlockOf.find(header);
  if (it != index.BlockOf.end())
    return it->second + 1 < index.Blocks.size() ? index.Blocks[it->second + 1].Header
                                                 : static_cast<int>(lines.size());
  // For a line that is not indexed as a header, the next header is looked for line by line.
  std::size_t i = static_cast<std::size_t>(header) + 1;
  while (i < lines.size() && !IsHeader(lines[i]))
    ++i;
  return static_cast<int>(i);
}

int TIniLines::FindKey(int header, const AnsiString& ident) const
{
  // Lets callers pass FindSection's result straight in: a missing section becomes a missing key.
  if (header < 0)
    return -1;
  const AnsiString wanted = Trim(ident);
  if (const TIndex::TBlock* block = Index().BlockAt(header)) {
    auto it = block->Keys.find(FoldedText(wanted));
    return it == block->Keys.end() ? -1 : it->second.Line;
  }
  AnsiString key;
  int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (IsKeyLine(lines[i], &key) && SameTextFolded(key, wanted))
      return i;
  return -1;
}

// Returns false and leaves value alone when the key is missing. A key line with nothing behind the
// "=" is found and gives an empty value, so callers do not fall back to their default for it.
bool TIniLines::Read(const AnsiString& section, const AnsiString& ident, AnsiString& value) const
{
  int i = FindKey(FindSection(section), ident);
  if (i < 0)
    return false;
  AnsiString key;
  return IsKeyLine(lines[i], &key, &value);
}

// Sets the key, adding the key or the section if needed, and returns whether the lines changed;
// TIniFile saves only on true. FindSection has built the index by the time it is updated here.
bool TIniLines::Write(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
  // A value that reading would change (blanks around it, or a pair of double quotes around it)
  // is written inside double quotes, which reading takes off again.
  const bool guard = !value.empty() && (Trim(value) != value || Unquote(value) != value);
  // The value " a" is written as key=" a" with its quotes, so the blank in front survives the
  // trimming when it is read.
  AnsiString line = Trim(ident) + "=" + (guard ? "\"" + value + "\"" : value);
  int header = FindSection(section);
  if (header < 0) {
    lines.push_back("[" + Trim(section) + "]");
    lines.push_back(line);
    // Both lines come after everything indexed.
    index_->Add(lines[lines.size() - 2], static_cast<int>(lines.size() - 2));
    index_->Add(lines.back(), static_cast<int>(lines.size() - 1));
    index_->LineCount = lines.size();
    return true;
  }
  int i = FindKey(header, ident);
  if (i >= 0) {
    if (lines[i] == line)
      return false;
    lines[i] = line;
    // The first line of the key now spells it as written; its place stays.
    TIndex::TBlock& block = index_->Blocks[index_->BlockOf.at(header)];
    AnsiString key;
    auto it = block.Keys.find(FoldedText(Trim(ident)));
    if (IsKeyLine(line, &key) && it != block.Keys.end() && it->second.Line == i)
      block.KeyNames[it->second.Ordinal] = key;
    else
      index_.reset();
    return true;
  }
  // A new key goes above the blank lines that end the section, which keeps the gap before the next
  // header. With the header at 0, a key at 1, a blank at 2 and the next header at 3, it is
  // inserted at 2.
  int at = SectionEnd(header);
  while (at > header + 1 && Trim(lines[at - 1]).empty())
    --at;
  lines.insert(lines.begin() + at, line);
  // Added behind every indexed line (the last section's new key) the index takes it in; anything
  // else moves indexed lines, and the index is made again on the next look-up.
  if (at > index_->LastIndexed) {
    index_->Add(line, at);
    index_->LineCount = lines.size();
  } else {
    index_.reset();
  }
  return true;
}

// Gives the key names in file order, each once; a missing section gives an empty list.
void TIniLines::Keys(const AnsiString& section, std::vector<AnsiString>& keys) const
{
  keys.clear();
  int header = FindSection(section);
  if (header < 0)
    return;
  if (const TIndex::TBlock* block = Index().BlockAt(header))
    keys = block->KeyNames;
}

void TIniLines::Values(const AnsiString& section, std::vector<AnsiString>& keyValues) const
{
  keyValues.clear();
  int header = FindSection(section);
  if (header < 0)
    return;
  const TIndex::TBlock* block = Index().BlockAt(header);
  if (!block)
    return;
  keyValues.reserve(block->KeyNames.size());
  AnsiString key, value;
  for (std::size_t k = 0; k < block->KeyNames.size(); ++k) {
    // The value comes from the key's first line and has its surrounding quotes taken off, so these
    // pairs match what Read returns.
    IsKeyLine(lines[static_cast<std::size_t>(block->KeyLines[k])], &key, &value);
    keyValues.push_back(block->KeyNames[k] + "=" + value);
  }
}

void TIniLines::Sections(std::vector<AnsiString>& names) const
{
  names = Index().SectionNames;
}

// Removes the header and everything up to the next header, including comments and blank lines. A
// later section of the same name stays and is the one found from then on.
bool TIniLines::EraseSection(const AnsiString& section)
{
  int header = FindSection(section);
  if (header < 0)
    return false;
  lines.erase(lines.begin() + header, lines.begin() + SectionEnd(header));
  Changed();
  return true;
}

bool TIniLines::DeleteKey(const AnsiString& section, const AnsiString& ident)
{
  int i = FindKey(FindSection(section), ident);
  if (i < 0)
    return false;
  // Only the first line of the key goes. If the section repeats the key further down, that line is
  // the one read next.
  lines.erase(lines.begin() + i);
  Changed();
  return true;
}

// ---- TIniFile ---------------------------------------------------------------------------------

TIniFile::TIniFile(const AnsiString& fileName) : TCustomIniFile(fileName) {}

// A file that cannot be read gives no lines, so look-ups in the result find nothing and end in the
// caller's default.
TIniLines TIniFile::Load() const
{
  TIniLines ini;
  AnsiString bytes;
  if (ReadFileText(fileName_, bytes)) {
    TStringList list;
    list.SetText(bytes);
    for (int i = 0; i < list.Count(); ++i)
      ini.lines.push_back(list[i]);
  }
  return ini;
}

// Writes all lines back, comments and blank lines included, each ended with CR LF. A missing
// folder is created, and a failed write reaches the caller as an exception.
void TIniFile::Save(const TIniLines& ini) const
{
  AnsiString text;
  for (const AnsiString& line : ini.lines)
    text += line + "\r\n";
  WriteFileText(fileName_, text, true);
}

AnsiString TIniFile::ReadString(const AnsiString& Section, const AnsiString& Ident,
                                const AnsiString& Default)
{
  AnsiString value;
  // The file is loaded and indexed anew for each value, so changes made by others are seen, at the
  // cost of a full read each time.
  return Load().Read(Section, Ident, value) ? value : Default;
}

void TIniFile::WriteString(const AnsiString& Section, const AnsiString& Ident,
                           const AnsiString& Value)
{
  TIniLines ini = Load();
  // Each write is saved to disk at once; a value that is already there costs no save (settings
  // are written back whole at close, mostly unchanged).
  if (ini.Write(Section, Ident, Value))
    Save(ini);
}

void TIniFile::ReadSection(const AnsiString& Section, TStrings& Strings)
{
  std::vector<AnsiString> keys;
  Load().Keys(Section, keys);
  Fill(Strings, keys);
}

void TIniFile::ReadSections(TStrings& Strings)
{
  std::vector<AnsiString> names;
  Load().Sections(names);
  Fill(Strings, names);
}

void TIniFile::ReadSectionValues(const AnsiString& Section, TStrings& Strings)
{
  std::vector<AnsiString> keyValues;
  Load().Values(Section, keyValues);
  Fill(Strings, keyValues);
}

void TIniFile::EraseSection(const AnsiString& Section)
{
  // A section that is not there leaves the file untouched.
  TIniLines ini = Load();
  if (ini.EraseSection(Section))
    Save(ini);
}

void TIniFile::DeleteKey(const AnsiString& Section, const AnsiString& Ident)
{
  TIniLines ini = Load();
  if (ini.DeleteKey(Section, Ident))
    Save(ini);
}

// ---- TMemIniFile ------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const AnsiString& fileName) : TCustomIniFile(fileName)
{
  LoadValues();
}

// Also used by Rename. SetStrings replaces all lines, so a file that cannot be read leaves the
// object empty and not with its former contents.
void TMemIniFile::LoadValues()
{
  AnsiString bytes;
  TStringList list;
  if (ReadFileText(fileName_, bytes))
    list.SetText(bytes);
  SetStrings(list);
}

void TMemIniFile::SetStrings(const TStrings& List)
{
  // Only sections and their lines are kept, trimmed; key lines lose the blanks around "=".
  ini_.lines.clear();
  // Stays false until the first header, so lines above it are dropped.
  bool inSection = false;
  AnsiString name, key;
  for (int i = 0; i < List.Count(); ++i) {
    AnsiString s = Trim(List[i]);
    if (s.empty() || s[0] == ';')
      continue;
    if (TIniLines::IsHeader(s, &name)) {
      ini_.lines.push_back("[" + name + "]");
      inSection = true;
    } else if (inSection) {
      std::size_t eq = s.find('=');
      // "A = b=c" becomes "A=b=c". Quotes around the value stay in the line, as they are taken off
      // only on reading.
      if (eq != AnsiString::npos)
        s = Trim(s.substr(0, eq)) + "=" + Trim(s.substr(eq + 1));
      ini_.lines.push_back(s);
    }
  }
  // The lines were replaced directly, and the new ones may be as many as the old, which Index
  // would not notice.
  ini_.Changed();
}

// Adds a blank line before each header but the first, and one at the end. SetStrings drops blank
// lines, so they do not pile up over repeated loading and saving.
void TMemIniFile::GetStrings(TStrings& List) const
{
  List.BeginUpdate();
  List.Clear();
  for (std::size_t i = 0; i < ini_.lines.size(); ++i) {
    if (i > 0 && TIniLines::IsHeader(ini_.lines[i]))
      List.Add("");
    List.Add(ini_.lines[i]);
  }
  if (!ini_.lines.empty())
    List.Add("");
  List.EndUpdate();
}

// Writes the lines held in memory to the file, whether or not they changed. WriteString,
// EraseSection and DeleteKey alter only the memory, so their changes reach the disk through this
// call.
void TMemIniFile::UpdateFile()
{
  TStringList list;
  GetStrings(list);
  WriteFileText(fileName_, list.Text(), true);
}

// Without Reload the lines in memory stay, and the next UpdateFile writes them under the new name.
// With Reload they are replaced by the new file's contents, and changes not yet written are lost.
void TMemIniFile::Rename(const AnsiString& fileName, bool Reload)
{
  fileName_ = fileName;
  if (Reload)
    LoadValues();
}

AnsiString TMemIniFile::ReadString(const AnsiString& Section, const AnsiString& Ident,
                                   const AnsiString& Default)
{
  AnsiString value;
  return ini_.Read(Section, Ident, value) ? value : Default;
}

void TMemIniFile::WriteString(const AnsiString& Section, const AnsiString& Ident,
                              const AnsiString& Value)
{
  // Whether anything changed does not matter here, as no save follows.
  ini_.Write(Section, Ident, Value);
}

void TMemIniFile::ReadSection(const AnsiString& Section, TStrings& Strings)
{
  std::vector<AnsiString> keys;
  ini_.Keys(Section, keys);
  Fill(Strings, keys);
}

void TMemIniFile::ReadSections(TStrings& Strings)
{
  std::vector<AnsiString> names;
  ini_.Sections(names);
  Fill(Strings, names);
}

void TMemIniFile::ReadSectionValues(const AnsiString& Section, TStrings& Strings)
{
  std::vector<AnsiString> keyValues;
  ini_.Values(Section, keyValues);
  Fill(Strings, keyValues);
}

void TMemIniFile::EraseSection(const AnsiString& Section)
{
  // Takes effect in memory at once; the file keeps the section until UpdateFile.
  ini_.EraseSection(Section);
}

void TMemIniFile::DeleteKey(const AnsiString& Section, const AnsiString& Ident)
{
  ini_.DeleteKey(Section, Ident);
}
