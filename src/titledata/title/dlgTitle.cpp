#include "titledata/title/dlgTitle.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/text/Strings.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/title/CompressedLines.h"

TdlgTitle* dlgTitle = nullptr;

TdlgTitle::TdlgTitle(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dlgTitle");
  SetCaption("タイトル");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(392);
  // The icon group lies below the part of the window that is shown (see FormShow).
  SetClientHeight(248);

  GroupBox1 = NewControl<TGroupBox>(this, this, "GroupBox1", 8, 4, 376, 62);
  GroupBox1->SetCaption("新しいタイトル名を入力してください");
  Edit1 = NewControl<TEdit>(this, GroupBox1, "Edit1", 12, 26, 280, 21);
  btReSetTitle = NewControl<TButton>(this, GroupBox1, "btReSetTitle", 300, 24, 64, 25);
  btReSetTitle->SetCaption("更新");

  Button1 = NewControl<TButton>(this, this, "Button1", 224, 76, 75, 25);
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  Button1->SetModalResult(mrOk);
  Button2 = NewControl<TButton>(this, this, "Button2", 309, 76, 75, 25);
  Button2->SetCaption("ｷｬﾝｾﾙ");
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);

  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  acImageLoad = NewAction(ActionList1, "acImageLoad", "ファイルから読み込む(&R)");
  acImagePaste = NewAction(ActionList1, "acImagePaste", "クリップボードから貼り付ける(&V)");

  GroupBox2 = NewControl<TGroupBox>(this, this, "GroupBox2", 8, 116, 376, 124);
  GroupBox2->SetCaption("アイコン");
  Image1 = NewControl<TImage>(this, GroupBox2, "Image1", 12, 20, 96, 96);
  btReSetImage = NewControl<TButton>(this, GroupBox2, "btReSetImage", 300, 20, 64, 25);
  btReSetImage->SetCaption("更新");
  Button3 = NewControl<TButton>(this, GroupBox2, "Button3", 120, 52, 244, 25);
  Button3->SetAction(acImageLoad);
  Button4 = NewControl<TButton>(this, GroupBox2, "Button4", 120, 84, 244, 25);
  Button4->SetAction(acImagePaste);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
  btReSetTitle->OnClick = [this](TObject* s) { btReSetTitleClick(s); };
  btReSetImage->OnClick = [this](TObject* s) { btReSetImageClick(s); };
}

void TdlgTitle::FormCreate(TObject*)
{}

void TdlgTitle::FormShow(TObject*)
{
  Edit1->SetText(TitleName);
  // Once per showing: a box this window shows (a name that could not be written) activates it
  // again, and the name typed is still the change to write.
  Changed = false;
  btReSetTitle->SetEnabled(false);
  Edit1->SetFocus();
  // Only the buttons and the name group stay in sight.
  SetHeight(136);
  SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

void TdlgTitle::Edit1Change(TObject*)
{
  Changed = Trim(Edit1->Text()) != TitleName;
  btReSetTitle->SetEnabled(Changed);
  // The window system does not tell us whether the input method is open: it counts as closed.
  ImeOpen = false;
}

void TdlgTitle::btReSetTitleClick(TObject*)
{
  WriteTitleName();
}

void TdlgTitle::FormClose(TObject*, TCloseAction& Action)
{
  // The caller takes the name over on OK, so OK must not close on a name that was not written.
  if (ModalResult() == mrOk && !WriteTitleName())
    Action = caNone;
}

void TdlgTitle::btReSetImageClick(TObject*)
{}

void TdlgTitle::Button3Click(TObject*)
{}

bool TdlgTitle::WriteTitleName()
{
  if (!Changed)
    return true;
  const AnsiString name = Edit1->Text();
  TCompressStringList lines;
  // A file that cannot be read whole is never written back with only the two header lines.
  bool written = LoadCompressedLines(TitleFile, lines);
  if (written) {
    SetListValueTop(&lines, "VolSerialNum", DiscSerial);
    SetListValueTop(&lines, "VolFileTitle", name);
    written = lines.SaveToFile(TitleFile) == 0;
  }
  if (!written) {
    ShowPlainMessage("タイトル名を書き込めませんでした\r\n\r\n" + TitleFile);
    return false;
  }
  TitleName = name;
  Changed = false;
  btReSetTitle->SetEnabled(false);
  return true;
}
