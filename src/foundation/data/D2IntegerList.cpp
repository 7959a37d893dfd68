/*
 * Keeps an ordered list of integer pairs and tells listeners before and after it changes. The base
 * class builds copying, appending and replacing out of a few abstract operations; the array-backed
 * class supplies those and overrides some with direct versions. Its edits check the index first,
 * then call Changing, alter the array and call Changed, and both events stay silent while the
 * update count is not zero.
 */
#include "foundation/data/D2IntegerList.h"

#include "platform/classes/Lists.h"
#include "platform/text/Exceptions.h"

#include <string>

void TD2Integers::Assign(const TPersistent& source)
{
  if (auto* pairs = dynamic_cast<const TD2Integers*>(&source)) {
    Updating([&] {
      Clear();
      AddPairs(*pairs);
    });
    return;
  }
  TPersistent::Assign(source);
}

void TD2Integers::Put(int index, const TD2Integer& pair)
{
  // Replacing works for the last pair too: with 3 pairs and index 2, Delete leaves 2 and Insert at
  // 2 appends.
  Updating([&] {
    Delete(index);
    Insert(index, pair.First, pair.Second);
  });
}

int TD2Integers::Add(int first, int second)
{
  int index = GetCount();
  Insert(index, first, second);
  return index;
}

void TD2Integers::AddPairs(const TD2Integers& source)
{
  Updating([&] {
    // The count is taken before the loop, so adding a list to itself ends: 3 pairs become 6.
    int n = source.GetCount();
    for (int i = 0; i < n; ++i) {
      TD2Integer p = source.Get(i);
      Add(p.First, p.Second);
    }
  });
}

// ---- TD2IntegerList

void TD2IntegerList::Error(int index) const
{
  throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
}

void TD2IntegerList::Changed()
{
  if (OnChange && UpdateCount() == 0)
    OnChange(this);
}

void TD2IntegerList::Changing()
{
  if (OnChanging && UpdateCount() == 0)
    OnChanging(this);
}

void TD2IntegerList::SetUpdateState(bool updating)
{
  if (updating)
    Changing();
  else
    Changed();
}

TD2Integer TD2IntegerList::Get(int index) const
{
  if (index < 0 || index >= GetCount())
    Error(index);
  return items_[static_cast<std::size_t>(index)];
}

void TD2IntegerList::Put(int index, const TD2Integer& pair)
{
  if (index < 0 || index >= GetCount())
    Error(index);
  Changing();
  items_[static_cast<std::size_t>(index)] = pair;
  Changed();
}

void TD2IntegerList::SetCapacity(int n)
{
  if (n < GetCount())
    return;  // never drops pairs in use
  // capacity_ is the list's own figure, apart from the vector's; reserve never shrinks, so a
  // smaller n lowers only this figure.
  capacity_ = n;
  items_.reserve(static_cast<std::size_t>(n));
}

int TD2IntegerList::Add(int first, int second)
{
  int index = GetCount();
  Insert(index, first, second);
  return index;
}

void TD2IntegerList::Insert(int index, int first, int second)
{
  if (index < 0 || index > GetCount())
    Error(index);
  Changing();
  if (GetCount() == capacity_)
    SetCapacity(capacity_ + ListGrowthDelta(capacity_));
  items_.insert(items_.begin() + index, TD2Integer{first, second});
  Changed();
}

void TD2IntegerList::Delete(int index)
{
  if (index < 0 || index >= GetCount())
    Error(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TD2IntegerList::Clear()
{
  // An empty list that still has capacity goes on and fires the events; only one with neither
  // returns silently.
  if (GetCount() == 0 && capacity_ == 0)
    return;
  Changing();
  items_.clear();
  SetCapacity(0);
  Changed();
}

int TD2IntegerList::IndexOfPair(int first, int second) const
{
  // Both numbers must match in order, so (1, 2) does not find (2, 1); of equal pairs the lowest
  // index wins.
  for (int i = 0; i < GetCount(); ++i)
    if (items_[static_cast<std::size_t>(i)] == TD2Integer{first, second})
      return i;
  return -1;
}
