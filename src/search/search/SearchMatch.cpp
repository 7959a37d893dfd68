#include "search/search/SearchMatch.h"

#include "platform/text/StrFuncs.h"
#include "titledata/title/Lexivo.h"

#include "platform/classes/StringList.h"

#include <string_view>

namespace {

const char* const kConditionTexts[MatchConditionCount] = {
    "～を含む",
    "～と一致する単語を含む",
    "～で始まる単語を含む",
    "～で終わる単語を含む",
    "～を含まない",
    "～と一致しない単語を含む",
    "～で始まらない単語を含む",
    "～で終わらない単語を含む",
    "～の活用形を含む",
    "～で始まるフレーズ",
    "～で終わるフレーズ",
};

const unsigned char kSeparatorLead = 0x81;

bool IsLetter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The start rule shared by the word-begins and whole-word tests; prev is where the character
// before i starts (npos at the text's start).
bool StartQualifies(const AnsiString& t, std::size_t i, std::size_t prev)
{
  if (i == 0 || prev == AnsiString::npos)
    return true;
  if (i - prev == 2)  // a double-byte character precedes
    return static_cast<unsigned char>(t[prev]) == kSeparatorLead;
  return !IsLetter(t[i - 1]);
}

bool WordEndQualifies(const AnsiString& t, std::size_t e)
{
  if (e >= t.size())
    return true;
  if (CharLengthAt(t, e) == 2)
    return static_cast<unsigned char>(t[e]) == kSeparatorLead;
  return !IsLetter(t[e]);
}

bool WholeEndQualifies(const AnsiString& t, std::size_t e)
{
  return e >= t.size() || static_cast<unsigned char>(t[e]) == kSeparatorLead || !IsLetter(t[e]);
}

enum TWordTest { wtBegins, wtEnds, wtWhole };

bool WordTest(TWordTest test, const AnsiString& t, const AnsiString& w)
{
  if (w.empty())
    return false;
  const std::size_t n = t.size();
  std::size_t i = 0;
  std::size_t prev = AnsiString::npos;
  while (i < n) {
    // Straight to the next byte match, stepping the characters before it; one that starts on a
    // trail byte is looked for again from the next character.
    const std::size_t at = t.find(w, i);
    if (at == AnsiString::npos)
      return false;
    while (i < at) {
      prev = i;
      i += CharLengthAt(t, i);
    }
    if (i != at)
      continue;
    const std::size_t e = i + w.size();
    bool ok = false;
    switch (test) {
    case wtBegins:
      ok = StartQualifies(t, i, prev);
      break;
    case wtEnds:
      ok = WordEndQualifies(t, e);
      break;
    case wtWhole:
      ok = StartQualifies(t, i, prev) && WholeEndQualifies(t, e);
      break;
    }
    if (ok)
      return true;
    if (test == wtEnds) {
      // Overlapping occurrences: go on after the occurrence's first character.
      prev = i;
      i += CharLengthAt(t, i);
      continue;
    }
    // Skip to the end of the word the occurrence lies in.
    std::size_t k = i + CharLengthAt(t, i);
    while (k < n) {
      const std::size_t len = CharLengthAt(t, k);
      if (len == 2 ? static_cast<unsigned char>(t[k]) == kSeparatorLead : !IsLetter(t[k]))
        break;
      k += len;
    }
    if (k >= n)
      return false;
    prev = k;
    i = k + CharLengthAt(t, k);
  }
  return false;
}

bool PhraseBegins(const AnsiString& t, const AnsiString& w)
{
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '-' || t[i] == '/' || t[i] == SearchFieldMark))
    ++i;
  return t.compare(i, w.size(), w) == 0 && i + w.size() <= t.size();
}

bool IsPhraseEndTrim(char c)
{
  return c == 27 || c == SearchFieldMark || c == ' ' || c == '"' || c == ',' || c == '-' || c == '.' || c == '/' ||
         c == ':' || c == ';';
}

bool PhraseEnds(const AnsiString& t, const AnsiString& w)
{
  // Where each character starts, so that a trail byte that looks like a trimmed one stays.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < t.size(); i += CharLengthAt(t, i))
    starts.push_back(i);
  std::size_t end = t.size();
  while (!starts.empty()) {
    const std::size_t last = starts.back();
    if (end - last != 1 || !IsPhraseEndTrim(t[last]))
      break;
    end = last;
    starts.pop_back();
  }
  // The word must start on a character of its own: "a" is no end of ヂ (83 61).
  return AnsiEndsStr(w, t.substr(0, end));
}

std::vector<AnsiString> CommaWords(const AnsiString& commaText)
{
  std::vector<AnsiString> words;
  if (commaText.empty())
    return words;
  TStringList list;
  list.SetCommaText(commaText);
  for (int i = 0; i < list.Count(); ++i)
    if (!list[i].empty())
      words.push_back(list[i]);
  return words;
}

}  // namespace

AnsiString MatchConditionText(int Condition)
{
  if (Condition < 0 || Condition >= MatchConditionCount)
    return AnsiString();
  return kConditionTexts[Condition];
}

bool TestCondition(int Condition, const AnsiString& Text, const AnsiString& Word)
{
  switch (Condition) {
  case mcContains:
    return !Word.empty() && AnsiPos(Word, Text) > 0;
  case mcWholeWord:
  case mcInflected:
    return WordTest(wtWhole, Text, Word);
  case mcWordBegins:
    return WordTest(wtBegins, Text, Word);
  case mcWordEnds:
    return WordTest(wtEnds, Text, Word);
  case mcNotContains:
  case mcNotWholeWord:
  case mcNotWordBegins:
  case mcNotWordEnds:
    return !TestCondition(Condition - 4, Text, Word);
  case mcPhraseBegins:
    return PhraseBegins(Text, Word);
  case mcPhraseEnds:
    return PhraseEnds(Text, Word);
  default:
    return false;
  }
}

bool TestWordList(int Condition, const AnsiString& Text, const std::vector<AnsiString>& Words)
{
  for (const AnsiString& w : Words)
    if (TestCondition(Condition, Text, w))
      return true;
  return false;
}

void InsertHighlightWord(std::vector<AnsiString>& List, const AnsiString& Word)
{
  auto at = List.begin();
  while (at != List.end() && at->size() > Word.size())
    ++at;
  List.insert(at, Word);
}

TSearchPattern PrepareSearch(const AnsiString& Word1, int Condition1, const AnsiString& Word2,
                             int Condition2, bool AndMode, bool MatchCase, const TLexivo* Forms)
{
  TSearchPattern p;
  p.Condition1 = Condition1;
  p.Condition2 = Condition2;
  p.AndMode = AndMode;
  p.MatchCase = MatchCase;
  const AnsiString w1 = MatchCase ? Word1 : AnsiLowerCase(Word1);
  const AnsiString w2 = MatchCase ? Word2 : AnsiLowerCase(Word2);
  auto widen = [&](const AnsiString& w, int condition, std::vector<AnsiString>& list) {
    if (w.empty())
      return;
    list.push_back(w);
    if (condition == mcInflected && Forms)
      for (const AnsiString& form : CommaWords(Forms->FormsOf(w)))
        list.push_back(AnsiLowerCase(form));
  };
  widen(w1, Condition1, p.Words1);
  widen(w2, Condition2, p.Words2);
  for (const AnsiString& w : p.Words1)
    InsertHighlightWord(p.HighlightWords, w);
  for (const AnsiString& w : p.Words2)
    InsertHighlightWord(p.HighlightWords, w);
  auto whole = [](int c) { return c == mcWholeWord || c == mcInflected; };
  p.WholeWordHighlight = whole(Condition1) || (!w2.empty() && whole(Condition2));
  return p;
}

AnsiString JoinSearchFields(const std::vector<AnsiString>& Fields)
{
  AnsiString text;
  for (const AnsiString& f : Fields) {
    text += ' ';
    text += SearchFieldMark;
    text += ' ';
    text += f;
  }
  return text;
}

bool MatchSearchText(const TSearchPattern& Pattern, const AnsiString& Text)
{
  AnsiString t = Pattern.MatchCase ? Text : AnsiLowerCase(Text);
  t += ' ';
  bool hit = TestWordList(Pattern.Condition1, t, Pattern.Words1);
  if (!Pattern.Words2.empty()) {
    if (Pattern.AndMode ? hit : !hit)
      hit = TestWordList(Pattern.Condition2, t, Pattern.Words2);
  }
  return hit;
}

namespace {

// A run of the caption by its byte offsets.
struct THighlightRun {
  std::size_t Begin, End;
  bool Highlighted;
};

// Cuts one plain run [Begin, End) at every occurrence of Word, as if the run were a text of its
// own: a match starts and ends on its characters, and the letters before and after a whole word
// are looked for only inside the run. Each step goes on from where the last one ended, so the run
// is read once, however many occurrences it holds.
void CutPlainRun(const AnsiString& Caption, const AnsiString& Folded, const AnsiString& Word,
                 bool WholeWord, std::size_t Begin, std::size_t End,
                 std::vector<THighlightRun>& Out)
{
  // The run's end is the end of the search: a match never reaches into the next run.
  const std::string_view hay(Folded.data(), End);
  std::size_t a = Begin;
  for (;;) {
    const std::size_t hit = FindAtCharStart(hay, Word, a);
    if (hit == AnsiString::npos) {
      Out.push_back({a, End, false});
      return;
    }
    const std::size_t e = hit + Word.size();
    bool qualifies = true;
    if (WholeWord) {
      // The character before counts by position: a double-byte one is never a letter.
      std::size_t prev = AnsiString::npos;
      for (std::size_t k = a; k < hit; k += CharLengthAt(Caption, k))
        prev = k;
      const bool letterBefore =
          prev != AnsiString::npos && hit - prev == 1 && IsLetter(Caption[prev]);
      const bool letterAfter = e < End && IsLetter(Caption[e]);
      qualifies = !letterBefore && !letterAfter;
    }
    std::size_t rest;
    if (qualifies) {
      if (hit > a)
        Out.push_back({a, hit, false});
      Out.push_back({hit, e, true});
      rest = e;
    } else {
      // Not whole: the search goes on after the word's letters and the character ending them.
      std::size_t k = e;
      while (k < End && IsLetter(Caption[k]))
        ++k;
      if (k >= End) {
        Out.push_back({a, End, false});
        return;
      }
      rest = k + (k + 1 < End && IsLeadByte(Caption[k]) ? 2 : 1);
      Out.push_back({a, rest, false});
    }
    if (rest >= End)
      return;
    a = rest;
  }
}

}  // namespace

std::vector<THighlightSegment> HighlightSegments(const AnsiString& Caption,
                                                 const std::vector<AnsiString>& Words,
                                                 unsigned Flags)
{
  std::vector<THighlightSegment> segs;
  if (Caption.empty())
    return segs;
  const bool wholeWord = (Flags & 1) != 0;
  const bool matchCase = (Flags & 2) != 0;
  // Folding changes single-byte letters only, so every offset holds in both texts.
  const AnsiString folded = matchCase ? Caption : AnsiLowerCase(Caption);
  std::vector<THighlightRun> runs{{0, Caption.size(), false}};
  for (const AnsiString& raw : Words) {
    if (raw.empty())
      continue;
    const AnsiString word = matchCase ? raw : AnsiLowerCase(raw);
    std::vector<THighlightRun> next;
    next.reserve(runs.size());
    for (const THighlightRun& r : runs) {
      if (r.Highlighted)
        next.push_back(r);
      else
        CutPlainRun(Caption, folded, word, wholeWord, r.Begin, r.End, next);
    }
    runs.swap(next);
  }
  // Plain runs split only to go on searching are drawn as one.
  for (std::size_t k = 0; k < runs.size();) {
    std::size_t end = k + 1;
    if (!runs[k].Highlighted)
      while (end < runs.size() && !runs[end].Highlighted)
        ++end;
    const std::size_t from = runs[k].Begin;
    segs.push_back({Caption.substr(from, runs[end - 1].End - from), runs[k].Highlighted});
    k = end;
  }
  return segs;
}

AnsiString CutCaption(const AnsiString& Caption, std::size_t Limit)
{
  if (Caption.size() <= Limit)
    return Caption;
  std::size_t i = 0;
  while (i < Caption.size()) {
    const std::size_t len = CharLengthAt(Caption, i);
    if (i + len > Limit)
      break;
    i += len;
  }
  return Caption.substr(0, i);
}
