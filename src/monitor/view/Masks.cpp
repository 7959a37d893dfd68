// TdlgMonitor: the title's text masks painted into the main text.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/text/MaskStringList.h"
#include "platform/gfx/Font.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "seams/IMainWindow.h"

namespace {

// Hides or reveals chosen words in the main editor by recolouring or replacing them. SetMaskOn
// drives it: switching on runs ApplyMasks over the editor, switching off either repaints the
// colour or renders MainText again through ShowMainText. MasksOn holds the state, while the mask
// list and its reverse setting come from the main window.
int CharacterCount(const AnsiString& s)
{
  int n = 0;
  // A lead byte takes the next byte with it, so one double-byte character and "ab", four bytes,
  // count as 3. A lead byte at the very end counts as one.
  for (std::size_t i = 0; i < s.size(); ++i, ++n)
    if (IsLeadByte(s[i]) && i + 1 < s.size())
      ++i;
  return n;
}

}  // namespace

void TdlgMonitor::ApplyMasks()
{
  TMaskStringList* masks = MainWindow ? MainWindow->TitleMasks() : nullptr;
  if (!masks || masks->Count() == 0 || Trim(MainEdit->Text()).empty())
    return;
  const bool hide = MainEdit->HideSelection();
  MainEdit->SetHideSelection(true);
  MainEdit->Lines()->BeginUpdate();
  const int caret = MainEdit->SelStart();
  const int topLine = MainEdit->GetTopLine();
  const TColor background = MainEdit->Color();
  // Reversed masking first paints the whole text in the background colour, so that the matches
  // coloured below are what stands out.
  if (masks->MaskReverse) {
    MainEdit->SelectAll();
    MainEdit->SelAttributes()->SetColor(background);
  }
  // Runs from last to first, so where two colour masks overlap, the one earlier in the list is
  // painted later and wins.
  for (int m = masks->Count() - 1; m >= 0; --m) {
    const AnsiString find = masks->GetFindText(m);
    const AnsiString replace = masks->GetReplaceText(m);
    const int options = masks->GetSearchOptions(m);
    TSearchTypes types;
    // Option 1 asks for whole words, 2 for matching case, 3 for both; other values set neither.
    if (options == 1 || options == 3)
      types << stWholeWord;
    if (options == 2 || options == 3)
      types << stMatchCase;
    if (find.empty())
      continue;
    int start = 0;
    while (start < static_cast<int>(MainEdit->Text().size())) {
      // Measured anew on each pass because a replacement can change the text's length.
      const int length = static_cast<int>(MainEdit->Text().size()) - start;
      const int at = MainEdit->FindText(find, start, length, types);
      if (at < 0)
        break;
      MainEdit->SetSelStart(at);
      MainEdit->SetSelLength(static_cast<int>(find.size()));
      const AnsiString selected = MainEdit->SelText();
      AnsiString replacement = replace;
      if (masks->MaskColor == background) {
        // The masked word becomes one underscore for each of its characters.
        if (masks->MaskUnderBar)
          replacement = AnsiString(CharacterCount(find), '_');
        else
          MainEdit->SelAttributes()->SetColor(masks->MaskReverse ? clRed : masks->MaskColor);
      } else {
        MainEdit->SelAttributes()->SetColor(masks->MaskColor);
      }
      // An empty replacement leaves the word and changes only its colour. One differing only in
      // case keeps the word as written, so "The" is not turned into "the".
      if (!replacement.empty())
        MainEdit->SetSelText(AnsiLowerCase(replacement) == AnsiLowerCase(selected) ? selected
                                                                                   : replacement);
      // The next search starts one character after the match.
      start = at + (IsLeadByte(MainEdit->Text()[at]) ? 2 : 1);
    }
  }
  MainEdit->SetSelLength(0);
  MainEdit->SetTopLine(topLine);
  MainEdit->SetSelStart(caret);
  MainEdit->Lines()->EndUpdate();
  MainEdit->SetHideSelection(hide);
}

// Does nothing when the state is already Value. With the form or editor hidden, the state and
// buttons change but nothing is painted.
void TdlgMonitor::SetMaskOn(bool Value)
{
  if (Value == MasksOn)
    return;
  MasksOn = Value;
  TMaskStringList* masks = MainWindow ? MainWindow->TitleMasks() : nullptr;
  if (masks && masks->Count() > 0) {
    acMaskString->SetChecked(Value);
    sbMaskString->SetDown(Value);
    acMaskString->SetHint(Value ? "マスクをはずす" : "マスクをつける");
    SetTrappingOn(false);
  }
  if (!Visible() || !MainEdit->Visible())
    return;
  // Zero counts as no colour recorded yet.
  if (MaskTextColour == 0)
    MaskTextColour = MainEdit->Font()->Color();
  if (Value) {
    MaskTextColour = MainEdit->Font()->Color();
    ApplyMasks();
  } else if (masks && masks->MaskColor == MainEdit->Color()) {
    // Replaced words come back only from the text itself.
    const AnsiString text = MainText;
    // MainText is emptied so that ShowMainText sees a changed text and renders it. The copy is
    // needed because the original is cleared here.
    MainText = "";
    MainEdit->SetText("");
    ShowMainText(text);
  } else {
    MainEdit->SelectAll();
    MainEdit->SelAttributes()->SetColor(MaskTextColour);
    MainEdit->SetSelLength(0);
  }
  SetEditModified(false);
}

// Turns the masks on in the other sense, even if they were off.
void TdlgMonitor::acMaskNegativeExecute(TObject*)
{
  TMaskStringList* masks = MainWindow ? MainWindow->TitleMasks() : nullptr;
  if (masks) {
    masks->MaskReverse = !masks->MaskReverse;
    acMaskNegative->SetChecked(masks->MaskReverse);
    sbMaskNegative->SetDown(masks->MaskReverse);
  }
  // SetMaskOn ignores a value it already has, so masks must go off before they can be painted
  // again.
  if (MasksOn)
    SetMaskOn(false);
  SetMaskOn(true);
}
