// The storage-folder routines of title trees.
#include "mainwindow/titles/FolderTree.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "seams/IWindows.h"

namespace {

// Keeps a tree of folder nodes in step with the folders on disk: the disk is changed first and the
// node only after that succeeded, so a failure leaves the tree as it was. Paths are Root plus the
// node texts, so a node's text must equal its folder's name and Root should have no trailing
// backslash. The asking routines get a name from AskFolderName and hand it to their "At"
// counterparts, while deleting and moving ask nothing.
const char* const kCRLF = "\r\n";

// The trimmed valid name the dialogue window gives, or empty when it was not given.
AnsiString AskFolderName(IWindowFactory* Windows, TComponent* Owner, int Kind,
                         const AnsiString& Message, const AnsiString& Input)
{
  if (!Windows)
    return "";
  std::unique_ptr<IDialogueWindow> dlg = Windows->NewDialogue(Owner);
  if (!dlg)
    return "";
  dlg->SetDialogueKind(Kind);
  dlg->SetMessageText(Message);
  dlg->SetInput(Input);
  if (dlg->ShowModal() != mrOk)
    return "";
  const AnsiString name = Trim(dlg->Input());
  // An unusable name gives the same empty result as a cancelled dialogue, so callers report both
  // as sfCancelled.
  if (name.empty() || !IsValidFileName(name, true))
    return "";
  return name;
}

}  // namespace

AnsiString FolderNodePath(TTreeNode* Node)
{
  AnsiString path;
  // Climbs from the node and puts each text in front: "\b" first, then "\a\b". The level-0 node
  // ends the walk, since Root already stands for it.
  for (TTreeNode* n = Node; n && n->Level() > 0; n = n->Parent())
    path = "\\" + n->Text() + path;
  return path;
}

int CreateStorageFolderAt(TTreeNode* Parent, TTreeNode*& NewNode, const AnsiString& Name,
                          const AnsiString& Root)
{
  NewNode = nullptr;
  if (!Parent)
    return sfNotPossible;
  const AnsiString folder = Root + FolderNodePath(Parent) + "\\" + Name;
  if (DirectoryExists(folder))
    return sfNotPossible;
  ForceDirectories(folder);
  // Success is judged by looking for the folder, not by what ForceDirectories returns.
  if (!DirectoryExists(folder))
    return sfFailed;
  NewNode = Parent->Owner()->AddChild(Parent, Name);
  NewNode->SetImageIndex(33);
  NewNode->SetSelectedIndex(33);
  Parent->SetExpanded(true);
  return sfDone;
}

int CreateStorageFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root,
                        IWindowFactory* Windows, TComponent* Owner)
{
  NewNode = nullptr;
  if (!Node)
    return sfNotPossible;
  const AnsiString message = AnsiString(kCRLF) +
                             Format("フォルダ [ %S ] の中に新しい倉庫を作ります", {Node->Text()}) +
                             kCRLF + kCRLF + "新しい名前を入力してください" + kCRLF + kCRLF;
  const AnsiString name = AskFolderName(Windows, Owner, 12, message, "新しい名前");
  if (name.empty())
    return sfCancelled;
  // Read after the dialogue has closed: the tree's selection at that moment decides the parent,
  // and Node serves only when nothing is selected.
  TTreeNode* parent = Node->TreeView() ? Node->TreeView()->Selected() : Node;
  return CreateStorageFolderAt(parent ? parent : Node, NewNode, name, Root);
}

int RenameStorageFolderAt(TTreeNode* Node, const AnsiString& Name, const AnsiString& Root)
{
  if (!Node)
    return sfNotPossible;
  const AnsiString oldPath = Root + FolderNodePath(Node);
  // ExtractFilePath keeps the trailing backslash, so "C:\T\a\old" with the name "new" gives
  // "C:\T\a\new".
  const AnsiString newPath = ExtractFilePath(oldPath) + Name;
  if (!DirectoryExists(oldPath)) {
    MyMessageDlg(Format("フォルダ < %S > は、存在しません", {oldPath}), mtWarning, mbOKOnly());
    return sfFailed;
  }
  // An unchanged name ends here too, because the old folder itself is found.
  if (DirectoryExists(newPath)) {
    MyMessageDlg(Format("フォルダ < %S > は、存在します", {newPath}), mtWarning, mbOKOnly());
    return sfFailed;
  }
  if (!RenameFile(oldPath, newPath))
    return sfFailed;
  Node->SetText(Name);
  return sfDone;
}

int RenameStorageFolder(TTreeNode* Node, const AnsiString& Root, IWindowFactory* Windows,
                        TComponent* Owner, bool MainTree)
{
  if (!Node)
    return sfNotPossible;
  // Matches "pic" in any letter case; other trees pass MainTree as false and are not asked.
  if (MainTree && SameText(Node->Text(), "pic")) {
    const AnsiString ask = Format("----- %S -----", {Node->Text()}) + kCRLF + kCRLF +
                           "この名前を変更すると、画像が表示されなくなる恐れがあります" + kCRLF +
                           kCRLF + "構わず変更しますか？" + kCRLF + kCRLF;
    if (MyMessageDlg(ask, mtCustom, mbYesNo()) != mrYes)
      return sfCancelled;
  }
  const AnsiString message = AnsiString(kCRLF) +
                             Format("倉庫 [ %S ] の名前を変更します", {Node->Text()}) + kCRLF +
                             kCRLF + "新しい名前を入力してください" + kCRLF + kCRLF;
  const AnsiString name = AskFolderName(Windows, Owner, 11, message, Node->Text());
  if (name.empty())
    return sfCancelled;
  // As in CreateStorageFolder, the selection after the dialogue takes precedence over Node.
  TTreeNode* node =
      Node->TreeView() && Node->TreeView()->Selected() ? Node->TreeView()->Selected() : Node;
  return RenameStorageFolderAt(node, name, Root);
}

bool DeleteStorageFolder(TTreeNode* Node, const AnsiString& Root)
{
  // A level-0 node has an empty path, so without this test Root itself would be deleted with
  // everything in it.
  if (!Node || Node->Level() == 0)
    return false;
  if (!DeleteFolderTree(Root + FolderNodePath(Node)))
    return false;
  // Node is gone after this, so a caller must not use its pointer once true is returned.
  Node->Owner()->Delete(Node);
  return true;
}

bool MoveStorageFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root)
{
  if (!Node || !Target || Node->Level() == 0)
    return false;
  // Both paths are taken before the node moves, since FolderNodePath depends on its place in the
  // tree. A level-0 Target is allowed and puts the folder directly below Root.
  const AnsiString from = Root + FolderNodePath(Node);
  const AnsiString to = Root + FolderNodePath(Target) + "\\" + Node->Text();
  if (!RenameFile(from, to))
    return false;
  Node->MoveTo(Target, naAddChild);
  return true;
}
