// TdgItemFilter: the remote-control menu page (mode 23): entries moved between the available
// list and the set list, ordered in the set list.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cstdint>

namespace {

// The row's data pointer carries a plain number, not an address, so it must not be dereferenced or
// freed. This undoes the cast made in AddOffered and AddChosen; intptr_t bridges the differing
// widths of int and pointer.
int DataOf(const TListItem* item)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(item->Data()));
}

// Makes a report view look like a simple list: one column, no header. Single selection lets the
// handlers treat ItemIndex as the row meant, and the selection stays visible when the focus moves
// to a button.
void PrepareList(TListView* list)
{
  list->SetViewStyle(vsReport);
  list->SetShowColumnHeaders(false);
  list->Columns()->Add()->SetWidth(200);
  list->SetHideSelection(false);
  list->SetMultiSelect(false);
  list->SetRowSelect(true);
  list->SetReadOnly(true);
  list->SetDragMode(dmAutomatic);
}

}  // namespace

void TdgItemFilter::BuildPopupMenuPage()
{
  tsPopupMenuPanel = NewPage("tsPopupMenuPanel");
  TTabSheet* p = tsPopupMenuPanel;
  Panel15 = NewControl<TPanel>(this, p, "Panel15", 0, 0, 592, 32);
  Panel15->SetAlign(alTop);
  Panel15->SetCaption("利用できる項目                       設定されている項目");
  Panel15->SetAlignment(taLeftJustify);
  Button27 = NewControl<TButton>(this, Panel15, "Button27", 500, 4, 80, 24);
  Button27->SetCaption("キャンセル");
  Button27->SetCancel(true);
  Button27->SetModalResult(mrCancel);
  lvPopupMenuSrc = NewControl<TListView>(this, p, "lvPopupMenuSrc", 0, 32, 230, 400);
  lvPopupMenuSrc->SetAlign(alLeft);
  Panel14 = NewControl<TPanel>(this, p, "Panel14", 230, 32, 100, 400);
  Panel14->SetAlign(alLeft);
  Panel14->SetBevelOuter(bvNone);
  lvPopupMenuDst = NewControl<TListView>(this, p, "lvPopupMenuDst", 330, 32, 262, 400);
  lvPopupMenuDst->SetAlign(alClient);
  // Holds the address of the form's field, so the loop below can create each button and store it
  // in its member.
  struct Btn {
    TButton** button;
    const char* name;
    const char* caption;
    int top;
  };
  const Btn buttons[] = {
      {&Button26, "Button26", "設定", 8},      {&Button24, "Button24", "上へ", 60},
      {&Button25, "Button25", "下へ", 92},     {&Button22, "Button22", "追加 -->", 144},
      {&Button23, "Button23", "<-- 取消", 176}, {&Button28, "Button28", "<-- 全消", 228},
  };
  for (const Btn& b : buttons) {
    *b.button = NewControl<TButton>(this, Panel14, b.name, 10, b.top, 80, 25);
    (*b.button)->SetCaption(b.caption);
  }
  // Enter accepts the set list through this button.
  Button26->SetDefault(true);
  Button26->SetModalResult(mrOk);
  PrepareList(lvPopupMenuSrc);
  PrepareList(lvPopupMenuDst);
  // Set for the available list alone; the set list keeps the order the user gives it.
  lvPopupMenuSrc->SetSortType(stData);

  Button22->OnClick = [this](TObject* s) { Button22Click(s); };
  Button23->OnClick = [this](TObject* s) { Button23Click(s); };
  Button24->OnClick = [this](TObject* s) { Button24Click(s); };
  Button25->OnClick = [this](TObject* s) { Button25Click(s); };
  Button28->OnClick = [this](TObject* s) { Button28Click(s); };
  // The set list alone gets drop handlers here; rows return to the available list through Button23
  // and Button28.
  lvPopupMenuDst->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                      bool& a) { lvPopupMenuDstDragOver(s, src, x, y, st, a); };
  lvPopupMenuDst->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    lvPopupMenuDstDragDrop(s, src, x, y);
  };
}

// Moves a row by deleting it and creating a copy, within one list or between the two, and leaves
// the copy selected. TargetIndex is the place after the removal: in A B C, moving 0 to 2 gives B C
// A, and moving 2 to 0 gives C A B. A source index out of range does nothing, so a missing
// selection of -1 may be passed in.
void TdgItemFilter::MovePopupRow(TListView* Source, int SourceIndex, TListView* Target,
                                 int TargetIndex)
{
  if (Source == Target && TargetIndex == SourceIndex)
    return;
  if (SourceIndex < 0 || SourceIndex >= Source->Items()->Count())
    return;
  TListItem* from = Source->Items()->Item(SourceIndex);
  // Everything is copied out first, because the item is gone after Delete.
  const AnsiString caption = from->Caption();
  void* data = from->Data();
  const int image = from->ImageIndex();
  // The place is limited to the rows the target has before the row leaves its source.
  const int count = Target->Items()->Count();
  // An empty target gets 0 separately, since its upper bound of -1 would be invalid for clamp. An
  // index equal to the count is drawn back to the last row, so the new row goes in before it.
  const int at = count == 0 ? 0 : std::clamp(TargetIndex, 0, count - 1);
  Source->Items()->BeginUpdate();
  Target->Items()->BeginUpdate();
  Source->Items()->Delete(SourceIndex);
  // Within one list the deletion has shortened the target, so the last place can now equal the
  // count; Add takes that case.
  TListItem* row = at >= Target->Items()->Count() ? Target->Items()->Add()
                                                  : Target->Items()->Insert(at);
  row->SetCaption(caption);
  row->SetData(data);
  row->SetImageIndex(image);
  Target->Items()->EndUpdate();
  Source->Items()->EndUpdate();
  // The available list sorts by data: once a row has been put into it, it keeps itself in
  // caption order.
  if (Target == lvPopupMenuSrc) {
    srcSorted_ = true;
    lvPopupMenuSrc->AlphaSort();
  }
  // The row is addressed by its pointer, since the sort may have given it a different index.
  // Leaving it selected lets repeated clicks on the up and down buttons carry the same row along.
  Target->ClearSelection();
  row->SetSelected(true);
  row->SetFocused(true);
}

// Does its own append instead of calling MovePopupRow, which would limit the index to the last row
// and put the new one before it.
void TdgItemFilter::Button22Click(TObject*)
{
  const int index = lvPopupMenuSrc->ItemIndex();
  if (index < 0)
    return;
  // Appended after the last row: the insert index past the end lands on the last place.
  TListItem* from = lvPopupMenuSrc->Items()->Item(index);
  const AnsiString caption = from->Caption();
  void* data = from->Data();
  const int image = from->ImageIndex();
  lvPopupMenuSrc->Items()->Delete(index);
  TListItem* row = lvPopupMenuDst->Items()->Add();
  row->SetCaption(caption);
  row->SetData(data);
  row->SetImageIndex(image);
  lvPopupMenuDst->ClearSelection();
  row->SetSelected(true);
}

void TdgItemFilter::Button23Click(TObject*)
{
  const int index = lvPopupMenuDst->ItemIndex();
  if (index < 0)
    return;
  // The index passed hardly matters: a row put into the available list is sorted into place
  // afterwards.
  MovePopupRow(lvPopupMenuDst, index, lvPopupMenuSrc, lvPopupMenuSrc->Items()->Count());
}

void TdgItemFilter::Button24Click(TObject*)
{
  const int index = lvPopupMenuDst->ItemIndex();
  // The first row has nowhere to go, and -1 for no selection fails the same test.
  if (index > 0)
    MovePopupRow(lvPopupMenuDst, index, lvPopupMenuDst, index - 1);
}

void TdgItemFilter::Button25Click(TObject*)
{
  const int index = lvPopupMenuDst->ItemIndex();
  // Needs a row below the selected one, so the last row stays put.
  if (index >= 0 && index < lvPopupMenuDst->Items()->Count() - 1)
    MovePopupRow(lvPopupMenuDst, index, lvPopupMenuDst, index + 1);
}

void TdgItemFilter::Button28Click(TObject*)
{
  // Runs from the end, so a deletion does not shift the rows still to be moved.
  for (int i = lvPopupMenuDst->Items()->Count() - 1; i >= 0; --i)
    MovePopupRow(lvPopupMenuDst, i, lvPopupMenuSrc, lvPopupMenuSrc->Items()->Count());
}

// Accepts a drop on an existing row only; within the set list it must not be the selected row,
// which is the one being dragged. Blank space is refused, so an empty set list receives its first
// row through Button22.
void TdgItemFilter::lvPopupMenuDstDragOver(TObject*, TObject* Source, int X, int Y, TDragState,
                                           bool& Accept)
{
  TListItem* under = lvPopupMenuDst->GetItemAt(X, Y);
  if (Source == lvPopupMenuDst)
    Accept = under && !under->Selected();
  else if (Source == lvPopupMenuSrc)
    Accept = under != nullptr;
  else
    Accept = false;
}

// The dropped row takes the index of the row under the pointer. Coming from the available list
// onto row 1, it becomes row 1 and the old one moves to 2, even when that was the last row.
void TdgItemFilter::lvPopupMenuDstDragDrop(TObject*, TObject* Source, int X, int Y)
{
  auto* from = dynamic_cast<TListView*>(Source);
  TListItem* under = lvPopupMenuDst->GetItemAt(X, Y);
  if (!from || !under)
    return;
  MovePopupRow(from, from->ItemIndex(), lvPopupMenuDst, under->Index());
}

// Data travels with the row through later moves, so the same number comes back from ChosenData
// once the row is in the set list.
void TdgItemFilter::AddOffered(const AnsiString& Caption, int Data, int Image)
{
  TListItem* row = lvPopupMenuSrc->Items()->Add();
  row->SetCaption(Caption);
  row->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(Data)));
  // The index refers to the main window's title images, which FormCreate attaches to both lists.
  row->SetImageIndex(Image);
}

void TdgItemFilter::AddChosen(const AnsiString& Caption, int Data, int Image)
{
  TListItem* row = lvPopupMenuDst->Items()->Add();
  row->SetCaption(Caption);
  row->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(Data)));
  row->SetImageIndex(Image);
}

int TdgItemFilter::ChosenCount() const
{
  return lvPopupMenuDst->Items()->Count();
}

// Index runs from 0 to ChosenCount() - 1 in the order shown, which is the order the user arranged.
AnsiString TdgItemFilter::ChosenCaption(int Index) const
{
  return lvPopupMenuDst->Items()->Item(Index)->Caption();
}

// Returns the number given to AddOffered or AddChosen; the caption plays no part in identifying an
// entry.
int TdgItemFilter::ChosenData(int Index) const
{
  return DataOf(lvPopupMenuDst->Items()->Item(Index));
}
