#pragma once
// Ini-like data files in the compressed format. TDataFile works on the lines themselves: nothing
// is parsed into a separate structure, sections and keys keep the order they were written in, and
// the file is written back exactly as the lines stand. TCompressIniFile reads such a file through
// an in-memory ini file instead.
#include "foundation/data/Compress.h"

class TMemIniFile;

// A line of a data file split as every reader of these files splits it: the name is the text
// before its first "=" byte and the value the text after it; a line without "=" has no name and is
// its own value. ("=" is never the second byte of a double-byte character, so the first "=" byte
// is the first "=" character, whatever byte stands before it.)
struct TDataLine {
  bool Named = false;
  AnsiString Name;
  AnsiString Value;
};
TDataLine SplitDataLine(const AnsiString& Line);
// The line that splits into the same name as Line (or none) and the value Value: a line without
// a name whose new value holds "=" gets an empty name, so that no part of the value is read as one.
AnsiString DataLineWithValue(const TDataLine& Line, const AnsiString& Value);

// A section is the line "[name]" (found without regard to case, blanks not trimmed) and the lines
// after it up to the next line beginning with "[". A key line's name is the text before its first
// "=", its value the text after it; a line without "=" has no name and an empty name matches none.
class TDataFile : public TCompressStringList {
public:
  // Loads the file when it exists; a missing file gives an empty list and no message.
  explicit TDataFile(const AnsiString& fileName);

  void EraseSection(const AnsiString& Section);
  // The non-empty lines of the section, whole / only their values.
  void ReadSection(const AnsiString& Section, TStrings& List) const;
  void ReadSectionValues(const AnsiString& Section, TStrings& List) const;
  AnsiString ReadString(const AnsiString& Section, const AnsiString& Name,
                        const AnsiString& Default) const;
  int ReadInteger(const AnsiString& Section, const AnsiString& Name, int Default) const;
  // The index of the line written, or -1 when nothing was written. An empty value deletes.
  int WriteString(const AnsiString& Section, const AnsiString& Name, const AnsiString& Value);
  int WriteInteger(const AnsiString& Section, const AnsiString& Name, int Value);
  // Replaces the section by a new one at the end of the file holding the lines of List.
  void WriteSection(const AnsiString& Section, const TStrings& List);

  // Saves (unless NoSave, or the file is on a CD or another drive that cannot be written back)
  // and deletes the object, which must have been made with new. Every user calls it in its
  // clean-up instead of deleting the object.
  void SaveAndFree();

  AnsiString FileName;
  bool NoSave = false;

private:
  int FindSection(const AnsiString& Section) const;
  int SectionEnd(int header) const;
};

class TCompressIniFile : public TCompressStringList {
public:
  // Writes an empty compressed file first when there is none, then loads it and fills the inner
  // ini file from the lines. Saving is the caller's, with SaveToFile.
  explicit TCompressIniFile(const AnsiString& fileName);
  ~TCompressIniFile() override;

  void ReadSections(TStrings& List);
  AnsiString ReadString(const AnsiString& Section, const AnsiString& Name,
                        const AnsiString& Default);
  // Erases the section in the inner ini file and takes all its lines back into the list.
  void EraseSection(const AnsiString& Section);

  AnsiString FileName;
  TMemIniFile* Ini = nullptr;
};
