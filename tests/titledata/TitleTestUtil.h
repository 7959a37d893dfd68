#pragma once
// Builders shared by the title-file tests: title files written line by line, read back line by
// line, and a media list of fixed time formats.
#include "foundation/data/Compress.h"
#include "platform/fs/FileSys.h"
#include "titledata/phrases/PlayCardMedia.h"

#include <vector>

inline void WriteTitleLines(const AnsiString& fileName, const std::vector<AnsiString>& lines)
{
  TCompressStringList l;
  for (const AnsiString& s : lines) l.Add(s);
  l.SaveToFile(fileName);
}

inline std::vector<AnsiString> ReadTitleLines(const AnsiString& fileName)
{
  TCompressStringList l;
  if (FileExists(fileName)) l.LoadFromFile(fileName);
  std::vector<AnsiString> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
  return v;
}

inline std::vector<AnsiString> ListLines(const TStringList& l)
{
  std::vector<AnsiString> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
  return v;
}

// Every media entry has the same time format.
class FixedMedia : public TPlayCardMedia {
public:
  explicit FixedMedia(std::uint8_t format) : format_(format) {}
  std::uint8_t MediaTimeFormat(int) const override { return format_; }
  AnsiString MediaFile(int) const override { return AnsiString(); }

private:
  std::uint8_t format_;
};
