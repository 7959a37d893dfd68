// TfrmDiaologue: the message page (the main window's message box on this window) and the input
// page that asks a storage folder's name.
#include "dialogue/dlgMask.h"

#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "foundation/messages/myMessages.h"

// ---- the message page

void TfrmDiaologue::BuildMessagePage()
{
  // Each button starts hidden, and SetButtons decides which ones show. The field comes in by
  // reference, so the helper fills the class member itself. The lefts 4, 100 and 196 leave 6
  // pixels between buttons 90 wide.
  auto button = [this](TButton*& field, const char* name, const char* caption, int left,
                       TModalResult result) {
    field = NewControl<TButton>(this, tsMessageDlg, name, left, 4, 90, 25);
    field->SetCaption(caption);
    field->SetModalResult(result);
    field->SetVisible(false);
  };
  button(btMessageDlgYes, "btMessageDlgYes", "はい", 4, mrYes);
  btMessageDlgYes->SetDefault(true);
  button(btMessageDlgNo, "btMessageDlgNo", "いいえ", 100, mrNo);
  // With mrNone a click does not end the dialog, so help can be opened while the question still
  // waits for its answer.
  button(btMessageDlgHelp, "btMessageDlgHelp", "ヘルプ", 196, mrNone);
  btMessageDlgHelp->OnClick = [this](TObject* s) { btMessageDlgHelpClick(s); };
  cbMessageDlg1 = NewControl<TCheckBox>(this, tsMessageDlg, "cbMessageDlg1", 300, 8, 400, 17);
  cbMessageDlg1->SetVisible(false);
}

void TfrmDiaologue::btMessageDlgHelpClick(TObject*)
{
  // Help opens beside the message, which stays.
  if (Main)
    Main->ShowHelpPage(HelpFile, HelpTopic);
}

void TfrmDiaologue::SetMessageText(const AnsiString& Text)
{
  MessageMemo->SetText(Text);
}

void TfrmDiaologue::SetCaption(const AnsiString& Caption)
{
  // The qualified call reaches the base class; an unqualified one would call this method again
  // without end.
  TForm::SetCaption(Caption);
}

// Flags is a bit set: 1 shows Yes, 2 shows No, 1024 shows Help, and other bits are ignored. For
// example, 1025 shows Yes and Help and hides No. All three are set on each call, so nothing
// carries over from an earlier message.
void TfrmDiaologue::SetButtons(unsigned Flags)
{
  btMessageDlgYes->SetVisible((Flags & 1u) != 0);
  btMessageDlgNo->SetVisible((Flags & 2u) != 0);
  btMessageDlgHelp->SetVisible((Flags & 1024u) != 0);
}

void TfrmDiaologue::SetHelp(const AnsiString& Page, const AnsiString& Anchor)
{
  // Only stored here; btMessageDlgHelpClick reads both when Help is clicked.
  HelpFile = Page;
  HelpTopic = Anchor;
}

void TfrmDiaologue::SetCheck(const AnsiString& Caption, bool State)
{
  cbMessageDlg1->SetCaption(Caption);
  // An empty caption hides the box, but State is still applied, so CheckState then gives back the
  // value passed in.
  cbMessageDlg1->SetVisible(!Caption.empty());
  cbMessageDlg1->SetChecked(State);
}

bool TfrmDiaologue::CheckState() const
{
  return cbMessageDlg1->Checked();
}

// ---- the input page

void TfrmDiaologue::BuildInputPage()
{
  // The memo that explains the name fills the page above the name and the two buttons.
  TPanel* bottom = NewControl<TPanel>(this, tsTitleMemoEdit, "pnInput", 0, 100, 341, 62);
  bottom->SetAlign(alBottom);
  bottom->SetCaption("");
  bottom->SetBevelOuter(bvNone);
  edInput = NewControl<TEdit>(this, bottom, "edInput", 4, 4, 333, 21);
  edInput->SetVisible(false);
  Button3 = NewControl<TButton>(this, bottom, "Button3", 150, 32, 90, 25);
  Button3->SetCaption("ＯＫ");
  Button3->SetDefault(true);
  // This button has no modal result of its own, unlike Button5, because Button3Click must accept
  // the name before the window may close.
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  Button5 = NewControl<TButton>(this, bottom, "Button5", 246, 32, 90, 25);
  Button5->SetCaption("キャンセル");
  Button5->SetModalResult(mrCancel);
  Button5->SetCancel(true);
}

// Tests the start of the name, trimmed and in lower case: " Pictures " is refused, while "my pic"
// passes. "link" also passes, being shorter than "links", and so does an empty name.
bool TfrmDiaologue::IsUsableFolderName(const AnsiString& Name)
{
  // The title trees keep their pictures and links in folders of these names.
  const AnsiString name = LowerCase(Trim(Name));
  return name.compare(0, 3, "pic") != 0 && name.compare(0, 5, "links") != 0;
}

void TfrmDiaologue::Button3Click(TObject*)
{
  if (!IsUsableFolderName(edInput->Text())) {
    MyMessageDlg(AnsiString("先頭に以下の文字列を含むフォルダは利用できません") + "\r\n\r\n" +
                     "pic, links",
                 mtWarning, TMsgDlgButtons() << mbOK);
    // Leaving without a modal result keeps the window open with the typed name still in the box.
    return;
  }
  SetModalResult(mrOk);
}

void TfrmDiaologue::SetInput(const AnsiString& Text)
{
  edInput->SetText(Text);
}

AnsiString TfrmDiaologue::Input() const
{
  // Trimmed as in IsUsableFolderName, so the caller gets the name without the outer blanks that
  // the test ignored.
  return Trim(edInput->Text());
}
