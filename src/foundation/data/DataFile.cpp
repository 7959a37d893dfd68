/*
 * Reads and edits ini-like files held as lists of text lines. In TDataFile a lookup finds the
 * section's header line, scans to the next header and splits each line at its first "=", so
 * nothing is cached and an edit shows in the next read. Edits stay in memory until SaveAndFree
 * writes them. TCompressIniFile instead hands its loaded lines to an inner ini object, which then
 * answers the reads.
 */
#include "foundation/data/DataFile.h"

#include "platform/classes/IniFiles.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"

#include <cctype>

namespace {

// An empty name matches no line, so lines without "=" are never read as a key's value, replaced
// or deleted by a key.
bool HasName(const AnsiString& line, const AnsiString& name, bool ignoreCase)
{
  if (name.empty())
    return false;
  const TDataLine split = SplitDataLine(line);
  if (!split.Named)
    return false;
  return ignoreCase ? AnsiSameText(split.Name, name) : split.Name == name;
}

AnsiString ValueOf(const AnsiString& line)
{
  return SplitDataLine(line).Value;
}

bool IsHeaderLine(const AnsiString& line)
{
  // Only the first byte counts, so a line such as "[abc" without its closing bracket still ends
  // the section before it, while " [abc]" with a leading blank does not.
  return !line.empty() && line[0] == '[';
}

// Files on drives that can be written back: not CDs, RAM disks or drives of other kinds. A name
// without a drive letter (a network path) counts as writable.
bool CanWriteBack(const AnsiString& fileName)
{
  if (fileName.empty())
    return false;
  if (fileName.size() < 2 || fileName[1] != ':')
    return true;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of double-byte characters can be where char is signed.
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(fileName[0])));
  if (letter < 'a' || letter > 'z')
    return true;
  switch (GetDriveType(AnsiString(1, letter) + ":\\")) {
  case DRIVE_REMOVABLE:
  case DRIVE_FIXED:
  case DRIVE_REMOTE:
    return true;
  default:
    return false;
  }
}

}  // namespace

TDataLine SplitDataLine(const AnsiString& Line)
{
  TDataLine out;
  // "a=b=c" gives the name "a" and the value "b=c". "=x" gives an empty name with Named true,
  // which is how it differs from the plain line "x".
  const std::size_t eq = Line.find('=');
  if (eq == AnsiString::npos) {
    out.Value = Line;
    return out;
  }
  out.Named = true;
  out.Name = Line.substr(0, eq);
  out.Value = Line.substr(eq + 1);
  return out;
}

AnsiString DataLineWithValue(const TDataLine& Line, const AnsiString& Value)
{
  // An unnamed line given the value "a=b" becomes "=a=b", which splits back into exactly "a=b".
  if (Line.Named || Value.find('=') != AnsiString::npos)
    return Line.Name + "=" + Value;
  return Value;
}

TDataFile::TDataFile(const AnsiString& fileName) : FileName(fileName)
{
  if (FileExists(fileName))
    LoadFromFile(fileName);
}

int TDataFile::FindSection(const AnsiString& Section) const
{
  const AnsiString header = "[" + Section + "]";
  // The first of several sections with the same name is used; later ones are not reached.
  for (int i = 0; i < Count(); ++i)
    if (AnsiSameText(Strings(i), header))
      return i;
  return -1;
}

int TDataFile::SectionEnd(int header) const
{
  // Gives the index one past the section's last line, which is also where a new line is inserted:
  // the next header, or Count() for the last section.
  int i = header + 1;
  while (i < Count() && !IsHeaderLine(Strings(i)))
    ++i;
  return i;
}

void TDataFile::EraseSection(const AnsiString& Section)
{
  const int header = FindSection(Section);
  if (header < 0)
    return;
  // Deletes from the bottom up, so the indexes still to be deleted do not shift; the header goes
  // last.
  for (int i = SectionEnd(header) - 1; i >= header; --i)
    Delete(i);
}

void TDataFile::ReadSection(const AnsiString& Section, TStrings& List) const
{
  List.BeginUpdate();
  List.Clear();
  const int header = FindSection(Section);
  if (header >= 0)
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
      if (!Strings(i).empty())
        List.Add(Strings(i));
  List.EndUpdate();
}

void TDataFile::ReadSectionValues(const AnsiString& Section, TStrings& List) const
{
  List.BeginUpdate();
  List.Clear();
  const int header = FindSection(Section);
  if (header >= 0)
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
      if (!Strings(i).empty())
        List.Add(ValueOf(Strings(i)));
  List.EndUpdate();
}

AnsiString TDataFile::ReadString(const AnsiString& Section, const AnsiString& Name,
                                 const AnsiString& Default) const
{
  const int header = FindSection(Section);
  if (header < 0)
    return Default;
  // The first matching key wins. A key that is present with nothing after its "=" returns the
  // empty string, not Default.
  for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (HasName(Strings(i), Name, true))
      return ValueOf(Strings(i));
  return Default;
}

int TDataFile::ReadInteger(const AnsiString& Section, const AnsiString& Name, int Default) const
{
  // The empty default is not a number, so a missing section or key ends in Default just as an
  // unreadable value does.
  return StrToIntDef(ReadString(Section, Name, ""), Default);
}

int TDataFile::WriteString(const AnsiString& Section, const AnsiString& Name,
                           const AnsiString& Value)
{
  const AnsiString keyLine = Name + "=" + Value;
  const int header = FindSection(Section);
  // A line already there in the same words, ignoring case, is left alone. This check comes before
  // the file list case below, so even there an identical line is not added twice.
  if (header >= 0 && !Value.empty()) {
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
      if (!Strings(i).empty() && AnsiSameText(Strings(i), keyLine))
        return -1;
  }
  if (header < 0) {
    if (Value.empty())
      return -1;
    Add("[" + Section + "]");
    return Add(keyLine);
  }

  // The file list of a virtual disc may name one file several times: every write adds a line.
  if (AnsiSameText(ExtractFileName(FileName), "vcd.ini") && AnsiSameText(Section, "files")) {
    const int at = SectionEnd(header);
    Insert(at, keyLine);
    return at;
  }

  int i = header + 1;
  for (; i < Count() && !IsHeaderLine(Strings(i)); ++i) {
    if (HasName(Strings(i), Name, false)) {
      // Deleting and inserting at the same index keeps the key's place among its neighbours. With
      // an empty value only the deletion happens, and the result is -1 although a line went away.
      Delete(i);
      if (Value.empty())
        return -1;
      Insert(i, keyLine);
      return i;
    }
  }
  if (Value.empty())
    return -1;
  // No key matched, so i is now the section's end: with the header at 0, keys at 1 and 2 and the
  // next header at 3, the line goes in at 3 and pushes that header down.
  Insert(i, keyLine);
  return i;
}

int TDataFile::WriteInteger(const AnsiString& Section, const AnsiString& Name, int Value)
{
  return WriteString(Section, Name, IntToStr(Value));
}

void TDataFile::WriteSection(const AnsiString& Section, const TStrings& List)
{
  // Erasing comes first: a lookup takes the first section of a name, so an old one left above
  // would hide the new one at the end.
  EraseSection(Section);
  Add("[" + Section + "]");
  AddStrings(List);
}

void TDataFile::SaveAndFree()
{
  if (!NoSave && CanWriteBack(FileName))
    SaveToFile(FileName);
  // The object is gone after this line, so callers must not touch it again, whether or not it was
  // saved.
  delete this;
}

TCompressIniFile::TCompressIniFile(const AnsiString& fileName) : FileName(fileName)
{
  // The list is still empty here, so this creates an empty file for the load that follows.
  if (!FileExists(fileName))
    SaveToFile(fileName);
  LoadFromFile(fileName);
  Ini = new TMemIniFile(fileName);
  Ini->SetStrings(*this);
}

TCompressIniFile::~TCompressIniFile()
{
  delete Ini;
}

void TCompressIniFile::ReadSections(TStrings& List)
{
  Ini->ReadSections(List);
}

AnsiString TCompressIniFile::ReadString(const AnsiString& Section, const AnsiString& Name,
                                        const AnsiString& Default)
{
  // Answers from the inner ini object, so lines changed directly in the list after construction
  // are not seen here.
  return Ini->ReadString(Section, Name, Default);
}

void TCompressIniFile::EraseSection(const AnsiString& Section)
{
  Ini->EraseSection(Section);
  Ini->GetStrings(*this);
}
