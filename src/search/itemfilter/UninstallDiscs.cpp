// TdgItemFilter: uninstalling virtual discs: the disc folders below a folder, each disc's title
// folder, and the media files no other disc uses, as the learner confirms them. Every path comes
// from a description file, so each one is made full and must lie inside its own root (the vcd
// folder, the titles folder, the player folder); symbolic links are removed as links and never
// entered.
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/StrFuncs.h"
#include "search/itemfilter/VcdFolders.h"
#include "seams/IMainWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

namespace {

bool IsMediaKind(const AnsiString& Path)
{
  const AnsiString kind = MediaKindOfFile(Path);
  return kind == "audio" || kind == "video";
}

// Removes one file named by a description: a link as itself, else with its attributes cleared.
void RemoveFile(const AnsiString& Path)
{
  if (IsSymbolicLink(Path))
    DeleteFile(Path);
  else
    DeleteFileForce(Path);
}

// Removes a folder tree; a folder that is a link goes as a link.
void RemoveTree(const AnsiString& Folder)
{
  if (IsSymbolicLink(Folder))
    DeleteFile(Folder);
  else
    DeleteFolderTree(Folder);
}

}  // namespace

void TdgItemFilter::AddSiblingMedia(const AnsiString& Ext, const AnsiString& Path,
                                    TStringList* List, int Position)
{
  if (!List || SameText(ExtractFileExt(Path), Ext))
    return;
  const AnsiString sibling = ChangeFileExt(Path, Ext);
  if (FileExists(sibling))
    List->Insert(Position, sibling);
}

bool TdgItemFilter::IsMediaUsedElsewhere(const AnsiString& Path)
{
  const AnsiString root = VcdFolder();
  const AnsiString player = main_ ? main_->GetPlayerDir() : ExeFolder();
  for (const AnsiString& ini : DescriptionsBelow(root)) {
    const AnsiString folder = ExtractFileDir(ini);
    // Discs inside the one being uninstalled stay, so what they use counts.
    if (!uninstalling_.empty() && SameFileName(folder, uninstalling_))
      continue;
    for (const AnsiString& media : DescriptionMedia(ini))
      if (SameFileName(FullPathAgainst(media, player), Path))
        return true;
  }
  return false;
}

bool TdgItemFilter::UninstallVirtualDiscs(const AnsiString& Folder)
{
  const AnsiString root = VcdFolder();
  // The open title is settled first: a user who keeps its edits keeps the disc too, and nothing
  // of it is removed under the open title.
  if (main_ && !main_->CloseOpenDisc())
    return false;
  const AnsiString folder = ExcludeTrailingBackslash(ExpandFileName(Folder));
  // Only a folder below the vcd folder, reached without a link, is ever uninstalled.
  if (!LiesStrictlyInside(folder, root) || CrossesLinkBelow(folder, root))
    return true;
  if (IsSymbolicLink(folder)) {
    DeleteFile(folder);
    return true;
  }
  return UninstallFolder(folder, root);
}

bool TdgItemFilter::UninstallFolder(const AnsiString& Folder, const AnsiString& VcdRoot)
{
  if (!DirectoryExists(Folder))
    return true;
  // A disc takes only what is its own; the discs and racks of a rack go with it.
  if (FileExists(IncludeTrailingBackslash(Folder) + "vcd.ini"))
    return UninstallDisc(Folder, VcdRoot);
  for (const TSearchRec& e : WalkEntries(IncludeTrailingBackslash(Folder), "*.*", faAnyFile,
                                         /*withLinks*/ true)) {
    const AnsiString path = IncludeTrailingBackslash(Folder) + e.Name;
    if (e.Attr & faSymLink) {
      if (e.Attr & faDirectory)
        DeleteFile(path);
    } else if (e.Attr & faDirectory) {
      if (!UninstallFolder(path, VcdRoot))
        return false;
      // A disc that held other discs stays behind as their rack: it goes with this rack too.
      if (DirectoryExists(path) && !UninstallFolder(path, VcdRoot))
        return false;
    }
  }
  if (DirectoryExists(Folder))
    DeleteFolderTree(Folder);
  return true;
}

bool TdgItemFilter::UninstallDisc(const AnsiString& Folder, const AnsiString& VcdRoot)
{
  TProgressForm* progress = nullptr;
  TWinControl* over = dynamic_cast<TWinControl*>(Owner());
  ShowProgress(progress, "アンインストール中", 100, false, over ? over : this);
  struct Closer {
    TProgressForm*& window;
    ~Closer() { CloseProgress(window); }
  } closer{progress};

  uninstalling_ = Folder;
  struct Forget {
    AnsiString& folder;
    ~Forget() { folder.clear(); }
  } forget{uninstalling_};

  const AnsiString ini = IncludeTrailingBackslash(Folder) + "vcd.ini";
  const AnsiString code = DescriptionCode(ini);
  const std::vector<AnsiString> stored = DescriptionMedia(ini);
  const AnsiString player = main_ ? main_->GetPlayerDir() : ExeFolder();

  // The title folder, only for a code that is one valid name and that no other disc carries
  // (two discs made in the same second, or a copied description, share their titles).
  const AnsiString titlesRoot = ExeDir() + "titles";
  const AnsiString titles = DiscTitlesPath(ExeDir(), code);
  bool shared = false;
  for (const AnsiString& other : DescriptionsBelow(VcdRoot))
    if (!SameFileName(ExtractFileDir(other), Folder) && SameText(DescriptionCode(other), code))
      shared = true;
  const bool removeTitles = IsValidVcdName(code) && !titles.empty() && !shared &&
                            IsContainedIn(titles, titlesRoot) && DirectoryExists(titles);

  // The candidates: the disc's media with their .wav and .mp3 siblings, made full.
  TStringList candidates;
  for (const AnsiString& s : stored)
    candidates.Add(FullPathAgainst(s, player));
  for (int i = candidates.Count() - 1; i >= 0; --i) {
    const AnsiString path = candidates[i];
    StepProgress(progress, path);
    AddSiblingMedia(".mp3", path, &candidates, i);
    AddSiblingMedia(".wav", path, &candidates, i);
  }
  // Only media files inside the player folder are offered; anything else stays.
  TStringList offered;
  for (int i = 0; i < candidates.Count(); ++i) {
    const AnsiString path = candidates[i];
    bool seen = false;
    for (int j = 0; j < offered.Count() && !seen; ++j)
      seen = SameFileName(offered[j], path);
    if (!seen && IsContainedIn(path, player) && IsMediaKind(path) &&
        (FileExists(path) || IsSymbolicLink(path)))
      offered.Add(path);
  }
  for (int i = offered.Count() - 1; i >= 0; --i) {
    StepProgress(progress, offered[i]);
    offered.SetObjects(i, IntItem(IsMediaUsedElsewhere(offered[i]) ? 0 : 1));
  }
  // The media list is the last question: nothing of the disc is removed before it is answered,
  // and cancelling it keeps the disc whole (its titles, its folder and the media inside it).
  if (offered.Count() > 0) {
    const int answer = MessageDlgCheckBoxes(
        AnsiString("削除するメディアファイルは以下の通りです") + "\r\n" +
            "削除しないファイルのチェックをはずしてください" + "\r\n" +
            "既にチェックが外れていているファイルは、他の仮想ディスクで利用中のものです" + "\r\n",
        &offered, "", "");
    if (answer != mrOk && answer != mrYes)
      return false;
  }
  if (removeTitles) {
    StepProgress(progress, titles);
    RemoveTree(ExcludeTrailingBackslash(ExpandFileName(titles)));
  }
  for (int i = 0; i < offered.Count(); ++i) {
    if (ListInt(offered.Objects(i)) == 0)
      continue;
    StepProgress(progress, offered[i]);
    RemoveFile(offered[i]);
    PruneEmptyFolders(ExtractFileDir(offered[i]), player);
  }

  // A disc folder that also holds other discs is their rack as well: only the description goes,
  // and the discs and files around it stay.
  bool holdsOthers = false;
  for (const AnsiString& other : DescriptionsBelow(Folder))
    if (!SameFileName(ExtractFileDir(other), Folder))
      holdsOthers = true;
  if (holdsOthers) {
    DeleteFileForce(ini);
    return true;
  }
  // The disc folder goes, with the media files left unticked inside it, then its emptied
  // parents up to the vcd folder.
  DeleteFolderTree(Folder);
  PruneEmptyFolders(ExtractFileDir(Folder), VcdRoot);
  return true;
}
