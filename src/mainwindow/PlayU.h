#pragma once
// The main window: one class for the shell, discs and title library and for playback, phrase
// editing and study modes. It is declared here once and implemented in the concern folders beside
// this header (shell: start, settings, state and helpers; playback: the transport); each concern
// creates and wires its own controls in one build function. Other windows reach it through
// `IMainWindow`; it reaches the monitor through `IMonitor` and makes the windows it needs on demand
// through `IWindowFactory`.
#include "platform/ui/Forms.h"
#include "seams/IMainWindow.h"

#include <memory>
#include <string>
#include <vector>

class IDialogueWindow;
class IMonitor;
class IWindowFactory;
class TAction;
class TActionList;
class TBevel;
class TButton;
class TCanvas;
class ILearningHistory;
class TCheckBox;
class TCheckListBox;
class TComboBox;
class TControl;
class TEdit;
class TSpinEdit;
using TStrings = class TStringList;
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
class TDropData;
class TListView;
class TListItem;
class TListColumn;
class TCustomDrawState;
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
struct TPlayCardItem;
class TMediaPlayer;
class TOMTrackBar;
class TPhrasingBar;
class TStaticText;
class TShape;
class TEdit;
class TPageControl;
class TPanel;
class TPauseTimer;
class TPlayCardList;
class TPlayCards;
class TPlayPackage;
class TPointHelp;
class TPopupMenu;
class TProgressBar;
class TRadioButton;
class TRadioGroup;
class TSpeedButton;
class TSplitter;
class TStringList;
class TTabControl;
class TTabSheet;
class TTimer;
class TTitleCardList;
class TToolBar;
class TUpDown;
class TToolButton;
class TTrackBar;
class TTreeView;
class TmyComboBox;
class TMemo;
class TListItem;
class ISearchWindow;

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
  // ---- what the monitor asks of the main window beside its other requests
  AnsiString WordsPerMinuteDiscCode() const override;
  // Set while one of the monitor's pop-up menus is open: the cursor over the picture stays and
  // the application's deactivation leaves the monitor's title bar alone meanwhile.
  void SetPopupOpen(bool Value) override { PopupOpen = Value; }
  bool PopupOpen = false;
  AnsiString CurrentDiscName() const override { return HistoryDiscName(); }
  bool TakesPhraseBreaks() const override;
  // The reading page while it is shown modally (none otherwise).
  IDialogueWindow* ShownReadingPage = nullptr;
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
  // The values of a section of the data folder's Play.ini, in file order (none without the file).
  static void ReadPlayIniSection(const AnsiString& Section, TStrings* List);
  // Keeps a section of an ini file as a most-recent-first list of at most Maximum values (and
  // never more than 999, the keys being three-digit numbers): Value moves to the top.
  static void PutIniHistoryEntry(const AnsiString& IniFile, const AnsiString& Section, int Maximum,
                                 const AnsiString& Value);

  // ---- state (each value changes only through its setter)
  void SetPlaySource(unsigned char Value) override;
  void SetDataState(unsigned short Flags);
  bool SetModified(bool Value) override;
  bool SettleTitleEdits() override;
  void SetMute(bool Value) override;
  void SetRepeatPlay(bool Value) override;
  void acMuteExecute(TObject* Sender);
  void acCDTrackBtnExecute(TObject* Sender);
  void EndCapture() override;
  bool StartCapture() override;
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
  AnsiString GetPlayerPath() override;
  AnsiString GetLearnerPath(const AnsiString& Name);
  // The folder that stored relative paths are relative to, as the open disc decides it.
  AnsiString PlayerBaseFolder();
  AnsiString ComposeSubText(const struct TPlayCardItem& Item, const AnsiString& Order) override;
  void ReadVersionTexts();

  // ---- the telop line: hints and the scrolling guidance; the about box
  void ShowGuidance(unsigned Time);
  void ScrollGuidance(const AnsiString& Text);
  void ShowControlHint(TObject* Sender, TShiftState Shift, int X, int Y);
  void tmMessageTimer(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void miAboutClick(TObject* Sender);
  // The guidance as the state of drive, disc, player and title asks for it.
  AnsiString ComposeGuidance();
  // Starts the ticker afresh, as at program start (tests).
  static void ResetGuidanceTicker();
  unsigned GuidanceTime = 0;
  AnsiString GuidanceText;
  bool DiscBusy = false;
  bool HintLineOn = true;

  // ---- window chrome: the caption line, panel pictures, the item list's length, panes, caret
  AnsiString DiscCaption;
  AnsiString TitleCaption;
  // Each stores a changed value and redraws the caption line.
  void SetDiscCaption(const AnsiString& Value);
  void SetTitleCaption(const AnsiString& Value);
  void UpdateCaptionLine();
  void SetPanelImage(int Number);
  void miChangePanelImageClick(TObject* Sender);
  void rbBackImage0Click(TObject*) { SetPanelImage(0); }
  void rbBackImge1Click(TObject*) { SetPanelImage(1); }
  void rbBackImage2Click(TObject*) { SetPanelImage(2); }
  void rbBackImage3Click(TObject*) { SetPanelImage(3); }
  void rbBackImage4Click(TObject*) { SetPanelImage(4); }
  void rbBackImage5Click(TObject*) { SetPanelImage(5); }
  void rbBackImage6Click(TObject*) { SetPanelImage(6); }
  void rbBackImage7Click(TObject*) { SetPanelImage(7); }
  void rbBackImage8Click(TObject*) { SetPanelImage(8); }
  void rbBackImage9Click(TObject*) { SetPanelImage(9); }
  void rbBackImage10Click(TObject*) { SetPanelImage(10); }
  void rbBackImage11Click(TObject*) { SetPanelImage(11); }
  void rbFireYellowClick(TObject*) { SetPanelImage(12); }
  void rbBeigeClick(TObject*) { SetPanelImage(13); }
  void sbFormGrowMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void sbFormGrowMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void sbFormShortenMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
  void sbFormShortenMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void tmFormGrowTimer(TObject* Sender);
  void pnFormGrowResize(TObject* Sender);
  void SetTextPanes(unsigned char Bits);
  void acTextStyleExecute(TObject* Sender);
  void SetCaret(bool Value) override;
  void sbMainMenuClick(TObject* Sender);
  // Each closes the main window, which ends the program after the save question.
  void acQuitExecute(TObject* Sender);
  void miCloseClick(TObject* Sender);
  void sbCloseClick(TObject* Sender);
  // The item list's height, not below its least, the window growing or shrinking with it.
  void SetItemListHeight(int Height);
  // The window's rows from the top, whichever are shown: caption bar, disc row, control panel,
  // item list.
  void ArrangePanels();
  // The list's column of buttons (close, last item, shorter, longer, float), each 20 high.
  static constexpr int MinItemListHeight = 100;
  unsigned char ShowTexts = 6;
  bool CaretOn = true;

  // ---- services of playback, editing and modes that the shell calls
  void StopPlay() override;
  void PauseOrResume();
  void SetPlayControlState(unsigned Bits);
  void SetPanelLayout(unsigned char Flags);
  bool IsTitleModified();
  void OpenTitleOfPlayingTrack();
  void SetUsingMode(int Mode);
  void SetCaptureMode(bool Value);
  void SetAutoPause(bool Value) override;
  void SetContinuousPlay(bool Value) override;
  void SetRandomPlay(bool Value) override;
  void SetLoopPlay(bool Value);
  void SetSoundLengthDelay(bool Value) override;
  void SetShadowText(bool Value) override;
  void SetRepeatCount(int Count) override;
  void SetTempo(int Tempo) override;
  void SetMonitorPlacement(int Value) override;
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
  void SetVolume(int Volume) override;
  int GetVolume();
  int GetWaveVolume();
  void SetWaveVolume(int Volume);
  void SetAutoPlayTitles(bool Value) override;
  void SetWaveModified(bool Value);
  void SetTimeEditMode(bool Value);
  void PageChanged();
  void ApplyPlayControlState();
  bool SaveTitleOverwriting();
  // Saves an unsaved recording through the save dialog (acSave); true when no unsaved recording
  // remains, so that closing loses nothing. WaveModified says whether one is unsaved.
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
  // The monitor comes up showing ふつう: the pauses start as it says, not at ゆっくり's two seconds
  // (which an exercise's give-back would then show as the learner's own choice).
  int Tempo = 1;
  int PackCount = 1;
  int UsingMode = 0;
  int UsingModePanelKind = 1;
  unsigned PlayControlState = 0;
  unsigned char PanelLayout = 0;
  int TitleSortType = 0;
  bool TitleSortReverse = false;
  AnsiString TitleFileName;
  // Counts the readings of a title into the window's package and its emptyings: work that waits
  // on the user (a box, the launcher coming up meanwhile) sees whether another title took the
  // package in the while.
  unsigned TitleReadings = 0;
  AnsiString TitleName;
  AnsiString DiscSerial;
  AnsiString DiscTitleDir;
  AnsiString TitleFilter;
  char CurrentDrive = 0;
  int CurrentDriveState = 0;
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
  // The title-list menu, the mode menu of the "メニュー" button and the tools menu: made empty
  // here; each concern adds its own entries in its build function.
  TPopupMenu* pmTitles = nullptr;
  TPopupMenu* pmMenus = nullptr;
  TPopupMenu* pmTools = nullptr;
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
  TAction* acSelTitle3BeatsPlay = nullptr;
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
  TPanel* pnFilter = nullptr;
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
  TGroupBox* gbFontSize = nullptr;
  TLabel* lbFontSize = nullptr;
  TLabel* lbFontSizeSub = nullptr;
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

  // The window's chrome: title bar, telop and CD panel pictures, the panel pictures kept hidden,
  // the page to choose one, and the item list's grow buttons.
  TImage* imFormTitle = nullptr;
  TLabel* lbFormTitle = nullptr;
  TImage* imTelop = nullptr;
  TImage* imPanelCD = nullptr;
  TImage* imGrayPaper = nullptr;
  TImage* imGoldenMetaric = nullptr;
  TImage* imDarkBlueMetaric = nullptr;
  TImage* imAquaPinkMetaric = nullptr;
  TImage* imAquaPinkMetaric2 = nullptr;
  TImage* imGoldenMetaric2 = nullptr;
  TImage* imDarkBlueMetaric2 = nullptr;
  TImage* imGreenPaper = nullptr;
  TImage* imRainbow1 = nullptr;
  TImage* imWood = nullptr;
  TImage* imJeans = nullptr;
  TImage* imFireYellow = nullptr;
  TImage* imBeige = nullptr;
  TImage* imMetalBright = nullptr;
  TTabSheet* tsBackImage = nullptr;
  TRadioButton* rbBackImage0 = nullptr;
  TRadioButton* rbBackImage1 = nullptr;
  TRadioButton* rbBackImage2 = nullptr;
  TRadioButton* rbBackImage3 = nullptr;
  TRadioButton* rbBackImage4 = nullptr;
  TRadioButton* rbBackImage5 = nullptr;
  TRadioButton* rbBackImage6 = nullptr;
  TRadioButton* rbBackImage7 = nullptr;
  TRadioButton* rbBackImage8 = nullptr;
  TRadioButton* rbBackImage9 = nullptr;
  TRadioButton* rbBackImage10 = nullptr;
  TRadioButton* rbBackImage11 = nullptr;
  TRadioButton* rbFireYellow = nullptr;
  TRadioButton* rbBeige = nullptr;
  TPanel* pnFormGrow = nullptr;
  TSpeedButton* sbItemBottom = nullptr;
  TSpeedButton* sbFormShorten = nullptr;
  TSpeedButton* sbFormGrow = nullptr;
  TSpeedButton* sbPlayerListFloater = nullptr;
  TTimer* tmFormGrow = nullptr;
  TSpeedButton* sbShowMain = nullptr;
  TSpeedButton* sbShowSub = nullptr;
  TAction* acTextStyle = nullptr;
  TSpeedButton* sbMainMenu = nullptr;
  // The usage-mode menu's button beside it, and the menu's entry that makes the tempo smooth first.
  TSpeedButton* sbMenus = nullptr;
  TMenuItem* miPIOff = nullptr;
  TMenuItem* miChangePanelImage = nullptr;
  TMenuItem* miAbout = nullptr;
  TAction* acQuit = nullptr;
  TMenuItem* miClose = nullptr;
  TSpeedButton* sbClose = nullptr;

  TTimer* tmCDIsThere = nullptr;
  TTimer* tmGetNowPos = nullptr;
  TTimer* tmMessage = nullptr;
  TTimer* tmEvent = nullptr;
  TTimer* waveTimer = nullptr;
  TTimer* Timer1 = nullptr;

  // ==== discs: the drive list, polling and eject, virtual CDs, the current disc
  // The drive scan and the classification of the drives it lists.
  void SetAudioCDDataExecute(char Letter);
  void SetVirtualCDDataExecute(char Letter);
  // Lists a drive as the scan does, by its type (removable drives only when they answer); false
  // for a kind the scan does not list.
  bool ClassifyDrive(char Letter);
  char PickInitialDrive();
  // Makes a drive current and opens what it holds (letter 0: no drive).
  void SelectDrive(char Letter);
  // Reads a disc: kind 5 a CD-ROM drive, 3 a virtual CD (its name or folder), 4 a LAN drive.
  void GetCDDataExecute(const AnsiString& Path, int Kind, bool ShowContents);
  void GetAudioCDDataExecute(char Letter, bool ShowContents);
  void GetVirtualCDDataExecute(const AnsiString& Path, bool ShowContents);
  bool ReadDisc(const AnsiString& Path, int Kind);
  AnsiString DataDiscVirtualCDDir(const AnsiString& Name);
  AnsiString DataDiscVirtualCDPath(const AnsiString& Name);
  void ListDiscGuides(const AnsiString& Folder);
  void SetContentsTableDisc(const AnsiString& Name);
  // Puts the disc row, once shown, right under the caption bar.
  void PlaceDiscRow();
  // The one virtual CD of the current drive's virtual-CD folder, "" when it holds none or several.
  AnsiString SingleVirtualCDOfDrive(bool DataDisc);
  void cbCDDrivesChange(TObject* Sender);
  void acCDTitleExecute(TObject* Sender);
  // The state of the selected drive-list entry (dsNone when none is selected).
  int SelectedDriveState();
  // The polling of the drives and the tray.
  void tmCDIsThereTimer(TObject* Sender);
  bool CDIsThere(char Letter);
  void acEjectExecute(TObject* Sender);
  void CDROM_OpenClose(char Letter, bool Open);
  void CDROM_Insert(char Letter);
  void CDROM_Eject(char Letter);
  // Virtual-CD folders and their description files.
  AnsiString GetVirtualCDDir(const AnsiString& Name, char Drive);
  AnsiString GetVirtualCDPath(const AnsiString& Name, char Drive);
  AnsiString OpenDiscDescription(int LabelClass, int MediaType, const AnsiString& Path);
  bool ResolveDiscMediaPath(const AnsiString& Stored, AnsiString& Found);
  bool LocateMediaFile(const AnsiString& Stored, AnsiString& Found) override;
  // The current disc.
  void SetCurrentDisc(const AnsiString& Code);
  // False when the user kept the open title (Cancel, or its save failed): the disc stays open.
  bool CloseDisc();
  // The title library's services as the disc code calls them.
  bool HistoryTitleAvailableForDisc();
  bool OpenHistoryTitleForDisc();
  void ShowDiscTitleList();
  void LoadDiscNamesForDisc();
  void LoadRecentTitlesForDisc();
  // Opens the first recent title of the current disc that still exists and is of this disc.
  void ReopenMostRecentTitle();
  // The index in VirtualCDs of the installed virtual CD the user picks as a work, or -1.
  int SelectWorkFromDiscs();
  void PopupVirtualCDMenu();
  void NoteContentsTable();
  // The folder of a disc's titles, by the current drive.
  AnsiString DiscTitleDirOf(const AnsiString& Code);

  TAction* acEject = nullptr;
  TAction* acCDTitle = nullptr;
  TMemo* mmDiscData = nullptr;
  AnsiString DiscFolder;
  AnsiString LinksFolder;
  AnsiString PlayRecIni;
  // The label class of the disc being read (2 data disc, 3 virtual CD, 4 LAN) and the media type
  // its description sets.
  int DiscLabelClass = 0;
  int DiscMediaType = 0;
  bool ReadingDisc = false;
  bool SelectingDrive = false;
  bool EjectBusy = false;
  // Set while a title is opened, closed or made current, and while a disc is read: until then
  // the window's phrases and TitleFileName need not name one title. The boxes, pop-ups and
  // message runs of that work let the user's input in; an open the user starts then is refused,
  // or it would load its title in the middle and the first open would name its own file over
  // those phrases when it goes on.
  int TitleOpenDepth = 0;
  struct TitleOpening {
    explicit TitleOpening(TForm1& Form) : form(Form) { ++form.TitleOpenDepth; }
    ~TitleOpening() { --form.TitleOpenDepth; }
    TitleOpening(const TitleOpening&) = delete;
    TitleOpening& operator=(const TitleOpening&) = delete;
    TForm1& form;
  };
  bool TitleOpenBusy() const { return TitleOpenDepth > 0; }
  bool DoorToggle = false;
  // Set while the window closes: a poll that lets messages run stops at once.
  bool Closing = false;
  int DrivesOpenedCount = 0;
  // The open disc's own exercise settings (0 no preference).
  int DiscTrainingOrder = 0;
  int DiscReadingDefMode = 0;
  int DiscGameLevel = 1;
  // The search window, while one is open.
  ISearchWindow* OpenSearchWindow = nullptr;

  // ==== titles: opening and saving, the title list and its folders, the history
  bool OpenTitle(const AnsiString& FileName, bool Replace);
  bool LoadTitleFile(const AnsiString& FileName, bool Replace);
  void SetCurrentTitleFile(const AnsiString& FileName);
  // The save question of an edited title: 0 when nothing is left unsaved, 1 when the edits were
  // thrown away, -1 when they stay (Cancel, or the save failed).
  int AskSaveTitleEdits();
  // Settles the open title before another disc becomes current; true when no title file is
  // current afterwards.
  bool CloseTitleForDisc();
  // A storage folder renamed or moved from From to To: the open, selected and listed titles
  // inside it are the files in their new place, so that the next save goes where they are.
  void FollowMovedFolder(const AnsiString& From, const AnsiString& To);
  bool WriteTitleFile(const AnsiString& FileName, const TStringList* Header, const TPlayCards* KHG,
                      const TPlayCards* KHS, const TPlayCards* VirtualTracks,
                      const TPlayCards* Items);
  // Writes a title package keeping who made it: the user who saves joins its makers, and with no
  // user name known (or Untouched: a rewrite the user did not ask for) its VolUser and VolMaker
  // stay as its header has them.
  bool SaveKeepingAuthors(TPlayPackage& Pkg, const AnsiString& FileName, bool Untouched);
  // The time format a title of these lists is written with.
  std::uint8_t TimeFormatToWrite(const TPlayCards* Items, const TPlayCards* VirtualTracks) const;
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
  void EnableTitleModeItems(class TPlayPackage* Pkg);
  // Draws a row's feature marks (not in the picture list) and its texts two points smaller.
  void lvTitlesCustomDrawItem(TListView* Sender, TListItem* Item, TCustomDrawState State,
                              bool& DefaultDraw);
  // The marks picture: the mark of feature bit i is its 4 by 4 cell at (TitleMarkX, TitleMarkY).
  TImage* imPoints9 = nullptr;
  static int TitleMarkX(int Bit);
  static int TitleMarkY(int Bit);
  void BuildTitleMarks();
  // The title page's file-load menu, popped up under sbOpenExtendedBtns.
  TPopupMenu* pmCDFileLoad = nullptr;
  void BuildFileLoadMenu();
  void CompleteFileLoadMenu();
  TMenuItem* miTitleMemoOpen = nullptr;
  void pmCDFileLoadPopup(TObject* Sender);
  void sbOpenExtendedBtnsClick(TObject* Sender);
  // miReLoadAdd mirrors the recent titles; choosing one adds its items to the open title.
  void AttachRecentTitlesMenu();
  void miReLoadAddItemClick(TObject* Sender);
  void acOpenMokujiExecute(TObject* Sender);
  void tbOpenSeleTitlesClick(TObject* Sender);
  // The selected row's title kind (0 ordinary, 1 automatic playing, 2 link page) and its link.
  unsigned char SelectedTitleKind = 0;
  AnsiString SelectedLinkFile;
  AnsiString SelectedLinkAnchor;
  void ShowTitleListPage();
  void CloseTitleList();
  bool IsTitleListShown();
  void pcControlChange(TObject* Sender);
  // The control panel's height while the title page was last shown.
  int TitlePageHeight = 0;
  void UpdateTitleLocation();
  void BuildFolderTree();
  AnsiString GetFolderNodePath(TTreeNode* Node);
  AnsiString GetFullNodePath(TTreeNode* Node) override;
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
  // Titles dragged from the list onto a folder, and folders dragged within the tree.
  void tvTitlesDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                        bool& Accept);
  void tvTitlesDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  // The menu a title drop pops up: copy here, move here, cancel.
  TPopupMenu* pmTitleDrop = nullptr;
  // The folder tree's menu: new, rename and delete a storage folder.
  TPopupMenu* pmVCDFolders = nullptr;
  void lvTitlesMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Where the left button last went down on the title list.
  TPoint TitlesPressPoint;
  // The title page's menu buttons: the title menu and the tools menu.
  TToolButton* tbMenu = nullptr;
  TToolButton* tbTool = nullptr;
  // The history menu's button of the title page.
  TToolButton* tbRirekiOpen = nullptr;
  TMenuItem* miChangeTitle = nullptr;
  void tbMenuClick(TObject* Sender);
  void tbToolClick(TObject* Sender);
  void pmToolsPopup(TObject* Sender);
  void pmTitlesPopup(TObject* Sender);
  void miChangeTitleClick(TObject* Sender);
  // The demonstration folders of the listed drives that hold a virtual CD.
  void ListDemoFolders(TStringList* List);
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
  // Offers the usage-mode menu for the title just opened from the list.
  TAction* acShowMenuTogle = nullptr;
  void acShowMenuTogleExecute(TObject* Sender);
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
  TAction* acClearTitleRecords = nullptr;
  TAction* acOpenTitleFromLists = nullptr;
  // The file-load menu's entry that opens the title list.
  TMenuItem* miShowList = nullptr;
  // Showing the title page marks the sort in use and sorts the rows again.
  void tsTitleListShow(TObject* Sender);
  TAction* acStorageChangeName = nullptr;
  TAction* acStorageDelete = nullptr;

private:
  // ==== titles (private)
  void BuildTitleMenus();
  AnsiString ProposedTitleFileName();
  AnsiString HistoryDiscName() const;
  // The disc's record file "PlayRec.ini" under the data folder.
  AnsiString TitleRecordFile();
  AnsiString DiscNamesFile();
  void MoveOrCopyTitles(bool Move);
  void EnableTitleActions();
  void AddTitleRow(const AnsiString& FileName, TPlayPackage& Pkg);

public:
  // ==== playback: the play-list engine, the transport, the play options
  // The play-list engine: compose, show and start the entry selected in lvForPlay.
  void mpPlayList();
  void mpPlayListWithText(TObject* Sender, bool Keep);
  // Plays the segment between the time-edit panel's start and end.
  void mpPlayExecute(TObject* Sender);
  void PlayCurrent() override;
  bool IsItemPlaySource();
  // True, after a message, when the free system resources are below Limit percent.
  bool CheckSystemResources(int Limit);
  bool IsItemUsableForMode(int Mode, const struct TPlayCardItem& Item) override;
  // The open disc's word dictionary (none when the disc has no "WordsDic.dat").
  class TWords* WordsDic = nullptr;
  void LoadWordsDic(const AnsiString& FileName);
  bool TitleHasDictionaryWords(class TPlayPackage* Pkg);
  bool IsWordInDictionary(const struct TPlayCardItem& Item) override;
  int FindDictionaryWord(class TWords* Dic, const struct TPlayCardItem& Item);

  // The transport.
  void acPlayExecute(TObject* Sender);
  void acPlayLVExecute(TObject* Sender);
  void acNextExecute(TObject* Sender);
  void acPrevExecute(TObject* Sender);
  void acStepExecute(TObject* Sender);
  void acBackExecute(TObject* Sender);
  void PlayNextItem() override;
  void PlayPreviousItem() override;
  // Direction 2 up, 3 down.
  bool MoveListSelection(TListView* View, int Direction);
  void Timer1Timer(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  // Ctrl+Shift+Enter while the main player is stopped: the last second of the phrase. True when
  // the key was used.
  bool SecPlayTailKey(WORD& Key, TShiftState Shift);
  // The telops of the main window and the monitor.
  void SetTelops(const AnsiString& Text);

  // The end of a segment.
  void mpNotify1(TObject* Sender);
  void SelectPlayedItem();
  void PlayNextWithText(TObject* Sender);

  // Play options.
  void SetRepeatCounter(int N) override;
  void SetPlayInterval(int Ms) override;
  void SetMuteOpen(bool Value);
  void SetSkipPercent(int Percent) override;
  bool WaitWithCaretWalk(int Ms, int Start, int Len);
  void UpdatePlayOptionsLabel() override;
  void StorePackCount(int N);
  // The options page's pack count of random play, stored into the title as its default; the
  // mute-open switch on the CD panel; the options page opened and closed.
  TUpDown* udSPackCnt = nullptr;
  TEdit* edSPackCnt = nullptr;
  TButton* btSPackCnt = nullptr;
  TSpeedButton* sbMuteOpen = nullptr;
  TAction* acOption = nullptr;
  TButton* btCloseOption = nullptr;
  void BuildPlayOptions();
  void acOptionExecute(TObject* Sender);

  // Widening an item to its neighbours, the comment order, the timing-edit mode.
  void SetExtendSeconds(int Choice);
  int FindNeighbourItem(int Index, int DistanceMs);
  int GetWideningToNeighbours(int Index, int DistanceMs, bool UseNeighbours);
  void RememberWidenedItem();
  void SetEESOrder(const AnsiString& Order) override;
  TAction* EESOrderAction(const AnsiString& Order) override;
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
  AnsiString GetDiscTitlePath(const AnsiString& Code) override;
  void CollectSubFolders(const AnsiString& Base, TStringList* List);
  void SetOperationBarMode(int Value) override;
  // The category tabs of the title page: a tab filters the list by its category.
  void tcTitlesChange(TObject* Sender);
  void tcTitlesDrawTab(TTabControl* Control, int TabIndex, const TRect& Rect, bool Active);
  // The disc's record file, and the file-name filters stored in it.
  void SetPlayRecIni(const AnsiString& FileName);
  void LoadFileNameFilters();
  // Makes a web disc of the one selected title.
  void acMakeWebDiscExecute(TObject* Sender);
  TAction* acMakeWebDisc = nullptr;
  // The karuta game's set-up when the monitor first shows for it; false when it was not confirmed.
  bool SetUpKaruta();
  int OperationBar = 0;
  // Whether the capture button was down when the time editing began.
  bool GetRangeWasDown = false;
  // Plays from Start to End; Notify: the end is reported; MonitorTimer: the monitor follows.
  void PlayRange(int Start, int End, bool Notify, bool MonitorTimer) override;

  // The owner-data views and the play order.
  void lvPhrasesData(TObject* Sender, TListItem* Item);
  void lvVCDTrackData(TObject* Sender, TListItem* Item);
  void lvCDTrackData(TObject* Sender, TListItem* Item);
  void lvForPlayData(TObject* Sender, TListItem* Item);
  void RebuildPlayOrder() override;

  // The time-edit panel and single plays.
  bool LoadItemTimes(TListItem* Item);
  void PlayItemFromList(TListItem* Item);
  void PlayListViewItem(TListView* View, int Row);
  // Plays the last second of the selected item (its whole range when that is shorter).
  void acSecPlayTailExecute(TObject* Sender);
  // The edit page's steps: the phrase above or below becomes the selected one and plays.
  void sbEditBackClick(TObject* Sender);
  void sbEditNextClick(TObject* Sender);
  void sbPlay2Click(TObject* Sender);
  // A press on a frame field soon after the one before nudges the time by ten units: up in the
  // field's upper half, down in its lower half.
  void FrameFieldMouseDown(bool Start, int Y);
  // The bounds of the time fields follow the chosen tracks' lengths and each other.
  void cbStartTraChange(TObject* Sender);
  void cbEndTraChange(TObject* Sender);
  void seStartMinChange(TObject* Sender);
  void seEndMinChange(TObject* Sender);
  void seStartSecChange(TObject* Sender);
  void seEndSecChange(TObject* Sender);
  bool TimeTrackEnd(TComboBox* Combo, struct TSplitPosition& End);
  void SetPaused(bool Value);
  void SetEditStartPos(int Pos) override;
  void SetEditEndPos(int Pos) override;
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
  // The titles a play of the list goes through, made at its first play; the window owns it.
  std::unique_ptr<TStringList> TitlePlayList;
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
  TAction* acSecPlayTail = nullptr;
  TSpeedButton* sbEditBack = nullptr;
  TSpeedButton* sbEditNext = nullptr;
  TSpeedButton* sbPlay2 = nullptr;
  unsigned FramePressTick[2] = {0, 0};
  bool FramePressed[2] = {false, false};
  TSpeedButton* sbRandom = nullptr;
  TSpeedButton* sbLoop = nullptr;
  TLabel* lbTrack = nullptr;
  TGroupBox* gbSetTiming = nullptr;
  TComboBox* cbStartTra = nullptr;
  TComboBox* cbEndTra = nullptr;
  TSpinEdit* seStartMin = nullptr;
  TSpinEdit* seStartSec = nullptr;
  TSpinEdit* seStartFra = nullptr;
  TSpinEdit* seEndMin = nullptr;
  TSpinEdit* seEndSec = nullptr;
  TSpinEdit* seEndFra = nullptr;


  // ==== hook: the application message hook, drops, the contents table, the pop-up card
  // Every message of the loop passes here before it is dispatched.
  void AppMessageHook(TMsg& Msg, bool& Handled);
  void AppActivate(TObject* Sender);
  void AppDeactivate(TObject* Sender);
  // Files dropped on the main window (or on a window that passes them on).
  void HandleDroppedFiles(TMsg& Msg);
  // The media files of a drop added to the open virtual CD through the item filter.
  void RegisterDroppedMedia(TStringList* Media);
  // The contents table of the open disc and the launcher over it.
  void CheckContentsTable();
  int ShowContentsTable();
  void ActOnContentsChoice();
  bool OpenTitleAtItem(const AnsiString& FileName, int ItemIndex, int Widening);
  void SetFromContentsTable(bool Value);
  void SetContentsTableButton(bool Value);
  void sbShowContentsTableClick(TObject* Sender);
  AnsiString ContentsTitleFile;
  AnsiString ContentsModeExtension;
  AnsiString PresetLearner;
  int ContentsWidening = 0;
  int ContentsItemIndex = 0;
  int ContentsAction = 0;
  int ContentsActionOption = 0;
  bool DiscHasContentsTable = false;
  // Only the titles of the contents table may be reached (cleared by a choice in the table).
  bool RestrictedView = false;
  // The hook's own state: its place on the hook stack, the launcher and its cover.
  std::shared_ptr<struct THookState> Hook;

  // Small handlers of the window beside the title library: panes, lists, chrome.
  void acShowMainExecute(TObject* Sender);
  void acShowSubExecute(TObject* Sender);
  void cbFontSizeKeyPress(TObject* Sender, char& Key);
  void cbFontSizeSubKeyPress(TObject* Sender, char& Key);
  void cbCDDrivesEnter(TObject* Sender);
  void imPanel2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void cbTelopIntervalChange(TObject* Sender);
  void FormResize(TObject* Sender);
  // The click of a drive menu entry: the drive list's entry of that index opens.
  void SelectDriveFromMenu(TObject* Sender);
  // Items copied from the item view: the ticked rows when any is ticked, else the selected ones.
  void CopyTickedItems(bool EmptyFirst);
  void acItemsCopyAddExecute(TObject* Sender);
  TPlayCardList* ItemClipboard = nullptr;
  int ItemClipboardSource = 0;
  TAction* acItemsCopyAdd = nullptr;
  // The bottom bars drag the item list (or the control panel) longer or shorter.
  void imBottomMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void imBottomMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Timer2Timer(TObject* Sender);
  TTimer* Timer2 = nullptr;
  bool BottomDragging = false;
  int BottomDragRow = 0;

private:
  // ==== hook (private)
  void HandleLauncherMessage();
  // A launcher asked for while a modal window was up is asked for again once none is.
  void LauncherWaitTimer();
  void OpenPointHelp(const AnsiString& HelpText);
  void ApplyMonitorMouseModes(TMsg& Msg);
  void FollowMouseWithPanels(TMsg& Msg);
  // The title's row selected in the list, the list and tree rebuilt for its folder when needed.
  void SelectTitleRow(const AnsiString& FileName);

public:
  // (hook end)

  // ==== transfer: link commands and files, drag and drop, transfer files, copies, backups
  // The link file's "openorva" line, its title and disc names repaired when they moved.
  bool ReadLinkFile(const AnsiString& Path, bool SaveRepairs, AnsiString& Command);
  // Opens the title a just installed transfer file brought; Report says what happened.
  bool OpenInstalledTransferTitle(const AnsiString& FileName, AnsiString& Report);

  // Link commands: the link box's change event carries out the command written into it.
  void ExecuteLinkCommand(TObject* Sender);
  // tmEvent's handler after a dropped link: writes the waiting command into the link box.
  void SendDeferredLinkCommand(TObject* Sender);
  void acLinesForLinkBoxExecute(TObject* Sender);
  // The usage mode whose identifier equals the name without regard to case; 0 when none.
  static int UsingModeOfName(const AnsiString& Name);
  AnsiString DeferredLinkCommand;
  // How deep link commands run inside each other (a link file's line sets the box again).
  int LinkCommandDepth = 0;

  // Drops from other programs: links, transfer files and texts. Results: 0 taken (S_OK), 1 not
  // wanted (S_FALSE). Effect: the drop effect, in and out.
  int DragEnter(const TDropData& Data, int& Effect);
  // The control's own drag-over event stays reachable beside the drop target's.
  using TForm::DragOver;
  int DragOver(int& Effect);
  int DragLeave();
  int Drop(const TDropData& Data, int& Effect);
  void lvTitlesMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void tvTitlesMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void tvTitlesMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  int DragStartX = 0;
  int DragStartY = 0;

  // Title-page helpers and disc documents.
  bool OpenDocumentAt(const AnsiString& FileName, const AnsiString& Anchor);
  void tbPlayTitleClick(TObject* Sender);
  bool IsUsingModeAvailable(int Mode);
  bool HasWaveData(TOrvaMediaPlayer* Player) override;
  // True stores the play state; false gives it back.
  void SavePlayState(bool Save);
  void SpeedButton1Click(TObject* Sender);
  void pnFloatingVideoMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y);
  // The disc's title memo at an anchor; a memo menu item's tag indexes TitleMemoLines.
  void OpenTitleMemo(const AnsiString& Anchor);
  void OpenTitleMemoItem(TMenuItem* Item);
  // The title list's clipboard copies: full paths, the first title's folder, names and opening
  // lines (the item's tag: how many).
  void miCopyFileNameClick(TObject* Sender);
  void N59Click(TObject* Sender);
  void miSkimCopyClick(TObject* Sender);
  // The title names and main texts of the selected titles, one after the other, to the clipboard.
  void N151Click(TObject* Sender);
  TMenuItem* N151 = nullptr;
  bool InputFileTitle(AnsiString& Title, const AnsiString& FileName);
  void PlayTitleOnceMuted();
  void acLVPhraseStyleExecute(TObject* Sender);
  void S3Click(TObject* Sender);
  void ON1Click(TObject* Sender);
  int GetCDMixerVolume();
  void SetCDMixerVolume(int Value);
  TAction* acEES_E = nullptr;
  TAction* acEES_EJ = nullptr;
  TAction* acEES_J = nullptr;
  TAction* acEES_JE = nullptr;
  bool RepeatTitleList = false;
  TSpeedButton* SpeedButton1 = nullptr;
  TLabel* lbWords = nullptr;

  // Transfer files, copies to another player, backups.
  bool InstallTitlesFromDrive(char Drive);
  void acInstallQVZExecute(TObject* Sender);
  void acTrainerExecute(TObject* Sender);
  void CollectTitleMediaFiles(const AnsiString& TitleFile, TStringList* Related,
                              TStringList* Missing);
  void CopyTitlesToPlayer(const AnsiString& Destination, bool Report);
  void acRestoreTitlesExecute(TObject* Sender);
  void acSelBackupExecute(TObject* Sender);
  TAction* acInstallQVZ = nullptr;
  TAction* acTrainer = nullptr;
  TAction* acRestoreTitles = nullptr;
  TAction* acSelBackup = nullptr;

private:
  // ==== transfer (private)
  // One link command; true when it stays in the box.
  bool RunLinkCommand(const AnsiString& Command);
  // The "openorva" command; false after the open-windows message (the command stays).
  bool RunOpenOrvaCommand(const AnsiString& Value);
  void StartLinkedUsingMode(int Mode, const TStringList& Values);
  // Runs the action of that name when the window has one.
  bool RunNamedAction(const AnsiString& Name);
  // A title file opened on the disc that holds it.
  bool OpenLinkedTitleFile(const AnsiString& FileName);
  // Settles a drop's message: shown with the main window in front.
  void ShowDropMessage(const AnsiString& Message);
  bool DropBusy = false;
  unsigned PlayTitleClickTick = 0;
  bool PlayTitleClicked = false;

public:
  // (transfer end)

  // ==== discmenu: the disc menu and rack, finding discs, Quodisc, cut-out CDs, help, search
  // Opens a help page of the program's "help" folder at a topic.
  void ShowHelpPage(const AnsiString& Page, const AnsiString& Topic) override;
  // The operating manual at a topic.
  void ShowOperationHelp(const AnsiString& Topic) override;
  void acHelpExecute(TObject* Sender);
  // The help of the screen in use: the page and topic the last window pointed it at.
  void PointHelpAction(const AnsiString& Page, const AnsiString& Topic) override;
  void acHelpHtmlExecute(TObject* Sender);
  TAction* acHelpHtml = nullptr;
  AnsiString HelpHtmlPage = "index.html", HelpHtmlTopic;
  void acHomePageExecute(TObject* Sender);
  // Opens the guide page of the open disc whose index is the item's tag.
  void OpenDiscGuide(TMenuItem* Item);
  // The support mail as a mailto: address, its texts in UTF-8 and percent-encoded.
  AnsiString SupportMailUrl();
  void miSendMailClick(TObject* Sender);
  // The shortcut page: its boxes show which shortcuts exist; a click makes or removes one.
  void tsOptionShowShow(TObject* Sender);
  void cbIconDesktopClick(TObject* Sender);
  void cbIconStartmenuClick(TObject* Sender);
  void cbIconStartProgramsClick(TObject* Sender);
  void cbIconStartupClick(TObject* Sender);
  TAction* acHelp = nullptr;
  TAction* acHomePage = nullptr;
  TMenuItem* miSendMail = nullptr;
  TTabSheet* tsOptionShow = nullptr;
  TCheckBox* cbIconDesktop = nullptr;
  TCheckBox* cbIconStartmenu = nullptr;
  TCheckBox* cbIconStartPrograms = nullptr;
  TCheckBox* cbIconStartup = nullptr;

  // The disc menu, rebuilt from the current drive's folders each time it opens; the CD rack.
  void pmVCDsPopup(TObject* Sender);
  // Adds the virtual CDs below Folder (with "\") under Parent (the menu's top level when none).
  void BuildVCDMenu(const AnsiString& Folder, TMenuItem* Parent, TNotifyEvent OnClick);
  void SelectDriveFromMenu(TMenuItem* Item);
  void OpenVCDMenuItem(TMenuItem* Item);
  void OpenDataDiscMenuItem(TMenuItem* Item);
  // The disc menu under its button.
  void PopupDiscMenu();
  void acCDViewerExecute(TObject* Sender);
  TPopupMenu* pmVCDs = nullptr;
  TSpeedButton* sbSelectDisk = nullptr;
  TAction* acCDViewer = nullptr;

  // Finding a title's disc by its code; removing a virtual CD; the per-disc exercise settings.
  bool OpenTitleFileOnItsDisc(const AnsiString& Path);
  // Whether the entry's disc is in the drive list; Kind: 5 a CD drive, 3 a virtual CD.
  bool CheckHistoryEntryDisc(const TTitleCardItem& Entry, bool Show, int& Kind, int& DriveIndex);
  // The selected drive entry when it has the state, else the first that has it; -1 when none.
  int FindDriveEntryOfState(int State);
  void acUninstallVCDExecute(TObject* Sender);
  void miVCDInitialsClick(TObject* Sender);
  void tsVCDInitialsShow(TObject* Sender);
  void Button18Click(TObject* Sender);
  TAction* acUninstallVCD = nullptr;
  TMenuItem* miVCDInitials = nullptr;
  TTabSheet* tsVCDInitials = nullptr;
  TRadioGroup* rgVCDTrainingOrder = nullptr;
  TRadioGroup* rgVCDReadingDefMode = nullptr;
  TRadioGroup* rgVCDGameLevel = nullptr;
  TButton* Button18 = nullptr;
  TButton* Button17 = nullptr;

  // Installing a Quodisc's virtual CDs on the hard disk; cutting out a virtual CD.
  void acMediaToVCDExecute(TObject* Sender);
  void acSendVCDCutUpToExecute(TObject* Sender);
  TAction* acMediaToVCD = nullptr;
  TAction* acSendVCDCutUpTo = nullptr;
  // The folder the last cut-out went to, offered again while the program runs.
  AnsiString LastCutOutFolder;

  // The search window and the folders marked for the database search.
  void ShowSearchWindow(const AnsiString& Word1, const AnsiString& Word2, int Mode);
  void StartDeferredSearch(TObject* Sender);
  void miMyDatabaseClick(TObject* Sender);
  void acGrepSearchExecute(TObject* Sender);
  // 0 done, 1 failed, 2 folder missing, 3 no node.
  int ToggleFolderSearchMark(TTreeNode* Node);
  void miChangeArchiveClick(TObject* Sender);
  void UpdateCrossFolderSelection();
  TMenuItem* miMyDatabase = nullptr;
  TMenuItem* miChangeArchive = nullptr;
  TAction* acGrepSearch = nullptr;
  AnsiString DeferredSearchText;
  // The search conditions kept from one opening of the search window to the next in this run.
  std::shared_ptr<struct TSearchConditions> SearchConditions;
  // The disc's usage guide, the folder tree's order, trapping, the on-screen keyboard, point help.
  void sbHowToUseClick(TObject* Sender);
  void acOpenLinkTextExecute(TObject* Sender);
  // Lays the disc row's buttons that show only at times side by side, each where it can be seen.
  void ArrangeDiscRowButtons();
  void tbTitleFolderRevClick(TObject* Sender);
  int tvTitlesCompare(TTreeNode* Node1, TTreeNode* Node2);
  void acTrappingExecute(TObject* Sender);
  void acOpenScrKeyBrdExecute(TObject* Sender);
  void pmVCDFoldersPopup(TObject* Sender);
  void sbPoinHelpClick(TObject* Sender);
  // The point-help buttons: one on the caption line, one on the title list's tool bar.
  TSpeedButton* sbPoinHelp = nullptr;
  TSpeedButton* sbPoinHelp2 = nullptr;
  // Trapping from the title list works on the one selected title, opened first.
  void miSelTrappingClick(TObject* Sender);
  TMenuItem* miSelTrapping = nullptr;
  // The monitor's main text font from the font list.
  void acFontExecute(TObject* Sender);
  TAction* acFont = nullptr;
  void tsVCDTrackShow(TObject* Sender);
  bool FolderTreeReversed = false;
  // Where the trapping dialog was last placed (left, top, width, height).
  int TrapDialogBounds[4] = {0, 0, 0, 0};
  bool TrapDialogBoundsSet = false;
  TAction* acTrapping = nullptr;
  TAction* acOpenScrKeyBrd = nullptr;
  TToolButton* tbTitleFolderRev = nullptr;
  TToolButton* tbChangeArchive = nullptr;

private:
  // ==== discmenu (private)
  void SetProgramShortcut(int Folder, bool On);
  bool ShortcutBoxesChanging = false;

public:
  // (discmenu end)

  // ==== modes: the usage-mode launcher, mode menus and panel, display keys
  // The launcher: asks what a mode needs (saved edits, learner, result file) and starts it.
  void StartUsingMode(int Mode);
  // Flash cards of the selected titles; Variant 1 random, 2 random with interval, 3 in order with
  // interval, 4 and 5 rise-out, any other in order.
  void StartFlashCards(int Variant);
  // The steps of a recorded exercise's start: the view kept, the result file, the mode.
  void StartRecordedMode(int Mode);
  void BeginRecordedMode(int Mode);
  // The learning-history window for the mode (which it may change); true when it may start.
  bool ChooseHistoryFile(int& Mode);
  void ApplyLearnerChoice(ILearningHistory* History, int& Mode);
  bool ShowExerciseSettings(ILearningHistory* History, int Mode);
  void ApplyUsingMode();
  bool ConfirmTrainingEditsSaved();
  // A learning-result file made from a title: FileType and Parent first, archive only.
  bool CreateLearningHistoryFile(const AnsiString& TitleFile,
                                 const AnsiString& ResultFile) override;
  void SetLearner(const AnsiString& Name);
  void SetLearningRecordFile(const AnsiString& FileName);
  void SetBorderLine(int Percent);
  // The monitor's review intervals back to their defaults (another learner or record file).
  void ResetReviewIntervals();
  // The menu items that start a mode: the mode is the item's code, the Tag its preset.
  void ModeItemClick(TObject* Sender);
  void acShowDicReportExecute(TObject* Sender);
  // Word cards from the titles of the folder selected in the title tree (Kind 13: the sound
  // dictionary, any other: word cards).
  void GatherCardsFromFolder(unsigned char Kind);
  void acReadingExecute(TObject* Sender);
  void acPhrasedReadingExecute(TObject* Sender);
  void acVoiceTrainingExecute(TObject* Sender);
  // The card games, the crossword and the speed game: the action's Tag is the mode.
  void acPlayGameExecute(TObject* Sender);
  void acPosterExecute(TObject* Sender);
  void OpenPosterBoard();
  void sbPosterClick(TObject* Sender);
  void acRiseOutRandomExecute(TObject* Sender);
  void acRiseOutRandIntExecute(TObject* Sender);
  void acHojuwWriteExecute(TObject* Sender);
  void StartReadingMode();
  // Saves (true) or restores (false) loop, random, auto-pause, picture, underline, caret, panes,
  // both font sizes and mute.
  void SaveRestoreViewSettings(bool Save);
  // The picture slide-in (display keys Slider..SliderTempo); 0 draws a type or direction anew.
  void SetSliderOn(bool Value);
  void SetSliderType(int Value);
  void SetSliderDir(int Value);
  void SetSliderTempo(int Value);
  void SetNumKarutaCards(int Count);
  void cbNumKarutaCardsChange(TObject* Sender);
  void TabSheet4Show(TObject* Sender);

  // The mode menu and the usage-mode panel.
  void pmMenusPopup(TObject* Sender);
  void MarkMenuItem(TMenuItem* Item);
  void DrawMarkedMenuItem(TMenuItem* Item, TCanvas* Canvas, const TRect& Rect, bool Selected);
  void ShowUsingModePanel(int Kind);
  void btPopupMenuClick(TObject* Sender);
  void CollectVirtualCDNames(TStringList* List);
  void KeyLaunchMode(int Mode, int Preset);
  bool OpenSelectedTitles();
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  // The first item of the mode menu and of the title menu that starts the mode.
  TMenuItem* MenuItemOf(int Mode) const;
  TMenuItem* TitleItemOf(int Mode) const;
  // A menu item of this concern by name (the mode menu's, the title menu's, the mode tree's).
  TMenuItem* FindModeMenuItem(const AnsiString& Name) const;

  // The display keys.
  void ApplyDisplaySetting(int Index, const AnsiString& Value);
  void ApplyDisplaySettings(const TStringList* Source, TStringList* Applied);
  void cbFontSizeChange(TObject* Sender);
  void cbFontSizeSubChange(TObject* Sender);
  void SetMonitorDisplayType(int Style) override;
  void SetMainTextAlign(int Alignment) override;
  void SetPullUp(bool Value) override;
  void SetCoverUp(bool Value) override;
  void SetUnderline(bool Value) override;
  void SetTextIndent(int Type) override;
  void SetImageZoom(int Zoom) override;
  void SetAsText(bool Value);
  void SetMonitorBounds(int Left, int Top, int Width, int Height) override;
  // The current value of a display key as the display-state dialog collects it.
  AnsiString CurrentDisplayValue(int Index);
  AnsiString MasterImage() const override { return MasterImageFile; }
  int CurrentImageZoom() const override { return ImageZoom; }
  bool IsSliderOn() const override { return SliderOn; }

  int LaunchedUsingMode = 0;
  AnsiString LearnerName;
  int BorderLine = 0;
  bool RandomQuestionOrder = false;
  AnsiString SelectedTitleFile;
  bool RecReadOn = false;
  AnsiString MasterImageFile;
  bool UnderlineOn = true;
  int MonitorStyle = 0;
  int MainTextAlign = 0;
  int TextIndent = 0;
  bool PullUpOn = false;
  bool CoverUpOn = false;
  bool AsTextOn = false;
  int ImageZoom = 1;
  int MainTextWidth = 2147483647;
  bool TitleSliderOn = false;
  int SliderType = 0;
  int SliderDir = 0;
  int SliderTempo = 0;
  // The monitor's kept rectangle: left, top, right, bottom.
  int MonitorBounds[4] = {0, 0, 0, 0};
  int QuestionDialogBounds[4] = {0, 0, 0, 0};
  bool QuestionDialogPlaced = false;
  TPopupMenu* pmVondelerMode = nullptr;
  TPanel* pnPopupMenuLV = nullptr;
  TButton* btPopupMenu = nullptr;
  TTabSheet* TabSheet4 = nullptr;
  TLabel* lbNumKarutaCards = nullptr;
  TComboBox* cbNumKarutaCards = nullptr;
  TAction* acShowDicReport = nullptr;
  TAction* acReading = nullptr;
  TAction* acPhrasedReading = nullptr;
  TAction* acVoiceTraining = nullptr;
  TAction* acPlayNervous = nullptr;
  TAction* acPlayNervousMatching = nullptr;
  TAction* acPlayNervousUncalled = nullptr;
  TAction* acPlayCrossToPic = nullptr;
  TAction* acPoster = nullptr;
  TAction* acSpeed = nullptr;
  TAction* acHojuwWrite = nullptr;
  // (modes end)


  // ==== playfrom: the play-from menus, the various plays, editing and capture modes, volume, the video page
  // Fills Menu (or, without one, ParentItem) with play-from entries for the rows of RowView;
  // SelView marks the current entry; List is the list the rows refer to; each entry calls
  // Handler with its tag set to the row.
  void BuildPlayFromMenu(TPopupMenu* Menu, TMenuItem* ParentItem, TListView* RowView,
                         TListView* SelView, bool TrackStyle, TNotifyEvent Handler,
                         TPlayCards* List);
  // The various plays and the page play: each entry plays its row (its tag) of lvPhrases.
  void miShadowSpeakingClick(TObject* Sender);
  void mi3StepSpeakingClick(TObject* Sender);
  void miRepeatAfterClick(TObject* Sender);
  void miShadowingLightClick(TObject* Sender);
  void PlayFromItemMuted(TObject* Sender);
  void PlayFromItemThreeBeats(TObject* Sender);
  void miPlayPageClick(TObject* Sender);
  // Fills the various plays and the page play with the title's items as the mode menu opens.
  void FillVariousPlays();
  // The item-editing mode and the timing capture.
  void SetEditMode(bool On);
  void sbGetRangeClick(TObject* Sender);
  void tmGetNowPosTimer(TObject* Sender);
  // The volume steps.
  void acVolDownExecute(TObject* Sender);
  void acVolUpExecute(TObject* Sender);
  void tbVolumeChange(TObject* Sender);
  // The first and the last second of the selected item.
  void acSecPlayTopExecute(TObject* Sender);
  // The video page.
  void tsVideoResize(TObject* Sender);
  void tsVideoShow(TObject* Sender);
  void tsVideoHide(TObject* Sender);
  void acCloseVideoExecute(TObject* Sender);
  // Small handlers of the item lists.
  void lvCDTrackSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void pmCDTrackPopup(TObject* Sender);
  void T2Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  // Plays the current entry as a link command asks for it.
  void PlayCurrentForLink();
  // The plain plays from an item of the title and from a virtual track, over the page play.
  TMenuItem* miVTAuto = nullptr;
  TMenuItem* miVTOnce = nullptr;
  TMenuItem* miBarVTOnce = nullptr;
  TMenuItem* miOnce = nullptr;
  TMenuItem* miAuto = nullptr;
  TMenuItem* miRepeat = nullptr;
  TMenuItem* miPlayPage = nullptr;
  TMenuItem* miVariousPlays = nullptr;
  TMenuItem* miBarPlayPage = nullptr;
  TMenuItem* mi3BeatsPlay = nullptr;
  TMenuItem* miRepeatAfter = nullptr;
  TMenuItem* mi3StepSpeaking = nullptr;
  TMenuItem* miShadowSpeaking = nullptr;
  TMenuItem* miShadowingLight = nullptr;
  TMenuItem* miTrans3BeatsPlay = nullptr;
  TMenuItem* mi3BeatsReadingPlay = nullptr;
  TMenuItem* miMuteOpen = nullptr;
  TAction* acSecPlayTop = nullptr;
  TAction* acCloseVideo = nullptr;
  TPopupMenu* pmCDTrack = nullptr;
  TMenuItem* T2 = nullptr;
  // The video panel of the video page, inside pnFloatingVideo.
  class TOrvaVideoPlayer* VideoPagePanel = nullptr;
  // The page play's wait before the monitor plays the page.
  TTimer* tmPlayPage = nullptr;

private:
  // ==== playfrom (private)
  // Random play off, the title's items, the monitor's play mode, then the row of the entry.
  void PlayRowInMode(int PlayMode, TObject* Sender);
  // The speaking plays: the view kept, then the row with the tempo, cover-up and interval they use.
  void PlaySpeakingRow(int Interval, TObject* Sender);
  // A button or tool button of the window, when one of that name exists, pressed or released.
  void SetButtonDown(const char* Name, bool Down);
  bool VolumeChanging = false;

public:
  // (playfrom end)

  // ==== titleplay: title-level plays, the title play list, display toggles and small helpers of the title page
  // The item view the item commands act on: the active control of this window, or of the
  // floating item-list window; none otherwise.
  TWinControl* ActiveItemView();

  // Title-level plays: each recipe sets the play options, the play source and the monitor's play
  // mode, chooses the panes, selects the first row and plays.
  void acSelTitleExecute(TAction* Play);
  void acOpnTitleExecute(int PlayMode, int TempoValue);
  // The read-aloud and speaking plays from the contents: Kind 0 three-beat reading, 1 translation
  // speaking, 2 light shadowing, 3 shadow speaking, 4 three-step speaking.
  void acOpnTitleSpeakingExecute(int Kind);
  void acOpnTitlePlayExecute(TObject* Sender);
  void acOpnTitlePlayMuteExecute(TObject* Sender);
  void acOpnTitle3BeatsPlayExecute(TObject* Sender);
  void acMyPaceReadingExecute(TObject* Sender);
  void acPlayFlashExecute(TObject* Sender);
  void acPlayFlashRandomExecute(TObject* Sender);
  void acPlayFlashintervalExecute(TObject* Sender);
  void acPlayFlashRandomIntervalExecute(TObject* Sender);
  void acPlayStoryExecute(TObject* Sender);
  void acPlaySentenceExecute(TObject* Sender);
  void acPlayCardExecute(TObject* Sender);
  void acShowMonitorExecute(TObject* Sender);
  void acFontSubExecute(TObject* Sender);
  void FontDialog1Apply(TObject* Sender);
  void miPlayerDownLoadClick(TObject* Sender);
  void FormShow(TObject* Sender);
  // The title-play button's menu: plain, serial, serial repeated.
  void miPlayClick(TObject* Sender);
  void S4Click(TObject* Sender);
  void S5Click(TObject* Sender);
  void tbPlayTitleMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The play-from entries of translation speaking: the entry's Tag is its row of lvPhrases.
  void miTrans3BeatsPlayClick(TObject* Sender);
  bool TitleHasSubComment();
  int PlayOrderHolds(int Index);
  AnsiString GetDicFolderPath(const AnsiString& SubPath);
  void HideSelectedTitlesList();
  // Stores the flag and shows it on the title-play button; on also turns serial play on.
  void SetTitleListRepeat(bool Value);
  // The title play list a list title names (each title at most once; list titles expanded).
  void ExpandAutoPlayList(const AnsiString& CommaText, TStringList* Seen);
  void StartTitlePlayList();
  void GoToTitlePlayListEntry(int Index);

  // Small helpers of the title page.
  // Hides the pointer after it has rested 3000 ms (true), or shows it again (false).
  void SetCursorHidden(bool Value);
  AnsiString FindLinkTextFile(char Drive);
  void OpenLinkText(const AnsiString& Anchor);
  AnsiString FindHowToUseFile(char Drive);
  void SetTitleSelectionState(int State);
  bool HasSpeakers();
  void SetRepeatTitle(bool Value);
  void T9Click(TObject* Sender);
  void vcdV1Click(TObject* Sender);
  void pnSelTitlesResize(TObject* Sender);
  void sbKavrelClick(TObject* Sender);
  // The monitor's rich edit (by the monitor's name for it) takes the font.
  void ApplyMonitorFont(const AnsiString& Box, class TFont* Font);

  // Display toggles: the pane choices offered for the title selected in the title list.
  void SetDispMainText(bool Value);
  void SetDispSubText(bool Value);
  void SetDispSubCom(bool Value);
  void SetDispPicture(bool Value);
  void EnableDispMainText(bool Value);
  void EnableDispSubText(bool Value);
  void EnableDispSubCom(bool Value);
  void EnableDispPicture(bool Value);
  void SetDispMainTextCaption(const AnsiString& Value);
  void SetDispSubTextCaption(const AnsiString& Value);
  void SetDispSubComCaption(const AnsiString& Value);
  void SetDispPictureCaption(const AnsiString& Value);
  // Fills the four pane choices from a title selected in the title list.
  void FillPaneChoices(const TPlayPackage& Title);
  void tbShowDetailsBarClick(TObject* Sender);
  void cbDetailsBarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ToolButton25Click(TObject* Sender);
  void pmPlayPopup(TObject* Sender);
  // Image i is the picture of file i (a missing one blank); height before width.
  void FillPictureImageList(TImageList* Images, TStringList* Files, int Height, int Width);
  void acListFontBigExecute(TObject* Sender);
  void acListFontSmallExecute(TObject* Sender);
  void SetListFontSize(int Size);
  void FormMouseWheelDown(TObject* Sender, TShiftState Shift, const TPoint& MousePos,
                          bool& Handled);
  void FormMouseWheelUp(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled);
  bool ScrollTitlePageByWheel(bool Down, const TPoint& MousePos);
  char FindDriveOfTitleDisc();
  void OpenDocument(const AnsiString& FileName, const AnsiString& Anchor, bool KeepOpen);
  void lvVCDTrackSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void miVCDDispWaveClick(TObject* Sender);
  void N101Click(TObject* Sender);
  void N102Click(TObject* Sender);
  void TabSheet7Show(TObject* Sender);
  void spTitlesMoved(TObject* Sender);
  void sbPlayerListFloaterClick(TObject* Sender);
  void miLightDictateClick(TObject* Sender);
  void acFileRecordExecute(TObject* Sender);

  bool DispMainText = false, DispSubText = false, DispSubCom = false, DispPicture = false;
  bool DispMainTextEnabled = false, DispSubTextEnabled = false, DispSubComEnabled = false,
       DispPictureEnabled = false;
  AnsiString DispMainTextCaption, DispSubTextCaption, DispSubComCaption, DispPictureCaption;
  int TitleSelectionState = 0;
  bool CursorHidden = false;
  bool CursorHideBusy = false;
  bool CursorResting = false;
  unsigned CursorRestTick = 0;
  // The page the download opens below the site address (lower case, with the program's name).
  AnsiString DownloadPath = "download/";
  TAction* acSelTitleVCDAuto = nullptr;
  TAction* acSelTitleVCDPause = nullptr;
  TAction* acOpnTitleRepeat = nullptr;
  TAction* acOpnTitleAuto = nullptr;
  TAction* acOpnTitlePlay = nullptr;
  TAction* acOpnTitlePlayMute = nullptr;
  TAction* acOpnTitle3BeatsPlay = nullptr;
  TAction* acOpnTitle3BeatsReading = nullptr;
  TAction* acOpnTitleTrans3Beats = nullptr;
  TAction* acOpnTitleShadowingLight = nullptr;
  TAction* acOpnTitleShadowSpeaking = nullptr;
  TAction* acOpnTitle3StepSpeaking = nullptr;
  TAction* acMyPaceReading = nullptr;
  TAction* acPlaySentence = nullptr;
  TAction* acFontSub = nullptr;
  TAction* acDispMainText = nullptr;
  TAction* acDispSubText = nullptr;
  TAction* acDispSubCom = nullptr;
  TAction* acDispPicture = nullptr;
  TAction* acListFontBig = nullptr;
  TAction* acListFontSmall = nullptr;
  TAction* acFileRecord = nullptr;
  TPopupMenu* pmPlay = nullptr;
  TMenuItem* miPlay = nullptr;
  TMenuItem* S4 = nullptr;
  TMenuItem* S5 = nullptr;
  TMenuItem* miPlayerDownLoad = nullptr;
  TMenuItem* T9 = nullptr;
  TMenuItem* vcdV1 = nullptr;
  TMenuItem* miVCDDispWave = nullptr;
  TMenuItem* N100 = nullptr;
  TMenuItem* N101 = nullptr;
  TMenuItem* N102 = nullptr;
  TCoolBar* cbDetailsBar = nullptr;
  TToolBar* tbDetailsBar = nullptr;
  TToolButton* tbShowDetailsBar = nullptr;
  TToolButton* ToolButton25 = nullptr;
  TToolButton* tbDeleteTitle = nullptr;
  TToolButton* tbStorageCreate = nullptr;
  TToolButton* tbDispSubComment = nullptr;
  TSplitter* spTitles = nullptr;

private:
  // ==== titleplay (private)
  void BuildTitlePlayActions();
  void BuildTitlePlayMenus();
  void BuildDetailsBar();
  // The first row of lvPhrases becomes the only selected one.
  void SelectFirstPhrase();

public:
private:
  void PrepareStraightPlay(unsigned char Source);
public:
  // (titleplay end)

  // ==== editing: phrase-list editing, the item clipboard, undo and redo, the edit state
  // Edits the selected item in the item editor and steps on when it changed.
  void acEditMemoExecute(TObject* Sender);
  TAction* acItemsPasteDown = nullptr;

  // The commands on the item views; each change is one undo group of the list edited.
  void acDelListExecute(TObject* Sender);
  void acClearListAllExecute(TObject* Sender);
  void acItemsCopyExecute(TObject* Sender);
  void acItemsCutExecute(TObject* Sender);
  // Inserts the clipboard's items before the first selected row; Ctrl held (or the paste-down
  // command) inserts them after it.
  void acItemsPasteExecute(TObject* Sender);
  void acItemsPasteDownExecute(TObject* Sender);
  void acCDPSortExecute(TObject* Sender);
  void acPopupPlayListExecute(TObject* Sender);
  // True for the four item views.
  bool IsItemListView(const TObject* Control) const;
  // Moving items by dragging them within lvPhrases or lvVCDTrack.
  void xlvPhrasesDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                          bool& Accept);
  void xlvPhrasesDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void lvPhrasesEndDrag(TObject* Sender, TObject* Target, int X, int Y);
  void xlvPhrasesCompare(TObject* Sender, TListItem* Item1, TListItem* Item2, int Data,
                         int& Compare);
  void lvPhrasesSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  // The item list's menu and the play-from menu.
  void pmCDPhrasePopup(TObject* Sender);
  void pmFrasePopup(TObject* Sender);
  // The page shows of the item list and the background page.
  void tsPhrSheetShow(TObject* Sender);
  void tsPlaySheetShow(TObject* Sender);
  void tsCDTrackShow(TObject* Sender);
  void tsBackImageShow(TObject* Sender);
  // The nudge buttons repeat their click while held (tmFormGrow runs the held one).
  void PhraseNudgeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PhraseNudgeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PhraseNudgeTimer(TObject* Sender);
  void miMemuToolsClick(TObject* Sender);
  void tbDispWaveStopClick(TObject* Sender);
  void ToolButton21Click(TObject* Sender);

  // Undo and redo by groups of the list shown; the history menus.
  void acUndoExecute(TObject* Sender);
  void acRedoExecute(TObject* Sender);
  void sbGroupUndoListClick(TObject* Sender);
  void GoToUndoGroup(TMenuItem* Item);
  // The list's view shows the row the last undo or redo touched.
  void RefreshAfterUndo(TPlayCards* List);
  // The undo list of the page shown (items or virtual tracks), nullptr for any other page.
  class TUndoPlayCardList* ShownUndoList();
  // Fills Parent with one entry per undo group of List, the applied ones checked, 33 a column.
  void FillUndoHistory(TMenuItem* Parent, class TUndoPlayCardList* List);
  // Removes the trapping tags of every item of the package; always false.
  bool ClearTrapping(TPlayPackage* Pkg) override;
  // Brings a view in line with the list after an edit: its row count, its rows, the play order.
  void FinishListChange(TListView* View);

  TAction* acDelList = nullptr;
  TAction* acClearListAll = nullptr;
  TAction* acItemsCut = nullptr;
  TAction* acItemsCopy = nullptr;
  TAction* acItemsPaste = nullptr;
  TAction* acEditMemo = nullptr;
  TAction* acCDPSort = nullptr;
  TAction* acPopupPlayList = nullptr;
  TAction* acUndo = nullptr;
  TAction* acRedo = nullptr;
  TPopupMenu* pmCDPhrase = nullptr;
  TPopupMenu* pmFrase = nullptr;
  TMenuItem* miItemCopy = nullptr;
  TMenuItem* miItemCut = nullptr;
  TMenuItem* miItemPaste = nullptr;
  TMenuItem* miUndoList = nullptr;
  TMenuItem* miCardData = nullptr;
  TMenuItem* miMemuTools = nullptr;
  TSpeedButton* sbGroupUndoList = nullptr;
  TSpeedButton* SpeedButton11 = nullptr;
  TToolButton* tbUndoEd = nullptr;
  TToolButton* tbRedoEd = nullptr;
  TToolButton* ToolButton21 = nullptr;
  TToolButton* tbDispWaveStop = nullptr;
  TSpeedButton* sbPhraseBack = nullptr;
  TSpeedButton* sbPhraseForeward = nullptr;
  TSpeedButton* sbPhraseWiden = nullptr;
  TSpeedButton* sbPhraseNarrow = nullptr;
  // The history pop-up as it is built (kept while it is shown; tests read it).
  TPopupMenu* UndoHistoryMenu = nullptr;

private:
  // ==== editing (private)
  // The item view among the controls (nullptr when it is none of the four).
  TListView* ItemViewOf(TObject* Control) const;
  // The item index of a view's row: through the play order for lvForPlay; -1 for none.
  int ItemIndexOfRow(TListView* View, int Row) const;
  // The item indexes of the selected rows, in row order.
  std::vector<int> SelectedItemIndexes(TListView* View) const;
  // Deletes the items once each, from the highest index down; the lowest index (-1: none).
  int DeleteItemIndexes(std::vector<int> Indexes);
  // The row becomes the only selected and focused one, shown.
  void SelectOnlyRow(TListView* View, int Row);
  void PasteItems(TListView* View, bool Down);
  // The cut into the item clipboard; the lowest index deleted (-1: none).
  int CutItems(TListView* View);

public:
  // (editing end)

  // ==== itemops: item operations: joining, pauses, blanks, virtual tracks, interval titles, the copy tool
  TAction* acItemsInsert = nullptr;
  TAction* acItemsPack = nullptr;
  TAction* acMakeVTrack = nullptr;
  TAction* acEditMasterImage = nullptr;
  // Joining pause-marked items, deleting pause items, inserting a blank, keeping the selection,
  // copying a main text into the blank items below.
  void acUnitePhrasesAExecute(TObject* Sender);
  void acDelPauseExecute(TObject* Sender);
  void acItemsInsertExecute(TObject* Sender);
  void acItemsPackExecute(TObject* Sender);
  void KeepSelectedItems(bool Silent);
  void miCopyMainTextSelSpaceBelowClick(TObject* Sender);
  // A virtual track over the selected items of one track.
  void acMakeVTrackExecute(TObject* Sender);
  void MakeVirtualTrack(bool Silent);
  // Titles made from tracks cut at a fixed interval.
  void acCreateAtIntervalExecute(TObject* Sender);
  int ChooseItemSeconds();
  bool CreateTitleAtIntervals(int Row, int Seconds, const AnsiString& Name);
  // Settles and closes the open title before titles are made; true when none is open afterwards.
  bool CloseTitleForCreate();
  // Speakers from the speaker notation of the selected titles.
  void miCastToTagTitleClick(TObject* Sender);
  // The title's master picture.
  void acEditMasterImageExecute(TObject* Sender);
  void SetMasterImage(const AnsiString& FileName);
  // Asks for a picture in place of the item editor's picture page; true with the chosen file.
  // Tests and the item editor replace it.
  std::function<bool(const AnsiString& Picture, AnsiString& Chosen)> ChooseMasterPicture;
  // The copy tool and the whole-list text copy.
  void sbCopyTextClick(TObject* Sender);
  void acCopyTextExecute(TObject* Sender);
  // The lines the copy tool puts on the clipboard, as its boxes choose them.
  void BuildCopyToolLines(TStringList* Lines);
  // The player's position into the start fields, the stop position into the end fields.
  void tbStartJoint1Click(TObject* Sender);
  void tbStartJoint3Click(TObject* Sender);
  void acGrepSearchBExecute(TObject* Sender);
  // The edit page shown.
  void tsFrameShow(TObject* Sender);
  TAction* acCreateAtInterval = nullptr;
  TAction* acCopyText = nullptr;
  TAction* acGrepSearchB = nullptr;
  TMenuItem* miCopyMainTextSelSpaceBelow = nullptr;
  TMenuItem* miCastToTagTitle = nullptr;
  TPanel* pnEditPro = nullptr;
  TToolBar* tbStartJoint = nullptr;
  TToolButton* tbStartJoint1 = nullptr;
  TToolButton* tbStartJoint3 = nullptr;
  TRadioGroup* rgEditWaveMode = nullptr;
  TTabSheet* TabSheet7 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TRadioGroup* rgCopyMemo = nullptr;
  TRadioGroup* rgCopyMemoRange = nullptr;
  TCheckBox* cbCopyWithTitle = nullptr;
  TCheckBox* cbJointWithSlash = nullptr;
  TCheckBox* cbCopyPage = nullptr;
  TSpeedButton* sbCopyText = nullptr;

  // Title-page helpers: the usage mode's help page, the title memo, restoring a Quodisc's titles,
  // the cross-folder list, a rich edit's font size, the search window's hit list in play.
  void ShowUsingModeHelp(int Mode) override;
  bool TitleMemoExists();
  void acOpenTitleMemoExecute(TObject* Sender);
  void miQuodiscTitleInstallClick(TObject* Sender);
  void clbSelTitlesClick(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void ReapplyFontSize(class TRichEdit* Edit);
  void SetSearchHitList(TPlayCards* List) override;
  bool IsSearchHitListActive() const override;
  bool SearchWindowExists() const override { return OpenSearchWindow != nullptr; }
  TPlayCards* SearchHitList = nullptr;
  TAction* acOpenTitleMemo = nullptr;
  TMenuItem* miQuodiscTitleInstall = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;

private:
  // ==== itemops (private)
  // The item view the item operations act on: the window's active control when it is one of the
  // four item views, else none.
  TListView* ItemOpsView();
  // The rows of a view that are selected, in ascending order, and the items they stand for.
  std::vector<int> SelectedRowsOf(TListView* View);
  int ItemOfRow(TListView* View, int Row);
  // After a command changed the list of a view: the view's count, a repaint, the play order.
  void RefreshItemView(TListView* View, TPlayCards* List);
  // The main-text column of a row as the item list shows it.
  AnsiString ItemColumnText(TPlayCards* List, int Index);

public:
  // (itemops end)

  // ==== itemeditor: the item editor and its write-back, the page-edit tab
  // Opens the item editor for the selected item; true when an item was changed.
  bool EditItem(int Page);
  // Plays the selected row for timing.
  void tbPlay2Click(TObject* Sender);
  // The edit page's step back, then the timing play.
  void tbPlay3Click(TObject* Sender);
  // Each writes the lines of Text to the items of the active list from the selected row on (line
  // i to the i-th item from it); true when an item changed.
  bool WriteItemTags(const AnsiString& Text, const AnsiString& TagName);
  bool WriteItemComments(const AnsiString& Text);
  bool WriteItemExamples(const AnsiString& Text);
  bool WriteItemMainTexts(const AnsiString& Text);
  bool WriteItemSubTexts(const AnsiString& Text);
  bool WriteItemPictures(const AnsiString& Text);
  // The page-edit tab gives the item list the room of the control panel while it shows.
  void tsEditPagesShow(TObject* Sender);
  void tsEditPagesHide(TObject* Sender);
  // The control panel changed from OldHeight on the page editing tab: the phrase list, when
  // shown, takes or gives the difference, and the window follows its rows.
  void ShareEditPageRoom(int OldHeight);
  // The picture index of the open title.
  void acShowPicIndexExecute(TObject* Sender);
  // The named fields of the selected item's picture, edited on the monitor's picture field.
  void acEditImageFieldExecute(TObject* Sender);
  bool TrimPicture(const TBitmap& Picture, TBitmap& Result, AnsiString& SavedFile) override;
  TAction* acShowPicIndex = nullptr;
  TAction* acEditImageField = nullptr;
  TToolButton* tbEditPagesBack = nullptr;
  TToolButton* tbPlay2 = nullptr;
  TToolButton* tbPlay3 = nullptr;
private:
  // The control panel's height before the page-edit tab showed.
  int EditPagesControlHeight = 0;
public:
  // The master picture chosen in the item editor with its texts disabled; true on OK.
  bool ChooseMasterPictureInEditor(const AnsiString& Picture, AnsiString& Chosen);
  // (itemeditor end)

  // ==== recorder: voice recording, the wave player, the sound writer
  // -- the voice recorder and its wave player
  TMediaPlayer* MediaPlayer2 = nullptr;
  TOMTrackBar* WaveTrackBar = nullptr;
  TRadioGroup* rgWavQuality = nullptr;
  TProgressBar* pbWave = nullptr;
  TStaticText* stWavePos = nullptr;
  TSpeedButton* sbMinimize = nullptr;
  TToolBar* tbWave = nullptr;
  TAction* acRecord = nullptr;
  TAction* acWStop = nullptr;
  TAction* acWStep = nullptr;
  TAction* acWBack = nullptr;
  int WaveScale = 1;
  int WaveShownPosition = -1;
  unsigned char WavePaused = 0;
  int WavePausePosition = 0;
  void acRecordExecute(TObject* Sender);
  void acSaveExecute(TObject* Sender);
  void acWStopExecute(TObject* Sender);
  void acWStepExecute(TObject* Sender);
  void acWBackExecute(TObject* Sender);
  void MediaPlayer2Notify(TObject* Sender);
  // The recorder's own play button: the recording plays with its position shown.
  void MediaPlayer2Click(TObject* Sender);
  void waveTimerTimer(TObject* Sender);
  void WaveTrackBarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void WaveTrackBarMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void pnWaveMenuClick(TObject* Sender);
  void pcPlayerListDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                            bool& Accept);
  void sbMinimizeClick(TObject* Sender);
  void SetWavePosition(int Value);
  int ScaledWavePosition(int Position);
  // Hook of the recorder stopping after it played; nothing to do.
  void WaveStopped();
  // -- the sound writer
  TEdit* edPhraseText = nullptr;
  TLabel* lbPhraseText = nullptr;
  TSpeedButton* sbSW_KeyHelp = nullptr;
  TTrackBar* tbSWBackSec = nullptr;
  TTrackBar* tbSWSleep = nullptr;
  TLabel* lbSWBackSec = nullptr;
  TLabel* lbSWSleep = nullptr;
  TSpeedButton* sbCopyWavePic = nullptr;
  TShape* spDispWavePos = nullptr;
  TPhrasingBar* PhrasingBar = nullptr;
  TAction* acSWInputCast = nullptr;
  TAction* acSWInputMemo = nullptr;
  TAction* acSWCopy = nullptr;
  TAction* acListUpShortCut = nullptr;
  TAction* acPlayerListFloater = nullptr;
  TAction* acBigFont = nullptr;
  TAction* acUsualFont = nullptr;
  TAction* acRemovePic = nullptr;
  // The tick count of the last Ctrl press in the field.
  unsigned LastCtrlTick = 0;
  bool LastCtrlTickSet = false;
  // The columns acSWCopy copied last: number, time, speaker, text, memo.
  bool SWCopyChoice[5] = {false, false, false, true, false};
  bool WriterEntering = false;
  void edPhraseTextEnter(TObject* Sender);
  void edPhraseTextExit(TObject* Sender);
  void edPhraseTextKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void edPhraseTextKeyPress(TObject* Sender, char& Key);
  void acSWInputCastExecute(TObject* Sender);
  void acSWInputMemoExecute(TObject* Sender);
  void acSWCopyExecute(TObject* Sender);
  void acListUpShortCutExecute(TObject* Sender);
  // The lines of the shortcut list, sorted, without its heading.
  void ListShortCuts(TStringList* Lines);
  void acPlayerListFloaterExecute(TObject* Sender);
  void acBigFontExecute(TObject* Sender);
  void acUsualFontExecute(TObject* Sender);
  void acRemovePicExecute(TObject* Sender);
  void tbSWBackSecChange(TObject* Sender);
  void tbSWSleepChange(TObject* Sender);
  void sbCopyWavePicClick(TObject* Sender);
  void sbSW_KeyHelpClick(TObject* Sender);
  void miPlayHelpClick(TObject* Sender);
  void pnPhrasingBarResize(TObject* Sender);
  // Splits the current item at the main player's position (Alt+Enter).
  void SplitWriterItem();
  void StoreWriterText();
  void JoinItemTexts(int Target, int First, int Last);
  void DeleteItemRange(int First, int Last);
  void InsertItemAt(const TPlayCardItem& Item, int Index);
  // The row the sound writer works on, -1 when none is selected.
  int WriterItem();

private: // recorder
  void ShowWriterHelp(bool Focused);
  void ColourWriterField();
  void WriterItemsChanged(int From);
  void RedrawWriterRow(int Index);
  void WriterCtrlKey(bool Right);
  void SliderChanged(TTrackBar* Bar, TLabel* Label, TPanel* Panel, const char* Word,
                     const char* HintHead);

public:
  // (recorder end)

  // ==== wordtools: word cards and look-up, the reorder tool, track names, the item filter search
  TAction* acEditTitle = nullptr;
  TAction* acItemFilter = nullptr;
  // The word tools: the gathered cards of the dialogue window become a new, unsaved title.
  void GatherWordCards(unsigned char Kind);
  void acConsultWordsExecute(TObject* Sender);
  void acWordsWordsExecute(TObject* Sender);
  void miTextCopyClick(TObject* Sender);
  void SpeedButton26Click(TObject* Sender);
  // The word book's file for the open title and the folder selected in the title tree.
  AnsiString WordBookFile();
  // True when the entry's disc code matches and its title file exists (nothing is shown).
  bool CanOpenHistoryTitle(const TTitleCardItem& Entry);
  AnsiString TitleDateNow();
  TAction* acGatherCard = nullptr;
  TAction* acGatherCardA = nullptr;
  TAction* acGatherCardB = nullptr;
  // The same two, from the titles of the folder selected in the title tree.
  TAction* acGatherCardHomeA = nullptr;
  TAction* acGatherCardHomeB = nullptr;
  // The sound dictionary needs the disc's word dictionary and the word-book program.
  bool SoundDictionaryAvailable() const;
  // The learning history, offered once a disc is current.
  TMenuItem* miGakushuRireki = nullptr;
  TAction* acConsultWords = nullptr;
  TAction* acWordsWords = nullptr;
  TMenuItem* miTextCopy = nullptr;
  TSpeedButton* SpeedButton26 = nullptr;
  TEdit* edTextSearch = nullptr;

  // The reorder tool and track names.
  void acCDPReplaceExecute(TObject* Sender);
  void ShowReorderTool(bool Shown);
  void SetReorderMode(int Mode);
  void FillBlockCounts();
  void SetReorderBlockCount(int N);
  void ShowReorderBlock(int K);
  void rgCDPReplaceClick(TObject* Sender);
  void cbCDPReplaceClick(TObject* Sender);
  void edCDPReplaceChange(TObject* Sender);
  void lbCDPReplaceEnter(TObject* Sender);
  void lbCDPReplaceExit(TObject* Sender);
  void sgCDPReplaceEnter(TObject* Sender);
  void sgCDPReplaceExit(TObject* Sender);
  void sbCDPReplaceItemUpClick(TObject* Sender);
  void sbCDPReplaceItemDownClick(TObject* Sender);
  void sbCDPReplaceBlockUpClick(TObject* Sender);
  void sbCDPReplaceBlockDownClick(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  void acEditTitleExecute(TObject* Sender);
  unsigned char ReorderToolShown = 0;
  int ReorderBlockCount = 0;
  int ReorderBlock = 0;
  TTabSheet* tsCDPReplace = nullptr;
  TRadioGroup* rgCDPReplace = nullptr;
  TPanel* pnCDPReplace = nullptr;
  TComboBox* cbCDPReplace = nullptr;
  TEdit* edCDPReplace = nullptr;
  class TUpDown* udCDPReplace = nullptr;
  TLabel* lbReplaceBlockDis = nullptr;
  class TStringGrid* sgCDPReplace = nullptr;
  TSpeedButton* sbCDPReplaceBlockUp = nullptr;
  TSpeedButton* sbCDPReplaceBlockDown = nullptr;
  class TListBox* lbCDPReplace = nullptr;
  TSpeedButton* sbCDPReplaceItemUp = nullptr;
  TSpeedButton* sbCDPReplaceItemDown = nullptr;
  TButton* Button8 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* lbCDPReplaceNote = nullptr;

  // The item filter search: Direction 0 forward, 1 backward, 2 list every hit; Fields bits 1 main
  // text, 2 sub text, 4 comment, 8 cast, 16 tags.
  void acItemFilterExecute(TObject* Sender);
  void acItemFilterNectExecute(TObject* Sender);
  void acItemFilterBackExecute(TObject* Sender);
  void FindMatchingItem(int Direction, const struct TFilterCard& Card, unsigned char Fields);
  bool ItemMatchesFilter(const struct TFilterCard& Card, int Index, unsigned char Fields);
  bool MatchFilterWord(const struct TFilterCard& Card, const AnsiString& Word, bool Expected,
                       const AnsiString& Text);
  TAction* acItemFilterNect = nullptr;
  TAction* acItemFilterBack = nullptr;
  // The last search, the filter dialog's settings for the run and the reorder tool's kept layout.
  std::shared_ptr<struct TWordToolsState> WordTools;
  // (wordtools end)

  // ==== what the item-filter dialog asks of the main window (IMainWindow)
  bool InstallTitlesFromDrive() override;
  int GameLevel() const override;
  bool ExerciseRandomOrder() const override { return RandomQuestionOrder; }
  void SetExerciseRandomOrder(bool Value) override { RandomQuestionOrder = Value; }
  void SetKarutaCardCount(int Count) override { KarutaCardCount = Count; }
  void SetKarutaAlign(int Align) override { KarutaAlign = static_cast<unsigned char>(Align); }
  AnsiString TitleUserName() const override { return UserName; }
  int HistoryClearChoice() const override;
  bool ReplaceOpenItemsFrom(const AnsiString& RecordFile) override;
  std::vector<AnsiString> SelectedTitleFiles() const override;
  void CollectTitleRelatedFiles(const AnsiString& TitleFile, TStringList& Related,
                                TStringList& Missing) override;
  std::vector<char> QuodiscDrives() override;
  void SlideInChoice(int& Type, int& Dir, int& Tempo) const override
  {
    Type = SliderType;
    Dir = SliderDir;
    Tempo = SliderTempo;
  }

  // ==== what the monitor asks of the main window beyond the transport (IMainWindow)
  // The reading aids (SetCoverUp, SetPullUp, SetVolume and SetImageZoom answer it as they are).
  bool IsCoverUpOn() const override { return CoverUpOn; }
  bool IsPullUpOn() const override { return PullUpOn; }
  bool IsShadowTextOn() const override { return ShadowText; }
  AnsiString ReadingSpeedVideoDiscCode() const override;
  void HideMainWindow() override;
  void ShowMainWindow() override;
  // The CD viewer's: the open disc's player folder, closing the disc, the code prefix of new
  // virtual CDs.
  AnsiString GetPlayerDir() override;
  bool CloseOpenDisc() override { return CloseDisc(); }
  AnsiString DiscCodePrefix() const override;
  void ShowSearchFromLauncher() override;
  void OpenPosterFromLauncher() override;
  // ---- the poster board's services
  int CreateStorageFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root) override;
  int RenameStorageFolder(TTreeNode* Node, const AnsiString& Root) override;
  bool DeleteStorageFolder(TTreeNode* Node, const AnsiString& Root) override;
  bool MoveStorageFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root) override;
  void AddIniHistoryEntry(const AnsiString& IniFile, const AnsiString& Section, int Maximum,
                          const AnsiString& Value) override;
  void CloseMainPlayer() override;
  bool LauncherAtStart() const override;
  void SetLauncherAtStart(bool Value) override;
  // ---- asked by the dialogue window's text pages
  AnsiString WindowCaption() const override { return Caption(); }
  AnsiString TrackMediaFile(int MediaNumber) override;
  // The play-bar pages of the dialogue window: the phrase list stepped, the phrase menu under a
  // control; the karuta page shown now (nullptr otherwise), whose counter follows the play order.
  bool MoveListSelection(int Direction) override { return MoveListSelection(lvPhrases, Direction); }
  void PopUpPhraseMenu(TControl* Under) override;
  IDialogueWindow* KarutaDialogue = nullptr;
  void KarutaCounterFollows();
  void ReturnFromMonitor() override;
  bool IsMuted() const override { return Muted; }
  bool IsInNotify() const override { return InNotify; }
  bool IsCaretOn() const override { return CaretOn; }
  int CurrentTempo() const override { return Tempo; }
  AnsiString CurrentDiscCode() const override { return DiscSerial; }
  TMaskStringList* TitleMasks() override { return Masks; }
  int MonitorPlacementValue() const override { return MonitorPlacement; }
  int CurrentTextPanes() const override { return ShowTexts; }
  void SetTextPanes(int Panes) override { SetTextPanes(static_cast<unsigned char>(Panes)); }
  // The selected title opened and played with the monitor in front.
  void PlaySelectedTitle();
  // Before a title plays: random and loop off, and the panes its items need switched on (unless
  // no-display play is allowed or a pane is on already).
  void ChoosePanesForTitle();
  bool TitleHasMainText();
  bool TitleHasSubText() override;
  // The picture pane of the monitor.
  void SetImageShow(bool Value) override;
  void acImageShowExecute(TObject* Sender);
  bool IsImageShowOn() const override { return ImageShow; }
  void LendControls(TWinControl* TimeDoc, TWinControl* ContCnt, TWinControl* PlayInterval) override;
  void TakeBackControls() override;
  // Where the lent time counter and combo boxes live at home (parent and bounds).
  struct TLentControl {
    TControl* Control;
    TWinControl* Home;
    int Left, Top, Width, Height;
  };
  std::vector<TLentControl> LentControls;
  TImageList* TitleImages() override { return ilTitles; }
  // What the monitor's display, synchronisation and exercises read of this window.
  int CurrentSkipPercent() const override { return SkipPercent; }
  int CurrentExtendSeconds() const override { return ExtendSeconds; }
  AnsiString CurrentEESOrder() const override { return EESOrder; }
  int SelectedPlayOrderItem() const override;
  int EditEndPos() override { return GetEditEndPos(); }
  unsigned char PlayerTimeFormat() override;
  bool PlaysWithTextKept() const override { return KeepMainText; }
  int SelectedPhraseRow() const override;
  void SelectPhraseRow(int Index, bool Focus) override;
  void SetPhraseListTag(int Index) override;
  TMainListView CurrentListView() const override;
  AnsiString LearningRecordFileName() const override { return LearningRecordFile; }
  bool WriteTitleFile(const AnsiString& FileName, TStringList* Header, TPlayCards* KHG,
                      TPlayCards* KHS, TPlayCards* VirtualTracks, TPlayCards* Items) override;
  void EndUsingMode() override { SetUsingMode(0); }
  bool IsMonitorGridMode() const override { return MonitorGridMode; }
  void MonitorBoundsValue(int& Left, int& Top, int& Width, int& Height) const override;
  void CancelWait() override { WaitCancelled = true; }
  void StepFontSizeChoice(bool SubText, int Step) override;
  int MonitorStyleValue() const override { return MonitorStyle; }
  void ShowDisplayStateDialog() override;
  const TBitmap* ButtonGlyph(const AnsiString& Name) override;
  int CurrentVolume() override { return GetVolume(); }
  // What the exercise steps and the karuta game read and set.
  void StopPauseTimer() override;
  int SelectedPlayOrderRow() const override;
  std::vector<int> PlayOrderItems() const override { return PlayOrder; }
  void SetPlayOrderItems(const std::vector<int>& Items) override;
  int RepeatCountValue() const override { return RepeatCount; }
  bool IsBackMusicOn() const override { return BackMusicOn; }
  bool IsRandomPlay() const override { return RandomPlay; }
  int KarutaCardCountValue() const override { return KarutaCardCount; }
  int KarutaAlignValue() const override { return KarutaAlign; }
  // What the monitor's modes and guidance line read and set (SetPlayInterval serves
  // the monitor as it is).
  int OperationBarSetting() const override { return OperationBar; }
  bool FunctionKeysHidden() const override { return OperationBar != 0; }
  bool GuidanceShown() const override;
  int GuidanceDelay() const override { return GuidanceInterval; }
  bool HoverHintsOn() const override { return HintLineOn; }
  bool TitleRecommendsReading() const override { return RecReadOn; }
  bool PlayListEnded() const override { return ListEnded; }
  int LastLaunchedUsingMode() const override { return LaunchedUsingMode; }
  void SelectFontSizes(int Main, int Sub) override;
  AnsiString FormTitleText() const override;
  void SetTelopCaption(const AnsiString& Text) override;
  // What the monitor's exercise checks read and set of the play order and playback.
  int PlayOrderCount() const override { return static_cast<int>(PlayOrder.size()); }
  int PlayOrderItemAt(int Row) const override;
  int PlayOrderRowCount() const override;
  void SelectPlayOrderRow(int Row) override;
  void ExecutePlayList() override { mpPlayList(); }
  void PlayListWithText() override { mpPlayListWithText(nullptr, true); }
  int PlayIntervalValue() const override { return PlayInterval; }
  void SetPausedState(bool Value) override { SetPaused(Value); }
  bool IsAutoPauseOn() const override { return AutoPause; }
  unsigned CurrentDataState() const override { return DataState; }
  void SetWaveVolumeValue(int Volume) override { SetWaveVolume(Volume); }
  int FontSizeChoice(bool SubText) const override;
  IWindowFactory* WindowFactory() override { return Windows; }
  int CurrentMainTextAlign() const override { return MainTextAlign; }
  void ApplyMainTextAlign(int Alignment) override { SetMainTextAlign(Alignment); }
  // What the games' questions of the monitor read.
  TPlayCards* ActivePhraseList() override { return ActiveList; }
  int NumOfSelectionsIndex() const override;
  int MainFontSizeAt(int Index) const override;
  bool DictionaryRecord(const TPlayCardItem& Item, TStringList& Lines) override;
  int SelectedDriveStateValue() override { return SelectedDriveState(); }
  char CurrentDriveLetter() const override { return CurrentDrive; }
  AnsiString CurrentDiscFolder() const override { return DiscFolder; }
  AnsiString VirtualCDPath(const AnsiString& Name, char Drive) override
  {
    return GetVirtualCDPath(Name, Drive);
  }
  const TBitmap* PaperPicture(const AnsiString& Name) override;
  // A picture reference of the current title resolved to its file ("" when none is found).
  AnsiString ExpandPicturePath(const AnsiString& Reference) override;
  AnsiString FindPictureFile(const AnsiString& Picture, const AnsiString& Folder) override;
  // Where the last picture was found, valid while the disc title folder is the one then.
  AnsiString PictureCacheFolder;
  AnsiString PictureCacheDisc;
  bool ImageShow = false;
  TToolBar* tbTitleList = nullptr;
  TToolButton* tbOpenSeleTitles = nullptr;
  TToolButton* tbPlayTitle = nullptr;
  TToolButton* tbCloseTitleList = nullptr;
  // The lists the monitor's pages and tracks select in. SetRepeatCounter, UpdatePlayOptionsLabel
  // and PlayRange answer the monitor as they are.
  bool HasContentsTable() const override { return DiscHasContentsTable; }
  int VirtualTrackRow() const override;
  void SelectVirtualTrackRow(int Row) override;
  int PhraseRowCount() const override;
  bool MainMediaHasWaveData() override { return HasWaveData(MainPlayer); }
  // The monitor's transport, replay, play modes and grid page.
  void ExecuteVolUp() override;
  void ExecuteVolDown() override;
  void SetPositionTimer(bool On) override;
  int EditStartPos() override { return GetEditStartPos(); }
  bool LoadPlayOrderTimes(int Row) override;
  int ExtendAnchor() const override { return WidenedItemIndex; }
  int WidenedOffset(int Index, int DistanceMs) override;
  void SetMonitorGridRange(int Top, int Bottom) override;
  bool TitleHasComments() const override;
  bool PlayOrderHasPhrase(int Index) const override;
  void BuildItemListMenu(TPopupMenu* Menu, bool VirtualTracks, bool MarkInPhrases,
                         TNotifyEvent Handler) override;
  void RunItemFilter() override;
  void FindFilteredItem(int Direction) override;
  void ItemFilterWords(AnsiString& Word1, AnsiString& Word2) const override;
  // The grid rows the monitor last asked to play as one range (play source 8).
  int MonitorGridTop = -1;
  int MonitorGridBottom = -1;
  // The monitor's layout: the operation bar's side and mode, the main text's width, the view
  // settings it keeps while an exercise borrows them, what its hover groups show.
  bool OperationBarAtTop() const override;
  void SetOperationBarAtTop(bool Top) override;
  int OperationBarMode() const override { return OperationBar; }
  int MainTextWidthValue() const override { return MainTextWidth; }
  void SetMainTextWidth(int Width) override { MainTextWidth = Width; }
  bool IsUnderlineOn() const override { return UnderlineOn; }
  void SetMainFontSizeIndex(int Index) override;
  bool HasVirtualTracks() const override { return (DataState & 16) != 0; }
  // What the monitor's pointer handling and small commands read and set.
  bool IsWaiting() const override { return Waiting; }
  void SetWideningSeconds(int Seconds) override { SetExtendSeconds(Seconds); }
  void SetSlideIn(bool On) override { SetSliderOn(On); }
  void SetSlideInKind(int Type, int Dir, int Tempo) override;
  // The monitor's text tools and selection play.
  int CurrentMediaNumber() const override { return CurrentMediaNo; }
  void PopUpModeMenu(TControl* Under) override;
  void ExecuteOpenMokuji() override;
  TLexivo* WordFormDictionary() override { return Lexivo; }
  void KeepingActiveLists(const std::function<void()>& Body) override;
  // The monitor's title switch and title menu.
  AnsiString CurrentTitleFile() const override { return TitleFileName; }
  AnsiString ExerciseTitleFile() const override;
  bool IsTitleEdited() override { return IsTitleModified(); }
  AnsiString DiscTitleFolder() const override { return DiscTitleDir; }
  AnsiString ExpandPlayerPath(const AnsiString& Path) const override;
  void StoreDisplayStateQuietly() override;
  void CloseCurrentTitle() override { CloseTitleForDisc(); }
  // Opens as the title list does: the open title is settled first (its save question included)
  // and the opened file becomes the current title, whose edits are asked about in turn.
  bool OpenTitleFile(const AnsiString& FileName) override;
  // The monitor's title switch: the title switched to is also the one a recorded exercise started
  // now makes its result file from, as if it had been chosen in the title list.
  void SetCurrentTitle(const AnsiString& FileName) override
  {
    SetCurrentTitleFile(FileName);
    SelectedTitleFile = FileName;
  }
  void ExecuteOpeningPlay(bool VirtualTracks) override;
  bool AutoPlayTitlesOn() const override { return AutoPlayTitles; }
  std::vector<AnsiString> TitlePlayListFiles() const override;
  int TitlePlayListIndex() const override { return TitlePlayIndex; }
  void GoToTitlePlayEntry(int Index) override { GoToTitlePlayListEntry(Index); }
  bool RepeatTitleOn() const override { return RepeatTitle; }
  void SetRepeatTitleSwitch(bool Value) override { SetRepeatTitle(Value); }
  std::vector<AnsiString> RecentTitleEntries() const override;
  std::vector<TTitleHistoryEntry> TitleHistoryEntries() override;
  void OpenHistoryEntry(int Index) override;
  std::vector<AnsiString> TitleListFiles(int& Focused) override;
  std::vector<TTitleFolderNode> TitleFolderTree() override;
  std::vector<AnsiString> TitleMemoAnchors() const override;
  void OpenTitleMemoAt(int Index) override;
  void OpenHelpPage(const AnsiString& Page) override { ShowHelpPage(Page, AnsiString()); }
  void StartPointHelp() override { sbPoinHelpClick(nullptr); }
  void ShowDiscGuide() override { sbHowToUseClick(nullptr); }
  AnsiString LinkPageFile() const override;
  void CollectDisplayState(TStringList& Keys) override;
  // ---- asked by the dialogue window
  AnsiString TransportHint(TTransportAction Action) const override;
  AnsiString CurrentLearner() const override { return LearnerName; }
  // ---- asked by the learning history
  int TrainingOrderOfDisc() const override;
  int TrainingOrderOfPlayer() const override;
  void ReturnToListening() override;
  // ---- asked by the reading page
  bool IsAsTextOn() const override { return AsTextOn; }
  int PlayerReadingDefault() const override;
  int DiscReadingDefault() const override;
  AnsiString CurrentDiscCaption() const override { return DiscCaption; }
  AnsiString CurrentTitleName() const override { return TitleName; }
  void TitleWriterNames(AnsiString& User, AnsiString& Owner, AnsiString& Maker) override;

private:
  // One build function per concern: each creates and wires its controls.
  void BuildDiscs();
  void BuildTitles();
  void BuildPlayback();
  void BuildHook();
  void BuildTransfer();
  void BuildDiscMenu();
  void BuildModes();
  void BuildPlayFrom();
  void BuildTitlePlay();
  void BuildEditing();
  void BuildItemOps();
  void BuildItemEditor();
  void BuildRecorder();
  void BuildWordTools();
  void BuildShell();
  void BuildDiscRow();
  void BuildControlPanel();
  void BuildItemList();
  void BuildActionsAndMenus();
  void BuildChrome();
  // The program's own cursors, 11 to 18 in the screen's table.
  void InstallCursors();

  // Every control shows its hint in the telop line instead of a bubble.
  void BindControlHints(TControl* Control);
  // The play-control bit that range play records as its previous source.
  void SelectPlayListButtonBeside(TSpeedButton* Button);
  void ShowCaptionFromTitle();

  // ---- playback
  // The letter and sign keys of the key handler: the button or action a key stands for while no
  // panel, or the title page, is shown. Clears Key when it is used or swallowed.
  void PageKeyCommand(char& Key);
  // Whether the control takes what is typed as its text: an edit (a spin edit's too), or a combo
  // whose line is edited (the title list's choice of filters, where a filter is typed in).
  static bool TakesTypedText(TWinControl* Control);
  // The staged reveal of the monitor's play modes: shapes the texts of the entry about to play.
  void StageTexts(int PlayMode, const struct TPlayCardItem& Item, AnsiString& Main,
                  AnsiString& Sub, AnsiString& Picture, AnsiString& Data, const AnsiString& Comment);
  void HandTextsToMonitor(const AnsiString& Main, const AnsiString& Sub, const AnsiString& Picture,
                          const AnsiString& Data);
  // The segment length in milliseconds of the main player's start and end.
  int SegmentMs();
  // The length of the segment from Start to End, in milliseconds of Start's media entry.
  int SegmentMs(int Start, int End);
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
