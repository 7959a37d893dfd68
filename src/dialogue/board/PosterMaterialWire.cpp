// TfrmDiaologue: the poster board's material store (the tree, the material list, its pop-up menu)
// and the outside files brought onto the board.
#include "dialogue/dlgMask.h"

#include "dialogue/board/MaterialStore.h"
#include "dialogue/board/PosterImport.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/DataPath.h"
#include "foundation/text/Strings.h"
#include "platform/classes/FileText.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Messages.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"

#include <cstdint>

namespace {

// RememberedFolders reads this section and ImportFromDialog adds to it, so the picture menu and
// the link menu offer one shared history of folders.
const char* const kLinkSection = "LinkFromDialog";
const char* const kFailed = "失敗しました";

// A node's icon index is what tells its kind, so a node created without the right index drops out
// of these tests and of the actions behind them. A null node is allowed and gives false.
bool IsPictureFolderNode(TTreeNode* Node)
{
  return Node && (Node->ImageIndex() == mniPicture || Node->ImageIndex() == mniBackground);
}

bool IsTextFolderNode(TTreeNode* Node)
{
  // Both the plain and the selected icon index count as a text folder.
  return Node && (Node->ImageIndex() == mniTextFolder || Node->ImageIndex() == mniTextFolderSel);
}

bool IsTextFileNode(TTreeNode* Node)
{
  return Node && Node->ImageIndex() == mniTextFile;
}

// The folders of section LinkFromDialog that lie on a ready drive and exist, last value first.
std::vector<AnsiString> RememberedFolders()
{
  std::vector<AnsiString> folders;
  const AnsiString ini = DataDir() + "Play.ini";
  if (!FileExists(ini))
    return folders;
  TIniFile file(ini);
  TStringList values;
  file.ReadSectionValues(kLinkSection, &values);
  for (int i = values.Count() - 1; i >= 0; --i) {
    const AnsiString folder = ExtractValuePart(values[i]);
    // Only values such as C:\Pictures pass, with a colon as second character; a network path is
    // left out. The drive is tested before the folder, so that DirectoryExists is not asked about
    // a drive that is not ready.
    if (folder.size() < 2 || folder[1] != ':' || !DriveIsReady(folder[0]))
      continue;
    if (DirectoryExists(folder))
      folders.push_back(folder);
  }
  return folders;
}

// Hint is more than a description here: the folder entries carry their path in it and the click
// handlers read it back. The item belongs to Owner, and the caption "-" makes a separator line.
TMenuItem* NewMenuItem(TComponent* Owner, const AnsiString& Caption, const AnsiString& Hint,
                       TNotifyEvent Click)
{
  auto* item = new TMenuItem(Owner);
  item->SetCaption(Caption);
  item->SetHint(Hint);
  item->OnClick = std::move(Click);
  return item;
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------------

void TfrmDiaologue::WirePosterMaterial()
{
  // A list that exists already is kept. It must be there before the tree is built and before a
  // selection change looks up its source in it.
  if (!MaterialTitles)
    MaterialTitles = new TStringList();
  tvCharactors->OnChange = [this](TObject* s, TTreeNode* n) { tvCharactorsChange(s, n); };
  tvCharactors->OnDblClick = [this](TObject* s) { tvCharactorsDblClick(s); };
  tvCharactors->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    tvCharactorsMouseDown(s, b, sh, x, y);
  };
  tvCharactors->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    tvCharactorsMouseMove(s, sh, x, y);
  };
  tvCharactors->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st,
                                    bool& accept) { tvCharactorsDragOver(s, src, x, y, st, accept); };
  tvCharactors->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
    tvCharactorsDragDrop(s, src, x, y);
  };
  lbCharactors->OnDblClick = [this](TObject* s) { lbCharactorsDblClick(s); };

  // The tree's pop-up menu and its actions.
  pmCharactors = new TPopupMenu(this);
  pmCharactors->SetName("pmCharactors");
  pmCharactors->OnPopup = [this](TObject* s) { pmCharactorsPopup(s); };
  // The action is set first because it brings its own caption along; a caption given here then
  // takes its place, and an empty one keeps the action's wording.
  auto add = [this](TAction* action, const AnsiString& caption) {
    auto* item = new TMenuItem(this);
    item->SetAction(action);
    if (!caption.empty())
      item->SetCaption(caption);
    pmCharactors->Items()->Add(item);
    return item;
  };
  // This submenu starts with two fixed entries, browse at index 0 and the separator at index 1.
  // RebuildDropMediaFromMenu replaces whatever follows the separator, so a further fixed entry has
  // to go before it.
  miDropMediaFrom = new TMenuItem(this);
  miDropMediaFrom->SetName("miDropMediaFrom");
  miDropMediaFrom->SetCaption("画像を取り込む(&D)");
  pmCharactors->Items()->Add(miDropMediaFrom);
  auto* browse = new TMenuItem(this);
  browse->SetAction(acDropMedia);
  miDropMediaFrom->Add(browse);
  miDropMediaFromSepa = new TMenuItem(this);
  miDropMediaFromSepa->SetName("miDropMediaFromSepa");
  miDropMediaFromSepa->SetCaption("-");
  miDropMediaFrom->Add(miDropMediaFromSepa);
  pmCharactors->Items()->Add(NewMenuItem(this, "-", "", nullptr));
  add(acStorageCreate, "フォルダ作成(&C)");
  add(acStorageChangeName, "");
  add(acStorageDelete, "フォルダ削除(&D)");
  pmCharactors->Items()->Add(NewMenuItem(this, "-", "", nullptr));
  add(acTextCreate, "");
  add(acTextEdit, "");
  pmCharactors->Items()->Add(NewMenuItem(this, "-", "", nullptr));
  add(acOpenFolder, "フォルダを開く(&F)");
  pmCharactors->Items()->Add(NewMenuItem(this, "-", "", nullptr));
  pmCharactors->Items()->Add(NewMenuItem(this, "ヘルプ", "", [this](TObject*) {
    if (Main)
      Main->ShowHelpPage("poster.html", "n20091010231721");
  }));
  pmCharactors->Items()->Add(NewMenuItem(this, "キャンセル", "", nullptr));
  tvCharactors->SetPopupMenu(pmCharactors);
  acStorageCreate->SetHint("フォルダの作成");
  acStorageChangeName->SetHint("フォルダの名前を変更");
  acStorageDelete->SetHint("フォルダを削除");
  acStorageCreate->OnExecute = [this](TObject* s) { acStorageCreateExecute(s); };
  acStorageChangeName->OnExecute = [this](TObject* s) { acStorageChangeNameExecute(s); };
  acStorageDelete->OnExecute = [this](TObject* s) { acStorageDeleteExecute(s); };
  acTextEdit->OnExecute = [this](TObject* s) { acTextEditExecute(s); };
  acTextCreate->OnExecute = [this](TObject* s) { acTextCreateExecute(s); };
  acOpenFolder->OnExecute = [this](TObject* s) { acOpenFolderExecute(s); };
  // The empty folder makes the dialog start at the root of the program's drive.
  acDropMedia->OnExecute = [this](TObject*) {
    if (tvCharactors->Selected())
      ImportPicturesFrom("");
  };
  tbLinkAppli->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    tbLinkAppliMouseMove(s, sh, x, y);
  };

  // The tree is filled last, when the handlers are attached and MaterialTitles exists.
  BuildMaterialTree(tvCharactors, MaterialTitles);
}

// ---- The tree ---------------------------------------------------------------------------------

void TfrmDiaologue::tvCharactorsChange(TObject*, TTreeNode* Node)
{
  // Node serves only as a test for null; what gets loaded is the tree's selection. Callers can
  // therefore pass Selected() without checking it first.
  if (!Node || !tvCharactors->Selected())
    return;
  LoadMaterialFolder(MaterialSourceOf(tvCharactors->Selected(), MaterialTitles));
}

void TfrmDiaologue::tvCharactorsDblClick(TObject* Sender)
{
  // With MaterialSource emptied the selected folder no longer counts as the one on show, so a
  // double click reads it again from the disc. Other methods here use the same step to force a
  // reload.
  MaterialSource = "";
  tvCharactorsChange(Sender, tvCharactors->Selected());
}

void TfrmDiaologue::LoadMaterialFolder(const AnsiString& Source)
{
  TInOutImages* images = CurrentImages();
  if (!images)
    return;
  TMaterialTargets to;
  to.Images = images;
  to.Texts = lbCharactors;
  to.Pictures = sbCharactors;
  to.ProgressOwner = this;
  to.Main = Main;
  // The source on show and the wanted one go in together, with the targets for pictures and texts,
  // so one call serves each kind of node.
  LoadMaterial(to, MaterialSource, Source);
}

void TfrmDiaologue::ReloadMaterialWhenActive()
{
  // The flag is set once an editor has been opened on a word list. A call before the tree exists
  // leaves it standing for a later one.
  if (!MaterialReloadPending || !tvCharactors)
    return;
  // Cleared before the load, so that one edit causes one reload even if loading leads back into
  // this method.
  MaterialReloadPending = false;
  MaterialSource = "";
  tvCharactorsChange(tvCharactors, tvCharactors->Selected());
}

void TfrmDiaologue::pmCharactorsPopup(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  // Everything is switched off first, so each branch below names only what its kind of node
  // allows. A node of a kind without a branch keeps the whole set disabled.
  for (TAction* a : {acStorageCreate, acStorageChangeName, acStorageDelete, acTextEdit,
                     acTextCreate, acOpenFolder, acDropMedia})
    a->SetEnabled(false);
  miDropMediaFrom->SetEnabled(false);
  if (!node)
    return;
  // The roots of the tree are fixed: folders can be created in them, but renaming or deleting a
  // folder needs a parent above it.
  const bool below = node->Parent() != nullptr;
  if (IsPictureFolderNode(node)) {
    acStorageCreate->SetEnabled(true);
    acOpenFolder->SetEnabled(true);
    acDropMedia->SetEnabled(true);
    miDropMediaFrom->SetEnabled(true);
    acStorageChangeName->SetEnabled(below);
    acStorageDelete->SetEnabled(below);
    RebuildDropMediaFromMenu();
  } else if (IsTextFileNode(node)) {
    acStorageChangeName->SetEnabled(true);
    acTextEdit->SetEnabled(true);
    acStorageDelete->SetEnabled(true);
  } else if (IsTextFolderNode(node)) {
    acStorageCreate->SetEnabled(true);
    acTextCreate->SetEnabled(true);
    acStorageChangeName->SetEnabled(below);
    acStorageDelete->SetEnabled(below);
  }
  // The menu names some actions in words of its own; the actions' changes bring back theirs.
  for (int i = 0; i < pmCharactors->Items()->Count(); ++i) {
    TMenuItem* item = pmCharactors->Items()->Items(i);
    if (item->Action() == acStorageCreate)
      item->SetCaption("フォルダ作成(&C)");
    else if (item->Action() == acStorageDelete)
      item->SetCaption("フォルダ削除(&D)");
    else if (item->Action() == acOpenFolder)
      item->SetCaption("フォルダを開く(&F)");
  }
}

void TfrmDiaologue::RebuildDropMediaFromMenu()
{
  // The separator marks where the changing part begins. With it at index 1, the entry at index 2
  // is deleted until Count is 2; the later entries move up each time, so the index stays the same.
  const int sepa = miDropMediaFrom->IndexOf(miDropMediaFromSepa);
  while (miDropMediaFrom->Count() > sepa + 1)
    miDropMediaFrom->Delete(sepa + 1);
  auto entry = [this](const AnsiString& caption, const AnsiString& folder) {
    miDropMediaFrom->Add(
        NewMenuItem(this, caption, folder, [this](TObject* s) { DropMediaFromClick(s); }));
  };
  AnsiString folder;
  // A special folder that cannot be found simply gets no entry.
  if (GetSpecialFolder(this, CSIDL_PERSONAL, folder))
    entry("マイ ドキュメント", folder);
  if (GetSpecialFolder(this, CSIDL_MYPICTURES, folder))
    entry("マイ ピクチャー", folder);
  const std::vector<AnsiString> remembered = RememberedFolders();
  // The second separator is added only when remembered folders follow it, so the menu does not end
  // in a bare line.
  if (!remembered.empty())
    miDropMediaFrom->Add(NewMenuItem(this, "-", "", nullptr));
  for (const AnsiString& f : remembered)
    entry(f, f);
}

void TfrmDiaologue::DropMediaFromClick(TObject* Sender)
{
  // The hint holds the full folder path, while the caption may be a friendly name such as the one
  // for the documents folder.
  if (auto* item = dynamic_cast<TMenuItem*>(Sender))
    ImportPicturesFrom(item->Hint());
}

// ---- Store actions --------------------------------------------------------------------------------

void TfrmDiaologue::acStorageCreateExecute(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  if (!node)
    return;
  TTreeNode* created = nullptr;
  // Without Main the result is taken as 1, the failure that is reported. 0 is success and 3 a name
  // already in use; other results end without a message.
  switch (Main ? Main->CreateStorageFolder(node, created, MaterialRootFolder(node)) : 1) {
  case 0:
    if (created) {
      // The new node takes over the icons of the selected one and with them its kind, so the menu
      // and the drag rules treat it as the same sort of folder at once.
      created->SetImageIndex(node->ImageIndex());
      created->SetSelectedIndex(node->SelectedIndex());
    }
    break;
  case 1:
    MyMessageDlg(kFailed, mtWarning, mbOKOnly());
    break;
  case 3:
    MyMessageDlg("同じ名前のフォルダがあります", mtWarning, mbOKOnly());
    break;
  default:
    break;
  }
}

void TfrmDiaologue::acStorageChangeNameExecute(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  if (!node || !node->Parent())
    return;
  // Folders are renamed by Main, which gets the node itself; only word lists are handled below, as
  // single .txt files.
  if (!IsTextFileNode(node)) {
    if (Main && Main->RenameStorageFolder(node, MaterialRootFolder(node)) == 1)
      MyMessageDlg("他のシステムで利用中などの理由で失敗しました", mtWarning, mbOKOnly());
    return;
  }
  const AnsiString folder =
      AnsiString(kMaterialFolder) + "text" + MaterialNodePath(node->Parent()) + "\\";
  const AnsiString oldPath = AbsolutePathFrom(folder + node->Text() + ".txt", ExeDir());
  AnsiString name = node->Text();
  // The prompt returns with the last entry until a rename works or the learner cancels; cancelling
  // leaves the file and the node alone.
  while (InputQuery("名前を変更", "新しい名前を入力", name)) {
    name = Trim(name);
    if (!IsValidWinName(name) || name == "." || name == "..") {
      MyMessageDlg(Format("ファイル名 < %S > には変更できません", {name}), mtWarning, mbOKOnly());
      continue;
    }
    const AnsiString newPath = AbsolutePathFrom(folder + name + ".txt", ExeDir());
    // This has to be asked before renaming, because afterwards the existence of newPath is taken
    // as success. Confirming the old name unchanged also ends here.
    if (FileExists(newPath)) {
      MyMessageDlg(Format("ファイル名 < %S > はすでにあります", {name}), mtWarning, mbOKOnly());
      continue;
    }
    // The disc decides and not the return value: the node gets its new text only when the new file
    // is there.
    RenameFile(oldPath, newPath);
    if (FileExists(newPath)) {
      node->SetText(name);
      return;
    }
    MyMessageDlg(Format("ファイル名 < %S > には変更できません", {name}), mtWarning, mbOKOnly());
  }
}

void TfrmDiaologue::acStorageDeleteExecute(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  if (!node || !node->Parent())
    return;
  // The player is closed before the question, so it stays closed even when the learner then
  // refuses the deletion.
  if (Main)
    Main->CloseMainPlayer();
  if (IsTextFileNode(node)) {
    if (MyMessageDlg(Format("ファイル [ %S ] を削除します。いいですか？", {node->Text()}),
                     mtCustom, mbYesNo()) != mrYes)
      return;
    const AnsiString path = MaterialTextFilePath(node);
    // The node goes only when the file is gone, so the tree does not lose a list that is still on
    // the disc. A file that was missing already counts as deleted.
    DeleteFile(path);
    if (FileExists(path))
      MyMessageDlg(kFailed, mtWarning, mbOKOnly());
    else
      node->Delete();
    return;
  }
  if (MyMessageDlg(Format("フォルダ [ %S ] とその中にある倉庫とファイルをすべて削除します。いいですか？",
                          {node->Text()}),
                   mtCustom, mbYesNo()) != mrYes)
    return;
  // Main gets the node together with its root folder; without Main the test stops at once and the
  // failure is reported.
  if (!Main || !Main->DeleteStorageFolder(node, MaterialRootFolder(node)))
    MyMessageDlg(kFailed, mtWarning, mbOKOnly());
}

void TfrmDiaologue::acTextEditExecute(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  if (!IsTextFileNode(node))
    return;
  const AnsiString path = MaterialTextFilePath(node);
  if (!FileExists(path))
    return;
  // The editor runs beside the board; its changes show once the board is active again.
  if (ShellOpenDocument(path))
    MaterialReloadPending = true;
}

void TfrmDiaologue::acTextCreateExecute(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  if (!IsTextFolderNode(node))
    return;
  AnsiString name = "新規ファイル名";
  while (InputQuery("テキスト新規作成", "ファイル名を入力", name)) {
    name = Trim(name);
    // The path is put together from the raw input but not used until the name has passed the test
    // below.
    const AnsiString path = ExeDir() + kMaterialFolder + "text" + MaterialNodePath(node) + "\\" +
                            name + ".txt";
    if (!IsValidWinName(name) || name == "." || name == "..") {
      MyMessageDlg(Format("ファイル名 < %S > は作成できません", {name}), mtWarning, mbOKOnly());
      continue;
    }
    // The folder may so far exist in the tree only, and writing the file needs it on the disc.
    ForceDirectories(ExtractFileDir(path));
    if (FileExists(path)) {
      MyMessageDlg(Format("ファイル名 < %S > はすでにあります", {name}), mtWarning, mbOKOnly());
      continue;
    }
    // An exception needs no handling of its own: the test for the file that follows reports the
    // failure and asks for another name.
    try {
      WriteFileText(path, "１行が１項目です <-- この行を消して書き始める\r\n", false);
    } catch (const std::exception&) {
    }
    if (!FileExists(path)) {
      MyMessageDlg(Format("ファイル名 < %S > は作成できません", {name}), mtWarning, mbOKOnly());
      continue;
    }
    if (ShellOpenDocument(path)) {
      MaterialReloadPending = true;
      TTreeNode* child = tvCharactors->Items()->AddChild(node, name);
      // The icons are set before the node is selected, because the icon index is what makes it a
      // word list for the code that reacts to a selection.
      child->SetImageIndex(mniTextFile);
      child->SetSelectedIndex(mniTextFileSel);
      tvCharactors->SetSelected(child);
      // Emptying the source and calling the handler directly loads the new list whether or not the
      // selection has already triggered a load.
      MaterialSource = "";
      tvCharactorsChange(tvCharactors, child);
    }
    return;
  }
}

void TfrmDiaologue::acOpenFolderExecute(TObject*)
{
  TTreeNode* node = tvCharactors->Selected();
  if (!IsPictureFolderNode(node))
    return;
  // The root folder and the node's path below it are joined without a separator, since the path
  // begins with one. A folder known only to the tree is not opened.
  const AnsiString folder = MaterialRootFolder(node) + MaterialNodePath(node);
  if (DirectoryExists(folder))
    ShellOpenDocument(folder);
}

// ---- Dragging nodes -----------------------------------------------------------------------------

void TfrmDiaologue::tvCharactorsMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  // The start point is kept for the left button only; tvCharactorsMouseMove measures the drag
  // distance from it.
  if (Button == mbLeft) {
    TreeDragStartX = X;
    TreeDragStartY = Y;
  }
}

void TfrmDiaologue::tvCharactorsMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
  if (!tvCharactors->Selected() || !Shift.Contains(ssLeft) || Shift.Contains(ssShift))
    return;
  // A drag begins after 5 pixels in either direction, so a slightly shaky click still only
  // selects: from (100, 100), the point (104, 103) does nothing and (105, 100) starts it. The
  // Dragging test keeps further moves from starting it twice.
  if (std::abs(X - TreeDragStartX) >= 5 || std::abs(Y - TreeDragStartY) >= 5)
    if (!tvCharactors->Dragging())
      tvCharactors->BeginDrag(true);
}

void TfrmDiaologue::tvCharactorsDragOver(TObject*, TObject* Source, int X, int Y, TDragState,
                                         bool& Accept)
{
  Accept = false;
  TTreeNode* target = tvCharactors->GetNodeAt(X, Y);
  if (!target)
    return;
  // Within 4 pixels of the top or bottom edge the neighbouring node is brought into view, so a
  // drag can reach nodes outside the window. In a tree 200 high that is y below 4 or above 196.
  if (Y < 4 || Y > tvCharactors->ClientHeight() - 4) {
    TTreeNode* next = Y < 4 ? target->getPrevSibling() : target->GetNext();
    if (next)
      next->MakeVisible();
  }
  TTreeNode* dragged = tvCharactors->Selected();
  // Only the tree's own nodes may be dropped here, and a root, having no parent, cannot be moved.
  if (Source != tvCharactors || !dragged || !dragged->Parent())
    return;
  // A folder under the pointer opens by one level, so that a deeper target can be reached within
  // the same drag.
  if (target->HasChildren())
    target->Expand(false);
  TTreeNode* root = MaterialRootOf(dragged);
  // A node stays within its own root, so a picture folder cannot land among the texts. The images
  // root takes no moves at all, and a word list cannot be a target.
  Accept = target != dragged && MaterialRootOf(target) == root &&
           root->Text() != kMaterialImagesRoot && !IsTextFileNode(target);
}

void TfrmDiaologue::tvCharactorsDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TTreeNode* target = tvCharactors->GetNodeAt(X, Y);
  TTreeNode* dragged = tvCharactors->Selected();
  if (!target || !dragged || Source != tvCharactors)
    return;
  if (MyMessageDlg(Format("フォルダ < %S > を < %S > に移動します。よろしいか？",
                          {dragged->Text(), target->Text()}),
                   mtCustom, mbYesNo()) != mrYes)
    return;
  const int from = dragged->ImageIndex();
  const bool toRoot = !target->Parent();
  // A root is matched by its text, so its icon index is replaced by -1, which keeps it from being
  // taken for an ordinary folder of the same kind.
  const int onto = toRoot ? -1 : target->ImageIndex();
  const AnsiString rootText = MaterialRootOf(target)->Text();
  // Folders move only onto their own kind: picture to picture or the pic root, background to
  // background or its root, text to text. For example, a picture folder dropped on the root "pic"
  // passes through toRoot and rootText, although onto is -1.
  const bool folders =
      (from == mniPicture && (onto == mniPicture || (toRoot && rootText == "pic"))) ||
      (from == mniBackground && (onto == mniBackground || (toRoot && rootText == "background"))) ||
      (IsTextFolderNode(dragged) && IsTextFolderNode(target));
  if (folders) {
    // Main gets both nodes and the folder. After a success nothing is moved here; a missing Main
    // falls through to the failure message.
    if (Main && Main->MoveStorageFolder(dragged, target, MaterialRootFolder(dragged)))
      return;
    MyMessageDlg(kFailed, mtWarning, mbOKOnly());
    return;
  }
  if (IsTextFileNode(dragged) && IsTextFolderNode(target)) {
    const AnsiString oldPath = MaterialTextFilePath(dragged);
    const AnsiString newPath =
        AbsolutePathFrom(AnsiString(kMaterialFolder) + "text" + MaterialNodePath(target) + "\\" +
                             dragged->Text() + ".txt",
                         ExeDir());
    // The move counts only when the old file is gone and the new one is there; otherwise the node
    // stays where it was.
    RenameFile(oldPath, newPath);
    if (!FileExists(oldPath) && FileExists(newPath))
      dragged->MoveTo(target, naAddChild);
    else
      MyMessageDlg(kFailed, mtWarning, mbOKOnly());
  }
}

// ---- Placing material -----------------------------------------------------------------------------

void TfrmDiaologue::lbCharactorsDblClick(TObject*)
{
  PlaceSelectedTexts();
}

void TfrmDiaologue::PlaceSelectedTexts()
{
  TPoster* poster = CurrentPoster();
  if (!poster)
    return;
  // A double click brings no poster position with it, so the pointer's screen position is
  // converted into the poster's coordinates.
  const TPoint at = poster->ScreenToClient(Mouse->CursorPos());
  PlaceSelectedTextsAt(at.x, at.y);
}

void TfrmDiaologue::PlaceSelectedTextsAt(int X, int Y)
{
  TPoster* poster = CurrentPoster();
  if (!poster)
    return;
  // The start is kept at least 100 pixels above the poster's lower edge: on a poster 600 high, a
  // drop at y = 560 starts at 500.
  int x = X, y = std::min(poster->Height() - 100, Y);
  // The lines are placed from the last to the first, each 16 pixels further up and left, so they
  // end up in reading order from the top. Three lines dropped at (100, 80) go to (100, 80), (84,
  // 64) and (68, 48), and neither coordinate steps below 0.
  for (int i = lbCharactors->Items()->Count() - 1; i >= 0; --i) {
    if (!lbCharactors->Selected(i))
      continue;
    PlaceMaterialText(i, x, y);
    x = std::max(0, x - 16);
    y = std::max(0, y - 16);
  }
}

void TfrmDiaologue::PlaceMaterialText(int Line, int X, int Y)
{
  TInOutImages* images = CurrentImages();
  if (!images)
    return;
  // A negative index means that no image was made for the line, and nothing is placed.
  const int k = images->AddTextImage(lbCharactors->Items()->Strings(Line));
  if (k < 0)
    return;
  TInOutImage* item = images->Item(k);
  item->SetPlace(0);
  // X and Y mean the upper left corner, but an image is positioned by its centre, so half its size
  // is added: a text 120 wide at X = 100 gets its centre at 160.
  item->Image->SetCenterX(X + item->Image->Width() / 2);
  item->Image->SetCenterY(Y + item->Image->Height() / 2);
}

void TfrmDiaologue::PosterDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept)
{
  Accept = false;
  if (Source == lbCharactors) {
    Accept = true;
  } else if (Source == tvCharactors) {
    TTreeNode* node = tvCharactors->Selected();
    // Accepted from the tree are word lists, picture folders, and title nodes below a root;
    // background folders are not among them.
    Accept = node && (IsTextFileNode(node) || node->ImageIndex() == mniPicture ||
                      (node->ImageIndex() == mniTitle && node->Parent()));
  }
}

void TfrmDiaologue::PosterDragDrop(TObject*, TObject* Source, int X, int Y)
{
  if (Source == lbCharactors) {
    PlaceSelectedTextsAt(X, Y);
    return;
  }
  if (Source != tvCharactors)
    return;
  TTreeNode* node = tvCharactors->Selected();
  if (IsTextFileNode(node)) {
    // Dropping a word list means all its lines, so the whole list box is selected and placed. This
    // relies on the box showing the lines of the selected node.
    for (int i = 0; i < lbCharactors->Items()->Count(); ++i)
      lbCharactors->SetSelected(i, true);
    PlaceSelectedTextsAt(X, Y);
  } else if (node && (node->ImageIndex() == mniPicture || node->ImageIndex() == mniTitle)) {
    acImageAllIn->Execute();
  }
}

// ---- Outside files --------------------------------------------------------------------------------

void TfrmDiaologue::ImportFiles(TStringList* Files, TSoundRotateImage* Target, AnsiString& Report)
{
  TImportPlace place;
  place.Tree = tvCharactors;
  place.Images = CurrentImages();
  place.Owner = this;
  // The import code knows nothing of the main window; it gets this callback, which does nothing
  // when there is no Main.
  place.ClosePlayer = [this] {
    if (Main)
      Main->CloseMainPlayer();
  };
  // The leading :: is needed, because inside the class the plain name means this method and hides
  // the free function.
  Report = place.Images ? ::ImportFiles(place, Files, Target) : AnsiString();
  // A picture stored into the folder the list shows belongs in the list at once, also when it
  // went onto the poster under the pointer: the list is read from the folder again.
  bool stored = false;
  // The import has left its results in the list's objects. One stored picture is enough to call
  // for a reload, so the loop stops at the first.
  for (int i = 0; i < Files->Count() && !stored; ++i)
    stored = reinterpret_cast<std::intptr_t>(Files->Objects(i)) >= 0 &&
             FileExists((*Files)[i]) && MediaKindOfFile((*Files)[i]) == "image";
  if (stored) {
    MaterialSource = "";
    tvCharactorsChange(tvCharactors, tvCharactors->Selected());
  }
}

void TfrmDiaologue::ImportPicturesFrom(const AnsiString& Folder)
{
  ImportFromDialog(Folder, true);
}

void TfrmDiaologue::ImportLinkFrom(const AnsiString& Folder)
{
  // Only the link dialog is guarded like this; an exception from the picture dialog passes through
  // ImportPicturesFrom to its caller.
  try {
    ImportFromDialog(Folder, false);
  } catch (const std::exception&) {
    // A failing link dialog leaves the board as it was.
  }
}

void TfrmDiaologue::ImportFromDialog(const AnsiString& Folder, bool Pictures)
{
  std::unique_ptr<TOpenDialog> dialog(Pictures ? new TOpenPictureDialog(this)
                                               : new TOpenDialog(this));
  // A folder that is empty or no longer exists is replaced by the root of the program's drive,
  // such as C:\.
  dialog->SetInitialDir(!Folder.empty() && DirectoryExists(Folder)
                            ? Folder
                            : ExtractFileDrive(ExeDir()) + "\\");
  dialog->SetFilter(
      Pictures ? "image files|*.gif;*.bmp;*.jpg|gif files (*.gif)|*.gif|bitmap files (*.bmp)|*.bmp|"
                 "jpeg files (*.jpg)|*.jpg|any files (*.*)|*.*"
               : "link files|*.doc;*.pdf;*.txt;*.htm;*.html;*.xls;*.wav;*.mp3;*.mpeg;*.mpg;*.wmv;"
                 "*.avi;*.qvw|document files|*.doc;*.pdf;*.txt;*.htm;*.html;*.xls|audio files|"
                 "*.wav;*.mp3|movie files|*.mpeg;*.mpg;*.wmv;*.avi;*.qvw|any files (*.*)|*.*");
  // Several files may be chosen in the link dialog too, although ImportFiles attaches a link or
  // medium only from a list of one. ofNoChangeDir keeps browsing from changing the program's
  // current directory.
  dialog->SetOptions(TOpenOptions() << ofHideReadOnly << ofNoChangeDir << ofAllowMultiSelect
                                    << ofFileMustExist << ofEnableSizing);
  dialog->OnFolderChange = [this](TObject* s) { FolderChangeThumbnails(s); };
  if (!dialog->Execute())
    return;
  // The images are fetched after the dialog has closed, so the target is the one that holds at the
  // time of the import.
  TInOutImages* images = CurrentImages();
  AnsiString report;
  ImportFiles(dialog->Files(), images ? images->Target : nullptr, report);
  // Any report ends the method here, so a folder is remembered only after an import without
  // complaints.
  if (!report.empty()) {
    MyMessageDlg(report, mtInformation, mbOKOnly());
    return;
  }
  if (dialog->Files()->Count() == 0)
    return;
  // The dialog's files come from one folder, so the first one stands for them all.
  const AnsiString folder = ExtractFileDir(dialog->Files()->Strings(0));
  // These folders have fixed entries in the menu belonging to the dialog, pictures for one and
  // music and video for the other. Remembering them would list them twice, so the two sets have to
  // change together with the menus.
  std::vector<int> skipped = {CSIDL_PERSONAL};
  if (Pictures)
    skipped.push_back(CSIDL_MYPICTURES);
  else
    skipped.insert(skipped.end(), {CSIDL_MYMUSIC, CSIDL_MYVIDEO});
  for (int id : skipped) {
    AnsiString special;
    if (GetSpecialFolder(this, id, special) && SameFileName(special, folder))
      return;
  }
  if (Main)
    Main->AddIniHistoryEntry(DataDir() + "Play.ini", kLinkSection, 26, folder);
}

void TfrmDiaologue::FolderChangeThumbnails(TObject* Sender)
{
  // The sender is tested because the event hands over a plain TObject. The view is set again at
  // each folder change.
  if (auto* window = dynamic_cast<TFileDialogForm*>(Sender))
    window->SetFileView(fvThumbnails);
}

void TfrmDiaologue::tbLinkAppliMouseMove(TObject*, TShiftState, int, int)
{
  // Without Play.ini no menu appears at all, not even the fixed entries.
  if (!FileExists(DataDir() + "Play.ini"))
    return;
  // The menu is built anew each time the pointer moves over the button, so it shows the current
  // history, and it is freed at the end of this method.
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(this));
  auto entry = [this, &menu](const AnsiString& caption, const AnsiString& folder) {
    menu->Items()->Add(
        NewMenuItem(this, caption, folder, [this](TObject* s) { LinkMenuClick(s); }));
  };
  entry("参照", ExtractFileDrive(ExeDir()) + "\\");
  menu->Items()->Add(NewMenuItem(this, "-", "", nullptr));
  AnsiString folder;
  if (GetSpecialFolder(this, CSIDL_PERSONAL, folder))
    entry("マイ ドキュメント", folder);
  if (GetSpecialFolder(this, CSIDL_MYMUSIC, folder))
    entry("マイ ミュージック", folder);
  if (GetSpecialFolder(this, CSIDL_MYVIDEO, folder))
    entry("マイ ビデオ", folder);
  menu->Items()->Add(NewMenuItem(this, "-", "", nullptr));
  for (const AnsiString& f : RememberedFolders())
    entry(f, f);
  // The menu opens 8 pixels inside the button's right edge and 8 above its top, converted to the
  // screen coordinates that Popup takes.
  const TPoint at = tbLinkAppli->ClientToScreen(TPoint(tbLinkAppli->Width() - 8, -8));
  menu->Popup(at.x, at.y);
  // A chosen entry may still wait in the message queue when Popup returns. It is handled here,
  // while the menu and its items exist, because the menu is destroyed on leaving.
  Application->ProcessMessages();
}

void TfrmDiaologue::LinkMenuClick(TObject* Sender)
{
  PosterImageOperation(false);
  // As in the picture menu, the folder travels in the hint; the browse entry carries the drive's
  // root there.
  if (auto* item = dynamic_cast<TMenuItem*>(Sender))
    ImportLinkFrom(item->Hint());
}
