#pragma once
// Choice dialogs of myMessages: a question and a list to choose from (drop-down list, editable
// list, radio buttons, a two-level tree, check boxes, check boxes with a colour each) or a digit
// pad. Each function builds its form, shows it modally, reads the answer and frees the form. The
// variants with Left and Top place the form there (-1: centred on the screen on that axis).
#include "platform/gfx/Colors.h"
#include "platform/ui/Forms.h"

#include <memory>
#include <vector>

class TStringList;
using TStrings = TStringList;
class TLabel;
class TButton;
class TComboBox;
class TScrollBox;
class TTreeView;
class TTreeNode;
class TImageList;
class TImage;
class TCheckBox;
class TPopupMenu;
class TSpeedButton;

// The measures every dialog of the kit is laid out with, from the dialog font's average letter.
struct TDialogUnits {
  int cx = 0, cy = 0;             // average character width and height
  int hMargin = 0, hSpacing = 0;  // 8 and 10 horizontal units
  int vMargin = 0, vSpacing = 0;  // 8 and 10 vertical units
  int buttonHeight = 0, buttonSpacing = 0, buttonWidth = 0;
};
TDialogUnits DialogUnitsFor(const TFont* font);
// The question's size, word-wrapped within half the screen width.
TSize DialogTextSize(const TFont* font, const AnsiString& text);

// What the choice dialogs share: the question, the button row, the help file and its anchor.
class TChoiceDialog : public TForm {
public:
  TChoiceDialog(TComponent* AOwner, const AnsiString& message, const AnsiString& helpFile,
                const AnsiString& anchor);

  AnsiString HelpFile;
  AnsiString Anchor;
  TLabel* Message;
  TButton* btOK = nullptr;
  TButton* btCancel = nullptr;
  TButton* btHelp = nullptr;

  // Places the form on the screen: centred unless a coordinate is given.
  void PlaceAt(int left, int top);
  // The measures the dialog was laid out with.
  const TDialogUnits& Units() const { return u_; }

protected:
  TButton* AddButton(const char* name, const char* caption, int result);
  // Lets pending messages run when the dialog comes up.
  void ProcessOnActivate();
  TDialogUnits u_;
  TSize text_;
};

class TMessageDlgComboBox : public TChoiceDialog {
public:
  TMessageDlgComboBox(TComponent* AOwner, const AnsiString& message, TStrings* items,
                      int defaultIndex, bool editable, const AnsiString& helpFile,
                      const AnsiString& anchor);
  TComboBox* ComboBox;

protected:
  bool focusOnActivate_ = true;
};

class TMessageDlgComboBoxEd : public TMessageDlgComboBox {
public:
  TMessageDlgComboBoxEd(TComponent* AOwner, const AnsiString& message, TStrings* items,
                        int defaultIndex, const AnsiString& helpFile, const AnsiString& anchor);
};

class TMessageDlgRadioButtons : public TChoiceDialog {
public:
  TMessageDlgRadioButtons(TComponent* AOwner, const AnsiString& message, TStrings* items,
                          int defaultIndex, const AnsiString& helpFile,
                          const AnsiString& pictureFile, const AnsiString& anchor);
  TImage* Image = nullptr;
  TScrollBox* ScrollBox1;
  int ItemIndex = -1;
};

class TMessageDlgTreeNodes : public TChoiceDialog {
public:
  TMessageDlgTreeNodes(TComponent* AOwner, const AnsiString& message, TStrings* items,
                       int preselect, const AnsiString& helpFile, const AnsiString& pictureFile,
                       const AnsiString& anchor);
  ~TMessageDlgTreeNodes() override;
  TImage* Image = nullptr;
  TTreeView* TreeView1;
  int ItemIndex = 0;
  TImageList* Images;

private:
  int IconFor(const AnsiString& file);
  TStringList* iconKeys_;
  void TreeClick(TTreeNode* node);
};

class TMessageDlgCheckBoxes : public TChoiceDialog {
public:
  TMessageDlgCheckBoxes(TComponent* AOwner, const AnsiString& message, TStrings* items,
                        const AnsiString& helpFile, const AnsiString& anchor, bool colours,
                        TColor plainColour, TColor secondColour);
  TScrollBox* ScrollBox1;
  TButton* btAllSel;
  TButton* btAllClear;
  TStrings* List;
  std::vector<TCheckBox*> Boxes;

protected:
  void WriteBack();
};

class TMessageDlgColorizeCheckBoxes : public TMessageDlgCheckBoxes {
public:
  TMessageDlgColorizeCheckBoxes(TComponent* AOwner, const AnsiString& message, TStrings* items,
                                const AnsiString& helpFile, const AnsiString& anchor,
                                TColor plainColour, TColor secondColour);
  ~TMessageDlgColorizeCheckBoxes() override;
  TColor PlainColour;
  TColor SecondColour;
  std::vector<TSpeedButton*> ColourButtons;
  // The colour each button stands for.
  std::vector<TColor> Colours;
  // Opens the colour menu of one item's button at the screen point.
  void ChooseColour(int index, int x, int y);

private:
  TPopupMenu* menu_ = nullptr;
  std::unique_ptr<TImageList> swatchList_;
  TColor chosen_ = clDefault;
};

class TMessageNumberForm : public TChoiceDialog {
public:
  TMessageNumberForm(TComponent* AOwner, const AnsiString& message, bool mask, bool shuffle);
  TLabel* Input;
  TButton* btClear;
  AnsiString Digits;
  bool Mask;
  void Append(char digit);
  void ShowDigits();
};

int MessageDlgComboBox(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                       const AnsiString& HelpFile, const AnsiString& Anchor);
int MessageDlgComboBox(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                       const AnsiString& HelpFile, const AnsiString& Anchor, int Left, int Top);
AnsiString MessageDlgComboBoxText(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                  const AnsiString& HelpFile, const AnsiString& Anchor);
AnsiString MessageDlgComboBoxText(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                  const AnsiString& HelpFile, const AnsiString& Anchor, int Left,
                                  int Top);
AnsiString MessageDlgComboBoxEd(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                const AnsiString& HelpFile, const AnsiString& Anchor);
AnsiString MessageDlgComboBoxEd(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                const AnsiString& HelpFile, const AnsiString& Anchor, int Left,
                                int Top);
int MessageDlgRadioButtons(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                           const AnsiString& HelpFile, const AnsiString& PictureFile,
                           const AnsiString& Anchor);
int MessageDlgRadioButtons(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                           const AnsiString& HelpFile, const AnsiString& PictureFile,
                           const AnsiString& Anchor, int Left, int Top);
int MessageDlgTreeNodes(const AnsiString& Msg, TStrings* Items, int Preselect,
                        const AnsiString& HelpFile, const AnsiString& PictureFile,
                        const AnsiString& Anchor);
int MessageDlgTreeNodes(const AnsiString& Msg, TStrings* Items, int Preselect,
                        const AnsiString& HelpFile, const AnsiString& PictureFile,
                        const AnsiString& Anchor, int Left, int Top);
int MessageDlgCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                         const AnsiString& Anchor);
int MessageDlgCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                         const AnsiString& Anchor, int Left, int Top);
int MessageDlgColorizeCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                                 const AnsiString& Anchor, TColor PlainColour, TColor SecondColour);
int MessageDlgColorizeCheckBoxes(const AnsiString& Msg, TStrings* Items, const AnsiString& HelpFile,
                                 const AnsiString& Anchor, TColor PlainColour, TColor SecondColour,
                                 int Left, int Top);
AnsiString MessageNumberDlg(const AnsiString& Msg, bool MaskInput, bool ShuffleDigits);
AnsiString MessageNumberDlg(const AnsiString& Msg, bool MaskInput, bool ShuffleDigits, int Left,
                            int Top);
