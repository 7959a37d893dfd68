// TForm1: titles installed from transfer files: a chosen one, a disc's, one handed over.
#include "mainwindow/PlayU.h"

#include "foundation/system/MySysUtilsProgress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Application.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/transfer/trainer.h"

#include <vector>

// Unpacks transfer files into the program's folder and tells the user how it went. The files come
// from a caller, from the titles folder of a drive, or from a dialog, and each goes through
// ExtractTransferFile. For a single file OpenInstalledTransferTitle then opens the title and
// writes the report; the drive's files are installed without opening one.
bool TForm1::InstallTransferFile(const AnsiString& FileName)
{
  if (ExtractTransferFile(this, FileName, LowerCase(ExeDir()), nullptr, 0, true)) {
    AnsiString report;
    if (OpenInstalledTransferTitle(FileName, report))
      ShowMessage(report);
    if (TCustomForm* active = Screen->ActiveForm())
      active->BringToFront();
  } else {
    Activate();
    ShowMessage(FileName + "\r\n\r\n" + "のインストールに失敗しました");
  }
  return false;
}

bool TForm1::InstallTitlesFromDrive()
{
  return InstallTitlesFromDrive(CurrentDrive);
}

// True when at least one file went in. A missing folder, no matching file, or a failure of every
// file gives false.
bool TForm1::InstallTitlesFromDrive(char Drive)
{
  const AnsiString folder = AnsiString(1, Drive) + ":\\" + "titles" + "\\";
  if (!DirectoryExists(folder))
    return false;
  // Only the files the disc was made with: read-only, as a pressed CD holds them.
  std::vector<AnsiString> files;
  // The names are gathered before anything is installed, which gives the progress window its
  // total.
  for (const TSearchRec& f : WalkEntries(folder, "*.*", faAnyFile)) {
    Application->ProcessMessages();
    if (!(f.Attr & faDirectory) && (f.Attr & faReadOnly) &&
        SameText(ExtractFileExt(f.Name), ".qvz"))
      files.push_back(folder + f.Name);
  }
  if (files.empty())
    return false;
  bool installed = false;
  TProgressForm* progress = nullptr;
  ShowProgress(progress, "タイトルをインストール中", static_cast<int>(files.size()), false, this);
  // The progress window is held by a plain pointer, so an exception must close it here before
  // passing on.
  try {
    for (const AnsiString& file : files) {
      Application->ProcessMessages();
      StepProgressBar(progress);
      if (ExtractTransferFile(this, file, ExeDir(), nullptr, 0, true)) {
        installed = true;
      } else {
        Activate();
        // A failed or cancelled file is reported and the loop goes on with the next.
        ShowMessage(ExtractFileName(file) + "\r\n\r\n" + "の読み込みに失敗したか、中止しました");
      }
    }
  } catch (...) {
    CloseProgress(progress);
    throw;
  }
  CloseProgress(progress);
  return installed;
}

void TForm1::acInstallQVZExecute(TObject*)
{
  // Asked first, because a successful install opens another title in place of the current one.
  if (!ConfirmSaveTitle(""))
    return;
  TOpenDialog dialog(this);
  dialog.SetTitle("転送ファイルを読み込みます");
  dialog.SetFilter("転送 files (*.qvz)|*.qvz");
  dialog.SetInitialDir(ExeDir() + "upload");
  dialog.SetOptions(TOpenOptions() << ofHideReadOnly << ofNoChangeDir << ofAllowMultiSelect
                                   << ofPathMustExist << ofFileMustExist);
  if (!dialog.Execute())
    return;
  const AnsiString file = dialog.Files() && dialog.Files()->Count() > 0 ? dialog.Files()->Strings(0)
                                                                        : dialog.FileName();
  AnsiString report;
  if (FileExists(file)) {
    // Stands when the unpacking fails; otherwise OpenInstalledTransferTitle writes its own report
    // over it.
    report = "失敗しました";
    if (ExtractTransferFile(this, file, LowerCase(ExeDir()), nullptr, 0, true))
      OpenInstalledTransferTitle(file, report);
  } else {
    report = "ファイルが見つかりません >" + file;
  }
  ShowMessage(report);
}
