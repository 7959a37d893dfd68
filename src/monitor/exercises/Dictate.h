#pragma once
// TDictater compares a learner's typed text with the reference text of a phrase word by word:
// every word of both texts is marked matched exactly, matched but for letter case, similar or
// missing, the words are coloured in their editors, and the match degree is given in percent.
// DoubleByteShare tells Japanese text (mostly double-byte characters) from alphanumeric text.
#include "platform/classes/Object.h"
#include "platform/classes/StringList.h"

#include <vector>

class TNewULEdit;
class TNewEditEx;

// Share of double-byte characters among the characters of the trimmed text, in percent.
int DoubleByteShare(const AnsiString& Text);
// A kanji digit becomes the full-width digit at the same place; any other character stays.
AnsiString NormaliseKanjiDigit(const AnsiString& Char);

// Match kinds of a word.
enum : int { dmMissed = 0, dmExact = 1, dmCaseOnly = 2, dmSimilar = 3 };

// A stretch of words on both sides: a count of 0 on either side makes it empty.
struct TWordRange {
  int RefStart = 0;
  int RefLength = 0;
  int InputStart = 0;
  int InputLength = 0;
};

class TDictater : public TObject {
public:
  TDictater() = default;
  ~TDictater() override = default;

  // The words; each word's object is its 0-based byte position in its editor's text.
  TStringList RefWords;
  TStringList InputWords;
  std::vector<int> RefMarks;
  std::vector<int> InputMarks;
  int RefCount = 0;
  int InputCount = 0;
  int RefMissed = 0, RefExact = 0, RefCaseOnly = 0, RefSimilar = 0;
  int InputMissed = 0, InputExact = 0, InputCaseOnly = 0, InputSimilar = 0;
  int Score = 0;

  // Compares the two editors' texts, colours their words and sets the counters and Score.
  void Compare(TNewULEdit* RefEdit, TNewEditEx* InputEdit);
  // The comparison on the texts alone. False when nothing was marked: a blank text, or input
  // words against a reference without any (the learner is told, and Score stays 0).
  bool CompareTexts(const AnsiString& RefText, const AnsiString& InputText);

  // Percent is the threshold on entry (clamped to 0..100) and the similarity on exit.
  bool Similarity(const AnsiString& A, const AnsiString& B, int& Percent);
  bool IsSimilar(const AnsiString& A, const AnsiString& B, unsigned char Threshold);

  void AlignRange(TWordRange Range);
  // Marks the equal heads and tails of the range and narrows it; true when exactly one of the
  // two was equal.
  bool TrimCommonEnds(TWordRange& Range);
  // The longest run of matching words; Left and Right receive the parts beside it.
  bool FindCommonRun(const TWordRange& Range, TWordRange& Left, TWordRange& Right);

private:
  void Tokenise(const AnsiString& Text, bool Japanese, TStringList& Words);
  int MarkPair(int RefIndex, int InputIndex);
};
