#pragma once
// The title rename dialog: the user types a new name for a title, and the dialog writes it
// straight into the title file (with the disc code) without opening the title. The main window
// makes it, fills the three fields, shows it modally and frees it; `dlgTitle` holds it meanwhile.
#include "platform/ui/Forms.h"

class TButton;
class TGroupBox;
class TEdit;
class TImage;
class TActionList;
class TAction;

class TdlgTitle : public TForm {
public:
  explicit TdlgTitle(TComponent* AOwner);

  // Set by the caller before showing, read after: the name (the one written, once written), the
  // title file and the disc code written with it.
  AnsiString TitleName;
  AnsiString TitleFile;
  AnsiString DiscSerial;
  // The edit holds a name not yet written.
  bool Changed = false;
  // Whether the input method was open at the last edit, so that the caller opens it the same way
  // next time.
  bool ImeOpen = false;

  TButton* Button1;
  TButton* Button2;
  TGroupBox* GroupBox1;
  TEdit* Edit1;
  TButton* btReSetTitle;
  TGroupBox* GroupBox2;
  TImage* Image1;
  TButton* btReSetImage;
  TButton* Button3;
  TButton* Button4;
  TActionList* ActionList1;
  TAction* acImageLoad;
  TAction* acImagePaste;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Edit1Change(TObject* Sender);
  void btReSetTitleClick(TObject* Sender);
  void btReSetImageClick(TObject* Sender);
  void Button3Click(TObject* Sender);

private:
  // Writes the edit's name into the title file when it changed; false (after telling the user)
  // when the file could not be read or written, which leaves it as it was.
  bool WriteTitleName();
};

extern TdlgTitle* dlgTitle;
