// TfrmPosterOpeImage: the poster board's page browser.
#include "dialogue/board/dlgPosterOpeImage.h"

#include "dialogue/board/PosterPageFiles.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/ImageList.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/ToolBar.h"
#include "titledata/program/PlayFFolders.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The Play.ini section under which the window's place and the tree width are kept. FormCreate
// reads it and FormClose writes it, so both must use the same section and key names.
const char* const kSection = "ポスター";
const char* const kChooseFolder = "目的のフォルダを選択しましょう";

AnsiString PlayIniFile()
{
  return DataDir() + "Play.ini";
}

void Note(const AnsiString& Text)
{
  MyMessageDlg(Text, mtInformation, TMsgDlgButtons() << mbOK);
}

// Anything but Yes counts as a refusal, so callers need to test only for true before they
// overwrite or delete.
bool Confirmed(const AnsiString& Text)
{
  return MyMessageDlg(Text, mtConfirmation, TMsgDlgButtons() << mbYes << mbCancel) == mrYes;
}

// Both paths are made absolute and lose a trailing backslash before the comparison, so spelling
// differences do not make one folder look like two. MovePosterPage uses the same test to decide
// that a page is already in place.
bool SameFolder(const AnsiString& A, const AnsiString& B)
{
  return SameFileName(ExpandFileName(ExcludeTrailingBackslash(A)),
                      ExpandFileName(ExcludeTrailingBackslash(B)));
}

// A typed name that names one folder entry as it is typed (Windows would drop trailing dots
// and blanks, and the tree would then show a name the disk does not have).
bool IsPlainName(const AnsiString& Name)
{
  // This guards folder names, which go straight to ForceDirectories or RenameFile. Page names need
  // no such check here because RenamePosterPage makes the same test itself.
  return IsValidWinName(Name) && TrimNameEnd(Name) == Name;
}

// The path with the folder From at its start moved to To ("From\x" -> "To\x").
AnsiString Rebased(const AnsiString& Path, const AnsiString& From, const AnsiString& To)
{
  // A path outside From comes back unchanged. With From "C:\p\a", To "C:\p\b" and Path "C:\p\a\x",
  // the rest is "\x" and the result "C:\p\b\x"; for From itself the rest is empty and the result
  // is To. From must not end in a backslash, or the cut would swallow the separator.
  if (!IsPathInFolder(From, Path))
    return Path;
  const AnsiString rest = ExpandFileName(Path).substr(ExpandFileName(From).size());
  return To + rest;
}

}  // namespace

// Builds the controls and wires their events to the methods below; no folder is read yet.
// FormCreate later sets sizes and button states, and FillFolderTree fills the tree and the list.
// From then on the selected tree node decides which folder the list shows, and CurrentFolder
// remembers it so that repeated requests for one folder cost nothing.
TfrmPosterOpeImage::TfrmPosterOpeImage(TComponent* AOwner) : TForm(AOwner)
{
  SetName("frmPosterOpeImage");
  SetCaption("ポスターページファイル");
  SetBorderStyle(bsSizeable);
  Font()->SetName("ＭＳ Ｐゴシック");
  Font()->SetHeight(-12);
  // NodeFolder puts every tree path behind this folder and relies on it having no backslash at the
  // end.
  PageFolder = PosterPageFolder();

  auto* top = NewControl<TPanel>(this, this, "pnPosterOpeImageTop", 0, 0, 600, 30);
  top->SetAlign(alTop);
  top->SetBevelOuter(bvNone);
  top->SetCaption("");
  CoolBar2 = NewControl<TCoolBar>(this, top, "CoolBar2", 520, 0, 80, 30);
  CoolBar2->SetAlign(alRight);
  ToolBar16 = NewControl<TToolBar>(this, CoolBar2, "ToolBar16", 0, 0, 76, 26);
  ToolBar16->SetShowCaptions(true);
  ToolBar16->SetFlat(true);
  ToolButton141 = NewToolButton(this, ToolBar16, "ToolButton141", "閉じる", "窓をとじる",
                                [this](TObject* s) { ToolButton141Click(s); });
  CoolBar2->Bands()->Add()->SetControl(ToolBar16);
  CoolBar1 = NewControl<TCoolBar>(this, top, "CoolBar1", 0, 0, 520, 30);
  CoolBar1->SetAlign(alClient);
  ToolBar7 = NewControl<TToolBar>(this, CoolBar1, "ToolBar7", 0, 0, 516, 26);
  ToolBar7->SetShowCaptions(true);
  ToolBar7->SetFlat(true);
  ToolButton140 = NewToolButton(this, ToolBar7, "ToolButton140", "   フォルダ新規作成    ",
                                "新規フォルダを作成", [this](TObject* s) { ToolButton140Click(s); });
  ToolButton139 = NewToolButton(this, ToolBar7, "ToolButton139", "フォルダ削除", "フォルダを削除",
                                [this](TObject* s) { ToolButton139Click(s); });
  tbPosterOpeImgOpen = NewToolButton(this, ToolBar7, "tbPosterOpeImgOpen", "ポスター開く",
                                     "ポスター開く",
                                     [this](TObject* s) { tbPosterOpeImgOpenClick(s); });
  tbPosterOpeImgDel = NewToolButton(this, ToolBar7, "tbPosterOpeImgDel", "ポスター削除",
                                    "ファイルを削除",
                                    [this](TObject* s) { tbPosterOpeImgDelClick(s); });
  CoolBar1->Bands()->Add()->SetControl(ToolBar7);

  tvPosterOpeImage = NewControl<TTreeView>(this, this, "tvPosterOpeImage", 0, 30, 120, 400);
  tvPosterOpeImage->SetAlign(alLeft);
  tvPosterOpeImage->SetHideSelection(false);
  tvPosterOpeImage->SetReadOnly(false);
  // A click that changes the selection can reach ShowFolder through both OnClick and OnChange. The
  // second call finds CurrentFolder already set and returns.
  tvPosterOpeImage->OnClick = [this](TObject* s) { tvPosterOpeImageClick(s); };
  tvPosterOpeImage->OnChange = [this](TObject* s, TTreeNode* n) { tvPosterOpeImageChange(s, n); };
  tvPosterOpeImage->OnEditing = [this](TObject* s, TTreeNode* n, bool& a) {
    tvPosterOpeImageEditing(s, n, a);
  };
  tvPosterOpeImage->OnEdited = [this](TObject* s, TTreeNode* n, AnsiString& t) {
    tvPosterOpeImageEdited(s, n, t);
  };
  tvPosterOpeImage->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                        bool& a) { tvPosterOpeImageDragOver(s, src, x, y, st, a); };
  tvPosterOpeImage->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    tvPosterOpeImageDragDrop(s, src, x, y);
  };
  // A folder is dragged once the pointer moves off its node with the button held.
  tvPosterOpeImage->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState sh, int x, int y) {
    // A double click or a press on empty space starts no drag.
    if (b == mbLeft && !sh.Contains(ssDouble) && tvPosterOpeImage->GetNodeAt(x, y))
      tvPosterOpeImage->BeginDrag(false);
  };
  Splitter1 = NewControl<TSplitter>(this, this, "Splitter1", 120, 30, 3, 400);
  Splitter1->SetAlign(alLeft);

  // thumbnails_ owns the image list; ilPosterOpeImage is only a plain pointer to it and must not
  // be deleted.
  thumbnails_ = std::make_unique<TImageList>(100, 63);
  ilPosterOpeImage = thumbnails_.get();
  lvPosterOpeImage = NewControl<TListView>(this, this, "lvPosterOpeImage", 123, 30, 477, 400);
  lvPosterOpeImage->SetDragMode(dmAutomatic);
  lvPosterOpeImage->OnSelectItem = [this](TObject* s, TListItem* i, bool sel) {
    lvPosterOpeImageSelectItem(s, i, sel);
  };
  lvPosterOpeImage->OnDblClick = [this](TObject* s) { lvPosterOpeImageDblClick(s); };
  lvPosterOpeImage->OnEdited = [this](TObject* s, TListItem* i, AnsiString& t) {
    lvPosterOpeImageEdited(s, i, t);
  };

  OnMouseWheelDown = [this](TObject*, TShiftState, const TPoint& p, bool& h) {
    FormMouseWheel(true, p, h);
  };
  OnMouseWheelUp = [this](TObject*, TShiftState, const TPoint& p, bool& h) {
    FormMouseWheel(false, p, h);
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// The thumbnails go before the form's controls: the list lets go of them first.
TfrmPosterOpeImage::~TfrmPosterOpeImage()
{
  lvPosterOpeImage->SetLargeImages(nullptr);
}

// Sets up the list and restores the window from Play.ini. Every value read is forced into a range
// that fits the present screen, so a place saved on a larger screen still gives a window that can
// be reached.
void TfrmPosterOpeImage::FormCreate(TObject*)
{
  lvPosterOpeImage->SetAlign(alClient);
  lvPosterOpeImage->SetViewStyle(vsIcon);
  lvPosterOpeImage->SetLargeImages(ilPosterOpeImage);
  lvPosterOpeImage->SetMultiSelect(true);
  ilPosterOpeImage->SetWidth(100);
  ilPosterOpeImage->SetHeight(63);
  ilPosterOpeImage->SetMasked(false);

  ForceDirectories(DataFolder());
  TIniFile ini(PlayIniFile());
  const int sw = Screen->Width(), sh = Screen->Height();
  // std::clamp needs an upper bound that is not below the lower one, which the std::max ensures.
  auto read = [&](const char* key, int def, int low, int high) {
    return std::clamp(ini.ReadInteger(kSection, key, def), low, std::max(low, high));
  };
  // The size is read before the position because the position's limit depends on it. On a screen
  // 1920 wide the default width is 1440 and Left may run from 0 to 480, so a saved Left of 1500
  // becomes 480. The tree gets at most half the width, here 720.
  const int w = read("Width", sw * 3 / 4, 0, sw);
  const int h = read("Height", sh * 3 / 4, 0, sh);
  const int l = read("Left", sw / 8, 0, sw - w);
  const int t = read("Top", sh / 8, 0, sh - h);
  const int tv = read("TVWidth", 120, 0, w / 2);
  SetBounds(l, t, w, h);
  tvPosterOpeImage->SetWidth(tv);

  // Nothing is selected yet; UpdateFileButtons turns these on once a page is.
  tbPosterOpeImgOpen->SetEnabled(false);
  tbPosterOpeImgDel->SetEnabled(false);
}

void TfrmPosterOpeImage::FormClose(TObject*, TCloseAction&)
{
  // The ini file can be written only if its folder exists, so the folder is made first.
  ForceDirectories(DataFolder());
  TIniFile ini(PlayIniFile());
  ini.WriteInteger(kSection, "Left", Left());
  ini.WriteInteger(kSection, "Top", Top());
  ini.WriteInteger(kSection, "Width", Width());
  ini.WriteInteger(kSection, "Height", Height());
  ini.WriteInteger(kSection, "TVWidth", tvPosterOpeImage->Width());
}

void TfrmPosterOpeImage::SetBarsPicture(const TBitmap* Picture)
{
  // Without a picture both bars keep what they have.
  if (!Picture)
    return;
  CoolBar1->SetBitmap(Picture);
  CoolBar2->SetBitmap(Picture);
}

// Rebuilds the tree from the disk and shows the page folder in the list. ListPosterPageFolders
// gives each folder before those below it, so a parent's node is already in byPath when its child
// comes.
void TfrmPosterOpeImage::FillFolderTree()
{
  ForceDirectories(PageFolder);
  TTreeNodes* nodes = tvPosterOpeImage->Items();
  tvPosterOpeImage->SetImages(TitleImages);
  nodes->BeginUpdate();
  nodes->Clear();
  TTreeNode* root = nodes->AddChild(nullptr, "home");
  root->SetImageIndex(155);
  root->SetSelectedIndex(100);
  TStringList folders;
  ListPosterPageFolders(PageFolder, &folders);
  std::map<AnsiString, TTreeNode*> byPath;
  for (int i = 0; i < folders.Count(); ++i) {
    const AnsiString rel = folders[i];
    // LastDelimiter counts from 1 and gives 0 when there is no backslash. For "a\b" cut is 2: the
    // parent key is the first 1 character, "a", and the node text starts at offset 2, "b". For "a"
    // cut is 0, so the node hangs on the root with its whole name.
    const int cut = LastDelimiter("\\", rel);
    TTreeNode* parent = root;
    if (cut > 0) {
      auto it = byPath.find(rel.substr(0, static_cast<std::size_t>(cut - 1)));
      if (it != byPath.end())
        parent = it->second;
    }
    TTreeNode* node = nodes->AddChild(parent, rel.substr(static_cast<std::size_t>(cut)));
    node->SetImageIndex(154);
    node->SetSelectedIndex(100);
    byPath[rel] = node;
  }
  nodes->EndUpdate();
  tvPosterOpeImage->FullExpand();
  // ShowFolder does nothing for the folder already shown. Passing the empty name first resets
  // CurrentFolder, so the next call reads the page folder again even if it was on show before.
  ShowFolder("");
  ShowFolder(PageFolder);
  // The tree shows which folder the list holds, and the folder tools act on it.
  tvPosterOpeImage->SetSelected(root);
}

// Climbs from the node to the root and puts each text in front of the path. For b below a below
// the root, path grows from "\b" to "\a\b". The loop stops before the root, whose text "home" is
// only a label, so the root gives PageFolder itself. The node texts must therefore match the
// folder names on disk. No node gives an empty name.
AnsiString TfrmPosterOpeImage::NodeFolder(TTreeNode* Node) const
{
  if (!Node)
    return "";
  AnsiString path;
  for (TTreeNode* n = Node; n->Parent(); n = n->Parent())
    path = "\\" + n->Text() + path;
  return PageFolder + path;
}

// Fills the list with the pages of one folder. It returns at once when that folder is already
// shown, so code that has changed the files must clear CurrentFolder first to force a new reading.
// An empty name only resets CurrentFolder and leaves the list items as they are.
void TfrmPosterOpeImage::ShowFolder(const AnsiString& Folder)
{
  if (Folder == CurrentFolder)
    return;
  CurrentFolder = Folder;
  if (Trim(Folder).empty())
    return;
  TStringList names;
  ListPosterPageNames(Folder, &names);
  TListItems* items = lvPosterOpeImage->Items();
  items->BeginUpdate();
  items->Clear();
  // The newest time-stamp names first; each item draws the thumbnail of its sorted place.
  for (int i = names.Count() - 1; i >= 0; --i) {
    // With the sorted names a, b, c the items are added as c, b, a with image indexes 2, 1, 0. The
    // previews below are collected in sorted order, so index 2 is the picture of c.
    TListItem* item = items->Add();
    item->SetCaption(names[i]);
    item->SetImageIndex(i);
  }
  items->EndUpdate();
  // Each page gets a line here, whether its preview exists or not, so the positions stay in step
  // with the image indexes given above.
  TStringList previews;
  for (int i = 0; i < names.Count(); ++i)
    previews.Add(IncludeTrailingBackslash(Folder) + names[i] + ".jpg");
  FillImageListWithPictures(ilPosterOpeImage, &previews, 110, 75);
  lvPosterOpeImage->SetLargeImages(ilPosterOpeImage);
  // The list was refilled, so the buttons must follow the new selection state.
  UpdateFileButtons();
}

void TfrmPosterOpeImage::UpdateFileButtons()
{
  const bool any = lvPosterOpeImage->SelCount() > 0;
  tbPosterOpeImgOpen->SetEnabled(any);
  tbPosterOpeImgDel->SetEnabled(any);
}

void TfrmPosterOpeImage::tvPosterOpeImageClick(TObject*)
{
  if (TTreeNode* node = tvPosterOpeImage->Selected())
    ShowFolder(NodeFolder(node));
}

void TfrmPosterOpeImage::tvPosterOpeImageChange(TObject*, TTreeNode* Node)
{
  // Keys move the selection too: the list always shows the selected folder.
  if (Node)
    ShowFolder(NodeFolder(Node));
}

void TfrmPosterOpeImage::lvPosterOpeImageSelectItem(TObject*, TListItem*, bool)
{
  UpdateFileButtons();
}

// Nothing is opened here. mrOk ends the dialog, while CurrentFolder and the list's selection still
// tell which pages were chosen.
void TfrmPosterOpeImage::tbPosterOpeImgOpenClick(TObject*)
{
  SetModalResult(mrOk);
}

void TfrmPosterOpeImage::lvPosterOpeImageDblClick(TObject*)
{
  SetModalResult(mrOk);
}

// Closes the window without setting mrOk, so this is not taken as a choice of pages.
void TfrmPosterOpeImage::ToolButton141Click(TObject*)
{
  Close();
}

void TfrmPosterOpeImage::FormMouseWheel(bool Down, const TPoint& MousePos, bool& Handled)
{
  // The wheel event brings screen coordinates. When the pointer is not over the list, Handled
  // stays untouched and the list does not scroll.
  const TPoint p = lvPosterOpeImage->ScreenToClient(MousePos);
  if (p.x < 0 || p.y < 0 || p.x >= lvPosterOpeImage->Width() || p.y >= lvPosterOpeImage->Height())
    return;
  // One row of thumbnails with their captions.
  const int line = ilPosterOpeImage->Height() + 24;
  // With thumbnails 63 high one wheel step moves the list by 87 pixels, down for a positive value
  // and up for a negative one.
  lvPosterOpeImage->Scroll(0, Down ? line : -line);
  Handled = true;
}

// Makes a folder below the selected node. The question comes again after a failure, with the
// trimmed name still in the box, until a folder is made or the user cancels. The selection stays
// on the parent, so the list does not change.
void TfrmPosterOpeImage::ToolButton140Click(TObject*)
{
  TTreeNode* node = tvPosterOpeImage->Selected();
  if (!node) {
    Note(kChooseFolder);
    return;
  }
  AnsiString name = "新規フォルダ";
  for (;;) {
    if (!InputQuery("ポスターページ保存用フォルダの新規作成", "フォルダ名を入れます", name))
      return;
    name = Trim(name);
    // Only one plain name: a path typed here would make folders elsewhere than the tree shows.
    const AnsiString folder = NodeFolder(node) + "\\" + name;
    if (IsPlainName(name) && ForceDirectories(folder) && DirectoryExists(folder)) {
      TTreeNode* child = tvPosterOpeImage->Items()->AddChild(node, name);
      child->SetImageIndex(155);
      child->SetSelectedIndex(100);
      node->Expand(false);
      return;
    }
    Note("作成できませんでした");
  }
}

// Deletes the selected folder with all it holds, on disk first and in the tree only when the
// folder is really gone. The root stands for the page folder and is refused.
void TfrmPosterOpeImage::ToolButton139Click(TObject*)
{
  TTreeNode* node = tvPosterOpeImage->Selected();
  if (!node) {
    Note(kChooseFolder);
    return;
  }
  const AnsiString folder = NodeFolder(node);
  if (!node->Parent() || SameFolder(folder, PageFolder)) {
    Note("このフォルダは削除できません");
    return;
  }
  if (!Confirmed("フォルダを削除します\r\n\r\nフォルダ内の保存ファイルも削除されます\r\n\r\nよろしいか？"))
    return;
  DeleteFolderTree(folder);
  if (DirectoryExists(folder)) {
    // Part of it may be gone: the list shows what is left.
    CurrentFolder.clear();
    ShowFolder(folder);
    Note("失敗しました");
    return;
  }
  TTreeNode* parent = node->Parent();
  // The list and the selection move to the parent before the node is deleted, so neither is left
  // on a folder that no longer exists.
  ShowFolder(NodeFolder(parent));
  tvPosterOpeImage->SetSelected(parent);
  node->Delete();
}

void TfrmPosterOpeImage::tbPosterOpeImgDelClick(TObject*)
{
  // The selected items are collected first because deleting items while counting through the list
  // would shift the places of those still to come.
  std::vector<TListItem*> chosen;
  for (int i = 0; i < lvPosterOpeImage->Items()->Count(); ++i)
    if (lvPosterOpeImage->Items()->Item(i)->Selected())
      chosen.push_back(lvPosterOpeImage->Items()->Item(i));
  // Each selected page file is asked for on its own; Cancel leaves it and the rest.
  for (TListItem* item : chosen) {
    if (!Confirmed(Format("イメージファイル < %S > を削除しますか？", {item->Caption()})))
      break;
    // An item goes only when its page file is gone; a failed deletion leaves it in the list and
    // the loop goes on. The thumbnails are not touched, so the image indexes of the remaining
    // items stay right.
    if (DeletePosterPage(CurrentFolder, item->Caption()))
      item->Delete();
  }
  lvPosterOpeImage->Invalidate();
  UpdateFileButtons();
}

void TfrmPosterOpeImage::tvPosterOpeImageEditing(TObject*, TTreeNode* Node, bool& AllowEdit)
{
  // The root has no parent and cannot be renamed: its text is not a folder name on disk.
  AllowEdit = Node && Node->Parent();
}

// Renames the folder on disk when its node text has been edited. S is the text the node will take,
// so every path that does not rename sets it back to the old one.
void TfrmPosterOpeImage::tvPosterOpeImageEdited(TObject*, TTreeNode* Node, AnsiString& S)
{
  S = Trim(S);
  if (S.empty() || S == Node->Text()) {
    S = Node->Text();
    return;
  }
  // The node still has its old text here, so NodeFolder gives the path before the renaming.
  const AnsiString old = NodeFolder(Node);
  const AnsiString renamed = ExtractFileDir(old) + "\\" + S;
  if (!IsPlainName(S) || !RenameFile(old, renamed)) {
    Note("失敗しました");
    S = Node->Text();
    return;
  }
  // The shown folder may be the renamed one or lie below it. Its path is rewritten to match what
  // NodeFolder will now give; the pages are the same, so the list need not be read again.
  CurrentFolder = Rebased(CurrentFolder, old, renamed);
}

// RenamePosterPage checks the name and renames the preview along with the page. On failure the old
// caption is put back, so the list keeps matching the disk. The item keeps its place and thumbnail
// until the folder is next read.
void TfrmPosterOpeImage::lvPosterOpeImageEdited(TObject*, TListItem* Item, AnsiString& S)
{
  S = Trim(S);
  if (S.empty() || S == Item->Caption()) {
    S = Item->Caption();
    return;
  }
  if (!RenamePosterPage(CurrentFolder, Item->Caption(), S)) {
    Note("失敗しました");
    S = Item->Caption();
  }
}

void TfrmPosterOpeImage::tvPosterOpeImageDragOver(TObject*, TObject* Source, int, int, TDragState,
                                                  bool& Accept)
{
  // Only drags from this form's own tree and list are taken. Whether the drop makes sense is
  // decided later in DropOnNode.
  Accept = Source == tvPosterOpeImage || Source == lvPosterOpeImage;
}

void TfrmPosterOpeImage::tvPosterOpeImageDragDrop(TObject*, TObject* Source, int X, int Y)
{
  if (TTreeNode* target = tvPosterOpeImage->GetNodeAt(X, Y))
    DropOnNode(Source, target);
}

// Handles both kinds of drop: pages from the list move into the target folder, and a folder from
// the tree moves below it. In both cases the disk is changed before the tree or list.
void TfrmPosterOpeImage::DropOnNode(TObject* Source, TTreeNode* Target)
{
  const AnsiString target = NodeFolder(Target);
  if (Source == lvPosterOpeImage) {
    // The names are copied before any file moves, so the loop below does not depend on the list
    // items.
    std::vector<AnsiString> names;
    for (int i = 0; i < lvPosterOpeImage->Items()->Count(); ++i)
      if (lvPosterOpeImage->Items()->Item(i)->Selected())
        names.push_back(lvPosterOpeImage->Items()->Item(i)->Caption());
    // Pages dropped on their own folder stay: asking to overwrite them with themselves would
    // only risk them.
    if (!SameFolder(target, CurrentFolder)) {
      const AnsiString from = CurrentFolder;
      for (const AnsiString& name : names) {
        // MovePosterPage replaces a page of the same name without asking, so the question must
        // come before it. Cancel or a failed move ends the loop; pages moved before that stay in
        // the target folder.
        if (FileExists(IncludeTrailingBackslash(target) + name + ".ptp") &&
            !Confirmed("移動先に同じ名前のファイルがあります\r\n\r\n上書きしますか？\r\n\r\n"))
          break;
        if (!MovePosterPage(from, name, target)) {
          Note("移動できませんでした");
          break;
        }
      }
      // The list is read again, whether every page moved or not.
      CurrentFolder.clear();
    }
    tvPosterOpeImage->SetSelected(Target);
    // Selecting the target may already have shown it through OnChange, and then this does nothing.
    // It is needed when the target was selected before the drop and no change is reported.
    ShowFolder(target);
    return;
  }
  if (Source != tvPosterOpeImage)
    return;
  TTreeNode* node = tvPosterOpeImage->Selected();
  // A folder dropped on itself or on its present parent is already where it should be.
  if (!node || node == Target || node->Parent() == Target)
    return;
  const AnsiString folder = NodeFolder(node);
  const AnsiString moved = target + "\\" + node->Text();
  // The root cannot be moved. The node follows only after the folder has moved on disk, so a
  // failure leaves the tree as it was.
  if (!node->Parent() || !MoveFile(folder, moved)) {
    Note("移動できませんでした");
    return;
  }
  node->MoveTo(Target, naAddChild);
  // The moved folder stays the chosen one, at its new place.
  tvPosterOpeImage->SetSelected(node);
  // NodeFolder now gives the path at the new place, which differs from the old CurrentFolder, so
  // the list is read from there.
  ShowFolder(NodeFolder(node));
}
