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
class TCustomIniFile;
class TListView;
class TListItem;
class TListColumn;
class TSplitter;
class TMyFullScreenWindow;
class TSearchDropTarget;
class TEdit;
class TPanel;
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

// The first file of this name below the folder, depth first in directory order; '' when none.
// Walks the folder once and keeps what it saw for later look-ups of the same walk.
class TMediaFinder {
public:
  explicit TMediaFinder(const AnsiString& Folder) : folder_(Folder) {}
  AnsiString Find(const AnsiString& FileName);

private:
  AnsiString folder_;
  bool walked_ = false;
  std::map<AnsiString, AnsiString> first_;  // upper-cased name -> first path
};

// The save dialog of My Database: it borrows the search window's folder tree and file list.
class TSearchSaveDlg : public TForm {
public:
  explicit TSearchSaveDlg(TComponent* AOwner);
  TPanel *Panel1, *Host;
  TEdit* edSearchSaveDlg;
  TButton *btSave, *btCancel;
};

// The borderless window over the whole screen that takes the video panel in full screen.
class TMyFullScreenWindow : public TForm {
public:
  explicit TMyFullScreenWindow(TComponent* AOwner);
};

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
  void SetFullScreen(bool On);

  // ---- the last result and the settings (SearchSaved.cpp)
  static int ReadBoundedInt(TCustomIniFile& Ini, const AnsiString& Section, const AnsiString& Key,
                            int Default, int Lower, int Upper);
  AnsiString SavedResultFileName() const;
  void SaveResultLines(TStringList& Lines);
  bool LoadResultLines(const TStringList& Lines);
  void WriteSavedResult();
  bool ReadSavedResult();
  void ReadSettings();
  void WriteSettings();
  void SelectConditionNumber(TComboBox* List, int Condition);

  // ---- the result tree's tools (SearchTools.cpp)
  void CheckAllHits(int How);  // 0 all, 1 none, 2 reverse
  bool ToggleCheckAt(TTreeView* Tree, int X, int Y);
  AnsiString HitsCopyText(int Which);  // 0 checked, 1 unchecked, 2 all
  void CopyHits(int Which);
  void pmEditPopup(TObject* Sender);
  void tvSearchMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void sbTagClick(TObject* Sender);
  void CollectCastNames();
  void FillCastMenu(TPopupMenu* Menu, bool FromTag2);
  void cbSearchInTagClick(TObject* Sender);
  // The dropped text put into a word box; false when there was nothing to put.
  bool DropText(const AnsiString& Text, const TPoint& ClientPoint);
  void RegisterTextDrop();
  void RevokeTextDrop();
  void acCheckToNumersExecute(TObject* Sender);
  AnsiString CheckNumbersText(const TStringList& PhraseLines);

  // ---- My Database: folders and list files (SearchMyDb.cpp)
  AnsiString FindsDir() const;  // the folder "finds" of the program folder, with "\"
  AnsiString UntitledFileName() const;
  AnsiString ListNameOf(const AnsiString& File) const;  // the path below "finds", no extension
  AnsiString TreePath(TTreeNode* Node, char Separator = '\\') const;
  AnsiString DiskPath(TTreeNode* Node) const;
  void BuildMyFindsTree();
  void AddFolderNodes(TTreeNode* Node, const AnsiString& Folder);
  void ListFolder(TTreeNode* Node);
  void SortFileList();
  void tvMyFindsChange(TObject* Sender, TTreeNode* Node);
  void lvMyFindsColumnClick(TObject* Sender, TListColumn* Column);
  void Create2Click(TObject* Sender);
  void Name1Click(TObject* Sender);
  void miMyFindsDeleteClick(TObject* Sender);
  void miLvMyFindsDeleteClick(TObject* Sender);
  void miLvMyFindsNameClick(TObject* Sender);
  void miLvMyFindsCopyClick(TObject* Sender);
  void pmMyFindsFolderPopup(TObject* Sender);
  void pmLvMyFindsPopup(TObject* Sender);
  void tvMyFindsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                         bool& Accept);
  void tvMyFindsDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void DropListFiles(bool Move);
  void MoveFolderNode(TTreeNode* Dragged, TTreeNode* Target);
  // The open list follows its folder (at any depth) when that folder is renamed or moved.
  void FollowMovedFolder(const AnsiString& OldPath, const AnsiString& NewPath);
  void FollowMovedList(const AnsiString& NewPath);  // the open list's file renamed or moved
  void acSearchEditLoadExecute(TObject* Sender);
  void acSearchEditLoadAddExecute(TObject* Sender);
  void acSearchEditSaveExecute(TObject* Sender);
  void acSearchEditSaveAsExecute(TObject* Sender);
  bool SaveMyDatabaseAs(const AnsiString& FileName);
  bool AskSaveMyDatabase();
  void miSearchEditClick(TObject* Sender);
  void SetMyDbFileName(const AnsiString& FileName);
  void SetMyDbModified(bool Modified);
  void UpdateMyDbCaption();
  std::vector<TListItem*> SelectedFileRows() const;

  // ---- My Database: the hit list (SearchMyDbList.cpp)
  void LoadMyDbTree(TSearchedCards* Hits, TTreeView* Tree);
  int MediaCheck(AnsiString& Path, int MediaType);
  bool MediaFileExists(const AnsiString& Path);
  void UpdateCheckCounter();
  void tvMyDataBaseMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void tvMyDataBaseChange(TObject* Sender, TTreeNode* Node);
  void tvMyDataBaseDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                            bool& Accept);
  void tvMyDataBaseDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void pmSearchEditPopup(TObject* Sender);
  void CheckAllNodes(int How);  // 0 all, 1 none, 2 reverse
  std::vector<TTreeNode*> TickedNodes() const;
  AnsiString TickedHitLines() const;
  void acCheckCopyExecute(TObject* Sender);
  void acCheckTearExecute(TObject* Sender);
  void acCheckCopyAddExecute(TObject* Sender);
  void acCheckDeleteExecute(TObject* Sender);
  void acPasteExecute(TObject* Sender);
  void acEditTextExecute(TObject* Sender);
  void acInfomationExecute(TObject* Sender);
  void acAllUndoExecute(TObject* Sender);
  void acCheckCopyAsTextExecute(bool WithDisc);
  // Moves the node at S to before the node at T (positions before the move).
  void MoveMyDbNode(int S, int T);
  void ToolButton11Click(TObject* Sender);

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
  // The hidden statistics panel's twelve ranges, kept as read.
  int PhraseStats[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  TRect SettingsBounds;
  TStringList* CastList = nullptr;
  bool CastMenuFromTag2 = false;
  bool HandlingDrop = false;
  TSearchDropTarget* DropTarget = nullptr;
  // My Database.
  AnsiString ListedFolder;
  bool MyDbModified = false;
  AnsiString MyDbFileName;
  bool MyDbTreeBuilt = false;
  TTreeNode* DropTargetNode = nullptr;
  TStringList* DropFiles = nullptr;
  int FileSortColumn = 0;
  bool FileSortDescending = false;
  AnsiString EditBuffer;
  bool SaveDialogOpen = false;
  TMyFullScreenWindow* FullScreenHost = nullptr;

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
  TLabel *lbStatus, *lbPlayMargin, *lbPlayMargin2, *lbItems;
  TComboBox* cbPlayMargin;
  TTrackBar* tbVolume;
  TProgressBar *ProgressBar1, *pbItems;
  TTimer* Timer1;
  TTimer* AutoAdvance = nullptr;
  TActionList* ActionList1;
  TAction *acGrepSearch, *acGrepCancel, *acIsUpper, *acNodeOpen, *acNodeClose;
  TImageList* ImageList1;
  TPopupMenu* pmVideoMenu;
  // The result tree's tools.
  TPopupMenu *pmEdit, *pmCast;
  TMenuItem *miSelectOnly, *miUnSelectOnly, *miAll, *N4, *Off1, *Rev1, *miSearchEdit;
  TToolButton* tbToMyDatabase3;
  // My Database.
  TPanel* pnMyFinds;
  TTreeView* tvMyFinds;
  TSplitter *spMyFinds, *spMyDataBase;
  TListView* lvMyFinds;
  TToolBar *tbMyDataBase, *ToolBar1;
  TToolButton *ToolButton17, *ToolButton37, *ToolButton24, *tbSearchedEditFolder,
      *tbSearchedEditFile, *ToolButton33, *tbSearchEdit, *ToolButton11, *ToolButton12,
      *ToolButton15, *ToolButton16;
  TPopupMenu *pmMyFindsFolder, *pmLvMyFinds, *pmSearchEdit, *pmDropFiles;
  TMenuItem *Create2, *Name1, *miMyFindsDelete, *Save1, *saveAs1, *miLvMyFindsOpen,
      *miLvMyFindsInsert, *miLvMyFindsCopy, *miLvMyFindsName, *miLvMyFindsDelete, *miCopyText;
  TAction *acSearchEditSave, *acSearchEditSaveAs, *acSearchEditLoad, *acSearchEditLoadAdd,
      *acDropCopyFile, *acDropMoveFile, *acCheckAllOn, *acCheckAllOff, *acCheckRev, *acCheckCopy,
      *acCheckTear, *acCheckCopyAdd, *acCheckDelete, *acPaste, *acEditText, *acCheckToNumers,
      *acCheckCopyAsText, *acCheckCopyAsText2, *acInfomation, *acAllUndo;

  // ---- handlers
  void FormCreate(TObject* Sender);
  void BuildToolsAndMyDatabase();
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
  void SearchPlayerNotify();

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
  std::unique_ptr<TMediaFinder> mediaFinder_;
  std::map<AnsiString, bool> mediaKinds_;    // extension -> video
  std::map<AnsiString, bool> mediaFolders_;  // folder -> there
  TProgressForm* progress_ = nullptr;
  // Where the scan stands, for the progress window's text.
  int hitsShown_ = -1;
};

// Where the searched fields and options of one opening are kept between two openings.
extern int SearchCardFontSizeDefault;

// ---- the result tree's tools, as pure steps (the tests hold them to their tables)

// The field text of a copied hit from its phrase line (millisecond format): with a main text
// "cast, main, sub, comment, tag", without one "cast, comment, sub, tag", tab-separated.
AnsiString HitFieldText(const AnsiString& CardLine);
// The captions of the cast menu's sub-menus ("1 - 33", "34 - 34"); empty below 34 names.
std::vector<AnsiString> CastMenuGroups(int Count);
// Where dropped text goes: 2 into the second word box, 1 into the first.
int DropTextTarget(bool OnWord2, bool Word1HasText);
// One entry of the number list: the phrase list's lines searched for its main text, start and end.
AnsiString BrevinEntryNumbers(const AnsiString& Main, int Start, int End,
                              const TStringList& PhraseLines);
// A typed folder or list-file name that is one plain name: no path separators, not "." or "..".
bool IsPlainFolderName(const AnsiString& Name);

