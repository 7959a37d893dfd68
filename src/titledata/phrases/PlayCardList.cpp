/*
 * Keeps phrases in a growing array and tells listeners before and after each change. TPlayCards
 * builds copying, appending, exchanging and replacing from Get, Insert and Delete, while
 * TPlayCardList works on its array directly. Its edits check the index first, then call Changing,
 * touch the data and call Changed. Handlers run only while no update is open, but version_ rises
 * regardless. Sorting and exchanging share ExchangeItems, which leaves checks and events to its
 * callers.
 */
#include "titledata/phrases/PlayCardList.h"

#include "platform/classes/Lists.h"
#include "platform/classes/QuickSort.h"
#include "platform/text/Exceptions.h"
#include "titledata/program/PlayFText.h"

#include <cstdio>

// Does not return: it throws EStringListError with a Japanese message saying that the list index
// is out of range, so code after a failed check is not reached.
void PlayCardListError(int index)
{
  char buf[96];
  std::snprintf(buf, sizeof buf, "リストのインデックスが範囲を超えています (%d)", index);
  throw EStringListError(buf);
}

int PositionValue(std::uint8_t timeFormat, int pos)
{
  // Milliseconds and frames both fill the 24 bits above the track, so one reader serves both. A
  // TMSF position is counted out instead: 0:02:10 gives 2 * 75 + 10 = 160 frames. Values of
  // different formats are thus in different units.
  if (timeFormat == mtfTrackMilliseconds || timeFormat == mtfFrames)
    return PosMilliseconds(pos);
  return TmsfToFrames(pos);
}

// ---- TPlayCards

void TPlayCards::Assign(const TPersistent& source)
{
  // Only another phrase list can be copied here; any other source is left to the base class.
  if (auto* cards = dynamic_cast<const TPlayCards*>(&source)) {
    Updating([&] {
      Clear();
      AddCards(*cards);
    });
    return;
  }
  TPersistent::Assign(source);
}

void TPlayCards::AddCards(const TPlayCards& source)
{
  Updating([&] {
    // The count is taken once: a list that adds its own phrases to itself copies each once.
    int n = source.GetCount();
    for (int i = 0; i < n; ++i) {
      // Each phrase is copied out first, so the references passed to Add stay valid even when
      // source is this list and its array moves while growing.
      TPlayCardItem it;
      source.Get(i, it);
      Add(it.MainText, it.SubText, it.DataText, it.Picture, it.StartPos, it.EndPos, it.TimeFormat,
          it.MediaType, it.MediaFile, it.Object);
    }
  });
}

int TPlayCards::Add(const AnsiString& mainText, const AnsiString& subText,
                    const AnsiString& dataText, const AnsiString& picture, int startPos, int endPos,
                    std::uint8_t timeFormat, std::uint8_t mediaType, const AnsiString& mediaFile,
                    int object)
{
  // The count before the insertion is the index the new phrase gets.
  int index = GetCount();
  Insert(index, mainText, subText, dataText, picture, startPos, endPos, timeFormat, mediaType,
         mediaFile, object);
  return index;
}

void TPlayCards::Exchange(int index1, int index2)
{
  Updating([&] {
    // Both phrases are copied out before either is written, since the first Put replaces the one
    // at index1.
    TPlayCardItem a, b;
    Get(index1, a);
    Get(index2, b);
    Put(index1, b);
    Put(index2, a);
  });
}

void TPlayCards::Put(int index, const TPlayCardItem& item)
{
  // Replacing the last phrase makes index equal to the count after the deletion, so Insert has to
  // accept that index as an append.
  Delete(index);
  Insert(index, item.MainText, item.SubText, item.DataText, item.Picture, item.StartPos,
         item.EndPos, item.TimeFormat, item.MediaType, item.MediaFile, item.Object);
}

// ---- TPlayCardList

TPlayCardList::~TPlayCardList()
{
  // With the handlers gone, nothing that happens while the list is torn down can call back into
  // its listeners.
  OnChange = nullptr;
  OnChanging = nullptr;
}

void TPlayCardList::Error(int index) const
{
  PlayCardListError(index);
}

void TPlayCardList::CheckIndex(int index) const
{
  // Valid indexes run from 0 to count - 1. Insert has its own check because it also takes the
  // count itself.
  if (index < 0 || index >= GetCount())
    Error(index);
}

void TPlayCardList::Changed()
{
  // Silent while an update is open; the end of the update reports through SetUpdateState instead.
  if (OnChange && UpdateCount() == 0)
    OnChange(this);
}

void TPlayCardList::Changing()
{
  // Counted before the handler test, so a version number remembered earlier goes out of date even
  // when the change falls inside an update.
  ++version_;
  if (OnChanging && UpdateCount() == 0)
    OnChanging(this);
}

void TPlayCardList::SetUpdateState(bool updating)
{
  // The start of an update is passed on as a Changing and its end as a Changed, so listeners see a
  // group of edits as one change.
  if (updating)
    Changing();
  else
    Changed();
}

// The index is checked before Changing, so a bad one throws without a version step or an event
// that no Changed would follow.
#define ORVA_SETTER(Name, Field, Type)                                                             \
  void TPlayCardList::Name(int index, Type value)                                                  \
  {                                                                                                \
    CheckIndex(index);                                                                             \
    Changing();                                                                                    \
    At(index).Field = value;                                                                       \
    Changed();                                                                                     \
  }
ORVA_SETTER(SetPicture, Picture, const AnsiString&)
ORVA_SETTER(SetSubText, SubText, const AnsiString&)
ORVA_SETTER(SetMainText, MainText, const AnsiString&)
ORVA_SETTER(SetDataText, DataText, const AnsiString&)
ORVA_SETTER(SetTimeFormat, TimeFormat, std::uint8_t)
ORVA_SETTER(SetObject, Object, int)
ORVA_SETTER(SetStartPos, StartPos, int)
ORVA_SETTER(SetEndPos, EndPos, int)
#undef ORVA_SETTER

void TPlayCardList::Get(int index, TPlayCardItem& item) const
{
  CheckIndex(index);
  item = At(index);
}

void TPlayCardList::Put(int index, const TPlayCardItem& item)
{
  // Overwrites the phrase in place, unlike the delete and insert of the base class. MediaType and
  // MediaFile are not taken over: the phrase keeps the ones it had.
  CheckIndex(index);
  Changing();
  TPlayCardItem& it = At(index);
  it.MainText = item.MainText;
  it.SubText = item.SubText;
  it.DataText = item.DataText;
  it.Picture = item.Picture;
  it.StartPos = item.StartPos;
  it.EndPos = item.EndPos;
  it.TimeFormat = item.TimeFormat;
  it.Object = item.Object;
  Changed();
}

void TPlayCardList::SetCapacity(int n)
{
  // Shrinking below the phrases in use would drop them; the array only ever shrinks when empty.
  if (n < GetCount())
    return;
  // capacity_ is the list's own figure, separate from the vector's; InsertItem compares the count
  // with it to decide when to grow.
  capacity_ = n;
  // Only an empty list gets here with 0. Swapping with a fresh vector gives the memory back, which
  // clear and reserve would not do.
  if (n == 0)
    std::vector<TPlayCardItem>().swap(items_);
  else
    items_.reserve(static_cast<std::size_t>(n));
}

void TPlayCardList::Grow()
{
  SetCapacity(capacity_ + ListGrowthDelta(capacity_));
}

int TPlayCardList::GetStartTrack(int index) const
{
  CheckIndex(index);
  return TrackOfPos(At(index).StartPos);
}

int TPlayCardList::GetEndTrack(int index) const
{
  CheckIndex(index);
  return TrackOfPos(At(index).EndPos);
}

int TPlayCardList::GetStartValue(int index) const
{
  CheckIndex(index);
  // The unit follows the phrase's time format: milliseconds, video frames or CD frames.
  return PositionValue(At(index).TimeFormat, At(index).StartPos);
}

int TPlayCardList::GetEndValue(int index) const
{
  CheckIndex(index);
  return PositionValue(At(index).TimeFormat, At(index).EndPos);
}

namespace {
AnsiString PosText(std::uint8_t timeFormat, int pos)
{
  char buf[64];
  switch (timeFormat) {
  case mtfTrackMilliseconds:
    // The precision pads with zeros but cuts nothing off: track 3 at 65250 ms reads "03
    // 01:05:250", and minutes may run past 59.
    std::snprintf(buf, sizeof buf, "%.2d %.2d:%.2d:%.3d", TrackOfPos(pos), PosMinutes(pos),
                  PosSeconds(pos), PosMsPart(pos));
    break;
  case mtfFrames:
    std::snprintf(buf, sizeof buf, "%.2d %.6d", TrackOfPos(pos), PosFrames(pos));
    break;
  default:
    std::snprintf(buf, sizeof buf, "%.2d %.2d:%.2d:%.2d", TrackOfPos(pos), TmsfMinutes(pos),
                  TmsfSeconds(pos), TmsfFrames(pos));
    break;
  }
  return buf;
}
}  // namespace

AnsiString TPlayCardList::GetStartPosText(int index) const
{
  CheckIndex(index);
  return PosText(At(index).TimeFormat, At(index).StartPos);
}

AnsiString TPlayCardList::GetEndPosText(int index) const
{
  CheckIndex(index);
  return PosText(At(index).TimeFormat, At(index).EndPos);
}

AnsiString TPlayCardList::GetRangeText(int index) const
{
  // A bad index gives an empty text here, where the other getters throw.
  if (index < 0 || index >= GetCount())
    return AnsiString();
  return PracticeRangeText(At(index).MainText, At(index).DataText);
}

int TPlayCardList::Add(const AnsiString& mainText, const AnsiString& subText,
                       const AnsiString& dataText, const AnsiString& picture, int startPos,
                       int endPos, std::uint8_t timeFormat, std::uint8_t mediaType,
                       const AnsiString& mediaFile, int object)
{
  int index = GetCount();
  // Goes to InsertItem and not to Insert, because Insert calls Add for an empty list and the two
  // would call each other without end.
  InsertItem(index, mainText, subText, dataText, picture, startPos, endPos, timeFormat, mediaType,
             mediaFile, object);
  return index;
}

int TPlayCardList::AddRec(const TPlayCardItem& it)
{
  return Add(it.MainText, it.SubText, it.DataText, it.Picture, it.StartPos, it.EndPos,
             it.TimeFormat, it.MediaType, it.MediaFile, it.Object);
}

void TPlayCardList::Insert(int index, const AnsiString& mainText, const AnsiString& subText,
                           const AnsiString& dataText, const AnsiString& picture, int startPos,
                           int endPos, std::uint8_t timeFormat, std::uint8_t mediaType,
                           const AnsiString& mediaFile, int object)
{
  int count = GetCount();
  // The count itself is allowed and means appending.
  if (index < 0 || index > count)
    Error(index);
  if (index < count) {
    InsertItem(index, mainText, subText, dataText, picture, startPos, endPos, timeFormat, mediaType,
               mediaFile, object);
  } else if (count > 0) {
    // Appending to a list with phrases inserts before the last one and then swaps the two: C at
    // index 2 of A, B gives A, C, B and then A, B, C. Outside an update, listeners therefore get
    // two pairs of events.
    InsertItem(count - 1, mainText, subText, dataText, picture, startPos, endPos, timeFormat,
               mediaType, mediaFile, object);
    Exchange(count - 1, count);
  } else {
    Add(mainText, subText, dataText, picture, startPos, endPos, timeFormat, mediaType, mediaFile,
        object);
  }
}

void TPlayCardList::InsertRec(int index, const TPlayCardItem& it)
{
  Insert(index, it.MainText, it.SubText, it.DataText, it.Picture, it.StartPos, it.EndPos,
         it.TimeFormat, it.MediaType, it.MediaFile, it.Object);
}

void TPlayCardList::InsertItem(int index, const AnsiString& mainText, const AnsiString& subText,
                               const AnsiString& dataText, const AnsiString& picture, int startPos,
                               int endPos, std::uint8_t timeFormat, std::uint8_t mediaType,
                               const AnsiString& mediaFile, int object)
{
  // The index is not checked here; callers must pass 0 to count.
  Changing();
  if (GetCount() == capacity_)
    Grow();
  TPlayCardItem it;
  it.MainText = mainText;
  it.SubText = subText;
  it.DataText = dataText;
  it.Picture = picture;
  it.StartPos = startPos;
  it.EndPos = endPos;
  it.TimeFormat = timeFormat;
  it.MediaType = mediaType;
  it.MediaFile = mediaFile;
  it.Object = object;
  // Phrases from index on move up by one, so indexes held elsewhere for them no longer match.
  items_.insert(items_.begin() + index, std::move(it));
  Changed();
}

void TPlayCardList::Delete(int index)
{
  // Must come first: erasing at an iterator outside the vector is undefined.
  CheckIndex(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TPlayCardList::Exchange(int index1, int index2)
{
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  ExchangeItems(index1, index2);
  Changed();
}

void TPlayCardList::ExchangeItems(int index1, int index2)
{
  // Steps the version for each swap but raises no event, so that Sort can swap many times between
  // one Changing and one Changed. Both indexes must already be valid.
  ++version_;
  std::swap(At(index1), At(index2));
}

void TPlayCardList::Clear()
{
  // An empty list raises no event and keeps whatever capacity was reserved for it.
  if (GetCount() == 0)
    return;
  Changing();
  // Has to precede SetCapacity(0), which does nothing while the list still holds phrases.
  items_.clear();
  SetCapacity(0);
  Changed();
}

void TPlayCardList::Sort()
{
  // A list with sorted_ set, or with fewer than two phrases, is left alone without any event.
  if (sorted_ || GetCount() < 2)
    return;
  Changing();
  // By start track, then start position in the phrase's own time format.
  auto key = [this](int i) {
    const TPlayCardItem& it = At(i);
    // Pairs compare by track first: (2, 500) comes before (2, 65250), and both before (3, 0).
    return std::pair<int, int>(TrackOfPos(it.StartPos), PositionValue(it.TimeFormat, it.StartPos));
  };
  // Items are compared and swapped by index, and the keys are read afresh from the array at each
  // comparison, so they follow the phrases as these move. The swaps skip Exchange, whose events
  // would show listeners a half-sorted list.
  ListQuickSort(
      0, GetCount() - 1,
      [&](int i, int p) {
        const std::pair<int, int> a = key(i), b = key(p);
        return a < b ? -1 : b < a ? 1 : 0;
      },
      [this](int i, int j) { ExchangeItems(i, j); });
  Changed();
}
