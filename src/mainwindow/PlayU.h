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
class TEdit;
class TListItem;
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
class TMainMenu;
class TMaskStringList;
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
  TStringList* RecentTitles = nullptr;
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

  // ==== playback: the play-list engine, the transport, the play options
  // The play-list engine: compose, show and start the entry selected in lvForPlay.
  void mpPlayList();
  void mpPlayListWithText(TObject* Sender, bool Keep);
  // Plays the segment between the time-edit panel's start and end.
  void mpPlayExecute(TObject* Sender);
  void PlayCurrent();
  bool IsItemPlaySource();
  // True, after a message, when the free system resources are below Limit percent.
  bool CheckSystemResources(int Limit);
  bool IsItemUsableForMode(int Mode, const struct TPlayCardItem& Item);

  // The transport.
  void acPlayExecute(TObject* Sender);
  void acPlayLVExecute(TObject* Sender);
  void acNextExecute(TObject* Sender);
  void acPrevExecute(TObject* Sender);
  void acStepExecute(TObject* Sender);
  void acBackExecute(TObject* Sender);
  void PlayNextItem();
  void PlayPreviousItem();
  // Direction 2 up, 3 down.
  bool MoveListSelection(TListView* View, int Direction);
  void Timer1Timer(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  // The telops of the main window and the monitor.
  void SetTelops(const AnsiString& Text);

  // The end of a segment.
  void mpNotify1(TObject* Sender);
  void SelectPlayedItem();
  void PlayNextWithText(TObject* Sender);

  // Play options.
  void SetRepeatCounter(int N);
  void SetPlayInterval(int Ms);
  void SetMuteOpen(bool Value);
  void SetSkipPercent(int Percent);
  bool WaitWithCaretWalk(int Ms, int Start, int Len);
  void UpdatePlayOptionsLabel();
  void StorePackCount(int N);

  // Widening an item to its neighbours, the comment order, the timing-edit mode.
  void SetExtendSeconds(int Choice);
  int FindNeighbourItem(int Index, int DistanceMs);
  int GetWideningToNeighbours(int Index, int DistanceMs, bool UseNeighbours);
  void RememberWidenedItem();
  void SetEESOrder(const AnsiString& Order);
  void PlayItemFromMenu(TObject* Sender);
  void SetCurrentMediaNo(int N);
  // The mask page of the dialogue window; an edited title is written back afterwards.
  void acMaskExecute(TObject* Sender);
  void acHowDemoOpenExecute(TObject* Sender);
  void acShowChangeExecute(TObject* Sender);
  bool CheckLoaderProgram();
  // The dialogue window's message page; Flags bits 0, 1 and 10 show Yes, No and Help.
  int ShowDialogueMessage(const AnsiString& Caption, const AnsiString& Text, bool& CheckState,
                          const AnsiString& CheckCaption, const AnsiString& HelpAnchor,
                          const AnsiString& HelpPage, unsigned Flags);
  AnsiString GetDiscTitleDir(const AnsiString& Code);
  AnsiString GetDiscTitlePath(const AnsiString& Code);
  void CollectSubFolders(const AnsiString& Base, TStringList* List);
  void SetOperationBarMode(int Value);
  // The karuta game's set-up when the monitor first shows for it; false when it was not confirmed.
  bool SetUpKaruta();
  int OperationBar = 0;
  // Whether the capture button was down when the time editing began.
  bool GetRangeWasDown = false;
  // Plays from Start to End; Notify: the end is reported; MonitorTimer: the monitor follows.
  void PlayRange(int Start, int End, bool Notify, bool MonitorTimer);

  // The owner-data views and the play order.
  void lvPhrasesData(TObject* Sender, TListItem* Item);
  void lvVCDTrackData(TObject* Sender, TListItem* Item);
  void lvCDTrackData(TObject* Sender, TListItem* Item);
  void lvForPlayData(TObject* Sender, TListItem* Item);
  void RebuildPlayOrder();

  // The time-edit panel and single plays.
  bool LoadItemTimes(TListItem* Item);
  void PlayItemFromList(TListItem* Item);
  void PlayListViewItem(TListView* View, int Row);
  void SetPaused(bool Value);
  void SetEditStartPos(int Pos);
  void SetEditEndPos(int Pos);
  int GetEditStartPos();
  int GetEditEndPos();

  TListView* PlayOrderView = nullptr;
  int RepeatsLeft = 0;
  int PlayInterval = 0;
  int SkipPercent = 75;
  AnsiString EESOrder = "JE";
  int PausePosition = 0;
  int StopPosition = 0;
  bool KeepMainText = false;
  bool EditMode = false;
  bool SliderOn = false;
  bool MuteOpen = false;
  bool PlayNextPending = false;
  bool ListEnded = false;
  bool SteppedBack = false;
  bool RepeatTitle = false;
  TStringList* TitlePlayList = nullptr;
  int TitlePlayIndex = 0;
  bool TitlePlayWrap = false;
  int ExtendSeconds = 0;
  int WidenedItemIndex = -1;
  int CurrentMediaNo = 0;
  int StoredPackCount = 1;
  unsigned ReadingStartTick = 0;
  AnsiString LearningRecordFile;

  TAction* acPlayLV = nullptr;
  TAction* mpPlay = nullptr;
  TAction* acStep = nullptr;
  TAction* acBack = nullptr;
  TAction* acContinue = nullptr;
  TAction* acMask = nullptr;
  TAction* acShowChange = nullptr;
  TAction* acItemTop = nullptr;
  TAction* acItemBottom = nullptr;
  TSpeedButton* sbRandom = nullptr;
  TSpeedButton* sbLoop = nullptr;
  TLabel* lbTrack = nullptr;
  TGroupBox* gbSetTiming = nullptr;
  TComboBox* cbStartTra = nullptr;
  TComboBox* cbEndTra = nullptr;
  TEdit* seStartMin = nullptr;
  TEdit* seStartSec = nullptr;
  TEdit* seStartFra = nullptr;
  TEdit* seEndMin = nullptr;
  TEdit* seEndSec = nullptr;
  TEdit* seEndFra = nullptr;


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

  // ---- playback
  // The staged reveal of the monitor's play modes: shapes the texts of the entry about to play.
  void StageTexts(int PlayMode, const struct TPlayCardItem& Item, AnsiString& Main,
                  AnsiString& Sub, AnsiString& Picture, AnsiString& Data, const AnsiString& Comment);
  void HandTextsToMonitor(const AnsiString& Main, const AnsiString& Sub, const AnsiString& Picture,
                          const AnsiString& Data);
  // The segment length in milliseconds of the main player's start and end.
  int SegmentMs();
  // The item at index I of a list, empty when there is none.
  struct TPlayCardItem ItemOf(TPlayCards* List, int I);
  // The track combos list the main player's media entries.
  void FillTrackCombos();
  void SetTimeFields(bool Start, int Pos);
  int TimeFields(bool Start);
  TListView* ViewOfPlaySource();
  void FinishPlayerNotify(unsigned State, int Mark);
};

extern TForm1* Form1;
