#include "platform/classes/IniFiles.h"

#include "platform/classes/FileText.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TextCompare.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"

namespace {

// Names and values lose the blanks around them; a value also loses one pair of surrounding
// double quotes.
AnsiString Unquote(AnsiString value)
{
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

void Fill(TStrings& strings, const std::vector<AnsiString>& lines)
{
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
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TCustomIniFile::WriteInteger(const AnsiString& Section, const AnsiString& Ident, int Value)
{
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default)
{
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

bool TCustomIniFile::SectionExists(const AnsiString& Section)
{
  TStringList keys;
  ReadSection(Section, keys);
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const AnsiString& Section, const AnsiString& Ident)
{
  TStringList keys;
  ReadSection(Section, keys);
  return keys.IndexOf(Trim(Ident)) >= 0;
}

// ---- TIniLines --------------------------------------------------------------------------------

bool TIniLines::IsHeader(const AnsiString& line, AnsiString* name)
{
  AnsiString s = TrimLeft(line);
  if (s.empty() || s[0] != '[')
    return false;
  // The closing bracket is a character of its own, never the trail byte of a double-byte one.
  for (std::size_t i = 1; i < s.size();) {
    std::size_t n = CharLengthAt(s, i);
    if (n == 1 && s[i] == ']') {
      if (name)
        *name = Trim(s.substr(1, i - 1));
      return true;
    }
    i += n;
  }
  return false;
}

bool TIniLines::IsKeyLine(const AnsiString& line, AnsiString* key, AnsiString* value)
{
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

int TIniLines::FindSection(const AnsiString& section) const
{
  const AnsiString wanted = Trim(section);
  AnsiString name;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsHeader(lines[i], &name) && SameTextFolded(name, wanted))
      return static_cast<int>(i);
  return -1;
}

int TIniLines::SectionEnd(int header) const
{
  std::size_t i = static_cast<std::size_t>(header) + 1;
  while (i < lines.size() && !IsHeader(lines[i]))
    ++i;
  return static_cast<int>(i);
}

int TIniLines::FindKey(int header, const AnsiString& ident) const
{
  if (header < 0)
    return -1;
  const AnsiString wanted = Trim(ident);
  AnsiString key;
  int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (IsKeyLine(lines[i], &key) && SameTextFolded(key, wanted))
      return i;
  return -1;
}

bool TIniLines::Read(const AnsiString& section, const AnsiString& ident, AnsiString& value) const
{
  int i = FindKey(FindSection(section), ident);
  if (i < 0)
    return false;
  AnsiString key;
  return IsKeyLine(lines[i], &key, &value);
}

bool TIniLines::Write(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
  // A value that reading would change (blanks around it, or a pair of double quotes around it)
  // is written inside double quotes, which reading takes off again.
  const bool guard = !value.empty() && (Trim(value) != value || Unquote(value) != value);
  AnsiString line = Trim(ident) + "=" + (guard ? "\"" + value + "\"" : value);
  int header = FindSection(section);
  if (header < 0) {
    lines.push_back("[" + Trim(section) + "]");
    lines.push_back(line);
    return true;
  }
  int i = FindKey(header, ident);
  if (i >= 0) {
    if (lines[i] == line)
      return false;
    lines[i] = line;
    return true;
  }
  int at = SectionEnd(header);
  while (at > header + 1 && Trim(lines[at - 1]).empty())
    --at;
  lines.insert(lines.begin() + at, line);
  return true;
}

void TIniLines::Keys(const AnsiString& section, std::vector<AnsiString>& keys) const
{
  keys.clear();
  int header = FindSection(section);
  if (header < 0)
    return;
  int end = SectionEnd(header);
  AnsiString key;
  for (int i = header + 1; i < end; ++i) {
    if (!IsKeyLine(lines[i], &key))
      continue;
    bool seen = false;
    for (const AnsiString& k : keys)
      seen = seen || SameTextFolded(k, key);
    if (!seen)
      keys.push_back(key);
  }
}

void TIniLines::Sections(std::vector<AnsiString>& names) const
{
  names.clear();
  AnsiString name;
  for (const AnsiString& line : lines) {
    if (!IsHeader(line, &name))
      continue;
    bool seen = false;
    for (const AnsiString& n : names)
      seen = seen || SameTextFolded(n, name);
    if (!seen)
      names.push_back(name);
  }
}

bool TIniLines::EraseSection(const AnsiString& section)
{
  int header = FindSection(section);
  if (header < 0)
    return false;
  lines.erase(lines.begin() + header, lines.begin() + SectionEnd(header));
  return true;
}

bool TIniLines::DeleteKey(const AnsiString& section, const AnsiString& ident)
{
  int i = FindKey(FindSection(section), ident);
  if (i < 0)
    return false;
  lines.erase(lines.begin() + i);
  return true;
}

// ---- TIniFile ---------------------------------------------------------------------------------

TIniFile::TIniFile(const AnsiString& fileName) : TCustomIniFile(fileName) {}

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
  TIniLines ini = Load();
  std::vector<AnsiString> keys;
  ini.Keys(Section, keys);
  for (AnsiString& k : keys) {
    AnsiString value;
    ini.Read(Section, k, value);
    k += "=" + value;
  }
  Fill(Strings, keys);
}

void TIniFile::EraseSection(const AnsiString& Section)
{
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
      if (eq != AnsiString::npos)
        s = Trim(s.substr(0, eq)) + "=" + Trim(s.substr(eq + 1));
      ini_.lines.push_back(s);
    }
  }
}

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

void TMemIniFile::UpdateFile()
{
  TStringList list;
  GetStrings(list);
  WriteFileText(fileName_, list.Text(), true);
}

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
  std::vector<AnsiString> keys;
  ini_.Keys(Section, keys);
  for (AnsiString& k : keys) {
    AnsiString value;
    ini_.Read(Section, k, value);
    k += "=" + value;
  }
  Fill(Strings, keys);
}

void TMemIniFile::EraseSection(const AnsiString& Section)
{
  ini_.EraseSection(Section);
}

void TMemIniFile::DeleteKey(const AnsiString& Section, const AnsiString& Ident)
{
  ini_.DeleteKey(Section, Ident);
}
