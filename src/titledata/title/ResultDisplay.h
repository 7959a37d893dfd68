#pragma once
// The learning-history table: per phrase, the (score, count) pairs that a learner's result files
// hold, their statistics and the learner's memos, sortable by any column.
#include "foundation/data/D2IntegerList.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <vector>

class TResultDispItem : public TD2IntegerList {
public:
  // Mean and total over the pairs counted at least once, and the spread of their scores.
  void CalcStatistics();

  int IndexNum = 0;  // the phrase index
  AnsiString MainText;
  AnsiString SubText;
  int Average = 0;
  int Counter = 0;
  int StandardVariation = 0;
  AnsiString Memo;  // comma text of the distinct memos
};

class TResultDisplay : public TPersistent {
public:
  ~TResultDisplay() override;
  void AddResult(int key, int score, int count, const AnsiString& memo);
  void Clear();
  int Count() const { return static_cast<int>(rows_.size()); }
  TResultDispItem* Items(int index) const { return rows_[static_cast<std::size_t>(index)].get(); }
  void Exchange(int a, int b);
  // Columns: 0 phrase, 1 average, 2 count, 3 spread, 4 main text, 5 sub text. Without
  // keepAscending, repeated sorts alternate ascending and descending; the direction is one for the
  // whole program, so a sort of one table decides the next sort of another.
  void Sort(int column, bool keepAscending);
  void Reverse();

private:
  std::vector<std::unique_ptr<TResultDispItem>> rows_;
};
