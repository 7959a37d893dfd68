// TdlgMonitor: the main text's menu: editing by hand, letter case, faces, sizes, styles, colours
// and copying.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Clock.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/RichEdit.h"
#include "foundation/messages/myMessages.h"
#include "platform/ui/Dialogs.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

namespace {

bool IsDoubleByteName(const AnsiString& name)
{
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80)
      return true;
  return false;
}

}  // namespace

void TdlgMonitor::SetEditModified(bool Value)
{
  EditModified = Value;
  if (acEditToSave)
    acEditToSave->SetEnabled(Value);
  if (acDefCase)
    acDefCase->SetEnabled(Value);
}

void TdlgMonitor::MainEditChange(TObject*)
{
  // Only an editor opened for editing can be changed by hand; the window's own renders are not
  // edits.
  if (!MainEdit->ReadOnly() && TrimBlanks(MainEdit->Text()) != TrimBlanks(MainText))
    SetEditModified(true);
}

void TdlgMonitor::SubEditChange(TObject*)
{
  if (!SubEdit->ReadOnly() && TrimBlanks(SubEdit->Text()) != TrimBlanks(SubText))
    SetEditModified(true);
}

void TdlgMonitor::acCanEditExecute(TObject*)
{
  MainEdit->SetReadOnly(!MainEdit->ReadOnly());
  SubEdit->SetReadOnly(!SubEdit->ReadOnly());
  acCanEdit->SetChecked(!MainEdit->ReadOnly());
}

bool TdlgMonitor::EditsByHand() const
{
  return MainEdit && !MainEdit->ReadOnly();
}

bool TdlgMonitor::EndHandEditing()
{
  // An exercise types into its own editors and shows its own texts: the main text left open
  // would take the keys and hold the next phrase back.
  if (!EditsByHand())
    return true;
  if (!SettleHandEdits())
    return false;
  acCanEditExecute(nullptr);
  return true;
}

bool TdlgMonitor::SettleHandEdits()
{
  if (!EditModified)
    return true;
  // The phrase the texts were shown for: the one the sync made current, else the list's row; it
  // is taken only while it still holds the main text the editor was given.
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  int row = -1;
  if (package) {
    const int count = package->Cards.Count();
    for (const int candidate : {CurrentIndex, MainWindow->SelectedPhraseRow()})
      if (row < 0 && candidate >= 0 && candidate < count &&
          DecodeLineBreaks(package->Cards.Item(candidate).MainText) == MainText)
        row = candidate;
  }
  if (row < 0) {
    // Nowhere to put them: the user lets them go knowingly, or keeps the window to copy them.
    if (MyMessageDlg(AnsiString("書き換えた内容を適用できる項目がありません。") + "\r\n\r\n" +
                         "書き換えた内容を破棄して、とじますか？",
                     mtWarning, mbYesNo()) != mrYes)
      return false;
    SetEditModified(false);
    return true;
  }
  const int answer =
      MyMessageDlg("編集中です。書き換えた内容を適用しますか？", mtCustom, mbYesNoCancel());
  if (answer != mrYes && answer != mrNo)
    return false;
  if (answer == mrYes) {
    const TPlayCardItem item = package->Cards.Item(row);
    const AnsiString main = MainEdit->Text();
    if (TrimBlanks(main) != TrimBlanks(MainText) && !TrimBlanks(main).empty())
      package->Cards.SetMainText(row, EncodeLineBreaks(main));
    // The sub pane may show the translation joined with the comment; only a pane that showed the
    // translation alone is written back into it.
    const AnsiString sub = SubEdit->Text();
    if (TrimBlanks(sub) != TrimBlanks(SubText) && DecodeLineBreaks(item.SubText) == SubText) {
      package->Cards.SetSubText(row, EncodeLineBreaks(sub));
      SubText = DecodeLineBreaks(package->Cards.Item(row).SubText);
    }
    // Shown as applied, so that the window is not asked about it again.
    MainText = DecodeLineBreaks(package->Cards.Item(row).MainText);
  }
  SetEditModified(false);
  return true;
}

void TdlgMonitor::acDefCaseExecute(TObject*)
{
  MainEdit->SetText(MainText);
  SubEdit->SetText(SubText);
  acInitialColorExecute(nullptr);
  SetEditModified(false);
}

void TdlgMonitor::acUpperCaseExecute(TObject*)
{
  MainEdit->SetText(AnsiUpperCase(MainText));
}

void TdlgMonitor::acLowerCaseExecute(TObject*)
{
  MainEdit->SetText(AnsiLowerCase(MainText));
}

void TdlgMonitor::SetEditorsFontName(const AnsiString& Name)
{
  const TFontCharset charset = IsDoubleByteName(Name) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  for (TNewEdit* edit : {static_cast<TNewEdit*>(MainEdit), static_cast<TNewEdit*>(AnswerEdit)}) {
    edit->Font()->SetName(Name);
    edit->Font()->SetCharset(charset);
  }
  LightDictate->Font()->SetName(Name);
  LightDictate->Font()->SetCharset(charset);
}

void TdlgMonitor::acFontComicExecute(TObject*)
{
  SetEditorsFontName("Comic Sans MS");
}

void TdlgMonitor::acFontGothicExecute(TObject*)
{
  SetEditorsFontName("ＭＳ ゴシック");
}

void TdlgMonitor::acFontRomanExecute(TObject*)
{
  SetEditorsFontName("Times New Roman");
}

void TdlgMonitor::acFontGyoushoExecute(TObject*)
{
  SetEditorsFontName("HGP行書体");
}

void TdlgMonitor::acFontHikkiExecute(TObject*)
{
  SetEditorsFontName("HGP祥南行書体");
}

void TdlgMonitor::acTempusExecute(TObject*)
{
  SetEditorsFontName("Tempus Sans ITC");
}

void TdlgMonitor::acFontBigExecute(TObject*)
{
  // The grid page sizes its own font.
  if (MonitorMode == moGridLists) {
    UpdateGridColumns();
    return;
  }
  if (MainWindow)
    MainWindow->StepFontSizeChoice(false, 1);
}

void TdlgMonitor::acFontSmallExecute(TObject*)
{
  if (MonitorMode == moGridLists) {
    UpdateGridColumns();
    return;
  }
  if (MainWindow)
    MainWindow->StepFontSizeChoice(false, -1);
}

void TdlgMonitor::acBoldExecute(TObject*)
{
  ApplyTextStyle(MainEdit, 0);
}

void TdlgMonitor::acItalicExecute(TObject*)
{
  ApplyTextStyle(MainEdit, 1);
}

void TdlgMonitor::acUnderLineExecute(TObject*)
{
  ApplyTextStyle(MainEdit, 2);
}

TColor TdlgMonitor::InitialTextColor(int MonitorStyle)
{
  switch (MonitorStyle) {
  case 1:
    return clNavy;
  case 2:
    return RGB(128, 255, 255);
  default:
    return clWindowText;
  }
}

void TdlgMonitor::acInitialColorExecute(TObject*)
{
  SetRichEditColor(MainEdit, InitialTextColor(MainWindow ? MainWindow->MonitorStyleValue() : 0));
}

void TdlgMonitor::SetRichEditColor(TNewEdit* Edit, TColor Color)
{
  Edit->Lines()->BeginUpdate();
  if (Edit->SelLength() == 0) {
    Edit->SelectAll();
    Edit->Font()->SetColor(Color);
  }
  Edit->SelAttributes()->SetColor(Color);
  Edit->SetSelLength(0);
  Edit->Lines()->EndUpdate();
  Edit->Repaint();
}

void TdlgMonitor::SetRichEditAlignment(TNewEdit* Edit, int Alignment)
{
  Edit->Lines()->BeginUpdate();
  TNotifyEvent selectionChange = std::move(Edit->OnSelectionChange);
  Edit->OnSelectionChange = nullptr;
  Edit->SelectAll();
  Edit->Paragraph()->SetAlignment(static_cast<TAlignment>(Alignment));
  Edit->SetSelLength(0);
  Edit->OnSelectionChange = std::move(selectionChange);
  Edit->Lines()->EndUpdate();
  Edit->Repaint();
}

AnsiString TdlgMonitor::JoinedSelection(const AnsiString& Selected)
{
  AnsiString joined;
  AnsiString rest = Selected;
  for (std::size_t at = rest.find("\r\n"); at != AnsiString::npos; at = rest.find("\r\n")) {
    AnsiString line = rest.substr(0, at);
    // A word split at the line's end is joined again without its hyphen.
    if (!line.empty() && line.back() == '-')
      line.pop_back();
    joined += line;
    rest = rest.substr(at + 2);
  }
  joined += rest;
  joined = TrimBlanks(joined);
  return joined.empty() ? AnsiString("orva") : joined;
}

void TdlgMonitor::acBookShelf2Execute(TObject*)
{
  const AnsiString selected = SubEdit->Focused() ? SubEdit->SelText() : MainEdit->SelText();
  Clipboard()->SetAsText(JoinedSelection(selected));
}

void TdlgMonitor::RichEdit11MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
  // A second press within 300 ms copies the main text's selection.
  const unsigned now = GetTickCount();
  const bool second = LastCopyPressTick != 0 && now - LastCopyPressTick < 300;
  LastCopyPressTick = now;
  auto* clicked = dynamic_cast<TNewEdit*>(Sender);
  if (second && clicked && clicked->SelLength() > 0)
    Clipboard()->SetAsText(TrimBlanks(MainEdit->SelText()));
}
