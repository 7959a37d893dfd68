#pragma once
// The launcher ("スキンテーブル"): the full-screen face of a virtual disc whose folder holds a
// contents.dat. One row per title with a view button and up to four exercise buttons, the
// learner's name and progress, category filters, jump buttons and guidebooks; the learner picks a
// title and a mode and the window closes with the choice for the main window to carry out.
// Modal results: 1 a title and mode chosen, 2 close (the program ends), 3 the player window,
// 4 another virtual disc.
#include "foundation/data/Consts.h"
#include "launcher/ContentBar.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ToolBar.h"

#include <memory>

class IMainWindow;
class TCoolBar;
class TfrmCover;
class TImage;
class TImageWithBackG;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TScrollBox;
class TToolBar;
class TToolButton;

class TfrmContentsTable : public TForm {
public:
  TfrmContentsTable(TComponent* AOwner, IMainWindow* Main);
  ~TfrmContentsTable() override;

  // ---- Window and contents.dat
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void LoadContents(const AnsiString& Folder);
  void SelectRow(int Index);
  void ChooseButton(TMySpeedButton* Button);
  void SetPresetLearner(const AnsiString& Name) { PresetLearner = Name; }
  void SetDiscCode(const AnsiString& Code) { DiscCode = Code; }
  void SetTitlesFolder(const AnsiString& Folder);
  int ShowModal() override;
  void tbDiskClick(TObject* Sender);
  void tbCloseClick(TObject* Sender);
  void tbPlayerClick(TObject* Sender);
  void tbDatabaseClick(TObject* Sender);
  void tbPosterClick(TObject* Sender);
  void miSkinTableClick(TObject* Sender);
  void miPlayerClick(TObject* Sender);
  void pmShowContentsTablePopup(TObject* Sender);
  // The decorations of imForm: captions, the main picture and the column headers.
  void DrawDecorations();
  // The summary charts of imRireki.
  void DrawSummary();

  // ---- Learners and system.dat
  void SetLearnerRoot(const AnsiString& Root);
  void AddLearner();
  void SelectLearner(const AnsiString& Name);
  void ShowLearnerMenu();
  void DeleteLearner();
  void RefreshHistory(const AnsiString& DiscFolder);
  // Follows a learner renamed or removed behind the launcher's back; true when it did.
  bool FollowLearner();
  void WriteSystemValue(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value);
  void tbUseListClick(TObject* Sender);
  void tbNewComerClick(TObject* Sender);
  // The learner's disc folder: root, learner, disc code.
  AnsiString LearnerDiscFolder(const AnsiString& Name) const;

  // ---- Store demonstration
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  bool PickRandomChoice();
  // The demo learner, the disabled learner buttons.
  void PrepareStoreDemo();

  // ---- Navigation
  void ShowModePopup(bool Show);
  void ChooseMode(TObject* Sender);
  void SetFilter(const AnsiString& Text);
  void ApplyFilter();
  void FilterButtonClick(TObject* Sender);
  void JumpToRow(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  // Escape closes the playing pop-up when it is shown, else the window, leaving the user in the
  // player as its Player button does (its Close button ends the program).
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormMouseWheelUp(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled);
  void FormMouseWheelDown(TObject* Sender, TShiftState Shift, const TPoint& MousePos,
                          bool& Handled);
  void PreviewTitle(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void OpenGuide(TObject* Sender);
  // The texts a preview shows: distinct main texts, at most 20 entries and 1024 characters.
  static AnsiString PreviewText(const AnsiString& TitleFile);

  // ---- Controls
  TImageWithBackG* imBackMain = nullptr;
  TImageWithBackG* imBackList = nullptr;
  TPanel* pnWindow = nullptr;
  TScrollBox* sbWindow = nullptr;
  TCoolBar* cbWindow = nullptr;
  TToolBar* tbWindow = nullptr;
  TCoolBar* cbMenu = nullptr;
  TToolBar* tbMenu = nullptr;
  TToolButton* tbDisk = nullptr;
  TToolButton* tbDiskSp = nullptr;
  TToolButton* tbUseList = nullptr;
  TToolButton* tbNewComer = nullptr;
  TToolButton* tbCloseSp = nullptr;
  TToolButton* tbClose = nullptr;
  TToolButton* tbPlayer = nullptr;    // "Player", when the disc offers it
  TToolButton* tbDatabase = nullptr;  // the database button
  TToolButton* tbPoster = nullptr;
  TToolButton* tbGuide = nullptr;
  TImage* imUser = nullptr;
  TPanel* pnUser = nullptr;
  TImage* imForm = nullptr;
  TImage* imRireki = nullptr;
  TCoolBar* cbPlayingMode = nullptr;
  TToolBar* tbPlayingMode = nullptr;
  TPopupMenu* pmShowContentsTable = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* miSkinTable = nullptr;
  TMenuItem* miPlayer = nullptr;
  TPopupMenu* pmLearners = nullptr;
  // The cover window over the screen while another disc is chosen; it lives with the launcher.
  TfrmCover* Cover = nullptr;

  // ---- State
  AnsiString LearnerRoot;
  AnsiString Learner;
  AnsiString PresetLearner;
  AnsiString DiscCode;
  AnsiString TitlesFolder;
  AnsiString ContentsFolder;
  int SelectedRow = -1;
  AnsiString Filter;
  bool ModePopupShown = false;
  bool SummaryOn = true;
  TStringList Guides;
  std::unique_ptr<TContentBars> Bars;
  // The choice, valid after a modal result of 1.
  AnsiString FChosenFile;
  AnsiString FChosenExt;
  TUsingMode FChosenMode = umNone;
  int FChosenParam = -1;
  AnsiString FChosenLearner;
  // What contents.dat asks, kept for the drawing of the decorations.
  AnsiString TopCaption;
  AnsiString MainTitle;
  AnsiString MainImage;
  bool ImageTransparent = false;
  std::array<AnsiString, 4> HeaderImages;
  std::array<AnsiString, 5> UsingCaptions;
  AnsiString GuideCaption = "ユーザーズガイド";
  AnsiString PosterCaption = "Poster Field";
  AnsiString DatabaseCaption = "Database Search";
  bool FolderToFilter = false;
  bool UseTitleFilter = true;
  bool UseTitleCode = true;
  // The last learner entered in the name prompt stays in it.
  AnsiString LastEnteredName;

private:
  void BuildControls();
  void BuildToolBarButtons();
  void LayOutMenu();
  // The learner's line with its text, in its large letters or, where the box is too narrow for
  // the whole text, in letters small enough for it.
  void ShowUserLine(const AnsiString& Text);
  void FitUserLine();
  // A tool button put in front of the existing ones on tbWindow.
  TToolButton* AddWindowButton(const AnsiString& Name, const AnsiString& Caption,
                               TToolButtonStyle Style);
  void AddRowFromSection(int N, const AnsiString& Chapter, const AnsiString& Jump,
                         const AnsiString& Src, class TDataFile& Data, const AnsiString& Section);
  TContentBar* RowOf(TObject* Sender) const;
  void EndShowing(int Result);

  IMainWindow* main_;
  std::vector<TToolButton*> filterButtons_;
  int largestPictureWidth_ = 0;
};

// The title section name of row n (1..360): title01..title99, titleA0..titleZ9, title[0.
AnsiString TitleSectionName(int N);
// A row's caption, code and categories from the title text T (the title file's VolFileTitle or
// the chapter) split at "｜".
void SplitTitleText(const AnsiString& T, const AnsiString& Chapter, bool UseCode, bool UseFilter,
                    AnsiString& Caption, AnsiString& Code, TStringList& Categories);

// The launcher of the open disc, while one exists (the learner it remembers outlives it).
extern TfrmContentsTable* frmContentsTable;
