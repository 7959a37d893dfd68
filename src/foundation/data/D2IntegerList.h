#pragma once
// Ordered lists of integer pairs, used like string lists: TD2Integers fixes the operations,
// TD2IntegerList keeps the pairs in an array with change events. A bad index raises EListError
// "リストのインデックスが範囲を超えています (%d)".
#include "platform/classes/Updating.h"

#include <vector>

struct TD2Integer {
  int First = 0;
  int Second = 0;
  bool operator==(const TD2Integer& o) const { return First == o.First && Second == o.Second; }
};

class TD2Integers : public TUpdatingPersistent {
public:
  void Assign(const TPersistent& source) override;

  virtual TD2Integer Get(int index) const = 0;
  virtual int GetCapacity() const { return GetCount(); }
  virtual int GetCount() const = 0;
  virtual void Put(int index, const TD2Integer& pair);
  virtual void SetCapacity(int /*n*/) {}
  virtual int Add(int first, int second);
  virtual void AddPairs(const TD2Integers& source);
  virtual void Clear() = 0;
  virtual void Delete(int index) = 0;
  virtual void Insert(int index, int first, int second) = 0;

  int Count() const { return GetCount(); }
};

class TD2IntegerList : public TD2Integers {
public:
  TD2Integer Get(int index) const override;
  int GetCapacity() const override { return capacity_; }
  int GetCount() const override { return static_cast<int>(items_.size()); }
  void Put(int index, const TD2Integer& pair) override;
  void SetCapacity(int n) override;
  void SetUpdateState(bool updating) override;
  int Add(int first, int second) override;
  void Clear() override;
  void Delete(int index) override;
  void Insert(int index, int first, int second) override;  // index 0 to Count
  int IndexOfPair(int first, int second) const;

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  virtual void Changed();
  virtual void Changing();

private:
  [[noreturn]] void Error(int index) const;
  std::vector<TD2Integer> items_;
  int capacity_ = 0;
};
