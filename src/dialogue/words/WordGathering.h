#pragma once
// Gathering the phrases that hold words: the comparisons, the search words made from a word list
// (with their inflected forms), and one title's phrases searched for every search word. The word
// pages of the dialogue window drive it; it knows nothing of windows.
#include "platform/classes/StringList.h"
#include "titledata/phrases/PlayCardList.h"

#include <vector>

class TLexivo;

// The fields a search looks in (bits).
enum : int {
  sfMainText = 1,  // the phrase's own range of the main text
  sfSubText = 2,
  sfComment = 4,  // EES
  sfTag = 8,      // TAG
  sfTack = 16     // TACK
};

// The search conditions of the gathering page.
enum : int {
  scFormsIn = 0,     // "～の活用形を含む"
  scFormsEqual = 1,  // "～の活用形と一致する"
  scEqual = 2,       // "～と一致する"
  scIn = 3           // "～を含む"
};

// The text is the word.
bool WordEquals(const AnsiString& Text, const AnsiString& Word);
// The text holds the word as one of its items: items are separated by commas and blanks, the
// full-width blank included (double quotes group); each item is compared trimmed. Other
// full-width symbols belong to their item: ー and 々 are parts of words.
bool WordInItems(const AnsiString& Text, const AnsiString& Word);

// The search words of a word list: each non-empty line, trimmed and in lower case, after the
// forms the dictionary gives it (conditions 0 and 1). Sorted: in ABC order, each word once.
void MakeSearchWords(const TStringList& Lines, int Condition, bool Sorted, const TLexivo* Lexivo,
                     TStringList& Words);

// The text a card shows in the report: the first non-empty of its range text, sub text, EES,
// TAG and TACK.
AnsiString GatheredCardText(const TPlayCards& Cards, int Index);

class TWordGatherer {
public:
  TWordGatherer(const TStringList& Words, int Condition, int Fields);
  // Every search word, in order, against every phrase: each match counts a hit for the word and
  // gathers the phrase unless a card with its start and end is there already.
  void SearchCards(const TPlayCards& Cards);

  const TStringList& Words() const { return words_; }
  int Hits(int Word) const { return hits_.at(static_cast<std::size_t>(Word)); }
  TPlayCardList& Gathered() { return gathered_; }
  const TPlayCardList& Gathered() const { return gathered_; }
  void Clear();

public:
  // The card gathered unless one with the same start and end is there already.
  bool AddGatheredCard(const TPlayCardItem& Item);

private:
  TStringList words_;
  int condition_;
  int fields_;
  std::vector<int> hits_;
  TPlayCardList gathered_;
  std::vector<std::pair<int, int>> spans_;  // start and end of each gathered card, sorted
};
