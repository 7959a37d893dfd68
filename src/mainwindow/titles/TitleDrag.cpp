// TForm1: dragging titles from the list onto a storage folder, and folders within the tree.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessages.h"
#include "mainwindow/titles/FolderTree.h"
#include "platform/text/Format.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"

// Dragging over the tree expands the folder under the pointer, so nested folders can be reached in
// mid-drag, and a drop is accepted on a node other than the selected one. A drop from the list
// only opens a menu at that spot, while a dragged folder is moved after a confirmation. Pressing
// the mouse in the list records the left-button point and allows the context menu only when
// something is selected.
void TForm1::tvTitlesDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept)
{
  TTreeNode* node = tvTitles->GetNodeAt(X, Y);
  if (node && node->HasChildren())
    node->Expand(false);
  Accept = (Source == lvTitles || Source == tvTitles) && node && node != tvTitles->Selected();
}

void TForm1::tvTitlesDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TTreeNode* target = tvTitles->GetNodeAt(X, Y);
  TTreeNode* selected = tvTitles->Selected();
  if (!target || !selected || target == selected)
    return;
  if (Source == lvTitles) {
    // The target is set only for the duration of Popup and cleared as soon as it returns.
    TitleDropTarget = target;
    const TPoint at = tvTitles->ClientToScreen(TPoint(X, Y));
    pmTitleDrop->Popup(at.x, at.y);
    TitleDropTarget = nullptr;
    return;
  }
  if (Source != tvTitles)
    return;
  const AnsiString ask = Format("フォルダ < %S > を < %S > に移動します。よろしいか？",
                                {GetFullNodePath(selected), GetFullNodePath(target)});
  if (MyMessageDlg(ask, mtCustom, mbYesNo()) != mrYes)
    return;
  // The old path must be taken before the move, because the same node is asked for its path again
  // afterwards.
  const AnsiString oldPath = DiscTitleDir + FolderNodePath(selected);
  if (!::MoveStorageFolder(selected, target, DiscTitleDir))
    MyMessageDlg("失敗しました", mtWarning, mbOKOnly());
  else
    FollowMovedFolder(oldPath, DiscTitleDir + FolderNodePath(selected));
}

void TForm1::lvTitlesMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  pmTitles->SetAutoPopup(lvTitles->SelCount() > 0);
  if (Button == mbLeft)
    TitlesPressPoint = TPoint(X, Y);
}
