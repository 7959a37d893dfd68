#pragma once
// TStringList: an ordered list of Shift-JIS lines, each with an object slot (an integer or a
// pointer the list does not own).
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <functional>
#include <vector>

class TStream;

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStrings = TStringList;
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TPersistent {
public:
  TStringList();
  TStringList(const TStringList& other);
  TStringList& operator=(const TStringList& other);
  ~TStringList() override;

  int Count() const { return static_cast<int>(items_.size()); }

  // Lines; a bad index raises EStringListError "リストのインデックスが範囲を超えています (%d)".
  const AnsiString& Strings(int index) const;
  const AnsiString& operator[](int index) const { return Strings(index); }
  virtual void SetStrings(int index, const AnsiString& s);
  void* Objects(int index) const;
  virtual void SetObjects(int index, void* obj);

  virtual int Add(const AnsiString& s);
  int AddObject(const AnsiString& s, void* obj);
  virtual void Insert(int index, const AnsiString& s);
  void InsertObject(int index, const AnsiString& s, void* obj);
  virtual void Delete(int index);
  virtual void Clear();
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void AddStrings(const TStringList& other);
  void Assign(const TPersistent& source) override;
  void Assign(const TStringList& source);

  // Lookup. IndexOf compares without regard to case unless CaseSensitive; a sorted list searches
  // with Find. Find works on sorted lists only and reports the first of equal lines.
  virtual int IndexOf(const AnsiString& s) const;
  virtual bool Find(const AnsiString& s, int& index) const;
  int IndexOfObject(const void* obj) const;

  // Name=Value lines: names compared without regard to case, the first match wins.
  int IndexOfName(const AnsiString& name) const;
  AnsiString Names(int index) const;
  AnsiString Values(const AnsiString& name) const;
  void SetValues(const AnsiString& name, const AnsiString& value);  // empty value deletes
  AnsiString ValueFromIndex(int index) const;

  // Whole text: lines joined with CR LF (each line followed by it). Setting splits at CR, LF or
  // CR LF; a last line without a break counts; a zero byte ends the text.
  AnsiString Text() const;
  virtual void SetText(const AnsiString& text);
  // Comma text with the class library's quoting rules.
  AnsiString CommaText() const;
  void SetCommaText(const AnsiString& text);
  AnsiString DelimitedText() const { return CommaText(); }

  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool v);
  virtual void Sort();
  virtual void CustomSort(const TStringListSortCompare& compare);

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // Files and streams hold the raw bytes of Text(). The compressed lists override the loading.
  virtual void LoadFromFile(const AnsiString& fileName);
  void SaveToFile(const AnsiString& fileName) const;
  virtual void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  virtual void Changed();
  virtual void Changing();
  // The comparison Sort and Find use: byte order when case-sensitive, else ASCII letters folded.
  virtual int CompareStrings(const AnsiString& a, const AnsiString& b) const;
  void Error(int index) const;  // raises the index error
  void InsertItem(int index, const AnsiString& s, void* obj);

private:
  struct Item {
    AnsiString str;
    void* obj = nullptr;
  };
  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = dupIgnore;
  int updateCount_ = 0;
};

// The items of a comma text, split by the rules SetCommaText reads it with, handed to Item one by
// one in order; Item returns false to stop. For readers that want a few values of a long tag text
// without building a list.
void ForEachCommaTextItem(const AnsiString& Text,
                          const std::function<bool(const AnsiString&)>& Item);
