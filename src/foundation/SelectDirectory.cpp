/*
 * Lets the user pick a folder in a modal form with a drive box, a folder list and a status line.
 * Choosing a drive or clicking a row leads to SetDirectory, which moves the process's current
 * folder there, selects the drive and has FillFolders rebuild the list. The list rows and
 * rowFolders_ run in parallel, so a row index finds its full path. The current folder found at
 * construction is put back when the form is destroyed.
 */
#include "foundation/SelectDirectory.h"

#include "foundation/DataPath.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

TSelectDir::TSelectDir(TComponent* AOwner) : TForm(AOwner)
{
  SetName("SelectDir");
  SetCaption("Select Directory");
  SetBorderStyle(bsSizeable);
  SetBounds(0, 0, 297, 513);
  SetPosition(poScreenCenter);
  // Taken before SetInitialDir below, which already changes the current folder.
  savedCurrentDir_ = GetCurrentDir();

  Panel1 = new TPanel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetHeight(45);
  Panel1->SetAlign(alTop);
  Panel1->SetCaption("");
  Button1 = new TButton(this);
  Button1->SetName("Button1");
  Button1->SetParent(Panel1);
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  Button1->SetModalResult(mrOk);
  Button1->SetBounds(4, 2, 75, 20);
  Button2 = new TButton(this);
  Button2->SetName("Button2");
  Button2->SetParent(Panel1);
  Button2->SetCaption("Cancel");
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);
  Button2->SetBounds(84, 2, 75, 20);
  DriveComboBox1 = new TComboBox(this);
  DriveComboBox1->SetName("DriveComboBox1");
  DriveComboBox1->SetParent(Panel1);
  DriveComboBox1->SetStyle(csDropDownList);
  DriveComboBox1->SetBounds(4, 23, 280, 20);

  StatusBar1 = new TPanel(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  StatusBar1->SetHeight(19);
  StatusBar1->SetAlign(alBottom);
  StatusBar1->SetBevelOuter(bvLowered);
  StatusBar1->SetAlignment(taLeftJustify);

  DirectoryListBox1 = new TListBox(this);
  DirectoryListBox1->SetName("DirectoryListBox1");
  DirectoryListBox1->SetParent(this);
  DirectoryListBox1->SetAlign(alClient);

  FillDrives();
  DriveComboBox1->OnChange = [this](TObject*) {
    const int i = DriveComboBox1->ItemIndex();
    // A drive item starts with letter and colon, so "c: [DATA]" gives "c:\".
    if (i >= 0)
      SetDirectory(DriveComboBox1->Items()->Strings(i).substr(0, 2) + "\\");
  };
  DirectoryListBox1->OnClick = [this](TObject*) {
    const int i = DirectoryListBox1->ItemIndex();
    // A click on the folder already open is ignored, which spares a rebuild of the list.
    if (i >= 0 && i < static_cast<int>(rowFolders_.size()) && !SameFileName(rowFolders_[static_cast<std::size_t>(i)], directory_))
      SetDirectory(rowFolders_[static_cast<std::size_t>(i)]);
  };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  // Comes last because it fills the drive box, the list and the status line made above.
  SetInitialDir(GetExeDirNoSlash());
}

void TSelectDir::FillDrives()
{
  TStringList drives;
  for (const TDriveEntry& d : DriveTable())
    drives.Add(AnsiString(1, static_cast<char>(d.Letter - 'A' + 'a')) + ":" + (d.Label.empty() ? "" : " [" + d.Label + "]"));
  DriveComboBox1->SetItems(&drives);
}

// Each row added needs its path pushed to rowFolders_ in the same step, or clicks would open the
// wrong folder. For "C:\A\B" the rows are "C:\", "A" indented by 2 and "B" by 4; depth is then 3,
// so subfolders of B are indented by 6 and row 2, B itself, is selected.
void TSelectDir::FillFolders()
{
  TStringList rows;
  rowFolders_.clear();
  // The open path from the root down, then the folders inside the current one.
  AnsiString path = ExtractFileDrive(directory_) + "\\";
  rows.Add(path);
  rowFolders_.push_back(path);
  for (const AnsiString& name : SplitPathNames(directory_)) {
    // The drive already has its row as the root.
    if (name.empty() || (name.size() == 2 && name[1] == ':'))
      continue;
    path = IncludeTrailingBackslash(path) + name;
    rows.Add(AnsiString(rowFolders_.size() * 2, ' ') + name);
    rowFolders_.push_back(path);
  }
  const std::size_t depth = rowFolders_.size();
  TSearchRec f;
  for (int r = FindFirst(IncludeTrailingBackslash(directory_) + "*.*", faDirectory, f); r == 0; r = FindNext(f)) {
    // The attribute mask also lets plain files through, so they are dropped here.
    if ((f.Attr & faDirectory) == 0 || f.Name == "." || f.Name == "..")
      continue;
    rows.Add(AnsiString(depth * 2, ' ') + f.Name);
    rowFolders_.push_back(IncludeTrailingBackslash(directory_) + f.Name);
  }
  FindClose(f);
  DirectoryListBox1->SetItems(&rows);
  DirectoryListBox1->SetItemIndex(static_cast<int>(depth) - 1);
  StatusBar1->SetCaption(directory_);
}

// A folder that does not exist leaves the form and the current folder as they were.
void TSelectDir::SetDirectory(const AnsiString& dir)
{
  if (!DirectoryExists(dir))
    return;
  directory_ = ExpandFileName(dir);
  // A root such as "C:\" has three characters and keeps its backslash; "C:" alone would mean the
  // current folder on that drive.
  if (directory_.size() > 3)
    directory_ = ExcludeTrailingBackslash(directory_);
  // The folder list browses by changing the current folder, as the class library's does.
  SetCurrentDir(directory_);
  // Both sides are upper-cased because the drive box lists its letters in lower case.
  const char letter = static_cast<char>(UpperCase(directory_.substr(0, 1))[0]);
  for (int i = 0; i < DriveComboBox1->Items()->Count(); ++i)
    if (UpperCase(DriveComboBox1->Items()->Strings(i).substr(0, 1))[0] == letter)
      DriveComboBox1->SetItemIndex(i);
  FillFolders();
}

void TSelectDir::SetInitialDir(const AnsiString& dir)
{
  initialDir_ = !dir.empty() && DirectoryExists(dir) ? dir : GetExeDirNoSlash();
  SetDirectory(initialDir_);
}

void TSelectDir::FormDestroy(TObject*)
{
  SetCurrentDir(savedCurrentDir_);
}

// The result is empty when the dialog is closed without OK.
AnsiString SelectDirectoryDlg(TWinControl* Owner, const AnsiString& InitialFolder)
{
  TOwnedPtr<TSelectDir> dlg(NewForm<TSelectDir>(Owner));
  dlg->SetInitialDir(InitialFolder.empty() ? GetExeDirNoSlash() : InitialFolder);
  if (dlg->ShowModal() != mrOk)
    return AnsiString();
  return dlg->Directory();
}
