#pragma once
// A disc's word dictionary ("WordsDic.dat" in its title folder): header lines up to the first
// line "##", then one record per head word, each begun by "##" and all of the length that the
// first record, closed by "!!", sets. Lines of a record, from 0: head word, pronunciation, vowels,
// vowel letters, consonants, syllable count, accent position, letter count, part of speech,
// syllables ("/" between them), main genre, sub-genre, inflected forms.
#include "platform/classes/Object.h"
#include "platform/classes/StringList.h"

#include <vector>

class TWords : public TObject {
public:
  // False for a missing file and for one that is no dictionary (the name stays remembered); true
  // at once when the same file is loaded already.
  bool LoadFromFile(const AnsiString& fileName);
  // A line of a record; empty for a record or line that does not exist.
  AnsiString GetLine(int record, int line) const;
  // The first record of the word (case counts) whose part of speech holds partOfSpeech, unless
  // that is empty; -1 when there is none.
  int IndexOfWord(const AnsiString& word, const AnsiString& partOfSpeech) const;

  int RecordCount() const { return static_cast<int>(RecordStarts.size()); }

  AnsiString FileName;
  int RecordLength = 0;  // lines from a "##" to the next record, "##" included
  TStringList Lines;
  std::vector<int> RecordStarts;  // the line 0 of each record
};
