// TForm1: the folder tree of the title list page and its storage-folder commands.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/titles/FolderTree.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

namespace {

// Folders that hold pictures, links and dictionaries are not storage folders.
bool IsStorageFolderName(const AnsiString& name)
{
  const AnsiString lower = LowerCase(name);
  return lower.compare(0, 3, "pic") != 0 && lower.compare(0, 5, "links") != 0 &&
         lower.compare(0, 4, "$dic") != 0;
}

void ScanFolderInto(TTreeNodes* nodes, const AnsiString& path, TTreeNode* node)
{
  const bool marked = (FileGetAttr(ExcludeTrailingBackslash(path)) & faArchive) != 0;
  node->SetImageIndex(marked ? 172 : 154);
  node->SetSelectedIndex(marked ? 173 : 155);
  TSearchRec f;
  if (FindFirst(path + "*", faAnyFile, f) == 0) {
    do {
      if (!(f.Attr & faDirectory) || f.Name == "." || f.Name == ".." ||
          !IsStorageFolderName(f.Name))
        continue;
      TTreeNode* child = nodes->AddChild(node, f.Name);
      ScanFolderInto(nodes, path + f.Name + "\\", child);
    } while (FindNext(f) == 0);
    FindClose(f);
  }
  if (!node->HasChildren() &&
      ListFolder(path, "*.qvc", faReadOnly | faHidden | faArchive).empty()) {
    node->SetImageIndex(33);
    node->SetSelectedIndex(31);
  }
}

}  // namespace

AnsiString TForm1::GetFolderNodePath(TTreeNode* Node)
{
  return FolderNodePath(Node);
}

AnsiString TForm1::GetFullNodePath(TTreeNode* Node)
{
  TTreeNode* root = Node;
  while (root && root->Parent())
    root = root->Parent();
  return (root ? root->Text() : AnsiString()) + FolderNodePath(Node);
}

void TForm1::BuildFolderTree()
{
  TTreeNodes* nodes = tvTitles->Items();
  nodes->BeginUpdate();
  nodes->Clear();
  TTreeNode* root = nodes->Add(nullptr, "ホーム");
  if (!DiscTitleDir.empty())
    ScanFolderInto(nodes, DiscTitleDir + "\\", root);
  root->Expand(true);
  root->Collapse(true);
  root->Expand(false);
  if (!tvTitles->Selected()) {
    TTreeNode* chosen = nullptr;
    if (!TitleFileName.empty()) {
      AnsiString folder = ExtractFileDir(TitleFileName);
      if (LowerCase(folder).compare(0, DiscTitleDir.size(), LowerCase(DiscTitleDir)) == 0)
        folder = folder.substr(DiscTitleDir.size());
      for (int i = 0; i < nodes->Count(); ++i)
        if (SameText(FolderNodePath(nodes->Item(i)), folder)) {
          chosen = nodes->Item(i);
          break;
        }
    } else {
      chosen = root;
    }
    if (chosen) {
      // Selecting rebuilds nothing: the list is already the folder's.
      auto change = tvTitles->OnChange;
      tvTitles->OnChange = nullptr;
      tvTitles->SetSelected(chosen);
      tvTitles->OnChange = change;
    }
  }
  nodes->EndUpdate();
  // The selection was set without its change event: the folder commands follow it here, so that
  // ホーム, which cannot be renamed or deleted, does not offer them.
  const bool below = tvTitles->Selected() && tvTitles->Selected()->Level() > 0;
  acStorageChangeName->SetEnabled(below);
  acStorageDelete->SetEnabled(below);
  pnTitles->SetVisible(true);
  tvTitles->AlphaSort();
  pnTitles->SetWidth(std::max(145, std::min(tvTitles->Width(), tsTitleList->Width() / 2)));
}

void TForm1::tvTitlesChange(TObject*, TTreeNode* Node)
{
  const bool below = Node && Node->Level() > 0;
  acStorageChangeName->SetEnabled(below);
  acStorageDelete->SetEnabled(below);
  if (!Node)
    return;
  const AnsiString folder = IncludeTrailingBackslash(DiscTitleDir + FolderNodePath(Node));
  if (folder != TitleListFolder)
    LoadTitleList(folder);
}

void TForm1::tvTitlesEdited(TObject*, TTreeNode* Node, AnsiString& S)
{
  const AnsiString oldPath = DiscTitleDir + FolderNodePath(Node);
  // The typed text is one folder name, checked as the rename dialog checks it: a path ("..\x")
  // would move the folder out of the disc's titles.
  const AnsiString name = Trim(S);
  if (name.empty() || !IsValidFileName(name, true)) {
    S = Node->Text();
    return;
  }
  S = name;
  const AnsiString newPath = ExtractFilePath(oldPath) + S;
  const bool onlyDots = S.find_first_not_of('.') == AnsiString::npos;
  AnsiString report;
  if (!DirectoryExists(oldPath))
    report = Format("%S が見つかりません", {oldPath});
  else if (DirectoryExists(newPath))
    report = Format("%S はすでに存在します。別の名前にしましょう", {S});
  else if (onlyDots || !RenameFile(oldPath, newPath))
    report =
        AnsiString("名前の変更に失敗しました。") + "\r\n\r\n" + "以下のことを調べてください" +
        "\r\n" +
        Format("名前に「%S」などの不適切な記号を使っていないか", {AnsiString("\"*?\\:<>|./")}) +
        "\r\n\r\n" + "目的のフォルダを他のアプリケーションが利用していないか";
  if (!report.empty()) {
    MyMessageDlg(report, mtWarning, mbOKOnly());
    S = Node->Text();
    return;
  }
  FollowMovedFolder(oldPath, newPath);
}

void TForm1::FollowMovedFolder(const AnsiString& From, const AnsiString& To)
{
  const AnsiString from = IncludeTrailingBackslash(From);
  const AnsiString to = IncludeTrailingBackslash(To);
  for (AnsiString* path : {&TitleFileName, &HistoryTitleFile, &SelectedTitleFile, &TitleListFolder})
    if (path->size() >= from.size() && SameFileName(path->substr(0, from.size()), from))
      *path = to + path->substr(from.size());
  // The path bar names the listed folder: it follows the new name at once.
  UpdateTitleLocation();
}

void TForm1::acStorageCreateExecute(TObject*)
{
  TTreeNode* node = tvTitles->Selected();
  if (!node)
    return;
  TTreeNode* created = nullptr;
  const int result = ::CreateStorageFolder(node, created, DiscTitleDir, Windows, this);
  if (result == sfFailed)
    MyMessageDlg("失敗しました", mtWarning, mbOKOnly());
  else if (result == sfNotPossible)
    MyMessageDlg("同じ名前のフォルダがあります", mtWarning, mbOKOnly());
}

void TForm1::acStorageChangeNameExecute(TObject*)
{
  TTreeNode* node = tvTitles->Selected();
  if (!node || node->Level() == 0)
    return;
  const AnsiString oldPath = DiscTitleDir + FolderNodePath(node);
  const int result = ::RenameStorageFolder(node, DiscTitleDir, Windows, this, true);
  if (result == sfFailed)
    MyMessageDlg("他のシステムで利用中などの理由で失敗しました", mtWarning, mbOKOnly());
  else if (result == sfDone)
    FollowMovedFolder(oldPath, DiscTitleDir + FolderNodePath(node));
}

void TForm1::acStorageDeleteExecute(TObject*)
{
  TTreeNode* node = tvTitles->Selected();
  if (!node || node->Level() == 0)
    return;
  if (MyMessageDlg(Format("タイトルフォルダ [ %S ] "
                          "とその中にある倉庫とタイトルをすべて削除します。いいですか？",
                          {node->Text()}),
                   mtCustom, mbYesNo()) != mrYes)
    return;
  // The open title goes with its folder: it is closed first, its edits asked about as on any
  // close, so that no later save makes the deleted folder again under a title the tree no longer
  // shows. Cancel there keeps the folder.
  const AnsiString folder = IncludeTrailingBackslash(DiscTitleDir + FolderNodePath(node));
  const bool openInside = TitleFileName.size() > folder.size() &&
                          SameFileName(TitleFileName.substr(0, folder.size()), folder);
  if (openInside) {
    acFileCloseExecute(acFileClose);
    if (!TitleFileName.empty())
      return;
  }
  if (!::DeleteStorageFolder(node, DiscTitleDir))
    MyMessageDlg("失敗しました", mtWarning, mbOKOnly());
}
