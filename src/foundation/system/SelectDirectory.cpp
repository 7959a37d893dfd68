/*
 * Builds the folder picker in code and runs it as a modal window. The folder list is the source of
 * the answer: its change handler copies the shown folder into directory_, which SelectDirectoryDlg
 * returns after OK. The process's current folder is shared state here, so the constructor saves it
 * before the list exists and OnDestroy puts it back.
 */
#include "foundation/system/SelectDirectory.h"

#include "foundation/system/DataPath.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/StdCtrls.h"

TSelectDir::TSelectDir(TComponent* AOwner) : TForm(AOwner)
{
  SetName("SelectDir");
  SetCaption("Select Directory");
  SetBorderStyle(bsSizeable);
  SetBounds(0, 0, 297, 513);
  SetPosition(poScreenCenter);
  // The folder list browses by changing the current folder; the caller's comes back at the end.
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
  Button2->SetModalResult(mrCancel);
  Button2->SetBounds(84, 2, 75, 20);
  DriveComboBox1 = new TDriveComboBox(this);
  DriveComboBox1->SetName("DriveComboBox1");
  DriveComboBox1->SetParent(Panel1);
  DriveComboBox1->SetBounds(4, 23, 280, 20);

  StatusBar1 = new TStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  StatusBar1->SetAlign(alBottom);

  DirectoryListBox1 = new TDirectoryListBox(this);
  DirectoryListBox1->SetName("DirectoryListBox1");
  DirectoryListBox1->SetParent(this);
  DirectoryListBox1->SetAlign(alClient);
  // Ties the drive box to the list, so that choosing a drive moves the list and reaches directory_
  // through OnChange.
  DriveComboBox1->SetDirList(DirectoryListBox1);
  DirectoryListBox1->OnChange = [this](TObject*) { directory_ = DirectoryListBox1->Directory(); };
  OnDestroy = [this](TObject*) { SetCurrentDir(savedCurrentDir_); };
  SetInitialDir(GetExeDirNoSlash());
}

void TSelectDir::SetInitialDir(const AnsiString& dir)
{
  initialDir_ = !dir.empty() && DirectoryExists(dir) ? dir : GetExeDirNoSlash();
  directory_ = initialDir_;
  DirectoryListBox1->SetDirectory(initialDir_);
  // Read back from the list, so that directory_ holds the path as the list gives it, even if
  // setting it raised no OnChange.
  directory_ = DirectoryListBox1->Directory();
}

AnsiString SelectDirectoryDlg(TWinControl* Owner, const AnsiString& InitialFolder)
{
  TOwnedPtr<TSelectDir> dlg(NewForm<TSelectDir>(Owner));
  dlg->SetInitialDir(InitialFolder.empty() ? GetExeDirNoSlash() : InitialFolder);
  if (dlg->ShowModal() != mrOk)
    return AnsiString();
  // The text is copied into the result before dlg goes out of scope, although Directory() returns
  // a reference into the form.
  return dlg->Directory();
}
