#pragma once
// TList: an ordered list of pointers (or integers kept as pointers, see IntToObj). TObjectList owns
// its TObject items when OwnsObjects is set: removing an item frees it, and clearing or destroying
// the list frees the items from the last to the first.
#include "platform/classes/Object.h"

#include <vector>

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// How much a full list grows: a quarter above 64 items, 16 above 8, else 4. Lists whose capacity
// callers can read follow it so that their capacity steps are the ones stored data expects.
inline int ListGrowthDelta(int capacity) { return capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4; }

// Negative, zero or positive, as the class library's list sort expects.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  ~TList() override;

  int Count() const { return static_cast<int>(items_.size()); }
  // A bad index raises EListError "リストのインデックスが範囲を超えています (%d)".
  void* Items(int index) const;
  void* operator[](int index) const { return Items(index); }
  void SetItems(int index, void* item);

  int Add(void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  int Remove(void* item);            // the index it had, -1 when absent
  void* Extract(void* item);         // removes without the owner's freeing; nullptr when absent
  int IndexOf(const void* item) const;
  void Clear();
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void Sort(const TListSortCompare& compare);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

  // The whole list, for code that walks it.
  const std::vector<void*>& List() const { return items_; }

protected:
  virtual void Notify(void* item, TListNotification action);
  [[noreturn]] void Error(int index) const;

private:
  std::vector<void*> items_;
};

class TObjectList : public TList {
public:
  explicit TObjectList(bool ownsObjects = true) : ownsObjects_(ownsObjects) {}
  ~TObjectList() override;

  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool v) { ownsObjects_ = v; }

  TObject* Items(int index) const { return static_cast<TObject*>(TList::Items(index)); }
  TObject* operator[](int index) const { return Items(index); }
  void SetItems(int index, TObject* obj) { TList::SetItems(index, obj); }
  int Add(TObject* obj) { return TList::Add(obj); }
  void Insert(int index, TObject* obj) { TList::Insert(index, obj); }
  int Remove(TObject* obj) { return TList::Remove(obj); }
  TObject* Extract(TObject* obj) { return static_cast<TObject*>(TList::Extract(obj)); }
  int IndexOf(const TObject* obj) const { return TList::IndexOf(obj); }
  TObject* First() const { return Items(0); }
  TObject* Last() const { return Items(Count() - 1); }

protected:
  void Notify(void* item, TListNotification action) override;

private:
  bool ownsObjects_;
};
