#pragma once
// The learning-history window: the result files of one learner with their match, repetition,
// question count, date and grade, for one exercise kind or for all. Shown, it is the history
// browser, where a learner picks a history to continue; never shown, it finds or makes the result
// file of the open title before a recorded exercise starts. The figures themselves come from the
// learner store (titledata/learners), which needs no window.
//
// Declared once here; the concerns live in their own files: building the controls
// (DicUserBuild.cpp), listing the files and their rows (DicUserList.cpp), the buttons and boxes
// (DicUserActions.cpp), gathering cards into new titles (DicUserGather.cpp), the details of every
// phrase over all learners (DicUserDetails.cpp) and the handle its callers hold (DicUserSeam.cpp).
#include "platform/ui/Forms.h"
#include "seams/IWindows.h"

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <vector>

class IMainWindow;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomDrawState;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TListColumn;
class TListItem;
class TListView;
class TPageControl;
class TPanel;
class TPlayPackage;
class TRadioGroup;
class TResultCards;
class TResultDisplay;
class TSpinEdit;
class TSpeedButton;
class TStatusBar;
class TTabSheet;
class TTrackBar;
struct TPlayCardItem;

class TfrmDicUser : public TForm {
public:
  TfrmDicUser(TComponent* AOwner, IMainWindow* Main);
  ~TfrmDicUser() override;

  // ---- state
  int UsingMode = 0;
  AnsiString UserFilter;
  AnsiString SourceTitleFile;
  AnsiString ChosenLearner, ChosenFile;
  int ChosenScore = 0, ChosenRepetition = 0, ChosenTotal = 0;
  AnsiString ChosenDate;
  AnsiString CreatedTitleFile;
  // Shared by the history list and the gathering list; the first sort is ascending by title.
  int SortColumn = 0;
  bool SortDescending = true;
  bool SortedByUser = false;

  // ---- what its callers do
  void SetUsingMode(int Mode);
  void SetUserFilter(const AnsiString& Learner);
  // Lists again for the same learner, with the present mode and disc choice.
  void RefreshList();
  void btOKClick(TObject* Sender);
  // The extension whose files are listed: the mode's result extension, ".qv*" for all.
  AnsiString WantedExtension() const;
  // The file a row stands for ('' none).
  AnsiString RowFile(const TListItem* Row) const;
  // Whether the row's file was read while listing (false for a history not made yet).
  bool RowIsRead(const TListItem* Row) const;

  // ---- the page "トレーニング"
  TPageControl* pcDicUser = nullptr;
  TTabSheet *tsDicFiles = nullptr, *tsGatherAchieve = nullptr, *tsDetails = nullptr;
  TPanel* pnDicFilesTop = nullptr;
  TImage* imDicFilesTop = nullptr;
  TListView* lvDicFiles = nullptr;
  TButton *btOK = nullptr, *Button2 = nullptr;
  TLabel *lbDicUsers = nullptr, *lbUsinMode = nullptr, *lbGatherItems = nullptr;
  TComboBox *cbDicUsers = nullptr, *cbUsinMode = nullptr;
  TCheckBox* cbIsSerialOnly = nullptr;
  TRadioGroup* rgDicOrder = nullptr;
  TSpeedButton *sbDelete = nullptr, *sbGather = nullptr, *SpeedButton1 = nullptr,
               *sbDicFilesCopy = nullptr, *sbDetails = nullptr, *sbReadingList = nullptr,
               *SpeedButton5 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  // The network controls of the page: hidden, without behaviour.
  TComboBox* cbLanDataPC = nullptr;
  TLabel* lbLanDataPC = nullptr;
  TSpeedButton *sbLanDataPC = nullptr, *sbPassword = nullptr;

  // ---- handlers
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void acDeleteExecute(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void sbDicFilesCopyClick(TObject* Sender);
  void sbReadingListClick(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void cbDicUsersChange(TObject* Sender);
  void cbUsinModeChange(TObject* Sender);
  void cbIsSerialOnlyClick(TObject* Sender);
  void lvDicFilesColumnClick(TObject* Sender, TListColumn* Column);
  void lvDicFilesSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void lvDicFilesCustomDrawSubItem(TListView* Sender, TListItem* Item, int SubItem,
                                   TCustomDrawState State, bool& DefaultDraw);

  // ---- the page "カード収集": the phrases of the chosen histories that pass two thresholds,
  // made into new titles of the disc's library.
  TPlayPackage* GatherSource = nullptr;  // the merged cards, with one header
  // The first card of the source at each start and end, for the source's first MergedCount cards:
  // merging looks a phrase up here instead of going through the cards.
  std::map<std::pair<std::int32_t, std::int32_t>, int> MergedAt;
  int MergedCount = 0;
  TPlayPackage* GatherResult = nullptr;  // the cards that passed
  int MatchThreshold = 0;
  bool MatchAtMost = false;
  int RepeatThreshold = 0;
  bool RepeatAtMost = false;
  int SplitCount = 1;

  TPanel* pnGatherTop = nullptr;
  TImage* imGatherTop = nullptr;
  TSpeedButton *SpeedButton4 = nullptr, *SpeedButton3 = nullptr, *sbAchieveCreate = nullptr,
               *SpeedButton6 = nullptr;
  TLabel *lbAchieve = nullptr, *lbFilesNum = nullptr, *lbNewFileName = nullptr,
         *lbNewTitleName = nullptr;
  TGroupBox *gbAchieve = nullptr, *gbRepeat = nullptr, *gbFilesNum = nullptr,
            *gbNewName = nullptr, *gbFileFordar = nullptr;
  TTrackBar *tbAchieve = nullptr, *tbRepeat = nullptr, *tbFilesNum = nullptr;
  TSpinEdit *seAchieve = nullptr, *seRepeat = nullptr, *seFilesNum = nullptr;
  TComboBox *cbAchieve = nullptr, *cbRepeat = nullptr, *cbFileFordar = nullptr;
  TEdit *edNewFileName = nullptr, *edNewTitleName = nullptr;
  TListView* lvGatherAchieve = nullptr;

  void sbGatherClick(TObject* Sender);
  void MergeSelectedHistories();
  void MergeCard(const TPlayCardItem& Card);
  void FilterGatheredCards();
  void acGatherAchieveExecute(TObject* Sender);
  void acCreateAchieveExecute(TObject* Sender);
  void SetMatchThreshold(int Value);
  void SetMatchAtMost(bool Value);
  void SetRepeatThreshold(int Value);
  void SetRepeatAtMost(bool Value);
  // Kept within 1 and the number of passing cards (at most 99), so that no title is empty.
  void SetSplitCount(int Value);
  // The library folder a folder text names ("ホーム" is the disc's title folder), with "\";
  // '' when the text climbs out of it, names a drive or a root.
  AnsiString GatherTargetFolder(const AnsiString& FolderText) const;
  // The gathering direction becomes "以下" at the first activation of a history window in a run.
  void GatherFirstActivation();

  // ---- the page "詳細情報": every phrase of one title over the results of all learners.
  TPanel* pnDetailsTop = nullptr;
  TImage* imDetailsTop = nullptr;
  TLabel *lbDetailsTitle = nullptr, *lbDetailsMode = nullptr, *lbDetailsUser = nullptr;
  TComboBox *cbDetailsTitle = nullptr, *cbDetailsMode = nullptr, *cbDetailsUser = nullptr;
  TRadioGroup* rgDetailsDeli = nullptr;
  TSpeedButton *sbDetailsBack = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
               *SpeedButton10 = nullptr;
  TListView* lvDetails = nullptr;
  TResultCards* DetailFiles = nullptr;
  TResultDisplay* DetailRows = nullptr;

  void sbDetailsClick(TObject* Sender);
  // Reads every learner's result files of the open disc and fills the filters and the rows.
  void CollectDetails();
  void ShowDetailRows();
  void lvDetailsData(TObject* Sender, TListItem* Item);
  void lvDetailsColumnClick(TObject* Sender, TListColumn* Column);
  void lvDetailsCustomDrawSubItem(TListView* Sender, TListItem* Item, int SubItem,
                                  TCustomDrawState State, bool& DefaultDraw);
  void SpeedButton9Click(TObject* Sender);
  void SpeedButton10Click(TObject* Sender);

private:
  // One file found while listing: its name in lower case, its path, whether it has a row, and
  // whether the row stands for a file read from the disc (the open title's row of a history not
  // made yet stands for none, whatever lies under its name).
  struct TListedFile {
    AnsiString LowerName;
    AnsiString Path;
    bool HasRow = false;
    bool Read = true;
  };

  void BuildTrainingPage();
  void BuildGatherPage();
  void BuildDetailsPage();
  // The top bars of the training and gathering pages as wide as the window: narrower than the
  // design, the filters stand closer, the training page's last buttons take a third row and the
  // gathering groups share the width.
  void LayTopBars();
  void FillGatherFolderBox();
  void SelectLearnerFolder();
  void UpdateAchieveLabels();
  void FillDetailFilters();
  // The memo of every phrase of a result file, read once per collection.
  const std::vector<AnsiString>& DetailMemos(int File);
  void ListHistoryFiles(bool CurrentDiscOnly, const AnsiString& WantedExt);
  void ListFolderFiles(const AnsiString& Folder, bool CurrentDiscOnly, const AnsiString& WantedExt);
  int AddTitleRow(const AnsiString& WantedExt);
  void FillModeBox();
  void FillLearnerBox();
  void UpdateStatus();
  void UpdateSelectionState(bool SelectionChanged = true);
  void SortList();
  int CompareRows(TListItem* A, TListItem* B) const;
  AnsiString DiscCode() const;

  // Tells, once per file in the window's life, of the result files the listings could not read:
  // they are left on disk and out of the list.
  void TellUnreadFiles();

  IMainWindow* Main;
  std::vector<TListedFile> Files;
  // The result files of the last listing that could not be read, and those already told of.
  std::vector<AnsiString> UnreadFiles;
  std::set<AnsiString> ToldUnreadFiles;
  // The window was asked to list at least once (the first filter always lists).
  bool Listed = false;
  bool Syncing = false;
  std::vector<std::vector<AnsiString>> Memos;
  std::vector<bool> MemosRead;
};

// The cell of a sub-item that a list draws itself: painted in the row's colours (highlighted when
// selected), the canvas left with the matching text colour and a clear brush for what goes on it.
TRect PaintSubItemCell(TListView* Sender, TListItem* Item, int SubItem, TCustomDrawState State);

// The hourglass for the time of a listing or a writing, whatever ends it.
class THourglass {
public:
  THourglass();
  ~THourglass();
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;

private:
  int saved_;
};

// The window of the history in use, null while there is none.
extern TfrmDicUser* frmDicUser;

// The learning-history window as its callers hold it. Only the window's figures are asked at
// every question, so the form is made when something is listed or shown, not before.
std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner, IMainWindow* Main);
// The window behind a handle (made on first use), for the tests and the program's joins.
TfrmDicUser* DicUserFormOf(ILearningHistory* Handle);
