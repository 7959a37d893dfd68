// TForm1: joining pause-marked items, deleting pause items, inserting a blank item, keeping the
// selected items and copying a main text into the blank items below.
#include "mainwindow/PlayU.h"
#include "seams/IMonitor.h"

#include "foundation/messages/myMessages.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <set>

namespace {

// Changes the item list by commands that take the selected rows of a view, edit the list behind it
// and bring the view up to date. Commands that add or remove items declare a TOnLeave before a
// TUndoGroup; destruction runs in reverse, so the undo group closes first and the refresh then
// sees the finished list. Deletions run from the highest index down, which keeps the indexes still
// to be handled valid. The text copy at the end keeps the item count and just repaints.
const char* const kPauseMark = "*****";

// One undo group around a command's changes of a list, closed however the command ends. Lists
// that keep no undo history are changed plainly.
class TUndoGroup {
public:
  // The cast gives null for a null list or one without undo history, and both ends of the group
  // are then skipped.
  TUndoGroup(TPlayCards* list, const AnsiString& caption)
    : list_(dynamic_cast<TUndoPlayCardList*>(list))
  {
    if (list_)
      list_->BeginGroupUndo(caption);
  }
  ~TUndoGroup()
  {
    if (list_)
      list_->EndGroupUndo();
  }
  // A copy would close the same group twice.
  TUndoGroup(const TUndoGroup&) = delete;
  TUndoGroup& operator=(const TUndoGroup&) = delete;

private:
  TUndoPlayCardList* list_;
};

// Runs the view's refresh when the command leaves, also through an error.
template <class F>
class TOnLeave {
public:
  explicit TOnLeave(F f) : f_(std::move(f)) {}
  ~TOnLeave() { f_(); }
  TOnLeave(const TOnLeave&) = delete;
  TOnLeave& operator=(const TOnLeave&) = delete;

private:
  F f_;
};

}  // namespace

// The focused control decides which view a command works on. With the focus elsewhere the result
// is null, which callers must test.
TListView* TForm1::ItemOpsView()
{
  auto* view = dynamic_cast<TListView*>(ActiveControl());
  if (view == lvPhrases || view == lvForPlay || view == lvCDTrack || view == lvVCDTrack)
    return view;
  return nullptr;
}

// Each hit is the starting point of the next search, so rows come out in ascending order; callers
// walk them backwards to delete. A null view gives no rows.
std::vector<int> TForm1::SelectedRowsOf(TListView* View)
{
  std::vector<int> rows;
  if (!View)
    return rows;
  for (TListItem* it = View->GetNextItem(nullptr, sdAll, TItemStates() << isSelected); it;
       it = View->GetNextItem(it, sdAll, TItemStates() << isSelected))
    rows.push_back(it->Index());
  return rows;
}

// With a PlayOrder of 4, 2, 7, row 1 is item 2 and row 3 gives -1. Other views return Row
// unchecked, even -1, so callers test the result against the list.
int TForm1::ItemOfRow(TListView* View, int Row)
{
  // The play-order view shows the items in play order; the others in list order.
  if (View == lvForPlay) {
    if (Row < 0 || Row >= static_cast<int>(PlayOrder.size()))
      return -1;
    return PlayOrder[static_cast<std::size_t>(Row)];
  }
  return Row;
}

void TForm1::RefreshItemView(TListView* View, TPlayCards* List)
{
  if (View && List) {
    if (View == lvForPlay) {
      // The order must be rebuilt before its size is taken as the row count.
      RebuildPlayOrder();
      View->Items()->SetCount(static_cast<int>(PlayOrder.size()));
    } else {
      View->Items()->SetCount(List->Count());
      RebuildPlayOrder();
    }
    View->Invalidate();
  } else {
    RebuildPlayOrder();
  }
  // The monitor's "n/N" counts the rows the list has now.
  if (Monitor)
    Monitor->RefreshItemCounter();
}

AnsiString TForm1::ItemColumnText(TPlayCards* List, int Index)
{
  const TPlayCardItem item = List->Item(Index);
  // The result is the part of the main text that the data selects, so comparisons with kPauseMark
  // look at the phrase rather than its whole page.
  return PracticeRangeText(item.MainText, item.DataText);
}

void TForm1::acUnitePhrasesAExecute(TObject*)
{
  if (pcPlayerList->ActivePage() != tsPhrSheet || !(PanelLayout & 2) || !ActiveList)
    return;
  const std::vector<int> rows = SelectedRowsOf(lvPhrases);
  if (rows.size() < 2) {
    ShowMessage("項目を２つ以上選択しましょう");
    return;
  }
  TPlayCards* list = ActiveList;
  // At least the lowest selected row is never removed, as the row before it is not selected. With
  // rows 3, 4 and 5 selected and one item removed, row 5 loses its selection and 3 and 4 keep
  // theirs.
  int removed = 0;
  {
    TOnLeave refresh([&] { RefreshItemView(lvPhrases, list); });
    TUndoGroup group(list, "統合(拡張)");
    const std::set<int> selected(rows.begin(), rows.end());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
      const int a = *r;
      // A pause item is merged only into a selected item directly above it; the first item has
      // none.
      if (a <= 0 || a >= list->Count() || !selected.count(a - 1))
        continue;
      if (ItemColumnText(list, a) != kPauseMark)
        continue;
      list->Delete(a);
      // Deleting a leaves a - 1 in place. The "||" is the stored line break that the copy tool
      // turns into a real one.
      list->SetMainText(a - 1, TrimRight(list->Item(a - 1).MainText) + "||");
      ++removed;
    }
    // The selection follows the shortened list: as many rows lose it as items went, from below.
    for (int i = 0; i < removed; ++i)
      lvPhrases->Items()
          ->Item(rows[rows.size() - 1 - static_cast<std::size_t>(i)])
          ->SetSelected(false);
  }
}

void TForm1::acDelPauseExecute(TObject*)
{
  TPlayCards* list = ActiveList;
  if (!list)
    return;
  std::vector<int> rows = SelectedRowsOf(lvPhrases);
  // A selection of one row or none means the whole list and asks first; two or more rows are
  // handled without a question.
  if (rows.size() <= 1) {
    if (MyMessageDlg("すべての項目の中から\"*****\"の項目を削除します。いいですか？", mtCustom,
                     mbYesNo()) != mrYes)
      return;
    rows.clear();
    for (int i = 0; i < list->Count(); ++i)
      rows.push_back(i);
  }
  TOnLeave refresh([&] { RefreshItemView(lvPhrases, list); });
  TUndoGroup group(list, "***項目削除");
  // Bars are trimmed before comparing, so "*****||" counts as a pause item too.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    if (*r < list->Count() && TrimChars(ItemColumnText(list, *r), "|") == kPauseMark)
      list->Delete(*r);
}

void TForm1::acItemsInsertExecute(TObject*)
{
  TListView* view = ItemOpsView();
  TPlayCards* list = ActiveList;
  if (!view || !list)
    return;
  const int a = ItemOfRow(view, view->ItemIndex());
  if (a < 0 || a >= list->Count())
    return;
  TOnLeave refresh([&] { RefreshItemView(view, list); });
  TUndoGroup group(list, "貼り付け");
  TPlayCardItem item = list->Item(a);
  item.MainText.clear();
  item.SubText.clear();
  item.Picture.clear();
  item.DataText.clear();
  // Set before StartPos may move back below: the blank starts out with no length, at the start of
  // the item it precedes.
  item.EndPos = item.StartPos;
  if (a > 0) {
    // The blank covers the gap after the item before it when both lie on one track.
    const TPlayCardItem before = list->Item(a - 1);
    // The low byte is compared as the track. An end of 0x1203 before a start of 0x1503 gives a
    // blank from 0x1203 to 0x1503; before 0x1504 the blank stays empty at 0x1504.
    if ((before.EndPos & 0xFF) == (item.StartPos & 0xFF))
      item.StartPos = before.EndPos;
  }
  if (auto* cards = dynamic_cast<TPlayCardList*>(list))
    cards->InsertRec(a, item);
}

void TForm1::acItemsPackExecute(TObject*)
{
  KeepSelectedItems(false);
}

void TForm1::KeepSelectedItems(bool Silent)
{
  TListView* view = ItemOpsView();
  // Only the title's own lists can lose items.
  auto* list = dynamic_cast<TUndoPlayCardList*>(ActiveList);
  if (!view || !list || (list != &Package->Cards && list != &Package->VirtualTracks))
    return;
  const bool hadVirtualTracks = Package->VirtualTracks.Count() > 0;
  {
    // This block ends before the question below, so the list is refreshed and its undo group
    // closed while the dialog is open.
    TOnLeave refresh([&] { RefreshItemView(view, list); });
    TUndoGroup group(list, "非選択削除");
    // The selection cut into the item clipboard: each item once, then deleted from the highest
    // index down, so that no item moves before it is deleted.
    ItemClipboard->Clear();
    std::vector<int> items;
    for (int row : SelectedRowsOf(view)) {
      const int index = ItemOfRow(view, row);
      if (index >= 0 && index < list->Count() &&
          std::find(items.begin(), items.end(), index) == items.end()) {
        items.push_back(index);
        ItemClipboard->AddRec(list->Item(index));
      }
    }
    ItemClipboardSource = PlaySource;
    std::vector<int> descending = items;
    // Sorting through reverse iterators gives descending order: 2, 5, 3 becomes 5, 3, 2.
    std::sort(descending.rbegin(), descending.rend());
    for (int index : descending)
      list->Delete(index);
    view->ClearSelection();
    list->Clear();
    view->Items()->SetCount(0);
    // Inserting at 0 from the last record to the first restores the clipboard's order, which is
    // that of the view's rows.
    for (int i = ItemClipboard->Count() - 1; i >= 0; --i)
      list->InsertRec(0, ItemClipboard->Item(i));
  }
  // The question follows only a loud edit of the cards, and only if virtual tracks existed
  // beforehand.
  if (!hadVirtualTracks || Silent || list == &Package->VirtualTracks)
    return;
  if (MyMessageDlg("不要になった仮想トラックを編集（削除）しますか？", mtCustom, mbYesNo()) !=
      mrYes)
    return;
  TOnLeave refresh([&] { RefreshItemView(lvVCDTrack, &Package->VirtualTracks); });
  TUndoGroup group(&Package->VirtualTracks, "削除");
  for (int i = Package->VirtualTracks.Count() - 1; i >= 0; --i)
    Package->VirtualTracks.Delete(i);
}

void TForm1::miCopyMainTextSelSpaceBelowClick(TObject*)
{
  TPlayCards* list = ActiveList;
  if (!list)
    return;
  const std::vector<int> rows = SelectedRowsOf(lvPhrases);
  const std::set<int> selected(rows.begin(), rows.end());
  // First index not yet handled. With rows 2 to 5 selected and 3 and 4 blank, row 2 fills both and
  // stops at 5, which has its own text; 3 and 4 are then skipped and 5 becomes the next source.
  int next = 0;
  for (int i : rows) {
    if (i < next || i >= list->Count())
      continue;
    const TPlayCardItem source = list->Item(i);
    const AnsiString sst = GetCommaTextValue(source.DataText, "SST");
    const AnsiString slg = GetCommaTextValue(source.DataText, "SLG");
    int b = i + 1;
    for (; b < list->Count(); ++b) {
      const TPlayCardItem item = list->Item(b);
      // An item also counts as blank when it repeats the source's main text with an SLG of "0".
      if (!item.MainText.empty() &&
          (item.MainText != source.MainText || GetCommaTextValue(item.DataText, "SLG") != "0"))
        break;
      // An unselected blank is passed over but does not end the stretch.
      if (!selected.count(b))
        continue;
      list->SetMainText(b, source.MainText);
      // SST and SLG go along with the text so that the copy shows the same part of it; the item's
      // other tags stay.
      AnsiString data = SetCommaTextValue(item.DataText, "SST", sst);
      data = SetCommaTextValue(data, "SLG", slg);
      list->SetDataText(b, data);
    }
    next = b;
  }
  lvPhrases->Invalidate();
}
