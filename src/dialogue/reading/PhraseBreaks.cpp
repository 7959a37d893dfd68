// The judge of a phrase reading and the phrase under a position of the joined text.
#include "dialogue/reading/PhraseBreaks.h"

#include "foundation/data/D2IntegerList.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "platform/classes/Object.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/ui/RichEdit.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <climits>

namespace {

// Scores where a reader divided a text into phrases and shows the result in a rich edit.
// JudgePhraseBreaks cuts the plain text, the marked text and the expected phrases into words with
// ReadingWords and pairs the three lists by index; a mark shows as a growing gap between a word's
// two positions. ShowPhraseBreaks takes that judgement and edits the marked text at the stored
// positions. PhraseAtTextPos works apart from these, on phrase groups joined by line breaks.
const char* const kMarks = "!\"',-.:;?";

bool IsMark(char c)
{
  for (const char* m = kMarks; *m; ++m)
    if (*m == c)
      return true;
  return false;
}

const TCharSet& KeptChars()
{
  // Shares kMarks with IsMark, so a character added there changes both the splitter's set and the
  // punctuation test.
  static const TCharSet keep = TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') +
                               TCharSet::Range('a', 'z') + TCharSet(kMarks);
  return keep;
}

}  // namespace

int TPhraseBreakJudgement::Match() const
{
  // Nothing judged (a range of one phrase, or of phrases that each start a line) matches
  // nothing: no division by zero, and the record is still written.
  const int judged = Correct + Missed + Wrong;
  // Whole percent, rounded down: 2 correct and 1 missed give 200 / 3 = 66.
  return judged > 0 ? Correct * 100 / judged : 0;
}

std::vector<TReadingWord> ReadingWords(const AnsiString& Text)
{
  TStringList list;
  SplitWordsTrimMbcs(&list, Text, KeptChars());
  std::vector<TReadingWord> words;
  for (int i = 0; i < list.Count(); ++i) {
    const AnsiString w = list.Strings(i);
    // JudgePhraseBreaks calls front() and back() on the words, which needs at least one character.
    if (w.empty())
      continue;
    TReadingWord word;
    word.Text = w;
    word.Pos = ObjToInt(list.Objects(i));
    words.push_back(word);
  }
  return words;
}

TPhraseBreakJudgement JudgePhraseBreaks(const AnsiString& Original, const AnsiString& Marked,
                                        const std::vector<AnsiString>& Expected)
{
  TPhraseBreakJudgement j;
  j.Words = ReadingWords(Original);
  const std::vector<TReadingWord> marked = ReadingWords(Marked);
  // The expected words line up with the handed-over words one for one.
  std::size_t at = 0;
  // Phrases of 2 and 3 words flag words 0 and 2 as phrase starts; a phrase without words flags
  // none.
  for (const AnsiString& phrase : Expected) {
    const std::vector<TReadingWord> words = ReadingWords(DecodeLineBreaks(phrase));
    for (std::size_t k = 0; k < words.size(); ++k, ++at)
      if (k == 0 && at < j.Words.size())
        j.Words[at].PhraseStart = true;
  }
  // Every word after a mark carries its shift, so only a rise above the largest so far is a new
  // mark: shifts 0, 2, 2 mark word 1 alone.
  int largestShift = 0;
  for (std::size_t i = 0; i < j.Words.size(); ++i) {
    TReadingWord& w = j.Words[i];
    w.MarkedPos = i < marked.size() ? marked[i].Pos : w.Pos;
    const bool afterLineBreak =
        w.Pos > 0 && (Original[w.Pos - 1] == '\n' || Original[w.Pos - 1] == '\r');
    const bool punctuation =
        i > 0 && (IsMark(w.Text.front()) || IsMark(j.Words[i - 1].Text.back()));
    bool judged = true;
    if (i == 0 || afterLineBreak) {
      judged = false;
    } else if (punctuation) {
      w.Mark = bmPunctuation;
      judged = false;
    }
    const int shift = w.MarkedPos - w.Pos;
    const bool markedHere = shift > largestShift;
    // Raised for unjudged words too, before they are skipped; otherwise their mark would be
    // charged to the next judged word.
    if (markedHere)
      largestShift = shift;
    if (!judged)
      continue;
    if (markedHere)
      w.Mark = w.PhraseStart ? bmCorrect : bmWrong;
    else if (w.PhraseStart)
      w.Mark = bmMissed;
  }
  for (const TReadingWord& w : j.Words) {
    j.Correct += w.Mark == bmCorrect;
    j.Missed += w.Mark == bmMissed;
    j.Wrong += w.Mark == bmWrong;
  }
  return j;
}

void ShowPhraseBreaks(TRichEdit* Edit, const TPhraseBreakJudgement& Judgement)
{
  if (!Edit)
    return;
  // Runs from the last word back to the second, because each inserted "/ " moves the text behind
  // it by two and would spoil later positions. The first word is never judged.
  for (std::size_t i = Judgement.Words.size(); i-- > 1;) {
    const TReadingWord& w = Judgement.Words[i];
    if (w.Mark == bmMissed || w.Mark == bmPunctuation) {
      Edit->SetSelStart(w.MarkedPos);
      Edit->SetSelLength(0);
      Edit->SelAttributes()->SetColor(w.Mark == bmMissed ? clRed : clGreen);
      Edit->SelAttributes()->SetStyle(TFontStyles());
      Edit->SetSelText("/ ");
    } else if (w.Mark == bmWrong && w.MarkedPos >= 3) {
      Edit->SetSelStart(w.MarkedPos - 3);
      Edit->SetSelLength(3);
      Edit->SelAttributes()->SetColor(clRed);
      Edit->SelAttributes()->SetStyle(TFontStyles() << fsStrikeOut);
    }
  }
  Edit->SetSelStart(0);
  Edit->SetSelLength(0);
}

int PhraseAtTextPos(const TPlayCardList& Phrases, const TD2IntegerList& Groups, int From, int To,
                    int Pos)
{
  if (Pos < 0 || From < 0 || To >= Groups.Count() || From > To)
    return -1;
  for (int g = From; g <= To; ++g) {
    const TD2Integer group = Groups.Get(g);
    if (group.First < 0 || group.First >= Phrases.Count())
      return -1;
    // The group's text, then the line break that ends it in the joined text.
    const int part = static_cast<int>(Phrases.Item(group.First).MainText.size()) + 2;
    // A 10-byte text makes a part of 12: Pos 11 still belongs to this group, Pos 15 becomes 3 in
    // the next.
    if (Pos >= part) {
      Pos -= part;
      continue;
    }
    for (int i = group.First; i <= group.Second && i < Phrases.Count(); ++i) {
      int start = 0, length = INT_MAX;
      if (!GetPracticeRange(Phrases.Item(i).DataText, start, length))
        return i;
      // Summed as long long, since a start above 0 plus a length of INT_MAX would overflow an int.
      if (Pos >= start && static_cast<long long>(Pos) < static_cast<long long>(start) + length)
        return i;
    }
    return -1;
  }
  return -1;
}
