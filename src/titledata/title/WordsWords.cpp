/*
 * Loads a dictionary as plain lines plus the start of each record, and answers lookups from these
 * two. Until a file has loaded there are no records, and lookups give an empty text or -1.
 */
#include "titledata/title/WordsWords.h"

#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/title/CompressedLines.h"

namespace {
int NextLine(const TStringList& lines, int from, const char* text)
{
  for (int i = from; i < lines.Count(); ++i)
    if (lines[i] == text)
      return i;
  return -1;
}
}  // namespace

bool TWords::LoadFromFile(const AnsiString& fileName)
{
  if (!FileExists(fileName))
    return false;
  if (SameText(fileName, FileName))
    return true;
  FileName = fileName;
  Lines.Clear();
  RecordStarts.clear();
  RecordLength = 0;
  if (!LoadCompressedLines(fileName, Lines))
    return false;

  const int first = NextLine(Lines, 0, "##");
  const int close = first < 0 ? -1 : NextLine(Lines, first + 1, "!!");
  if (close < 0)
    return false;
  RecordLength = close - first;
  // Each later record is found by its own "##" after a jump of one record length, so a shorter
  // record does not shift the ones after it.
  for (int i = NextLine(Lines, 0, "##"); i >= 0; i = NextLine(Lines, i + RecordLength, "##"))
    RecordStarts.push_back(i + 1);
  return true;
}

AnsiString TWords::GetLine(int record, int line) const
{
  if (record < 0 || record >= RecordCount() || line < 0 || line > 255)
    return AnsiString();
  const int i = RecordStarts[static_cast<std::size_t>(record)] + line;
  return i < Lines.Count() ? Lines[i] : AnsiString();
}

int TWords::IndexOfWord(const AnsiString& word, const AnsiString& partOfSpeech) const
{
  for (int r = 0; r < RecordCount(); ++r) {
    if (GetLine(r, 0) != word)
      continue;
    // For a word listed as a noun and again as a verb, a record with the wrong part of speech does
    // not end the search.
    if (partOfSpeech.empty() || AnsiPos(partOfSpeech, GetLine(r, 8)) > 0)
      return r;
  }
  return -1;
}
