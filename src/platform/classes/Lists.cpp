/*
 * Keeps an ordered array of raw pointers and reports what happens to its non-null items through
 * the virtual Notify. Each change is made in the array first and announced afterwards, so Notify
 * sees the list as it now stands. TObjectList hooks in there: it frees an item on lnDeleted while
 * it owns its objects, and leaves it alone on lnExtracted. Exchange, Move and Sort only reorder
 * and announce nothing.
 */
#include "platform/classes/Lists.h"

#include "platform/classes/QuickSort.h"
#include "platform/text/Exceptions.h"

#include <string>
#include <utility>

TList::~TList()
{
  // Clear here would not reach a subclass's Notify; TObjectList clears in its own destructor.
  items_.clear();
}

void TList::Error(int index) const
{
  throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
}

void TList::Notify(void*, TListNotification) {}

void* TList::Items(int index) const
{
  if (index < 0 || index >= Count())
    Error(index);
  return items_[index];
}

void TList::SetItems(int index, void* item)
{
  if (index < 0 || index >= Count())
    Error(index);
  void* old = items_[index];
  // Storing the pointer already in the slot must do nothing, or an owner would free the object it
  // still holds.
  if (old == item)
    return;
  items_[index] = item;
  if (item)
    Notify(item, lnAdded);
  if (old)
    Notify(old, lnDeleted);
}

int TList::Add(void* item)
{
  items_.push_back(item);
  if (item)
    Notify(item, lnAdded);
  return Count() - 1;
}

void TList::Insert(int index, void* item)
{
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count())
    Error(index);
  items_.insert(items_.begin() + index, item);
  if (item)
    Notify(item, lnAdded);
}

void TList::Delete(int index)
{
  if (index < 0 || index >= Count())
    Error(index);
  void* item = items_[index];
  items_.erase(items_.begin() + index);
  if (item)
    Notify(item, lnDeleted);
}

int TList::Remove(void* item)
{
  int index = IndexOf(item);
  if (index >= 0)
    Delete(index);
  return index;
}

void* TList::Extract(void* item)
{
  int index = IndexOf(item);
  if (index < 0)
    return nullptr;
  items_.erase(items_.begin() + index);
  if (item)
    Notify(item, lnExtracted);
  return item;
}

int TList::IndexOf(const void* item) const
{
  for (int i = 0; i < Count(); ++i)
    if (items_[i] == item)
      return i;
  return -1;
}

void TList::Clear()
{
  // From the last item to the first, each through Delete so that an owner frees it.
  for (int i = Count() - 1; i >= 0; --i)
    Delete(i);
}

void TList::Exchange(int index1, int index2)
{
  if (index1 < 0 || index1 >= Count())
    Error(index1);
  if (index2 < 0 || index2 >= Count())
    Error(index2);
  std::swap(items_[index1], items_[index2]);
}

void TList::Move(int curIndex, int newIndex)
{
  if (curIndex == newIndex)
    return;
  if (curIndex < 0 || curIndex >= Count())
    Error(curIndex);
  if (newIndex < 0 || newIndex >= Count())
    Error(newIndex);
  void* item = items_[curIndex];
  items_.erase(items_.begin() + curIndex);
  // newIndex counts positions after the removal: moving 0 to 2 in A B C D gives B C A D.
  items_.insert(items_.begin() + newIndex, item);
}

void TList::Sort(const TListSortCompare& compare)
{
  // An empty list must not reach ListQuickSort, which compares items before it checks its range.
  if (Count() < 2)
    return;
  ListQuickSort(
      0, Count() - 1, [&](int i, int p) { return compare(items_[i], items_[p]); },
      [&](int i, int j) { std::swap(items_[i], items_[j]); });
}

TObjectList::~TObjectList()
{
  Clear();
}

void TObjectList::Notify(void* item, TListNotification action)
{
  if (ownsObjects_ && action == lnDeleted)
    delete static_cast<TObject*>(item);
  TList::Notify(item, action);
}
