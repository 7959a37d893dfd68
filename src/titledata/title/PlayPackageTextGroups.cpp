// Runs of phrases that share one main text, and reading counts over them.
#include "titledata/title/PlayPackage.h"

#include "foundation/text/Strings.h"
#include "platform/text/SysUtils.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"

#include <algorithm>
#include <cstdint>

// Groups neighbouring phrases whose trimmed main texts are equal, joins the texts of chosen
// phrases into one, and works out word count and reading time for a span of groups. The groups are
// index pairs into Cards held in TextGroups, so they fit only the phrases they were built from.
// The reading counts build them when there are none, and again when a pair no longer fits Cards.
// The grouping loop runs one step past the last phrase to close the final run, and blank texts
// form no group: A, A, blank, B gives 0-1 and 3-3.
void TPlayPackage::BuildTextGroups()
{
  TextGroups.Clear();
  const int n = Cards.Count();
  int start = 0;
  AnsiString current;
  TPlayCardItem c;
  for (int i = 0; i <= n; ++i) {
    AnsiString text;
    if (i < n) {
      Cards.Get(i, c);
      text = Trim(c.MainText);
    }
    if (i > 0 && (i == n || text != current)) {
      if (!current.empty())
        TextGroups.Add(start, i - 1);
      start = i;
    }
    current = text;
  }
}

void TPlayPackage::JoinMainTexts(const std::vector<int>& indexes)
{
  AnsiString joined;
  int offset = 0;
  int partStart = 0;
  // A right-trimmed text is never a single space, so the first phrase always appends its part.
  AnsiString previous = " ";
  std::int64_t prevStart = 0, prevLength = 0;
  auto appendPart = [&](const AnsiString& m) {
    // Whole characters: a double-byte character may end in the bar's byte without being a bar.
    AnsiString part = m;
    const bool endsInBar = TrimRightStr(m, "|").size() < m.size();
    if (part.empty() || (part.back() != ' ' && !endsInBar))
      part += ' ';
    joined += part;
    partStart = offset;
    offset += static_cast<int>(part.size());
  };
  auto setRange = [&](int index, int sst, int slg) {
    AnsiString tags = SetCommaTextInt(Cards.Item(index).DataText, "SST", sst);
    Cards.SetDataText(index, SetCommaTextInt(tags, "SLG", slg));
  };

  for (int index : indexes) {
    const TPlayCardItem c = Cards.Item(index);
    const AnsiString m = TrimRight(c.MainText);
    int s, l;
    if (GetPracticeRange(c.DataText, s, l)) {
      // Phrases of one text share a part while their ranges move forward. With "one two", ranges
      // 0+3 and 4+3 both use the part at 0; a third at 0+3 goes back, so a second copy starts at
      // 8, after the added space.
      if (m != previous || s < prevStart + prevLength) {
        const int at = offset;
        appendPart(m);
        setRange(index, at + s, l);
        previous = m;
      } else {
        setRange(index, partStart + s, l);
      }
      prevStart = s;
      prevLength = l;
    } else {
      // A phrase without a range takes its whole text less the closing bars, and the next phrase
      // must start a part of its own.
      previous = " ";
      prevStart = prevLength = 0;
      const int at = offset;
      appendPart(m);
      const AnsiString bare = TrimRightStr(m, "|");
      setRange(index, at, static_cast<int>(bare.size()));
    }
  }
  // The texts are replaced last, because the loop above still reads each phrase's own text.
  for (int index : indexes)
    Cards.SetMainText(index, joined);
}

void TPlayPackage::GetReadingStats(int kind, int percent, int firstGroup, int lastGroup,
                                   std::uint8_t timeFormat, int& words, int& time)
{
  static const int Pauses[7] = {2000, 500, 0, 0, 0, 500, 75};
  words = 0;
  time = 0;
  if (TextGroups.Count() == 0)
    BuildTextGroups();
  if (TextGroups.Count() == 0)
    return;

  int first = 0, last = -1;
  // Group numbers outside the list are clamped to the nearest group.
  auto take = [&] {
    const int g = TextGroups.Count();
    first = TextGroups.Get(std::max(0, std::min(firstGroup, g - 1))).First;
    last = TextGroups.Get(std::max(0, std::min(lastGroup, g - 1))).Second;
  };
  auto bad = [&] { return first < 0 || last >= Cards.Count() || last < first; };
  take();
  if (bad()) {
    BuildTextGroups();
    if (TextGroups.Count() == 0)
      return;
    take();
    if (bad())
      return;
  }

  int ends = 0;
  std::int64_t durations = 0;
  TPlayCardItem c;
  for (int i = first; i <= last; ++i) {
    Cards.Get(i, c);
    const AnsiString range = PracticeRangeText(c.MainText, c.DataText);
    words += CountWordRuns(DecodeLineBreaks(range));
    const AnsiString t = Trim(range);
    if (!t.empty() && (t.back() == '!' || t.back() == '.' || t.back() == '?'))
      ++ends;
    durations += PosToUnits(c.EndPos, timeFormat) - PosToUnits(c.StartPos, timeFormat);
  }
  // The pauses are milliseconds; the phrases' lengths come in the media's units (CD frames for an
  // audio CD) and are counted in milliseconds with them.
  durations = UnitsToMs(static_cast<int>(durations), timeFormat);
  // Pauses fall between phrases, so three phrases have two. For kind 0 with two sentence ends and
  // 6000 ms of phrases, the result is 4000 + 800 + 6000 = 10800.
  const std::int64_t gaps = last - first;
  std::int64_t result;
  switch (kind) {
  case 0:
  case 1:
  case 2:
    result = Pauses[kind] * gaps + ends * 400 + durations;
    break;
  case 5:
    result = Pauses[5] * gaps + ends * 400 + durations * 2;
    break;
  case 6:
    result = Pauses[6] * gaps + ends * 400 + durations * percent / 100;
    break;
  default:
    // Other kinds take the span from the first start to the last end, without added pauses.
    result = UnitsToMs(PosToUnits(Cards.Item(last).EndPos, timeFormat) -
                           PosToUnits(Cards.Item(first).StartPos, timeFormat),
                       timeFormat);
    break;
  }
  time = static_cast<int>(result);
}
