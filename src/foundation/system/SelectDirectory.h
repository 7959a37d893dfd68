#pragma once
// A small window for picking a folder on any drive: a drive box, the folder list and OK/Cancel.
#include "platform/ui/Forms.h"

class TPanel;
class TButton;
class TDriveComboBox;
class TDirectoryListBox;
class TStatusBar;

class TSelectDir : public TForm {
public:
  explicit TSelectDir(TComponent* AOwner);

  TPanel* Panel1;
  TButton* Button1;
  TButton* Button2;
  TDriveComboBox* DriveComboBox1;
  TDirectoryListBox* DirectoryListBox1;
  TStatusBar* StatusBar1;

  const AnsiString& InitialDir() const { return initialDir_; }
  // An existing folder, else the program's folder; the folder list moves there.
  void SetInitialDir(const AnsiString& dir);
  // The chosen folder: the one the folder list shows.
  const AnsiString& Directory() const { return directory_; }

private:
  AnsiString initialDir_;
  AnsiString directory_;
  AnsiString savedCurrentDir_;
};

// The chosen folder, or an empty text when the window was not closed with OK. An empty initial
// folder means the program's folder.
AnsiString SelectDirectoryDlg(TWinControl* Owner, const AnsiString& InitialFolder);
