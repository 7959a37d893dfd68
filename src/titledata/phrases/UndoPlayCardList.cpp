/*
 * Records changes to a phrase list as steps that can be taken back and repeated. A recording
 * operation does the inherited work with recording off, then hands AddStep a step holding what is
 * needed to reverse and repeat it. UndoIndex points at the last applied step: Undo and Redo replay
 * a step with recording off and move the index by one. On top of the steps lies a list of group
 * lines, each covering a run of consecutive steps; SyncGroupUndo brings it into line with the
 * steps before a group is opened, undone or redone. ReplaceRangeText is an editing command built
 * from the recording setters.
 */
#include "titledata/phrases/UndoPlayCardList.h"

#include "foundation/text/Strings.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/phrases/PlayCardTags.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// Indexed by the operation number, so the order must match TUndoOperation entry for entry.
const char* const UndoOperationNames[20] = {
    "SortStartPos", "ExchangeItems", "InsertItem", "Picture",    "MainText", "SubText", "DataText",
    "StartPos",     "EndPos",        "Object",     "TimeFormat", "Add",      "AddRec",  "Clear",
    "Delete",       "Exchange",      "Insert",     "InsertRec",  "Sort",     "Assign",
};

namespace {
// Recording off for the inherited work of a recording operation, so that the inner operations
// record nothing.
class TUndoOff {
public:
  // The lock is a counter, so these scopes may nest, and recording resumes when the outermost one
  // ends, even through an exception. A copy would unlock twice, hence no copying.
  explicit TUndoOff(TUndoPlayCardList& list) : list_(list) { list_.DisableUndo(); }
  ~TUndoOff() { list_.EnableUndo(); }
  TUndoOff(const TUndoOff&) = delete;
  TUndoOff& operator=(const TUndoOff&) = delete;

private:
  TUndoPlayCardList& list_;
};

AnsiString Name(std::uint8_t op)
{
  return UndoOperationNames[op];
}
// Captions count phrases from 1, while the indexes in the steps count from 0.
AnsiString Num(int index)
{
  return IntToStr(index + 1);
}
}  // namespace

TUndoPlayCardList::TUndoPlayCardList() = default;

TUndoPlayCardList::~TUndoPlayCardList() = default;

// Sets the counters outright instead of adjusting them, so it must not run inside a TUndoOff scope
// or an open group: their closing decrement would leave the counters one too low. When undo is
// inactive, GroupLevel starts at 1, so that BeginGroupUndo and EndGroupUndo never see an outermost
// group and do nothing.
void TUndoPlayCardList::ClearUndo()
{
  UndoSteps.clear();
  UndoCaptions.Clear();
  FGroupUdoDataList.Clear();
  UndoLock = UndoActive ? 0 : 1;
  GroupLevel = UndoActive ? 0 : 1;
  UndoIndex = -1;
  GroupUndoIndex = -1;
}

void TUndoPlayCardList::SetUndoIndex(int index)
{
  UndoIndex = index;
  // Changed is called for a new step, an undo or a redo alike, but not while a lock is held.
  if (UndoLock == 0)
    Changed();
}

std::unique_ptr<TUndoPlayCard> TUndoPlayCardList::NewStep(std::uint8_t op, int index)
{
  auto step = std::make_unique<TUndoPlayCard>();
  step->Operation = op;
  step->Index = index;
  return step;
}

// The copy is a plain TPlayCardList, so filling it or reading it back records nothing.
std::unique_ptr<TPlayCardList> TUndoPlayCardList::Snapshot() const
{
  auto copy = std::make_unique<TPlayCardList>();
  copy->AddCards(*this);
  return copy;
}

// Takes ownership of the step. The change itself must already have been made, since the list is
// not touched here. UndoSteps and UndoCaptions grow and shrink together, so one index serves both.
void TUndoPlayCardList::AddStep(std::unique_ptr<TUndoPlayCard> step, const AnsiString& caption)
{
  if (!Recording())
    return;  // the step and its snapshots go
  // A new step after undone ones discards them: redo is lost.
  if (static_cast<int>(UndoSteps.size()) > UndoIndex + 1) {
    while (static_cast<int>(UndoSteps.size()) > UndoIndex + 1) {
      UndoSteps.pop_back();
      UndoCaptions.Delete(UndoCaptions.Count() - 1);
    }
    // Has to run before the new step is added, while the step count still shows where the
    // discarded steps began.
    DropDiscardedGroupLines();
  }
  // Read now, because the step is moved into the list before the callback needs it.
  std::uint8_t op = step->Operation;
  UndoCaptions.Add(caption);
  UndoSteps.push_back(std::move(step));
  SetUndoIndex(static_cast<int>(UndoSteps.size()) - 1);
  if (OnUndoAdded)
    OnUndoAdded(op);
}

// ---- the recording setters

AnsiString TUndoPlayCardList::TextCaption(std::uint8_t op, int index, const AnsiString& oldText,
                                          const AnsiString& newText) const
{
  AnsiString o, n;
  if (op == uoPicture) {
    o = ExtractFileName(oldText);
    n = ExtractFileName(newText);
  } else {
    o = ShortenText(oldText, 20, "..");
    n = ShortenText(newText, 20, "..");
  }
  // Changing "abc" to "abd" in the phrase at index 2 gives "MainText (3) abc -> abd". Pictures
  // show just their file names, and other texts are shortened.
  return Name(op) + " (" + Num(index) + ") " + o + " -> " + n;
}

// Calls the inherited setters by their qualified names: the overridden ones lead back to SetText
// and would recurse. Any operation other than the three named is taken as the data text.
void TUndoPlayCardList::ApplyText(std::uint8_t op, int index, const AnsiString& value)
{
  switch (op) {
  case uoPicture:
    TPlayCardList::SetPicture(index, value);
    break;
  case uoMainText:
    TPlayCardList::SetMainText(index, value);
    break;
  case uoSubText:
    TPlayCardList::SetSubText(index, value);
    break;
  default:
    TPlayCardList::SetDataText(index, value);
    break;
  }
}

void TUndoPlayCardList::SetText(std::uint8_t op, int index, const AnsiString& value)
{
  CheckIndex(index);
  const TPlayCardItem& it = At(index);
  // A copy, since the change below overwrites the phrase's own text. Setting an equal value leaves
  // no step, so callers need not compare first.
  AnsiString old = op == uoPicture    ? it.Picture
                   : op == uoMainText ? it.MainText
                   : op == uoSubText  ? it.SubText
                                      : it.DataText;
  if (old == value)
    return;
  {
    TUndoOff off(*this);
    ApplyText(op, index, value);
  }
  auto step = NewStep(op, index);
  step->OldText = old;
  step->NewText = value;
  AddStep(std::move(step), TextCaption(op, index, old, value));
}

// The same arrangement for the numeric fields, with TimeFormat as the fallback. Qualified calls
// again keep SetValue from being re-entered.
void TUndoPlayCardList::ApplyValue(std::uint8_t op, int index, int value)
{
  switch (op) {
  case uoStartPos:
    TPlayCardList::SetStartPos(index, value);
    break;
  case uoEndPos:
    TPlayCardList::SetEndPos(index, value);
    break;
  case uoObject:
    TPlayCardList::SetObject(index, value);
    break;
  default:
    TPlayCardList::SetTimeFormat(index, static_cast<std::uint8_t>(value));
    break;
  }
}

void TUndoPlayCardList::SetValue(std::uint8_t op, int index, int value)
{
  CheckIndex(index);
  const TPlayCardItem& it = At(index);
  int old = op == uoStartPos ? it.StartPos
            : op == uoEndPos ? it.EndPos
            : op == uoObject ? it.Object
                             : it.TimeFormat;
  if (old == value)
    return;
  {
    TUndoOff off(*this);
    ApplyValue(op, index, value);
  }
  auto step = NewStep(op, index);
  step->OldValue = old;
  step->NewValue = value;
  AnsiString detail;
  if (op == uoStartPos)
    detail = "-> " + GetStartPosText(index);
  else if (op == uoEndPos)
    detail = "-> " + GetEndPosText(index);
  else
    detail = IntToStr(old) + " -> " + IntToStr(value);
  AddStep(std::move(step), Name(op) + " (" + Num(index) + ") " + detail);
}

void TUndoPlayCardList::SetPicture(int index, const AnsiString& value)
{
  SetText(uoPicture, index, value);
}
void TUndoPlayCardList::SetSubText(int index, const AnsiString& value)
{
  SetText(uoSubText, index, value);
}
void TUndoPlayCardList::SetMainText(int index, const AnsiString& value)
{
  SetText(uoMainText, index, value);
}
void TUndoPlayCardList::SetDataText(int index, const AnsiString& value)
{
  SetText(uoDataText, index, value);
}
void TUndoPlayCardList::SetTimeFormat(int index, std::uint8_t value)
{
  SetValue(uoTimeFormat, index, value);
}
void TUndoPlayCardList::SetObject(int index, int value)
{
  SetValue(uoObject, index, value);
}
void TUndoPlayCardList::SetStartPos(int index, int value)
{
  SetValue(uoStartPos, index, value);
}
void TUndoPlayCardList::SetEndPos(int index, int value)
{
  SetValue(uoEndPos, index, value);
}

// ---- the recording list operations

void TUndoPlayCardList::InsertItem(int index, const AnsiString& mainText, const AnsiString& subText,
                                   const AnsiString& dataText, const AnsiString& picture,
                                   int startPos, int endPos, std::uint8_t timeFormat,
                                   std::uint8_t mediaType, const AnsiString& mediaFile, int object)
{
  {
    TUndoOff off(*this);
    TPlayCardList::InsertItem(index, mainText, subText, dataText, picture, startPos, endPos,
                              timeFormat, mediaType, mediaFile, object);
  }
  auto step = NewStep(uoInsertItem, index);
  // Read back after the insertion, so the step holds the phrase as the list stored it; Redo
  // inserts this copy again.
  step->Item = At(index);
  AddStep(std::move(step), Name(uoInsertItem) + " (" + Num(index) + ")");
}

void TUndoPlayCardList::Delete(int index)
{
  CheckIndex(index);
  auto step = NewStep(uoDelete, index);
  // The phrase must be copied before it is removed, as this is what Undo puts back.
  step->Item = At(index);
  {
    TUndoOff off(*this);
    TPlayCardList::Delete(index);
  }
  AddStep(std::move(step), Name(uoDelete) + " (" + Num(index) + ")");
}

void TUndoPlayCardList::Exchange(int index1, int index2)
{
  {
    TUndoOff off(*this);
    TPlayCardList::Exchange(index1, index2);
  }
  // The two indexes are enough, because repeating an exchange reverses it. No contents are kept.
  auto step = NewStep(uoExchange, index1);
  step->Index2 = index2;
  AddStep(std::move(step), Name(uoExchange) + " (" + Num(index1) + ", " + Num(index2) + ")");
}

void TUndoPlayCardList::ExchangeItems(int index1, int index2)
{
  {
    TUndoOff off(*this);
    TPlayCardList::ExchangeItems(index1, index2);
  }
  auto step = NewStep(uoExchangeItems, index1);
  step->Index2 = index2;
  AddStep(std::move(step), Name(uoExchangeItems) + " (" + Num(index1) + ", " + Num(index2) + ")");
}

void TUndoPlayCardList::Clear()
{
  auto step = NewStep(uoClear, 0);
  // Copying the whole list is skipped when AddStep would drop the step anyway. There is no
  // snapshot of the state afterwards: Redo simply clears again.
  if (Recording())
    step->OldList = Snapshot();
  {
    TUndoOff off(*this);
    TPlayCardList::Clear();
  }
  AddStep(std::move(step), Name(uoClear));
}

void TUndoPlayCardList::Sort()
{
  auto step = NewStep(uoSort, 0);
  if (Recording())
    step->OldList = Snapshot();
  {
    TUndoOff off(*this);
    TPlayCardList::Sort();
  }
  // The inner scope has ended, so Recording gives the same answer as before the sort. Redo
  // restores this result instead of sorting again, and so does not depend on how ties fall.
  if (Recording())
    step->NewList = Snapshot();
  AddStep(std::move(step), Name(uoSort));
}

// Replaces the whole contents, so both states are kept in full: Undo assigns OldList and Redo
// assigns NewList.
void TUndoPlayCardList::Assign(const TPersistent& source)
{
  auto step = NewStep(uoAssign, 0);
  if (Recording())
    step->OldList = Snapshot();
  {
    TUndoOff off(*this);
    TPlayCardList::Assign(source);
  }
  if (Recording())
    step->NewList = Snapshot();
  AddStep(std::move(step), Name(uoAssign));
}

int TUndoPlayCardList::AddRec(const TPlayCardItem& item)
{
  int index;
  {
    TUndoOff off(*this);
    index = TPlayCardList::AddRec(item);
  }
  auto step = NewStep(uoAddRec, index);
  // No index is stored: Undo removes the last phrase, which is the added one once all later steps
  // have been undone.
  step->Item = item;
  AddStep(std::move(step), Name(uoAddRec));
  return index;
}

// Goes through the recording setters one field at a time, so an item differing in two fields
// leaves two steps. To have it undone as a whole, wrap the call in BeginGroupUndo and
// EndGroupUndo.
void TUndoPlayCardList::Put(int index, const TPlayCardItem& item)
{
  SetMainText(index, item.MainText);
  SetSubText(index, item.SubText);
  SetPicture(index, item.Picture);
  SetDataText(index, item.DataText);
  SetStartPos(index, item.StartPos);
  SetEndPos(index, item.EndPos);
  SetObject(index, item.Object);
  SetTimeFormat(index, item.TimeFormat);
}

void TUndoPlayCardList::AssignWithoutUndo(const TPlayCards& source)
{
  // Cleared first, because this resets UndoLock; the scope below then raises and lowers the fresh
  // value. The history ends up empty, with recording on or off as UndoActive says.
  ClearUndo();
  TUndoOff off(*this);
  Assign(source);
}

// ---- undo and redo

// The steps that change one field, or exchange two phrases, are undone and redone alike: the
// field takes its value from before or after the step, and an exchange is its own inverse.
bool TUndoPlayCardList::ApplyFieldStep(const TUndoPlayCard& s, bool before)
{
  switch (s.Operation) {
  case uoExchangeItems:
    // The overridden version is called here, which is harmless because Undo and Redo hold the
    // lock, so its step is dropped.
    ExchangeItems(s.Index, s.Index2);
    return true;
  case uoExchange:
    Exchange(s.Index, s.Index2);
    return true;
  case uoPicture:
  case uoMainText:
  case uoSubText:
  case uoDataText:
    ApplyText(s.Operation, s.Index, before ? s.OldText : s.NewText);
    return true;
  case uoStartPos:
  case uoEndPos:
  case uoObject:
  case uoTimeFormat:
    ApplyValue(s.Operation, s.Index, before ? s.OldValue : s.NewValue);
    return true;
  default:
    return false;
  }
}

void TUndoPlayCardList::Undo()
{
  if (UndoIndex < 0 || UndoIndex >= UndoCount())
    return;
  {
    TUndoOff off(*this);
    // The reference stays valid while the step is replayed, since with recording off nothing is
    // added to or removed from UndoSteps.
    const TUndoPlayCard& s = *UndoSteps[static_cast<std::size_t>(UndoIndex)];
    if (!ApplyFieldStep(s, true)) {
      switch (s.Operation) {
      case uoSortStartPos:
      case uoSort:
      case uoAssign:
      case uoClear:
        TPlayCardList::Assign(*s.OldList);
        break;
      case uoInsertItem:
      case uoInsert:
      case uoInsertRec:
        Delete(s.Index);
        break;
      case uoAdd:
      case uoAddRec:
        Delete(GetCount() - 1);
        break;
      case uoDelete:
        InsertRec(s.Index, s.Item);
        break;
      }
    }
  }
  // Moved after the scope has closed: with the lock released, SetUndoIndex can report the change.
  SetUndoIndex(UndoIndex - 1);
}

void TUndoPlayCardList::Redo()
{
  if (UndoIndex >= UndoCount() - 1)
    return;
  {
    TUndoOff off(*this);
    // The step after the current one is the next to repeat; with UndoIndex at -1 that is step 0.
    const TUndoPlayCard& s = *UndoSteps[static_cast<std::size_t>(UndoIndex + 1)];
    if (!ApplyFieldStep(s, false)) {
      switch (s.Operation) {
      case uoSortStartPos:
      case uoSort:
      case uoAssign:
        TPlayCardList::Assign(*s.NewList);
        break;
      case uoInsertItem:
      case uoInsert:
      case uoInsertRec:
        InsertRec(s.Index, s.Item);
        break;
      case uoAdd:
      case uoAddRec:
        AddRec(s.Item);
        break;
      case uoClear:
        Clear();
        break;
      case uoDelete:
        Delete(s.Index);
        break;
      }
    }
  }
  SetUndoIndex(UndoIndex + 1);
}

int TUndoPlayCardList::NextRedoIndex() const
{
  if (UndoIndex + 1 >= UndoCount())
    return -1;
  const TUndoPlayCard& s = *UndoSteps[static_cast<std::size_t>(UndoIndex + 1)];
  // Relies on the numeric order of TUndoOperation: 1 to 10 run from ExchangeItems to TimeFormat,
  // 14 to 17 from Delete to InsertRec. The others, such as Sort, Clear and AddRec, have no single
  // phrase to point at and give -1.
  if ((s.Operation >= 1 && s.Operation <= 10) || (s.Operation >= 14 && s.Operation <= 17))
    return s.Index;
  return -1;
}

// ---- groups

int TUndoPlayCardList::LineValue(int line) const
{
  return ObjToInt(FGroupUdoDataList.Objects(line));
}

// Calls may nest, and the outermost one alone sets the caption and the start. The sync gives steps
// recorded earlier without a group their own lines, so that they are not swallowed by this one.
// Each call needs a matching EndGroupUndo.
void TUndoPlayCardList::BeginGroupUndo(const AnsiString& caption)
{
  if (GroupLevel++ != 0)
    return;
  GroupCaption = caption;
  GroupStart = UndoIndex + 1;
  SyncGroupUndo();
}

void TUndoPlayCardList::EndGroupUndo()
{
  if (GroupLevel-- != 1)
    return;
  int steps = UndoCount();
  // A step recorded in the group is the last step and applied; steps that wait to be redone
  // after an undo are no part of it. A group that recorded nothing leaves both lines alone.
  if (GroupStart >= steps || UndoIndex < GroupStart)
    return;
  // Lines after the current one go, so the new line lands right behind it, where the increment
  // then points.
  while (FGroupUdoDataList.Count() > GroupUndoIndex + 1)
    FGroupUdoDataList.Delete(FGroupUdoDataList.Count() - 1);
  // The first and last step share one integer: steps 3 to 5 give 3 × 65536 + 5 = 196613, from
  // which GroupFirst reads 3 and GroupLast 5. The caption adds that of the group's first step.
  FGroupUdoDataList.AddObject("[" + GroupCaption + "] " + UndoCaptions[GroupStart],
                              IntToObj(GroupStart * 65536 + (steps - 1)));
  ++GroupUndoIndex;
}

// The group lines must go with the steps they stand for, at once: once new steps are recorded the
// step count grows back and a later sync could no longer tell a line of discarded steps from a
// line of the new ones, so one group undo would take back the new changes under the old caption.
// A line cut short keeps no caption; its surviving steps become groups of one step, as steps
// without a line do, except those of a group still being recorded, which get their line when it
// ends.
void TUndoPlayCardList::DropDiscardedGroupLines()
{
  // Example: with lines for steps 0-1 and 2-5 and four steps surviving, the second line is
  // dropped, steps 2 and 3 get a line each, and GroupUndoIndex becomes 2.
  const int steps = UndoCount();
  while (FGroupUdoDataList.Count() > 0 &&
         GroupLast(LineValue(FGroupUdoDataList.Count() - 1)) >= steps)
    FGroupUdoDataList.Delete(FGroupUdoDataList.Count() - 1);
  int end = steps;
  if (GroupLevel > 0) {
    // Undoing inside an open group can go back past its start, so the start is pulled down to
    // where the next step will be stored.
    GroupStart = std::min(GroupStart, steps);
    end = GroupStart;
  }
  int next =
      FGroupUdoDataList.Count() == 0 ? 0 : GroupLast(LineValue(FGroupUdoDataList.Count() - 1)) + 1;
  for (int s = next; s < end; ++s)
    FGroupUdoDataList.AddObject(UndoCaptions[s], IntToObj(s * 65536 + s));
  GroupUndoIndex = FGroupUdoDataList.Count() - 1;
}

void TUndoPlayCardList::SyncGroupUndo()
{
  int steps = UndoCount();
  // Lines that reach past the steps (steps were discarded by a change after an undo) go first, so
  // that the steps recorded since then become groups of their own.
  while (FGroupUdoDataList.Count() > 0 &&
         GroupLast(LineValue(FGroupUdoDataList.Count() - 1)) >= steps)
    FGroupUdoDataList.Delete(FGroupUdoDataList.Count() - 1);
  int next =
      FGroupUdoDataList.Count() == 0 ? 0 : GroupLast(LineValue(FGroupUdoDataList.Count() - 1)) + 1;
  for (int s = next; s < steps; ++s)
    FGroupUdoDataList.AddObject(UndoCaptions[s], IntToObj(s * 65536 + s));
  for (int line = FGroupUdoDataList.Count() - 1; line >= 0; --line) {
    // Searching from the end finds the last line with a step still applied. A line partly undone
    // by single undos thus stays current: with steps 3 to 5 and UndoIndex 4, the next GroupUndo
    // takes back 4 and 3.
    if (GroupFirst(LineValue(line)) <= UndoIndex) {
      GroupUndoIndex = line;
      break;
    }
  }
}

void TUndoPlayCardList::GroupUndo()
{
  SyncGroupUndo();
  if (GroupUndoIndex >= FGroupUdoDataList.Count()) {
    PhraseShowMessage("FGroupUdoDataList.Count GroupUndo error");
    return;
  }
  if (GroupUndoIndex < 0)
    return;
  int first = GroupFirst(LineValue(GroupUndoIndex));
  while (UndoIndex >= first)
    Undo();
  --GroupUndoIndex;
}

void TUndoPlayCardList::GroupRedo()
{
  SyncGroupUndo();
  if (GroupUndoIndex + 1 >= FGroupUdoDataList.Count())
    return;
  int last = GroupLast(LineValue(GroupUndoIndex + 1));
  while (UndoIndex < last) {
    int before = UndoIndex;
    Redo();
    // Redo leaves the index alone when nothing is left to repeat, and without this check the loop
    // would not end.
    if (UndoIndex == before)
      break;
  }
  ++GroupUndoIndex;
}

AnsiString TUndoPlayCardList::GetGroupUndoCaption(int index) const
{
  if (index < 0 || index >= FGroupUdoDataList.Count())
    Error(index);
  return FGroupUdoDataList[index];
}

// ---- editing a shared main text

namespace {
// Drops the plain space byte only. That value cannot be the second byte of a Shift-JIS character,
// so going byte by byte splits none.
AnsiString WithoutBlanks(const AnsiString& s)
{
  AnsiString r;
  for (char c : s)
    if (c != ' ')
      r += c;
  return r;
}
// The length in bytes without the stored line breaks at the end, as used for SLG.
int StoredLength(const AnsiString& s)
{
  return static_cast<int>(TrimRightStr(s, "||").size());
}
}  // namespace

// Leaves several steps behind, one for each text or tag changed, so a caller wanting a single undo
// opens a group around it. It can stop to ask the user, and a refusal returns before anything is
// changed.
bool TUndoPlayCardList::ReplaceRangeText(int index, const AnsiString& newText)
{
  CheckIndex(index);
  // Must be a copy: the loop below compares other phrases with the old text after this phrase has
  // already received the new one.
  const AnsiString oldMain = At(index).MainText;
  int sst, slg;
  bool hasRange = GetPracticeRange(At(index).DataText, sst, slg);
  // The range in bytes of the Shift-JIS text; an absent SLG runs to the end without the sum ever
  // leaving 32 bits.
  int start = 0, length = static_cast<int>(oldMain.size());
  if (hasRange) {
    start = std::clamp(sst, 0, static_cast<int>(oldMain.size()));
    // In a text of 20 bytes, SST 5 with SLG 100 gives a length of 15, so the substr calls below
    // stay within the text.
    length = static_cast<int>(std::min<std::int64_t>(
        std::max(slg, 0), static_cast<std::int64_t>(oldMain.size()) - start));
  }
  AnsiString oldText =
      oldMain.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  if (newText == oldText)
    return false;

  const AnsiString tags = At(index).DataText;
  bool trd = CommaTextHasName(tags, "TRD"), jos = CommaTextHasName(tags, "JOS");
  // An edit that merely adds or removes spaces keeps the tags and asks nothing.
  if ((trd || jos) && WithoutBlanks(newText) != WithoutBlanks(oldText)) {
    AnsiString q = AnsiString("このメインテキストを変更すると、すでにテキストに設定されている") +
                   "\r\n" + (trd ? "トラッピングデータ" : "") + (trd && jos ? "と" : "") +
                   (jos ? "空所補充問題（助詞）" : "") + "が取り消されます" + "\r\n\r\n" +
                   "このまま作業を続けますか？";
    if (!PhraseAskYesNo(q))
      return false;
    // The removal is recorded like any other change, so that undoing the edit brings the
    // trapping data and the particle exercise back.
    AnsiString t = tags;
    if (trd)
      for (const char* name : {"TRD", "TRW", "TRC"})
        t = DeleteCommaTextValue(t, name);
    if (jos)
      for (const char* name : {"JOS", "JSW", "JSL", "JSR", "JSN"})
        t = DeleteCommaTextValue(t, name);
    SetDataText(index, t);
  }

  if (!hasRange) {
    // Without a range of its own, the phrase is changed alone; others holding the same main text
    // keep theirs.
    SetMainText(index, newText);
    // Stored line breaks at the end, found by whole characters (ポ ends in the bar's byte).
    if (StoredLength(newText) < static_cast<int>(newText.size())) {
      // For "abc||" this stores SST 0 and SLG 3, leaving the trailing break outside the phrase's
      // range.
      AnsiString t = SetCommaTextInt(At(index).DataText, "SST", 0);
      SetDataText(index, SetCommaTextInt(t, "SLG", StoredLength(newText)));
    }
    return true;
  }

  const AnsiString newMain = oldMain.substr(0, static_cast<std::size_t>(start)) + newText +
                             oldMain.substr(static_cast<std::size_t>(start + length));
  const int delta = static_cast<int>(newText.size()) - length;
  // The edited phrase comes first so that its step precedes those of the phrases that follow it
  // here; the rest are visited once each, downwards and then upwards.
  std::vector<int> order{index};
  for (int i = index - 1; i >= 0; --i)
    order.push_back(i);
  for (int i = index + 1; i < GetCount(); ++i)
    order.push_back(i);
  for (int i : order) {
    if (At(i).MainText != oldMain)
      continue;
    SetMainText(i, newMain);
    // With an unchanged byte length the positions in the text still hold, so no tags need
    // rewriting.
    if (delta == 0)
      continue;
    const AnsiString t = At(i).DataText;
    int s, l;
    if (!GetPracticeRange(t, s, l))
      continue;
    if (i == index) {
      // The range now covers the entire text, so the tags that marked it off are removed.
      if (newText == newMain)
        SetDataText(i, DeleteCommaTextValue(DeleteCommaTextValue(t, "SST"), "SLG"));
      else
        SetDataText(i, SetCommaTextInt(t, "SLG", StoredLength(newText)));
    } else if (s > start) {
      // Ranges beginning after the edited one's start move with the text: replacing 5 bytes by 8
      // makes delta 3, and an SST of 10 becomes 13. Their lengths stay as they are.
      SetDataText(i, SetCommaTextInt(t, "SST", s + delta));
    }
  }
  return true;
}
