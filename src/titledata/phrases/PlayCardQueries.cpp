/*
 * Answers questions about the phrases of a list and edits their tags, texts and end positions. The
 * readers copy one phrase at a time into a local buffer through Card and test that copy, partly
 * with the predicates of PlayCardTags. RangeOf turns the range tags into clamped byte offsets, on
 * which the text-around-range functions and the speaker search both rely. Editing a copy does not
 * reach the list, so the functions that change something write back through the list's setters or
 * Delete. ExtractSpeakers makes two runs over the phrases: the first gathers names without
 * touching anything, the second writes.
 */
#include "titledata/phrases/PlayCardQueries.h"

#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardMedia.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFTime.h"

#include <algorithm>
#include <cstdint>

namespace {
// The returned reference is buf itself, so the next call with the same buffer overwrites it. Code
// that compares two phrases needs two buffers, as GetTextAfterRange does with c and next.
const TPlayCardItem& Card(const TPlayCardList& list, int i, TPlayCardItem& buf)
{
  list.Get(i, buf);
  return buf;
}

// One buffer serves the whole scan, so pred must not keep a reference to the phrase it is given.
template <class Pred>
int CountIf(const TPlayCardList& list, Pred pred)
{
  int n = 0;
  TPlayCardItem c;
  for (int i = 0; i < list.GetCount(); ++i)
    if (pred(Card(list, i, c)))
      ++n;
  return n;
}

bool NotBlank(const AnsiString& s)
{
  return !TrimBlanks(s).empty();
}

bool IsSentenceMark(char c)
{
  switch (c) {
  case '!':
  case '"':
  case '\'':
  case ',':
  case '-':
  case '.':
  case ':':
  case ';':
  case '?':
    return true;
  default:
    return false;
  }
}

// The range of a phrase as byte offsets into its main text; an absent SLG runs to the end.
struct TRange {
  bool has = false;
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// Offsets are clamped so that stale tags cannot point outside the text. In a text of 20 bytes,
// start 5 with length 8 gives 5 to 13, and start 15 with length 10 gives 15 to 20. Callers test
// has before they treat the offsets as a real range.
TRange RangeOf(const TPlayCardItem& c)
{
  TRange r;
  int sst, slg;
  r.has = GetPracticeRange(c.DataText, sst, slg);
  std::int64_t size = static_cast<std::int64_t>(c.MainText.size());
  r.start = std::clamp<std::int64_t>(sst, 0, size);
  // The sum is made in 64 bits because a very large length would overflow an int before the clamp
  // could cut it.
  r.end =
      r.has ? std::clamp<std::int64_t>(static_cast<std::int64_t>(sst) + slg, r.start, size) : size;
  return r;
}

// Half-open slice, from included and to excluded. A to that lies before from is raised to it, so
// reversed bounds give an empty text instead of a huge length.
AnsiString Bytes(const AnsiString& s, std::int64_t from, std::int64_t to)
{
  from = std::clamp<std::int64_t>(from, 0, static_cast<std::int64_t>(s.size()));
  to = std::clamp<std::int64_t>(to, from, static_cast<std::int64_t>(s.size()));
  return s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Items of the comma list in a tag.
void TagItems(const AnsiString& dataText, const AnsiString& tagName, TStringList& items)
{
  items.SetCommaText(GetCommaTextValue(dataText, tagName));
}

// Ignores case, so Tom and TOM are one value for the tag functions.
bool ListHolds(const TStringList& items, const AnsiString& value)
{
  for (int i = 0; i < items.Count(); ++i)
    if (SameText(items[i], value))
      return true;
  return false;
}
}  // namespace

bool HasRanges(const TPlayCardList& list)
{
  return CardListHasTag(list, "SST");
}

// Tests for a non-empty name only, while CountPictures also leaves out blank ones: a list whose
// sole picture is a single space gives true here and 0 there.
bool HasPictures(const TPlayCardList& list)
{
  return CountIf(list, [](const TPlayCardItem& c) { return !c.Picture.empty(); }) > 0;
}

// Asks for the presence of the tag, not for its value, and stops at the first phrase that has it.
bool CardListHasTag(const TPlayCardList& list, const AnsiString& tagName)
{
  TPlayCardItem c;
  for (int i = 0; i < list.GetCount(); ++i)
    if (CommaTextHasName(Card(list, i, c).DataText, tagName))
      return true;
  return false;
}

bool CardListHasCAN(const TPlayCardList& list)
{
  return CardListHasTag(list, "CAN");
}
bool CardListHasKRT(const TPlayCardList& list)
{
  return CardListHasTag(list, "KRT");
}

int CountMainTexts(const TPlayCardList& list)
{
  return CountIf(list, [](const TPlayCardItem& c) { return NotBlank(c.MainText); });
}
int CountSubTexts(const TPlayCardList& list)
{
  return CountIf(list, [](const TPlayCardItem& c) { return NotBlank(c.SubText); });
}
int CountPictures(const TPlayCardList& list)
{
  return CountIf(list, [](const TPlayCardItem& c) { return NotBlank(c.Picture); });
}
int CountEESCards(const TPlayCardList& list)
{
  return CountIf(list, CardHasEES);
}
int CountTACKCards(const TPlayCardList& list)
{
  return CountIf(
      list, [](const TPlayCardItem& c) { return !GetCommaTextValue(c.DataText, "TACK").empty(); });
}
int CountTAGCards(const TPlayCardList& list)
{
  return CountIf(
      list, [](const TPlayCardItem& c) { return !GetCommaTextValue(c.DataText, "TAG").empty(); });
}

bool TagHasValue(const TPlayCardList& list, int index, const AnsiString& value,
                 const AnsiString& tagName)
{
  TPlayCardItem c;
  TStringList items;
  TagItems(Card(list, index, c).DataText, tagName, items);
  return ListHolds(items, value);
}

// Keeps the first spelling met of each value: Tom, Ann, TOM gives Tom and Ann. The old contents of
// values are dropped, and a null values makes the call do nothing.
void CollectTagValues(const TPlayCardList& list, TStringList* values, const AnsiString& tagName)
{
  if (!values)
    return;
  values->Clear();
  TPlayCardItem c;
  for (int i = 0; i < list.GetCount(); ++i) {
    TStringList items;
    TagItems(Card(list, i, c).DataText, tagName, items);
    for (int k = 0; k < items.Count(); ++k)
      if (!items[k].empty() && !ListHolds(*values, items[k]))
        values->Add(items[k]);
  }
}

bool HasVideo(const TPlayCardList& list, const TPlayCardMedia* player)
{
  if (!player)
    return false;
  TPlayCardItem c;
  // Tracks count from 1 and the media entries from 0, hence the - 1. A track without an entry
  // yields an empty file name.
  for (int i = 0; i < list.GetCount(); ++i)
    if (MediaKindOfFile(player->MediaFile(TrackOfPos(Card(list, i, c).StartPos) - 1)) == "video")
      return true;
  return false;
}

int IndexOfObject(const TPlayCardList& list, int value)
{
  TPlayCardItem c;
  for (int i = 0; i < list.GetCount(); ++i)
    if (Card(list, i, c).Object == value)
      return i;
  return -1;
}

// Without a range the answer is empty. The text runs on to its end when the phrase is the last, or
// when the next one has another main text or no range, since then nothing bounds the gap.
AnsiString GetTextAfterRange(const TPlayCardList& list, int index)
{
  TPlayCardItem c, next;
  Card(list, index, c);
  TRange r = RangeOf(c);
  if (!r.has)
    return AnsiString();
  if (index + 1 >= list.GetCount())
    return Bytes(c.MainText, r.end, c.MainText.size());
  TRange nr = RangeOf(Card(list, index + 1, next));
  if (next.MainText != c.MainText || !nr.has)
    return Bytes(c.MainText, r.end, c.MainText.size());
  // The sentence marks that end the gap belong to the next phrase.
  std::int64_t gapEnd = std::max(nr.start, r.end);
  // Walks back over the marks that touch the next range and stops at the first other character.
  // With ranges 0 to 5 and 7 to 12 in Hello "World", the gap is a space and a quote: the space is
  // returned here, and GetTextBeforeRange gives the quote to World. Both loops must use the same
  // marks, or a character would be lost or returned twice. For overlapping ranges the max above
  // makes the gap empty.
  while (gapEnd > r.end && IsSentenceMark(c.MainText[static_cast<std::size_t>(gapEnd - 1)]))
    --gapEnd;
  return Bytes(c.MainText, r.end, gapEnd);
}

AnsiString GetTextBeforeRange(const TPlayCardList& list, int index)
{
  TPlayCardItem c, prev;
  Card(list, index, c);
  TRange r = RangeOf(c);
  if (!r.has)
    return AnsiString();
  if (index > 0) {
    TRange pr = RangeOf(Card(list, index - 1, prev));
    if (prev.MainText == c.MainText && pr.has) {
      std::int64_t from = r.start;
      // Stops at the end of the previous range, so marks inside that range are not taken a second
      // time.
      while (from > pr.end && IsSentenceMark(c.MainText[static_cast<std::size_t>(from - 1)]))
        --from;
      return Bytes(c.MainText, from, r.start);
    }
  }
  return Bytes(c.MainText, 0, r.start);
}

int CardWordsPerMinute(const TPlayCardList& list, int index)
{
  // The duration comes in the phrase's own units (frames of a CD or a video, or milliseconds):
  // the rate is per minute of time.
  TPlayCardItem c;
  list.Get(index, c);
  const int duration = UnitsToMs(list.GetDuration(index), c.TimeFormat);
  // Keeps a zero or negative duration out of the division below.
  if (duration < 1)
    return 0;
  // The product is 64-bit because the word count is scaled by 60000 first. Six words in 2000 ms
  // give 360000 / 2000 = 180; fractions are dropped.
  return static_cast<int>(static_cast<std::int64_t>(CountWordRuns(list.GetRangeText(index))) *
                          60000 / duration);
}

void AddTagValue(TPlayCardList& list, int index, const AnsiString& value, const AnsiString& tagName)
{
  TPlayCardItem c;
  TStringList items;
  TagItems(Card(list, index, c).DataText, tagName, items);
  // A value already present, in either case, leaves the list untouched, so no change is raised for
  // it.
  if (ListHolds(items, value))
    return;
  items.Add(value);
  list.SetDataText(index, SetCommaTextValue(c.DataText, tagName, items.CommaText()));
}

namespace {
// The speaker of phrase i from a "Name:" prefix; the prefix is cut from the main text when strip
// is set and the phrase has no range.
AnsiString SpeakerStep(TPlayCardList& list, int i, bool strip)
{
  TPlayCardItem c, prev;
  Card(list, i, c);
  TRange r = RangeOf(c);
  AnsiString candidate;
  if (r.has) {
    // The previous range bounds the gap only when it lies in the same text: an offset into
    // another text says nothing about this one.
    std::int64_t from = 0;
    if (i > 0) {
      TRange pr = RangeOf(Card(list, i - 1, prev));
      if (pr.has && prev.MainText == c.MainText)
        from = pr.end;
    }
    candidate = Bytes(c.MainText, from, r.start);
    // With no colon between the two ranges, the name may stand inside the range itself.
    if (candidate.find(':') == AnsiString::npos)
      candidate = PracticeRangeText(c.MainText, c.DataText);
    strip = false;  // a shared text is never cut
  } else {
    candidate = c.MainText;
  }
  std::size_t colon = candidate.find(':');
  if (colon == AnsiString::npos)
    return AnsiString();
  AnsiString name = Trim(candidate.substr(0, colon));
  // For "Tom: Hello" the name is Tom and the rest Hello. A digit on either side of the colon
  // rejects the name, unless nothing follows the colon. The empty tests come first because back()
  // and front() need at least one character.
  AnsiString rest = Trim(candidate.substr(colon + 1));
  auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
  // Clock times such as 10:30 are no speaker names.
  if (name.empty() || !(rest.empty() || (!isDigit(name.back()) && !isDigit(rest.front()))))
    return AnsiString();
  if (strip)
    list.SetMainText(i, rest);
  return name;
}
}  // namespace

bool ExtractSpeakers(TPlayCardList& list, const std::vector<int>& indexes, bool silent)
{
  // The positions count as consecutive when their span equals their number: 2, 3, 5 spans 4 for 3
  // entries and so asks first, even when silent. An empty selection skips this, as there is no
  // element to dereference, and ends in the no-names branch.
  if (!indexes.empty()) {
    auto [lo, hi] = std::minmax_element(indexes.begin(), indexes.end());
    if (*hi - *lo + 1 != static_cast<int>(indexes.size()) &&
        !PhraseAskYesNo(AnsiString("項目が連続していません") + "\r\n\r\n" + "構わず続けますか？"))
      return false;
  }
  TStringList names;
  names.SetSorted(true);
  names.SetDuplicates(dupIgnore);
  for (int i : indexes) {
    // Strip is false here, so that cancelling the dialog below leaves the phrases as they were.
    AnsiString name = SpeakerStep(list, i, false);
    if (!name.empty())
      names.Add(name);
  }
  if (names.Count() == 0) {
    if (!silent)
      PhraseShowMessage(AnsiString("話者名がありません") + "\r\n\r\n" +
                        "話者名は項目の先頭部に書き込まれ、：（コロン）で区切られた文字列です");
    return false;
  }
  // A silent run asks nothing and cuts the prefixes.
  bool strip = true;
  if (!silent) {
    AnsiString text = AnsiString("以下の話者名を登録します") + "\r\n\r\n";
    for (int k = 0; k < names.Count(); ++k)
      text += names[k] + "\r\n";
    text += AnsiString("\r\n\r\n") + "よろしいか？";
    int choice = PhraseChooseRadio(text, {"<話者>作成後に 話者表記<Tom: >を消す", "消さない"});
    if (choice < 0)
      return false;
    strip = choice == 0;
  }
  bool result = false;
  AnsiString current;
  // A name holds until the next one appears: "Tom: Hi", "How are you?", "Ann: Fine" receive Tom,
  // Tom, Ann. Phrases before the first name stay untagged, and those with a blank range are
  // skipped without ending the current speaker. The order of indexes therefore matters.
  for (int i : indexes) {
    if (TrimBlanks(list.GetRangeText(i)).empty())
      continue;
    AnsiString name = SpeakerStep(list, i, strip);
    if (!name.empty())
      current = name;
    if (!current.empty()) {
      AddTagValue(list, i, current, "TAG");
      result = true;
    }
  }
  return result;
}

bool ExtractAllSpeakers(TPlayCardList& list)
{
  std::vector<int> all;
  for (int i = 0; i < list.GetCount(); ++i)
    all.push_back(i);
  return ExtractSpeakers(list, all, true);
}

// Phrase j takes over the end of phrase j + 1, which is then deleted along with its texts and
// tags; j keeps its own.
void MergeShortCards(TPlayCardList& list, int minLength)
{
  for (int pass = 0; pass < 3; ++pass) {
    int i = 0;
    while (i < list.GetCount()) {
      if (list.GetDuration(i) >= minLength) {
        ++i;
        continue;
      }
      int count = list.GetCount(), j;
      if (i == 0)
        j = 0;
      else if (i == count - 1)
        j = i - 1;
      else
        j = list.GetDuration(i - 1) < list.GetDuration(i + 1) ? i - 1 : i;
      if (j + 1 < count) {
        TPlayCardItem next;
        list.Get(j + 1, next);
        list.SetEndPos(j, next.EndPos);
        list.Delete(j + 1);
      }
      // Moves past the merged phrase without measuring it again. If it is still too short, the
      // next pass picks it up. A lone phrase has no neighbour and is just stepped over, which also
      // lets the loop end.
      i = j + 1;
    }
  }
}
