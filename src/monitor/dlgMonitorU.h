#pragma once
// The monitor window: while a title plays it takes the screen in place of the main window,
// follows the player and shows the current phrase's main text with its spoken stretch underlined,
// its sub text and its picture; it hosts the exercises and writes their learning records. It lives
// for the whole run; the main window reaches it through IMonitor, and it reaches the main window
// only through IMainWindow, both set by the program's start.
//
// Declared once here and implemented by concern: view/ (life cycle, synchronisation, texts and
// picture), exercises/ (records, eligibility, comparison).
#include "platform/gfx/Colors.h"
#include "platform/ui/Forms.h"
#include "seams/IMonitor.h"

class IMainWindow;
class TAction;
class TActionList;
class TImageFieldEditable;
class TLabel;
class TNewEditEx;
class TNewULEdit;
class TNewEdit;
class TPanel;
class TPlayCards;
class TSpeedButton;
class TSplitter;
class TStringList;
class TTimer;
class TTrackBar;

// Monitor modes of the views that take part in this window's own decisions.
enum : int { moNone = 0, moMonitor = 1, moGridLists = 2, moSearchList = 3, moGojunSeeDic = 51 };

class TdlgMonitor : public TForm, public IMonitor {
public:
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
  void SetItemData(const AnsiString& Tags) override;
  void ShowPicture(const AnsiString& Reference) override;
  void ShowMainText(const AnsiString& Text) override;
  void ShowSubText(const AnsiString& Text) override;
  void SetPlayState(unsigned Bits) override;
  void SetMonitorMode(int Mode) override;
  void ShowMonitor() override;
  void WriteDictationRecord(TPlayCards* List, int Index, int ShownScore, int RecordScore,
                            int BlankCount) override;

  // ==== view: life cycle and placement
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void acCloseExecute(TObject* Sender);
  void tmCloseTimer(TObject* Sender);
  void acWindMaxExecute(TObject* Sender);
  void acWindUpperHalfExecute(TObject* Sender);
  void acWindBelowHalfExecute(TObject* Sender);
  void acStopExecute(TObject* Sender);
  void acReplayExecute(TObject* Sender);
  void acPlayForwardExecute(TObject* Sender);
  // The monitor mode a usage mode shows in; the modes without a view of their own follow the
  // grid and search settings.
  static int MonitorModeOfUsingMode(int UsingMode, bool GridMode, bool SearchHitList);
  // The placement a window's rectangle stands for: 2 the whole work area, 0 the upper and 1 the
  // lower half the placement actions set, 3 anything else.
  int PlacementOfBounds(int Left, int Top, int Width, int Height) const;
  void SetWindowPlacement(int Value);
  void SetWindowBounds(int Left, int Top, int Width, int Height);
  // Recomputes the three rectangles on the work area of the screen.
  void ComputePlacementRects();
  // Swallows every key while a picture slides in.
  void SwallowKey(TObject* Sender, char& Key);

  TActionList* ActionList1 = nullptr;
  TAction* acClose = nullptr;
  TAction* acStop = nullptr;
  TAction* acReplay = nullptr;
  TAction* acPlayForward = nullptr;
  TAction* acWindMax = nullptr;
  TAction* acWindUpperHalf = nullptr;
  TAction* acWindBelowHalf = nullptr;

  TPanel* pnTitleBar = nullptr;
  TLabel* lbTitleBar = nullptr;
  TSpeedButton* sbClose = nullptr;
  TPanel* pnBtnMonitor = nullptr;
  TPanel* pnTimeDoc = nullptr;
  TPanel* pnContCnt = nullptr;
  TPanel* pnPlayInterval = nullptr;
  TTrackBar* tbSelPos = nullptr;
  // The reading speed; its tag is the learner's own words per minute.
  TLabel* lbTempoWPM = nullptr;
  TLabel* lbPlayThisTrack = nullptr;
  TPanel* pnMonitor = nullptr;
  TPanel* tsMonitor = nullptr;
  TPanel* pnText1 = nullptr;
  TPanel* pnText = nullptr;
  TPanel* pnMainBase = nullptr;
  TPanel* pnMainText = nullptr;
  TPanel* pnSubText = nullptr;
  TSplitter* spSubText = nullptr;
  TNewEdit* SubEdit = nullptr;
  TPanel* pnImage = nullptr;
  TSplitter* spImage = nullptr;
  TPanel* pnDicImage = nullptr;
  TPanel* pnDictate = nullptr;
  TPanel* pnDicEdit = nullptr;
  TPanel* pnDicSubEdit = nullptr;
  TLabel* lbDicRecord = nullptr;
  TLabel* lbBuntou = nullptr;
  TLabel* lbBunmatu = nullptr;
  TLabel* lbWordInputBack = nullptr;

  TNewULEdit* MainEdit = nullptr;
  TNewEditEx* AnswerEdit = nullptr;
  TNewEdit* AnswerSubEdit = nullptr;
  TImageFieldEditable* PictureField = nullptr;

  TTimer* tmMonitor = nullptr;
  TTimer* tmGridLists = nullptr;
  TTimer* tmTelop = nullptr;
  TTimer* tmKarutatori = nullptr;
  TTimer* tmLightDictate = nullptr;
  TTimer* tmClose = nullptr;

  // The shown phrase and the window's state.
  AnsiString MainText;
  AnsiString SubText;
  AnsiString PictureFile;
  AnsiString ItemData;
  int PracticeStart = 0;
  int PracticeLength = 0;
  int CurrentIndex = -1;
  int LastPosition = -1;
  int PhraseLength = 0;
  unsigned short PlayState = 0;
  int MonitorMode = 0;
  int PlayMode = 1;
  int TextPanes = 6;
  bool MasksOn = false;
  bool TrappingOn = false;
  bool Muted = false;
  int MainSubRatio = 70;
  int TextImageRatio = 70;
  int SubTextAlign = 2;
  int ImageAlign = 4;
  int WindowPlacement = 2;
  int WindowLeft = 0, WindowTop = 0, WindowWidth = 803, WindowHeight = 604;
  bool EditModified = false;
  bool Hiding = false;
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

  // ==== view: synchronisation with the player
  void tmMonitorTimer(TObject* Sender);
  // The caret's character for the elapsed part of a phrase: Width characters of the practice
  // range over Length units, Left units still to play.
  static int CaretIndexFor(int Width, int Length, int Left, int Tempo, int SkipPercent,
                           int RangeStart);
  void UpdatePhraseLength();

  // ==== view: the main text
  void SetTextPanes(int Panes);
  void SetEditModified(bool Value);
  void MarkPracticeRange();
  void PrepareAnswerEdit();
  void acShowMainExecute(TObject* Sender);
  // Paints the title's masks into the main text: each occurrence of a mask's text coloured and
  // replaced as the mask list says.
  void ApplyMasks();

  // ==== view: the sub text
  void SetSubTextAlign(int Align);
  void SetMainSubRatio(int Ratio);
  void PrepareAnswerSubEdit();
  // The sub text's next language order from a shown pane: "J", "JE", "EJ", "E", or "" (hide).
  static AnsiString NextEESOrder(const AnsiString& Order, bool HasSub, bool HasEES);
  void acShowSubExecute(TObject* Sender);

  // ==== view: the picture
  void SetImagePane(bool Value) override;
  void SetImageAlign(int Align);
  void SetTextImageRatio(int Ratio);

  // ==== exercises: settings of the record writer and the question pickers
  void SetUpdateInterval(int Minutes) { UpdateInterval = Minutes; }
  void SetReplayInterval(int Minutes) { ReplayInterval = Minutes; }
  void SetBorderLine(int Percent) { BorderLine = Percent; }

private:
  // ==== view (private)
  void BuildView();
  void BuildActions();
  void BuildTimers();
  void RevealTrappedWords(const AnsiString& Tags);
  void AskDictation(int Index);
  void ApplyRatios();
  bool AddExtraWords(TStringList& Words);

  bool SyncBusy = false;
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
};

extern TdlgMonitor* dlgMonitor;
