#pragma once
// Ini files with the Windows profile rules: section and key names compared without regard to
// case and with the blanks around them ignored, blanks around a value trimmed and one pair of
// surrounding double quotes removed when read, the first of duplicate sections or keys wins, the
// file's order is kept and its bytes are code page 932 as they stand. A missing file reads as
// empty.
//
// TIniFile works on the file itself: every read reads it and every write rewrites it (creating
// its folder), leaving all other lines, comments included, as they were. TMemIniFile reads the
// file once into memory, keeps only sections and their lines (comments and blank lines dropped)
// and writes back on UpdateFile: each section as its header, its lines and one empty line.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <vector>

class TStringList;
using TStrings = TStringList;

class TCustomIniFile : public TObject {
public:
  explicit TCustomIniFile(const AnsiString& fileName) : fileName_(fileName) {}
  const AnsiString& FileName() const { return fileName_; }

  virtual AnsiString ReadString(const AnsiString& Section, const AnsiString& Ident,
                                const AnsiString& Default) = 0;
  virtual void WriteString(const AnsiString& Section, const AnsiString& Ident,
                           const AnsiString& Value) = 0;
  // Decimal, or hexadecimal written "$1F" or "0x1F"; anything else gives the default.
  int ReadInteger(const AnsiString& Section, const AnsiString& Ident, int Default);
  void WriteInteger(const AnsiString& Section, const AnsiString& Ident, int Value);
  // Stored as "1" / "0"; any non-zero integer reads as true, junk as the default.
  bool ReadBool(const AnsiString& Section, const AnsiString& Ident, bool Default);
  void WriteBool(const AnsiString& Section, const AnsiString& Ident, bool Value);
  // Decimal point "."; junk gives the default.
  double ReadFloat(const AnsiString& Section, const AnsiString& Ident, double Default);
  void WriteFloat(const AnsiString& Section, const AnsiString& Ident, double Value);
  // Dates in the short date form ("2003/02/10") and date-times as DateTimeToStr writes them;
  // text that is no date gives the default.
  double ReadDate(const AnsiString& Section, const AnsiString& Ident, double Default);
  void WriteDate(const AnsiString& Section, const AnsiString& Ident, double Value);
  double ReadDateTime(const AnsiString& Section, const AnsiString& Ident, double Default);
  void WriteDateTime(const AnsiString& Section, const AnsiString& Ident, double Value);

  // Key names of the section, in file order, each once.
  virtual void ReadSection(const AnsiString& Section, TStrings& Strings) = 0;
  // Section names in file order, each once.
  virtual void ReadSections(TStrings& Strings) = 0;
  // "key=value" lines of the section's keys, values as ReadString gives them.
  virtual void ReadSectionValues(const AnsiString& Section, TStrings& Strings) = 0;
  virtual void EraseSection(const AnsiString& Section) = 0;
  virtual void DeleteKey(const AnsiString& Section, const AnsiString& Ident) = 0;
  virtual void UpdateFile() = 0;

  void ReadSection(const AnsiString& Section, TStrings* Strings) { ReadSection(Section, *Strings); }
  void ReadSections(TStrings* Strings) { ReadSections(*Strings); }
  void ReadSectionValues(const AnsiString& Section, TStrings* Strings)
  {
    ReadSectionValues(Section, *Strings);
  }

  // A section exists when it holds at least one key, as in the class library.
  bool SectionExists(const AnsiString& Section);
  bool ValueExists(const AnsiString& Section, const AnsiString& Ident);

protected:
  AnsiString fileName_;
};

// The lines of an ini text and the profile rules on them; both ini classes work through it.
// Sections and keys are found through an index of the lines (built on the first look-up, kept up
// to date by the writes below), so a look-up costs the same whatever the file's length.
class TIniLines {
public:
  TIniLines();
  TIniLines(const TIniLines& other);
  TIniLines& operator=(const TIniLines& other);
  TIniLines(TIniLines&& other) noexcept;
  TIniLines& operator=(TIniLines&& other) noexcept;
  ~TIniLines();

  // Changed directly, the lines need Changed() before the next look-up.
  std::vector<AnsiString> lines;
  void Changed();

  int FindSection(const AnsiString& section) const;  // header line of the first match, or -1
  int SectionEnd(int header) const;                    // the next header line, or the end
  int FindKey(int header, const AnsiString& ident) const;
  bool Read(const AnsiString& section, const AnsiString& ident, AnsiString& value) const;
  // Replaces the first key line in place, or adds the line after the section's last line that
  // is not blank, or appends the section with the line at the end. False when the line was
  // there already as it would be written (nothing changed).
  bool Write(const AnsiString& section, const AnsiString& ident, const AnsiString& value);
  void Keys(const AnsiString& section, std::vector<AnsiString>& keys) const;
  // "key=value" of each key of the section, as Keys and Read give them.
  void Values(const AnsiString& section, std::vector<AnsiString>& keyValues) const;
  void Sections(std::vector<AnsiString>& names) const;
  bool EraseSection(const AnsiString& section);
  bool DeleteKey(const AnsiString& section, const AnsiString& ident);

  // Parsing of one line. A header is "[" name "]" (blanks around ignored); a key line has a
  // name before its first "="; lines starting with ";" are comments.
  static bool IsHeader(const AnsiString& line, AnsiString* name = nullptr);
  static bool IsKeyLine(const AnsiString& line, AnsiString* key = nullptr,
                        AnsiString* value = nullptr);

private:
  struct TIndex;
  const TIndex& Index() const;
  mutable std::unique_ptr<TIndex> index_;
};

class TIniFile : public TCustomIniFile {
public:
  explicit TIniFile(const AnsiString& fileName);

  AnsiString ReadString(const AnsiString& Section, const AnsiString& Ident,
                        const AnsiString& Default) override;
  void WriteString(const AnsiString& Section, const AnsiString& Ident,
                   const AnsiString& Value) override;
  void ReadSection(const AnsiString& Section, TStrings& Strings) override;
  void ReadSections(TStrings& Strings) override;
  void ReadSectionValues(const AnsiString& Section, TStrings& Strings) override;
  void EraseSection(const AnsiString& Section) override;
  void DeleteKey(const AnsiString& Section, const AnsiString& Ident) override;
  void UpdateFile() override {}  // every write is already in the file

  using TCustomIniFile::ReadSection;
  using TCustomIniFile::ReadSections;
  using TCustomIniFile::ReadSectionValues;

private:
  TIniLines Load() const;
  void Save(const TIniLines& ini) const;
};

class TMemIniFile : public TCustomIniFile {
public:
  explicit TMemIniFile(const AnsiString& fileName);

  AnsiString ReadString(const AnsiString& Section, const AnsiString& Ident,
                        const AnsiString& Default) override;
  void WriteString(const AnsiString& Section, const AnsiString& Ident,
                   const AnsiString& Value) override;
  void ReadSection(const AnsiString& Section, TStrings& Strings) override;
  void ReadSections(TStrings& Strings) override;
  void ReadSectionValues(const AnsiString& Section, TStrings& Strings) override;
  void EraseSection(const AnsiString& Section) override;
  void DeleteKey(const AnsiString& Section, const AnsiString& Ident) override;
  // Writes the file (creating its folder).
  void UpdateFile() override;

  using TCustomIniFile::ReadSection;
  using TCustomIniFile::ReadSections;
  using TCustomIniFile::ReadSectionValues;

  void Clear()
  {
    ini_.lines.clear();
    ini_.Changed();
  }
  // The text as UpdateFile writes it, and filling from lines (replacing everything).
  void GetStrings(TStrings& List) const;
  void SetStrings(const TStrings& List);
  void GetStrings(TStrings* List) const { GetStrings(*List); }
  void SetStrings(const TStrings* List) { SetStrings(*List); }
  // Another file name; with Reload the content is read from it.
  void Rename(const AnsiString& fileName, bool Reload);

private:
  void LoadValues();
  TIniLines ini_;
};
