/*
 * Gathers scores per phrase into rows, computes their statistics and orders the rows. AddResult
 * makes a row for a new key and otherwise adds to the existing one. CalcStatistics works on the
 * pairs gathered so far; neither AddResult nor Sort calls it, so it has to run before a sort by
 * average, count or spread. The direction of plain sorts lives in one flag shared by all tables.
 */
#include "titledata/title/ResultDisplay.h"

#include "platform/classes/QuickSort.h"
#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
bool SortReverses = false;  // shared by every table

int CompareRows(const TResultDispItem& a, const TResultDispItem& b, int column)
{
  auto cmp = [](int x, int y) { return x < y ? -1 : x > y ? 1 : 0; };
  switch (column) {
  case 0:
    return cmp(a.IndexNum, b.IndexNum);
  case 1:
    return cmp(a.Average, b.Average);
  case 2:
    return cmp(a.Counter, b.Counter);
  case 3:
    return cmp(a.StandardVariation, b.StandardVariation);
  case 4:
    return AnsiCompareText(Trim(a.MainText), Trim(b.MainText));
  default:
    return AnsiCompareText(Trim(a.SubText), Trim(b.SubText));
  }
}
}  // namespace

void TResultDispItem::CalcStatistics()
{
  int n = 0;
  std::int64_t sum = 0, counts = 0;
  for (int i = 0; i < Count(); ++i) {
    TD2Integer p = Get(i);
    if (p.Second < 1)
      continue;
    ++n;
    sum += p.First;
    counts += p.Second;
  }
  if (n == 0) {
    StandardVariation = 0;
    return;
  }
  Average = static_cast<int>(sum / n);
  Counter = static_cast<int>(counts);
  double squares = 0;
  for (int i = 0; i < Count(); ++i) {
    TD2Integer p = Get(i);
    if (p.Second < 1)
      continue;
    // Widened to 64 bits so that the difference of two far-apart scores cannot overflow.
    const double d = static_cast<double>(static_cast<std::int64_t>(Average) - p.First);
    squares += d * d;
  }
  // Integer steps: scores 60 and 80 average 70, the squares sum to 200, the root 14.14 rounds to
  // 14, and 14 / 2 gives 7.
  StandardVariation = static_cast<int>(Round(std::sqrt(squares))) / n;
}

TResultDisplay::~TResultDisplay()
{
  Clear();
}

void TResultDisplay::AddResult(int key, int score, int count, const AnsiString& memo)
{
  for (auto& row : rows_) {
    if (row->IndexNum != key)
      continue;
    row->Add(score, count);
    if (!memo.empty()) {
      TStringList memos;
      // Split into items first, so that a memo is matched whole: "ab" is still added when only
      // "abc" is listed.
      memos.SetCommaText(row->Memo);
      if (memos.IndexOf(memo) < 0) {
        memos.Add(memo);
        row->Memo = memos.CommaText();
      }
    }
    return;
  }
  auto row = std::make_unique<TResultDispItem>();
  row->IndexNum = key;
  row->Add(score, count);
  // Memo is the comma text of the memos: the first one is its one item, so that blanks or commas
  // inside it do not split it when the next memo is added.
  if (!memo.empty()) {
    TStringList memos;
    memos.Add(memo);
    row->Memo = memos.CommaText();
  }
  rows_.push_back(std::move(row));
}

void TResultDisplay::Clear()
{
  rows_.clear();
}

void TResultDisplay::Exchange(int a, int b)
{
  if (a == b)
    return;
  std::swap(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
}

void TResultDisplay::Reverse()
{
  std::reverse(rows_.begin(), rows_.end());
}

void TResultDisplay::Sort(int column, bool keepAscending)
{
  if (Count() < 2)
    return;
  // CompareRows takes any unlisted column as the sub text, so other numbers are turned away here.
  if (column < 0 || column > 5)
    return;
  ListQuickSort(
      0, Count() - 1,
      [&](int i, int p) {
        return CompareRows(*rows_[static_cast<std::size_t>(i)], *rows_[static_cast<std::size_t>(p)],
                           column);
      },
      [this](int i, int j) { Exchange(i, j); });
  // The rows are ascending at this point. Starting from false, plain sorts give ascending, then
  // descending, then ascending; a keepAscending sort leaves the flag true, so the next plain one
  // descends.
  if (keepAscending) {
    SortReverses = true;
  } else {
    if (SortReverses)
      Reverse();
    SortReverses = !SortReverses;
  }
}
