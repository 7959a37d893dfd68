#pragma once
// The item editor: the modal dialog in which one phrase of the open title is edited (its texts,
// practice range, blanks, picture, pauses, comment, cast and tags), and whose other pages edit the
// named fields of a picture and trim a picture. The caller creates it, gives it a mode and the
// item's values, shows it modally, reads it back and frees it.
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Forms.h"

#include <functional>

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TCheckListBox;
class TComboBox;
class TEdit;
class TImage;
class TImageFieldEditable;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TSpeedButton;
class TStaticText;
class TStringList;
class TTabSheet;
class TToolBar;
class TToolButton;
class TCustomEdit;

// What the dialog remembers for the rest of the run.
struct TdgMemoMemory {
  AnsiString SaveFolder;   // where a picture was saved last
  AnsiString LoadFolder;   // where a picture was loaded from last
  bool AutoPlay = false;   // "自動再生"
  AnsiString PicturePage;  // the picture page active at the last OK
};
TdgMemoMemory& dgMemoMemory();

class TdgMemo : public TForm {
public:
  explicit TdgMemo(TComponent* AOwner);
  ~TdgMemo() override;

  // ---- values (read by the caller after the dialog closed)
  unsigned char Mode = 0;
  AnsiString MainText, SubText, DataText, PictureFile, Comment, CastText, TagText, ExamplesText,
      BlankCodes, CloseUpFile;
  int StartPos = 0, EndPos = 0;
  int TopPause = 0, BottomPause = 0;
  TStringList* CastList = nullptr;
  TStringList* TagList = nullptr;
  unsigned char TagKind = 0;
  TBitmap Picture;
  int ImageFieldItem = -1;
  // The monitor's picture field while it is lent to the dialog (modes 7 and 9).
  TImageFieldEditable* Field = nullptr;

  // ---- setters (each shows the value; nothing when it is unchanged)
  void SetEditMode(unsigned char Value);
  void SetMainText(const AnsiString& Value);
  void SetSubText(const AnsiString& Value);
  void SetDataText(const AnsiString& Value);
  void SetPicture(const AnsiString& Name);
  void SetTopPause(int Milliseconds);
  void SetBottomPause(int Milliseconds);
  void SetBlankCodes(const AnsiString& Value);

  // ---- the phrase page
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void acMakePhraseExecute(TObject* Sender);
  void acClearPhraseExecute(TObject* Sender);
  void UpdateMakePhrase();
  void edMainChange(TObject* Sender);
  void RecomputePhrase();
  void RebuildWordList();
  void CheckListBox1ClickCheck(TObject* Sender);
  void PauseChange(TObject* Sender);
  void edSubCommentChange(TObject* Sender);
  void EnterTagField(TObject* Sender);
  void TagFieldChange(TObject* Sender);
  void TagFieldKeyPress(TObject* Sender, char& Key);
  void cbTagClickCheck(TObject* Sender);
  void btAddTagClick(TObject* Sender);
  void Button9Click(TObject* Sender);
  void Button10Click(TObject* Sender);
  void acApllyExecute(TObject* Sender);
  // The names of a cast or tag field, split at every ",", trimmed, sorted without duplicates.
  static void SplitNames(const AnsiString& Text, TStringList* Names);

  // ---- pictures
  void acLoadExecute(TObject* Sender);
  void acClearExecute(TObject* Sender);
  void acSetMasterExecute(TObject* Sender);
  void acPasteExecute(TObject* Sender);
  void acSaveExecute(TObject* Sender);
  // Writes the pasted picture under the name chosen; true when a file was written.
  bool SavePictureAs(const AnsiString& FileName);

  // ---- text helpers
  // An example line as it is appended to a sub text: "||" and the part before its first
  // double-byte character, "||" and the rest (each only when not empty); empty for a line
  // without double-byte characters.
  static AnsiString SplitExample(const AnsiString& Text);
  void acCopyExampleExecute(TObject* Sender);
  void acExamplesLinesExecute(TObject* Sender);
  void acPasteLinesExecute(TObject* Sender);
  void acPasteDoubleExecute(TObject* Sender);
  void ToolButton3Click(TObject* Sender);
  void ToolButton26Click(TObject* Sender);
  void ToolButton23Click(TObject* Sender);
  void ToolButton13Click(TObject* Sender);
  void tbCutClick(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void ToolButton5Click(TObject* Sender);
  void btHojuwHelpClick(TObject* Sender);
  void FieldEnter(TObject* Sender);
  void FieldExit(TObject* Sender);

  // ---- the picture-field page (mode 7) and the close-up page (mode 9)
  void ShowImageFieldItem(int Index);
  void ToolButton28Click(TObject* Sender);
  void ToolButton8Click(TObject* Sender);
  void ToolButton24Click(TObject* Sender);
  void ToolButton22Click(TObject* Sender);
  void tbImageCloseUpClick(TObject* Sender);
  void tbImageCloseUpUndoClick(TObject* Sender);
  void tbImageCloseUpEraseLineClick(TObject* Sender);
  void tbImageCloseUpOKClick(TObject* Sender);
  // Asks whether changed fields are saved: 0 go on (saved or not), 1 cancelled, 2 saving was
  // not done.
  int AskSaveFields();

  // ---- controls
  TActionList* ActionList1 = nullptr;
  TAction *acPaste = nullptr, *acSave = nullptr, *acLoad = nullptr, *acClear = nullptr,
          *acSetMaster = nullptr, *acCopyExample = nullptr, *acAplly = nullptr,
          *acPasteLines = nullptr, *acExamplesLines = nullptr, *acPasteDouble = nullptr,
          *acMakePhrase = nullptr, *acClearPhrase = nullptr, *acHojuwEx = nullptr;
  TPageControl* pcMemo = nullptr;
  TTabSheet *tsEditPhrase = nullptr, *tsImageField = nullptr, *tsImageCloseUp = nullptr;
  TLabel *lbMain = nullptr, *lbSubMemo = nullptr, *lbPhrase = nullptr, *lbHojuwText = nullptr,
         *lbExamples = nullptr, *lbSubComment = nullptr, *lbTag = nullptr, *lbTack = nullptr,
         *lbPause = nullptr;
  TMemo *edMain = nullptr, *edSubMemo = nullptr, *mmData = nullptr;
  TEdit *edPhrase = nullptr, *edHojuwText = nullptr, *edExamples = nullptr,
        *edImageFileName = nullptr, *edSubComment = nullptr, *edTag = nullptr, *edTack = nullptr,
        *edHojuw = nullptr;
  TComboBox *cbTopPause = nullptr, *cbBottomPause = nullptr;
  TPageControl* pcMemoPicture = nullptr;
  TTabSheet *tsImage = nullptr, *tsHojuwEx = nullptr, *tsTag = nullptr;
  TImage* Image1 = nullptr;
  TButton *Button1 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
          *Button6 = nullptr, *btSetMaster = nullptr, *btCopyExample = nullptr,
          *btExamplesLines = nullptr, *btAddTag = nullptr, *Button9 = nullptr, *Button10 = nullptr,
          *btHojuwHelp = nullptr, *btPasteLines = nullptr, *btPasteDouble = nullptr;
  TCheckListBox *CheckListBox1 = nullptr, *cbTag = nullptr;
  TLabel *lbHojuw1 = nullptr, *lbHojuw2 = nullptr;
  TPanel* tbMemo = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton *ToolButton3 = nullptr, *ToolButton26 = nullptr, *ToolButton23 = nullptr,
              *ToolButton13 = nullptr, *tbCut = nullptr, *ToolButton5 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TCheckBox* cbAutoPlay = nullptr;
  TButton *btOK = nullptr, *Button2 = nullptr;
  // The picture-field page.
  TPanel* pnImageField = nullptr;
  TToolBar* tbImageField = nullptr;
  TToolButton *ToolButton28 = nullptr, *ToolButton8 = nullptr, *ToolButton24 = nullptr,
              *ToolButton22 = nullptr;
  TStaticText *stImageField = nullptr, *stIFfilename = nullptr;
  TEdit* edImageField = nullptr;
  TButton* Button11 = nullptr;
  // The close-up page.
  TPanel* pnImageCloseUp = nullptr;
  TToolBar* tbCloseUp = nullptr;
  TToolButton *tbImageCloseUp = nullptr, *tbImageCloseUpUndo = nullptr,
              *tbImageCloseUpEraseLine = nullptr, *tbImageCloseUpOK = nullptr,
              *ToolButton34 = nullptr, *tbImageCloseUpUse = nullptr, *tbImageCloseUpSave = nullptr;

private:
  void BuildPhrasePage();
  void BuildPicturePages();
  void BuildFieldPages();
  void BuildBottomBar();
  void BuildActions();
  void ShowTagList(unsigned char Kind, TCustomEdit* Field);
  void MarkNames(TCustomEdit* Field);
  void RebuildTagField();
  TCustomEdit* FocusedTextField() const;
  void SetPause(TComboBox* Combo, int Milliseconds);
  TCustomEdit* tagField_ = nullptr;
  bool settingCodes_ = false;
  bool showingNames_ = false;
};

extern TdgMemo* dgMemo;
