// TdgMemo: the text helpers of the phrase page: examples, pasting many lines, the Japanese and
// English pair, the edit tool buttons, the range play and the input method of the fields.
#include "mainwindow/itemeditor/dgMemoU.h"

#include "foundation/messages/myMessages.h"
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Ime.h"
#include "platform/ui/StdCtrls.h"

// Moves text between the clipboard and the fields of the phrase page and sets up each field as it
// is entered. The edit buttons share FocusedTextField, which decides the field they act on.
// Pasting lines goes by the active control instead, and FieldEnter and FieldExit switch that
// action with the focus. Playing a range and showing help are passed on to the main window.
AnsiString TdgMemo::SplitExample(const AnsiString& Text)
{
  std::size_t i = 0;
  while (i < Text.size() && !IsLeadByte(Text[i]))
    ++i;
  // Covers an empty text as well as one without double-byte characters; acCopyExampleExecute then
  // appends nothing.
  if (i >= Text.size())
    return AnsiString();
  // The cut is just before the first lead byte, so a space stays with the first part: "apple りんご"
  // gives "||apple ||りんご".
  const AnsiString single = Text.substr(0, i), rest = Text.substr(i);
  AnsiString suffix;
  if (!single.empty())
    suffix += "||" + single;
  if (!rest.empty())
    suffix += "||" + rest;
  return suffix;
}

void TdgMemo::acCopyExampleExecute(TObject*)
{
  const AnsiString suffix = SplitExample(Clipboard()->AsText());
  if (!suffix.empty())
    edSubMemo->SetText(edSubMemo->Text() + suffix);
}

void TdgMemo::acExamplesLinesExecute(TObject*)
{
  if (!Clipboard()->HasText())
    return;
  ExamplesText = Clipboard()->AsText();
  edExamples->SetText(ExamplesText);
}

void TdgMemo::acPasteLinesExecute(TObject*)
{
  if (!Clipboard()->HasText())
    return;
  // The result is null when the focus is on something that is not a text field, or on nothing.
  auto* field = dynamic_cast<TCustomEdit*>(ActiveControl());
  if (!field)
    return;
  // In mode 8 these three fields take no pasted lines and a message says so; other fields, such as
  // the sub text, still do.
  if (Mode == 8 && (field == edMain || field == edTag || field == edTack)) {
    MyMessageDlg("ページ編成を解除してから ご利用になるか、１つずつ設定しましょう", mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  // The whole text of the field is replaced, not just the selection.
  field->SetText(Clipboard()->AsText());
}

void TdgMemo::acPasteDoubleExecute(TObject*)
{
  TStringList lines;
  lines.SetText(Clipboard()->AsText());
  int mark = -1;
  // The first line holding only "!!" divides the two texts; later ones stay in the sub text. The
  // lines A, B, !!, C give A and B as the main text and C as the sub text.
  for (int i = 0; i < lines.Count() && mark < 0; ++i)
    if (Trim(lines[i]) == "!!")
      mark = i;
  AnsiString main, sub;
  // Joins the lines from "from" up to but not including "to"; an empty range gives an empty text.
  auto join = [&lines](int from, int to) {
    AnsiString text;
    for (int i = from; i < to; ++i)
      text += (i > from ? "\r\n" : "") + lines[i];
    return text;
  };
  if (mark >= 0) {
    main = join(0, mark);
    sub = join(mark + 1, lines.Count());
  } else {
    sub = join(1, lines.Count());
  }
  edMain->SetText(main);
  edSubMemo->SetText(sub);
}

// Null means that none of the three has the focus. edPhrase is among them for copying only, as
// RecomputePhrase derives its text, and the handlers that change text turn it away.
TCustomEdit* TdgMemo::FocusedTextField() const
{
  TWinControl* active = ActiveControl();
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edMain, edSubMemo, edPhrase})
    if (active == e)
      return e;
  return nullptr;
}

void TdgMemo::ToolButton3Click(TObject*)
{
  edMain->SetText("");
  edSubMemo->SetText("");
}

void TdgMemo::ToolButton26Click(TObject*)
{
  TCustomEdit* field = FocusedTextField();
  if (!field) {
    Clipboard()->SetAsText("");
    return;
  }
  // Without a selection the whole text is copied.
  Clipboard()->SetAsText(field->SelLength() > 0 ? field->SelText() : field->Text());
}

void TdgMemo::ToolButton23Click(TObject*)
{
  TCustomEdit* field = FocusedTextField();
  if (field && field != edPhrase)
    field->SetSelText(Clipboard()->AsText());
}

void TdgMemo::ToolButton13Click(TObject*)
{
  TCustomEdit* field = FocusedTextField();
  if (!field || field == edPhrase)
    return;
  // Copied before the deletion, which removes the selection.
  Clipboard()->SetAsText(field->SelText());
  field->SetSelText("");
}

void TdgMemo::tbCutClick(TObject*)
{
  TCustomEdit* field = FocusedTextField();
  if (field && field != edPhrase)
    field->SetSelText("");
}

void TdgMemo::SpeedButton1Click(TObject*)
{
  // StartPos and EndPos are only read here; they have to be set before the button is used.
  if (Form1)
    Form1->PlayRange(StartPos, EndPos, true, false);
}

void TdgMemo::ToolButton5Click(TObject*)
{
  if (Form1)
    Form1->ShowHelpPage("operate.html", "tsEditPhrase");
}

void TdgMemo::btHojuwHelpClick(TObject*)
{
  if (Form1)
    Form1->ShowHelpPage("professional.html", "#N040312230005");
}

void TdgMemo::FieldEnter(TObject* Sender)
{
  // Each field asks for its own input mode: open for the sub text, closed for comment, cast and
  // tags, and for the main text whatever mode it has now.
  if (Sender == edSubMemo)
    RequestImeMode(edSubMemo, imOpen);
  else if (Sender == edSubComment || Sender == edTag || Sender == edTack)
    RequestImeMode(static_cast<TWinControl*>(Sender), imClose);
  else if (Sender == edMain)
    RequestImeMode(edMain, edMain->ImeMode());
  // Entering a cast or tag field also brings up its list of names, with those in the field
  // checked.
  if (Sender == edTag || Sender == edTack)
    EnterTagField(Sender);
  if (Sender == edMain)
    UpdateMakePhrase();
  if (Sender != edPhrase && (Mode == 0 || Mode == 8))
    acPasteLines->SetEnabled(true);
}

void TdgMemo::FieldExit(TObject* Sender)
{
  // Leaving edPhrase changes nothing, since entering it did not enable the action either.
  if (Sender != edPhrase)
    acPasteLines->SetEnabled(false);
}
