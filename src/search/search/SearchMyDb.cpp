// TFrmSearch: My Database's folders and list files: the folder tree below "finds", the list of a
// folder's hit-list files, the folder and file commands, drags between them, opening, inserting
// and saving lists, and the question whether to save a changed list.
#include "search/search/PSearchU.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFFiles.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/SearchedCards.h"

#include <algorithm>

namespace {

// Base name of the working list. UntitledFileName builds its path from it, ListFolder leaves it
// out of the file list, and IsListFileName refuses it as a name for a kept list.
const char* const kUntitled = "無題";

TMsgDlgButtons YesNo() { return TMsgDlgButtons() << mbYes << mbNo; }

void Say(const AnsiString& text) { MyMessageDlg(text, mtInformation, TMsgDlgButtons() << mbOK); }

// Upper-cases both sides before comparing, so "List" and "LIST" count as one name, as they do on a
// Windows disk.
bool SameNameNoCase(const AnsiString& a, const AnsiString& b)
{
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

// A name a kept list can take: one plain file name, and not the working list's, which every send
// writes over and the file list never shows.
bool IsListFileName(const AnsiString& name)
{
  return !name.empty() && IsPlainFolderName(name) && !SameNameNoCase(name, kUntitled);
}

// Loads the whole list just to count its lines, so ListFolder reads the contents of each list file
// it shows, not just its directory entry.
int FileLineCount(const AnsiString& file)
{
  TCompressStringList lines;
  lines.LoadFromFile(file);
  return lines.Count();
}

}  // namespace

// "." and ".." are refused by hand because, appended to a path, they name the folder itself or its
// parent, and a command would then act outside the place chosen in the tree.
bool IsPlainFolderName(const AnsiString& Name)
{
  if (Name == "." || Name == "..")
    return false;
  // The check steps by character: a trail byte 0x5C (表, ソ) is no separator.
  return IsValidFileName(Name, false);
}

// ---- places

AnsiString TFrmSearch::FindsDir() const { return MainWindow->GetPlayerPath() + "finds\\"; }

// The working list lies directly in finds, whichever folder is selected in the tree.
AnsiString TFrmSearch::UntitledFileName() const { return FindsDir() + kUntitled + ".qvf"; }

// Gives the name shown to the user: a file below finds loses that prefix and its extension, so
// finds\a\b.qvf becomes a\b. A file elsewhere keeps its full path without the extension.
AnsiString TFrmSearch::ListNameOf(const AnsiString& File) const
{
  AnsiString shown = File;
  if (shown.size() > FindsDir().size() && SameText(shown.substr(0, FindsDir().size()), FindsDir()))
    shown = shown.substr(FindsDir().size());
  return ChangeFileExt(shown, "");
}

// Climbs from the node to the root and puts each name in front, so the result starts with the
// separator: node b under a gives \finds\a\b. A null node gives an empty string.
AnsiString TFrmSearch::TreePath(TTreeNode* Node, char Separator) const
{
  AnsiString path;
  for (TTreeNode* n = Node; n; n = n->Parent())
    path = AnsiString(1, Separator) + n->Text() + path;
  return path;
}

// Drops the leading separator of TreePath and sets the rest behind the player path, so the root's
// text must stay the real folder name. Node must not be null, since there would be no separator to
// drop. The result has no trailing backslash; callers add one where they need it.
AnsiString TFrmSearch::DiskPath(TTreeNode* Node) const
{
  return MainWindow->GetPlayerPath() + TreePath(Node).substr(1);
}

// ---- the folder tree and the file list

void TFrmSearch::AddFolderNodes(TTreeNode* Node, const AnsiString& Folder)
{
  TSearchRec f;
  if (FindFirst(IncludeTrailingBackslash(Folder) + "*", faDirectory, f) == 0) {
    do {
      // The directory flag in the search mask admits directories without shutting out plain files,
      // so each entry is tested again. Skipping "." and ".." keeps the recursion from re-entering
      // this folder or climbing to its parent.
      if (!(f.Attr & faDirectory) || f.Name == "." || f.Name == "..")
        continue;
      TTreeNode* child = tvMyFinds->Items()->AddChild(Node, f.Name);
      child->SetImageIndex(154);
      child->SetSelectedIndex(155);
      // A linked folder shows as itself; the walk never goes through it (round a loop, or into a
      // tree that is not the program's).
      if (!(f.Attr & faSymLink))
        AddFolderNodes(child, IncludeTrailingBackslash(Folder) + f.Name);
    } while (FindNext(f) == 0);
    FindClose(f);
  }
  // Sorts just the children of this node; the deeper levels were sorted by their own recursive
  // calls.
  Node->CustomSort([](TTreeNode* a, TTreeNode* b) { return AnsiCompareStr(a->Text(), b->Text()); });
}

// Fills the tree once, and further calls return at the flag. The folder is made first, so the walk
// has something to read on a first start.
void TFrmSearch::BuildMyFindsTree()
{
  if (MyDbTreeBuilt)
    return;
  ForceDirectories(ExcludeTrailingBackslash(FindsDir()));
  tvMyFinds->Items()->BeginUpdate();
  tvMyFinds->Items()->Clear();
  TTreeNode* root = tvMyFinds->Items()->Add(nullptr, "finds");
  root->SetImageIndex(154);
  root->SetSelectedIndex(155);
  AddFolderNodes(root, FindsDir());
  tvMyFinds->FullExpand();
  tvMyFinds->Items()->EndUpdate();
  // An empty ListedFolder matches no tree path, so the root is sure to be read. If selecting it
  // has already listed it through tvMyFindsChange, the direct ListFolder call finds the same path
  // and returns.
  ListedFolder.clear();
  tvMyFinds->SetSelected(root);
  ListFolder(root);
  MyDbTreeBuilt = true;
}

// Shows the list files of one folder. ListedFolder remembers the tree path on show and a repeated
// request returns early, so code that changes files or folders must clear it before calling here
// to force a new reading.
void TFrmSearch::ListFolder(TTreeNode* Node)
{
  if (!Node)
    return;
  const AnsiString path = TreePath(Node);
  if (path == ListedFolder)
    return;
  ListedFolder = path;
  lvMyFinds->Items()->BeginUpdate();
  lvMyFinds->Items()->Clear();
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(Node));
  TSearchRec f;
  if (FindFirst(folder + "*.qvf", faAnyFile & ~faDirectory, f) == 0) {
    do {
      if (f.Attr & faDirectory)
        continue;
      // A Windows wildcard with a three-letter extension can also match longer ones through short
      // file names, for example x.qvfx, so the real extension is compared again.
      if (!SameNameNoCase(ExtractFileExt(f.Name), ".qvf"))
        continue;
      const AnsiString name = ChangeFileExt(f.Name, "");
      // The working list's name is hidden in whichever folder it turns up, not just in finds
      // itself.
      if (SameNameNoCase(name, kUntitled))
        continue;
      TListItem* row = lvMyFinds->Items()->Add();
      row->SetCaption(name);
      // Sub-item 0 holds the line count and sub-item 1 the date. SortFileList reads them by these
      // positions, so the order of the two Add calls matters.
      row->SubItems()->Add(IntToStr(FileLineCount(folder + f.Name)));
      row->SubItems()->Add(
          FormatDateTime("yyyy/mm/dd hh:nn", FileDateToDateTime(FileAge(folder + f.Name))));
    } while (FindNext(f) == 0);
    FindClose(f);
  }
  lvMyFinds->Items()->EndUpdate();
  // Each new listing goes back to names in ascending order, whatever column was sorted before.
  FileSortColumn = 0;
  FileSortDescending = false;
  SortFileList();
}

void TFrmSearch::SortFileList()
{
  lvMyFinds->CustomSort(
      [this](TListItem* a, TListItem* b, LPARAM) -> int {
        int r;
        // A row without the wanted cell yields an empty text, which sorts as 0 in the count column
        // and as the earliest entry in the date column.
        auto sub = [](TListItem* i, int k) {
          return k < i->SubItems()->Count() ? i->SubItems()->Strings(k) : AnsiString();
        };
        // Counts are compared as numbers, so 9 comes before 10; as text, "10" would come first.
        if (FileSortColumn == 1) {
          const int x = StrToIntDef(sub(a, 0), 0), y = StrToIntDef(sub(b, 0), 0);
          r = x < y ? -1 : x > y ? 1 : 0;
        } else if (FileSortColumn == 2) {
          // The dates can be compared as text because they are written year first with padded
          // fields: 2004/09/30 sorts before 2004/10/01.
          r = AnsiCompareText(sub(a, 1), sub(b, 1));
        } else {
          r = AnsiCompareText(a->Caption(), b->Caption());
        }
        return FileSortDescending ? -r : r;
      },
      0);
}

void TFrmSearch::tvMyFindsChange(TObject*, TTreeNode* Node) { ListFolder(Node); }

void TFrmSearch::lvMyFindsColumnClick(TObject*, TListColumn* Column)
{
  FileSortColumn = Column->Index();
  // The direction flips on each click, whichever column is hit. After a fresh listing, which is
  // ascending, the first click therefore sorts descending.
  FileSortDescending = !FileSortDescending;
  SortFileList();
}

// Returns the selected rows from top to bottom. The pointers belong to the list view and die when
// their rows are deleted or another folder is listed, so they must not be kept across either.
std::vector<TListItem*> TFrmSearch::SelectedFileRows() const
{
  std::vector<TListItem*> rows;
  for (int i = 0; i < lvMyFinds->Items()->Count(); ++i)
    if (lvMyFinds->Items()->Item(i)->Selected())
      rows.push_back(lvMyFinds->Items()->Item(i));
  return rows;
}

// ---- folder commands

void TFrmSearch::Create2Click(TObject*)
{
  TTreeNode* parent = tvMyFinds->Selected();
  if (!parent) {
    Say("新規に作成するフォルダの親元を選択しましょう");
    return;
  }
  // Declared outside the loop so that a refused name is offered again for correction in the next
  // round.
  AnsiString name = "新規フォルダ";
  for (;;) {
    if (!InputQuery("新規フォルダ作成", "親フォルダ < " + TreePath(parent, '/') + " >", name))
      return;
    const AnsiString typed = Trim(name);
    const AnsiString folder = DiskPath(parent) + "\\" + typed;
    // A name that is not one plain name would leave the parent: it cannot be made.
    const bool plain = typed.empty() || IsPlainFolderName(typed);
    // An empty name gets this far too: the path is then the parent with a trailing backslash,
    // which normally exists, so the user is told so and asked again.
    if (plain && DirectoryExists(folder)) {
      Say("< " + typed + " > は すでに存在します");
      continue;
    }
    // The folder is looked for on disk as well before a node is added, so the tree gains a node
    // just for a folder that is really there.
    if (plain && ForceDirectories(folder) && DirectoryExists(folder)) {
      TTreeNode* node = tvMyFinds->Items()->AddChild(parent, typed);
      node->SetImageIndex(154);
      node->SetSelectedIndex(155);
      parent->SetExpanded(true);
      tvMyFinds->SetSelected(node);
      return;
    }
    Say("< " + typed + " > は 作成できません、名前を変えましょう");
  }
}

void TFrmSearch::Name1Click(TObject*)
{
  TTreeNode* node = tvMyFinds->Selected();
  // The root keeps its name: the working list and the lists are found there at the next start.
  if (!node || !node->Parent() || !DirectoryExists(DiskPath(node)))
    return;
  AnsiString name = node->Text();
  for (;;) {
    if (!InputQuery(node->Text(), "フォルダ名変更", name))
      return;
    const AnsiString typed = Trim(name);
    const AnsiString oldPath = DiskPath(node);
    // ExtractFilePath keeps the trailing backslash, so ...\finds\a renamed to b gives ...\finds\b,
    // beside the old folder.
    const AnsiString newPath = ExtractFilePath(oldPath) + typed;
    const bool plain = typed.empty() || IsPlainFolderName(typed);
    // An empty name and one already taken, the folder's own unchanged name included, get the same
    // answer and another round.
    if (plain && (typed.empty() || DirectoryExists(newPath) || FileExists(newPath))) {
      Say("< " + typed + " > は すでに存在します");
      continue;
    }
    if (plain && RenameFile(oldPath, newPath) && DirectoryExists(newPath)) {
      FollowMovedFolder(oldPath, newPath);
      // The node must take its new text before ListFolder runs, because DiskPath is put together
      // from the node texts and would otherwise lead to the old folder.
      node->SetText(typed);
      ListedFolder.clear();
      ListFolder(tvMyFinds->Selected());
      return;
    }
    Say("< " + typed + " > には変更できません、名前を変えましょう");
  }
}

void TFrmSearch::miMyFindsDeleteClick(TObject*)
{
  TTreeNode* node = tvMyFinds->Selected();
  if (!node) {
    Say("削除するフォルダを選択しましょう");
    return;
  }
  // The root has no parent and is refused here, so finds itself cannot be deleted.
  if (!node->Parent() || !DirectoryExists(DiskPath(node)))
    return;
  if (MyMessageDlg("フォルダ < " + node->Text() + " > を削除します" + "\r\n\r\n" +
                       "フォルダの中のすべてのファイルやフォルダが削除されます" + "\r\n\r\n" +
                       "よろしいか？",
                   mtConfirmation, YesNo()) != mrYes)
    return;
  if (!DeleteFolderTree(DiskPath(node)))
    Say("削除できないファイルやフォルダがありました");
  // The parent is fetched first, since the node is gone after Delete. Selecting it then moves the
  // file list off the deleted folder.
  TTreeNode* parent = node->Parent();
  node->Delete();
  tvMyFinds->SetSelected(parent);
}

void TFrmSearch::pmMyFindsFolderPopup(TObject*)
{
  TTreeNode* node = tvMyFinds->Selected();
  // Greys the command for the root, in step with the guard in miMyFindsDeleteClick.
  miMyFindsDelete->SetEnabled(node && node->Parent());
}

// ---- list-file commands

void TFrmSearch::miLvMyFindsDeleteClick(TObject*)
{
  const std::vector<TListItem*> rows = SelectedFileRows();
  if (rows.empty())
    return;
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(tvMyFinds->Selected()));
  // The paths are worked out before the question is asked. A row whose file is no longer on disk
  // gives an empty entry, which the deleting loop passes over while its row still leaves the list.
  std::vector<AnsiString> files;
  for (TListItem* r : rows) {
    const AnsiString f = folder + r->Caption() + ".qvf";
    files.push_back(FileExists(f) ? f : AnsiString());
  }
  // With several rows the question names the first and adds the total, that one included: three
  // rows give "はじめ 3 本".
  const AnsiString more =
      rows.size() == 1 ? AnsiString() : Format("はじめ %D 本", {static_cast<int>(rows.size())});
  if (MyMessageDlg(Format("ファイル < %S > %Sを削除します", {rows[0]->Caption(), more}) +
                       "\r\n\r\n" + "よろしいか？",
                   mtConfirmation, YesNo()) != mrYes)
    return;
  for (const AnsiString& f : files)
    if (!f.empty())
      DeleteFileForce(f);
  // The rows leave the list view without a new reading of the folder. From here on the pointers in
  // rows are dead.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    (*it)->Delete();
}

void TFrmSearch::miLvMyFindsNameClick(TObject*)
{
  const std::vector<TListItem*> rows = SelectedFileRows();
  if (rows.size() != 1 || !tvMyFinds->Selected())
    return;
  TListItem* row = rows[0];
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(tvMyFinds->Selected()));
  AnsiString name = row->Caption();
  for (;;) {
    if (!InputQuery(row->Caption(), "ファイル名変更", name))
      return;
    const AnsiString typed = Trim(name);
    const AnsiString target = folder + typed + ".qvf";
    // An empty name or the working list's name fails here, skips both branches below and ends at
    // the message that asks for another name.
    const bool plain = IsListFileName(typed);
    if (plain && FileExists(target)) {
      Say("< " + typed + " > は すでに存在します");
      continue;
    }
    if (plain &&
        RenameFile(folder + row->Caption() + ".qvf", target) && FileExists(target)) {
      // The row still carries the old caption here, which is how the open list is recognised.
      // Setting the new caption first would break this comparison, and a later save would go to
      // the old name.
      if (SameText(folder + row->Caption() + ".qvf", MyDbFileName))
        FollowMovedList(target);
      row->SetCaption(typed);
      return;
    }
    Say("< " + typed + " > には変更できません、名前を変えましょう");
  }
}

void TFrmSearch::miLvMyFindsCopyClick(TObject*)
{
  const std::vector<TListItem*> rows = SelectedFileRows();
  if (rows.size() != 1 || !tvMyFinds->Selected())
    return;
  TListItem* row = rows[0];
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(tvMyFinds->Selected()));
  AnsiString name = row->Caption();
  for (;;) {
    if (!InputQuery("ファイルをコピー", "新しい名前", name))
      return;
    const AnsiString typed = Trim(name);
    const AnsiString target = folder + typed + ".qvf";
    const bool plain = IsListFileName(typed);
    if (plain && FileExists(target)) {
      Say("< " + typed + " > は すでに存在します");
      continue;
    }
    if (plain &&
        CopyFileConfirm(folder + row->Caption() + ".qvf", target) && FileExists(target)) {
      // The new row goes to the end without sorting and takes over the count and date shown for
      // the source, so the folder is not read again.
      TListItem* added = lvMyFinds->Items()->Add();
      added->SetCaption(typed);
      for (int i = 0; i < row->SubItems()->Count(); ++i)
        added->SubItems()->Add(row->SubItems()->Strings(i));
      lvMyFinds->ClearSelection();
      added->SetSelected(true);
      added->SetFocused(true);
      return;
    }
    Say("< " + typed + " > は作成できません、名前を変えましょう");
  }
}

void TFrmSearch::pmLvMyFindsPopup(TObject*)
{
  const int n = static_cast<int>(SelectedFileRows().size());
  miLvMyFindsOpen->SetEnabled(n > 0);
  miLvMyFindsDelete->SetEnabled(n > 0);
  miLvMyFindsCopy->SetEnabled(n == 1);
  miLvMyFindsName->SetEnabled(n == 1);
  // Adding needs an open list to add to, whereas opening just needs a selection.
  acSearchEditLoadAdd->SetEnabled(n > 0 && !MyDbFileName.empty());
  acSearchEditLoad->SetEnabled(n > 0);
  // Plain saving needs hits and a file with a name of its own. The working list has none, so for
  // it just the "save as" command below stays available.
  acSearchEditSave->SetEnabled(MyDbHits->Count() > 0 && !MyDbFileName.empty() &&
                               ChangeFileExt(ExtractFileName(MyDbFileName), "") != kUntitled);
  acSearchEditSaveAs->SetEnabled(MyDbHits->Count() > 0);
}

// ---- drags onto the folder tree

void TFrmSearch::tvMyFindsDragOver(TObject*, TObject* Source, int X, int Y, TDragState,
                                   bool& Accept)
{
  TTreeNode* node = tvMyFinds->GetNodeAt(X, Y);
  // Opens the folder under the pointer, so that its subfolders can be reached without ending the
  // drag.
  if (node && node->HasChildren())
    node->SetExpanded(true);
  // The selected folder is refused as a target: it is the dragged folder itself, or the one the
  // dragged files already lie in.
  Accept = node && (Source == lvMyFinds || Source == tvMyFinds) && node != tvMyFinds->Selected();
}

void TFrmSearch::tvMyFindsDragDrop(TObject*, TObject* Source, int X, int Y)
{
  TTreeNode* target = tvMyFinds->GetNodeAt(X, Y);
  TTreeNode* dragged = tvMyFinds->Selected();
  if (!target || target == dragged)
    return;
  if (Source == tvMyFinds) {
    MoveFolderNode(dragged, target);
    return;
  }
  if (Source != lvMyFinds)
    return;
  // The drop ends here without touching a file. The target is kept for DropListFiles, which runs
  // once the user has chosen between moving and copying.
  DropTargetNode = target;
  // X and Y are relative to the tree, while a popup menu is placed in screen coordinates, so the
  // pointer position is read anew.
  const TPoint at = Mouse->CursorPos();
  pmDropFiles->Popup(at.x, at.y);
}

void TFrmSearch::MoveFolderNode(TTreeNode* dragged, TTreeNode* target)
{
  // The root has no parent and stays where it is.
  if (!dragged || !dragged->Parent() || !target || dragged == target)
    return;
  if (MyMessageDlg(Format("フォルダ < %S > を < %S > に移動します。よろしいか？",
                          {TreePath(dragged), TreePath(target)}),
                   mtConfirmation, YesNo()) != mrYes)
    return;
  // A folder never moves into itself or below itself.
  bool inside = false;
  // Walks from the target up to the root and looks for the dragged node. Moving \finds\a to
  // \finds\a\b visits b, then a, and so is refused.
  for (TTreeNode* n = target; n; n = n->Parent())
    if (n == dragged)
      inside = true;
  // Both paths are taken before MoveTo, because DiskPath follows the tree: afterwards the dragged
  // node would already give the new place and the old one would be lost.
  const AnsiString from = DiskPath(dragged);
  const AnsiString to = DiskPath(target) + "\\" + dragged->Text();
  if (!inside && !DirectoryExists(to) && RenameFile(from, to) && DirectoryExists(to)) {
    FollowMovedFolder(from, to);
    dragged->MoveTo(target, naAddChild);
    ListedFolder.clear();
    ListFolder(tvMyFinds->Selected());
  } else {
    Say("失敗しました");
  }
}

void TFrmSearch::FollowMovedFolder(const AnsiString& OldPath, const AnsiString& NewPath)
{
  // Saving under the old path would make the folder again and leave the moved list behind.
  if (MyDbFileName.empty() || !IsPathInFolder(OldPath, MyDbFileName))
    return;
  // Cuts the path by whole names, so a difference in letter case or a trailing backslash does not
  // shift the cut. With finds\a moved to finds\c and finds\a\b\x.qvf open, the names left over are
  // b and x.qvf, which gives finds\c\b\x.qvf.
  const std::vector<AnsiString> outer = SplitPathNames(ExpandFileName(OldPath));
  const std::vector<AnsiString> inner = SplitPathNames(ExpandFileName(MyDbFileName));
  AnsiString moved = ExcludeTrailingBackslash(NewPath);
  for (std::size_t i = outer.size(); i < inner.size(); ++i)
    moved += "\\" + inner[i];
  FollowMovedList(moved);
}

void TFrmSearch::FollowMovedList(const AnsiString& NewPath)
{
  // The hits keep the file they are read back from and written to in step with the window's name
  // for it: undoing all edits reads that file, and a path repair writes it.
  MyDbHits->SetFileName(NewPath);
  // Just the name and the caption change; the hits and the modified mark stay as they are.
  SetMyDbFileName(NewPath);
}

void TFrmSearch::DropListFiles(bool Move)
{
  TTreeNode* from = tvMyFinds->Selected();
  if (!DropTargetNode || !from)
    return;
  DropFiles->Clear();
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(from));
  for (TListItem* r : SelectedFileRows())
    DropFiles->AddObject(folder + r->Caption() + ".qvf",
                         reinterpret_cast<TObject*>(static_cast<std::intptr_t>(r->Index())));
  if (DropFiles->Count() == 0)
    return;
  const AnsiString question =
      Format(Move ? "選択しているファイル %D 個を移動します。いいですか？"
                  : "選択しているファイル %D 個をコピーします。いいですか？",
             {DropFiles->Count()}) +
      "\r\n\r\n" + "----- * ----- * ----- * ----- * ----- * ----- " + "\r\n\r\n" +
      (Move ? "移動元： " : "コピー元： ") + TreePath(from) + "\r\n\r\n" +
      (Move ? "移動先： " : "コピー先： ") + TreePath(DropTargetNode) + "\r\n\r\n";
  if (MyMessageDlg(question, mtConfirmation, YesNo()) != mrYes)
    return;
  const AnsiString to = IncludeTrailingBackslash(DiskPath(DropTargetNode));
  for (int i = 0; i < DropFiles->Count(); ++i) {
    const AnsiString source = DropFiles->Strings(i);
    const AnsiString target = to + ExtractFileName(source);
    bool done;
    if (Move) {
      // A move never replaces a file: if the target name is taken, the file stays where it was and
      // is reported as failed. The loop carries on with the others.
      done = !FileExists(target) && RenameFile(source, target) && FileExists(target);
      // source still holds the old path, so the open list is recognised even though its file has
      // already moved.
      if (done && SameText(source, MyDbFileName))
        FollowMovedList(target);
    } else {
      done = CopyFileConfirm(source, target) && FileExists(target);
    }
    if (!done)
      Say(ExtractFileName(source) + (Move ? " の移動に失敗しました" : " のコピーに失敗しました"));
  }
  // Selecting the target folder lists it through tvMyFindsChange, so the arrived files are read
  // from disk with their counts and dates.
  tvMyFinds->SetSelected(DropTargetNode);
  if (tvMyFinds->CanFocus())
    tvMyFinds->SetFocus();
}

// ---- opening, inserting and saving lists

void TFrmSearch::acSearchEditLoadExecute(TObject*)
{
  const std::vector<TListItem*> rows = SelectedFileRows();
  if (rows.empty() || !tvMyFinds->Selected())
    return;
  // The chosen files are kept by their paths: the save dialog below shows the same folder tree
  // and file list, where rows are deleted, another folder is listed, and a save lists the folder
  // again; the rows chosen here may be gone by the time the files are read.
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(tvMyFinds->Selected()));
  std::vector<AnsiString> files;
  for (TListItem* r : rows)
    files.push_back(folder + r->Caption() + ".qvf");
  // Cancel leaves everything as it is, No goes on and gives up the edits, and Yes goes on once the
  // save has cleared the modified mark.
  if (MyDbModified) {
    const int answer = MyMessageDlg("ファイルが更新されています。保存しますか？", mtConfirmation,
                                    TMsgDlgButtons() << mbYes << mbNo << mbCancel);
    if (answer == mrCancel)
      return;
    if (answer == mrYes) {
      acSearchEditSaveAsExecute(nullptr);
      // A cancelled or failed save keeps the edited list: opening stops here.
      if (MyDbModified)
        return;
    }
  }
  // A chosen file that is no longer there (deleted or renamed meanwhile) opens nothing: the list
  // that is open stays as it is.
  for (const AnsiString& file : files)
    if (!FileExists(file)) {
      Say("< " + ListNameOf(file) + " > が見つかりません");
      return;
    }
  // The lines of all chosen files are joined in row order into one list before MyDbHits is
  // touched.
  TStringList all;
  for (const AnsiString& file : files) {
    TCompressStringList lines;
    lines.LoadFromFile(file);
    for (int i = 0; i < lines.Count(); ++i)
      all.Add(lines.Strings(i));
  }
  AnsiString file;
  bool modified;
  // A single file opens under its own name and unchanged. Several become the working list, marked
  // as modified because the joined list exists under no name of its own.
  if (files.size() == 1) {
    modified = false;
    file = files[0];
  } else {
    modified = true;
    file = UntitledFileName();
  }
  MyDbHits->SetText(all.Text());
  MyDbHits->SetFileName(file);
  // The joined list is written at once, because the hits are read back from the file they are
  // named after.
  if (modified)
    MyDbHits->SaveToFile(file);
  SetMyDbFileName(file);
  LoadMyDbTree(MyDbHits, tvMyDataBase);
  SetMyDbModified(modified);
}

void TFrmSearch::acSearchEditLoadAddExecute(TObject*)
{
  const std::vector<TListItem*> rows = SelectedFileRows();
  if (rows.empty() || !tvMyFinds->Selected())
    return;
  TStringList all;
  // The open list is taken from the tree, not from MyDbHits, so it comes in tree order and without
  // entries whose nodes were removed. Each node's data is used as an index into the hits, and a
  // node that yields no hit is passed over.
  for (TTreeNode* n = tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
    if (const TSearchedCardItem* hit =
            MyDbHits->Items(static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data()))))
      all.Add(HitToLine(*hit));
  const AnsiString folder = IncludeTrailingBackslash(DiskPath(tvMyFinds->Selected()));
  for (TListItem* r : rows) {
    const AnsiString file = folder + r->Caption() + ".qvf";
    // Unlike opening, adding skips a file that has gone and goes on with the rest.
    if (!FileExists(file))
      continue;
    TCompressStringList lines;
    lines.LoadFromFile(file);
    for (int i = 0; i < lines.Count(); ++i)
      all.Add(lines.Strings(i));
  }
  // The result becomes the working list even when the open list had a file of its own; that file
  // stays on disk as last saved.
  const AnsiString file = UntitledFileName();
  MyDbHits->SetText(all.Text());
  MyDbHits->SetFileName(file);
  MyDbHits->SaveToFile(file);
  SetMyDbFileName(file);
  LoadMyDbTree(MyDbHits, tvMyDataBase);
  SetMyDbModified(true);
}

// Saves what the tree shows, in tree order, and returns whether the write succeeded. It leaves the
// modified mark alone, so the caller clears it after a true result.
bool TFrmSearch::SaveMyDatabaseAs(const AnsiString& FileName)
{
  auto fresh = std::make_unique<TSearchedCards>();
  for (TTreeNode* n = tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
    if (const TSearchedCardItem* hit =
            MyDbHits->Items(static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data()))))
      fresh->AddItem(*hit);
  // The write's own result: a file of that name may well be there from before.
  bool saved = false;
  try {
    saved = fresh->SaveToFile(FileName);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) {
    Say("< " + ListNameOf(FileName) + " > の名前では保存できませんでした");
    return false;
  }
  // The open list is replaced after a successful write, so a failed one leaves hits, tree and name
  // untouched. The tree has to be loaded again because its nodes hold indexes into the old order.
  MyDbHits->AssignCards(*fresh);
  MyDbHits->SetFileName(FileName);
  LoadMyDbTree(MyDbHits, tvMyDataBase);
  SetMyDbFileName(FileName);
  return true;
}

void TFrmSearch::acSearchEditSaveExecute(TObject*)
{
  if (MyDbFileName.empty())
    return;
  // A failed save leaves the modified mark set, which is how AskSaveMyDatabase notices it.
  if (!SaveMyDatabaseAs(MyDbFileName))
    return;
  // Forces a new reading, since the saved file's line count and date may have changed.
  ListedFolder.clear();
  ListFolder(tvMyFinds->Selected());
  SetMyDbModified(false);
}

// The save dialog borrows the folder tree, its splitter and the file list.
TSearchSaveDlg::TSearchSaveDlg(TComponent* AOwner) : TForm(AOwner)
{
  SetName("SearchSaveDlg");
  SetCaption("SearchSaveDlg");
  SetBounds(0, 0, 420, 460);
  SetPosition(poScreenCenter);
  Panel1 = NewControl<TPanel>(this, this, "Panel1", 0, 396, 420, 40);
  Panel1->SetAlign(alBottom);
  Panel1->SetCaption("  ファイル名");
  Panel1->SetAlignment(taLeftJustify);
  edSearchSaveDlg = NewControl<TEdit>(this, Panel1, "edSearchSaveDlg", 80, 9, 150, 21);
  SetActiveControl(edSearchSaveDlg);
  btSave = NewControl<TButton>(this, Panel1, "btSave", 236, 7, 84, 25);
  // Unlike the cancel button, this one has no modal result: its click handler, set in
  // acSearchEditSaveAsExecute, decides whether the dialog may close.
  btSave->SetCaption("保存(&Save)");
  btSave->SetDefault(true);
  btCancel = NewControl<TButton>(this, Panel1, "btCancel", 326, 7, 84, 25);
  btCancel->SetCaption("キャンセル");
  btCancel->SetCancel(true);
  btCancel->SetModalResult(mrCancel);
  // Empty panel that takes in the borrowed controls and fills the room above the name row.
  Host = NewControl<TPanel>(this, this, "pnSaveDlgHost", 0, 0, 420, 396);
  Host->SetAlign(alClient);
  Host->SetCaption("");
}

void TFrmSearch::acSearchEditSaveAsExecute(TObject*)
{
  // SaveDialogOpen keeps a second dialog from taking the tree and list while the first still holds
  // them.
  if (MyDbHits->Count() == 0 || SaveDialogOpen)
    return;
  SaveDialogOpen = true;
  auto* dlg = new TSearchSaveDlg(this);
  const int treeHeight = tvMyFinds->Height();
  tvMyFinds->SetParent(dlg->Host);
  spMyFinds->SetParent(dlg->Host);
  lvMyFinds->SetParent(dlg->Host);
  tvMyFinds->SetAlign(alTop);
  spMyFinds->SetAlign(alTop);
  spMyFinds->SetHeight(4);
  // Two controls aligned to the top are stacked by their top position, so this puts the splitter
  // below the tree.
  spMyFinds->SetTop(tvMyFinds->Height() + 1);
  lvMyFinds->SetAlign(alClient);
  miMyFindsDelete->SetVisible(false);
  const auto oldClick = lvMyFinds->OnClick;
  const auto oldDblClick = lvMyFinds->OnDblClick;
  // A click on a list puts its name into the edit field, ready for overwriting. The window's own
  // handlers are held in oldClick and oldDblClick until the dialog closes.
  lvMyFinds->OnClick = [this, dlg](TObject*) {
    if (TListItem* row = lvMyFinds->Selected())
      dlg->edSearchSaveDlg->SetText(row->Caption());
  };
  lvMyFinds->OnDblClick = nullptr;
  AnsiString offered = ChangeFileExt(ExtractFileName(MyDbFileName), "");
  // The working list's name is no name of its own: a free one is offered in its place.
  if (SameNameNoCase(offered, kUntitled)) {
    TTreeNode* folder = tvMyFinds->Selected() ? tvMyFinds->Selected()
                                              : tvMyFinds->Items()->GetFirstNode();
    const AnsiString dir = folder ? DiskPath(folder) : ExcludeTrailingBackslash(FindsDir());
    offered = ChangeFileExt(
        ExtractFileName(NextNumberedFileName(dir + "\\" + kUntitled + ".qvf")), "");
  }
  dlg->edSearchSaveDlg->SetText(offered);
  dlg->edSearchSaveDlg->SelectAll();
  dlg->btSave->OnClick = [this, dlg](TObject*) {
    const AnsiString name = Trim(dlg->edSearchSaveDlg->Text());
    if (name.empty())
      return;
    // Saves into the folder selected in the borrowed tree, or into the root when none is selected.
    TTreeNode* folder = tvMyFinds->Selected();
    if (!folder)
      folder = tvMyFinds->Items()->GetFirstNode();
    if (!folder)
      return;
    const AnsiString target = DiskPath(folder) + "\\" + name + ".qvf";
    if (!IsListFileName(name)) {
      Say("< " + name + " > の名前では保存できませんでした");
      return;
    }
    if (FileExists(target) &&
        MyMessageDlg(AnsiString("同じ名前のファイルがあります") + "\r\n\r\n" + name + "\r\n\r\n" +
                         "上書きしますか？",
                     mtConfirmation, YesNo()) != mrYes)
      return;
    // The dialog closes on a successful write. After a failed one it stays open with the typed
    // name, so another can be tried.
    if (SaveMyDatabaseAs(target))
      dlg->SetModalResult(mrOk);
  };
  // The box stands over the window it saves for, which stays on the screen behind it.
  int result = mrCancel;
  try {
    result = dlg->ShowModal();
  } catch (...) {
    // An exception counts as a cancel, so the code below still runs and gives the borrowed
    // controls back.
    result = mrCancel;
  }
  // The controls must return to their panel before the dialog is freed, because a parent window
  // control destroys the children it still holds.
  tvMyFinds->SetParent(pnMyFinds);
  spMyFinds->SetParent(pnMyFinds);
  lvMyFinds->SetParent(pnMyFinds);
  tvMyFinds->SetAlign(alTop);
  // The splitter may have changed the tree's height inside the dialog, so the height from before
  // is restored.
  tvMyFinds->SetHeight(treeHeight);
  spMyFinds->SetAlign(alTop);
  spMyFinds->SetHeight(4);
  spMyFinds->SetTop(tvMyFinds->Height() + 1);
  lvMyFinds->SetAlign(alClient);
  tvMyFinds->FullExpand();
  miMyFindsDelete->SetVisible(true);
  lvMyFinds->OnClick = oldClick;
  lvMyFinds->OnDblClick = oldDblClick;
  dlg->Free();
  SaveDialogOpen = false;
  if (result == mrOk) {
    SetMyDbModified(false);
    ListedFolder.clear();
    ListFolder(tvMyFinds->Selected());
  }
}

// Returns true when the caller may replace the open list: nothing to save, the user said No, or
// the save went through. False means stop and keep the list.
bool TFrmSearch::AskSaveMyDatabase()
{
  if (!MyDbModified || MyDbHits->Count() == 0)
    return true;
  const int answer = MyMessageDlg("マイデータベースファイルが更新されています。保存しますか？",
                                  mtConfirmation, TMsgDlgButtons() << mbYes << mbNo << mbCancel);
  if (answer == mrCancel)
    return false;
  if (answer == mrNo)
    return true;
  // A list with a name of its own is saved in place; the working list or an unnamed one goes
  // through the dialog.
  if (!MyDbFileName.empty() && ChangeFileExt(ExtractFileName(MyDbFileName), "") != kUntitled)
    acSearchEditSaveExecute(nullptr);
  else
    acSearchEditSaveAsExecute(nullptr);
  // A cancelled dialog or a failed write leaves the modified mark set, so this gives false.
  return !MyDbModified;
}

void TFrmSearch::miSearchEditClick(TObject*)
{
  if (SearchHits->Count() == 0 || !AskSaveMyDatabase())
    return;
  MyDbHits->AssignCards(*SearchHits);
  const AnsiString file = UntitledFileName();
  // BuildMyFindsTree may not have run yet, so the folder is made here before the working list is
  // written.
  ForceDirectories(ExcludeTrailingBackslash(FindsDir()));
  MyDbHits->SetFileName(file);
  MyDbHits->SaveToFile(file);
  SetMyDbFileName(file);
  LoadMyDbTree(MyDbHits, tvMyDataBase);
  // The ticks of the result tree come along.
  std::vector<int> ticked;
  // Ticks are carried over by hit index, which fits both trees because MyDbHits was just filled
  // from SearchHits. Nodes with children are left out.
  for (TTreeNode* n = tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
    if (!n->HasChildren() && n->StateIndex() == sniChecked)
      ticked.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data())));
  for (TTreeNode* n = tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
    if (std::find(ticked.begin(), ticked.end(),
                  static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data()))) != ticked.end())
      n->SetStateIndex(sniChecked);
  // The hits now exist just as the working list, so they count as unsaved although the file was
  // written.
  SetMyDbModified(true);
  ShowSearchPage(1);
}

// ---- the caption

void TFrmSearch::UpdateMyDbCaption()
{
  // Cuts the finds folder and the extension off the name: an edited finds\a\b.qvf gives "a\b（更新） -
  // マイ データベース".
  AnsiString name = MyDbFileName;
  if (name.size() >= FindsDir().size() && SameText(name.substr(0, FindsDir().size()), FindsDir()))
    name = name.substr(FindsDir().size());
  name = ChangeFileExt(name, "");
  const AnsiString caption = name + (MyDbModified ? "（更新）" : "") + " - マイ データベース";
  tsMyDataBase->SetHint(caption);
  SetWindowCaption(caption);
}

void TFrmSearch::SetMyDbFileName(const AnsiString& FileName)
{
  MyDbFileName = FileName;
  UpdateMyDbCaption();
}

// Goes through one place so that the mark in the caption and the counter stay in step with the
// flag.
void TFrmSearch::SetMyDbModified(bool Modified)
{
  MyDbModified = Modified;
  UpdateMyDbCaption();
  UpdateCheckCounter();
}
