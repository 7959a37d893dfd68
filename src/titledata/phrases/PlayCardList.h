#pragma once
// Ordered lists of phrases. TPlayCards fixes the operations every phrase list offers;
// TPlayCardList keeps the records in an array. Every change goes through the virtual setters,
// InsertItem, Delete, Exchange/ExchangeItems, Clear and Sort, so that a derived list can record
// it. A bad index raises EStringListError "リストのインデックスが範囲を超えています (%d)".
#include "platform/classes/Updating.h"
#include "titledata/phrases/PlayCardItem.h"

#include <cstdint>
#include <vector>

class TPlayCards : public TUpdatingPersistent {
public:
  void Assign(const TPersistent& source) override;

  virtual void SetPicture(int /*index*/, const AnsiString& /*value*/) {}
  virtual void SetSubText(int /*index*/, const AnsiString& /*value*/) {}
  virtual void SetMainText(int /*index*/, const AnsiString& /*value*/) {}
  virtual void SetDataText(int /*index*/, const AnsiString& /*value*/) {}
  virtual void SetTimeFormat(int /*index*/, std::uint8_t /*value*/) {}
  virtual void SetObject(int /*index*/, int /*value*/) {}
  virtual void SetStartPos(int /*index*/, int /*value*/) {}
  virtual void SetEndPos(int /*index*/, int /*value*/) {}
  virtual void Get(int index, TPlayCardItem& item) const = 0;
  virtual int GetCapacity() const { return GetCount(); }
  virtual int GetCount() const = 0;
  virtual void Put(int index, const TPlayCardItem& item);
  virtual void SetCapacity(int /*n*/) {}
  virtual int GetStartTrack(int index) const = 0;
  virtual AnsiString GetStartPosText(int index) const = 0;
  virtual int GetStartValue(int index) const = 0;
  virtual int GetEndTrack(int index) const = 0;
  virtual AnsiString GetEndPosText(int index) const = 0;
  virtual int GetEndValue(int index) const = 0;
  virtual AnsiString GetRangeText(int index) const = 0;
  virtual int GetDuration(int index) const { return GetEndValue(index) - GetStartValue(index); }
  virtual int Add(const AnsiString& mainText, const AnsiString& subText, const AnsiString& dataText,
                  const AnsiString& picture, int startPos, int endPos, std::uint8_t timeFormat,
                  std::uint8_t mediaType, const AnsiString& mediaFile, int object);
  virtual void AddCards(const TPlayCards& source);
  virtual void Clear() = 0;
  virtual void Delete(int index) = 0;
  virtual void Exchange(int index1, int index2);
  virtual void Insert(int index, const AnsiString& mainText, const AnsiString& subText,
                      const AnsiString& dataText, const AnsiString& picture, int startPos,
                      int endPos, std::uint8_t timeFormat, std::uint8_t mediaType,
                      const AnsiString& mediaFile, int object) = 0;

  int Count() const { return GetCount(); }
  TPlayCardItem Item(int index) const
  {
    TPlayCardItem item;
    Get(index, item);
    return item;
  }
};

class TPlayCardList : public TPlayCards {
public:
  TPlayCardList() = default;
  TPlayCardList(const TPlayCardList&) = delete;
  TPlayCardList& operator=(const TPlayCardList&) = delete;
  ~TPlayCardList() override;

  void SetPicture(int index, const AnsiString& value) override;
  void SetSubText(int index, const AnsiString& value) override;
  void SetMainText(int index, const AnsiString& value) override;
  void SetDataText(int index, const AnsiString& value) override;
  void SetTimeFormat(int index, std::uint8_t value) override;
  void SetObject(int index, int value) override;
  void SetStartPos(int index, int value) override;
  void SetEndPos(int index, int value) override;
  void Get(int index, TPlayCardItem& item) const override;
  // The stored phrase itself, for reading without a copy (a scan over every phrase would
  // otherwise copy all its texts); valid until the list next changes.
  const TPlayCardItem& ItemRef(int index) const
  {
    CheckIndex(index);
    return At(index);
  }
  int GetCapacity() const override { return capacity_; }
  int GetCount() const override { return static_cast<int>(items_.size()); }
  // Overwrites every stored field; MediaType and MediaFile keep their values.
  void Put(int index, const TPlayCardItem& item) override;
  void SetCapacity(int n) override;
  void SetUpdateState(bool updating) override;
  int GetStartTrack(int index) const override;
  AnsiString GetStartPosText(int index) const override;
  int GetStartValue(int index) const override;
  int GetEndTrack(int index) const override;
  AnsiString GetEndPosText(int index) const override;
  int GetEndValue(int index) const override;
  AnsiString GetRangeText(int index) const override;  // no index check
  int Add(const AnsiString& mainText, const AnsiString& subText, const AnsiString& dataText,
          const AnsiString& picture, int startPos, int endPos, std::uint8_t timeFormat,
          std::uint8_t mediaType, const AnsiString& mediaFile, int object) override;
  virtual int AddRec(const TPlayCardItem& item);
  void Clear() override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  // An insertion at Count on a non-empty list is an insertion before the last phrase followed by
  // an exchange, so that the new phrase ends up last.
  void Insert(int index, const AnsiString& mainText, const AnsiString& subText,
              const AnsiString& dataText, const AnsiString& picture, int startPos, int endPos,
              std::uint8_t timeFormat, std::uint8_t mediaType, const AnsiString& mediaFile,
              int object) override;
  virtual void InsertRec(int index, const TPlayCardItem& item);
  virtual void ExchangeItems(int index1, int index2);  // no check, no events
  // No index check: callers give a valid index.
  virtual void InsertItem(int index, const AnsiString& mainText, const AnsiString& subText,
                          const AnsiString& dataText, const AnsiString& picture, int startPos,
                          int endPos, std::uint8_t timeFormat, std::uint8_t mediaType,
                          const AnsiString& mediaFile, int object);
  virtual void Sort();  // by start track, then start value; nothing while Sorted

  // Grows with every change of the phrases, so that a reader keeping an answer about them can
  // tell whether it still holds.
  std::uint64_t Version() const { return version_; }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool v) { sorted_ = v; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  virtual void Changed();
  virtual void Changing();
  void CheckIndex(int index) const;
  [[noreturn]] void Error(int index) const;
  TPlayCardItem& At(int index) { return items_[static_cast<std::size_t>(index)]; }
  const TPlayCardItem& At(int index) const { return items_[static_cast<std::size_t>(index)]; }

private:
  void Grow();

  std::vector<TPlayCardItem> items_;
  int capacity_ = 0;
  bool sorted_ = false;
  std::uint64_t version_ = 0;
};

// Raises the list index error of the phrase lists for index.
[[noreturn]] void PlayCardListError(int index);
