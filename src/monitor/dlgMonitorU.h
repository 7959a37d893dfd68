#pragma once
// The monitor window: while a title plays it takes the screen in place of the main window,
// follows the player and shows the current phrase's main text with its spoken stretch underlined,
// its sub text and its picture; it hosts the exercises and writes their learning records. It lives
// for the whole run; the main window reaches it through IMonitor, and it reaches the main window
// only through IMainWindow, both set by the program's start.
//
// Declared once here and implemented by concern, one folder each: view/ (life cycle,
// synchronisation, texts and picture), transport/ (play state, keys, play modes and the grid,
// monitor modes and guidance, layout, pages and tracks), exercises/ (eligibility, comparison,
// records, and the written exercises), games/ (exercise steps and the games), tools/ (reading
// aids, text tools, title switching, pointer events, writing board, trapping).
#include "platform/gfx/Colors.h"
#include "platform/ui/Forms.h"
#include "seams/IMonitor.h"

#include <memory>

class IMainWindow;
class TAction;
class TActionList;
class TAnimate;
class TBevel;
class TButton;
class TCanvas;
class TCheckBox;
class TColorDialog;
class TComboBox;
class TControl;
class TCoolBar;
class TExtraBoard;
class TExtraImage;
class TGroupBox;
class TImage;
class TImageFieldEditable;
class TImageWithBackG;
class TLabel;
class TLightDictate;
class TList;
class TMemo;
class TMenuItem;
class TNewEditEx;
class TNewULEdit;
class TNewEdit;
class TOrvaMediaPlayer;
class TOrvaVideoPlayer;
class TPageControl;
class TPanel;
class TPlayCards;
class TPopupMenu;
class TRadioGroup;
class TRichEditForMouseUp;
class TScrollBox;
class TSpeedButton;
class TSplitter;
class TStringList;
class TTabSheet;
class TTimer;
class TToolBar;
class TToolButton;
class TTrackBar;
class TUpDown;
class TVirtualKeyBoard;
class TWavePanelPlayer;
struct TPlayCardItem;
// The game controls and boards, made by the games.
class TAnimeImageBaloon;
class TAnimeImageKeyGame;
class TKarutatori;
class TSlotMachine;
class TStringGrid;
class TTextCardGame;

// Monitor modes of the views that take part in this window's own decisions.
enum : int { moNone = 0, moMonitor = 1, moGridLists = 2, moSearchList = 3, moGojunSeeDic = 51 };

class TdlgMonitor : public TForm, public IMonitor {
public:
  // ---- the main window's requests answered with the monitor's own actions and controls
  void PlayTop() override;
  void PlayThisPage() override;
  void PlayVirtualTracks() override;
  void Replay() override;
  void RefreshItemCounter() override;
  void SetTempo(int Tempo) override;
  void SetAutoPause(bool Value) override;
  void SetMainFontSize(int Size) override;
  void SetSubFontSize(int Size) override;
  void SetMainFontName(const AnsiString& Name, int Charset) override;
  void SetSubFontName(const AnsiString& Name) override;
  void SetGridFont(const AnsiString& Name, int Size) override;
  void MainFontBigger() override;
  void MainFontSmaller() override;
  void SetBoxFont(const AnsiString& Box, const TFont& Font) override;
  void GetBoxFont(const AnsiString& Box, TFont& Font) const override;
  bool MainEditFocused() const override;
  void ScrollMainTextToCaret() override;
  void ScrollAnswerToCaret() override;
  void SetPictureSlider(bool Value) override;
  void SetSliderSettings(int Type, int Dir, int Tempo) override;
  void ShowPictureField(bool Value) override;
  void SetLearner(const AnsiString& Name) override;
  // The control a font request names: "Form" the window, "MainEdit", "AnswerEdit",
  // "LightDictate", "SubEdit"; nullptr for any other name.
  TControl* FontBox(const AnsiString& Box) const;
  // The typing control's rules, set by the usage modes.
  const TCharSet* TypedChars() const override;
  void SetTypedChars(const AnsiString& Chars) override;
  int HeadLetters() const override;
  void SetHeadLetters(int Count) override;
  int HintLetters() const override;
  void SetHintLetters(int Count) override;
  void SetShowUnderbars(bool Value) override;
  void SetWormEaten(bool Value) override;
  bool UnderbarsChecked() const override;
  void FocusAnswerEdit() override;
  void FocusTypingControl() override;
  bool ButtonPanelShown() const override;
  // ---- the main window's looks, sound controls and exercise settings handed to the monitor
  void SetPanelPictures(const TBitmap* Title, const TBitmap* Gold, const TBitmap* Flame) override;
  int PlayMode() const override { return CurrentPlayMode; }
  AnsiString ItemData() const override { return ItemTags; }
  void SetSoundControlsEnabled(bool Value) override;
  void SetWideningMark(bool Value) override;
  void SetTypingHeadCount(int Count) override { SetHeadLetters(Count); }
  void SetTypingHintCount(int Count) override { SetHintLetters(Count); }
  // The pointer hidden over the picture is the screen cursor, which the main window shows again
  // itself; the monitor hides no cursor of its own.
  void ShowHiddenCursor() override {}
  void SetDecoyCount(int Count) override;
  void SetKeyboardStyle(bool Children, bool LowerCase) override;
  bool KeyboardChildren() const override;
  bool KeyboardLowerCase() const override;
  void SetGridPictureWidth(int Width) override;
  void SetGridMemoHeight(int Height) override;
  void SetCropSides(int Sides) override;
  void SetCropRect(int Left, int Top, int Right, int Bottom) override;
  void SetFixedCropSides(int Sides) override;
  void SetHideInFlag(int Sides) override;
  AnsiString DisplayValue(int Key) const override;
  bool PointerOverPicture() const override;
  void LendPictureField(TWinControl* Host) override;
  // The picture field's fixed-selection lock while the field is lent to another window.
  bool LentFieldLock = true;
  bool PictureFieldLent = false;
  explicit TdlgMonitor(TComponent* AOwner);
  ~TdlgMonitor() override;

  IMainWindow* MainWindow = nullptr;

  // ==== IMonitor
  bool IsMonitorActive() const override;
  void SetMute(bool Value) override;
  void SetMaskOn(bool Value) override;
  void SetTrappingOn(bool Value) override;
  void SetPlayMode(int Mode) override;
  void ShowTrackButtons(bool Value) override;
  void SetTrackLabelVisible(bool Value) override;
  void SetTrackActionsEnabled(bool Value) override;
  void SetTrackListEnabled(bool Value) override;
  void SetPlayControlState(unsigned Bits) override;
  void MatchDictionarySubTextFont() override;
  void ShowGuide(unsigned Time) override;
  AnsiString MainTextFontName() const override;
  int MainTextFontCharset() const override;
  bool SetItemData(const AnsiString& Tags) override;
  void ShowPicture(const AnsiString& Reference) override;
  void ShowMainText(const AnsiString& Text) override;
  void ShowSubText(const AnsiString& Text) override;
  void SetPlayState(unsigned Bits) override;
  void SetMonitorMode(int Mode) override;
  // The light dictation's options under the score on the dictation page's picture place.
  void ArrangeDictationScore();
  void ShowMonitor() override;
  void WriteDictationRecord(TPlayCards* List, int Index, int ShownScore, int RecordScore,
                            int BlankCount) override;

  // ==== view: life cycle and placement
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void acCloseExecute(TObject* Sender);
  void tmCloseTimer(TObject* Sender);
  void acWindMaxExecute(TObject* Sender);
  void acWindUpperHalfExecute(TObject* Sender);
  void acWindBelowHalfExecute(TObject* Sender);
  void acSaveControlStateExecute(TObject* Sender);
  void acShowOptionExecute(TObject* Sender);
  void acStopExecute(TObject* Sender);
  void acReplayExecute(TObject* Sender);
  void acPlayForwardExecute(TObject* Sender);
  // The monitor mode a usage mode shows in; the modes without a view of their own follow the
  // grid and search settings.
  static int MonitorModeOfUsingMode(int UsingMode, bool GridMode, bool SearchHitList);
  // The placement a window's rectangle stands for: 2 the whole work area, 0 the upper and 1 the
  // lower half the placement actions set, 3 anything else.
  int PlacementOfBounds(int Left, int Top, int Width, int Height) const;
  void SetWindowPlacement(int Value) override;
  void SetWindowBounds(int Left, int Top, int Width, int Height) override;
  void WindowBoundsValue(int& Left, int& Top, int& Width, int& Height) const override;
  // Recomputes the three rectangles on the work area of the screen.
  void ComputePlacementRects();
  // Swallows every key while a picture slides in.
  void SwallowKey(TObject* Sender, char& Key);
  // What the window tells the main window through the seam.
  bool IsMonitorShown() const override;
  bool IsMonitorVisible() const override;
  bool IsHiding() const override { return Hiding; }
  void CloseMonitor() override;
  void RepaintMonitor() override;
  AnsiString ShownMainText() const override { return MainText; }
  AnsiString ShownSubText() const override { return SubText; }
  AnsiString ShownPicture() const override { return PictureFile; }
  int PlayModeNumber() const override { return CurrentPlayMode; }
  void ClearPicture() override;
  void ResetPictureField() override;
  TImageFieldEditable* EditablePictureField() override { return PictureField; }
  void ReturnPictureField() override;
  void TogglePane(int Pane) override;
  bool SubPaneShown() const override { return (TextPanes & 4) != 0; }
  bool PicturePaneShown() const override;
  void SetMainTextCaret(int Pos) override;
  void SyncOnce() override;
  void SetSyncTimer(bool On) override;
  void StopTelopTimer() override;

  TActionList* ActionList1 = nullptr;
  TAction *acClose = nullptr, *acStop = nullptr, *acReplay = nullptr, *acPlayForward = nullptr;
  TAction *acWindMax = nullptr, *acWindUpperHalf = nullptr, *acWindBelowHalf = nullptr;
  TAction *acSaveControlState = nullptr, *acShowOption = nullptr, *acEditToSave = nullptr,
          *acEidt = nullptr;

  // The window's frame, its pages and the operation bar.
  TPanel* pnBase = nullptr;
  TPanel* pnTitleBar = nullptr;
  TLabel* lbTitleBar = nullptr;
  TImage *imTitleBar = nullptr, *imTitleBarGray = nullptr, *imTitleBarLeft = nullptr,
         *imSizeGrip = nullptr;
  TSpeedButton *sbClose = nullptr, *sbTitleBar = nullptr, *sbWindMax = nullptr,
               *sbMinimize = nullptr, *sbDebug = nullptr, *sbShowOption = nullptr;
  TPanel* pnBtnMonitor = nullptr;
  TPanel* pnBtnMonitorOp = nullptr;
  TImage* imBtnMonitor = nullptr;
  TPanel* pnTimeDoc = nullptr;
  TPanel* pnContCnt = nullptr;
  TPanel* pnContCnter = nullptr;
  TPanel* pnPlayInterval = nullptr;
  TTrackBar* tbSelPos = nullptr;
  TAnimate* anPlaying = nullptr;
  // The reading speed; its tag is the learner's own words per minute.
  TLabel* lbTempoWPM = nullptr;
  TLabel *lbTempo = nullptr, *lbPlayInterval = nullptr, *lbPlayThisTrack = nullptr,
         *lbPlayThisPage = nullptr;
  TPanel* pnTelop = nullptr;
  TImage* imTelop = nullptr;
  TPanel* pnFunctionKey = nullptr;
  // The twelve function-key buttons, sbFunc1 to sbFunc12.
  TSpeedButton* sbFunc[12] = {};
  TTrackBar *tbVolume = nullptr, *tbWaveVolume = nullptr;
  TPanel* pnLoadRefile = nullptr;
  TPageControl* pcTopMonitor = nullptr;
  TPanel* pnMonitor = nullptr;
  TTabSheet* tsMonitor = nullptr;
  TPanel* pnText1 = nullptr;
  TPanel* pnText = nullptr;
  TPanel* pnMainBase = nullptr;
  TPanel* pnMainLeft = nullptr;
  TSplitter* spMainBase = nullptr;
  TPanel* pnMainText = nullptr;
  TPanel* pnSubText = nullptr;
  TSplitter* spSubText = nullptr;
  TNewEdit* SubEdit = nullptr;
  TPanel* pnImage = nullptr;
  TSplitter* spImage = nullptr;
  TSpeedButton *sbShowMain = nullptr, *sbShowSub = nullptr, *sbShowImage = nullptr;
  TSpeedButton *sbMaskString = nullptr, *sbMaskNegative = nullptr;
  // The dictation page.
  TTabSheet* tsDictate = nullptr;
  TPanel* pnDictate = nullptr;
  TPanel* pnDicImage = nullptr;
  TPanel* pnDicEdit = nullptr;
  TPanel* pnDicSubEdit = nullptr;
  TSplitter* spDictateSub = nullptr;
  TLabel* lbDicRecord = nullptr;
  // Puts the notice into lbDicRecord, which shows only while the notice holds more than blanks.
  void ShowRecordNotice(const AnsiString& Notice);
  TLabel* lbBuntou = nullptr;
  TLabel* lbBunmatu = nullptr;
  TPanel* pnWordInputBack = nullptr;
  TLabel* lbWordInputBack = nullptr;
  TSpeedButton* sbWordInputBack = nullptr;
  TSpeedButton *sbCloseDic = nullptr, *sbHelpDic = nullptr;

  // Built at run time, owned by the form.
  TNewULEdit* MainEdit = nullptr;
  TLightDictate* LightDictate = nullptr;
  TVirtualKeyBoard* VirtualKeyBoard = nullptr;
  TNewEditEx* AnswerEdit = nullptr;
  TRichEditForMouseUp* AnswerSubEdit = nullptr;
  TImageFieldEditable* PictureField = nullptr;
  TExtraBoard* WritingBoard = nullptr;
  // The board's pointing stick and marker pictures.
  TImage *imStick = nullptr, *imMarker = nullptr;
  void BuildBoardPictures();
  TOrvaVideoPlayer* VideoPanel = nullptr;
  TOrvaMediaPlayer* MePlayer = nullptr;
  TWavePanelPlayer* WaveStrip = nullptr;
  TSplitter* WaveSplitter = nullptr;
  TNewEdit* OverlayEdit = nullptr;
  TImageWithBackG* LeftMargin = nullptr;
  TImageWithBackG* RightMargin = nullptr;
  TExtraImage* GridImage = nullptr;
  TImage* GradeImage = nullptr;
  // The words looked up or copied lately.
  TStringList* SearchWordHistory = nullptr;
  // The two string lists the exercises keep their questions in.
  TStringList* ExerciseWords = nullptr;
  TStringList* ExerciseChoices = nullptr;
  // The comment order entries of the sub-text menus: J, JE, E, EJ under each.
  TMenuItem* miEESOrder[8] = {};
  // Links those entries to the main window's order actions once the main window offers them.
  void LinkEESOrderItems();

  TTimer* tmMonitor = nullptr;
  TTimer* tmGridLists = nullptr;
  TTimer* tmTelop = nullptr;
  TTimer* tmImageBoardHold = nullptr;  // the enlarge button's next step while it is held
  TTimer* tmKarutatori = nullptr;
  TTimer* tmLightDictate = nullptr;
  TTimer* tmClose = nullptr;

  // The shown phrase and the window's state.
  AnsiString MainText;
  AnsiString SubText;
  AnsiString PictureFile;
  AnsiString ItemTags;
  int PracticeStart = 0;
  int PracticeLength = 0;
  int CurrentIndex = -1;
  // The title whose phrase CurrentIndex counts in: another title opened meanwhile starts anew.
  AnsiString FollowedTitle;
  // What plays holds no phrase of the open title (a track of the disc played from its list).
  bool NoPhrasePlays = false;
  int LastPosition = -1;
  int PhraseLength = 0;
  unsigned short PlayState = 0;
  int MonitorMode = 0;
  int CurrentPlayMode = 1;
  int TextPanes = 6;
  bool MasksOn = false;
  bool TrappingOn = false;
  bool IsTrappingOn() const override { return TrappingOn; }
  bool PinpointColorize = false;
  bool Muted = false;
  int MainSubRatio = 70;
  int TextImageRatio = 70;
  int SubTextAlign = 2;
  int ImageAlign = 4;
  int WindowPlacement = 2;
  int WindowLeft = 0, WindowTop = 0, WindowWidth = 803, WindowHeight = 604;
  bool EditModified = false;
  bool Hiding = false;
  // Ctrl went down here and started the main window's capture: its release ends it.
  bool CaptureHeld = false;
  bool Refreshing = false;
  bool MainTextChanged = false;
  bool PictureBoardOn = false;
  int UpdateInterval = 20;
  int ReplayInterval = 0;
  int BorderLine = 100;
  AnsiString BlankQueue;
  bool TrackButtonsOpen = false;
  bool TrackActionsEnabled = false;
  bool TrackListEnabled = false;
  unsigned PlayControlState = 0;
  int TimeLimit = 0;
  int BaseTimeLimit = 0;
  int ShootingSize = 48;
  unsigned char FunctionKeyShift = 127;

  // ==== view: synchronisation with the player
  void tmMonitorTimer(TObject* Sender);
  // The caret's character for the elapsed part of a phrase: Width characters of the practice
  // range over Length units, Left units still to play.
  static int CaretIndexFor(int Width, int Length, int Left, int Tempo, int SkipPercent,
                           int RangeStart);
  void UpdatePhraseLength() override;
  // The follow sleeps until the next change it can foresee, at most kFollowLongest ms; a change
  // it cannot foresee (a command to the player, a new tempo) brings its next tick within
  // kFollowStep ms, the pace of a follow that looks every step.
  static constexpr int kFollowStep = 10;
  static constexpr int kFollowLongest = 100;
  void FollowSoon();
  void WatchPlayerCommands(TOrvaMediaPlayer* Player);
  // Lives as long as the window: the player's command hook does nothing once it is gone.
  std::shared_ptr<bool> FollowAlive = std::make_shared<bool>(true);

  // ==== view: the main text
  void SetTextPanes(int Panes);
  void SetEditModified(bool Value);
  // Asked as the window closes over texts edited by hand: applies them to the phrase they came
  // from, or lets them go when the user says so; false keeps the window (Cancel).
  bool SettleHandEdits();
  // The texts are open for editing by hand: what plays leaves the caret, the selection and the
  // edited texts alone.
  bool EditsByHand() const;
  void MarkPracticeRange();
  void PrepareAnswerEdit();
  void acShowMainExecute(TObject* Sender);
  // Paints the title's masks into the main text: each occurrence of a mask's text coloured and
  // replaced as the mask list says.
  void ApplyMasks();
  void acMaskNegativeExecute(TObject* Sender);
  void acCanEditExecute(TObject* Sender);
  void acDefCaseExecute(TObject* Sender);
  void acUpperCaseExecute(TObject* Sender);
  void acLowerCaseExecute(TObject* Sender);
  void SubEditChange(TObject* Sender);
  void MainEditChange(TObject* Sender);
  void acFontComicExecute(TObject* Sender);
  void acFontGothicExecute(TObject* Sender);
  void acFontRomanExecute(TObject* Sender);
  void acFontGyoushoExecute(TObject* Sender);
  void acFontHikkiExecute(TObject* Sender);
  void acTempusExecute(TObject* Sender);
  void acFontBigExecute(TObject* Sender);
  void acFontSmallExecute(TObject* Sender);
  void acBoldExecute(TObject* Sender);
  void acItalicExecute(TObject* Sender);
  void acUnderLineExecute(TObject* Sender);
  void acInitialColorExecute(TObject* Sender);
  // The initial text colour of a monitor colour scheme: 0 window text, 1 navy, 2 light cyan.
  static TColor InitialTextColor(int MonitorStyle);
  // Colours the selection of an editor, or the whole text and its font when nothing is selected.
  static void SetRichEditColor(TNewEdit* Edit, TColor Color);
  static void SetRichEditAlignment(TNewEdit* Edit, int Alignment);
  // The text the dictionary action copies: lines joined, a word split by "-" at a line's end
  // joined again, "orva" for nothing.
  static AnsiString JoinedSelection(const AnsiString& Selected);
  void acBookShelf2Execute(TObject* Sender);
  void RichEdit11MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  TAction *acShowMain = nullptr, *acMaskString = nullptr, *acMaskNegative = nullptr;
  TAction *acCanEdit = nullptr, *acDefCase = nullptr, *acUpperCase = nullptr,
          *acLowerCase = nullptr;
  TAction *acFontComic = nullptr, *acFontGothic = nullptr, *acFontRoman = nullptr,
          *acFontGyousho = nullptr, *acFontHikki = nullptr, *acTempus = nullptr;
  TAction *acFontBig = nullptr, *acFontSmall = nullptr;
  TAction *acBold = nullptr, *acItalic = nullptr, *acUnderLine = nullptr;
  TAction *acDefaultColor = nullptr, *acRed = nullptr, *acGreen = nullptr, *acAqua = nullptr,
          *acBlack = nullptr, *acBlue = nullptr, *acYellow = nullptr, *acWhite = nullptr,
          *acGray = nullptr, *acPurple = nullptr, *acBackColor = nullptr, *acInitialColor = nullptr;
  TAction* acBookShelf2 = nullptr;
  TPopupMenu* pmMainText = nullptr;

  // ==== view: the sub text
  void SetSubTextAlign(int Align) override;
  void SetMainSubRatio(int Ratio) override;
  void PrepareAnswerSubEdit();
  // The sub text's next language order from a shown pane: "J", "JE", "EJ", "E", or "" (hide).
  static AnsiString NextEESOrder(const AnsiString& Order, bool HasSub, bool HasEES);
  void acShowSubExecute(TObject* Sender);
  void acSubTextTopExecute(TObject* Sender);
  void acSubTextBottomExecute(TObject* Sender);
  void spSubTextMoved(TObject* Sender);
  void pnSubTextResize(TObject* Sender);
  void acSubFontBigExecute(TObject* Sender);
  void acSubFontSmallExecute(TObject* Sender);
  TAction *acShowSub = nullptr, *acSubTextTop = nullptr, *acSubTextBottom = nullptr,
          *acSubFontBig = nullptr, *acSubFontSmall = nullptr;
  TPopupMenu* pmSubText = nullptr;
  TMenuItem *miArrangeEngSubText = nullptr, *miEngEng = nullptr;

  // ==== view: the picture
  void SetImagePane(bool Value) override;
  void SetImageAlign(int Align) override;
  void SetTextImageRatio(int Ratio) override;
  void acShowImageExecute(TObject* Sender);
  void acImageTopExecute(TObject* Sender);
  void acImageBottomExecute(TObject* Sender);
  void acImageLeftExecute(TObject* Sender);
  void acImageRightExecute(TObject* Sender);
  void spImageMoved(TObject* Sender);
  // The pen of the picture and the writing board: the plain colour, or the Shift or Ctrl colour
  // (the marker's when the colour menu was opened from the marker button) by the keys held.
  void SetPenColor(TColor Color);
  void SetPenWidth(int Width);
  // The pen-colour menu entries, red to purple.
  void N300Click(TObject* Sender);
  void N31Click(TObject* Sender);
  void N42Click(TObject* Sender);
  void N43Click(TObject* Sender);
  void N44Click(TObject* Sender);
  void N45Click(TObject* Sender);
  void N46Click(TObject* Sender);
  void N47Click(TObject* Sender);
  void N48Click(TObject* Sender);
  void acImageColorExecute(TObject* Sender);
  TAction *acShowImage = nullptr, *acImageTop = nullptr, *acImageBottom = nullptr,
          *acImageLeft = nullptr, *acImageRight = nullptr, *acImageColor = nullptr;
  TPopupMenu *pmPenColor = nullptr, *pmPenWidth = nullptr;
  TColor PenColor = 0x0000FF;
  TColor ShiftPenColor = 0x00FFFF;
  TColor CtrlPenColor = 0x00FF00;
  int PenWidth = 5;
  TColorDialog* ColorDialog1 = nullptr;
  // The colour menu was opened from the marker-colour button.
  bool ColorTarget = false;

  // ==== exercises: settings of the record writer and the question pickers
  void SetUpdateInterval(int Minutes) override;
  void SetReplayInterval(int Minutes) override;
  void SetBorderLine(int Percent) override;

  // ==== transport: play state, keys, play modes and the grid, monitor modes and guidance,
  // layout and chrome, pages and tracks
  void PlayListEntry();
  void acPauseExecute(TObject* Sender);
  void acNextExecute(TObject* Sender);
  void acPrevExecute(TObject* Sender);
  void acVolUpExecute(TObject* Sender);
  void acVolDownExecute(TObject* Sender);
  void acMuteExecute(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void EnterStep();
  void PlayVirtualTracks(int Mode);
  void acPlayOnceExecute(TObject* Sender);
  void acPlayAutoExecute(TObject* Sender);
  void acPlayRepeatExecute(TObject* Sender);
  void acPlayExecute(TObject* Sender);
  void sb3BeatsClick(TObject* Sender);
  void FillGridList();
  void SetListLanguage(int Language) override;
  void SetShowMemo(bool Value) override;
  void SetGridFont(int Font);
  void UpdateGridColumns();
  int GridCurrentRow() const;
  void SelectGridRow(int Row);
  void SetGridVideo(bool Value);
  void CueVideoAtGridRow();
  void tsGlidListsShow(TObject* Sender);
  void tsGlidListsHide(TObject* Sender);
  void tmGridListsTimer(TObject* Sender);
  void acShowChangeExecute(TObject* Sender);
  void ScrollTelop(const AnsiString& Text);
  void ShowTelopNotice(const AnsiString& Text);
  void SetTelopText(const AnsiString& Text) override;
  void tmTelopTimer(TObject* Sender);
  void HoverNotice(TObject* Sender, TShiftState Shift, int X, int Y);
  void imTelopMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void pnFunctionKeyResize(TObject* Sender);
  void FormClose(TObject* Sender);
  void SetTitleBarCaption();
  void SetOperationBarTop(bool Top);
  // Puts the shown bars along the operation bar's edge back in their order.
  void KeepBarOrder();
  void acOperationBarTopExecute(TObject* Sender);
  void pnMonitorResize(TObject* Sender);
  void SetSwapMouseButtons(bool On);
  void SetClickAsDoubleClick(bool On);
  void SetPinpointPlay(bool On);
  void SetStickyShift(bool On);
  void SetStickyCtrl(bool On);
  void cbKeyMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PopUpMouseKeyBar(bool On);
  void PopUpTextBoardBar(bool On);
  void PopUpImageBoardBar(bool On);
  void ShowMouseKeyLabel(bool On);
  void ShowTextBoardLabel(bool On);
  void ShowImageBoardLabel(bool On);
  void ShowPageButtons(bool On);
  void ShowTempoButtons(bool On);
  void ShowPlayOptions(bool On);
  void sbShowOperationBarMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void pnBaseMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void pnBaseMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void acWindDemoStyleExecute(TObject* Sender);
  void acMonitorDispTypeExecute(TObject* Sender);
  void miMaintextIndentClick(TObject* Sender);
  void SetMainEditCursorMode(int Mode);
  void pnMainBaseResize(TObject* Sender);
  void pnMainLeftResize(TObject* Sender);
  void SaveViewState() override;
  void RestoreViewState() override;
  bool EndHandEditing() override;
  void KeepViewState();
  void FormMouseWheelDown(TObject* Sender, TShiftState Shift, bool& Handled);
  void FormMouseWheelUp(TObject* Sender, TShiftState Shift, bool& Handled);
  bool SelectNextPage();
  bool SelectPrevPage();
  void acNextPageExecute(TObject* Sender);
  void acPrevPageExecute(TObject* Sender);
  void acThisPageExecute(TObject* Sender);
  void acPlayThisPageExecute(TObject* Sender);
  void acPlayNextPageExecute(TObject* Sender);
  void acPlayPrevPageExecute(TObject* Sender);
  void acPlayTopExecute(TObject* Sender);
  void acPlayThisTrackExecute(TObject* Sender);
  void acPlayPreTrackExecute(TObject* Sender);
  void acPlayNextTrackExecute(TObject* Sender);
  void ShowPlayCounter();
  int VirtualTrackAtPhrase();
  bool SelectionToTimeRange(int& Start, int& End);
  void acShowWaveExecute(TObject* Sender);
  void pnImageResize(TObject* Sender);
  void miVideoHideCaptionClick(TObject* Sender);
  void ShowChoiceCard(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void SetTempoButton(int Tempo);
  TAction *acPause = nullptr, *acNext = nullptr, *acPrev = nullptr, *acVolUp = nullptr,
          *acVolDown = nullptr, *acMute = nullptr, *acPlay = nullptr, *acPlayOnce = nullptr,
          *acPlayAuto = nullptr, *acPlayRepeat = nullptr, *acPlayVCD = nullptr,
          *acPlayVCDPause = nullptr, *acJapanese = nullptr, *acEnglish = nullptr,
          *acEngJap = nullptr, *acShowMemo = nullptr, *acItemFilter = nullptr,
          *acShowChange = nullptr, *acLoadRefile = nullptr, *acOperationBarTop = nullptr,
          *acMouseChangeLR = nullptr, *acMouseDoubleClick = nullptr, *acMousePlayOnce = nullptr,
          *acKeyShift = nullptr, *acKeyCtrl = nullptr, *acWindDemoStyle = nullptr,
          *acMonitorDispType = nullptr, *acNextPage = nullptr, *acPrevPage = nullptr,
          *acThisPage = nullptr, *acPlayThisPage = nullptr, *acPlayNextPage = nullptr,
          *acPlayPrevPage = nullptr, *acPlayTop = nullptr, *acPlayThisTrack = nullptr,
          *acPlayPreTrack = nullptr, *acPlayNextTrack = nullptr, *acShowWave = nullptr;
  // The eight window arrangements.
  TAction *acWinUU = nullptr, *acWinUD = nullptr, *acWinUL = nullptr, *acWinUR = nullptr,
          *acWinDU = nullptr, *acWinDD = nullptr, *acWinDL = nullptr, *acWinDR = nullptr;
  TStringGrid* StringGrid1 = nullptr;
  TTabSheet* tsGlidLists = nullptr;
  TPanel *pnGridImage = nullptr, *pnGridMemo = nullptr;
  TMemo* mmGrid = nullptr;
  TLabel* lbPlayMode = nullptr;
  // Moves the play mode's marker to the button's top left corner; the button's caption begins
  // right of the marker, the button it leaves centres its caption again.
  void PlacePlayModeMarker(TSpeedButton* Over);
  TSpeedButton* PlayModeMarked = nullptr;
  TSpeedButton *sbPlay = nullptr, *sbStop = nullptr, *sbPause = nullptr, *sbReplay = nullptr,
               *sbPlayForward = nullptr, *sbPlayBackward = nullptr, *sbPrev = nullptr,
               *sbPlayGoToTop = nullptr, *sbPops = nullptr, *sbMincho = nullptr,
               *sbGothic = nullptr, *sbEngJap = nullptr, *sbJapanese = nullptr,
               *sbEnglish = nullptr, *sbShowMemo = nullptr, *sb3Beats = nullptr,
               *sbPlayOnce = nullptr, *sbPlayVCDPauseList = nullptr, *sbPlayItemList = nullptr,
               *sbPlayPageList = nullptr, *sbPlayPrevPage = nullptr, *sbPlayVTrackList = nullptr,
               *sbPlayThisPage = nullptr, *sbPlayNextPage = nullptr,
               *sbShowChange = nullptr, *sbShowOperationBar = nullptr, *sbMenu = nullptr,
               *sbTitlePlay = nullptr, *sbPointHelp = nullptr, *sbAutoPause = nullptr;
  TSpeedButton *sbPIOff = nullptr, *sbPISlow = nullptr, *sbPINormal = nullptr, *sbPIPause = nullptr,
               *sbPIRapid = nullptr, *sbPIVariable = nullptr;
  TSpeedButton *sbMousePlayOnce = nullptr, *sbMouseChangeLR = nullptr,
               *sbMouseDoubleClick = nullptr, *sbKeyCtrl = nullptr, *sbKeyShift = nullptr,
               *sbUnderline = nullptr, *sbCaret = nullptr;
  TButton *bnSearchList = nullptr, *bnSearchListNext = nullptr, *bnSearchListBack = nullptr;
  TLabel *lbMonitorTelop = nullptr, *lbMonitor = nullptr, *lbKeyBar = nullptr,
         *lbTextBoard = nullptr, *lbImageBoard = nullptr, *lbAutoPause2 = nullptr,
         *lbContCnt = nullptr, *lbContCnt2 = nullptr, *lbPlayInterval2 = nullptr;
  TBevel *bvKeyBar = nullptr, *bvTextBoard = nullptr, *bvImageBoard = nullptr, *bvContCnt = nullptr;
  TCoolBar *cbKey = nullptr, *cbTextBoard = nullptr, *cbTextBoardOn = nullptr,
           *cbImageBoard = nullptr, *cbTextColor = nullptr;
  TPanel* pnBtnDictate = nullptr;
  TImage *imBtnDictate = nullptr, *imBikkuri = nullptr, *imDicPanel = nullptr;
  TMenuItem* miVideoHideCaption = nullptr;
  bool SwapMouseButtons = false;
  bool ClickAsDoubleClick = false;
  bool PinpointPlay = false;
  bool StickyShift = false;
  bool StickyCtrl = false;
  bool OperationBarTop = true;
  bool ViewSaved = false;
  int MainEditCursorMode = 0;
  int ListLanguage = 2;
  int GridFont = 0;
  AnsiString TelopMessage;
  bool TelopMessagePending = false;

  // ==== exercises: written exercises: progress, checks, answers, word buttons, light dictation
  void ShowExerciseProgress() override;
  int RemainingQuestionCount();
  void BuildBestChoiceQuestion(const TPlayCardItem& Item);
  void sbTrueClick(TObject* Sender);
  void sbFalseClick(TObject* Sender);
  void SetDictateSubHeight();
  void tsDictateResize(TObject* Sender);
  void acDictateCheckExecute(TObject* Sender);
  void acMsgDictateExecute(TObject* Sender);
  void acMsgStepExecute(TObject* Sender);
  void acMsgNextExecute(TObject* Sender);
  void acMsgPlayExecute(TObject* Sender);
  void acMsgTextExecute(TObject* Sender);
  void acMsgPauseExecute(TObject* Sender);
  void acChangeSheetExecute(TObject* Sender);
  void acPlayBackwardExecute(TObject* Sender);
  void acAutoPauseExecute(TObject* Sender);
  void udBorderLineClick(TObject* Sender);
  void udDicIntervalClick(TObject* Sender);
  void udDicRecIntervalClick(TObject* Sender);
  void sbWaveVolumeClick(TObject* Sender);
  void tbWaveVolumeChange(TObject* Sender);
  void tsDictateShow(TObject* Sender);
  void tsMonitorShow(TObject* Sender);
  void ShowScore(int Score);
  bool CheckDictateCondition(int Position) override;
  void ReportAllAnswered() override;
  bool FindNextQuestion(int& Position, int Direction);
  int AnswerReadiness();
  void SetCheckedAnswer(const AnsiString& Text);
  void UpdateMessageButtons();
  void UpdateFunctionKeys(TShiftState Shift);
  // The key's caption fitted to its width: its action's name, smaller where it must be.
  void FitFunctionKeyCaption(TSpeedButton* Key);
  void FitExerciseFonts();
  void AnswerSubEditMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void AnswerWordClicked(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void sbWordInputBackClick(TObject* Sender);
  void AnswerEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void LightDictateSuccess(TObject* Sender);
  void LightDictateError(TObject* Sender);
  void LightDictateComplete(TObject* Sender);
  void cbLightDicUnderBarClick(TObject* Sender);
  void cbLightDicAutoNextClick(TObject* Sender);
  void tbLightDicAutoNextChange(TObject* Sender);
  void tbLightDicAutoNextEnter(TObject* Sender);
  void cbLightDicAutoRepeatClick(TObject* Sender);
  void cbLightDicCaseClick(TObject* Sender);
  void tmLightDictateTimer(TObject* Sender);
  void SetPauseRequest(bool Value);
  bool TakePauseRequest();
  void VirtualKeyPressed(TObject* Sender);
  void BuildAccentQuestion(const TPlayCardItem& Item);
  void BuildSentenceChoiceQuestion(const TPlayCardItem& Item);
  void BuildTrueFalseQuestion(const TPlayCardItem& Item);
  void BuildSlotMachineQuestion(const TPlayCardItem& Item);
  void SlotStopped(TObject* Sender);
  void SlotCellClicked(TObject* Sender, TMouseButton Button, TShiftState Shift, int Column, int Row,
                       const AnsiString& Cell);
  void sbPlayPageListClick(TObject* Sender);
  void ItemListClick(TObject* Sender);
  void acMonitorTextAlignExecute(TObject* Sender);
  void miSearchExamplesmClick(TObject* Sender);
  void miSearchExamplesm2Click(TObject* Sender);
  void N9Click(TObject* Sender);
  TAction *acDictateCheck = nullptr, *acMsgDictate = nullptr, *acMsgStep = nullptr,
          *acMsgNext = nullptr, *acMsgPlay = nullptr, *acMsgText = nullptr, *acMsgPause = nullptr,
          *acChangeSheet = nullptr, *acPlayBackward = nullptr, *acAutoPause = nullptr,
          *acMonitorTextAlign = nullptr;
  TSpeedButton *sbTrue = nullptr, *sbFalse = nullptr, *sbMsgStep = nullptr, *sbMsgText = nullptr,
               *sbMsgDictate = nullptr, *sbMsgPlay = nullptr, *sbMsgNext = nullptr,
               *sbWaveVolume = nullptr, *sbMsgPause = nullptr;
  TPanel *pnAverageBar = nullptr, *pnRemainBar = nullptr, *pnTimerBar = nullptr;
  TBevel *bvAverageBar = nullptr, *bvRemainBar = nullptr, *bvTimerBar = nullptr;
  TLabel *lbReportAv = nullptr, *lbReportRm = nullptr, *lbTimer = nullptr, *lbLastData = nullptr,
         *lbLastData2 = nullptr, *lbDicUser = nullptr, *lbBorderLine = nullptr,
         *lbDicInterval = nullptr, *lbDicRecInterval = nullptr, *lbPerfect = nullptr,
         *lbPerfect2 = nullptr, *lbLightDicAutoNext = nullptr, *lbAutoPause = nullptr;
  TUpDown *udBorderLine = nullptr, *udDicInterval = nullptr, *udDicRecInterval = nullptr;
  TGroupBox* gbLightDictation = nullptr;
  // The room above the picture the score's row and the options keep for themselves.
  TBevel* bvDicOptions = nullptr;
  TCheckBox *cbLightDicUnderBar = nullptr, *cbLightDicAutoNext = nullptr,
            *cbLightDicAutoRepeat = nullptr, *cbLightDicCase = nullptr;
  TTrackBar* tbLightDicAutoNext = nullptr;
  TMemo* mmMessage = nullptr;
  TPopupMenu* pmItemList = nullptr;
  // The word buttons taken so far in the word-order exercises.
  TStringList* WordBlocks = nullptr;
  AnsiString CheckedAnswer;
  bool PauseRequested = false;
  int LastScore = -1;

  // ==== games: exercise steps, the exercise timer, karuta, text cards, shooting, balloons,
  // typing and the slot machine
  void ExerciseStep(int Step) override;
  void AdvanceExercise() override;
  void tmKarutatoriTimer(TObject* Sender);
  void SetTimeLimitForText(const AnsiString& Text);
  void tsKarutatoriShow(TObject* Sender);
  void KarutaCardClicked(TObject* Sender);
  void KarutaCardTouched(int Index);
  void KarutaCardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void TextCardAnswered(TObject* Sender);
  void tsKarutatoriResize(TObject* Sender);
  void BuildWordChoiceQuestion(int Position, int UsingMode);
  void BuildMeaningChoiceQuestion(int Position, int UsingMode);
  void StartShootingQuestion(TPlayCards* List, int Index, int Mode);
  void LaunchShootingTarget();
  void ShootingVoiceEnded();
  void ShootingTargetMouseDown(TObject* Target);
  void FreeShootingTargets();
  void StartBalloonQuestion(TPlayCards* List, int Index);
  void BalloonMouseDown(TObject* Balloon);
  void StartTypingQuestion(TPlayCards* List, int Index);
  static void CloseVoicePlayer(TOrvaMediaPlayer* Player);
  TTabSheet* tsKarutatori = nullptr;
  TScrollBox* sboxKarutatori = nullptr;
  TLabel* lbKaruta = nullptr;
  TImage *imGame = nullptr, *imUFO = nullptr, *imPawLeft = nullptr, *imPawRight = nullptr;
  TRadioGroup* rgNumOfSelections = nullptr;
  // The game objects, made by the games.
  TTextCardGame* TextCardGame = nullptr;
  TKarutatori* Karutatori = nullptr;
  TAnimeImageBaloon* BalloonBoard = nullptr;
  TAnimeImageKeyGame* KeyGame = nullptr;
  TSlotMachine* SlotMachine = nullptr;
  // The phrases and the flying sprites of the shooting questions.
  TPlayCards* ShootingCards = nullptr;
  TList* ShootingTargets = nullptr;
  int ShootingIndex = -1;
  int ShootingAnswerIndex = -1;
  unsigned ShotStartTick = 0;
  int TouchedPhrase = -1;
  int SlotIndex = -1;
  AnsiString SlotFlags;

  // ==== tools: reading aids, text tools, title switching, pointer events, writing board,
  // trapping and sound off
  void ColorizeTagRanges(TNewEdit* Edit, TPlayCards* List, int From, int Index);
  void RefreshMainText() override;
  void acCoverUpExecute(TObject* Sender);
  void acPullUpExecute(TObject* Sender);
  void SetPinpointColorize(bool Value);
  void tbDialogColorizeClick(TObject* Sender);
  void SetPinpointMute(bool Value);
  void tbDialogMuteClick(TObject* Sender);
  void ApplyPinpointMute(int Index);
  void ShowReadingSpeed();
  void ApplyTextStyle(TNewEdit* Edit, int Style);
  void miCopyMainClick(TObject* Sender);
  void miCopySubClick(TObject* Sender);
  void miCopyMainWordClick(TObject* Sender);
  void miSearchExamplesClick(TObject* Sender);
  void sbSearchClick(TObject* Sender);
  void SearchExamples(const AnsiString& Word);
  void pmMainTextPopup(TObject* Sender);
  void pmSubTextPopup(TObject* Sender);
  void pmToolsPopup(TObject* Sender);
  void sbTrappingGapClick(TObject* Sender);
  void acShowBoardExecute(TObject* Sender);
  void SetPictureBoardOn(bool On);
  void tbImageBoardClearClick(TObject* Sender);
  void tbImageBoardUndoClick(TObject* Sender);
  void tbImageBoardRedoClick(TObject* Sender);
  void acBoardUndoExecute(TObject* Sender);
  void acBoardRedoExecute(TObject* Sender);
  void pmPenWidthPopup(TObject* Sender);
  void ShowPenColorMark(TColor Color);
  void ShowMarkerColorMark(TColor Color);
  void tbVolumeChange(TObject* Sender);
  bool SwitchTitle(const AnsiString& FileName) override;
  void TitleMenuItemClick(TObject* Sender);
  void sbTitlePlayClick(TObject* Sender);
  void HistoryItemClick(TObject* Sender);
  void sbAutoPlayTitleClick(TObject* Sender);
  void tbRepeatThisTitleClick(TObject* Sender);
  void sbTitleMemoOpenClick(TObject* Sender);
  void pmMemoPopup(TObject* Sender);
  void sbHelpClick(TObject* Sender);
  void sbHelpDicClick(TObject* Sender);
  void sbPointHelpClick(TObject* Sender);
  void sbHowToUseClick(TObject* Sender);
  void MainEditMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void MainEditMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void acWindCenterExecute(TObject* Sender);
  void tsMonitorResize(TObject* Sender);
  void pnText1Resize(TObject* Sender);
  void pnMainTextResize(TObject* Sender);
  void miPenWidthDrawItem(TObject* Sender, TCanvas* Canvas, const TRect& Rect, bool Selected);
  void miPenWidthClick(TObject* Sender);
  void miSubFontMinClick(TObject* Sender);
  void miSubFontGothClick(TObject* Sender);
  void miSubFontMaruGoClick(TObject* Sender);
  void sbNobashiClick(TObject* Sender);
  void EscapePressed();
  void SizeFeedbackPictures(bool Large);
  void tbSliderClick(TObject* Sender);
  void ShowSliderSettings();
  void SetGameFontSize(int Size);
  void acExtraBoardExecute(TObject* Sender);
  void ShowTextBoardBar(bool On);
  void SetCtrlPenColor(TColor Color);
  void SetShiftPenColor(TColor Color);
  void pnPenColorClick(TObject* Sender);
  void sbPenColorTextClick(TObject* Sender);
  void sbBoardRectColorClick(TObject* Sender);
  void BoardModeChanged(TObject* Sender);
  void acBoardRectangleOnceExecute(TObject* Sender);
  void acBoardRectangleSeqExecute(TObject* Sender);
  void acBoardToPenExecute(TObject* Sender);
  void acBoardUndoRectExecute(TObject* Sender);
  void acBoardRedoRectExecute(TObject* Sender);
  void acBoardRectClearExecute(TObject* Sender);
  void acBoardZoomUpExecute(TObject* Sender);
  void acBoardZoomDownExecute(TObject* Sender);
  void tbImageBoardSmallClick(TObject* Sender);
  void tbImageBoardBigClick(TObject* Sender);
  void cbImageBoardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void cbTextBoardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void cbTextColorMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void cbTextBoardOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
  void acTrappingOnOffExecute(TObject* Sender);
  void ApplyTrapping(TNewEdit* Edit, TPlayCards* List, bool OnlyOne, int Letters, int Index);
  void pmTrappingPopup(TObject* Sender);
  void TrapLettersMenuClick(TObject* Sender);
  void SetTrapLetters(int Letters) override;
  void SetTrapReverse(bool Value);
  void SetTrapHighlight(bool Value);
  void SetTrapHide(bool Value);
  void acTrappingReverseExecute(TObject* Sender);
  void acTrappingHighlightExecute(TObject* Sender);
  void acTrappingHideExecute(TObject* Sender);
  void SetVolumeOff(bool Off) override;
  void acVolumeOffExecute(TObject* Sender);
  void PictureFieldClick(TObject* Sender);
  void acShowBtnBarExecute(TObject* Sender);
  void acMaskStringExecute(TObject* Sender);
  void C1Click(TObject* Sender);
  void U3Click(TObject* Sender);
  void N20Click(TObject* Sender);
  void B5Click(TObject* Sender);
  void L6Click(TObject* Sender);
  void C3Click(TObject* Sender);
  void acLineSpaceNormalExecute(TObject* Sender);
  void acLineSpaceMiddleExecute(TObject* Sender);
  void acLineSpaceWideExecute(TObject* Sender);
  void SetLineSpacing(TNewEdit* Edit, int Spacing);
  void acOrangeExecute(TObject* Sender);
  void acTextColorExecute(TObject* Sender);
  void tbTextColorCloseClick(TObject* Sender);
  void MainEditSelectionChange(TObject* Sender);
  void acPlaySelectExecute(TObject* Sender);
  void acSelectVoiceExecute(TObject* Sender);
  void tbSelPosChange(TObject* Sender);
  void sbMenuClick(TObject* Sender);
  void ContentsItemClick(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void acMsgStopExecute(TObject* Sender);
  TAction *acCoverUp = nullptr, *acPullUp = nullptr, *acShowBoard = nullptr, *acBoardUndo = nullptr,
          *acBoardRedo = nullptr, *acWindCenter = nullptr, *acExtraBoard = nullptr,
          *acBoardRectangleOnce = nullptr, *acBoardRectangleSeq = nullptr, *acBoardToPen = nullptr,
          *acBoardUndoRect = nullptr, *acBoardRedoRect = nullptr, *acBoardRectClear = nullptr,
          *acBoardZoomUp = nullptr, *acBoardZoomDown = nullptr, *acTrappingOnOff = nullptr,
          *acTrappingReverse = nullptr, *acTrappingHighlight = nullptr, *acTrappingHide = nullptr,
          *acVolumeOff = nullptr, *acShowBtnBar = nullptr, *acLineSpaceNormal = nullptr,
          *acLineSpaceMiddle = nullptr, *acLineSpaceWide = nullptr, *acOrange = nullptr,
          *acTextColor = nullptr, *acPlaySelect = nullptr, *acSelectVoice = nullptr,
          *acMsgStop = nullptr;
  TToolBar *tbExtraBoard = nullptr, *tbExtraBoardOn = nullptr, *tbImage = nullptr,
           *tbTextColor = nullptr;
  TToolButton *tbCoverUp = nullptr, *tbPullUp = nullptr, *tbDialogColorize = nullptr,
              *tbDialogMute = nullptr, *tbCopyMainWord = nullptr, *tbSearchExamples = nullptr,
              *tbTextColorCopy = nullptr, *tbImageBoardClear = nullptr, *tbImageBoardUndo = nullptr,
              *tbImageBoardRedo = nullptr, *tbImageBoardSmall = nullptr, *tbImageBoardBig = nullptr,
              *tbBoardRectangleSeq = nullptr, *tbRepeatThisTitle = nullptr,
              *tbLineSpaceNormal = nullptr, *tbLineSpaceMiddle = nullptr,
              *tbLineSpaceWide = nullptr, *tbPlaySelect = nullptr, *tbSelectVoice = nullptr,
              *tbTextColorClose = nullptr, *tbSlider = nullptr, *tbSliderDir = nullptr,
              *tbSliderTempo = nullptr;
  TSpeedButton *sbSearch = nullptr, *sbTrappingGap = nullptr, *sbPenColorText = nullptr,
               *sbPenColorPic = nullptr, *sbBoardRectColor = nullptr, *sbAutoPlayTitle = nullptr,
               *sbTitleMemoOpen = nullptr, *sbHelp = nullptr, *sbHowToUse = nullptr,
               *sbJumpToLinkPage = nullptr, *sbNobashi = nullptr, *sbTrappingOnOff = nullptr,
               *sbTrappingReverse = nullptr, *sbTrappingHighlight = nullptr,
               *sbTrappingHide = nullptr, *SpeedButton1 = nullptr, *sbOpenScrKeyBrd = nullptr;
  TPanel* pnPenColor = nullptr;
  TPopupMenu *pmTools = nullptr, *pmSearchWords = nullptr, *pmTrapping = nullptr, *pmMemo = nullptr,
             *pmDebug = nullptr;
  TMenuItem *miCopyMain = nullptr, *miCopySub = nullptr, *miCopyMainWord = nullptr,
            *miSearchExamples = nullptr, *miSearchWords = nullptr, *miCopyWords = nullptr;
  AnsiString MuteTags;
  bool PinpointMute = false;
  bool TrapReverse = false;
  bool TrapHighlight = false;
  bool TrapHide = false;
  int TrapLetters = 0;
  bool VolumeOff = false;

private:
  // ==== view (private)
  void BuildView();
  void BuildRunTimeControls();
  void BuildActions();
  void BuildTextActions();
  void BuildMenus();
  void BuildTimers();
  void RevealTrappedWords(const AnsiString& Tags);
  void AskDictation(int Index);
  void ApplyRatios();
  bool AddExtraWords(TStringList& Words);
  // Sets a font face on the main, answer and typing editors.
  void SetEditorsFontName(const AnsiString& Name);
  // The dictation page's buttons and progress bars, the volume bars and the pop-up bars.
  void BuildPageExtras();
  // The control and all its children tell what they do in the guidance line when hovered.
  void SetUpHover(TControl* Control);
  // Glyphs and the image list of the main window, taken once it is known (at the first show).
  void TakeMainWindowLooks();
  bool LooksTaken = false;

  bool SyncBusy = false;
  // The position bar is being moved by the follow, not by the user.
  bool BarFollowing = false;
  bool CloseBusy = false;
  bool ExerciseStepBusy = false;
  bool AutoNextBusy = false;
  bool VoiceBusy = false;
  AnsiString LastRenderedItemData;
  int LastRangeStart = -1;
  int LastRangeLength = 0;
  int PrevRangeStart = -1;
  int PrevRangeLength = 0;
  TColor MaskTextColour = 0;
  // The placement rectangles: whole work area, upper half, lower half (left, top, width, height).
  int PlaceRects[3][4] = {};
  // The tick of the last press on the sub editor, for the double press that copies.
  unsigned LastCopyPressTick = 0;

  // ==== transport (private)
  void BuildTransport();
  // ==== playgrid (private; put "public:" first for what tests or other parts call)
public:
  // Buttons, hover labels and timers as the play state last received says.
  void ApplyPlayState();
  // The translation memo under the grid shows the other language of the selected row.
  bool ShowMemo = false;
  // The main window's tempo when the grid page was shown, and the one the last click on the
  // three-beat button found.
  int SavedGridTempo = 3;
  int Saved3BeatsTempo = 1;
  // The phrase a grid row stands for: the play order's entry in random order, else the row.
  int GridRowPhrase(int Row) const;
  // The grid's rows: the play order's entries in random order, else the phrases.
  int GridRowEntries() const;
  // The selected entry of the list the grid's rows stand for (-1: none).
  int GridSelectedEntry() const;
  void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, unsigned State);
  void StringGrid1MeasureRow(TObject* Sender, int ARow);
  // Wraps a text cell to a width (kept while its text, width and font stay), grows its row to
  // its height and returns that height.
  int MeasureGridTextCell(int ACol, int ARow, int Width);
  void StringGrid1DblClick(TObject* Sender);
  void StringGrid1Click(TObject* Sender);
  void StringGrid1TopLeftChanged(TObject* Sender);
  void bnSearchListClick(TObject* Sender);
  void bnSearchListNextClick(TObject* Sender);
  void bnSearchListBackClick(TObject* Sender);
  // The item lists ("▼") of the operation bar and what their entries do.
  void sbPlayItemListClick(TObject* Sender);
  void sbPlayVTrackListClick(TObject* Sender);
  void pmItemListPopup(TObject* Sender);
  void PlayOnceFromMenu(TObject* Sender);
  void ReplayFromMenu(TObject* Sender);
  void PlayAutoFromMenu(TObject* Sender);
  void PlayVCDPauseFromMenu(TObject* Sender);
  void PlayVCDFromMenu(TObject* Sender);
  // The row of transport buttons in the operation bar.
  TPanel* pnPlayButtons = nullptr;

private:
  void BuildPlayGrid();
  void BuildTransportButtons();
  void BuildGridPage();
  void ReplayGridRange(int Top, int Bottom);
  void ReplayVirtualTrack();
  // One phrase on or back while virtual tracks play: the track plays on from the phrase.
  void StepVirtualTrackPhrase(bool Forward);
  void ReplayWidened();
  // The grid row of the phrase the item filter selected.
  int GridRowOfSelectedPhrase() const;
  void ShowGridSearchArrows();
  // Re-entry guard of PlayVirtualTracks.
  bool VirtualPlayBusy = false;
  // The grid's texts as last wrapped for drawing, so that a repaint does not measure them again.
  std::shared_ptr<struct TGridWraps> GridWraps;
  // (playgrid end)
private:
  // ==== modes (private; put "public:" first for what tests or other parts call)
public:
  // The guidance a monitor mode composes: nothing, play, choose, translate, listen, exercise.
  enum TGuideGroup { ggNone, ggPlay, ggChoose, ggTranslate, ggListen, ggExercise };
  static TGuideGroup GuideGroupOf(int Mode);
  // The guidance text of the mode in its present state; false when nothing is composed now (a
  // group without guidance, or the play group while the player is not stopped).
  bool ComposeGuide(AnsiString& Text);
  // Milliseconds the telop timer counted since the guidance was last reset.
  unsigned GuideElapsed = 0;
  // The text the telop scrolls now.
  AnsiString TelopShown;
  // True while the window's close handler runs.
  bool Closing = false;

private:
  void BuildMonitorModes();
  // The telop timer runs again after it stopped itself for want of work, unless the monitor
  // follows the player or the player plays.
  void WakeTelop();
  bool MainPlayerPlaying() const;
  // The telop's own label and the images over which the mouse resets the guidance.
  void WireTelopImages();
  // The padded, scrolled telop: blanks on each side (measured once), the 1-based character
  // position, the timer's re-entry flag, and whether the timer stopped itself.
  int TelopPad = 50;
  bool TelopFirst = true;
  unsigned TelopMeasureTick = 0;
  int TelopPosition = 1;
  bool TelopBusy = false;
  bool TelopIdle = false;
  // The timer's own step while one long tick waits out the guidance's delay or the label's
  // blanks (else 0), and the places the line moves on at that tick before its own.
  unsigned TelopStep = 0;
  int TelopAhead = 0;
  void EndTelopWait();
  // Ticks until the label shows a character again, the line moving Advance places a tick: 1
  // when it shows one now.
  int TelopBlankTicks(int Advance) const;
  // The control over which a message of SetTelopText was shown, and the last hover position.
  TObject* HintOwner = nullptr;
  int LastHintX = -1, LastHintY = -1;
  // (modes end)
private:
  // ==== layout (private; put "public:" first for what tests or other parts call)
  void BuildLayout();

public:
  // What the main window's message hook and display settings ask of the layout.
  bool ButtonExchangeMode() const override { return SwapMouseButtons; }
  void SetButtonExchangeMode(bool Value) override { SetSwapMouseButtons(Value); }
  bool DoubleClickMode() const override { return ClickAsDoubleClick; }
  void SetDoubleClickMode(bool Value) override { SetClickAsDoubleClick(Value); }
  int MouseModeTarget(const TMessageReceiver* Window) const override;
  void FollowMouse(const TPoint& Screen, bool IntervalDropped) override;
  void SetTitleBarActive(bool Value) override;
  void SetStoreDemoLook() override;
  void SetOperationBar(int Mode) override;
  void LayoutMainText() override;
  void SetDisplayColours(unsigned Splitter, unsigned Editor, unsigned Text, unsigned Window,
                         bool Border, bool BackPicture, bool Exercise) override;
  void SetMainTextAlign(int Alignment) override;
  void SetTextIndent(int Type) override;
  void SetUnderlineButton(bool Value) override;
  void SetCaretButton(bool Value) override;
  bool ShowsPlayOptions() const override { return PlayOptionsShown; }
  void SetOptionsLabel(const AnsiString& Text) override;
  void SetRepeatCounterText(const AnsiString& Text) override;
  // The placement rectangles on a work area (left, top, right, bottom): the whole of it and an
  // upper and a lower half of at least the window's minimum height.
  void ComputePlacementRects(const TRect& Area);
  // The side of the window's frame a point of the window lies on (WMSZ_LEFT ... WMSZ_BOTTOMRIGHT),
  // 0 inside the frame; and the cursor each side shows.
  static int FrameSideAt(int X, int Y, int Width, int Height);
  static TCursor FrameCursor(int Side);
  // Every pane under the screen point takes a wheel notch.
  void RouteMouseWheel(bool Down, const TPoint& Screen);
  // The indent type on the main text's paragraphs.
  void ApplyTextIndent();

  // Open until the window's creation closes them all.
  bool MouseKeyBarUp = true, TextBoardBarUp = true, ImageBoardBarUp = true;
  bool MouseKeyLabelOn = false, TextBoardLabelOn = false, ImageBoardLabelOn = false;
  bool PageButtonsShown = true, TempoButtonsShown = true, PlayOptionsShown = true;
  // The window's left, top, width and height at the last resize of the monitor panel.
  int WindowRect[4] = {};
  int WorkArea[4] = {}, UpperHalf[4] = {}, LowerHalf[4] = {};
  // The operation bar's mode as last set (0 shown, 1 button bar hidden, 2 all hidden).
  int OperationBarMode = 0;
  bool StoreDemoLook = false;
  // The hover groups' panels: page buttons, tempo buttons, play options.
  TPanel *pnPageGroup = nullptr, *pnTempoGroup = nullptr, *pnOptionGroup = nullptr;
  // The virtual-track group: its panel and the buttons it opens to.
  TPanel* pnTrackGroup = nullptr;
  TSpeedButton *sbPlayPreTrack = nullptr, *sbPlayThisTrack = nullptr, *sbPlayNextTrack = nullptr;
  TMenuItem *miArrangement = nullptr, *miCinema = nullptr, *miRightJustify = nullptr,
            *miIndent = nullptr;

private:
  void SetAssistMode(bool& Flag, bool On, TAction* Action, TSpeedButton* Button, int Cursor);
  void SetLatch(bool& Flag, WORD Key, bool On, TAction* Action, TSpeedButton* Button);
  void PlaceAssistBar(TCoolBar* Bar, TControl* Label);
  // Shows (placed under its label) or hides one of the pop-up bars; Up remembers which.
  void PopUpAssistBar(TCoolBar* Bar, TLabel* Label, bool& Up, bool On);
  void SetArrangement(int SubAlign, int ImageAlign);
  void BuildTitleBarChrome();
  void BuildHoverLabels();
  void BuildAssistBar();
  void BuildLayoutActions();
  void BuildLayoutMenus();
  // The sticky keys' buttons follow a latch the program let go of by itself.
  int LatchListener = 0;
  TPoint WheelPoint;
  // The view settings kept by KeepViewState.
  struct TKeptView {
    bool kept = false;
    bool caret = true;
    bool underline = true;
    int panes = 6;
    bool picture = true;
    int fontSizeIndex = 12;
    int interval = 0;
    TPopupMenu* menu = nullptr;
  } KeptView;
  // (layout end)
private:
  // ==== keyspages (private; put "public:" first for what tests or other parts call)
public:
  // What the keys and the pop-up card ask of the card games, through the games' own objects.
  // TextCardState: the text card's state (1 waiting for an answer); GameAnswerState: the answer
  // state of the timed games (1 a question running); TakeTextCardChoice: the choice whose label is that key, true when one was
  // taken; TakeKarutaCard: the card of that number (1-9) when the list holds at most nine;
  // ChoiceCardPhrase: the phrase a choice label stands for, -1 none.
  int TextCardState();
  int GameAnswerState();
  bool TakeTextCardChoice(char Key);
  bool TakeKarutaCard(int Number);
  int ChoiceCardPhrase(TObject* Label);
  // The pen and marker colour marks for the modifiers held.
  void ShowColourMarks(TShiftState Shift);
  // The sound-off key: runs acVolumeOff unless it ran less than 100 ms ago (a held key repeats).
  void VolumeKey();

private:
  void BuildKeysPages();
  // The first phrase of the page of phrase Index.
  int FirstPhraseOfPage(int Index);
  bool VolumeKeyRan = false;
  unsigned VolumeKeyTick = 0;
  // (keyspages end)
private:
  // ==== exercises (private)
  void BuildExercises();
  // ==== checks (private; put "public:" first for what tests or other parts call)
public:
  // Set while the monitor rewrites an editor by key strokes: the function-key bar stays.
  bool KeyBarLocked = false;
  // The bar of the dictation page's message buttons.
  TPanel* pnMsgBar = nullptr;
  // The row of the recorded exercise's thresholds.
  TPanel* pnDicSettings = nullptr;

private:
  void BuildChecks();
  void FinishExercise(int Position, int Direction);
  // Set when the end of the exercise has asked the monitor to close already: the step that found
  // nothing left to ask does not ask once more (a close refused stays refused).
  bool ExerciseCloseAsked = false;
  void CloseAtExerciseEnd();
  // Scores the answer by exercise family: the shown score is set, the record score returned.
  int ScoreAnswer(class TDictater& Dictater);
  void FillDictationReport(const class TDictater& Dictater);
  void StepForwardMuted();
  void AnswerEditChange(TObject* Sender);
  void AnswerEditEnter(TObject* Sender);
  void AnswerEditKeyPress(TObject* Sender, char& Key);
  // (checks end)
private:
  // ==== wordbuttons (private; put "public:" first for what tests or other parts call)
  void BuildWordButtons();

public:
  // The word of a choices text (the part before the first "¶", words between "/") at a byte
  // position: its start and length; false when the position holds no word.
  static bool FindChoiceAt(const AnsiString& Text, int Pos, int& Start, int& Length);
  // The word under a position of the sub-answer editor when it is not struck out yet: it is
  // underlined in red and remembered; false when there is none.
  bool ChoiceAt(int Pos);
  // Takes the highlighted word at the position: struck out in grey and returned ("" for none).
  AnsiString TakeChoiceAt(int Pos);
  void HighlightChoice(int Start, int Length);
  void ClearChoiceHighlight();
  // The word under the mouse in the sub-answer editor: start (-1 none) and length.
  int HighlightStart = -1;
  int HighlightLength = 0;
  // The menu entries of this part: select all and the search of the main-text and sub-text menus.
  TMenuItem *N9 = nullptr, *miSearchExamplesm = nullptr, *miSearchExamplesm2 = nullptr;

private:
  // The option group "動作モード" of the light dictation.
  void BuildLightDictationOptions();
  // The highlighted word's text, so that a highlight left from an earlier text is not touched.
  AnsiString HighlightWord;
  // The automatic advance's wait: false when abandoned (the window hidden or closing).
  bool WaitForAutoNext(int Milliseconds);
  void FocusTypingEditor(bool AnswerToo);
  // (wordbuttons end)
private:
  // ==== games (private)
  void BuildGames();
  // ==== steps (private; put "public:" first for what tests or other parts call)
  void BuildGameSteps();

public:
  // The step the running question is at: 0 none, 1 asked, 2 right, 3 too late, 4 wrong, 5 the
  // assembled answer checked.
  unsigned char AnswerState = 0;
  // Tick counts of the question's start and of the last card touch.
  unsigned QuestionStart = 0;
  unsigned CardTouchTick = 0;
  // The feedback pictures of the games: touched card, right card, time out, circle and cross
  // (imBikkuri, the exclamation, is declared with the transport's pictures).
  TImage *imKarutatoriAnswer = nullptr, *imKarutatoriLoss = nullptr, *imKarutatoriTouch = nullptr,
         *imMaru = nullptr, *imRedCross = nullptr;
  // What the main window asks of the exercise steps and the karuta game.
  int ExerciseStepTaken() const override;
  void SetKarutaTimeLimit(int Ms) override;
  void SetBaseTimeLimit(int Ms) override;
  std::vector<int> DealKaruta() override;
  // The karuta layout the exercise settings read and apply; the record update interval.
  int KarutaCardLimit() const override;
  int KarutaCardCount() const override;
  int KarutaAlign() const override;
  void ApplyKarutaLayout(int Align, int Count) override;
  int RecordUpdateInterval() const override { return UpdateInterval; }
  void ClearKarutaCards() override;
  // The time pressure of light dictation: the error count below which one more error is counted
  // with Remaining of Limit milliseconds left, 8 - round(sqrt(Remaining / Limit) x 10), the
  // rounding taking halves to the even neighbour.
  static int PressureErrorCeiling(int Remaining, int Limit);

private:
  // The karuta game takes the play order, the page and the settings of the main window.
  void SetUpKarutatori();
  // Marks the karuta card of the phrase asked with the feedback pictures.
  void PresentKarutaQuestion(int Phrase);
  // The feedback pictures go back onto the game page, hidden.
  void ReturnFeedbackPictures();
  // The shown time left of a timed question: " あと %D 秒 " and the bar.
  void ShowTimeLeft(int Remaining);
  void HideTimeLeft();
  // The time left's bar narrowed (and on a narrower page moved left) as far as its label needs to
  // end inside the dictation page.
  void KeepTimeLeftInside();
  // The feedback pictures blink once a second after an answer.
  void BlinkFeedback();
  // Hiding the monitor in the karuta game puts the pictures back and forgets the cards.
  void ResetKarutaPage();
  void FreeKarutatori();
  // The text the step shows over the game page, centred.
  void ShowGameText(const AnsiString& Text, int Size);
  bool TimerBusy = false;
  unsigned LastBlinkTick = 0;
  // (steps end)
private:
  // ==== questions (private; put "public:" first for what tests or other parts call)
public:
  // The player the shooting targets speak through: the main player for an audio CD, MePlayer
  // otherwise.
  TOrvaMediaPlayer* VoicePlayer = nullptr;
  // The reels that do not show the current phrase for a random draw r of 0..99 (bit 0 the word
  // reel, bit 1 the meaning reel, bit 2 the picture reel).
  static int SlotFlagsFor(bool PictureCard, int R);
  // The "vcd.ini" a disc of that drive state describes its media in; empty for any other state.
  AnsiString ShootingDescription(int DriveState);
  // The card's switches for the choice exercise of a monitor mode (none for other modes).
  void ConfigureTextCard(int Mode);
  // What the window's activation readies for the game of a monitor mode: the card's switches,
  // and each question of the timed games starting from the base time limit.
  void ActivateGame(int Mode);
  // The card emptied, the balloon and key games stopped and hidden, the slot machine hidden.
  void StopGames();

private:
  void BuildGameQuestions();
  // The card in state 1 on the game page, with its switches for the question.
  void LoadTextCard(bool FillBlank, bool Shuffle, bool CommentAll);
  bool CardPaperTaken = false;
  // The monitor mode of the running shooting question, and whether its targets still fly.
  int ShootingMode = 0;
  bool ShootingOpen = false;
  // The answer target's text, shown with the answer.
  AnsiString ShootingAnswerText();
  void PlayShootingVoice(const struct TPlayCardItem& Target);
  // (questions end)
private:
  // ==== tools (private)
  void BuildTools();
  // ==== reading (private; put "public:" first for what tests or other parts call)
  void BuildReading();

public:
  // The speaker (TAG) values the pinpoint colouring paints, each with its colour as its object.
  std::unique_ptr<TStringList> ColorTags;
  // What the main window's display keys and phrase list set: the cover-up and pull-up buttons,
  // the speakers to silence (comma text) and to colour, the sound for the speaker of a phrase.
  void SetCoverUp(bool Value) override;
  void SetPullUp(bool Value) override;
  void SetPinpointMute(const AnsiString& Names) override;
  bool PinpointMuteOn() const override { return PinpointMute; }
  void SetPinpointColors(const TStringList& Colors) override;
  void MuteBySpeaker(int Row) override { ApplyPinpointMute(Row); }
  // The colour the speaker value at Index gets by default in a monitor colour scheme (2 cinema).
  static TColor DefaultTagColor(int MonitorStyle, int Index);
  // The reading aids painted over a freshly rendered main text: pull-up, cover-up, shadow text,
  // speaker colours, masks and trapping; then the reading speed.
  void PaintReadingAids();
  // The reading aids follow the practice range as it moves through a page.
  void FollowReadingRange();
  // The volume the sound-off switch gives back.
  int SavedVolume = 32768;

private:
  // The phrase selected in the main window when it holds the text shown; -1 otherwise.
  int ShownPhrase();
  // Colours Length bytes from Start of the main text (clamped to the text).
  void PaintMainRange(int Start, int Length, TColor Color);
  void BuildTrappingControls();
  // The main text's colour kept for switching trapping off; 0 until first taken.
  TColor TrapTextColor = 0;
  // (reading end)
private:
  // ==== board (private; put "public:" first for what tests or other parts call)
public:
  // The main window's volume shown on the monitor's bars, and its volume commands enabled.
  void SetVolumeBar(int Volume, bool CanDown, bool CanUp) override;
  void SetWaveVolumeBar(int Volume) override;
  // The word-form dictionary file named in the settings: "LexivoDic" of "Orva", "Lexivo.dat" in
  // the program folder by default; a name without a folder lies in the program folder.
  static AnsiString WordFormDictionaryPath();
  // A looked-up word goes to the top of the search-word history (an equal one, in any case,
  // moves there); the history's menus follow when they open next.
  void AddSearchWord(const AnsiString& Word);
  // The writing board lies over the texts now.
  bool WritingBoardShown() const;
  // A new text takes the writing board away: hidden, its strokes and markers cleared, its bar
  // hidden.
  void CloseWritingBoard();
  // The tool bars of the board bars, the pen-width button, the erase button of the writing board
  // and the separator after the text board's own buttons.
  TToolButton *tbPenWidth = nullptr, *tbShowBoard = nullptr, *tbExtraBoardOnOff = nullptr,
              *tbExtraBoardOff = nullptr, *tbBoardErase = nullptr, *tbBoardUndo = nullptr,
              *tbBoardRedo = nullptr, *tbBoardRectangleOnce = nullptr, *tbBoardUndoRect = nullptr,
              *tbBoardRedoRect = nullptr, *tbBoardRectClear = nullptr, *tbSeparate1 = nullptr;
  // What tbBoardRectangleSeq runs now: the sequence of markers, or back to the pen.
  TAction* RectangleSeqAction = nullptr;
  // The main window's picture switch from before the whiteboard was switched on.
  bool SavedImageShow = false;
  // The writing board's tool bar is shown.
  bool TextBoardBarShown = false;
  // The picture tool bar was put away for the writing board over a video: back when it closes.
  bool ImageBarHeldByBoard = false;

private:
  void BuildBoard();
  void BuildBoardActions();
  void BuildBoardMenus();
  void BuildImageBoardBar();
  void BuildTextBoardBars();
  void BuildCopyButtons();
  // The menu entries of the search-word history, made again from the list.
  void FillSearchWordMenus();
  // Loads the word-form dictionary when it has none yet, asking for the file when it is missing;
  // false when there is none to use.
  bool LoadWordForms();
  // Starts dragging a floating bar by its body from a press on the bar or on its tool bar, and
  // lets the tool bar hand its mouse moves and release on to the bar.
  void DragBarFrom(TCoolBar* Bar, TObject* Sender, TMouseButton Button, int X, int Y);
  void ForwardBarDrag(TCoolBar* Bar, TControl* Inner);
  // The pen-colour glyphs the colour marks are drawn into.
  void MakePenGlyph(TSpeedButton* Button, bool Marker);
  // The picture's bar and the writing board's bar as wide as their tools, again when later build
  // steps put tools of their own on them.
  void FitBoardBars();
  int FittedImageTools = -1, FittedBoardTools = -1;
  // (board end)
private:
  // ==== titles (private; put "public:" first for what tests or other parts call)
public:
  // What the main window asks of the title buttons: the switch to an entry of its title play
  // list, the related-page, memo and title-list buttons, the repeat-title switch.
  bool SwitchTitle(int Index) override;
  void ShowJumpToLinkPage(bool Visible, const AnsiString& Hint) override;
  void ShowTitleMemoOpen(bool Visible) override;
  void ShowAutoPlayTitleButton(bool Visible) override;
  void SetRepeatTitleButton(bool Down) override;
  // The writing board and its bar lent to the dialogue window, and taken back.
  void LendWritingBoard(TWinControl* Host, TWinControl* MainSheet, TWinControl* BarHost,
                        int BarLeft, int BarTop, TNotifyEvent BoardAction) override;
  void TakeBackWritingBoard() override;
  // The colour of the main-text editor, for the dialogue window's mask page.
  unsigned MainTextColor() const override;
  // The lent board shown, hidden and asked by its borrower; the board switch's image; the lent
  // toggle bar.
  bool LentBoardShown() const override;
  void ShowLentBoard() override;
  void HideLentBoard() override;
  void SetExtraBoardImageIndex(int Index) override;
  void ShowBoardBar(bool Visible) override;
  // The main-text editor lent to the reading page, and its handlers put aside around a reading.
  TNewULEdit* LendMainTextEditor(TWinControl* Host, TMouseEvent RightUp) override;
  void SetMainTextHandlersAside(bool Aside) override;
  void PlayBackward() override;
  void PlayAuto() override;
  void PlayContinuousInMode(int Mode) override;
  bool MainEditLent = false;
  TMouseEvent LentEditorMouseUp;
  bool MainEditHandlersAside = false;
  TPopupMenu* AsideEditorMenu = nullptr;
  TNotifyEvent AsideEditorSelectionChange;
  TMouseEvent AsideEditorMouseUp;
  // The display state the title writer stores with a title while the monitor shows.
  void CollectState(TStringList& Keys) override;
  void acLoadRefileExecute(TObject* Sender);
  void sbJumpToLinkPageClick(TObject* Sender);
  void miManualClick(TObject* Sender);
  // The title menu of sbTitlePlay, filled into Menu.
  void FillTitleMenu(TPopupMenu* Menu);
  // The title play list's menu of sbAutoPlayTitle, filled into Menu.
  void FillTitlePlayMenu(TPopupMenu* Menu);
  // The still picture over the monitor while the title changes.
  TImage* imLoadRefile = nullptr;
  // The bar of the repeat-title switch, and the manual's entry of the tools menu.
  TToolBar* tbTitleRepeat = nullptr;
  TMenuItem* miManual = nullptr;

private:
  void BuildTitles();
  // The title buttons as the monitor shows: the title menu only in monitor mode 1, the glyphs and
  // menu images of the main window.
  void ShowTitleButtons();
  // The still picture put over the monitor, and put away again.
  void CoverWithStill();
  void RemoveStill();
  // The title name a title file's header gives ("" when it cannot be read).
  static AnsiString TitleNameOfFile(const AnsiString& FileName);
  // (titles end)
private:
  // ==== pointer (private; put "public:" first for what tests or other parts call)
public:
  // The first phrase of the open title that shows the main text now shown and whose practice
  // range holds the text position Pos (a phrase without a range holds every position); -1 none.
  int PhraseAtTextPosition(int Pos) const;
  // The cursor of break marking over the character Pos of a text: 1 a break may go in here, 2 the
  // break here may go, 0 neither (the text's first and last characters and beyond).
  static int BreakCursorModeAt(const AnsiString& Text, int Pos);
  // Whether a word hidden in the main text shows under the mouse now (Ctrl held or not).
  bool HiddenWordRevealed(bool CtrlHeld) const;
  // The hidden word at the text position Pos ("" none) and the text position where it starts.
  AnsiString HiddenWordAt(int Pos, int& Place) const;
  // Tick count of the last left press on the main text.
  unsigned LastMainClickTick = 0;

private:
  void BuildPointer();
  // The hidden word shown in red over its place in the main text, or taken away.
  void ShowOverlayWord(const AnsiString& Word, int Place);
  void HideOverlayWord();
  // Puts a break (" /") in or takes one out at the character under the mouse.
  void MarkPhraseBreak(int Pos);
  bool PointerResizing = false;
  // (pointer end)
private:
  // ==== texttools (private; put "public:" first for what tests or other parts call)
public:
  // The selection-play page of the dialogue window over Player, from Start to End (player
  // units of media 0), with the main text's selection; shown modally and freed.
  void OpenSelectionPlayDialog(TOrvaMediaPlayer* Player, int Start, int End);

private:
  void BuildTextTools();
  void BuildTextToolsMenus();
  void BuildColorBar();
  // The line-spacing buttons join the text board's tool bar once it is there.
  void AttachLineSpaceButtons();
  // The colour bar takes its first place when it first comes up.
  bool ColorBarPlaced = false;
  // (texttools end)
};

extern TdlgMonitor* dlgMonitor;
