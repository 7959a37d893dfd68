/*
 * Shows a question above a tree of groups and items and returns the index of the chosen line in
 * the caller's list. The constructor turns each line into a node whose data holds that index, or
 * -1 for a group. TreeClick copies the data into ItemIndex, and OK closes the dialog only when
 * ItemIndex is not negative. IconFor supplies the item pictures from Images, with iconKeys_
 * remembering which picture belongs to which kind of file.
 */
#include "foundation/messages/myMessagesChoice.h"

#include "foundation/system/DataPath.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

// Defined next to the radio button dialog and repeated here by hand, so a changed signature must
// be changed in both places.
int LayOutListDialog(TChoiceDialog* dlg, const TDialogUnits& u, const TSize& text, TImage*& image,
                     const AnsiString& pictureFile, int listHeight);
void FitListDialog(TChoiceDialog* dlg, TControl* list, int contentWidth, int height, int minHeight);
int TreeListHeight();

namespace {

// The program's own small green mark, for items whose file is not there.
void DrawDot(TBitmap& bmp)
{
  bmp.SetSize(16, 16);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 16, 16));
  c->Brush()->SetColor(RGB(0, 160, 0));
  c->Pen()->SetColor(RGB(0, 96, 0));
  c->Ellipse(4, 4, 12, 12);
}

}  // namespace

TMessageDlgTreeNodes::TMessageDlgTreeNodes(TComponent* AOwner, const AnsiString& message,
                                           TStrings* items, int preselect,
                                           const AnsiString& helpFile,
                                           const AnsiString& pictureFile, const AnsiString& anchor)
  : TChoiceDialog(AOwner, message, helpFile, anchor),
    Images(new TImageList(16, 16)),
    iconKeys_(new TStringList)
{
  SetName("MessageDlgTreeNodes");
  // With mrNone, AddButton neither makes this the default button nor gives it a result that closes
  // the form; the click handler below decides that.
  btOK = AddButton("btOK", "OK", mrNone);
  btCancel = AddButton("btCancel", "Cancel", mrCancel);
  btHelp = AddButton("btHelp", "Help", mrNone);
  // OK closes only once an item (not a group) is the answer.
  btOK->OnClick = [this](TObject*) {
    if (ItemIndex >= 0)
      SetModalResult(mrOk);
  };
  const int listTop = LayOutListDialog(this, u_, text_, Image, pictureFile, TreeListHeight());

  TreeView1 = new TTreeView(this);
  TreeView1->SetName("TreeView1");
  TreeView1->SetParent(this);
  TreeView1->SetBounds(Message->Left(), listTop, ClientWidth() - 2 * Message->Left(),
                       TreeListHeight());
  TreeView1->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  TreeView1->SetShowRoot(false);
  TreeView1->SetRowSelect(true);
  TreeView1->SetReadOnly(true);

  // Image 0: the program's folder.
  TBitmap folder;
  // Must be added before any item icon, because group nodes refer to it by the fixed index 0.
  GetFileIconBitmap(this, GetExeDirNoSlash(), &folder, 16, 16, true);
  Images->AddMasked(&folder, clNone);
  TreeView1->SetImages(Images);

  // Taken after the layout and before the fitting, so FitListDialog cannot make the form lower
  // than the frame needs.
  const int minHeight = Height();
  TTreeNode* group = nullptr;
  TTreeNode* remembered = nullptr;
  int widest = 0;
  for (int i = 0; items && i < items->Count(); ++i) {
    const AnsiString line = items->Strings(i);
    // A line is a caption, then a file after the first comma; later commas belong to the file.
    // "Tools," opens a group, "Notes,a.txt" is an item with a file, and plain "Notes" is an item
    // without one.
    const std::size_t comma = line.find(',');
    const AnsiString caption = comma == AnsiString::npos ? line : line.substr(0, comma);
    const AnsiString file = comma == AnsiString::npos ? AnsiString() : line.substr(comma + 1);
    widest = std::max(widest, DialogTextSize(Font(), caption).cx + 48);
    if (comma != AnsiString::npos && file.empty()) {
      group = TreeView1->Items()->Add(nullptr, caption);
      group->SetImageIndex(0);
      group->SetSelectedIndex(0);
      // -1 makes a click on a group clear the answer, so OK does nothing until an item is clicked.
      group->SetData(IntItem(-1));
      continue;
    }
    // Items go under the latest group; those before the first group stand at the root. Groups do
    // not nest.
    TTreeNode* node = group ? TreeView1->Items()->AddChild(group, caption)
                            : TreeView1->Items()->Add(nullptr, caption);
    // The index counts group lines too: for "Tools,", "A,a.txt", "B,b.txt" the items carry 1 and
    // 2. A preselect of 0 would match nothing there, as groups skip the test below.
    node->SetData(IntItem(i));
    const int icon = IconFor(file);
    node->SetImageIndex(icon);
    node->SetSelectedIndex(icon);
    if (ListInt(node->Data()) == preselect)
      remembered = node;
  }
  // No lines are drawn in the tree; at the root it shows only the marks of the groups that open,
  // so that a user sees where the items are.
  TreeView1->SetShowRoot(group != nullptr);
  TreeView1->OnClick = [this](TObject*) { TreeClick(TreeView1->Selected()); };

  FitListDialog(this, TreeView1, widest, 272, minHeight);
  if (remembered) {
    // The group is opened first, so that the selected row can be seen; false opens this one level.
    if (remembered->Parent())
      remembered->Parent()->Expand(false);
    remembered->SetSelected(true);
    remembered->SetFocused(true);
  }
  OnActivate = [this](TObject*) { ProcessOnActivate(); };
  OnShow = [this](TObject*) {
    if (TreeView1->CanFocus())
      TreeView1->SetFocus();
  };
}

// Both were created without an owning component, so the form has to delete them itself.
TMessageDlgTreeNodes::~TMessageDlgTreeNodes()
{
  delete iconKeys_;
  delete Images;
}

// Pictures are shared by lower-case extension: after "a.TXT" has added one, an existing "b.txt"
// gets the same index without asking for its icon again. Empty names and files not found all share
// the "dot" picture.
int TMessageDlgTreeNodes::IconFor(const AnsiString& file)
{
  const bool exists = !file.empty() && FileExists(file);
  const AnsiString key = exists ? LowerCase(ExtractFileExt(file)) : AnsiString("dot");
  const int at = iconKeys_->IndexOf(key);
  if (at >= 0)
    return ListInt(iconKeys_->Objects(at));
  TBitmap bmp;
  if (exists)
    GetFileIconBitmap(this, file, &bmp, 16, 16, true);
  else
    DrawDot(bmp);
  const int index = Images->AddMasked(&bmp, clNone);
  // The key is stored with the index AddMasked returned, which is what the lookup above gives back
  // next time.
  iconKeys_->AddObject(key, IntItem(index));
  TreeView1->SetImages(Images);
  return index;
}

// Clicking a closed root node collapses the whole tree before opening that node, so the group
// opened earlier closes. Clicking an open group leaves it open. The node is null when nothing is
// selected, and the answer then stays as it was.
void TMessageDlgTreeNodes::TreeClick(TTreeNode* node)
{
  if (!node)
    return;
  ItemIndex = ListInt(node->Data());
  if (!node->Parent() && !node->Expanded()) {
    TreeView1->FullCollapse();
    node->Expand(true);
  }
}

int MessageDlgTreeNodes(const AnsiString& Msg, TStrings* Items, int Preselect,
                        const AnsiString& HelpFile, const AnsiString& PictureFile,
                        const AnsiString& Anchor, int Left, int Top)
{
  if (!Items)
    return -1;
  TOwnedPtr<TMessageDlgTreeNodes> dlg(
      NewForm<TMessageDlgTreeNodes>(nullptr, Msg, Items, Preselect, HelpFile, PictureFile, Anchor));
  // A Top of -1 keeps the vertical position that FitListDialog worked out, while a Left of -1 is
  // centred by PlaceAt.
  dlg->PlaceAt(Left, Top == -1 ? dlg->Top() : Top);
  // -1 covers a cancel, the close box and, above, a null list.
  return dlg->ShowModal() == mrOk ? dlg->ItemIndex : -1;
}

int MessageDlgTreeNodes(const AnsiString& Msg, TStrings* Items, int Preselect,
                        const AnsiString& HelpFile, const AnsiString& PictureFile,
                        const AnsiString& Anchor)
{
  return MessageDlgTreeNodes(Msg, Items, Preselect, HelpFile, PictureFile, Anchor, -1, -1);
}
