#pragma once
// The strings of a list control (Items of combo and list boxes, Lines of a memo): a string list
// that tells its control what changed after every change outside BeginUpdate/EndUpdate, so the
// control updates only the rows that changed and per-row state (checks, selection) follows its row.
#include "platform/classes/StringList.h"

#include <functional>
#include <vector>

// Rows [First, First + Removed) of the list as it was became rows [First, First + Inserted) of the
// list as it is; From[i] is the old row the new row First + i was before (or -1 for a new one).
struct TListChange {
  int First = 0;
  int Removed = 0;
  int Inserted = 0;
  std::vector<int> From;
};

class TControlStrings : public TStringList {
public:
  using TApply = std::function<void(const TListChange& change)>;
  explicit TControlStrings(TApply apply) : apply_(std::move(apply)) {}

protected:
  void Changed() override;

private:
  struct Row {
    AnsiString str;
    void* obj;
  };
  TApply apply_;
  std::vector<Row> shown_;
};
