#pragma once
// The title history: the titles the user opened, across all discs, most recent first. Each entry
// names the kind of disc, the disc's code, the disc's name and the title file (relative to the
// player folder). Kept in Play.ini as one comma text per key "A" to "Z".
#include "platform/classes/Updating.h"
#include "platform/text/AnsiString.h"

#include <vector>

struct TTitleCardItem {
  AnsiString DriveState;    // the drive-list label of the disc kind ("--Quodisc--", ...)
  AnsiString VolSerialNum;  // the disc's code
  AnsiString CDName;        // the disc's name
  AnsiString TitleFile;     // relative to the player folder
};

// Equal entries: disc and title names without regard to case, kind and code exactly.
bool SameTitleCard(const TTitleCardItem& a, const TTitleCardItem& b);

// The abstract list of entries, patterned on the class library's string list.
class TTitleCards : public TUpdatingPersistent {
public:
  virtual void PutDriveState(int /*index*/, const AnsiString& /*s*/) {}
  virtual void PutVolSerialNum(int /*index*/, const AnsiString& /*s*/) {}
  virtual void PutCDName(int /*index*/, const AnsiString& /*s*/) {}
  virtual void PutTitleFile(int /*index*/, const AnsiString& /*s*/) {}
  virtual TTitleCardItem Get(int index) const = 0;
  virtual int GetCapacity() const { return GetCount(); }
  virtual int GetCount() const = 0;
  virtual void Put(int index, const TTitleCardItem& item);
  virtual void SetCapacity(int /*n*/) {}
  virtual int Add(const TTitleCardItem& item);
  virtual void AddTitles(const TTitleCards& titles);
  virtual void Clear() = 0;
  virtual void Delete(int index) = 0;
  virtual void Exchange(int index1, int index2);
  virtual void Insert(int index, const TTitleCardItem& item) = 0;

  int Count() const { return GetCount(); }
  int Capacity() const { return GetCapacity(); }
  void Assign(const TPersistent& source) override;
};

class TTitleCardList : public TTitleCards {
public:
  void PutDriveState(int index, const AnsiString& s) override;
  void PutVolSerialNum(int index, const AnsiString& s) override;
  void PutCDName(int index, const AnsiString& s) override;
  void PutTitleFile(int index, const AnsiString& s) override;
  TTitleCardItem Get(int index) const override;
  int GetCapacity() const override { return capacity_; }
  int GetCount() const override { return static_cast<int>(items_.size()); }
  void Put(int index, const TTitleCardItem& item) override;
  void SetCapacity(int n) override;
  void Clear() override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  void Insert(int index, const TTitleCardItem& item) override;
  using TTitleCards::Add;
  int Add(const AnsiString& driveState, const AnsiString& volSerialNum, const AnsiString& cdName,
          const AnsiString& titleFile);

  // Appends the entry of a stored comma text ("CDName=...,DriveState=...,TitleFile=...,
  // VolSerialNum=...") when all four items are there and not empty.
  void AddCommaText(const AnsiString& text);
  // The stored comma text of one entry.
  AnsiString GetCommaText(int index) const;
  // The first index from start whose entry equals the given one, or -1.
  int IndexOfTitle(int start, const TTitleCardItem& item) const;
  // Puts the entry at the top, taking it away from further down when it is listed.
  void MoveToTop(const TTitleCardItem& item);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  void SetUpdateState(bool updating) override;
  virtual void Changed();
  virtual void Changing();

private:
  void CheckIndex(int index) const;
  std::vector<TTitleCardItem> items_;
  int capacity_ = 0;
};
