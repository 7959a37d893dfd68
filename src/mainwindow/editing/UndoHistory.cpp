// TForm1: undo and redo by groups, the history menus, showing the item an undo touched, the
// title's modified state with the save and undo controls, and clearing the trapping tags.
#include "mainwindow/PlayU.h"

#include "foundation/text/Strings.h"
#include "platform/sys/Application.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/PlayPackage.h"

#include <memory>
#include <string>

namespace {

// Entries of a history menu before it starts a new column.
constexpr int kHistoryColumnRows = 33;

// A step of the history in the user's words: the list records each step under its operation's
// own name ("Delete (2)"), which is no word of the menu. Longer names come before the names
// they begin with.
AnsiString ShownUndoCaption(const AnsiString& Caption)
{
  static const struct {
    const char* Name;
    const char* Shown;
  } names[] = {{"SortStartPos", "時間順に並べ替え"},
               {"ExchangeItems", "入れ替え"},
               {"InsertItem", "挿入"},
               {"InsertRec", "挿入"},
               {"Insert", "挿入"},
               {"Picture", "画像"},
               {"MainText", "メインテキスト"},
               {"SubText", "サブテキスト"},
               {"DataText", "タグ"},
               {"StartPos", "開始位置"},
               {"EndPos", "終了位置"},
               {"Object", "番号"},
               {"TimeFormat", "時間形式"},
               {"AddRec", "追加"},
               {"Add", "追加"},
               {"Clear", "すべて削除"},
               {"Delete", "削除"},
               {"Exchange", "入れ替え"},
               {"Sort", "並べ替え"},
               {"Assign", "置き換え"}};
  // After the group's caption in brackets, found by whole characters; the name is ASCII. The
  // first byte of a text is never a trail byte.
  const int close = !Caption.empty() && Caption[0] == '[' ? AnsiPos("] ", Caption) : 0;
  const std::size_t at = close > 0 ? static_cast<std::size_t>(close) + 1 : 0;
  for (const auto& n : names) {
    const std::size_t length = std::char_traits<char>::length(n.Name);
    if (Caption.compare(at, length, n.Name) != 0)
      continue;
    const std::size_t end = at + length;
    if (end < Caption.size() && Caption[end] != ' ')  // ASCII: the name ends at a blank
      continue;
    return Caption.substr(0, at) + n.Shown + Caption.substr(end);
  }
  return Caption;
}

}  // namespace

TUndoPlayCardList* TForm1::ShownUndoList()
{
  TTabSheet* page = pcPlayerList->ActivePage();
  if (page == tsPhrSheet)
    return &Package->Cards;
  if (page == tsVCDTrack)
    return &Package->VirtualTracks;
  return nullptr;
}

void TForm1::acUndoExecute(TObject*)
{
  TUndoPlayCardList* list = ShownUndoList();
  if (!(PanelLayout & 2) || !list)
    return;
  list->GroupUndo();
  RefreshAfterUndo(list);
}

void TForm1::acRedoExecute(TObject*)
{
  TUndoPlayCardList* list = ShownUndoList();
  if (!(PanelLayout & 2) || !list)
    return;
  list->GroupRedo();
  RefreshAfterUndo(list);
}

void TForm1::FillUndoHistory(TMenuItem* Parent, TUndoPlayCardList* List)
{
  Parent->Clear();
  // A history without entries is offered greyed, not as an empty sub-menu.
  if (Parent->Parent())
    Parent->SetEnabled(List && List->GroupUndoCount() > 0);
  if (!List)
    return;
  for (int i = 0; i < List->GroupUndoCount(); ++i) {
    TMenuItem* item = new TMenuItem(this);
    item->SetCaption(ShownUndoCaption(List->GetGroupUndoCaption(i)));
    item->SetTag(i);
    // The groups an undo would take back.
    item->SetChecked(i <= List->GroupUndoIndex);
    if (i > 0 && i % kHistoryColumnRows == 0)
      item->SetBreak(mbBreak);
    item->OnClick = [this](TObject* s) { GoToUndoGroup(static_cast<TMenuItem*>(s)); };
    Parent->Add(item);
  }
}

void TForm1::sbGroupUndoListClick(TObject* Sender)
{
  TUndoPlayCardList* list = ShownUndoList();
  if (!list || list->UndoCount() == 0)
    return;
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(this));
  FillUndoHistory(menu->Items(), list);
  UndoHistoryMenu = menu.get();
  PopupMenuUnder(menu.get(), dynamic_cast<TControl*>(Sender));
  // The chosen entry's command runs before the menu goes.
  Application->ProcessMessages();
  UndoHistoryMenu = nullptr;
}

void TForm1::GoToUndoGroup(TMenuItem* Item)
{
  TUndoPlayCardList* list = ShownUndoList();
  if (!Item || !list)
    return;
  list->SyncGroupUndo();
  const int target = Item->Tag();
  if (target == list->GroupUndoIndex || target < 0 || target >= list->GroupUndoCount())
    return;
  if (target < list->GroupUndoIndex) {
    // The chosen group is taken back too.
    while (target <= list->GroupUndoIndex) {
      const int before = list->GroupUndoIndex;
      list->GroupUndo();
      if (list->GroupUndoIndex == before)
        break;
    }
  } else {
    while (target > list->GroupUndoIndex) {
      const int before = list->GroupUndoIndex;
      list->GroupRedo();
      if (list->GroupUndoIndex == before)
        break;
    }
  }
  RefreshAfterUndo(list);
}

void TForm1::RefreshAfterUndo(TPlayCards* List)
{
  TListView* view = List == &Package->VirtualTracks ? lvVCDTrack
                    : List == &Package->Cards       ? lvPhrases
                                                    : nullptr;
  if (!view)
    return;
  auto* undo = static_cast<TUndoPlayCardList*>(List);
  view->Items()->SetCount(List->Count());
  int row = undo->NextRedoIndex();
  if (row < 0 || row >= view->Items()->Count()) {
    TListItem* selected = view->Selected();
    row = selected ? selected->Index() : 0;
  }
  view->ClearSelection();
  if (row < view->Items()->Count()) {
    view->Items()->Item(row)->MakeVisible(false);
    view->Items()->Item(row)->SetSelected(true);
  }
  view->Repaint();
  if (List == ActiveList)
    RebuildPlayOrder();
  IsTitleModified();
}

bool TForm1::IsTitleModified()
{
  const bool modified =
      (DataState & dstTitleOpen) &&
      (TitleEdited || Package->Cards.UndoIndex >= 0 || Package->VirtualTracks.UndoIndex >= 0);
  // In the exercises the save and undo controls belong to the mode.
  if (UsingMode != 0 && UsingMode != 1)
    return modified;
  acFileSave->SetVisible(modified);
  // Saving is offered exactly while there is something to save.
  acFileOverWrite->SetEnabled(modified);
  sbFileSave->SetEnabled(modified);
  if (!acUndo || !acRedo)
    return modified;
  acUndo->SetEnabled(false);
  acRedo->SetEnabled(false);
  TUndoPlayCardList* list = ShownUndoList();
  if ((PanelLayout & 2) && list) {
    acUndo->SetEnabled(list->UndoIndex >= 0 && list->UndoCount() > 0);
    acRedo->SetEnabled(list->UndoIndex + 1 < list->UndoCount());
  }
  return modified;
}

bool TForm1::ClearTrapping(TPlayPackage* Pkg)
{
  if (!Pkg)
    return false;
  TPlayCardList& items = Pkg->Cards;
  for (int i = 0; i < items.Count(); ++i) {
    AnsiString data = items.Item(i).DataText;
    for (const char* tag : {"TRD", "TRW", "TRC"})
      data = SetCommaTextValue(data, tag, "");
    items.SetDataText(i, data);
  }
  return false;
}
