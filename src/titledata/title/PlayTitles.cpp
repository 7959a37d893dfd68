/*
 * Keeps an ordered list of title cards, each made of a drive state, a volume serial number, a CD
 * name and a title file. TTitleCards builds adding, exchanging and copying out of Insert, Delete,
 * Get and Put, and TTitleCardList carries these out on a vector with checked indexes. Inserting,
 * deleting, clearing and exchanging there run between Changing and Changed, which call the owner's
 * handlers only while no update is open. Cards can also be read from and written to comma text.
 */
#include "titledata/title/PlayTitles.h"

#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/text/Exceptions.h"
#include "platform/text/StrFuncs.h"

#include <string>

// Letter case is ignored in the CD name and title file only.
bool SameTitleCard(const TTitleCardItem& a, const TTitleCardItem& b)
{
  return SameText(a.CDName, b.CDName) && a.DriveState == b.DriveState &&
         SameText(a.TitleFile, b.TitleFile) && a.VolSerialNum == b.VolSerialNum;
}

// ---- TTitleCards ----

void TTitleCards::Put(int index, const TTitleCardItem& item)
{
  // Deleting first keeps the index valid for the last card too, as Insert accepts an index equal
  // to the count.
  Delete(index);
  Insert(index, item);
}

int TTitleCards::Add(const TTitleCardItem& item)
{
  const int index = GetCount();
  Insert(index, item);
  return index;
}

void TTitleCards::AddTitles(const TTitleCards& titles)
{
  Updating([&] {
    for (int i = 0; i < titles.GetCount(); ++i)
      Add(titles.Get(i));
  });
}

void TTitleCards::Exchange(int index1, int index2)
{
  Updating([&] {
    // The first card is copied before its place is overwritten.
    const TTitleCardItem first = Get(index1);
    Put(index1, Get(index2));
    Put(index2, first);
  });
}

void TTitleCards::Assign(const TPersistent& source)
{
  if (const auto* titles = dynamic_cast<const TTitleCards*>(&source)) {
    // Without this return, Clear would empty the source as well.
    if (titles == this)
      return;
    Updating([&] {
      Clear();
      AddTitles(*titles);
    });
    return;
  }
  TPersistent::Assign(source);
}

// ---- TTitleCardList ----

void TTitleCardList::CheckIndex(int index) const
{
  if (index < 0 || index >= GetCount())
    throw EStringListError("リストのインデックスが範囲を超えています (" + std::to_string(index) +
                           ")");
}

void TTitleCardList::PutDriveState(int index, const AnsiString& s)
{
  CheckIndex(index);
  items_[index].DriveState = s;
}

void TTitleCardList::PutVolSerialNum(int index, const AnsiString& s)
{
  CheckIndex(index);
  items_[index].VolSerialNum = s;
}

void TTitleCardList::PutCDName(int index, const AnsiString& s)
{
  CheckIndex(index);
  items_[index].CDName = s;
}

void TTitleCardList::PutTitleFile(int index, const AnsiString& s)
{
  CheckIndex(index);
  items_[index].TitleFile = s;
}

TTitleCardItem TTitleCardList::Get(int index) const
{
  CheckIndex(index);
  return items_[index];
}

void TTitleCardList::Put(int index, const TTitleCardItem& item)
{
  CheckIndex(index);
  // Overwrites in place, without the delete and insert of the base version, and calls neither
  // Changing nor Changed, like the field setters above.
  items_[index] = item;
}

void TTitleCardList::SetCapacity(int n)
{
  // The capacity never drops below the count: asking for 3 with 5 cards gives 5.
  if (n < GetCount())
    n = GetCount();
  capacity_ = n;
  items_.reserve(static_cast<std::size_t>(n));
}

void TTitleCardList::Clear()
{
  // Clearing an empty list calls no handler.
  if (items_.empty())
    return;
  Changing();
  items_.clear();
  items_.shrink_to_fit();
  // Insert compares the count with this number, so it must be reset along with the storage.
  capacity_ = 0;
  Changed();
}

void TTitleCardList::Delete(int index)
{
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TTitleCardList::Exchange(int index1, int index2)
{
  // Both indexes are checked before Changing, so a bad one throws with no handler called and
  // nothing moved.
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[index1], items_[index2]);
  Changed();
}

void TTitleCardList::Insert(int index, const TTitleCardItem& item)
{
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > GetCount())
    throw EStringListError("リストのインデックスが範囲を超えています (" + std::to_string(index) +
                           ")");
  Changing();
  if (GetCount() == capacity_)
    SetCapacity(capacity_ + ListGrowthDelta(capacity_));
  items_.insert(items_.begin() + index, item);
  Changed();
}

int TTitleCardList::Add(const AnsiString& driveState, const AnsiString& volSerialNum,
                        const AnsiString& cdName, const AnsiString& titleFile)
{
  return TTitleCards::Add(TTitleCardItem{driveState, volSerialNum, cdName, titleFile});
}

void TTitleCardList::AddCommaText(const AnsiString& text)
{
  TStringList items;
  items.SetCommaText(text);
  TTitleCardItem item{items.Values("DriveState"), items.Values("VolSerialNum"),
                      items.Values("CDName"), items.Values("TitleFile")};
  // A card missing any of its four values is dropped without an error.
  if (item.DriveState.empty() || item.VolSerialNum.empty() || item.CDName.empty() ||
      item.TitleFile.empty())
    return;
  Add(item);
}

AnsiString TTitleCardList::GetCommaText(int index) const
{
  const TTitleCardItem item = Get(index);
  TStringList items;
  items.Add("CDName=" + item.CDName);
  items.Add("DriveState=" + item.DriveState);
  items.Add("TitleFile=" + item.TitleFile);
  items.Add("VolSerialNum=" + item.VolSerialNum);
  return items.CommaText();
}

int TTitleCardList::IndexOfTitle(int start, const TTitleCardItem& item) const
{
  // A negative start searches from the first card; a start past the end finds nothing and gives
  // -1.
  for (int i = start < 0 ? 0 : start; i < GetCount(); ++i)
    if (SameTitleCard(items_[i], item))
      return i;
  return -1;
}

void TTitleCardList::MoveToTop(const TTitleCardItem& item)
{
  const int index = IndexOfTitle(0, item);
  if (index == 0)
    return;
  // The old entry goes before the new one enters, so moving C in A, B, C gives C, A, B. A title
  // not found is simply inserted at the top.
  if (index > 0)
    Delete(index);
  Insert(0, item);
}

void TTitleCardList::SetUpdateState(bool updating)
{
  // Both calls test UpdateCount themselves, so a handler runs from here only if the count is zero
  // at that moment.
  if (updating)
    Changing();
  else
    Changed();
}

void TTitleCardList::Changed()
{
  if (UpdateCount() == 0 && OnChange)
    OnChange(this);
}

void TTitleCardList::Changing()
{
  if (UpdateCount() == 0 && OnChanging)
    OnChanging(this);
}
