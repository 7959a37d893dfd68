#pragma once
// A small window for picking a folder on any drive: a drive box, the folder list and OK/Cancel.
#include "platform/ui/Forms.h"

class TPanel;
class TButton;
class TComboBox;
class TListBox;

class TSelectDir : public TForm {
public:
  explicit TSelectDir(TComponent* AOwner);

  TPanel* Panel1;
  TButton* Button1;
  TButton* Button2;
  TComboBox* DriveComboBox1;
  TListBox* DirectoryListBox1;
  TPanel* StatusBar1;

  const AnsiString& InitialDir() const { return initialDir_; }
  // An existing folder, else the program's folder; the folder list moves there.
  void SetInitialDir(const AnsiString& dir);
  // The folder the list shows: the chosen one.
  const AnsiString& Directory() const { return directory_; }
  // Moves the folder list (as a click on a folder or a drive choice does).
  void SetDirectory(const AnsiString& dir);

private:
  void FillDrives();
  void FillFolders();
  void FormDestroy(TObject* Sender);
  AnsiString initialDir_;
  AnsiString directory_;
  AnsiString savedCurrentDir_;
  // The folder each row of the list opens.
  std::vector<AnsiString> rowFolders_;
};

// The chosen folder, or an empty text when the window was not closed with OK. An empty initial
// folder means the program's folder.
AnsiString SelectDirectoryDlg(TWinControl* Owner, const AnsiString& InitialFolder);
