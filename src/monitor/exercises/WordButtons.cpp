// TdlgMonitor: word-button answers (the learner clicks the offered words and they fill the blanks
// of the answer), the grade picture, the item-list menu, text alignment, the search entries and
// select all. Its build step also makes the light-dictation options (LightDictation.cpp).
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFMenus.h"

namespace {

const char kBlank[] = "_____";
constexpr int kBlankLength = 5;

// The monitor modes whose answers are built from word buttons.
bool IsWordMode(int m)
{
  return m == 6 || (m >= 16 && m <= 20) || m == 23 || (m >= 38 && m <= 40) || m == 50 || m == 51;
}

// The word modes that offer "ひとつ元にもどす".
bool OffersWordBack(int m)
{
  return m == 6 || m == 23 || (m >= 38 && m <= 40) || m == 51;
}

bool IsBlankChar(char c)
{
  return static_cast<unsigned char>(c) <= ' ';
}

// The end of the choices: the first "¶", or the text's end.
std::size_t ChoicesEnd(const AnsiString& text)
{
  static const AnsiString mark = "¶";
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i))
    if (text.compare(i, mark.size(), mark) == 0)
      return i;
  return text.size();
}

// The start of the character that holds byte position pos.
int CharStartAt(const AnsiString& text, int pos)
{
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t next = i + CharLengthAt(text, i);
    if (static_cast<int>(next) > pos)
      break;
    i = next;
  }
  return static_cast<int>(i);
}

// Runs with a rich edit's selection remembered, and puts it back afterwards.
struct KeepSelection {
  TRichEdit* edit;
  int start, length;
  explicit KeepSelection(TRichEdit* e) : edit(e), start(e->SelStart()), length(e->SelLength()) {}
  ~KeepSelection()
  {
    edit->SetSelStart(start);
    edit->SetSelLength(length);
  }
};

TFontStyles StyleAt(TRichEdit* edit, int pos)
{
  KeepSelection keep(edit);
  edit->SetSelStart(pos);
  edit->SetSelLength(static_cast<int>(CharLengthAt(edit->Text(), static_cast<std::size_t>(pos))));
  return edit->SelAttributes()->Style();
}

void Select(TRichEdit* edit, int start, int length)
{
  edit->SetSelStart(start);
  edit->SetSelLength(length);
}

int FindBlank(TRichEdit* edit)
{
  const int size = static_cast<int>(edit->Text().size());
  return edit->FindText(kBlank, 0, size, TSearchTypes());
}

}  // namespace

void TdlgMonitor::BuildWordButtons()
{
  sbWordInputBack->OnClick = [this](TObject* s) { sbWordInputBackClick(s); };
  sbWordInputBack->SetEnabled(false);
  // "はじめからやり直す" gives back every word taken; it stands before "ひとつ元にもどす".
  SpeedButton1 = NewControl<TSpeedButton>(this, pnWordInputBack, "SpeedButton1", 0, 1, 120, 20);
  SpeedButton1->SetCaption("はじめからやり直す");
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  sbWordInputBack->SetAnchors(TAnchors() << akTop << akRight);
  SpeedButton1->SetAnchors(TAnchors() << akTop << akRight);
  sbWordInputBack->SetLeft(pnWordInputBack->Width() - sbWordInputBack->Width() - 4);
  SpeedButton1->SetLeft(sbWordInputBack->Left() - SpeedButton1->Width() - 4);
  lbWordInputBack->SetWidth(SpeedButton1->Left() - 8);

  acMonitorTextAlign = NewAction(ActionList1, "acMonitorTextAlign", "ﾃｷｽﾄの横配置", 0, -1,
                                 [this](TObject* s) { acMonitorTextAlignExecute(s); });

  // The main-text menu's select all and the search of the CD database, there and in the
  // sub-text menu.
  N9 = NewMenuItem(this, "N9", "すべてを選択(&)", [this](TObject* s) { N9Click(s); });
  pmMainText->Items()->Add(N9);
  miSearchExamplesm = NewMenuItem(this, "miSearchExamplesm", "CDデータベース検索(&G)",
                                  [this](TObject* s) { miSearchExamplesmClick(s); });
  miSearchExamplesm->SetHint("特定の文字列に対応した音声を検索する");
  pmMainText->Items()->Add(miSearchExamplesm);
  miSearchExamplesm2 = NewMenuItem(this, "miSearchExamplesm2", "CDデータベース検索(&G)",
                                   [this](TObject* s) { miSearchExamplesm2Click(s); });
  miSearchExamplesm2->SetHint("特定の文字列に対応した音声を検索する");
  pmSubText->Items()->Add(miSearchExamplesm2);

  // The page list's button, made with the operation bar.
  if (sbPlayPageList && !sbPlayPageList->OnClick)
    sbPlayPageList->OnClick = [this](TObject* s) { sbPlayPageListClick(s); };

  BuildLightDictationOptions();
}

bool TdlgMonitor::FindChoiceAt(const AnsiString& Text, int Pos, int& Start, int& Length)
{
  Start = -1;
  Length = 0;
  const AnsiString choices = Text.substr(0, ChoicesEnd(Text));
  if (Pos < 0 || Pos >= static_cast<int>(choices.size()))
    return false;
  AnsiString left = choices.substr(0, static_cast<std::size_t>(Pos));
  const std::size_t before = left.rfind('/');
  if (before != AnsiString::npos)
    left = left.substr(before + 1);
  AnsiString right = choices.substr(static_cast<std::size_t>(Pos));
  const std::size_t after = right.find('/');
  if (after != AnsiString::npos)
    right = right.substr(0, after);

  left = TrimLeft(left);
  if (left.empty()) {
    if (right.empty() || IsBlankChar(right[0]))
      return false;
    right = Trim(right);
  } else {
    right = TrimRight(right);
  }
  if (right.empty()) {
    if (left.empty() || IsBlankChar(left.back()))
      return false;
    left = Trim(left);
  }
  const AnsiString word = Trim(left + right);
  if (word.empty() || word == "/")
    return false;
  Start = Pos - static_cast<int>(left.size());
  Length = static_cast<int>(word.size());
  return true;
}

bool TdlgMonitor::ChoiceAt(int Pos)
{
  int start = 0, length = 0;
  const AnsiString text = AnswerSubEdit->Text();
  if (!FindChoiceAt(text, Pos, start, length))
    return false;
  // A word already taken is struck out and no longer offered.
  if (StyleAt(AnswerSubEdit, CharStartAt(text, start + length / 2)).Contains(fsStrikeOut))
    return false;
  HighlightChoice(start, length);
  return true;
}

void TdlgMonitor::HighlightChoice(int Start, int Length)
{
  const AnsiString text = AnswerSubEdit->Text();
  // The same word still underlined stays as it is (a new question's text may hold another word
  // at the same place).
  if (Start == HighlightStart && Length == HighlightLength &&
      text.compare(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length),
                   HighlightWord) == 0 &&
      StyleAt(AnswerSubEdit, Start).Contains(fsUnderline))
    return;
  if (HighlightStart >= 0 &&
      text.compare(static_cast<std::size_t>(HighlightStart),
                   static_cast<std::size_t>(HighlightLength), HighlightWord) == 0) {
    Select(AnswerSubEdit, HighlightStart, HighlightLength);
    TFontStyles style = AnswerSubEdit->SelAttributes()->Style();
    if (style.Contains(fsUnderline)) {
      AnswerSubEdit->SelAttributes()->SetStyle(style >> fsUnderline);
      AnswerSubEdit->SelAttributes()->SetColor(AnswerSubEdit->Font()->Color());
    }
  }
  Select(AnswerSubEdit, Start, Length);
  TFontStyles style = AnswerSubEdit->SelAttributes()->Style();
  AnswerSubEdit->SelAttributes()->SetStyle(style << fsUnderline);
  AnswerSubEdit->SelAttributes()->SetColor(clRed);
  AnswerSubEdit->SetSelLength(0);
  HighlightStart = Start;
  HighlightLength = Length;
  HighlightWord = text.substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Length));
}

void TdlgMonitor::ClearChoiceHighlight()
{
  if (HighlightStart < 0)
    return;
  const AnsiString text = AnswerSubEdit->Text();
  if (text.compare(static_cast<std::size_t>(HighlightStart),
                   static_cast<std::size_t>(HighlightLength), HighlightWord) == 0) {
    Select(AnswerSubEdit, HighlightStart, HighlightLength);
    TFontStyles style = AnswerSubEdit->SelAttributes()->Style();
    style >> fsUnderline;
    AnswerSubEdit->SelAttributes()->SetStyle(style);
    AnswerSubEdit->SelAttributes()->SetColor(
        style.Contains(fsStrikeOut) ? clGray : AnswerSubEdit->Font()->Color());
    AnswerSubEdit->SetSelLength(0);
  }
  HighlightStart = -1;
  HighlightLength = 0;
}

AnsiString TdlgMonitor::TakeChoiceAt(int Pos)
{
  const AnsiString text = AnswerSubEdit->Text();
  if (text.empty() || AnswerSubEdit->Cursor() != crHandPoint || HighlightStart < 0)
    return AnsiString();
  // The word is the underlined run around the position: the highlighted word, when the
  // position lies in it.
  if (Pos < HighlightStart || Pos >= HighlightStart + HighlightLength ||
      text.compare(static_cast<std::size_t>(HighlightStart),
                   static_cast<std::size_t>(HighlightLength), HighlightWord) != 0)
    return AnsiString();
  if (StyleAt(AnswerSubEdit, CharStartAt(text, Pos)).Contains(fsStrikeOut))
    return AnsiString();
  const AnsiString word = Trim(HighlightWord);
  Select(AnswerSubEdit, HighlightStart, HighlightLength);
  AnswerSubEdit->SelAttributes()->SetStyle(TFontStyles() << fsStrikeOut);
  AnswerSubEdit->SelAttributes()->SetColor(clGray);
  AnswerSubEdit->SetSelLength(0);
  AnswerSubEdit->SelAttributes()->SetStyle(TFontStyles());
  AnswerSubEdit->SelAttributes()->SetColor(AnswerSubEdit->Font()->Color());
  HighlightStart = -1;
  HighlightLength = 0;
  return word;
}

void TdlgMonitor::AnswerSubEditMouseMove(TObject*, TShiftState, int X, int Y)
{
  if (!IsWordMode(MonitorMode))
    return;
  if (ChoiceAt(AnswerSubEdit->CharFromPos(TPoint(X, Y)))) {
    AnswerSubEdit->SetCursor(crHandPoint);
  } else {
    ClearChoiceHighlight();
    AnswerSubEdit->SetCursor(crDefault);
  }
}

void TdlgMonitor::AnswerWordClicked(TObject*, TMouseButton, TShiftState, int X, int Y)
{
  // A checked answer's choices are shut (the pane then shows the translation): a press there
  // takes no word and checks nothing again.
  if (!IsWordMode(MonitorMode) || !AnswerSubEdit->Enabled())
    return;
  const AnsiString word = TakeChoiceAt(AnswerSubEdit->CharFromPos(TPoint(X, Y)));
  if (word.empty())
    return;
  AnswerEdit->PushSnapshot();
  WordBlocks->Add(word);
  bool complete = false;
  {
    AnswerEdit->BeginKeepPosition();
    AnswerEdit->Lines()->BeginUpdate();
    struct Unlock {
      TNewEditEx* edit;
      ~Unlock()
      {
        edit->Lines()->EndUpdate();
        edit->EndKeepPosition();
      }
    } unlock{AnswerEdit};
    const int at = FindBlank(AnswerEdit);
    if (at >= 0) {
      PlayResourceSound(3);
      AnsiString filled = word;
      const AnsiString reference = MainEdit->Text();
      const bool particles = (MonitorMode >= 16 && MonitorMode <= 20) || MonitorMode == 50;
      if (particles && at < static_cast<int>(reference.size()) &&
          reference[static_cast<std::size_t>(at)] >= 'A' &&
          reference[static_cast<std::size_t>(at)] <= 'Z' && filled[0] >= 'a' && filled[0] <= 'z')
        filled[0] = static_cast<char>(filled[0] - 'a' + 'A');
      Select(AnswerEdit, at, kBlankLength);
      AnswerEdit->SelAttributes()->SetColor(clBlue);
      if (MonitorMode == 50 && word == "φ") {
        // No particle: the blank goes.
        AnswerEdit->SetSelText("");
      } else {
        AnswerEdit->SetSelText(filled);
        Select(AnswerEdit, at, static_cast<int>(filled.size()));
        AnswerEdit->SelAttributes()->SetColor(clBlue);
      }
      AnswerEdit->SetSelLength(0);
      if (OffersWordBack(MonitorMode))
        sbWordInputBack->SetEnabled(true);
    }
    complete = FindBlank(AnswerEdit) < 0;
  }
  if (complete) {
    sbWordInputBack->SetEnabled(false);
    if ((MonitorMode >= 38 && MonitorMode <= 40) || MonitorMode == 51)
      ExerciseStep(5);
    else if (acMsgDictate)
      acMsgDictate->Execute();
    return;
  }
  // The next blank shows where the next word goes; an answer with a blank selected is not ready
  // for a check.
  Select(AnswerEdit, FindBlank(AnswerEdit), kBlankLength);
  UpdateMessageButtons();
}

void TdlgMonitor::sbWordInputBackClick(TObject*)
{
  const int top = AnswerEdit->GetTopLine();
  AnswerEdit->PopSnapshot();
  if (WordBlocks->Count() > 0) {
    AnswerEdit->SetTopLine(top);
    const int at = FindBlank(AnswerEdit);
    if (at >= 0)
      Select(AnswerEdit, at, kBlankLength);
    // The last word taken is offered again: its struck-out choice.
    const AnsiString word = WordBlocks->Strings(WordBlocks->Count() - 1);
    const AnsiString text = AnswerSubEdit->Text();
    const int size = static_cast<int>(text.size());
    TSearchTypes options;
    options << stWholeWord << stMatchCase;
    KeepSelection keep(AnswerSubEdit);
    for (int from = 0; from < size;) {
      const int found = AnswerSubEdit->FindText(word, from, size - from, options);
      if (found < 0)
        break;
      from = found + static_cast<int>(word.size());
      if (!StyleAt(AnswerSubEdit, found).Contains(fsStrikeOut))
        continue;
      const std::size_t slash = text.rfind('/', static_cast<std::size_t>(found));
      const std::size_t begin = slash == AnsiString::npos ? 0 : slash + 1;
      std::size_t end = text.find('/', static_cast<std::size_t>(found));
      if (end == AnsiString::npos)
        end = text.size();
      if (Trim(text.substr(begin, end - begin)) != word)
        continue;
      Select(AnswerSubEdit, static_cast<int>(begin), static_cast<int>(end - begin));
      AnswerSubEdit->SelAttributes()->SetStyle(TFontStyles());
      AnswerSubEdit->SelAttributes()->SetColor(AnswerSubEdit->Font()->Color());
      break;
    }
    WordBlocks->Delete(WordBlocks->Count() - 1);
  }
  sbWordInputBack->SetEnabled(OffersWordBack(MonitorMode) && AnswerEdit->SnapshotCount() > 0);
  // The answer lost a word and shows its blank again: nothing to check until it is filled.
  UpdateMessageButtons();
}

void TdlgMonitor::AnswerEditKeyDown(TObject*, WORD& Key, TShiftState)
{
  // The word modes build the answer from the word buttons only.
  if (IsWordMode(MonitorMode))
    Key = 0;
}

void TdlgMonitor::sbPlayPageListClick(TObject*)
{
  if (pmItemList && sbPlayPageList)
    PopupMenuUnder(pmItemList, sbPlayPageList);
}

void TdlgMonitor::ItemListClick(TObject* Sender)
{
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || !MainWindow)
    return;
  const int row = item->Tag();
  if (CurrentPlayMode == 3 || CurrentPlayMode == 4)
    MainWindow->SelectPhraseRow(row, false);
  else
    MainWindow->SelectPlayOrderRow(row);
  // The entry is taken in without a sound, then its page plays.
  SetMute(true);
  acReplay->Execute();
  SetMute(false);
  if (acPlayThisPage)
    acPlayThisPage->Execute();
}

void TdlgMonitor::acMonitorTextAlignExecute(TObject*)
{
  if (!MainWindow)
    return;
  // Left, centre, right (0, 2, 1), and round again.
  switch (MainWindow->CurrentMainTextAlign()) {
  case 0:
    MainWindow->ApplyMainTextAlign(2);
    break;
  case 2:
    MainWindow->ApplyMainTextAlign(1);
    break;
  default:
    MainWindow->ApplyMainTextAlign(0);
    break;
  }
}

void TdlgMonitor::miSearchExamplesmClick(TObject*)
{
  SearchExamples(AnsiString());
}

void TdlgMonitor::miSearchExamplesm2Click(TObject*)
{
  SearchExamples(AnsiString());
}

void TdlgMonitor::N9Click(TObject*)
{
  MainEdit->SelectAll();
}
