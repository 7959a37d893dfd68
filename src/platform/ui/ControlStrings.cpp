/*
 * Compares the list with shown_, the rows last reported, trims equal rows at both ends and passes
 * the differing middle to apply_ as one TListChange.
 */
#include "platform/ui/ControlStrings.h"

void TControlStrings::Changed()
{
  TStringList::Changed();
  // Until the update ends shown_ keeps the earlier rows, so one later call reports the whole
  // batch.
  if (UpdateCount() != 0)
    return;
  const int oldN = static_cast<int>(shown_.size());
  const int newN = Count();
  auto same = [&](int oldIndex, int newIndex) {
    return shown_[oldIndex].str == Strings(newIndex) && shown_[oldIndex].obj == Objects(newIndex);
  };
  int first = 0;
  while (first < oldN && first < newN && same(first, first))
    ++first;
  int tail = 0;
  // Stopping at first keeps a row from counting twice: A A cut to A gives tail 0, Removed 1.
  while (tail < oldN - first && tail < newN - first && same(oldN - 1 - tail, newN - 1 - tail))
    ++tail;
  TListChange change;
  change.First = first;
  change.Removed = oldN - first - tail;
  change.Inserted = newN - first - tail;
  // Rows that were only reordered keep their state: each new row takes the first unused old row
  // with the same text and object.
  std::vector<bool> used(static_cast<std::size_t>(change.Removed), false);
  // A B turned into B A gives From {1, 0}.
  for (int i = 0; i < change.Inserted; ++i) {
    int from = -1;
    for (int j = 0; j < change.Removed; ++j) {
      if (!used[j] && same(first + j, first + i)) {
        used[j] = true;
        from = first + j;
        break;
      }
    }
    change.From.push_back(from);
  }
  // Done before apply_ runs, so a change made from there is compared with current rows.
  shown_.erase(shown_.begin() + first, shown_.begin() + first + change.Removed);
  std::vector<Row> added;
  added.reserve(static_cast<std::size_t>(change.Inserted));
  for (int i = 0; i < change.Inserted; ++i)
    added.push_back({Strings(first + i), Objects(first + i)});
  shown_.insert(shown_.begin() + first, added.begin(), added.end());
  if ((change.Removed || change.Inserted) && apply_)
    apply_(change);
}
