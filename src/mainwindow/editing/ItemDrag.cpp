// TForm1: moving items by dragging their rows within the item list or the virtual-track list, and
// the item list's row selection.
#include "mainwindow/PlayU.h"

#include "mainwindow/editing/EditGroup.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "seams/IMonitor.h"
#include "titledata/phrases/PlayCardList.h"

#include <algorithm>
#include <cstdint>

void TForm1::xlvPhrasesDragOver(TObject* Sender, TObject* Source, int, int Y, TDragState State,
                                bool& Accept)
{
  // Rows move within their own list only: items never travel between list kinds.
  TListView* view = ItemViewOf(Sender);
  Accept = view && Source == Sender;
  if (!Accept || State == dsDragLeave)
    return;
  // The release may have happened where the list never heard of it.
  if (!KeyIsDown(VK_LBUTTON)) {
    view->EndDrag(false);
    Accept = false;
    return;
  }
  // Near an edge the list scrolls one row that way.
  TCanvas* canvas = view->Canvas();
  canvas->Font()->Assign(*view->Font());
  const int line = canvas->TextHeight("T");
  TListItem* top = view->TopItem();
  if (!top)
    return;
  const int topRow = top->Index();
  const int count = view->Items()->Count();
  if (Y < line) {
    if (topRow > 0)
      view->Items()->Item(topRow - 1)->MakeVisible(false);
  } else if (Y > view->ClientHeight() - line) {
    view->Items()->Item(std::min(topRow + view->VisibleRowCount(), count - 1))->MakeVisible(false);
  }
}

void TForm1::xlvPhrasesDragDrop(TObject* Sender, TObject* Source, int X, int Y)
{
  TListView* view = ItemViewOf(Sender);
  if (!view || Source != Sender || !ActiveList)
    return;
  TListItem* target = view->GetItemAt(X, Y);
  if (!target)
    return;
  const int targetRow = target->Index();
  target->SetDropTarget(false);
  if (target->Selected())
    return;
  int above = 0;
  for (TListItem* it = view->GetNextItem(nullptr, sdAll, TItemStates() << isSelected); it;
       it = view->GetNextItem(it, sdAll, TItemStates() << isSelected))
    if (it->Index() < targetRow)
      ++above;
  // The cut and the paste are one step of undo: the rows land just before the target, in their
  // old order.
  TEditGroup group(*this, view, ActiveList, "移動");
  CutItems(view);
  view->Items()->SetCount(ActiveList->Count());
  SelectOnlyRow(view, targetRow - above);
  PasteItems(view, false);
}

void TForm1::lvPhrasesEndDrag(TObject*, TObject*, int, int)
{
  lvPhrases->SetDropTarget(nullptr);
}

void TForm1::xlvPhrasesCompare(TObject*, TListItem* Item1, TListItem* Item2, int, int& Compare)
{
  const auto a = reinterpret_cast<std::intptr_t>(Item1->Data());
  const auto b = reinterpret_cast<std::intptr_t>(Item2->Data());
  Compare = a < b ? -1 : a > b ? 1 : 0;
}

void TForm1::lvPhrasesSelectItem(TObject*, TListItem* Item, bool Selected)
{
  if (!Item || !Selected || !Monitor)
    return;
  // The monitor's counter tells which phrase is selected, however the selection moved.
  if (Monitor->IsMonitorVisible())
    Monitor->RefreshItemCounter();
  if (lvPhrases->SelCount() > 0 && Monitor->PinpointMuteOn())
    Monitor->MuteBySpeaker(Item->Index());
}
