#pragma once
// The drive box and the folder list of the class library, linked: choosing a drive shows its
// folders, and the folder list makes its folder the current one of the fs layer (as the class
// library's list changes the process's folder).
#include "platform/ui/StdCtrls.h"

class TDirectoryListBox;

enum TTextCase { tcLowerCase, tcUpperCase };

class TDriveComboBox : public TComboBox {
public:
  explicit TDriveComboBox(TComponent* AOwner);

  // The drive letter shown (upper case).
  char Drive() const { return drive_; }
  void SetDrive(char letter);
  TDirectoryListBox* DirList() const { return dirList_; }
  void SetDirList(TDirectoryListBox* list);
  TTextCase TextCase() const { return textCase_; }
  void SetTextCase(TTextCase c);
  // Reads the drive table again (drives come and go).
  void BuildList();

protected:
  void Notification(TComponent* component, bool removing) override;
  void Change() override;

private:
  friend class TDirectoryListBox;
  void Chosen();
  char drive_ = 'C';
  TDirectoryListBox* dirList_ = nullptr;
  TTextCase textCase_ = tcLowerCase;
};

class TDirectoryListBox : public TListBox {
public:
  explicit TDirectoryListBox(TComponent* AOwner);
  ~TDirectoryListBox() override;

  // The folder shown ("C:\Orva\titles", a root as "C:\"). Setting a folder that exists makes it
  // current and runs OnChange; any other is ignored.
  const AnsiString& Directory() const { return directory_; }
  void SetDirectory(const AnsiString& dir);
  char Drive() const { return directory_.empty() ? 'C' : directory_[0]; }
  // Shows the drive's root.
  void SetDrive(char letter);
  // The folder a row stands for.
  AnsiString GetItemPath(int index) const;
  // Opens the selected row's folder, as a double click does.
  void OpenCurrent();
  TDriveComboBox* DriveCombo() const { return driveCombo_; }

  TNotifyEvent OnChange;

  void DblClick() override;

private:
  friend class TDriveComboBox;
  void BuildList();
  AnsiString directory_;
  std::vector<AnsiString> paths_;
  TDriveComboBox* driveCombo_ = nullptr;
};
