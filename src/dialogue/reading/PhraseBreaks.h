#pragma once
// The judge of a phrase reading: where the learner marked phrase breaks in a text, against where
// the phrases of the text begin. Pure functions of the texts, so that the page and its tests
// judge alike.
#include "platform/text/AnsiString.h"

#include <vector>

class TRichEdit;
class TPlayCardList;
class TD2IntegerList;

enum TBreakMark {
  bmNone,         // no break here, or one that is not judged (first word, after a line break)
  bmPunctuation,  // a break the punctuation makes: shown, not judged
  bmCorrect,      // a phrase start the learner marked
  bmMissed,       // a phrase start left unmarked
  bmWrong         // a mark before a word that starts no phrase
};

struct TReadingWord {
  AnsiString Text;
  int Pos = 0;        // byte offset in the text as handed over
  int MarkedPos = 0;  // byte offset in the text as the learner marked it
  bool PhraseStart = false;
  TBreakMark Mark = bmNone;
};

struct TPhraseBreakJudgement {
  std::vector<TReadingWord> Words;
  int Correct = 0, Missed = 0, Wrong = 0;
  // The share of the judged breaks found, in percent; 0 when nothing was judged.
  int Match() const;
};

// The words of a text as the judge splits it: letters, digits and ! " ' , - . : ; ? kept, a
// double-byte character ending the stripping; the marks " /" and empty tokens are no words.
std::vector<TReadingWord> ReadingWords(const AnsiString& Text);

// Original: the text as handed over; Marked: as the learner marked it; Expected: per phrase of
// the range, in order, its text before its range, its range and its text after it (stored line
// breaks "||" allowed), whose first word starts a phrase.
TPhraseBreakJudgement JudgePhraseBreaks(const AnsiString& Original, const AnsiString& Marked,
                                        const std::vector<AnsiString>& Expected);

// Shows a judgement in the editor holding the marked text, from the last word back to the
// second: "/ " in red before a missed phrase start, "/ " in green before a punctuation break, the
// three characters before a wrongly marked word struck out in red.
void ShowPhraseBreaks(TRichEdit* Edit, const TPhraseBreakJudgement& Judgement);

// The phrase holding a byte position of the joined text of the text groups From..To (pairs of
// first and last phrase in Groups): each group's part is the main text of its first phrase in
// Phrases (the unjoined title) and its line break; inside it the first phrase whose SST..SST+SLG
// holds the position, a phrase without SST taking the rest. -1 when none.
int PhraseAtTextPos(const TPlayCardList& Phrases, const TD2IntegerList& Groups, int From, int To,
                    int Pos);
