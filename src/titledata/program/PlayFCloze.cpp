/*
 * Turns a phrase's text into a fill-in exercise: the phrase's tag values decide which pieces may
 * be hidden, the blank string takes their place, and their indices go back as code characters. The
 * particle builder cuts the text at byte offsets, while the two word builders split it into words,
 * replace list entries and join them with single spaces. Where a choice is left to chance it comes
 * from the shared Random source. Each builder clears its code output first, so it stays empty when
 * nothing was picked.
 */
#include "titledata/program/PlayFCloze.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Random.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PhraseDialogs.h"

#include <climits>
#include <cstdint>

namespace {
bool IsAsciiLetter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiAlnum(char c)
{
  return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The count is clamped to the text, so an offset from the tags that lies outside it cuts at an
// end. It is 64 bits wide so that a sum of two int values cannot overflow.
AnsiString Left(const AnsiString& s, std::int64_t n)
{
  if (n <= 0)
    return AnsiString();
  return s.substr(0,
                  static_cast<std::size_t>(n < static_cast<std::int64_t>(s.size()) ? n : s.size()));
}
// Clamped to match Left: for any n, Left(s, n) + From(s, n) is s again.
AnsiString From(const AnsiString& s, std::int64_t from)
{
  if (from < 0)
    from = 0;
  if (from >= static_cast<std::int64_t>(s.size()))
    return AnsiString();
  return s.substr(static_cast<std::size_t>(from));
}

// An index outside the list gives an empty item, which StrToIntDef then turns into its default.
AnsiString CommaItem(const TStringList& list, int i)
{
  return i >= 0 && i < list.Count() ? list[i] : AnsiString();
}

// The byte offsets at which the characters of a word start.
std::vector<std::size_t> CharStarts(const AnsiString& w)
{
  std::vector<std::size_t> starts;
  // Whole characters are stepped over because the second byte of a Shift_JIS character can equal
  // an ASCII letter and would be mistaken for one.
  for (std::size_t i = 0; i < w.size(); i += CharLengthAt(w, i))
    starts.push_back(i);
  return starts;
}

// A listed word becomes its leading punctuation, the blank and its trailing punctuation.
AnsiString BlankListedWord(const AnsiString& w, const AnsiString& blank)
{
  // Punctuation inside the word goes with it: for (don't), with the brackets and comma attached,
  // the scans stop at "d" and "t", and only the brackets and comma remain around the blank.
  std::vector<std::size_t> starts = CharStarts(w);
  std::size_t first = w.size();
  for (std::size_t p : starts) {
    if (IsLeadByte(w[p]) || IsAsciiAlnum(w[p])) {
      first = p;
      break;
    }
  }
  if (first == w.size())
    return blank;
  // Back from the end over single-byte characters that are neither letters nor digits; a
  // double-byte character stops the scan.
  std::size_t suffix = w.size();
  for (std::size_t k = starts.size(); k-- > 0;) {
    std::size_t p = starts[k];
    if (IsLeadByte(w[p]) || IsAsciiAlnum(w[p]))
      break;
    suffix = p;
  }
  if (suffix < first)
    suffix = first;
  return w.substr(0, first) + blank + w.substr(suffix);
}

// A randomly drawn word keeps what stands before its first and after its last ASCII letter.
AnsiString BlankRandomWord(const AnsiString& w, const AnsiString& blank)
{
  std::vector<std::size_t> starts = CharStarts(w);
  std::size_t first = w.size(), last = w.size();
  // Digits and double-byte characters count as surroundings here, unlike in BlankListedWord:
  // "3rd." keeps "3" and "." around the blank, where the other keeps only ".".
  for (std::size_t p : starts)
    if (!IsLeadByte(w[p]) && IsAsciiLetter(w[p])) {
      if (first == w.size())
        first = p;
      last = p + 1;
    }
  if (first == w.size())
    return blank;
  return w.substr(0, first) + blank + w.substr(last);
}

AnsiString JoinWords(const TStringList& words)
{
  AnsiString r;
  for (int i = 0; i < words.Count(); ++i) {
    if (i > 0)
      r += ' ';
    r += words[i];
  }
  return r;
}

// Random order by swapping from the back, with the program's one random source.
void ShuffleOneByOne(std::vector<int>& v)
{
  // Position i swaps with one of 0 to i, itself included; leaving i out would rule out some
  // orders. Lists of fewer than two items draw nothing.
  for (int i = static_cast<int>(v.size()) - 1; i >= 1; --i) {
    int j = Random(i + 1);
    if (j != i)
      std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(j)]);
  }
}

// The function words on which a blank drawn at random never falls.
const TWordList& FunctionWordList(int n)
{
  // Built once, at the first call; n must be 0 to 5.
  static const TWordList lists[6] = {
      WordListOf(PrepositionWords),   WordListOf(BeVerbWords),
      WordListOf(ArticleWords),       WordListOf(PersonalPronounWords),
      WordListOf(DemonstrativeWords), WordListOf(InterrogativeWords)};
  return lists[n];
}
}  // namespace

AnsiString MakeParticleBlank(const AnsiString& text, const AnsiString& blank,
                             const AnsiString& tags, AnsiString& code)
{
  code.clear();
  TStringList jos, jsl, jsr;
  jos.SetCommaText(GetCommaTextValue(tags, "JOS"));
  jsl.SetCommaText(GetCommaTextValue(tags, "JSL"));
  jsr.SetCommaText(GetCommaTextValue(tags, "JSR"));

  // The index k names one particle in all three lists. Marks other than these three enter no list,
  // so such particles are not asked.
  std::vector<int> unanswered, wrong, marked;
  for (int k = 0; k < jsr.Count(); ++k) {
    if (jsr[k] == "-")
      unanswered.push_back(k);
    else if (jsr[k] == "x")
      wrong.push_back(k);
    else if (jsr[k] == "w")
      marked.push_back(k);
  }
  const std::vector<int>* candidates;
  // With JSR "x,w,x" only index 1 is a candidate; with "x,x" the draw is between 0 and 1.
  if (!unanswered.empty())
    candidates = &unanswered;
  else if (wrong.empty())
    candidates = &marked;
  else if (marked.empty())
    candidates = &wrong;
  else
    candidates = &marked;

  if (candidates->empty()) {
    PhraseBeep();
    PhraseShowMessage("演習ファイルが壊れています");
    return text;
  }
  int k =
      candidates->size() == 1
          ? (*candidates)[0]
          : (*candidates)[static_cast<std::size_t>(Random(static_cast<int>(candidates->size())))];
  // Set before the position is checked, so the code is given back even when the text then returns
  // without a blank.
  code = IndexToCodeChar(k);

  // JOS holds pairs of start and length: k = 1 reads items 2 and 3. A missing item becomes -1.
  std::int64_t start = StrToIntDef(CommaItem(jos, 2 * k), -1);
  std::int64_t length = StrToIntDef(CommaItem(jos, 2 * k + 1), -1);
  // SST is added only to a valid start; otherwise -1 plus an SST of 10 would pass as offset 9.
  if (start >= 0)
    start += StrToIntDef(GetCommaTextValue(tags, "SST"), 0);
  if (start < 0 || length < 0 || jsl.Count() == 0)
    return text;

  TStringList choices;
  choices.SetCommaText(CommaItem(jsl, k));
  if (CommaItem(choices, 0) != "φ")
    return Left(text, start) + blank + From(text, start + length);
  // No particle belongs there: the blank goes in after the position.
  return Left(text, start + length) + " " + blank + From(text, start + length);
}

AnsiString MakeWordBlanks(const AnsiString& text, const AnsiString& blank, const AnsiString& tags,
                          bool wholeText, AnsiString& codes)
{
  codes.clear();
  AnsiString head, range = text, tail;
  int sst, slg;
  if (!wholeText && GetPracticeRange(tags, sst, slg)) {
    // A negative SST counts as 0. The 64-bit s keeps s + slg from overflowing, and Left and From
    // clamp whatever reaches past the text.
    std::int64_t s = sst < 0 ? 0 : sst;
    head = Left(text, s);
    range = Left(From(text, s), slg);
    tail = From(text, s + slg);
  }
  TStringList words;
  SplitWords(&words, range);
  for (char c : GetCommaTextValue(tags, "KUT")) {
    int k = CodeCharToIndex(c);
    if (k < 0)
      continue;
    // The code is reported even when the index lies beyond the last word; only the blanking needs
    // the word to exist.
    codes += IndexToCodeChar(k);
    if (k < words.Count())
      words.SetStrings(k, BlankListedWord(words[k], blank));
  }
  return head + " " + JoinWords(words) + " " + tail;
}

AnsiString MakeRandomWordBlank(const AnsiString& text, const AnsiString& blank,
                               const AnsiString& tags, const TWordList& list, AnsiString& codes)
{
  codes.clear();
  TStringList words;
  SplitWords(&words, PracticeRangeText(text, tags));

  AnsiString kus = GetCommaTextValue(tags, "KUS");
  // Without KUS every word may be drawn; otherwise only those its codes name.
  std::vector<bool> asked(static_cast<std::size_t>(words.Count()), kus.empty());
  for (char c : kus) {
    int k = CodeCharToIndex(c);
    if (k >= 0 && k < words.Count())
      asked[static_cast<std::size_t>(k)] = true;
  }

  std::vector<int> candidates;
  // Tested first because list[0] is read below; an empty list yields no candidates.
  if (!list.empty()) {
    for (int i = 0; i < words.Count(); ++i) {
      if (!asked[static_cast<std::size_t>(i)])
        continue;
      // Stripped for the comparison only; the word in the list keeps its punctuation.
      AnsiString w = TrimRightChars(words[i], "!,.?");
      bool take;
      if (!list[0].empty()) {
        take = FirstWordIsOneOf(w, list);
      } else {
        take = HasAsciiLetter(w) && w != "I";
        for (int n = 0; take && n < 6; ++n)
          if (FirstWordIsOneOf(w, FunctionWordList(n)))
            take = false;
      }
      if (take)
        candidates.push_back(i);
    }
  }
  ShuffleOneByOne(candidates);
  // All candidates are reported in shuffled order but only the first is blanked, so the first code
  // names the blank.
  for (int i : candidates)
    codes += IndexToCodeChar(i);
  if (!candidates.empty())
    words.SetStrings(candidates[0], BlankRandomWord(words[candidates[0]], blank));

  AnsiString joined = JoinWords(words);
  int sst, slg;
  if (!GetPracticeRange(tags, sst, slg))
    return joined;
  std::int64_t s = sst < 0 ? 0 : sst;
  std::int64_t rangeEnd = s + slg;  // no 32-bit overflow when SLG is absent
  AnsiString r = Left(text, s) + joined;
  if (rangeEnd >= 1 && rangeEnd <= static_cast<std::int64_t>(text.size()) &&
      text[static_cast<std::size_t>(rangeEnd - 1)] == ' ')
    r += ' ';
  r += From(text, rangeEnd);
  return DecodeLineBreaks(r);
}
