// TdlgMonitor: the sub text under or above the main text, and the word choices the exercises
// offer beside it.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Random.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

namespace {

bool IsRecordedMode(int m)
{
  return (m >= 6 && m <= 50) || m == 54 || m == 58 || m == 60 || m == 63 || m == 66 || m == 67 ||
         m == 74;
}

// "a / b / c /": the words, shuffled first when asked.
AnsiString JoinChoices(TStringList& words, bool shuffle)
{
  // Shuffles the caller's own list, so its order after the call is the order shown.
  if (shuffle)
    ShuffleList(&words);
  AnsiString s;
  for (int i = 0; i < words.Count(); ++i)
    s += (i == 0 ? "" : " / ") + words[i];
  // The closing slash is added only behind a word: "a", "b" give "a / b /", while an empty list
  // gives an empty string.
  if (words.Count() > 0)
    s += " /";
  return s;
}

}  // namespace

// Words of other phrases offered beside the right ones: up to 100 tries at a random phrase's
// inner word that holds a letter, is all lower case and is not offered yet.
bool TdlgMonitor::AddExtraWords(TStringList& Words)
{
  // Returns true only if a word was added; the caller uses that to mention unused choices. Fewer
  // than two phrases leave nothing to borrow from.
  TPlayPackage* package = MainWindow->OpenPackage();
  if (!package || package->Cards.Count() < 2)
    return false;
  // At least two words more than came in, and at least seven in all: 3 words aim for 7, 8 words
  // aim for 10. The tries may run out before that.
  const int target = std::max(7, Words.Count() + 2);
  bool added = false;
  for (int tries = 0; tries < 100 && Words.Count() < target; ++tries) {
    const TPlayCardItem c = package->Cards.Item(Random(package->Cards.Count() - 1));
    TStringList other;
    SplitWords(&other, PracticeRangeText(c.MainText, c.DataText));
    if (other.Count() < 2)
      continue;
    // Index 0 is skipped, and so is the last word when there are more than two: with 5 words the
    // pick is index 1 to 3. With exactly 2 words it is index 1.
    const AnsiString w = other[1 + (other.Count() > 2 ? Random(other.Count() - 2) : 0)];
    if (HasWordLetters(w) && AnsiLowerCase(w) == w && Words.IndexOf(w) < 0) {
      Words.Add(w);
      added = true;
    }
  }
  return added;
}

// One step of the cycle of languages. With both texts it runs J, JE, EJ, E and then empty, which
// the caller takes as "hide the pane"; with only the sub text it is J, then empty; with only EES
// it is J, E, then empty. An order not listed starts again at the first text there is.
AnsiString TdlgMonitor::NextEESOrder(const AnsiString& Order, bool HasSub, bool HasEES)
{
  if (Order == "J")
    return HasEES && HasSub ? "JE" : HasEES ? "E" : "";
  if (Order == "JE")
    return HasEES && HasSub ? "EJ" : "";
  if (Order == "EJ")
    return HasEES ? "E" : "";
  if (Order == "E")
    return "";
  return HasSub ? "J" : HasEES ? "E" : "";
}

void TdlgMonitor::acShowSubExecute(TObject*)
{
  // Shift only switches the pane on or off, leaving the language order as it is.
  if (KeyIsDown(VK_SHIFT)) {
    SetTextPanes(TextPanes ^ 4);
    return;
  }
  // A hidden pane is only shown by this press; the order moves on from the next one.
  if ((TextPanes & 4) == 0) {
    SetTextPanes(TextPanes | 4);
    return;
  }
  // Without a valid selected row both stay false, so the order J, JE, EJ or E steps straight to
  // empty and the pane is hidden.
  bool hasSub = false;
  bool hasEES = false;
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  const int row = MainWindow ? MainWindow->SelectedPhraseRow() : -1;
  if (package && row >= 0 && row < package->Cards.Count()) {
    const TPlayCardItem c = package->Cards.Item(row);
    hasSub = !c.SubText.empty();
    hasEES = !GetCommaTextValue(c.DataText, "EES").empty();
  }
  const AnsiString next =
      NextEESOrder(MainWindow ? MainWindow->CurrentEESOrder() : "J", hasSub, hasEES);
  if (next.empty()) {
    SetTextPanes(TextPanes & ~4);
  }
  // The end of the cycle also sets the order back to J, so that the pane starts from there when it
  // is shown again.
  if (MainWindow)
    MainWindow->SetEESOrder(next.empty() ? AnsiString("J") : next);
}

void TdlgMonitor::ShowSubText(const AnsiString& Text)
{
  if (MainWindow && MainWindow->PlaysWithTextKept())
    return;
  // Edited texts are kept until they are applied or set back.
  if (EditsByHand() && EditModified)
    return;
  // SubText holds the decoded form, so the new text is decoded before the two are compared.
  const AnsiString r = DecodeLineBreaks(Text);
  if (r != SubText) {
    SubEdit->SetText("");
    SubText = r;
    SubEdit->SetText(r);
    // Emptying an editable pane above can count as an edit in SubEditChange, as SubText still held
    // the old text; the flag is taken back once both agree.
    SetEditModified(false);
  }
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  if (!IsRecordedMode(usingMode) || !MainTextChanged)
    return;
  PrepareAnswerSubEdit();
}

// Builds the text of the answer pane for the current mode: each case sets "a" and, where needed,
// the word list and instruction, and the shared end displays them. MainWindow must exist, and
// SubText, MainText and ItemTags must already belong to the phrase shown.
void TdlgMonitor::PrepareAnswerSubEdit()
{
  const int usingMode = MainWindow->CurrentUsingMode();
  AnswerSubEdit->SetText("");
  // Modes without a case of their own show the translation as it is.
  AnsiString a = SubText;
  const AnsiString tail = AnsiString("\r\n \r\n") + "¶" + SubText;
  TStringList words;
  AnsiString instruction;
  switch (usingMode) {
  case 7:
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 19: {
    // The translation prompt: what the play-order phrase says before the shown text, then the
    // first line of the translation in brackets.
    TPlayPackage* package = MainWindow->OpenPackage();
    const int item = MainWindow->SelectedPlayOrderItem();
    AnsiString whole;
    if (package && item >= 0 && item < package->Cards.Count())
      whole = DecodeLineBreaks(package->Cards.Item(item).MainText);
    // With the whole phrase "Hello. How are you?" and the shown text "How are you?", "Hello. " is
    // kept in front of the bracketed line. If the shown text is not found, the whole phrase is
    // kept.
    const std::size_t at = whole.find(TrimBlanks(MainText));
    const AnsiString before = at == AnsiString::npos ? whole : whole.substr(0, at);
    a = TrimBlanks(before + "《 " + GetTextLine(SubText, 1) + " 》");
    SubEdit->SetText(a);
    break;
  }
  case 8:
  case 42:
  case 43:
  case 66: {
    TStringList rangeWords;
    SplitWords(&rangeWords, PracticeRangeText(MainText, ItemTags));
    for (int i = 0; i < rangeWords.Count(); ++i)
      if (HasWordLetters(rangeWords[i]))
        words.Add(rangeWords[i]);
    bool extra = false;
    // Mode 8 offers only the phrase's own words; the other three modes mix in words of other
    // phrases.
    if (usingMode != 8)
      extra = AddExtraWords(words);
    a = JoinChoices(words, true) + "\r\n ";
    if (usingMode == 8 || usingMode == 42)
      a += "\r\n¶" + SubText;
    if (usingMode == 43 || usingMode == 66) {
      instruction = "聞き取った順に単語をクリックします。";
      if (extra)
        instruction += "使わない選択肢もあります";
    }
    break;
  }
  case 22:
  case 23:
  case 24:
  case 25:
  case 26: {
    static const char* const lists[5] = {
        "at,in,on,from,to,for,of,with,by", "be,am,are,is,was,were,been,being", "a,an,the",
        "I,my,me,mine,myself,we,our,us,ours,ourselves,you,your,yours,yourself,yourselves,he,his,"
        "him,himself,she,her,hers,herself,it,its,itself,they,their,them,theirs,themselves",
        "who,whose,whom,which,what,where,when,why,how"};
    // The lists stand in the order of modes 22 to 26, so mode 24 takes index 2 and shows "a / an /
    // the /". They are not shuffled.
    words.SetCommaText(lists[usingMode - 22]);
    a = JoinChoices(words, false) + tail;
    break;
  }
  case 63: {
    // The particle's choices: the JSL item the blank's code addresses.
    TStringList choiceLists;
    // Comma text inside comma text: the outer list has one item per blank code, and each item is
    // split again into its choices.
    choiceLists.SetCommaText(GetCommaTextValue(ItemTags, "JSL"));
    // An empty queue gives -1, which leaves the choices empty and shows only the translation.
    const int n = BlankQueue.empty() ? -1 : CodeCharToIndex(BlankQueue[0]);
    if (n >= 0 && n < choiceLists.Count())
      words.SetCommaText(choiceLists[n]);
    a = JoinChoices(words, true) + tail;
    break;
  }
  case 32: {
    int start = 0, length = 0;
    GetPracticeRange(ItemTags, start, length);
    TStringList rangeWords;
    // The start is capped at the text's length because substr throws when it begins beyond the
    // end.
    SplitWords(&rangeWords, MainText.substr(std::min<std::size_t>(start, MainText.size()), length));
    static const TCharSet keep = TCharSet("'-") + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
    // Each KUT character addresses one word of the practice range, and only those words are
    // offered; codes outside the range are passed over.
    for (char code : GetCommaTextValue(ItemTags, "KUT")) {
      const int index = CodeCharToIndex(code);
      if (index >= 0 && index < rangeWords.Count())
        words.Add(TrimToChars(rangeWords[index], keep));
    }
    a = JoinChoices(words, true) + "\r\n ";
    break;
  }
  case 44: {
    // The blocks of the word-group order phrase the main window's list points at.
    TPlayPackage* package = MainWindow->OpenPackage();
    const int row = MainWindow->SelectedPhraseRow();
    if (package && row >= 0 && row < package->KHGCards.Count()) {
      const TPlayCardItem group = package->KHGCards.Item(row);
      ListCodedBlocks(group.MainText, GetCommaTextValue(group.DataText, "KUT"), &words);
    }
    a = JoinChoices(words, true) + "\r\n ";
    instruction = "順に単語をクリックします。";
    break;
  }
  default:
    break;
  }
  // Larger fonts are brought down to 24; smaller ones stay as they are.
  if (AnswerSubEdit->Font()->Size() > 24)
    AnswerSubEdit->Font()->SetSize(24);
  AnswerSubEdit->SetText(TrimBlanks(a));
  const int monitorMode = MonitorMode;
  if (monitorMode == 6 || monitorMode == 23 || (monitorMode >= 38 && monitorMode <= 40) ||
      monitorMode == 51) {
    // A new question takes its word buttons afresh, with the bar that gives them back: the check
    // of the question before hid it to show the reference.
    AnswerEdit->ClearSnapshots();
    WordBlocks->Clear();
    sbWordInputBack->SetEnabled(false);
    pnWordInputBack->SetVisible(true);
  }
  // Puts the caret at the translation inside the prompt. Only its first line was put there, so a
  // translation of several lines may not be found, and the caret is then left alone.
  if (usingMode == 7 || (usingMode >= 14 && usingMode <= 19)) {
    const std::size_t at = AnswerSubEdit->Text().find(SubText);
    if (at != AnsiString::npos)
      AnswerSubEdit->SetSelStart(static_cast<int>(at));
  }
  // Set in all modes, so that an empty instruction clears the one of the question before.
  lbWordInputBack->SetCaption(instruction);
}

// Places the sub text above (1), below (2) or over the whole area (5); other values change
// nothing. Only 1 and 2 are remembered in SubTextAlign, so filling the area does not lose the side
// chosen before.
void TdlgMonitor::SetSubTextAlign(int Align)
{
  switch (Align) {
  case 1:
    pnSubText->SetAlign(alTop);
    spSubText->SetAlign(alTop);
    // Controls with the same alignment are stacked by their Top, so the splitter is put just below
    // the panel.
    spSubText->SetTop(pnSubText->Height() + 1);
    SubTextAlign = 1;
    break;
  case 2:
    pnSubText->SetAlign(alBottom);
    spSubText->SetAlign(alBottom);
    // Just above the panel, so that it stays between the main text and the sub text.
    spSubText->SetTop(pnSubText->Top() - 1);
    SubTextAlign = 2;
    break;
  case 5:
    pnSubText->SetAlign(alClient);
    break;
  default:
    return;
  }
  SetMainSubRatio(MainSubRatio);
}

// The ratio is the main text's share in percent. With 70 and a client height of 400 the sub panel
// gets 30 * 400 / 100 = 120. Values outside 1 to 99 fall back to 70.
void TdlgMonitor::SetMainSubRatio(int Ratio)
{
  if (Ratio < 1 || Ratio > 99)
    Ratio = 70;
  MainSubRatio = Ratio;
  if (pnSubText->Parent())
    pnSubText->SetHeight((100 - Ratio) * pnSubText->Parent()->ClientHeight() / 100);
}

void TdlgMonitor::acSubTextTopExecute(TObject*)
{
  SetSubTextAlign(1);
}

void TdlgMonitor::acSubTextBottomExecute(TObject*)
{
  SetSubTextAlign(2);
}

// The reverse of SetMainSubRatio after the user has dragged the splitter: a panel of 120 in 400 is
// 30 percent, so 70 is kept for the main text. A height of zero is left out, as it would be
// divided by.
void TdlgMonitor::spSubTextMoved(TObject*)
{
  const int whole = pnSubText->Parent() ? pnSubText->Parent()->ClientHeight() : 0;
  if (whole > 0)
    MainSubRatio = 100 - pnSubText->Height() * 100 / whole;
}

void TdlgMonitor::pnSubTextResize(TObject*)
{
  // The splitter stays between the two texts.
  const int top = pnSubText->Align() == alTop ? pnSubText->Height() + 1 : pnSubText->Top() - 1;
  // Moved only when it is out of place, which spares a needless new layout.
  if (spSubText->Visible() && pnSubText->Align() != alClient && spSubText->Top() != top)
    spSubText->SetTop(top);
}

void TdlgMonitor::acSubFontBigExecute(TObject*)
{
  // True steps the sub text's size; the main text's own size actions pass false.
  if (MainWindow)
    MainWindow->StepFontSizeChoice(true, 1);
}

void TdlgMonitor::acSubFontSmallExecute(TObject*)
{
  if (MainWindow)
    MainWindow->StepFontSizeChoice(true, -1);
}
