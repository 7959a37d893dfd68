#pragma once
// The window that finds media files a disc names but that are not where it says: it searches the
// documents folder and the fixed drives, or one chosen folder, or takes the files dropped on it.
// A found file has the wanted name (or the name with a bracketed number, as "voice[2].wav") and
// extension, and the expected play time when one is known; a file that differs only in its play
// time is offered to the user. The window ends with 1 by itself when every file was found.
#include "platform/ui/Forms.h"

#include <vector>

class TAnimate;
class TButton;
class TCheckListBox;
class TDirectoryListBox;
class TDriveComboBox;
class TLabel;
class TPageControl;
class TPanel;
class TRadioGroup;
class TScrollBox;
class TStringList;
class TTabSheet;
class TTimer;

class TFrmSearchFiles : public TForm {
public:
  explicit TFrmSearchFiles(TComponent* AOwner);
  ~TFrmSearchFiles() override;

  // The caller's list, used in place and not owned: one entry per missing file, its text the
  // wanted file name (the path found, once found), its object the expected play time in the
  // units of the file's player (0 or less: not checked).
  void SetFileList(TStringList* List);
  // Files dropped on the program while this window is the active one.
  void AcceptFoundFiles(const std::vector<AnsiString>& Paths);
  // Whether the candidate is the wanted file (see the header comment); measures the candidate
  // and may ask the user when an expected play time is given.
  bool MatchesWantedFile(const AnsiString& Wanted, const AnsiString& Candidate, int ExpectedTime);
  // Searches the folder (with "\") and the folders below it; true when everything is found.
  bool SearchFolder(const AnsiString& Folder);

  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override;

  TStringList* WantedFiles = nullptr;
  int FoundCount = 0;
  bool StopRequested = false;
  AnsiString SkipFolder;  // with "\"

  TPanel* Panel2;
  TLabel* Label1;
  TButton* btSearch;
  TRadioGroup* rgSearchFiles;
  TButton* btOK;
  TButton* btStoSearch;
  TButton* btCancel;
  TLabel* lbCrawler;
  TPageControl* pcFrmSearchFiles;
  TTabSheet* tsSearchFiles;
  TPanel* pnSearchingFolder;
  TAnimate* anPlaying;
  TScrollBox* sbFiles;
  TCheckListBox* clFiles;
  TTabSheet* tsSearchFilesDir;
  TDriveComboBox* DriveComboBox1;
  TDirectoryListBox* dlbSearchFiles;
  TTimer* Timer1;

private:
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void btSearchClick(TObject* Sender);
  void btStoSearchClick(TObject* Sender);
  void btCancelClick(TObject* Sender);
  void rgSearchFilesClick(TObject* Sender);
  void DriveComboBox1Change(TObject* Sender);
  void Timer1Timer(TObject* Sender);

  int EntryCount() const;
  // Matches one file against every entry not found yet.
  void TakeCandidate(const AnsiString& Path);
  // Shows how the search ended and closes the window when everything was found.
  // Stopped: the user stopped the walk, which says so and keeps the range chosen, to go on with.
  void FinishSearch(bool Stopped = false);
  // The media's length in its player's units; 0 when it cannot be opened.
  int MeasurePlayTime(const AnsiString& Path);

  AnsiString crawler_[5];
};
