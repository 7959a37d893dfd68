// TForm1: the phrase-list edit commands: delete, clear, copy, cut, paste, edit, sort by time.
#include "mainwindow/PlayU.h"
#include "seams/IMonitor.h"

#include "foundation/messages/myMessages.h"
#include "mainwindow/editing/EditGroup.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

bool TForm1::IsItemListView(const TObject* Control) const
{
  return Control && (Control == lvPhrases || Control == lvForPlay || Control == lvCDTrack ||
                     Control == lvVCDTrack);
}

TListView* TForm1::ItemViewOf(TObject* Control) const
{
  if (!IsItemListView(Control))
    return nullptr;
  // The rows of these two views are always their own list's: while another list is the active
  // one they are not edited through it.
  if ((Control == lvVCDTrack && ActiveList != &Package->VirtualTracks) ||
      (Control == lvCDTrack && ActiveList != CDTracks))
    return nullptr;
  return static_cast<TListView*>(Control);
}

int TForm1::ItemIndexOfRow(TListView* View, int Row) const
{
  if (Row < 0)
    return -1;
  if (View == lvForPlay)
    return Row < static_cast<int>(PlayOrder.size()) ? PlayOrder[static_cast<std::size_t>(Row)] : -1;
  return Row;
}

std::vector<int> TForm1::SelectedItemIndexes(TListView* View) const
{
  std::vector<int> indexes;
  const int count = ActiveList ? ActiveList->Count() : 0;
  for (TListItem* it = View->GetNextItem(nullptr, sdAll, TItemStates() << isSelected); it;
       it = View->GetNextItem(it, sdAll, TItemStates() << isSelected)) {
    const int index = ItemIndexOfRow(View, it->Index());
    if (index >= 0 && index < count)
      indexes.push_back(index);
  }
  return indexes;
}

int TForm1::DeleteItemIndexes(std::vector<int> Indexes)
{
  // Each item once, from the highest index down, so that no deletion moves an item still to go
  // (the rows of a shuffled play order name the items in any order).
  std::sort(Indexes.begin(), Indexes.end());
  Indexes.erase(std::unique(Indexes.begin(), Indexes.end()), Indexes.end());
  for (auto it = Indexes.rbegin(); it != Indexes.rend(); ++it)
    ActiveList->Delete(*it);
  return Indexes.empty() ? -1 : Indexes.front();
}

void TForm1::SelectOnlyRow(TListView* View, int Row)
{
  View->ClearSelection();
  if (Row < 0 || Row >= View->Items()->Count())
    return;
  TListItem* item = View->Items()->Item(Row);
  item->SetSelected(true);
  View->SetItemFocused(View->Items()->Item(Row));
  View->Items()->Item(Row)->MakeVisible(false);
  // An edit reselects after the list was refreshed: the monitor's "n/N" names the new row.
  if (Monitor)
    Monitor->RefreshItemCounter();
}

void TForm1::FinishListChange(TListView* View)
{
  RebuildPlayOrder();
  const int count = ActiveList ? ActiveList->Count() : 0;
  if (View == lvForPlay) {
    lvForPlay->Items()->SetCount(static_cast<int>(PlayOrder.size()));
    // The view the play order mirrors shows the same list.
    if (PlayOrderView && PlayOrderView != lvForPlay) {
      PlayOrderView->Items()->SetCount(count);
      PlayOrderView->Repaint();
    }
  } else if (View) {
    View->Items()->SetCount(count);
  }
  if (View)
    View->Repaint();
  // The monitor's "n/N" counts the rows the list has now.
  if (Monitor)
    Monitor->RefreshItemCounter();
}

void TForm1::acDelListExecute(TObject*)
{
  TListView* view = ItemViewOf(ActiveItemView());
  // Only the title's own lists can lose items; the CD's tracks stay.
  auto* list = dynamic_cast<TUndoPlayCardList*>(ActiveList);
  if (!view || !list || view->SelCount() == 0)
    return;
  if (MyMessageDlg("選択されているリストを削除しますか？", mtCustom, mbYesNo()) != mrYes)
    return;
  int lowest = -1;
  {
    TEditGroup group(*this, view, list, "削除");
    const std::vector<int> indexes = SelectedItemIndexes(view);
    view->ClearSelection();
    lowest = DeleteItemIndexes(indexes);
  }
  if (lowest >= 0 && list->Count() > 0)
    SelectOnlyRow(view, std::min(lowest, list->Count() - 1));
}

void TForm1::acClearListAllExecute(TObject*)
{
  TListView* view = ItemViewOf(ActiveControl());
  if (!view)
    return;
  if (MyMessageDlg("すべての項目を削除します。いいですか？", mtCustom, mbYesNo()) != mrYes)
    return;
  view->Items()->SetCount(0);
  TUndoPlayCardList* list = view == lvPhrases    ? &Package->Cards
                            : view == lvVCDTrack ? &Package->VirtualTracks
                                                 : nullptr;
  if (!list)
    return;
  TEditGroup group(*this, view, list, "全クリア");
  list->Clear();
}

void TForm1::acItemsCopyExecute(TObject*)
{
  CopyTickedItems(true);
}

int TForm1::CutItems(TListView* View)
{
  ItemClipboard->Clear();
  const std::vector<int> indexes = SelectedItemIndexes(View);
  for (int index : indexes)
    ItemClipboard->AddRec(ActiveList->Item(index));
  View->ClearSelection();
  ItemClipboardSource = PlaySource;
  return DeleteItemIndexes(indexes);
}

void TForm1::acItemsCutExecute(TObject*)
{
  TListView* view = ItemViewOf(ActiveControl());
  if (!view || !ActiveList || view->SelCount() == 0)
    return;
  int lowest = -1;
  {
    TEditGroup group(*this, view, ActiveList, "切り取り");
    lowest = CutItems(view);
  }
  if (lowest >= 0 && ActiveList->Count() > 0)
    SelectOnlyRow(view, std::min(lowest, ActiveList->Count() - 1));
}

void TForm1::PasteItems(TListView* View, bool Down)
{
  auto* list = dynamic_cast<TPlayCardList*>(ActiveList);
  // Items never travel between the item list, the virtual tracks and the CD's tracks.
  if (!View || !list || ItemClipboard->Count() == 0 || ItemClipboardSource != PlaySource)
    return;
  int index = 0;
  if (TListItem* first = View->Selected())
    index = ItemIndexOfRow(View, first->Index()) + (Down ? 1 : 0);
  index = std::max(0, std::min(index, list->Count()));
  TEditGroup group(*this, View, list, "貼り付け");
  for (int i = ItemClipboard->Count() - 1; i >= 0; --i)
    list->InsertRec(index, ItemClipboard->Item(i));
}

void TForm1::acItemsPasteExecute(TObject*)
{
  PasteItems(ItemViewOf(ActiveItemView()), KeyIsDown(VK_CONTROL));
}

void TForm1::acItemsPasteDownExecute(TObject*)
{
  PasteItems(ItemViewOf(ActiveItemView()), true);
}

void TForm1::acEditMemoExecute(TObject*)
{
  if (lvPhrases->CanFocus())
    lvPhrases->SetFocus();
  if (ActiveItemView() != lvPhrases)
    return;
  ActiveList = &Package->Cards;
  const int row = lvPhrases->ItemIndex();
  bool changed = false;
  {
    TEditGroup group(*this, lvPhrases, &Package->Cards, "編集");
    changed = EditItem(0);
  }
  // The next item is ready to be edited at once.
  if (changed && row >= 0 && row + 1 < lvPhrases->Items()->Count())
    SelectOnlyRow(lvPhrases, row + 1);
}

void TForm1::acCDPSortExecute(TObject*)
{
  TListView* view = ItemViewOf(ActiveControl());
  auto* list = dynamic_cast<TPlayCardList*>(ActiveList);
  if (!view || !list)
    return;
  if (MyMessageDlg("項目を時間順に並び替えます．よろしいか？", mtConfirmation, mbYesNo()) != mrYes)
    return;
  TEditGroup group(*this, view, list, "時間順並替");
  list->Sort();
}
