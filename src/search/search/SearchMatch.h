#pragma once
// The match conditions of the cross-title search on Shift-JIS text, the way the searched words are
// widened and ordered for highlighting, and the cutting of a caption into plain and highlighted
// runs. Pure functions: the window only feeds them texts and words.
//
// Word tests count a double-byte character whose lead byte is 0x81 (full-width space,
// punctuation, symbols) as a separator and any other double-byte character as part of a word.
// Which byte is a lead byte is decided by position (a character starts there), never by value:
// a trail byte may look like a lead byte.
#include "platform/text/AnsiString.h"

#include <vector>

class TLexivo;

// The eleven conditions, in the order the condition lists show them.
enum TMatchCondition {
  mcContains = 0,
  mcWholeWord = 1,
  mcWordBegins = 2,
  mcWordEnds = 3,
  mcNotContains = 4,
  mcNotWholeWord = 5,
  mcNotWordBegins = 6,
  mcNotWordEnds = 7,
  mcInflected = 8,
  mcPhraseBegins = 9,
  mcPhraseEnds = 10,
};
constexpr int MatchConditionCount = 11;

// The list text of a condition ("～を含む", ...); empty outside 0-10.
AnsiString MatchConditionText(int Condition);

// One condition for one word on the searched text (compared as it is: the caller lower-cases both
// when case is ignored). Condition 8 is the whole-word test here; its forms come in word lists.
bool TestCondition(int Condition, const AnsiString& Text, const AnsiString& Word);
// The condition holds for at least one word of the list (tested in order).
bool TestWordList(int Condition, const AnsiString& Text, const std::vector<AnsiString>& Words);

// Everything one search looks for, prepared once (the words trimmed by the caller).
struct TSearchPattern {
  std::vector<AnsiString> Words1;  // the first word, then its forms under condition 8
  std::vector<AnsiString> Words2;  // empty when there is no second word
  int Condition1 = 0;
  int Condition2 = 0;
  bool AndMode = true;
  bool MatchCase = false;
  // Every word looked for, longest first (among equal lengths the later one first).
  std::vector<AnsiString> HighlightWords;
  bool WholeWordHighlight = false;
};

// Builds the pattern: the words lower-cased unless MatchCase, the forms of a word under condition
// 8 from the dictionary (none without one), the highlight list and its whole-word flag.
TSearchPattern PrepareSearch(const AnsiString& Word1, int Condition1, const AnsiString& Word2,
                             int Condition2, bool AndMode, bool MatchCase, const TLexivo* Forms);

// Inserts a word before the first entry that is not longer than it.
void InsertHighlightWord(std::vector<AnsiString>& List, const AnsiString& Word);

// The text a phrase is searched in: each searched field, even an empty one, after a blank, a
// field mark and a blank. The mark is a control byte that no typed word and no title text holds
// and that no double-byte character contains (trail bytes start at 0x40), so a word is only ever
// found inside the fields, never in what joins them; to the word tests it is a non-letter like
// any punctuation.
constexpr char SearchFieldMark = '\x1f';
AnsiString JoinSearchFields(const std::vector<AnsiString>& Fields);

// Whether a searched text (as built from the phrase's fields) is a hit; lower-cased here unless
// the pattern matches case.
bool MatchSearchText(const TSearchPattern& Pattern, const AnsiString& Text);

// A caption cut for drawing: runs in caption order, each plain or highlighted.
struct THighlightSegment {
  AnsiString Text;
  bool Highlighted = false;
  bool operator==(const THighlightSegment& o) const
  {
    return Text == o.Text && Highlighted == o.Highlighted;
  }
};
// Flags: bit 0 whole words only, bit 1 match case. Words are tried in list order; a highlighted
// run is never searched again, so a shorter word never splits a longer one already found.
std::vector<THighlightSegment> HighlightSegments(const AnsiString& Caption,
                                                 const std::vector<AnsiString>& Words,
                                                 unsigned Flags);

// A caption cut to at most Limit bytes, never inside a double-byte character.
AnsiString CutCaption(const AnsiString& Caption, std::size_t Limit);
