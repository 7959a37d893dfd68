#pragma once
// The item-filter dialog: one modal window that serves many small tasks, each a page of one page
// control whose tabs are never shown. The caller makes its own instance, sets a mode, fills the
// page, shows it and reads it back. The mode chooses the page, the caption, the size and a few
// preparations; each page lives in its own source file of this folder.
#include "platform/ui/Forms.h"
#include "search/itemfilter/PieChart.h"
#include "seams/IWindows.h"
#include "titledata/title/DictationRecord.h"

#include <cstdint>
#include <vector>

class IMainWindow;
class IMonitor;
class TAction;
class TActionList;
class TAnimate;
class TButton;
class TCheckBox;
class TCheckListBox;
class TComboBox;
class TDirectoryListBox;
class TDriveComboBox;
class TEdit;
class TGroupBox;
class TImagePanel;
class TLabel;
class TListBox;
class TListItem;
class TListView;
class TMemo;
class TMenuItem;
class TOrvaMediaPlayer;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRadioButton;
class TRadioGroup;
class TScrollBox;
class TSpeedButton;
class TSplitter;
class TStatusBar;
class TStringList;
class TTabSheet;
class TTimer;
class TToolBar;
class TToolButton;
class TTrackBar;
class TTreeNode;
class TTreeView;
class TProgressBar;
class TListColumn;
class TUpDown;

// The page of an item-filter dialog. Modes 3, 5, 7, 10, 11, 12 and 18 have no page.
using TItemFilterMode = std::uint8_t;
enum : TItemFilterMode {
  fmFilter = 0,
  fmNetLoad = 1,
  fmDicProperties = 2,
  fmVCD = 4,
  fmCDViewer = 6,
  fmDictationCompleted = 8,
  fmInstallTitle = 9,
  fmAutoMsg = 13,
  fmTrainer = 14,
  fmSearchWords = 15,
  fmShowPicIndex = 16,
  fmCopyTitle = 17,
  fmAutoCreateMuteTitle = 19,
  fmDicPropertiesLaunch = 20,
  fmDispMainText = 21,
  fmSilentVCD = 22,
  fmPopupMenuPanel = 23,
  fmSlider = 24,
};

class TdgItemFilter : public TForm, public IItemFilter {
public:
  TdgItemFilter(TComponent* AOwner, IMainWindow* Main, IMonitor* Monitor);
  ~TdgItemFilter() override;

  // ---- fields the pages and their callers share
  TItemFilterMode Mode = fmFilter;
  TOrvaMediaPlayer* ViewerPlayer = nullptr;
  TOrvaMediaPlayer* MediaPlayer2 = nullptr;
  std::int32_t ReplayInterval = 0;
  AnsiString LearnerName;
  AnsiString ExerciseName;
  TDictationSummary Summary;
  bool ShowWaitHints = false;
  AnsiString FilterWord1, FilterWord2;
  std::uint8_t FilterCond1 = 0, FilterCond2 = 0;
  bool FilterAnd = true;
  bool FilterWholeWord = false;
  bool FilterMatchCase = false;

  // ---- IItemFilter
  void SetMode(int Value) override;
  void SetFolder(const AnsiString& Folder) override;
  AnsiString Folder() const override;
  int ShowModal() override;
  void SetFileClearEnabled(bool Value) override;
  void SetFileLabel(const AnsiString& Text) override;
  void AddChartSlice(const AnsiString& Caption, double Share, unsigned Color) override;
  int LevelIndex() const override;
  bool UninstallVirtualDiscs(const AnsiString& Folder) override;
  void AddTrainerTitle(const AnsiString& Title, bool Checked) override;
  void UpdateTrainerStatus() override;
  void SetTrainerFileName(const AnsiString& Name) override;
  void SetCopyTitleText(const AnsiString& Text) override;
  void AddCopySystemFile(const AnsiString& Name, bool Checked) override;
  void AddCopyHelpFile(const AnsiString& Name, bool Checked) override;
  TCopyTitleChoices CopyTitleChoices() const override;
  void SetMediaFiles(const TStringList& Files) override;
  void ClearChart() override;
  void SetLevelIndex(int Index) override;
  void SetKeyboardCase(int Index) override;
  int KeyboardCase() const override;
  void SetKeyboardFont(int Index) override;
  int KeyboardFont() const override;
  void SetOrderIndex(int Index, bool Enabled) override;
  int OrderIndex() const override;
  void SetSliderChoice(int Type, int Dir, int Tempo) override;
  int SliderType() const override;
  int SliderDir() const override;
  int SliderTempo() const override;
  bool SliderNextTime() const override;
  void AddOffered(const AnsiString& Caption, int Data, int Image) override;
  void AddChosen(const AnsiString& Caption, int Data, int Image) override;
  int ChosenCount() const override;
  AnsiString ChosenCaption(int Index) const override;
  int ChosenData(int Index) const override;
  void SetSizeableToolWindow() override;
  void SetRecentWords(const TStringList& Words) override;
  void SetFilterChoice(const TItemFilterChoice& Choice) override;
  TItemFilterChoice FilterChoice() const override;
  AnsiString SelectedDictionary() const override;
  void SetVirtualCDName(const AnsiString& Name) override;
  AnsiString VirtualCDName() const override;
  void SetSelectFileIndex(int Index) override;
  void SetExerciseFinished(int ReplayMinutes, const AnsiString& Learner,
                           const AnsiString& Exercise, const TDictationSummary& Stats,
                           bool NothingLeft) override;
  void HideSliderNextTime() override;
  void SetChosenMatch(int Percent) override;
  bool HistoryCleared() const override { return historyCleared_; }
  void SetExerciseMode(int Mode) override { exerciseMode_ = Mode; }

  // ---- the shell
  TPageControl* PageControl1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TMemo* Memo1 = nullptr;
  TTimer* tmMediaPlayer = nullptr;
  TTimer* tmInstallTitle = nullptr;
  TTimer* tmItemFilter = nullptr;
  TTrackBar* tbVolume = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* acAllSelect = nullptr;
  TAction* acAllClear = nullptr;
  TAction* acVTrackReNum = nullptr;

  // ---- mode 0: search conditions
  TTabSheet* tsFilter = nullptr;
  TGroupBox* gbItemFilter = nullptr;
  TComboBox* cbIFWord1 = nullptr;
  TComboBox* cbIFWord2 = nullptr;
  TComboBox* cbIFCond1 = nullptr;
  TComboBox* cbIFCond2 = nullptr;
  TRadioButton* rbIFAnd = nullptr;
  TRadioButton* rbIFOr = nullptr;
  TCheckBox* cbIsWord = nullptr;
  TCheckBox* cbIsUpper = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* cbSearchInMainText = nullptr;
  TCheckBox* cbSearchInSubText = nullptr;
  TCheckBox* cbSearchInComment = nullptr;
  TCheckBox* cbSearchInTag = nullptr;
  TCheckBox* cbSearchInTack = nullptr;
  TSpeedButton* sbTag = nullptr;
  TRadioGroup* rgSearchDirection = nullptr;
  TButton* btItemFilterOK = nullptr;
  TButton* btItemFilterCansel = nullptr;
  TListBox* lbTracks = nullptr;
  TPopupMenu* pmTracks = nullptr;

  // ---- mode 1 (no caller)
  TTabSheet* tsNetLoad = nullptr;
  TButton* btNetLoadConnect = nullptr;
  TButton* btNetLoadClose = nullptr;

  // ---- modes 2 and 20: exercise settings
  TTabSheet* tsDicProperties = nullptr;
  TButton* btDicStart = nullptr;
  TButton* Button19 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TRadioGroup* rgDicOrder2 = nullptr;
  TRadioGroup* rgDicTime = nullptr;
  TGroupBox* gbDicFile = nullptr;
  TSpeedButton* sbDicFileClear = nullptr;
  TLabel* lbDicFile = nullptr;
  TPieChart* Chart1 = nullptr;
  TRadioGroup* rgVKeyCase = nullptr;
  TRadioGroup* rgVKeyFontName = nullptr;
  TPanel* pnSaveAsInitial = nullptr;
  TGroupBox* gbKarutatoriCardsNum = nullptr;
  TEdit* edCrads = nullptr;
  TUpDown* udCards = nullptr;
  TRadioGroup* rgKarutatokiAlignStyle = nullptr;
  TSpeedButton* sbApply = nullptr;
  TSpeedButton* sbSaveAsInitial = nullptr;

  // ---- mode 8: summary of a finished pass
  TTabSheet* tsDictationCompleted = nullptr;
  TButton* btDictationClose = nullptr;
  TButton* btDictationCompleted = nullptr;
  TButton* btDictationForceContinue = nullptr;
  TLabel* lbIcchido = nullptr;
  TLabel* lbDicPerfect = nullptr;
  TLabel* lbDicPerfect2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* lbRepeat = nullptr;
  TLabel* lbMsgInterval = nullptr;
  TLabel* lbRepeatSoon = nullptr;

  // ---- mode 9: installing a data disc's titles
  TTabSheet* tsInstallTitle = nullptr;
  TLabel* lbInstallTitle = nullptr;
  TButton* btInstallTitle = nullptr;
  TAnimate* aniOrvaCD = nullptr;

  // ---- mode 13 (no caller)
  TTabSheet* tsAutoMsg = nullptr;

  // ---- mode 14: transfer file
  TTabSheet* tsTrainer = nullptr;
  TPanel* pnSelFolder = nullptr;
  TLabel* Label9 = nullptr;
  TDriveComboBox* dcbTrainer = nullptr;
  TDirectoryListBox* dlbTrainer = nullptr;
  TSplitter* spSelFolder = nullptr;
  TPanel* Panel9 = nullptr;
  TLabel* Label8 = nullptr;
  TCheckListBox* lbTrainer = nullptr;
  TPanel* Panel6 = nullptr;
  TLabel* Label4 = nullptr;
  TEdit* edTrainerDir = nullptr;
  TLabel* Label5 = nullptr;
  TEdit* edTrainerFile = nullptr;
  TCheckBox* cbIncludePic = nullptr;
  TCheckBox* cbIncludeSys = nullptr;
  TButton* btTrainer = nullptr;
  TButton* Button7 = nullptr;
  TSpeedButton* sbTrainerHelp = nullptr;

  // ---- mode 15: sound dictionaries
  TTabSheet* tsSearchWords = nullptr;
  TListBox* lbSearchWords = nullptr;
  TPanel* Panel7 = nullptr;
  TButton* Button6 = nullptr;
  TButton* Button8 = nullptr;

  // ---- mode 16: picture list
  TTabSheet* tsShowPicIndex = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TPanel* Panel10 = nullptr;
  TButton* Button9 = nullptr;
  TButton* Button10 = nullptr;
  TButton* Button11 = nullptr;
  std::vector<TImagePanel*> PicPanels;

  // ---- mode 17: copying titles to another player
  TTabSheet* tsCopyTitle = nullptr;
  TLabel* lbCopyTitle = nullptr;
  TSpeedButton* sbCopyTitleHelp = nullptr;
  TRadioGroup* rgCopyTitle = nullptr;
  TGroupBox* gbCopyTitle = nullptr;
  TCheckBox* cbCopyPic = nullptr;
  TCheckBox* cbCopyTitleFiles = nullptr;
  TCheckBox* cbCopyBackup = nullptr;
  TButton* Button12 = nullptr;
  TButton* Button13 = nullptr;
  TGroupBox* gbCopySystems = nullptr;
  TLabel* Label18 = nullptr;
  TCheckBox* cbCopySystems = nullptr;
  TCheckListBox* clbCopySystem = nullptr;
  TCheckBox* cbCopyVCD = nullptr;
  TCheckListBox* clbCopyVCD = nullptr;
  TCheckBox* cbCopyHelp = nullptr;
  TCheckListBox* clbCopyHelp = nullptr;

  // ---- modes 19 and 21 (no caller)
  TTabSheet* tsAutoCreateMuteTitleFromText = nullptr;
  TTabSheet* tsDispMainText = nullptr;

  // ---- mode 23: the remote-control menu
  TTabSheet* tsPopupMenuPanel = nullptr;
  TPanel* Panel15 = nullptr;
  TButton* Button27 = nullptr;
  TListView* lvPopupMenuSrc = nullptr;
  TPanel* Panel14 = nullptr;
  TButton* Button26 = nullptr;
  TButton* Button24 = nullptr;
  TButton* Button25 = nullptr;
  TButton* Button22 = nullptr;
  TButton* Button23 = nullptr;
  TButton* Button28 = nullptr;
  TListView* lvPopupMenuDst = nullptr;

  // ---- mode 24: slide settings
  TTabSheet* tsSlider = nullptr;
  TButton* Button5 = nullptr;
  TButton* btSliderCancel = nullptr;
  TRadioGroup* rgSliderType = nullptr;
  TRadioGroup* reSliderDir = nullptr;
  TRadioGroup* rgSliderTempo = nullptr;
  TRadioGroup* rgSliderSetting = nullptr;

  // ---- modes 4 and 22: the virtual CD that media files go into
  TTabSheet* tsVCD = nullptr;
  TLabel* lbTsVCD = nullptr;
  TLabel* Label7 = nullptr;
  TTreeView* tvVCD = nullptr;
  TEdit* edVCD = nullptr;
  TButton* btVcdApply = nullptr;
  TButton* btVCDCancel = nullptr;
  TButton* Button21 = nullptr;

  // ---- mode 6: the CD viewer (racks, discs, tracks and the player bar)
  TTreeNode* CurrentRack = nullptr;
  std::vector<TListItem*> DraggedTracks;
  std::int32_t TrackSortColumn = 0;
  bool TrackSortDescending = false;
  AnsiString CurrentVcdIni;
  std::int32_t PlayingIndex = -1;
  TListItem* PlayingItem = nullptr;
  TTreeNode* DragStartRack = nullptr;
  AnsiString DragStartVcdIni;
  std::int32_t DiscMouseDownX = 0, DiscMouseDownY = 0;
  bool TracksRenumbered = false;
  AnsiString DiscPath;
  std::int32_t SelectFileIndex = 0;

  TTabSheet* tsCDViewer = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TSpeedButton* SpeedButton29 = nullptr;
  TToolButton* ToolButton2 = nullptr;
  TToolButton* ToolButton5 = nullptr;
  TToolButton* tbViewerHelp = nullptr;
  TPanel* pnTimeCounter = nullptr;
  TSpeedButton* SpeedButton19 = nullptr;
  TSpeedButton* SpeedButton21 = nullptr;
  TSpeedButton* SpeedButton22 = nullptr;
  TSpeedButton* SpeedButton20 = nullptr;
  TSpeedButton* SpeedButton8 = nullptr;
  TSpeedButton* SpeedButton9 = nullptr;
  TSpeedButton* SpeedButton11 = nullptr;
  TLabel* lbTrack = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TPanel* pnCDRack = nullptr;
  TLabel* lbCDRack = nullptr;
  TTreeView* tvCDRack = nullptr;
  TSplitter* spCDRack = nullptr;
  TListView* lvVCDs = nullptr;
  TSplitter* spVCDs = nullptr;
  TListView* lvWaveFiles = nullptr;
  TPageControl* pcCDViewer = nullptr;
  TTabSheet* tsFindMediaPath = nullptr;
  TTabSheet* tsSendVCDs = nullptr;
  TPopupMenu* pmCDViewer = nullptr;
  TAction* acCreateCVRack = nullptr;
  TAction* acCreateVCD = nullptr;
  TAction* acCDReName = nullptr;
  TAction* acCDDelete = nullptr;
  TMenuItem* miCreateCVRack = nullptr;
  TMenuItem* miCreateVCD = nullptr;
  TMenuItem* miCDReName = nullptr;
  TMenuItem* miCDDelete = nullptr;
  TMenuItem* miVTrackReNum = nullptr;
  TMenuItem* miChangeFile = nullptr;
  TMenuItem* miSendTo = nullptr;
  TMenuItem* miSendToBellow = nullptr;
  TMenuItem* miFindMediaPath = nullptr;
  TMenuItem* miAutoCreateMuteTitleFromText = nullptr;
  TMenuItem* miVideo = nullptr;
  TMenuItem* miMakeWAV = nullptr;
  TMenuItem* miLoadWAV = nullptr;
  TMenuItem* miCreateTitleFromWav = nullptr;

  // ---- pages of no mode
  TTabSheet* tsKarutatori = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TTabSheet* tsChangeTrackNum = nullptr;
  TTabSheet* tsVideoHide = nullptr;

  // ---- handlers
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void tsFilterShow(TObject* Sender);
  void tsNetLoadShow(TObject* Sender);
  void tsKarutatoriShow(TObject* Sender);
  void tsKarutatoriMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                             int Y);
  void cbIFWord1Change(TObject* Sender);
  void cbIFWord2Change(TObject* Sender);
  void btItemFilterOKClick(TObject* Sender);
  void cbSearchInTagClick(TObject* Sender);
  void sbTagClick(TObject* Sender);
  void btInstallTitleClick(TObject* Sender);
  void tmInstallTitleTimer(TObject* Sender);
  void edCradsKeyPress(TObject* Sender, char& Key);
  void edCradsChange(TObject* Sender);
  // The card count of edCrads held to udCards' range; TakeKarutaCards also shows it there.
  int KarutaCardsChosen() const;
  int TakeKarutaCards();
  void sbApplyClick(TObject* Sender);
  void sbSaveAsInitialClick(TObject* Sender);
  void sbDicFileClearClick(TObject* Sender);
  void btDicStartClick(TObject* Sender);
  void btDictationForceContinueClick(TObject* Sender);
  void lbTrainerClickCheck(TObject* Sender);
  void dlbTrainerChange(TObject* Sender);
  void btTrainerClick(TObject* Sender);
  void clbCopySystemMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Button22Click(TObject* Sender);
  void Button23Click(TObject* Sender);
  void Button24Click(TObject* Sender);
  void Button25Click(TObject* Sender);
  void Button28Click(TObject* Sender);
  void lvPopupMenuDstDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                              bool& Accept);
  void lvPopupMenuDstDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void rgSliderTypeClick(TObject* Sender);
  void tmItemFilterTimer(TObject* Sender);
  void Button6Click(TObject* Sender);
  void tsShowPicIndexShow(TObject* Sender);

  // ---- the virtual-CD name page (mode 4)
  void tsVCDShow(TObject* Sender);
  void tvVCDClick(TObject* Sender);
  void btVcdApplyClick(TObject* Sender);
  void Button21Click(TObject* Sender);
  void BuildVcdTree();
  TTreeNode* FindVcdNode(const AnsiString& Text);
  AnsiString VcdNodePath(TTreeNode* Node);
  // The name check of the apply button: true when the name may be used.
  bool CheckVirtualCDName(const AnsiString& Name);

  // ---- the CD viewer: racks and discs
  void tsCDViewerShow(TObject* Sender);
  void LoadRacks(const AnsiString& Rack, const AnsiString& Disc, bool Rebuild, int FileNumber);
  void ListDiscs(const AnsiString& Disc, int FileNumber);
  void SelectRack(TTreeNode* Node);
  // The racks and the discs of the shown rack as they are on the drive now: when another window
  // added, removed or moved one, the tree and the list are read again, the rack, the disc and the
  // track shown kept where they still exist.
  void ReadRacksAgainIfChanged();
  void SetCurrentVcdIni(const AnsiString& Path);
  AnsiString SelectedVcdIni();
  AnsiString RackPath(TTreeNode* Node);
  bool RenameRack(TTreeNode* Node, const AnsiString& Name);
  bool RenameDisc(TListItem* Item, const AnsiString& Name);
  // Moves a rack's or a disc's folder with its media (see MoveFolderWithItsMedia); the disc shown
  // and DiscPath follow it.
  bool MoveVcdFolder(const AnsiString& From, const AnsiString& To);
  // DiscPath below the vcd folder ("\rack\disc" or "disc"), and as a full folder ('' for none).
  AnsiString DiscPathBelowVcd();
  AnsiString DiscPathFolder();
  // The vcd folder of the drive in use, without "\"; a rack's folder; a disc's folder.
  AnsiString VcdFolder();
  AnsiString RackFolder(TTreeNode* Node);
  AnsiString DiscFolderOf(TListItem* Item);
  void tvCDRackClick(TObject* Sender);
  void tvCDRackChange(TObject* Sender, TTreeNode* Node);
  void lvVCDsClick(TObject* Sender);
  void lvVCDsSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void ToolButton2Click(TObject* Sender);
  void SpeedButton29Click(TObject* Sender);
  void tbViewerHelpClick(TObject* Sender);
  void ToolButton5Click(TObject* Sender);
  void acCreateCVRackExecute(TObject* Sender);
  void acCreateVCDExecute(TObject* Sender);
  void acCDReNameExecute(TObject* Sender);
  void acCDDeleteExecute(TObject* Sender);
  void pmCDViewerPopup(TObject* Sender);
  void tvCDRackDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                        bool& Accept);
  void tvCDRackDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void lvVCDsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void lvVCDsMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  // The file drag of the selected discs' vcd.ini files to other programs (Ctrl held).
  void StartDiscFileDrag();

  // ---- the CD viewer: tracks and the player bar
  void LoadTracks(int FileNumber, bool Reload);
  void RenameTrack(int FileNumber, const AnsiString& Title);
  void RemoveTrackRegistrations();
  // Moves the titles PlayCDs.ini keeps by running number after tracks lines were dropped.
  void RenumberTrackTitles(const AnsiString& Code, const TStringList& Lines,
                           const std::vector<bool>& Dropped, int FileCount);
  void PlayTrack(TListItem* Item);
  void PlayNeighbourTrack(int Direction);
  void ShowPlayingCaption(int Index);
  void ViewerPlayerNotify(TObject* Sender);
  void lvWaveFilesColumnClick(TObject* Sender, TListColumn* Column);
  int lvWaveFilesCompare(TListItem* Item1, TListItem* Item2);
  void lvWaveFilesStartDrag(TObject* Sender);
  void lvWaveFilesDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                           bool& Accept);
  void lvWaveFilesDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void lvWaveFilesEndDrag(TObject* Sender, TObject* Target, int X, int Y);
  void lvWaveFilesDblClick(TObject* Sender);
  void lvVCDsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                      bool& Accept);
  void lvVCDsDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void SpeedButton8Click(TObject* Sender);
  void SpeedButton9Click(TObject* Sender);
  void SpeedButton11Click(TObject* Sender);
  void SpeedButton19Click(TObject* Sender);
  void SpeedButton20Click(TObject* Sender);
  void SpeedButton21Click(TObject* Sender);
  void SpeedButton22Click(TObject* Sender);
  void tbVolumeChange(TObject* Sender);
  void tmMediaPlayerTimer(TObject* Sender);
  // The timer label: "[track] minutes:seconds:tenths" of a position in milliseconds, or in
  // frames at 14 a second.
  static AnsiString TrackTimerText(int Track, int Position, bool Frames);
  // The closing step of mode 6: playback stops.
  void CloseCDViewer();

  // ---- uninstalling virtual discs
  bool IsMediaUsedElsewhere(const AnsiString& Path);
  static void AddSiblingMedia(const AnsiString& Ext, const AnsiString& Path, TStringList* List,
                              int Position);

  // One row moved between (or within) the menu lists; the row then selected.
  void MovePopupRow(TListView* Source, int SourceIndex, TListView* Target, int TargetIndex);
  // The sound-dictionary scan of mode 15.
  void ScanSoundDictionaries();
  // The history clear of the exercise pages: true when the learner confirmed and the history was
  // cleared.
  bool ClearLearningHistory();
  // The texts of the summary page, from the mode-8 fields.
  void BuildSummaryTexts();
  // The settings page laid out for mode 2 or 20.
  void ShowDicProperties();

private:
  void BuildShell();
  void BuildFilterPage();
  void BuildInstallPage();
  void BuildDicPropertiesPage();
  void BuildDictationCompletedPage();
  void BuildTrainerPage();
  void BuildCopyTitlePage();
  void BuildPopupMenuPage();
  void BuildSliderPage();
  void BuildSearchWordsPage();
  void BuildPicIndexPage();
  void BuildUnofferedPages();
  void BuildVCDPage();
  void BuildCDViewerPage();
  void BuildCDViewerTracks();
  // Uninstalls one folder below the vcd folder: its sub-folders first, then the disc or rack.
  // False when the user stopped at a disc's media list: that disc and what follows it stay.
  bool UninstallFolder(const AnsiString& Folder, const AnsiString& VcdRoot);
  bool UninstallDisc(const AnsiString& Folder, const AnsiString& VcdRoot);
  // The disc folder being uninstalled (its own files are not "elsewhere").
  AnsiString uninstalling_;
  // The disc list is being filled (its selection events load no tracks meanwhile); tracks are
  // being dragged (a rack chosen on the way keeps the track list).
  bool listingDiscs_ = false;
  bool placingRacks_ = false;
  bool tracksDragging_ = false;
  bool viewerClosed_ = false;
  // The media files handed in with mode 4 (one a line).
  AnsiString mediaFiles_;
  TTabSheet* NewPage(const AnsiString& Name);
  void CenterOnScreen();
  void UpdateKarutaButtons();
  void FocusSliderGroup(int Step);
  void FillSliderGroups(int Type, int Dir, int Tempo);
  void SynthesizeKey(WORD Key);

  IMainWindow* main_ = nullptr;
  IMonitor* monitor_ = nullptr;
  AnsiString folder_;
  bool activated_ = false;
  bool historyCleared_ = false;
  int chosenMatch_ = 0;
  // The exercise of the settings page when its caller names one (0: the mode last launched).
  int exerciseMode_ = 0;
  int ExerciseMode() const;
  // The main window's slide values when the dialog was filled (the "next time" choice compares).
  int sliderType_ = 0, sliderDir_ = 0, sliderTempo_ = 0;
  bool sliderGiven_ = false;
  // The menu list that has been put into since the dialog was filled sorts itself by caption.
  bool srcSorted_ = false;
  // The chosen sound dictionary after OK.
  AnsiString dictionary_;
  // The cast names the pop-up of sbTag offers.
  TPopupMenu* pmTagNames_ = nullptr;
};

// The index of the last check-list row whose hint was set (-1 none yet), for all three lists.
extern std::int32_t LastHintIndex;
