#pragma once
// The search window: finds phrases in the title files of the open disc or of every virtual disc,
// lists the hits grouped by disc, folder and title with the searched words highlighted, and plays
// them itself with a margin around each phrase, showing the phrase's picture or video.
//
// Declared once here; the concerns live in their own files: building the controls
// (SearchBuild.cpp), the search itself (SearchRun.cpp), the discs it can reach and the tree's
// marks (SearchDiscs.cpp), drawing the hits (SearchDraw.cpp), playing them (SearchPlay.cpp) and
// what its callers ask of it (SearchCalls.cpp).
#include "platform/gfx/Colors.h"
#include "platform/ui/Forms.h"
#include "search/search/SearchMatch.h"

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
class TExtraImage;
class TGroupBox;
class TImage;
class TImageList;
class TLabel;
class TMenuItem;
class TOrvaMediaPlayer;
class TOrvaVideoPlayer;
class TPageControl;
class TPanel;
class TPlayCardList;
class TPlayPackage;
class TPopupMenu;
class TProgressBar;
class TProgressForm;
class TRadioButton;
class TRadioGroup;
class TSearchedCards;
class TSpeedButton;
class TStringList;
class TTabSheet;
class TTimer;
class TToolBar;
class TToolButton;
class TTrackBar;
class TTreeNode;
class TTreeView;
class TCustomDrawState;
struct TPlayCardItem;
struct TSearchedCardItem;
struct TSearchConditions;

// Images of the hit tree.
enum TSearchNodeImage {
  sniDisc = 0,
  sniFolder = 1,
  sniTitle = 2,
  sniAwayNow = 3,      // a hit whose disc went away after the search
  sniPlayable = 4,
  sniAway = 5,         // a hit whose disc was out of reach at search time
  sniChecked = 6,      // state images
  sniUnchecked = 7,
  sniUnplayable = 8,   // background music, or no media
  sniVideo = 9,
};

// Draws runs of a caption one after another from a point, the highlighted ones on their colour.
void PaintHighlightSegments(TCanvas* Canvas, int X, int Y, TColor TextColor,
                            const std::vector<THighlightSegment>& Segments, TColor Highlight);
// Cuts the caption and paints it.
void DrawHighlightedText(TCanvas* Canvas, const TPoint& At, TColor TextColor, unsigned Flags,
                         const AnsiString& Words, const AnsiString& Caption, TColor Highlight);

class TFrmSearch : public TForm {
public:
  TFrmSearch(TComponent* AOwner, IMainWindow* Main, IMonitor* Monitor);
  ~TFrmSearch() override;

  // ---- what the callers use
  void SetCurrentDisc(const AnsiString& Code);
  void SetOpenMode(int Mode);
  void SetSearchWord(const AnsiString& Word);
  void SetPhrasingPanel(bool Open);
  void SetConditions(const TSearchConditions& Conditions);
  TSearchConditions Conditions() const;
  void SetWords(const AnsiString& Word1, const AnsiString& Word2);
  void SetStatusText(const AnsiString& Text = AnsiString());

  // ---- playing (also the My Database page's)
  void PlayHit(const TSearchedCardItem* Hit);
  bool PlayRange(TOrvaMediaPlayer* Player, int Start, int End, double MillPerFrame);
  void Replay();
  void PlayNext();
  void PlayPrevious();
  void PlayNeighbour(bool Forward);
  void TogglePause();
  void ShowHitCard(TTreeNode* Node);
  // The media file of a hit phrase of a disc kind and its milliseconds per time unit.
  void HitMediaOf(int HitIndex, int DiscKind, AnsiString& MediaFile, double& MillPerFrame);
  void PlaySelectedOrNext();
  AnsiString HitContextText(const TSearchedCardItem& Hit);
  void ShowSearchPage(int Mode);
  void SetWindowCaption(const AnsiString& Text);

  // ---- state (read by the tests as the window's own code reads it)
  IMainWindow* MainWindow;
  IMonitor* Monitor;
  AnsiString CurrentDiscCode;
  unsigned char SearchRange = 0;
  unsigned char OpenMode = 0;
  bool Searching = false;
  bool StopScan = false;
  bool ConfirmedOver100 = false;
  AnsiString SearchWord1, SearchWord2;
  TStringList* HighlightWords = nullptr;
  bool SearchInMain = true, SearchInSub = false, SearchInComment = false, SearchInCast = false,
       SearchInTag = false, SearchInPicture = false;
  bool MatchCase = false;
  bool WholeWordHighlight = false;
  TPlayCardList* HitPhrases = nullptr;
  TStringList* HitDiscCodes = nullptr;
  TSearchedCards* SearchHits = nullptr;
  TSearchedCards* MyDbHits = nullptr;
  TStringList* AvailableDiscCodes = nullptr;
  TStringList* AvailableDiscFiles = nullptr;
  bool FirstShown = false;
  bool SavedResultOffered = false;
  TSearchPattern Pattern;
  // Playing.
  TOrvaMediaPlayer* SearchPlayer = nullptr;
  TOrvaVideoPlayer* SearchVideo = nullptr;
  TExtraImage* PictureView = nullptr;
  bool ShowPictures = false;
  int PausedEnd = 0;
  // The milliseconds per time unit of the hit played last, rounded.
  int PlayedMillPerFrame = 1000;
  static int CardFontSize;
  // A "next" or "previous" that found nothing starts again from the end it ran into.
  bool WrapNext = false, WrapPrevious = false;
  // Pages.
  int PageMode = 0;
  TSearchedCards* ActiveHits = nullptr;
  TTreeView* ActiveTree = nullptr;
  AnsiString WindowCaptionText;
  bool FullScreen = false;
  // The time the last Cancel was asked and when the scan noticed it (for the figures).
  unsigned CancelAskedTick = 0;

  // ---- controls
  TPageControl* pcSearch;
  TTabSheet *tsSearch, *tsMyDataBase, *tsVideo;
  TPanel* pnSearchTop;  // the conditions and tools above the result tree
  TPanel* pnMyDataBaseTop;
  TGroupBox* gbItemFilter;
  TComboBox *cbIFWord1, *cbIFWord2, *cbIFCond1, *cbIFCond2;
  TRadioButton *rbIFAnd, *rbIFOr;
  TButton* btStart;
  TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *sbTag, *sbTag2;
  TRadioGroup* rgSearchMode;
  TGroupBox* GroupBox1;
  TCheckBox *cbSearchInMainText, *cbSearchInSubText, *cbSearchInComment, *cbSearchInTag,
      *cbSearchInTack, *cbSearchInPic;
  TGroupBox* rgSearchCond;
  TCheckBox *cbIsUpper, *cbArchiveAny, *cbNotOnlyCanPlay, *cbMonitor, *cbMonitor2;
  TImage* imArchiveAny;
  TGroupBox* gbPhrasing;
  TToolBar* tbSearchTools;
  TToolButton *ToolButton21, *tbStop, *ToolButton29, *ToolButton28, *tbNodeOpen, *tbNodeClose,
      *tbToMyDatabase, *tbEdit, *ToolButton26, *ToolButton23;
  TTreeView* tvSearch;
  TTreeView* tvMyDataBase;
  TLabel* lbMyDataBaseInfo;
  TPanel* Panel5;
  TToolBar* tbVideo;
  TToolButton *ToolButton1, *tbPlayVideo, *ToolButton3, *ToolButton5, *ToolButton2, *ToolButton8,
      *ToolButton13, *ToolButton7, *tbVideoMenu, *tbFullAndAutoPlay;
  TPanel *pnSearchVideo, *pnVideoInTree, *pnOrvaMark;
  TPanel* pnStatusBar;
  TLabel *lbStatus, *lbPlayMargin, *lbItems;
  TComboBox* cbPlayMargin;
  TTrackBar* tbVolume;
  TProgressBar *ProgressBar1, *pbItems;
  TTimer* Timer1;
  TActionList* ActionList1;
  TAction *acGrepSearch, *acGrepCancel, *acIsUpper, *acNodeOpen, *acNodeClose;
  TImageList* ImageList1;
  TPopupMenu* pmVideoMenu;

  // ---- handlers
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void acGrepSearchExecute(TObject* Sender);
  void acGrepCancelExecute(TObject* Sender);
  void acIsUpperExecute(TObject* Sender);
  void acNodeOpenExecute(TObject* Sender);
  void acNodeCloseExecute(TObject* Sender);
  void cbIFWord1Change(TObject* Sender);
  void cbIFWord2Change(TObject* Sender);
  void cbIFWord1KeyPress(TObject* Sender, char& Key);
  void cbIsUpperClick(TObject* Sender);
  void rgSearchModeClick(TObject* Sender);
  void cbNotOnlyCanPlayClick(TObject* Sender);
  void cbMonitorClick(TObject* Sender);
  void tvSearchCustomDrawItem(TTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                              bool& DefaultDraw);
  void tvSearchDblClick(TObject* Sender);
  void tbStopClick(TObject* Sender);
  void tbVideoMenuClick(TObject* Sender);
  void VideoMenuOnClick(TObject* Sender);
  void ToolButton1Click(TObject* Sender);
  void pnSearchVideoResize(TObject* Sender);
  void tbVolumeChange(TObject* Sender);
  void Timer1Timer(TObject* Sender);

  // ---- the search's steps (SearchRun.cpp)
  // The folders the search walks, in order; false when the command ends here.
  bool ChooseSearchFolders(std::vector<AnsiString>& Folders);
  // Scans a disc's title folder under a new disc node.
  void ScanDisc(const AnsiString& Folder);
  // Scans one folder under the node; true when it added hits.
  bool ScanFolder(const AnsiString& Folder, TTreeNode* Node, bool DiscMarked);
  // Tests one phrase of a title; adds it when it is a hit.
  void TestPhrase(const TPlayPackage& Title, int Index, const AnsiString& Code, int Image,
                  TTreeNode* TitleNode, const AnsiString& TitleFile);
  AnsiString SearchedText(const TPlayCardItem& Phrase) const;
  AnsiString HitCaption(const TPlayCardItem& Phrase, int Index) const;
  // ---- reachable discs and marks (SearchDiscs.cpp)
  void CollectAvailableDiscs();
  void CollectVirtualDiscs(const AnsiString& Folder, int Kind);
  void RemarkHits();
  int DiscKindOf(const AnsiString& Code, AnsiString* DataFile = nullptr) const;
  // ---- tree walks
  bool IsPlayableNode(const TTreeNode* Node) const;
  const TSearchedCardItem* HitOfNode(const TTreeNode* Node) const;
  TTreeNode* NextPlayable(TTreeNode* From, bool Forward, bool IncludeFrom) const;
  void UpdateCounter();
  int MarginNumber() const;
  void ShowMainPage();

  // What a disc's data file says of its media, read once per search.
  struct TDataFileMedia {
    std::vector<AnsiString> Files;    // the files section's values in order
    std::vector<AnsiString> MillSec;  // the millsec section's values in order
  };
  const TDataFileMedia& DataFileMedia(const AnsiString& DataFile);

private:
  std::map<AnsiString, TDataFileMedia> mediaCache_;
  TProgressForm* progress_ = nullptr;
  // Where the scan stands, for the progress window's text.
  int hitsShown_ = -1;
};

// Where the searched fields and options of one opening are kept between two openings.
extern int SearchCardFontSizeDefault;
