#pragma once
// The dialogue window: one modal window that many tasks share. A caller makes it, gives it a
// kind (SetDialogueKind), shows it, reads it back and frees it. The kind picks one of the
// window's hidden pages and its caption, size and place; while the window exists it is the
// application's only message hook and has the monitor's writing board and its bar on loan.
//
// Declared once here, implemented by concern: frame/ (creation, the kind table, showing and
// closing, keys, the hook), pages/ (the message, input and learner pages).
#include "platform/classes/StringList.h"
#include "platform/sys/Application.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Forms.h"
#include "seams/IWindows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IMainWindow;
class IMonitor;
class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TListView;
class TMaskStringList;
class TMemo;
class TNewULEdit;
class TGroupBox;
class TPageControl;
class TPanel;
class TPlayCardList;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TTimer;
class TTrackBar;
class TUpDown;
class TWavePanelPlayer;
// The text pages' controls (masks, trapping, gathering and look-up).
class TColorDialog;
class TStringList;
class TWordGatherer;
class TComboBox;
class TListItem;
class TMenuItem;
class TTreeNode;
class TNewULEdit;
class TRadioGroup;
class TSplitter;
class TToolBar;
class TToolButton;
struct TPoint;
class TRadioGroup;
class TProgressBar;
class TNervous;
class TNervousMatching;
class TNervousUncalled;
class TSpeed;
class TCrossToPic;
struct TData;
// The poster board's page.
class TBevel;
class TCoolBar;
class TImageList;
class TInOutImages;
class TListBox;
class TPoster;
class TPosterSheets;
class TScrollBox;
class TSoundRotateImage;
class TTreeView;
// The poster board's media panel.
class TMediaDisplay;
class TOrvaVideoPlayer;
class TBitmap;
// The poster board's tool actions.
class TCanvas;
class TPosterCard;
class TWritingImage;

// The task of a dialogue window (one byte, 0-31).
enum TDialogueKind : unsigned char {
  dkMask = 0, dkKaruta = 1, dkSelPlay = 2, dkMessageDlg = 3, dkSelDicUser = 4,
  dkVoiceTraining = 8, dkGatherCard = 9, dkTitleMemoEdit = 10, dkRenameInput = 11,
  dkNewFolderInput = 12, dkWordsWords = 13, dkConsultWords = 14, dkTrapping = 15,
  dkCreateTitleFromWav = 16, dkReading = 17, dkTrueFalse = 20, dkSeparatePhrase = 21,
  dkReadList = 22, dkJapanJosi = 23, dkNervous = 24, dkNervousMatching = 25,
  dkNervousUncalled = 26, dkCrossToPic = 27, dkPoster = 28, dkSpeed = 29,
  dkCreateWebDisc = 30, dkHojuwWrite = 31
};

// One row of the kind table: what a kind's page is and where the window stands for it. The
// steps each kind adds (set-up, show, activation, close, close question) are members named by
// the kind's page; the row says which of them the kind has.
struct TDialogueKindRow {
  TDialogueKind Kind;
  const char* PageName;  // the page shown; nullptr: the window as creation left it
  const char* Caption;   // nullptr: the caller's (or one built from the window's inputs)
  int Width, Height;     // 0: the size the window has
  int MinWidth, MinHeight;
};
// The row of a kind; a kind without a row gets the empty row (no page, no caption).
const TDialogueKindRow& DialogueKindRow(int Kind);

class TfrmDiaologue : public TForm, public IDialogueWindow {
public:
  TfrmDiaologue(TComponent* AOwner, IMainWindow* MainWindow, IMonitor* Monitor);
  ~TfrmDiaologue() override;

  // ==== frame: data of the window
  TDialogueKind Kind = dkMask;
  TMaskStringList* Masks = nullptr;
  TColor MaskColor = 0;
  TWavePanelPlayer* SelWavePlayer = nullptr;
  TWavePanelPlayer* VoiceRecordPlayer = nullptr;
  int SelStart = 0, SelEnd = 0;
  int SelStartAdjust = 0, SelEndAdjust = 0;
  AnsiString PracticeText, PracticeSubText;
  TMemo* MessageMemo = nullptr;
  AnsiString HelpFile, HelpTopic;
  int ForUsingMode = 0;
  bool SavedCaretOn = false;
  TPlayPackage* Package = nullptr;
  TPlayPackage* BackupPackage = nullptr;
  TPlayCards* Phrases = nullptr;
  TPlayCardList* GatheredCardList = nullptr;
  bool FirstActivate = true;
  bool PosterBarShown = false, ImageBarShown = false, MaterialTreeExpanded = false;
  unsigned WordsGatherMessage = 0;

  // ==== frame: controls shared by the pages
  TPageControl* PageControl1 = nullptr;
  TTabSheet *tsMask = nullptr, *tsKaruta = nullptr, *tsSelPlay = nullptr,
            *tsMessageDlg = nullptr, *tsSelDicUser = nullptr, *tsDemoQuit = nullptr,
            *tsGatherCard = nullptr, *tsTitleMemoEdit = nullptr, *tsConsultWords = nullptr,
            *tsTrapping = nullptr, *tsCreateTitleFromWav = nullptr, *tsReading = nullptr,
            *tsReadList = nullptr, *tsCDtoNembra = nullptr, *tsSelLanUser = nullptr,
            *tsSelLanClass = nullptr, *tsTrueFalse = nullptr, *tsSeparatePhrase = nullptr,
            *tsCreateWebDisc = nullptr, *tsNervous = nullptr, *tsPoster = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction *acPlay = nullptr, *acPrev = nullptr, *acNext = nullptr, *acPause = nullptr,
          *acStop = nullptr, *acGatherCard = nullptr, *acSelPlayWritingBoard = nullptr;
  TTimer* tmKaruta = nullptr;
  TTrackBar* tbVolume = nullptr;
  TImage* imVolume = nullptr;
  TLabel* lbTelop = nullptr;
  TPopupMenu* pmDiaologue = nullptr;
  // The voice panel the writing board is lent onto, and the sheet it covers there.
  TPanel *pnVoiceTraining = nullptr, *pnVoiceTraining1 = nullptr;
  TPanel *pnSelWave = nullptr, *pnVoiceRecord = nullptr;
  TSpeedButton* sbSelPlayWritingBoard = nullptr;

  // ==== frame: life cycle, keys and the hook
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormMouseWheel(bool Down, TShiftState Shift, const TPoint& MousePos, bool& Handled);
  // Steps the key tables run.
  void StopOrClose();
  // Alt went down with no other key after it: its release stops or closes, as Esc does; Alt held
  // for a chord (Alt+Tab to another program) never does.
  bool AltAlone = false;
  void VolumeDown();
  void VolumeUp();
  void AppMessageHook(TMsg& Msg, bool& Handled);
  void tmKarutaTimer(TObject* Sender);
  void tbVolumeChange(TObject* Sender);
  void tbVolumeKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void sbCloseMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void acGatherCardExecute(TObject* Sender);
  void acSelPlayWritingBoardExecute(TObject* Sender);
  // The main player plays now.
  bool MainPlayerPlaying();
  // The page of the kind with the volume bar, its icon and the hint line moved onto it.
  void MoveVolumeOnto(TWinControl* Page, int Left, int Top);

  // ==== frame: the kind table
  void SetDialogueKind(int AKind) override;
  void SetUpKind();
  void ShowStepOfKind();
  void ActivationStepOfKind();
  void CloseStepOfKind();
  bool CloseQuestionOfKind();
  // A kind whose page comes later: its notice (and Cancel for the caller).

  // ==== pages: the message page (kind 3)
  TButton *btMessageDlgYes = nullptr, *btMessageDlgNo = nullptr, *btMessageDlgHelp = nullptr;
  TCheckBox* cbMessageDlg1 = nullptr;
  void BuildMessagePage();
  void btMessageDlgHelpClick(TObject* Sender);

  // ==== pages: the input page (kinds 11 and 12)
  TEdit* edInput = nullptr;
  TButton *Button3 = nullptr, *Button5 = nullptr;
  void BuildInputPage();
  void Button3Click(TObject* Sender);
  // Whether a name may be a storage folder's: its trimmed, lower-cased text starts with neither
  // "pic" nor "links".
  static bool IsUsableFolderName(const AnsiString& Name);

  // ==== pages: the learner page (kind 4)
  TListView* lvSelDicUser = nullptr;
  TButton *btSelDicUser = nullptr, *btSelDicUserCancel = nullptr;
  TSpeedButton *sbSelDicUserAdd = nullptr, *sbSelDicUserRename = nullptr,
               *SpeedButton2 = nullptr, *SpeedButton19 = nullptr;
  TLabel* lbSelDicUser = nullptr;
  TImage* imSelDicUser = nullptr;
  void BuildLearnerPage();
  void FillUserList();
  bool AddLearner();
  void lvSelDicUserClick(TObject* Sender);
  void lvSelDicUserDblClick(TObject* Sender);
  void sbSelDicUserAddClick(TObject* Sender);
  // The learner page's buttons that come with the learning history.
  void sbSelDicUserRenameClick(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton19Click(TObject* Sender);
  // Selects the row of that learner (without regard to case) and enables "ひらく".
  void SelectLearnerRow(const AnsiString& Name);

  // ==== pages: the mask page (kind 0)
  TListView* lvMasking = nullptr;
  TPanel *Panel5 = nullptr, *Panel6 = nullptr;
  TEdit *meMaskSource = nullptr, *meMaskDest = nullptr, *MaskEdit1 = nullptr;
  TCheckBox *cbMaskCase = nullptr, *cbMaskWord = nullptr, *cbMaskReverse = nullptr;
  TAction *acAllMaskDel = nullptr, *acMaskDel = nullptr, *acMaskEdit = nullptr,
          *acAddMask = nullptr, *acMaskSave = nullptr;
  TButton *btAllMaskDel = nullptr, *btMaskDel = nullptr, *btMaskEdit = nullptr,
          *btAddMask = nullptr;
  TSpeedButton* sbMaskColor = nullptr;
  TRadioGroup* rgMaskCaseBackColor = nullptr;
  TMemo* mmMask = nullptr;
  TToolBar* ToolBar2 = nullptr;
  TToolButton *ToolButton17 = nullptr, *ToolButton21 = nullptr, *ToolButton22 = nullptr;
  TButton *Button1 = nullptr, *Button7 = nullptr, *Button2 = nullptr;
  TPopupMenu* pmMaskColor = nullptr;
  void BuildMaskPage();
  void SetMaskColor(TColor Color);
  void LoadMaskList();
  void StoreMaskList(TMaskStringList* List);
  void ShowMaskPage();
  void CloseMaskPage();
  void acAddMaskExecute(TObject* Sender);
  void acMaskEditExecute(TObject* Sender);
  void acMaskDelExecute(TObject* Sender);
  void acAllMaskDelExecute(TObject* Sender);
  void acMaskSaveExecute(TObject* Sender);
  void meMaskSourceChange(TObject* Sender);
  void meMaskDestEnter(TObject* Sender);
  void lvMaskingSelectItem(TObject* Sender, TListItem* Item, bool Selected);
  void ToolButton21Click(TObject* Sender);
  // The row of a mask: its texts, the two option columns and the options as data.
  void SetMaskRow(TListItem* Row, const AnsiString& Source, const AnsiString& Dest, int Options);

  // ==== pages: the trapping page (kinds 15 and 31: trapping and the listen-and-write cloze)
  TNewULEdit* TrapEdit = nullptr;
  TPanel *pnTrappingTop = nullptr, *pnTrappingMemo = nullptr, *pnTrappingWords = nullptr,
         *pnTrappingChar = nullptr;
  TListView *lvTrapping = nullptr, *lvTrappingWords = nullptr;
  TButton *Button6 = nullptr, *Button8 = nullptr;
  TSpeedButton *sbTrappingPlay = nullptr, *sbTrappingStop = nullptr, *SpeedButton24 = nullptr,
               *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton1 = nullptr,
               *sbTrappingColor = nullptr;
  TToolBar *tbTrapping1 = nullptr, *tbTrapping2 = nullptr, *tbTrappingColors = nullptr;
  TToolButton *ToolButton26 = nullptr, *ToolButton27 = nullptr, *tbBracketToTrap = nullptr,
              *ToolButton31 = nullptr, *ToolButton24 = nullptr, *ToolButton25 = nullptr,
              *tbTrappingPlayPhrase = nullptr, *ToolButton30 = nullptr;
  TToolButton *tbBackColor = nullptr, *tbRed = nullptr, *tbBlue = nullptr, *tbAqua = nullptr,
              *tbGreen = nullptr, *tbPurple = nullptr, *tbYellow = nullptr, *tbLime = nullptr,
              *tbBlack = nullptr, *tbGray = nullptr, *tbWhite = nullptr, *tbColors = nullptr;
  TCheckBox* cbTrappingRepeat = nullptr;
  TColorDialog* TrapColorDialog = nullptr;
  // The swatch's colour; -1 hides (kept apart from any colour a word may really have).
  int TrapSwatch = -1;
  int TrapFontSize = 14;
  void BuildTrappingPage();
  void SetUpTrappingPage();
  void ShowTrappingPage();
  void CloseTrappingPage();
  void SetTrapSwatch(int Colour);
  // The words of the selected phrase into the word list; its marks into the phrase's tags.
  void FillTrapWords();
  void ApplyTrapMarks();
  void RefreshTrapPreview();
  int SelectedTrapPhrase() const;
  void SelectTrapPhrase(int Index);
  void TrapGroupDown();
  void TrapGroupUp();
  void TrapBrackets();
  void TrapAllButFirst();
  void TrapTickAll(bool Ticked);
  void TrapClearAll();
  void TrapFontStep(int Step);
  void PlayTrapGroup();
  void PlayTrapPhrase();
  void PlayTrapRange(int Start, int End);
  // The caret of the preview walks the practice range of the phrase playing.
  void TrappingFollowTick();
  // Where the caret stands in a range (Start, Length) at Now of a phrase playing From to To.
  static int TrapFollowCaret(int Start, int Length, int From, int To, int Now);
  // The trapping page's keys; true when the character was taken.
  bool TrappingKeyPress(char& Key);
  void lvTrappingWordsChange(TObject* Sender, TListItem* Item, int Change);
  // A word row's colour (-1 hidden).
  static int TrapWordColour(const TListItem* Row);
  static void SetTrapWordColour(TListItem* Row, int Colour);
  bool FillingTrapWords = false;
  bool TrapBulk = false;
  std::vector<char> TrapTicks;
  unsigned TrapLastMouseDown = 0;

  // ==== pages: word-card gathering and word look-up (kinds 9, 13 and 14)
  TPanel *pnGatherCardWords = nullptr, *pnGatherCardRight = nullptr, *pnGatherCardMsg = nullptr,
         *cbWords = nullptr, *cbarConsultWords = nullptr;
  TSplitter* Splitter1 = nullptr;
  TToolBar *tbGatherCardMsg = nullptr, *ToolBar11 = nullptr, *tbConsultBar = nullptr;
  TAction *acGatherCardOK = nullptr, *acOpenWords = nullptr, *acWordsClipPaste = nullptr;
  TToolButton *ToolButton7 = nullptr, *ToolButton8 = nullptr, *ToolButton9 = nullptr,
              *ToolButton13 = nullptr, *tbGatherCardAuto = nullptr, *ToolButton3 = nullptr,
              *ToolButton5 = nullptr, *ToolButton4 = nullptr, *ToolButton6 = nullptr;
  TToolButton *tbSTMain = nullptr, *tbSTSub = nullptr, *tbSTCom = nullptr, *tbSTTag = nullptr;
  TToolButton *tbConsultWords = nullptr, *ToolButton15 = nullptr, *ToolButton14 = nullptr,
              *ToolButton19 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TRadioGroup *rgSearchCond = nullptr, *rgGatherCardSort = nullptr;
  TComboBox* cboxConsultWords = nullptr;
  int SearchFields = 1 + 2 + 4;
  std::unique_ptr<TStringList> SelectedTitleList;
  unsigned GatherShownTick = 0;
  // Lines of the search's progress not yet shown.
  TStringList GatherPending;
  void FlushGatherPending();
  void BuildGatherPages();
  void SetUpGatherPage();
  void ActivateGatherPage();
  // The page's activation step has run for this showing: a box the page shows re-activates the
  // window, which must not empty the word list or open the word book again.
  bool GatherPageReady = false;
  // Gathers from the selected titles the phrases that hold the words of the word list.
  void GatherWords();
  // One title searched by the gatherer; false when the title is not of the open disc.
  bool SearchTitleForWords(const AnsiString& FileName, TWordGatherer& Gatherer);
  void SetSearchField(TToolButton* Button, int Bit);
  void GatherFontStep(int Step);
  void ConsultWord();
  void acOpenWordsExecute(TObject* Sender);
  // The look-up history (Play.ini "ConsultWords", most recent first, 26 at most).
  static void LoadConsultHistory(TStringList& Words);
  static void StoreConsultHistory(const TStringList& Words);
  // ==== cards: the card-game page (kinds 24-27 and 29)
  TPanel* pnNervous = nullptr;
  TButton *btNervousStart = nullptr, *btNervousFlash = nullptr, *btNervousShowPic = nullptr,
          *btNervousShowText = nullptr, *btNervousClose = nullptr;
  TRadioGroup *rgNervous = nullptr, *rgNervousGameType = nullptr, *rgBackNumber = nullptr,
              *rgCharCase = nullptr;
  TCheckBox* cbMeeting = nullptr;
  TLabel *lbNervous = nullptr, *lbNervousYel = nullptr, *lbNervousState = nullptr,
         *lbNervousDone = nullptr, *lbNervousDoneYel = nullptr;
  TImage* imNervous = nullptr;
  TProgressBar* NervousSpeedBar = nullptr;
  int DealCount = 0;
  int GameScore = 0;
  int GameType = 0;
  bool MeetingOn = false;
  int BackLetterKind = 1;
  TNervous* NervousSheet = nullptr;
  TNervousMatching* MatchingSheet = nullptr;
  TNervousUncalled* UncalledSheet = nullptr;
  TSpeed* SpeedSheet = nullptr;
  TCrossToPic* CrossSheet = nullptr;
  // The card counts of rgNervous's items.
  std::vector<int> NervousCounts;
  void BuildCardGamePage();
  void SetUpCardGameKind();
  void ActivateCardGamePage();
  void CloseCardGamePage();
  bool CardGameCloseQuestion();
  void SetupCardGame();
  void AddGameCard(int Phrase, int Face, int Tag);
  void SetupCrossword();
  // The phrases whose pictures can be dealt, each picture (and field) once; the phrases whose
  // words can be dealt, each word once (OneWord: words without blanks only), in word order.
  void FilterCardPictures(std::vector<int>& Phrases);
  void FilterCardWords(std::vector<int>& Phrases, bool OneWord);
  // A phrase's word for a card: its own text without what surrounds the word.
  AnsiString CardWordOf(int Phrase);
  AnsiString CardPictureOf(int Phrase);
  // The phrase's picture field number: IFI (default -1) when it has an IFF tag, else -1.
  int CardFieldIndexOf(int Phrase);
  void btNervousStartClick(TObject* Sender);
  void btNervousFlashClick(TObject* Sender);
  void btNervousShowPicClick(TObject* Sender);
  void btNervousShowTextClick(TObject* Sender);
  void btNervousCloseClick(TObject* Sender);
  void rgNervousClick(TObject* Sender);
  void rgNervousGameTypeClick(TObject* Sender);
  void cbMeetingClick(TObject* Sender);
  void rgBackNumberClick(TObject* Sender);
  bool GameInProgress();
  bool ConfirmRestart();
  void SetCardCount(int N);
  void SetGameType(int T);
  void SetMeeting(bool On);
  void SetBackLetterKind(int K);
  void SetGameScore(int N);
  void PlayCurrentCardSound(TObject* Sender);
  void PlayCardSound(TObject* Sender);
  void CardTurnError(TObject* Sender);
  void CardTurnGood(TObject* Sender);
  void MatchingOver(int Score);
  void UncalledOver(int Score);
  void SpeedPointDown(TObject* Sender);
  void SpeedPointUp(TObject* Sender);
  void SpeedOver(TObject* Sender);
  void CrossCorrect(TData* Word);
  void CrossError(TData* Word);
  void ShowVerdict();
  // The verdict group of a score: 0 bad, 1 poor, 2 middling, 3 good, 4 excellent.
  static int VerdictGroup(int Kind, int Score, int CardCount);
  // The game type's offset from rgNervousGameType's item index.
  int GameTypeOffset() const;
  // The main player plays a media file's range, not waiting.
  void PlayOnMainPlayer(const AnsiString& File, int Start, int End);
  void PlayGameSound(int Index);
  // The window is being closed: no deal, prompt or sound starts any more.
  bool CardGameClosing() const;
  bool CardGameClosed = false;
  // The page's choices answer clicks only once its game is set up.
  bool CardPageReady = false;
  // A card's sound was opened on the main player, which then holds no media of its own.
  bool CardSoundPlayed = false;
  // Holds the games' closing check for as long as the window lives.
  std::shared_ptr<void> CardGameScope;

  // ==== pages: the play-bar pages (karuta reading 1, voice training 8) and the selection-play
  // page with its voice panel (2)
  TSpeedButton *sbClose = nullptr, *sbPlayBackward = nullptr, *sbReplay = nullptr,
               *sbPlayForward = nullptr, *sbPause = nullptr, *sbStop = nullptr,
               *sbPopupForPlay = nullptr, *sbAutoPause = nullptr, *sbShowImage = nullptr,
               *sbShowText = nullptr, *sbCardReNew = nullptr;
  TLabel* lbKaruta = nullptr;
  TPanel* pnDlgImage = nullptr;
  TMemo* mmText = nullptr;
  TSpeedButton *sbSelPlayClose = nullptr, *sbSelPlay = nullptr, *sbSelStop = nullptr,
               *SpeedButton13 = nullptr, *sbHelp = nullptr, *tbSelPlayUndo = nullptr,
               *sbSelPlaySize = nullptr;
  TLabel *lbSelStartPlay = nullptr, *lbSelEndPlay = nullptr, *lbPlayTime = nullptr,
         *lbSelPlay = nullptr;
  TTrackBar *tbSelStart = nullptr, *tbSelEnd = nullptr;
  TUpDown *udSelStart = nullptr, *udSelEnd = nullptr;
  TEdit *edSelStart = nullptr, *edSelEnd = nullptr;
  TPanel* tbVoiceRecord = nullptr;
  TSpeedButton *sbVoiceRecording = nullptr, *sbVoiceRecSelTime = nullptr,
               *sbVoiceRecPlay = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
               *tbSaveRecord = nullptr, *SpeedButton8 = nullptr, *ToolButton64 = nullptr;
  TLabel* lbVoiceRecord = nullptr;
  TCheckBox* cbQuarity = nullptr;
  void BuildPlayBarPage();
  void BuildSelPlayPage();
  // Kind steps of the three pages.
  void SetUpPlayBarKind();
  void ShowPlayBarKind();
  void ActivatePlayBarKind();
  // The activation step has run for this showing: a box (the save dialog) re-activates the
  // window, which must not put back the selection the learner narrowed.
  bool PlayBarPageReady = false;
  void ShowSelPlayKind();
  bool KarutaMayClose();
  // Whether the page's player (the model voice's) has wave data.
  bool SelPlayerHasWaveData();
  // The play bar.
  void acPlayExecute(TObject* Sender);
  void acPrevExecute(TObject* Sender);
  void acNextExecute(TObject* Sender);
  void StepPlayBar(bool Forward);
  void ShowCurrentItem();
  void sbPopupForPlayClick(TObject* Sender);
  void pmDiaologuePopup(TObject* Sender);
  void PlayListItemClick(TObject* Sender);
  void sbShowImageClick(TObject* Sender);
  void sbShowTextClick(TObject* Sender);
  void sbCardReNewClick(TObject* Sender);
  // Keys of the play-bar and selection pages: true when the key was theirs.
  bool PlayBarKeyDown(WORD Key, TShiftState Shift);
  bool PlayBarKeyPress(char Key);
  void PlayBarKeyUp(WORD Key);
  // The lent picture field zooms with the wheel.
  bool PlayBarMouseWheel(bool Down, TShiftState Shift, const TPoint& MousePos);
  // The selection page and the voice panel.
  void sbSelPlayClick(TObject* Sender);
  void TrySelStartAdjust(int Value);
  void TrySelEndAdjust(int Value);
  void UpdatePlayTime();
  void tbSelPlayUndoClick(TObject* Sender);
  void SelHistoryClick(TObject* Sender);
  void sbVoiceRecordingMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y);
  void sbVoiceRecordingMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
  void TimedRecordClick(TObject* Sender);
  void sbVoiceRecPlayClick(TObject* Sender);
  void tbSaveRecordClick(TObject* Sender);
  // The name a saved recording is offered under: the practice text's first line (at most 20
  // bytes, whole characters) or "新規録音", and the time in square brackets.
  static AnsiString ProposedRecordName(const AnsiString& FirstLine, TDateTime Time);
  void pnVoiceTrainingResize(TObject* Sender);
  void ToolButton64Click(TObject* Sender);
  void sbSelPlaySizeClick(TObject* Sender);
  bool PlayBarBusy = false;

  // ==== the seam: what callers set and read
  // ==== pages: the reading history (kind 22, and the list of the reading window)
  TPanel* pnReadListBar = nullptr;
  TSpeedButton *ToolButton51 = nullptr, *tbBackToReading = nullptr, *ToolButton54 = nullptr,
               *ToolButton55 = nullptr, *tbRefreshLanReadingData = nullptr;
  TLabel *lbReadListUser = nullptr, *lbReadListCD = nullptr;
  TComboBox *cbReadList = nullptr, *cbReadCDList = nullptr;
  TListView* lvReadList = nullptr;
  int ReadListSortColumn = 0;
  bool ReadListSortDescending = false;
  // The reading window's width and left edge when its list was shown.
  int ReadingWindowWidth = 0, ReadingWindowLeft = 0;
  void BuildReadListPage();
  // The current learner's reading history of the open disc; '' when either is missing or is no
  // folder name of its own.
  AnsiString ReadListPath() const;
  void LoadReadList(bool RefillFilters);
  // The list page brought up (inside the reading window, or as kind 22).
  void ShowReadListPage();
  void tbBackToReadingClick(TObject* Sender);
  void ToolButton54Click(TObject* Sender);
  void ToolButton55Click(TObject* Sender);
  void cbReadListChange(TObject* Sender);
  void lvReadListColumnClick(int Column);

  // ==== pages: the reading measurement (kind 17)
  TPanel *tbReading = nullptr, *pnReadingPace = nullptr, *pnReadingPlay = nullptr,
         *pnReadingText = nullptr;
  TGroupBox* gbReadingRange = nullptr;
  TComboBox *cbReadingFrom = nullptr, *cbReadingTo = nullptr;
  TLabel *lbReadingFrom = nullptr, *lbReadingTo = nullptr, *lbReading = nullptr,
         *lbReadingSkip = nullptr, *lbReadingUser = nullptr, *lbReadingTime = nullptr,
         *lbReadingPlayButtons = nullptr;
  TSpeedButton *sbPIVariable = nullptr, *sbPISlow = nullptr, *sbPINormal = nullptr,
               *sbPIRapid = nullptr, *sbPIOff = nullptr, *sbPISkip = nullptr,
               *sbReadingMyPace = nullptr;
  TTrackBar* tbReadingSkip = nullptr;
  TSpeedButton *tbReadingStart = nullptr, *tbReadingStop = nullptr, *tbReadingCancel = nullptr;
  TSpeedButton *ToolButton47 = nullptr, *sbReadingPlayBack = nullptr, *sbReadingPlayHere = nullptr,
               *sbReadingPlayNext = nullptr, *sbReadingPlayStop = nullptr;
  TSpeedButton *ToolButton2 = nullptr, *ToolButton38 = nullptr, *tbMute = nullptr,
               *ToolButton58 = nullptr, *sbReadingTool = nullptr, *SpeedButton21 = nullptr;
  TSpeedButton *tbReadingCursor = nullptr, *tbReadingUnderline = nullptr, *tbCoverUp = nullptr,
               *tbPullUp = nullptr;
  TImage* imReading = nullptr;
  TPopupMenu* pmReadingTool = nullptr;
  // The monitor's main-text editor while the page holds it.
  TNewULEdit* ReadingEdit = nullptr;
  int RangeFrom = -1, RangeTo = -1;
  std::uint32_t ReadingStartTick = 0;
  // The text handed to the monitor for the range, before any mark (the judge compares with it).
  AnsiString ReadingHandedText;
  bool ReadingFirstActivation = true;
  // The last measurement's phrase breaks: correct, missed, wrong, and the match.
  int BreaksCorrect = 0, BreaksMissed = 0, BreaksWrong = 0, PhrasingMatch = 0;
  void BuildReadingPage();
  void SetUpReadingPage();
  void ShowReadingPage();
  void ActivateReadingPage();
  void CloseReadingPage();
  void FillReadingRanges();
  void cbReadingRangeChange(TObject* Sender);
  void PrepareReadingRange();
  void SelectPace(TSpeedButton* Button);
  void UpdatePaceLabel(int Tempo);
  int ChosenTempo() const;
  void tbReadingStartClick(TObject* Sender);
  void tbReadingStopClick(TObject* Sender);
  void tbReadingCancelClick(TObject* Sender);
  void StartReadingPlayback(int Tempo);
  // Step 1 of stopping and cancelling: playback, clock, volume and buttons back to idle.
  void EndReadingMeasurement();
  void sbReadingPlayNextClick(TObject* Sender);
  void sbReadingPlayBackClick(TObject* Sender);
  void sbReadingPlayHereClick(TObject* Sender);
  void tbMuteClick(TObject* Sender);
  void ShowMuteState();
  void ReadingTick();
  bool ReadingKeyPress(char& Key);
  bool ReadingKeysLive() const;
  // Judges the learner's marks in the editor, shows them and writes the phrasing record.
  void JudgeReadingBreaks();
  bool WritePhrasingRecord(const std::vector<int>& Phrases, const std::vector<char>& Results,
                           const std::vector<AnsiString>& WrongWords);
  void AppendReadingRecord(int Words, int Ms);
  // The phrase of the open title that holds a position of the joined text; -1 none.
  int PhraseAtTextPos(int Pos) const;
  void ShowPhraseCard(int X, int Y);
  void ReadingEditMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Group labels: "%D: " and the range texts, cut to a pixel width.
  AnsiString ReadingRangeLabel(int Group) const;
  void ArrangeReadingWindow(int How);
  void FollowPlayer(bool On);
  // The wheel over the enabled editor scrolls it one line (a screen point); true when taken.
  bool ReadingWheel(bool Down, const TPoint& Screen);

  // ---- poster board page (kind 28)
  // The page set: one card layer and one image layer per tab of pcPoster; the last tab is always
  // the add tab ("追加", Tag -1).
  TPosterSheets* PosterSheets = nullptr;
  // The layers this window made for its pages (the page set only refers to them).
  std::vector<std::unique_ptr<TInOutImages>> PosterLayers;
  // The state of each page (by its index) when it was last saved or opened.
  std::map<int, std::uint64_t> PosterPagesSaved;
  // What the material list holds now (a folder, a text file or a material title); empty forces
  // the next choice of a store node to load again.
  AnsiString MaterialSource;
  // One line per material title node: the disc's vcd.ini, "=", the title file; the node as the
  // line's object.
  TStringList* MaterialTitles = nullptr;
  bool TopPenActive = false;
  // The screen-capture camera runs.
  bool CameraModeOn = false;
  // The hover timer's action and the control it waits on.
  TAction* HoverAction = nullptr;
  TControl* HoverControl = nullptr;
  // Where the left button went down on the material tree.
  int TreeDragStartX = 0, TreeDragStartY = 0;
  // Controls of the page.
  TPageControl* pcPoster = nullptr;
  TTabSheet* tsAddPosterSheet = nullptr;
  TPanel *pnPoster = nullptr, *pnChara = nullptr, *pnImageTreeView = nullptr,
         *pnImageTreeViewBtn = nullptr, *pnPosterOpeHint = nullptr;
  TSpeedButton *sbPosterOpe = nullptr, *sbPenBase = nullptr, *sbPenTop = nullptr,
               *sbCamera = nullptr, *sbClosePoster = nullptr, *SpeedButton11 = nullptr;
  TScrollBox *sbPoster = nullptr, *sbCharactors = nullptr;
  TBevel* bvPosterOp = nullptr;
  TImage* imPoster = nullptr;
  TSplitter* spCharactors = nullptr;
  TTreeView* tvCharactors = nullptr;
  TListBox* lbCharactors = nullptr;
  TCoolBar *cbPosterOpe = nullptr, *cbPosterImageOpe = nullptr;
  TToolBar *tbPostCard = nullptr, *tbPostImage = nullptr, *tbPostPen = nullptr,
           *tbPostPage = nullptr, *ToolBar12 = nullptr;
  TToolButton *tbPostPageSeparator = nullptr, *tbDrawColor = nullptr, *tbDrawPenSize = nullptr,
              *tbImageRotate = nullptr, *tbImageBigger = nullptr, *miFreeze = nullptr,
              *ToolButton86 = nullptr, *tbLinkAppli = nullptr, *ToolButton85 = nullptr,
              *ToolButton84 = nullptr, *ToolButton83 = nullptr, *ToolButton80 = nullptr,
              *ToolButton78 = nullptr;
  TTimer* tmMouseMov = nullptr;
  // The tool buttons whose hint is their own rather than their action's.
  std::vector<std::pair<TControl*, AnsiString>> PosterButtonHints;
  // The cards' button glyphs: the sound (9) and the flip (13).
  std::unique_ptr<TImageList> ImageList1;
  // The page's actions (their pictures from the main window's title images) and the material
  // tree's.
  TActionList *alPoster = nullptr, *alChara = nullptr;
  TAction *acCardShowPic = nullptr, *acCardShowText = nullptr, *acCardTurnBack = nullptr,
          *acCardRealign = nullptr, *acCardChange = nullptr, *acCardAllIn = nullptr,
          *acCardAllOut = nullptr, *acCardGuessPP = nullptr, *acCardGuessPT = nullptr,
          *acCardCopyOff = nullptr, *acCardBigger = nullptr, *acSmaller = nullptr,
          *acAllCardsToImage = nullptr;
  TAction *acImageAllIn = nullptr, *acImageAllOut = nullptr, *acImageAlign = nullptr,
          *acImageBigger = nullptr, *acImageSmaller = nullptr, *acImageCopyOff = nullptr,
          *acImageFieldClear = nullptr;
  TAction *acDrawErase = nullptr, *acDrawUndo = nullptr, *acDrawRedo = nullptr,
          *acDrawToImage = nullptr, *acDrawColor = nullptr, *acDrawPenSize = nullptr,
          *acDrawColorDialog = nullptr;
  TAction *acImageSave = nullptr, *acImageOpen = nullptr, *acPageDel = nullptr;
  TAction *acInOutImageCopy = nullptr, *acInOutImageInitial = nullptr, *acInOutImageRL = nullptr,
          *acInOutImageUD = nullptr, *acInOutImageRT180 = nullptr, *acInOutImageRT90 = nullptr,
          *acInOutImageRT270 = nullptr, *acInOutImageRT = nullptr, *acFreeze = nullptr,
          *acThaw = nullptr, *acInOutImageBringToFront = nullptr,
          *acInOutImageSendToBack = nullptr, *acInOutImageOut = nullptr,
          *acInOutImageAllOut = nullptr, *acImageCloseUp = nullptr,
          *acInOutMakeImageFromCaption = nullptr, *acImageToFile = nullptr,
          *acInOutImageSound = nullptr, *acInOutImageDelRec = nullptr,
          *acInOutImageOpenLinkAppli = nullptr, *acInOutImageOpenLinkAppliOff = nullptr;
  TAction *acPosterOpeMouseMove = nullptr, *acImageTreeViewBtnMouseMove = nullptr;
  TAction *acStorageChangeName = nullptr, *acStorageCreate = nullptr,
          *acStorageDelete = nullptr, *acTextEdit = nullptr, *acTextCreate = nullptr,
          *acOpenFolder = nullptr, *acDropMedia = nullptr;
  // Building, set-up, first activation, closing.
  void BuildPosterPage();
  void BuildPosterActions();
  void BuildPosterToolBars();
  void SetUpPosterPage();
  void ActivatePosterPage();
  void ClosePosterPage();
  bool PosterCloseQuestion();
  // Whether a page holds images, strokes or cards that it did not hold so when it was last saved
  // or opened.
  bool PosterBoardHasUnsavedContent();
  // A page's pictures on its poster, its cards and its pen strokes, as one number.
  std::uint64_t PosterPageState(int Index) const;
  // The page, as it is now, is what its file holds: saved, or opened.
  void PosterPageSaved(int Index);
  // The page set.
  void AddPosterPage();
  TPoster* CurrentPoster() const;
  TInOutImages* CurrentImages() const;
  void pcPosterChange(TObject* Sender);
  void acPageDelExecute(TObject* Sender);
  // Whether a page holds images on its poster, a visible stroke on either pen layer, or cards.
  bool PosterPageHasContent(int Index) const;
  // Pen layers.
  void sbPenBaseClick(TObject* Sender);
  void SelectPenLayer(bool Top);
  void SetPenColor(TColor Color);
  // The two hover tool bars and the material tree's two sizes.
  void ShowPosterBar(bool Show);
  void PosterImageOperation(bool Show);
  void ShowImageBar(TObject* Sender);
  void sbPosterOpeClick(TObject* Sender);
  void sbPosterOpeMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PosterOpeBarMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void cbPosterOpeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void cbPosterImageOpeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y);
  void ExpandMaterialTree(bool Expand);
  void pnImageTreeViewResize(TObject* Sender);
  void pnImageTreeViewBtnClick(TObject* Sender);
  // The hover timer: Action runs once the pointer has rested Ms on Control.
  void StartHoverTimer(TControl* Control, int Ms, TAction* Action);
  void HoverTimer(TObject* Sender);
  void UpdatePosterActions();
  void sbClosePosterClick(TObject* Sender);
  void SetCameraMode(bool On);
  // The tray shows while the page in use holds cards, whichever page it is, so that no card
  // waits there out of sight (outside the camera mode).
  void UpdatePosterTray();
  void sbPosterResize(TObject* Sender);
  // The frame's rows for the page: keys, wheel, the hook's mouse moves and dropped files.
  bool PosterKeyDown(WORD Key, TShiftState Shift);
  bool PosterWheel(bool Down, const TPoint& Screen);
  void PosterMouseAway(const TPoint& Screen);
  bool PosterDroppedFiles(TMsg& Msg);
  // Each helper part wires its own controls and handlers into the page from these.
  void WirePosterFiles();
  void WirePosterMaterial();
  void WirePosterActions();
  void WirePosterMedia();
  // Handlers the page's layers call, filled by the parts that own them.
  void PlayPosterMedia(TObject* Sender);
  void PosterCardToImage(TObject* Sender);
  void CardHelpClick(TObject* Sender);
  void OpenLinkedFile(TObject* Sender);
  void PosterDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                      bool& Accept);
  void PosterDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  // Brings outside files onto the page (Target: the picture they attach to, or none); Report
  // tells what could not be brought in (empty: everything went).
  void ImportFiles(TStringList* Files, TSoundRotateImage* Target, AnsiString& Report);
  // The screen-capture part of the camera mode.
  void SwitchCameraMode(bool On);

  // ---- poster board: media panel and screen capture
  // The floating media panel: the video's display over a strip of buttons, grip and volume.
  TPanel* pnMediaPanel = nullptr;
  TOrvaVideoPlayer* pnMediaDisplay = nullptr;
  TPanel* pnMediaCTRL = nullptr;
  TSpeedButton *SpeedButton29 = nullptr, *SpeedButton28 = nullptr, *SpeedButton27 = nullptr,
               *SpeedButton25 = nullptr;
  TImage* imMediaDisplay = nullptr;
  TTrackBar* tbMediaVol = nullptr;
  TTimer* tmPlayPosBar = nullptr;
  // The panel's smallest size: the control strip alone.
  int MediaPanelMinWidth = 0, MediaPanelMinHeight = 0;
  // The board opened files of its own on the main player; what the player showed its video in
  // and whether it had the title's entry open, given back when the board ends.
  bool PosterMediaOpened = false;
  TMediaDisplay* SavedMainDisplay = nullptr;
  TOrvaVideoPlayer* SavedMainVideoPanel = nullptr;
  bool SavedMainWasOpen = false;
  // The camera (its mode is CameraModeOn above): the 30 ms timer, the guide shown on the strip
  // meanwhile, and a capture running.
  bool CameraCapturing = false;
  TTimer* tmCamera = nullptr;
  TLabel* lbCamera = nullptr;
  void BuildMediaPanel();
  void tmPlayPosBarTimer(TObject* Sender);
  void SpeedButton25Click(TObject* Sender);
  void SpeedButton27Click(TObject* Sender);
  void SpeedButton28Click(TObject* Sender);
  void SpeedButton29Click(TObject* Sender);
  void pnMediaCTRLMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void imMediaDisplayMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
  void tbMediaVolChange(TObject* Sender);
  void pnMediaDisplayResize(TObject* Sender);
  // When the board ends: the main player is given back to the title as it was.
  void EndPosterMedia();
  void BuildCamera();
  void sbCameraClick(TObject* Sender);
  void tmCameraTimer(TObject* Sender);
  void AddCapturedImage(TBitmap* Bitmap);
  // ---- poster board: material store
  // The material tree's pop-up menu, with the picture-import submenu whose folder entries follow
  // its separator.
  TPopupMenu* pmCharactors = nullptr;
  TMenuItem *miDropMediaFrom = nullptr, *miDropMediaFromSepa = nullptr;
  // A text file of the store is open in the editor: its node loads again when the board is active.
  bool MaterialReloadPending = false;
  void tvCharactorsChange(TObject* Sender, TTreeNode* Node);
  void tvCharactorsDblClick(TObject* Sender);
  void tvCharactorsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void tvCharactorsMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void tvCharactorsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                            bool& Accept);
  void tvCharactorsDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void LoadMaterialFolder(const AnsiString& Source);
  // The edited text file's node loaded again (the board is active after the editor).
  void ReloadMaterialWhenActive();
  void pmCharactorsPopup(TObject* Sender);
  void RebuildDropMediaFromMenu();
  void DropMediaFromClick(TObject* Sender);
  void acStorageCreateExecute(TObject* Sender);
  void acStorageChangeNameExecute(TObject* Sender);
  void acStorageDeleteExecute(TObject* Sender);
  void acTextEditExecute(TObject* Sender);
  void acTextCreateExecute(TObject* Sender);
  void acOpenFolderExecute(TObject* Sender);
  void lbCharactorsDblClick(TObject* Sender);
  // The selected text lines placed on the poster from the pointer (or a poster point) up-left.
  void PlaceSelectedTexts();
  void PlaceSelectedTextsAt(int X, int Y);
  void PlaceMaterialText(int Line, int X, int Y);
  // The two open dialogs (pictures into the store; files linked to the target picture).
  void ImportPicturesFrom(const AnsiString& Folder);
  void ImportLinkFrom(const AnsiString& Folder);
  void ImportFromDialog(const AnsiString& Folder, bool Pictures);
  // Both dialogs show the folders they come to as thumbnails (the sender is the dialog's window).
  void FolderChangeThumbnails(TObject* Sender);
  void tbLinkAppliMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void LinkMenuClick(TObject* Sender);
  // ---- poster board: tool actions
  // The pen's colour dialog ("任意の色から選ぶ").
  TColorDialog* ColorDialog1 = nullptr;
  // The card actions with logic of their own.
  void acCardGuessPPExecute(TObject* Sender);
  void acCardGuessPTExecute(TObject* Sender);
  void acAllCardsToImageExecute(TObject* Sender);
  // A card as a picture on the poster (the card menu's "イメージに変換"); the image's index or -1.
  int CardToImage(TPosterCard* Card);
  // The pen layer's writing as a picture on the poster, centred where it was; the layer keeps its
  // strokes. The image's index or -1.
  int WritingToImage(TWritingImage* Pen);
  void acDrawToImageExecute(TObject* Sender);
  // The owner-drawn pen menus and the colour dialog.
  void acDrawColorExecute(TObject* Sender);
  void acDrawPenSizeExecute(TObject* Sender);
  void acDrawColorDialogExecute(TObject* Sender);
  void PenColorClick(TObject* Sender);
  void PenSizeClick(TObject* Sender);
  void PenColorDrawItem(TObject* Sender, TCanvas* Canvas, const TRect& Rect, bool Selected);
  void PenSizeDrawItem(TObject* Sender, TCanvas* Canvas, const TRect& Rect, bool Selected);
  // The image tool bar's rotate and scale menus, and the turn by an asked angle.
  void tbImageRotateMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void tbImageBiggerMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ScaleImageClick(TObject* Sender);
  void acInOutImageRTExecute(TObject* Sender);
  void acFreezeExecute(TObject* Sender);
  void acThawExecute(TObject* Sender);
  // Trimming, saving the picture, removing the media and the link of the target picture.
  void acImageCloseUpExecute(TObject* Sender);
  void acImageToFileExecute(TObject* Sender);
  void acInOutImageDelRecExecute(TObject* Sender);
  void acInOutImageOpenLinkAppliOffExecute(TObject* Sender);
  // The board's help page at an anchor ('' its top).
  void ShowPosterHelp(const AnsiString& Anchor);

  // ---- poster board: page files
  // Saves the active page as a page file with its preview (pen writing saved as pictures), and
  // opens page files chosen in the page browser into the active page or a new one.
  void acImageSaveExecute(TObject* Sender);
  void acImageOpenExecute(TObject* Sender);

  void SetMessageText(const AnsiString& Text) override;
  void SetInput(const AnsiString& Text) override;
  AnsiString Input() const override;
  int ShowModal() override;
  void SetCaption(const AnsiString& Caption) override;
  void SetButtons(unsigned Flags) override;
  void SetHelp(const AnsiString& Page, const AnsiString& Anchor) override;
  void SetCheck(const AnsiString& Caption, bool State) override;
  bool CheckState() const override;
  void SetUsingMode(int Mode) override;
  AnsiString SelectedLearner() const override;
  void SetFullScreen(bool BorderIcons) override;
  void SetCards(TPlayCards* Cards) override;
  void SetPackage(TPlayPackage* Pkg) override;
  void SetTexts(const AnsiString& Main, const AnsiString& Sub) override;
  void SetBounds(int Left, int Top, int Width, int Height) override;
  void GetBounds(int& Left, int& Top, int& Width, int& Height) const override;
  void SetSelectedTitles(const TStringList& Files) override;
  int GatherSortCount() const override;
  void SetGatherSort(int Index) override;
  int GatherSort() const override;
  void SetSizeable() override;
  void SetWordList(const TStringList& Words) override;
  void GatherAndConfirm() override;
  const TPlayCards* GatheredCards() const override;
  TWinControl* PictureHost() override;
  void ShowImageButton(bool Visible) override;
  void SetSelectionPlayer(TOrvaMediaPlayer* Player) override;
  void SetSelStart(int Pos) override;
  void SetSelEnd(int Pos) override;
  bool MeasuresReading() const override;
  void SetKarutaCounter(const AnsiString& Text) override;
  bool IsActiveForm() const override;
  void SetBackupPackage(TPlayPackage* Pkg) override;
  void SetMaximizeBox() override;

private:
  void BuildFrame();
  // Gives back what the window borrowed (the board and its bar, the message hook): once,
  // whichever way the window goes.
  void GiveBackLoans();
  IMainWindow* Main = nullptr;
  IMonitor* Monitor = nullptr;
  std::unique_ptr<TMessageHookScope> Hook;
  bool BoardLent = false;
  bool ReadingMeasurement = false;
};
