#pragma once
// The main window: one class for the shell, discs and title library and for playback, phrase
// editing and study modes. It is declared here once and implemented in the concern folders beside
// this header (shell: start, settings, state and helpers; playback: the transport); each concern
// creates and wires its own controls in one build function. Other windows reach it through
// `IMainWindow`; it reaches the monitor through `IMonitor` and makes the windows it needs on demand
// through `IWindowFactory`.
#include "platform/ui/Forms.h"
#include "seams/IMainWindow.h"

#include <vector>

class IMonitor;
class IWindowFactory;
class TAction;
class TActionList;
class TBevel;
class TCheckBox;
class TCheckListBox;
class TComboBox;
class TControl;
class TCoolBar;
class TFloater;
class TFontDialog;
class TGroupBox;
class TImage;
class TImageList;
class TLabel;
class TLexivo;
class TLinkBox;
class TListView;
class TListItem;
class TListColumn;
class TPlayCards;
class TSaveDialog;
class TTreeNode;
struct TTitleCardItem;
class TMainMenu;
class TMaskStringList;
class TMiStringList;
class TMemo;
class TMenuItem;
class TOrvaMediaPlayer;
class TPageControl;
class TPanel;
class TPauseTimer;
class TPlayCardList;
class TPlayCards;
class TPlayPackage;
class TPointHelp;
class TPopupMenu;
class TProgressBar;
class TRadioGroup;
class TSpeedButton;
class TSplitter;
class TStringList;
class TTabControl;
class TTabSheet;
class TTimer;
class TTitleCardList;
class TToolBar;
class TToolButton;
class TTrackBar;
class TTreeView;
class TmyComboBox;

// Bits of the data state.
enum : unsigned short {
  dstDiscRead = 2,         // disc data read
  dstTitleOpen = 4,        // a title is open
  dstCDPageMayStay = 8,    // the CD-track page variant may stay
  dstVirtualTracks = 16,   // the title has virtual tracks
  dstPlayOrderFilled = 32  // the monitor's play-order list is filled
};

// Bits of the play-control state.
enum : unsigned {
  pcsEditPlay = 1,
  pcsPauseShown = 2,
  pcsPlaying = 4,
  pcsRecord = 128,
  pcsDiscData = 256
};

// The newest title-history entry as the settings keep it for the drive scan.
struct TLastTitleEntry {
  AnsiString DriveState;
  AnsiString VolSerialNum;
  AnsiString CDName;
  AnsiString TitleFile;
};

class TForm1 : public TForm, public IMainWindow {
public:
  explicit TForm1(TComponent* AOwner);
  ~TForm1() override;

  // The windows the main window works with; set by the program's start (tests set fakes).
  IMonitor* Monitor = nullptr;
  IWindowFactory* Windows = nullptr;

  // ---- life cycle
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);

  // ---- settings
  void ReadSettings();
  void WriteSettings();
  // The settings file's integer as text, the default's decimal text standing for a missing or
  // malformed value, clamped first to the minimum and then to the maximum.
  static int ReadBoundedInteger(const AnsiString& Text, int Default, int Min, int Max);

  // ---- state (each value changes only through its setter)
  void SetPlaySource(unsigned char Value) override;
  void SetDataState(unsigned short Flags);
  bool SetModified(bool Value) override;
  void SetMute(bool Value) override;
  void SetRepeatPlay(bool Value) override;
  void acMuteExecute(TObject* Sender);
  void acCDTrackBtnExecute(TObject* Sender);
  void EndCapture() override;
  void acEditCancelExecute(TObject* Sender);

  unsigned char PlaySource = 0;
  unsigned char PrevPlaySource = 0;
  TPlayCards* ActiveList = nullptr;
  AnsiString SelectedMainText;
  unsigned short DataState = 0;
  bool TitleEdited = false;
  bool Muted = false;
  bool RepeatPlay = false;

  // ---- helpers
  bool InterruptibleWait(int Milliseconds) override;
  bool Waiting = false;
  bool WaitCancelled = false;
  AnsiString GetDriveBasePath();
  AnsiString GetDriveVirtualCDFolder(const AnsiString& Name);
  AnsiString GetDriveVirtualCDPath(const AnsiString& Name);
  AnsiString GetDictionaryFolder();
  AnsiString GetSaveFolder();
  AnsiString GetPlayerPath();
  AnsiString GetLearnerPath(const AnsiString& Name);
  // The folder that stored relative paths are relative to, as the open disc decides it.
  AnsiString PlayerBaseFolder();
  AnsiString ComposeSubText(const struct TPlayCardItem& Item, const AnsiString& Order);
  void ReadVersionTexts();

  // ---- services of playback, editing and modes that the shell calls
  void StopPlay();
  void PauseOrResume();
  void SetPlayControlState(unsigned Bits);
  void SetPanelLayout(unsigned char Flags);
  bool IsTitleModified();
  void SetUsingMode(int Mode);
  void SetCaptureMode(bool Value);
  void SetAutoPause(bool Value);
  void SetContinuousPlay(bool Value);
  void SetRandomPlay(bool Value);
  void SetLoopPlay(bool Value);
  void SetSoundLengthDelay(bool Value);
  void SetShadowText(bool Value);
  void SetRepeatCount(int Count);
  void SetTempo(int Tempo);
  void SetMonitorPlacement(int Value);
  void SetMonitorGridMode(bool Value);
  void SetPackCount(int Count);
  void SetTitleName(const AnsiString& Name);
  void SetDefaultDisplayStyle();
  // Selects the first entry whose number is at least Size (else the last) and runs the combo's
  // change event.
  void SelectFontSizeItem(int Size, TComboBox* Combo);
  void SetTitleSortType(int Kind);
  void SetTitleSortReverse(bool Value);
  void SetDictionaryFile(const AnsiString& FileName);
  void SetVolume(int Volume);
  int GetVolume();
  int GetWaveVolume();
  void SetWaveVolume(int Volume);
  void SetAutoPlayTitles(bool Value);
  void SetWaveModified(bool Value);
  void SetTimeEditMode(bool Value);
  void ApplyPanelImage(int Number);
  void PageChanged();
  void ApplyPlayControlState();
  void UpdateCaptionLine();
  bool SaveTitleOverwriting();
  bool SaveRecording();
  bool InstallTransferFile(const AnsiString& FileName);
  void mpGetCDDataExecute(TObject* Sender);
  void PlayerNotify(TObject* Sender);
  void ItemsChanged(TObject* Sender);
  void VirtualTracksChanged(TObject* Sender);

  // ---- IMainWindow
  void ExecutePlay() override;
  void ExecuteStop() override;
  void ExecutePause() override;
  void ExecuteNext() override;
  void ExecutePrev() override;
  int CurrentPlaySource() const override { return PlaySource; }
  int CurrentUsingMode() const override { return UsingMode; }
  unsigned CurrentPlayControlState() const override { return PlayControlState; }
  TPlayPackage* OpenPackage() override { return Package; }
  TOrvaMediaPlayer* Player() override { return MainPlayer; }

  // ---- objects owned for the whole run
  TOrvaMediaPlayer* MainPlayer = nullptr;
  TPlayPackage* Package = nullptr;
  TPlayCardList* CDTracks = nullptr;
  TMaskStringList* Masks = nullptr;
  TStringList* InstalledFonts = nullptr;
  TPointHelp* PointHelp = nullptr;
  TFloater* Floater = nullptr;
  TPauseTimer* PauseTimer = nullptr;
  std::vector<int> PopupUsingModes;
  TStringList* PopupVirtualCDs = nullptr;
  TMiStringList* RecentTitles = nullptr;
  TStringList* RecordedVoices = nullptr;
  TTitleCardList* TitleHistory = nullptr;
  TLexivo* Lexivo = nullptr;
  TStringList* TitleMemoLines = nullptr;
  std::vector<int> PlayOrder;
  TStringList* SelectedTitles = nullptr;
  TStringList* VirtualCDs = nullptr;
  TStringList* DiscGuides = nullptr;
  TStringList* AppliedDisplayKeys = nullptr;
  TStringList* DefaultDisplayKeys = nullptr;
  TStringList* LoadedDisplayKeys = nullptr;
  TLinkBox* LinkBox = nullptr;

  // ---- settings fields
  bool SettingsRead = false;
  int WindowLeft = 0;
  int WindowTop = 100;
  int ControlPanelHeight = 500;
  int DefaultKarutaCardCount = 6;
  int GuidanceInterval = 6000;
  int PanelImage = 8;
  AnsiString DictionaryFile;
  char PreferredDrive = '0';
  TLastTitleEntry LastTitleEntry;
  int LastTitleIndex = 0;
  AnsiString SiteUrl;
  AnsiString ToolUrl;
  AnsiString SupportMail;
  unsigned ShowContentsTableMsg = 0;
  int MonitorPlacement = 0;
  int CDVolume = 32768;
  int WaveVolume = 32768;
  AnsiString MainFontName;
  int MainFontCharset = 1;

  // ---- other fields
  bool StartedByLoader = false;
  bool StartedFromStarter = false;
  AnsiString ProductTitle;
  AnsiString PlayerVersion;
  AnsiString PlayerCompany;
  AnsiString PlayerProductName;
  AnsiString UserName;
  bool StartupScanDone = false;
  bool ReopenLastTitle = false;
  bool InNotify = false;
  bool FromContentsTable = false;
  bool BackMusicOn = false;
  bool WaveModified = false;
  bool TimeEditMode = false;
  bool CaptureMode = false;
  bool AutoPause = false;
  bool ContinuousPlay = false;
  bool RandomPlay = false;
  bool LoopPlay = false;
  bool SoundLengthDelay = false;
  bool ShadowText = false;
  bool AutoPlayTitles = false;
  bool MonitorGridMode = false;
  bool Paused = false;
  int RepeatCount = 1;
  int Tempo = 0;
  int PackCount = 1;
  int UsingMode = 0;
  int UsingModePanelKind = 1;
  unsigned PlayControlState = 0;
  unsigned char PanelLayout = 0;
  int TitleSortType = 0;
  bool TitleSortReverse = false;
  AnsiString TitleFileName;
  AnsiString TitleName;
  AnsiString DiscSerial;
  AnsiString DiscTitleDir;
  AnsiString TitleFilter;
  char CurrentDrive = 0;
  int CurrentDriveState = 0;
  AnsiString CaptionDiscPart;
  AnsiString CaptionTitlePart;
  int ActivationCount = 0;
  // The title list shows the CD panel (disc data read).
  bool CDPanelFlag = false;
  // The list view whose item is being edited, while an edit is in progress.
  TListView* EditedList = nullptr;
  // The position the timing capture took last.
  unsigned CapturePosition = 0;

  // ---- controls
  TActionList* ActionList1 = nullptr;
  TImageList* ilTitles = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TPopupMenu* pmMain = nullptr;
  TFontDialog* FontDialog1 = nullptr;

  TAction* acPlay = nullptr;
  TAction* acStop = nullptr;
  TAction* acPause = nullptr;
  TAction* acNext = nullptr;
  TAction* acPrev = nullptr;
  TAction* acMute = nullptr;
  TAction* acVolDown = nullptr;
  TAction* acVolUp = nullptr;
  TAction* acAutoPause = nullptr;
  TAction* acLoop = nullptr;
  TAction* acRandom = nullptr;
  TAction* acShowMain = nullptr;
  TAction* acShowSub = nullptr;
  TAction* acImageShow = nullptr;
  TAction* acCDTrackBtn = nullptr;
  TAction* acUnitePhrasesA = nullptr;
  TAction* acDelPause = nullptr;
  TAction* acLVPhraseStyle = nullptr;
  TAction* acFileLoadAdd = nullptr;
  TAction* acFileClose = nullptr;
  TAction* acFileTitle = nullptr;
  TAction* acFileSave = nullptr;
  TAction* acFileOverWrite = nullptr;
  TAction* acCDPReplace = nullptr;
  TAction* acTitleMemoEdit = nullptr;
  TAction* acPlayCard = nullptr;
  TAction* acLinesForLinkBox = nullptr;
  TAction* acShowMonitor = nullptr;
  TAction* acSelTitleOnce = nullptr;
  TAction* acSelTitleAuto = nullptr;
  TAction* acSelTitleRepeat = nullptr;
  TAction* acSelTitlePage = nullptr;
  TAction* acOpnTitleOnce = nullptr;
  TAction* acOpnTitleVCDAuto = nullptr;
  TAction* acOpnTitleVCDPause = nullptr;
  TAction* acPlayFlash = nullptr;
  TAction* acPlayFlashRandom = nullptr;
  TAction* acPlayFlashinterval = nullptr;
  TAction* acPlayFlashRandomInterval = nullptr;
  TAction* acRiseOutRandom = nullptr;
  TAction* acRiseOutRandInt = nullptr;
  TAction* acPlayStory = nullptr;
  TAction* acEditPlayTime = nullptr;
  TAction* acEditCancel = nullptr;
  TAction* acSave = nullptr;
  TAction* acSaveToDefault = nullptr;
  TAction* acDelInstalledQVZ = nullptr;
  TAction* acHowDemoOpen = nullptr;

  TMenuItem* miSystem = nullptr;
  TMenuItem* miCDTrack = nullptr;
  TMenuItem* miCDPhrase = nullptr;
  TMenuItem* miMonitor = nullptr;
  TMenuItem* miVTrack = nullptr;
  TMenuItem* miReLoadAdd = nullptr;
  TMenuItem* miReLoadWave = nullptr;
  TMenuItem* miEditQuestions = nullptr;
  TMenuItem* miPlayHelp = nullptr;
  TMenuItem* miQuodiscAutoRun = nullptr;
  TMenuItem* miAutoMsg = nullptr;
  TMenuItem* miSokuLog = nullptr;
  TMenuItem* miSendVCDTo = nullptr;
  TMenuItem* miSendTitle = nullptr;

  // The caption line, the disc row and the transport row.
  TCoolBar* cbTitle = nullptr;
  TToolBar* tbTitle = nullptr;
  TImage* imTitleBar = nullptr;
  TPanel* pnMainCD = nullptr;
  TImage* imPanelBar1 = nullptr;
  TImage* imPanelBar2 = nullptr;
  TImage* imBottom = nullptr;
  TImage* imBottom2 = nullptr;
  TComboBox* cbCDDrives = nullptr;
  TPanel* pnTelop = nullptr;
  TLabel* lbTelop = nullptr;
  TLabel* lbPro = nullptr;
  TPanel* pnTimeDoc = nullptr;
  TProgressBar* pbCD = nullptr;
  TSpeedButton* sbCDTrackBtn = nullptr;
  TSpeedButton* sbCDPhraseBtn = nullptr;
  TLabel* lbCDPhraseBtn = nullptr;
  TSpeedButton* sbVCDTrackBtn = nullptr;
  TLabel* lbVCDCaption = nullptr;
  TSpeedButton* sbMonitorBtn = nullptr;
  TLabel* lbCDMonitorBtn = nullptr;
  TSpeedButton* sbPlayList = nullptr;
  TSpeedButton* sbPopupTrack = nullptr;
  TSpeedButton* sbOpenExtendedBtns = nullptr;
  TSpeedButton* sbMute = nullptr;
  TSpeedButton* sbAutoPause = nullptr;
  TSpeedButton* sbFileSave = nullptr;
  TSpeedButton* sbGetRange = nullptr;
  TSpeedButton* sbEditStart = nullptr;
  TSpeedButton* sbHowToUse = nullptr;
  TSpeedButton* sbKavrel = nullptr;
  TSpeedButton* sbPoster = nullptr;
  TSpeedButton* sbShowContentsTable = nullptr;
  TSpeedButton* sbOpenLinkText = nullptr;
  TSpeedButton* sbPlayerListClose = nullptr;
  TPanel* pnContCnt = nullptr;
  TPanel* pnContCnter = nullptr;
  TmyComboBox* cbContCnt = nullptr;
  TPanel* pnPlayIntervalBase = nullptr;
  TmyComboBox* cbPlayInterval = nullptr;
  TTrackBar* tbVolume = nullptr;

  // The control panel and its pages.
  TPanel* pnControl = nullptr;
  TPageControl* pcControl = nullptr;
  TTabSheet* tsTitleList = nullptr;
  TTabSheet* tsFrame = nullptr;
  TTabSheet* tsEditPages = nullptr;
  TTabSheet* tsOption = nullptr;
  TPanel* pnLVTitles = nullptr;
  TTabControl* tcTitles = nullptr;
  TListView* lvTitles = nullptr;
  TTreeView* tvTitles = nullptr;
  TSplitter* spSelTitles = nullptr;
  TCheckListBox* clbSelTitles = nullptr;
  TPanel* pnMsgSelTitles = nullptr;
  TImage* imSelTitlePage = nullptr;
  TPanel* pnPopupMenu = nullptr;
  TListView* lvPopupMenu = nullptr;
  TTreeView* tvPopupMenu = nullptr;
  TToolBar* tbEditPages = nullptr;
  TToolButton* tbEditPagesEditMemo = nullptr;
  TToolButton* tbEditPagesClear = nullptr;
  TToolButton* tbEditPagesJoint = nullptr;
  TToolButton* tbEditPagesUnite = nullptr;
  TToolButton* tbEditPagesReline = nullptr;
  TToolButton* tbEditPagesCrlf = nullptr;
  TToolButton* tbEditPagesCrlfOff = nullptr;
  TToolButton* tbEditPagesScroll = nullptr;
  TToolButton* tbEditPagesPlay = nullptr;
  TToolButton* tbEditPagesDel = nullptr;
  TToolBar* tbDispWave = nullptr;
  TPanel* pnDispWave = nullptr;
  TPanel* pnWaveMenu = nullptr;
  TToolBar* tbWaveMenu = nullptr;
  TPanel* pnWaveBar = nullptr;
  TPanel* pnNTBWave = nullptr;
  TPanel* pnPhraseText = nullptr;
  TPanel* pnPhrasingBar = nullptr;
  TImage* imPhrasingBar = nullptr;
  TPanel* pnSWSleep = nullptr;
  TPanel* pnSWBackSec = nullptr;
  TLabel* lbSWMessage = nullptr;
  TPageControl* pcOption = nullptr;
  TTabSheet* tsOptionPlay = nullptr;
  TGroupBox* gbShowContentsTable = nullptr;
  TCheckBox* cbShowContentsTable = nullptr;
  TRadioGroup* rgShowHint = nullptr;
  TRadioGroup* rgShowAndPlay = nullptr;
  TRadioGroup* rgReadingDefMode = nullptr;
  TRadioGroup* rgTrainingOrder = nullptr;
  TRadioGroup* rgNumOfSelections = nullptr;
  TRadioGroup* rgZenrekiSave = nullptr;
  TRadioGroup* rgShowHowDemoDialogue = nullptr;
  TRadioGroup* rgMonitorDispWave = nullptr;
  TRadioGroup* rgOperationBarTop = nullptr;
  TCheckBox* cbAdmitNoDisp = nullptr;
  TComboBox* cbTelopInterval = nullptr;
  TComboBox* cbFontSize = nullptr;
  TComboBox* cbFontSizeSub = nullptr;

  // The item-list panel and its pages.
  TPanel* pnPlayList = nullptr;
  TPageControl* pcPlayerList = nullptr;
  TTabSheet* tsCDTrack = nullptr;
  TTabSheet* tsPhrSheet = nullptr;
  TTabSheet* tsVCDTrack = nullptr;
  TTabSheet* tsPlaySheet = nullptr;
  TTabSheet* tsVideo = nullptr;
  TListView* lvCDTrack = nullptr;
  TListView* lvPhrases = nullptr;
  TListView* lvVCDTrack = nullptr;
  TListView* lvForPlay = nullptr;
  TListView* lvTemp = nullptr;
  TPanel* pnFloatingVideo = nullptr;

  TTimer* tmCDIsThere = nullptr;
  TTimer* tmGetNowPos = nullptr;
  TTimer* tmMessage = nullptr;
  TTimer* tmEvent = nullptr;
  TTimer* waveTimer = nullptr;
  TTimer* Timer1 = nullptr;

  // ==== discs: the drive list, polling and eject, virtual CDs, the current disc

  // ==== titles: opening and saving, the title list and its folders, the history
  bool OpenTitle(const AnsiString& FileName, bool Replace);
  bool LoadTitleFile(const AnsiString& FileName, bool Replace);
  void SetCurrentTitleFile(const AnsiString& FileName);
  // Settles the open title before another disc becomes current; true when no title file is
  // current afterwards.
  bool CloseTitleForDisc();
  bool WriteTitleFile(const AnsiString& FileName, const TStringList* Header, const TPlayCards* KHG,
                      const TPlayCards* KHS, const TPlayCards* VirtualTracks,
                      const TPlayCards* Items);
  bool SaveTitleAs(const AnsiString& Ext, const AnsiString& Filter, const AnsiString& Proposed);
  bool ConfirmSaveTitle(const AnsiString& Reason);
  void CloseTitle();
  bool ReopenTitle(const AnsiString& FileName);
  void WriteTitleFileIdentity(const AnsiString& VolSerialNum, const AnsiString& VolFileTitle,
                              const AnsiString& FileName);
  bool AskTitleName(AnsiString& Name, const AnsiString& FileName);
  // Overwrites the current title file; false (edits kept) when it could not be written.
  bool OverwriteTitle();
  void acFileSaveExecute(TObject* Sender);
  void acFileOverWriteExecute(TObject* Sender);
  void acFileCloseExecute(TObject* Sender);
  void acFileLoadAddExecute(TObject* Sender);
  void acFileTitleExecute(TObject* Sender);
  bool EditTitleName(AnsiString& Name, const AnsiString& FileName, const AnsiString& Code);
  void acDeleteTitleExecute(TObject* Sender);
  void CollectSelectedTitles();
  void LoadTitleList(const AnsiString& Folder);
  void SetTitleFilter(const AnsiString& Text);
  void SetTitleViewStyle(int Style);
  void SetTitleFilterCombo(const AnsiString& Text);
  void cbFilterChange(TObject* Sender);
  void ShowTitleHistoryMenu(TControl* Button, TNotifyEvent OnHistory, TNotifyEvent OnRecent);
  // The history pop-up menu as it is built (kept while it is shown; tests read it).
  TPopupMenu* TitleHistoryMenu = nullptr;
  void tbRirekiOpenClick(TObject* Sender);
  void SortTitles();
  int lvTitlesCompare(TListItem* Item1, TListItem* Item2);
  void lvTitlesColumnClick(TObject* Sender, TListColumn* Column);
  void lvTitlesSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void acOpenMokujiExecute(TObject* Sender);
  void tbOpenSeleTitlesClick(TObject* Sender);
  // The selected row's title kind (0 ordinary, 1 automatic playing, 2 link page) and its link.
  unsigned char SelectedTitleKind = 0;
  AnsiString SelectedLinkFile;
  AnsiString SelectedLinkAnchor;
  void ShowTitleListPage();
  void CloseTitleList();
  bool IsTitleListShown();
  void UpdateTitleLocation();
  void BuildFolderTree();
  AnsiString GetFolderNodePath(TTreeNode* Node);
  AnsiString GetFullNodePath(TTreeNode* Node);
  void tvTitlesChange(TObject* Sender, TTreeNode* Node);
  void tvTitlesEdited(TObject* Sender, TTreeNode* Node, AnsiString& S);
  void acStorageCreateExecute(TObject* Sender);
  void acStorageChangeNameExecute(TObject* Sender);
  void acStorageDeleteExecute(TObject* Sender);
  bool OpenHistoryTitle(const TTitleCardItem& Entry);
  bool CheckHistoryTitle(const TTitleCardItem& Entry, bool Report, int& TitleKind,
                         int& DriveIndex);
  bool IsHistoryTitleAvailable(const TTitleCardItem& Entry);
  void acDeleteExecute(TObject* Sender);
  void LoadDiscNames();
  void acTitleMoveExecute(TObject* Sender);
  void acTitleCopyExecute(TObject* Sender);
  void UpdateSaveListDefaults();
  void acSaveToDefaultExecute(TObject* Sender);
  void acClearTitleRecordExecute(TObject* Sender);
  // The tree node a title drag was dropped on, until the chosen action runs.
  TTreeNode* TitleDropTarget = nullptr;
  void Button7Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void acLoadTitleFromNetExecute(TObject* Sender);
  // The address of the disc's page on the maker's site.
  AnsiString DiscPageAddress();
  void acMakeShortCutExecute(TObject* Sender);
  AnsiString ExtractPicturePath(const AnsiString& Path);

  AnsiString TitleDate;
  AnsiString TitleFileType;
  AnsiString JumpPage;
  AnsiString HistoryTitleFile;
  int KarutaCardCount = 6;
  unsigned char KarutaAlign = 1;
  int TitlePackCount = 1;
  // The open disc's folder as title-history entries name it: below "VirtualCD" for a data disc,
  // the virtual CD's folder below the virtual-CD folder.
  AnsiString HistoryDiscFolder;
  AnsiString TitleListFolder;  // with a trailing ""
  int TitleViewStyle = 0;
  int TitleFoundCount = 0;
  int TitleShownCount = 0;
  int TitlePictureCount = 0;
  TStringList* TitleCategories = nullptr;
  TImageList* ilIcon = nullptr;
  TImageList* ilTitleStates = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TLabel* lbSelTitlePage = nullptr;
  TComboBox* cbFilter = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TMemo* mmEditTrackTitles = nullptr;
  TAction* acLoadTitleFromNet = nullptr;
  TAction* acMakeShortCut = nullptr;
  AnsiString TitleFilterText;
  TPanel* pnTitles = nullptr;
  TAction* acFileSave2 = nullptr;
  TAction* acOpenMokuji = nullptr;
  TAction* acDeleteTitle = nullptr;
  TAction* acDelete = nullptr;
  TAction* acStyleReport = nullptr;
  TAction* acSortTitle = nullptr;
  TAction* acSortDate = nullptr;
  TAction* acSortSize = nullptr;
  TAction* acSortReverse = nullptr;
  TAction* acFontSmall = nullptr;
  TAction* acFontLarge = nullptr;
  TAction* acStorageCreate = nullptr;
  TAction* acTitleMove = nullptr;
  TAction* acTitleCopy = nullptr;
  TAction* acClearTitleRecord = nullptr;
  TAction* acStorageChangeName = nullptr;
  TAction* acStorageDelete = nullptr;

private:
  // ==== titles (private)
  AnsiString ProposedTitleFileName();
  AnsiString HistoryDiscName();
  // The disc's record file "PlayRec.ini" under the data folder.
  AnsiString TitleRecordFile();
  AnsiString DiscNamesFile();
  void MoveOrCopyTitles(bool Move);
  void EnableTitleActions();
  void AddTitleRow(const AnsiString& FileName, TPlayPackage& Pkg);

public:
  // ==== playback: the play-list engine, the transport, the play options

  // ==== what the monitor asks of the main window beyond the transport (IMainWindow)

private:
  // One build function per concern: each creates and wires its controls.
  void BuildDiscs();
  void BuildTitles();
  void BuildPlayback();
  void BuildShell();
  void BuildDiscRow();
  void BuildControlPanel();
  void BuildItemList();
  void BuildActionsAndMenus();
  // The program's own cursors, 11 to 18 in the screen's table.
  void InstallCursors();

  // The play-control bit that range play records as its previous source.
  void SelectPlayListButtonBeside(TSpeedButton* Button);
  void ShowCaptionFromTitle();

};

extern TForm1* Form1;
