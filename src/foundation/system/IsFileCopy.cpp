/*
 * Asks the user what to do when a copy meets an existing file, and hands the answer back through
 * the dialog's public fields. The caller fills in both paths and the incoming date and size, then
 * calls ShowModal; activation fills the name boxes and the memo and compares the dates, so
 * IncomingIsNewer is only meaningful once the window has been shown. The radio group drives
 * CopyAction, the close query checks names typed for a rename, and closing writes the outcome into
 * the same fields.
 */
#include "foundation/system/IsFileCopy.h"

#include "foundation/messages/PlainMessage.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"

namespace {

AnsiString SizeText(double size)
{
  return FormatFloat("     #,##0 バイト", size);
}

AnsiString TimeText(int packed)
{
  AnsiString when;
  // The values 0 and -1 count as no known time and leave the space after the label blank.
  if (packed != -1 && packed != 0)
    when = FormatDateTime("yyyy/mm/dd hh:nn:ss", FileDateToDateTime(packed));
  return "     更新日時 " + when;
}

}  // namespace

bool CheckTypedCopyName(const AnsiString& Name)
{
  if (!IsValidFileName(Name, true))
    return false;
  // A name that TrimNameEnd would shorten is refused, since Windows drops trailing dots and spaces
  // and the file would end up under another name than the one typed.
  if (!IsValidWinName(Name) || TrimNameEnd(Name) != Name) {
    ShowPlainMessage("ファイル名が正しくありません");
    return false;
  }
  return true;
}

TdlgFileCopy::TdlgFileCopy(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dlgFileCopy");
  SetCaption("ファイル コピー");
  SetBorderStyle(bsDialog);
  SetClientWidth(636);
  SetClientHeight(312);
  SetPosition(poScreenCenter);

  Label1 = NewControl<TLabel>(this, this, "Label1", 12, 10, 230, 13);
  Label1->SetCaption("コピー先に同じ名前のファイルがあります");
  Label2 = NewControl<TLabel>(this, this, "Label2", 12, 30, 230, 13);
  Label2->SetCaption("以下のいずれかを選択してください");
  RadioGroup1 = NewControl<TRadioGroup>(this, this, "RadioGroup1", 12, 52, 224, 112);
  // The items stand in the order of the action values 0 to 3, because RadioGroup1Click casts the
  // index straight to an action.
  RadioGroup1->Items()->Add("日時の新しいものだけコピーする");
  RadioGroup1->Items()->Add("上書きする");
  RadioGroup1->Items()->Add("名前を変えてコピーする");
  RadioGroup1->Items()->Add("コピーを中止する");
  RadioGroup1->SetItemIndex(0);
  Label3 = NewControl<TLabel>(this, this, "Label3", 12, 174, 224, 13);
  Label3->SetCaption("元からあるファイル");
  edOld = NewControl<TEdit>(this, this, "edOld", 12, 190, 224, 21);
  Label4 = NewControl<TLabel>(this, this, "Label4", 12, 216, 224, 13);
  Label4->SetCaption("コピーするファイル");
  edNew = NewControl<TEdit>(this, this, "edNew", 12, 232, 224, 21);
  Button1 = NewControl<TButton>(this, this, "Button1", 12, 272, 104, 25);
  Button1->SetCaption("ＯＫ");
  Button1->SetModalResult(1);
  Button1->SetDefault(true);
  Button2 = NewControl<TButton>(this, this, "Button2", 132, 272, 104, 25);
  Button2->SetCaption("以降すべて");
  Button2->SetModalResult(3);
  Memo1 = NewControl<TMemo>(this, this, "Memo1", 636 - 388, 0, 388, 312);
  Memo1->SetReadOnly(true);
  Memo1->SetColor(clBtnFace);
  Memo1->SetScrollBars(ssBoth);
  Memo1->SetWordWrap(false);

  // Needs both edits to exist, as it disables them until the rename action is chosen.
  SetCopyAction(0);
  RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TdlgFileCopy::SetCopyAction(std::uint8_t action)
{
  CopyAction = action;
  edOld->SetEnabled(action == caRename);
  edNew->SetEnabled(action == caRename);
}

void TdlgFileCopy::RadioGroup1Click(TObject*)
{
  if (RadioGroup1->ItemIndex() >= 0)
    SetCopyAction(static_cast<std::uint8_t>(RadioGroup1->ItemIndex()));
}

void TdlgFileCopy::FormShow(TObject*)
{
  activated_ = false;
}

void TdlgFileCopy::FormActivate(TObject*)
{
  // Activation can come again while the dialog is open, for instance after a message box; without
  // this test the names typed so far would be overwritten.
  if (activated_)
    return;
  activated_ = true;
  edOld->SetText(ExtractFileName(ExistingFile));
  edNew->SetText(ExtractFileName(IncomingFile));

  const int existingDate = FileAge(ExistingFile);
  double existingSize = 0;
  TSearchRec f;
  if (FindFirst(ExistingFile, faAnyFile, f) == 0)
    existingSize = static_cast<double>(f.Size64());
  FindClose(f);

  const AnsiString br = "\r\n\r\n";
  AnsiString text = br;
  for (const AnsiString& part :
       {"ファイル名： " + edOld->Text(), "フォルダ名： " + ExtractFileDir(ExistingFile),
        AnsiString("元からあるファイル"), SizeText(existingSize), TimeText(existingDate),
        AnsiString("コピーするファイル"),
        SizeText(static_cast<double>(static_cast<std::uint32_t>(IncomingFileSize))),
        TimeText(IncomingFileDate)})
    text += part + br;
  Memo1->SetText(text);

  // Widened to 64 bits so that the subtraction cannot overflow; equal times give 0 and count as
  // not newer.
  IncomingIsNewer =
      static_cast<std::int64_t>(IncomingFileDate) - static_cast<std::int64_t>(existingDate) > 0;
}

void TdlgFileCopy::FormCloseQuery(TObject*, bool& CanClose)
{
  if (CopyAction != caRename)
    return;
  // SameText ignores case, as Windows file names do: "A.wav" and "a.wav" would be the same file.
  if (SameText(edNew->Text(), edOld->Text())) {
    ShowPlainMessage("ファイル名を変えてください");
    CanClose = false;
    return;
  }
  // The names become files in the existing file's folder: they must be plain names that Windows
  // would keep as typed.
  if (!CheckTypedCopyName(edOld->Text()) || !CheckTypedCopyName(edNew->Text()))
    CanClose = false;
}

void TdlgFileCopy::FormClose(TObject*, TCloseAction&)
{
  Memo1->Clear();
  if (CopyAction == caRename) {
    ExistingFile = edOld->Text();
    IncomingFile = edNew->Text();
  }
  // Closing by anything but the two buttons means no copy, whichever action was selected at the
  // time.
  if (ModalResult() != 1 && ModalResult() != 3)
    CopyAction = caSkip;
}

int TdlgFileCopy::ShowModal()
{
  const int r = TForm::ShowModal();
  return r == 1 || r == 3 ? r : 2;
}
