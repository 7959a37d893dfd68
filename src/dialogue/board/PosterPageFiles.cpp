// The poster board's page files on disk: folder, proposed name, save choice, list, rename, move,
// delete.
#include "dialogue/board/PosterPageFiles.h"

#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "titledata/program/PlayFFolders.h"

namespace {

const char* const kPageExt = ".ptp";

AnsiString PageFileOf(const AnsiString& Folder, const AnsiString& Name)
{
  return IncludeTrailingBackslash(Folder) + Name + kPageExt;
}

// Moves a file onto a name, replacing a file there atomically; a missing source is no move.
bool ReplaceFile(const AnsiString& From, const AnsiString& To)
{
  if (!FileExists(To))
    return MoveFile(From, To);
  if (!CopyFile(From, To, false))
    return false;
  DeleteFile(From);
  return true;
}

void CollectFolders(const AnsiString& Folder, const AnsiString& Prefix, TStringList* Out)
{
  for (const TSearchRec& e : WalkEntries(Folder, "*.*", faDirectory)) {
    if (!(e.Attr & faDirectory))
      continue;
    const AnsiString rel = Prefix.empty() ? e.Name : Prefix + "\\" + e.Name;
    Out->Add(rel);
    CollectFolders(IncludeTrailingBackslash(Folder) + e.Name, rel, Out);
  }
}

}  // namespace

AnsiString PosterPageFolder()
{
  return ExeDir() + "voradezidid\\file";
}

AnsiString PosterPageDefaultName(TDateTime When)
{
  return FormatDateTime("yyyy-mm-dd(ddd)hh-nn-ss", When);
}

AnsiString PosterPagePreview(const AnsiString& PageFile)
{
  return ChangeFileExt(PageFile, ".jpg");
}

void ListPosterPageNames(const AnsiString& Folder, TStringList* Names)
{
  if (!Names)
    return;
  Names->Clear();
  for (const TSearchRec& e : WalkEntries(Folder, AnsiString("*") + kPageExt, faAnyFile)) {
    // The mask also lets "x.ptpx" through on Windows; only the page files count.
    if ((e.Attr & faDirectory) || !SameFileName(ExtractFileExt(e.Name), kPageExt))
      continue;
    Names->Add(ChangeFileExt(e.Name, ""));
  }
  Names->Sort();
}

void ListPosterPageFolders(const AnsiString& Folder, TStringList* Folders)
{
  if (!Folders)
    return;
  Folders->Clear();
  CollectFolders(Folder, "", Folders);
}

bool RenamePosterPage(const AnsiString& Folder, const AnsiString& OldName,
                      const AnsiString& NewName)
{
  if (!IsValidWinName(NewName) || TrimNameEnd(NewName) != NewName)
    return false;
  const AnsiString oldFile = PageFileOf(Folder, OldName), newFile = PageFileOf(Folder, NewName);
  if (!RenameFile(oldFile, newFile))
    return false;
  const AnsiString oldPreview = PosterPagePreview(oldFile);
  if (FileExists(oldPreview) && !RenameFile(oldPreview, PosterPagePreview(newFile))) {
    RenameFile(newFile, oldFile);
    return false;
  }
  return true;
}

bool MovePosterPage(const AnsiString& FromFolder, const AnsiString& Name,
                    const AnsiString& ToFolder)
{
  if (SameFileName(ExpandFileName(ExcludeTrailingBackslash(FromFolder)),
                   ExpandFileName(ExcludeTrailingBackslash(ToFolder))))
    return true;
  const AnsiString from = PageFileOf(FromFolder, Name), to = PageFileOf(ToFolder, Name);
  const bool replacing = FileExists(to);
  if (!FileExists(from) || !ReplaceFile(from, to))
    return false;
  // A replaced page's preview would show the other page, so it goes; a picture of that name beside
  // no page is the user's own and stays.
  const AnsiString fromPreview = PosterPagePreview(from), toPreview = PosterPagePreview(to);
  if (FileExists(fromPreview))
    ReplaceFile(fromPreview, toPreview);
  else if (replacing && FileExists(toPreview))
    DeleteFile(toPreview);
  return true;
}

bool DeletePosterPage(const AnsiString& Folder, const AnsiString& Name)
{
  const AnsiString file = PageFileOf(Folder, Name);
  DeleteFile(file);
  if (FileExists(file))
    return false;
  const AnsiString preview = PosterPagePreview(file);
  if (FileExists(preview))
    DeleteFile(preview);
  return true;
}

bool ChoosePosterPageFile(TComponent* Owner, const AnsiString& PageFolder, AnsiString& FileName)
{
  ForceDirectories(PageFolder);
  TSaveDialog dlg(Owner);
  dlg.SetOptions(TOpenOptions() << ofOverwritePrompt << ofNoChangeDir << ofEnableSizing);
  dlg.SetFilter(Format("Vorade Zidid files (*%S)|*%0:S", {kPageExt}));
  // A name typed without an extension becomes a page file before the overwrite question.
  dlg.SetDefaultExt(AnsiString(kPageExt).substr(1));
  dlg.SetInitialDir(PageFolder);
  for (;;) {
    dlg.SetFileName(PosterPageDefaultName(Now()));
    if (!dlg.Execute())
      return false;
    const AnsiString folder = ExtractFileDir(dlg.FileName());
    if (!IsPathInFolder(PageFolder, folder)) {
      MyMessageDlg(Format("保存先は < %S > か、そのサブフォルダに限ります", {PageFolder}) +
                       "\r\n\r\n" + folder,
                   mtInformation, TMsgDlgButtons() << mbOK);
      continue;
    }
    FileName = ChangeFileExt(dlg.FileName(), kPageExt);
    // Another extension typed: the page file it becomes was not what the overwrite question saw.
    if (!SameFileName(FileName, dlg.FileName()) && FileExists(FileName) &&
        MessageDlg(FileName + " は既に存在します。\r\n上書きしますか?", mtWarning, mbYesNo()) !=
            mrYes)
      continue;
    return true;
  }
}
