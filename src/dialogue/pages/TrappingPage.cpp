// TfrmDiaologue: the trapping page: the words of each phrase of a title copy that the monitor
// hides or colours (kind 15), or that become blanks of the listen-and-write cloze (kind 31),
// chosen phrase by phrase and written into the phrases' TRD, TRW and TRC tags.
#include "dialogue/dlgMask.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/TrapDrawing.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>

namespace {

// The characters a trapped word keeps at its ends: apostrophe, hyphen, digits, ASCII letters.
const TCharSet& TrapWordChars()
{
  static const TCharSet chars = WordChars() + TCharSet("-");
  return chars;
}

}  // namespace

// Creates the page's controls and wires them. Selecting a phrase on the left runs FillTrapWords,
// and ticking a word on the right writes the phrase's tags through ApplyTrapMarks. The preview
// edit is not made here: SetUpTrappingPage creates it and CloseTrappingPage deletes it.
void TfrmDiaologue::BuildTrappingPage()
{
  // The top bar: confirm or cancel, play and stop, clear all, font size and help.
  pnTrappingTop = NewControl<TPanel>(this, tsTrapping, "pnTrappingTop", 0, 0, 877, 32);
  pnTrappingTop->SetAlign(alTop);
  pnTrappingTop->SetCaption("");
  Button6 = NewControl<TButton>(this, pnTrappingTop, "Button6", 4, 4, 80, 25);
  Button6->SetCaption("設定する");
  Button6->SetModalResult(mrOk);
  Button8 = NewControl<TButton>(this, pnTrappingTop, "Button8", 88, 4, 80, 25);
  Button8->SetCaption("キャンセル");
  Button8->SetModalResult(mrCancel);
  Button8->SetCancel(true);
  auto speed = [this](TSpeedButton*& field, const char* name, const char* caption,
                      const char* hint, int left, int width, TNotifyEvent click) {
    field = NewControl<TSpeedButton>(this, pnTrappingTop, name, left, 4, width, 25);
    field->SetCaption(caption);
    field->SetHint(hint);
    field->SetShowHint(*hint != 0);
    field->OnClick = std::move(click);
  };
  speed(sbTrappingPlay, "sbTrappingPlay", "再生", "", 180, 50,
        [this](TObject*) { PlayTrapGroup(); });
  speed(sbTrappingStop, "sbTrappingStop", "■", "停止", 232, 25, [this](TObject*) {
    if (MainPlayerPlaying() || (Main && Main->Player() && Main->Player()->DeviceID() != 0))
      Main->Player()->Stop();
  });
  speed(SpeedButton24, "SpeedButton24", "全てを解除", "このタイトルの全てのトラッピングを解除する",
        480, 90, [this](TObject*) { TrapClearAll(); });
  speed(SpeedButton9, "SpeedButton9", "小", "", 576, 25, [this](TObject*) { TrapFontStep(-1); });
  speed(SpeedButton10, "SpeedButton10", "大", "", 603, 25, [this](TObject*) { TrapFontStep(1); });
  speed(SpeedButton1, "SpeedButton1", "？", "", 634, 25, [this](TObject*) {
    if (Main)
      Main->ShowHelpPage("professional.html", Kind == dkHojuwWrite ? "miHojuwWrite" : "miTrapping");
  });

  // The preview of the selected phrase's main text.
  pnTrappingMemo = NewControl<TPanel>(this, tsTrapping, "pnTrappingMemo", 0, 32, 877, 220);
  pnTrappingMemo->SetAlign(alTop);
  pnTrappingMemo->SetCaption("");

  // The phrases on the left, the words of the selected one on the right.
  lvTrapping = NewControl<TListView>(this, tsTrapping, "lvTrapping", 0, 252, 520, 400);
  lvTrapping->SetAlign(alLeft);
  lvTrapping->SetViewStyle(vsReport);
  lvTrapping->SetReadOnly(true);
  lvTrapping->SetRowSelect(true);
  lvTrapping->SetHideSelection(false);
  for (auto [caption, width] : {std::pair<const char*, int>{"No", 40}, {"フレーズ", 460}}) {
    TListColumn* column = lvTrapping->Columns()->Add();
    column->SetCaption(caption);
    column->SetWidth(width);
  }
  lvTrapping->OnSelectItem = [this](TObject*, TListItem*, bool Selected) {
    if (Selected)
      FillTrapWords();
  };
  lvTrapping->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft)
      return;
    // Two presses in quick succession play the phrase alone.
    const unsigned now = GetTickCount();
    // Presses at most 300 milliseconds apart count as a pair. Zero means that no first press is
    // waiting; it is set after a pair, so a third quick press starts a new count instead of
    // playing again. The unsigned difference stays right when the tick counter wraps.
    if (TrapLastMouseDown != 0 && now - TrapLastMouseDown <= 300) {
      TrapLastMouseDown = 0;
      PlayTrapPhrase();
    } else {
      TrapLastMouseDown = now;
    }
  };

  pnTrappingWords = NewControl<TPanel>(this, tsTrapping, "pnTrappingWords", 520, 252, 357, 400);
  pnTrappingWords->SetAlign(alClient);
  pnTrappingWords->SetCaption("");
  auto bar = [this](TToolBar*& field, const char* name, int top) {
    field = NewControl<TToolBar>(this, pnTrappingWords, name, 0, top, 357, 26);
    field->SetAlign(alTop);
    field->SetShowCaptions(true);
  };
  bar(tbTrapping1, "tbTrapping1", 0);
  // Its four long captions take two rows on a narrow page.
  tbTrapping1->SetWrapable(true);
  tbTrapping1->SetAutoSize(true);
  ToolButton26 = NewToolButton(this, tbTrapping1, "ToolButton26", "すべてをチェック", "",
                               [this](TObject*) { TrapTickAll(true); });
  ToolButton27 = NewToolButton(this, tbTrapping1, "ToolButton27", "すべてを解除", "",
                               [this](TObject*) { TrapTickAll(false); });
  tbBracketToTrap = NewToolButton(this, tbTrapping1, "tbBracketToTrap", "括弧()内をトラップする",
                                  "", [this](TObject*) { TrapBrackets(); });
  ToolButton31 = NewToolButton(this, tbTrapping1, "ToolButton31",
                               "フレーズの先頭だけを残して隠す", "",
                               [this](TObject*) { TrapAllButFirst(); });
  bar(tbTrapping2, "tbTrapping2", 26);
  ToolButton25 = NewToolButton(this, tbTrapping2, "ToolButton25", "▲", "上のページの先頭へとぶ",
                               [this](TObject*) { TrapGroupUp(); });
  ToolButton24 = NewToolButton(this, tbTrapping2, "ToolButton24", "▼", "下のページの先頭へとぶ",
                               [this](TObject*) { TrapGroupDown(); });
  tbTrappingPlayPhrase = NewToolButton(this, tbTrapping2, "tbTrappingPlayPhrase", "再生", "",
                                       [this](TObject*) { PlayTrapPhrase(); });
  ToolButton30 = NewToolButton(this, tbTrapping2, "ToolButton30", "■", "停止",
                               [this](TObject*) { sbTrappingStop->Click(); });

  // The swatch and the colours a ticked word takes.
  bar(tbTrappingColors, "tbTrappingColors", 52);
  // Its twelve colours take two rows on a narrow page.
  tbTrappingColors->SetWrapable(true);
  tbTrappingColors->SetAutoSize(true);
  sbTrappingColor = NewControl<TSpeedButton>(this, pnTrappingWords, "sbTrappingColor", 0, 80, 60, 24);
  sbTrappingColor->SetAlign(alTop);
  sbTrappingColor->SetCaption("■■■");
  // The colours are written blue, green, red from the high byte down, so 0x0000FF is red and
  // 0xFF0000 is blue. The value -1 is no colour but means that the word is hidden.
  struct {
    TToolButton** field;
    const char* name;
    const char* caption;
    const char* hint;
    int colour;
  } colours[] = {{&tbBackColor, "tbBackColor", "隠", "隠す", -1},
                 {&tbRed, "tbRed", "赤", "", 0x0000FF},
                 {&tbBlue, "tbBlue", "青", "", 0xFF0000},
                 {&tbAqua, "tbAqua", "水", "", 0xFFFF00},
                 {&tbGreen, "tbGreen", "緑", "", 0x008000},
                 {&tbPurple, "tbPurple", "紫", "", 0x800080},
                 {&tbYellow, "tbYellow", "黄", "", 0x00FFFF},
                 {&tbLime, "tbLime", "黄緑", "", 0x00FF00},
                 {&tbBlack, "tbBlack", "黒", "", 0x000000},
                 {&tbGray, "tbGray", "灰", "", 0x808080},
                 {&tbWhite, "tbWhite", "白", "", 0xFFFFFF}};
  for (const auto& c : colours) {
    const int colour = c.colour;
    *c.field = NewToolButton(this, tbTrappingColors, c.name, c.caption, c.hint,
                             [this, colour](TObject*) { SetTrapSwatch(colour); });
    (*c.field)->SetTag(colour);
  }
  TrapColorDialog = new TColorDialog(this);
  tbColors = NewToolButton(this, tbTrappingColors, "tbColors", "他", "その他の色", [this](TObject*) {
    // The dialog starts from the present swatch unless that is -1, which is no colour to offer.
    // The mask keeps the 24 colour bits, so a picked colour cannot be negative and pass for
    // hidden.
    if (TrapSwatch >= 0)
      TrapColorDialog->SetColor(static_cast<TColor>(TrapSwatch));
    if (TrapColorDialog->Execute())
      SetTrapSwatch(static_cast<int>(TrapColorDialog->Color()) & 0xFFFFFF);
  });

  lvTrappingWords = NewControl<TListView>(this, pnTrappingWords, "lvTrappingWords", 0, 104, 357, 296);
  lvTrappingWords->SetAlign(alClient);
  lvTrappingWords->SetViewStyle(vsReport);
  lvTrappingWords->SetCheckboxes(true);
  lvTrappingWords->SetReadOnly(true);
  lvTrappingWords->SetRowSelect(true);
  lvTrappingWords->SetHideSelection(false);
  lvTrappingWords->Columns()->Add()->SetWidth(300);
  // A tick made with the check box, by the double click below or by a bulk command arrives here
  // alike, which lets lvTrappingWordsChange be the one place where a newly ticked word takes the
  // swatch's colour.
  lvTrappingWords->OnChange = [this](TObject* s, TListItem* i, TItemChange c) {
    lvTrappingWordsChange(s, i, c);
  };
  lvTrappingWords->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
    ApplyTrapMarks();
  };
  lvTrappingWords->OnDblClick = [this](TObject*) {
    if (TListItem* row = lvTrappingWords->Selected())
      row->SetChecked(!row->Checked());
  };

  // A part-of-a-word panel and a per-phrase repeat exist in the page's design but serve nothing.
  pnTrappingChar = NewControl<TPanel>(this, pnTrappingWords, "pnTrappingChar", 0, 0, 10, 10);
  pnTrappingChar->SetVisible(false);
  cbTrappingRepeat = NewControl<TCheckBox>(this, pnTrappingTop, "cbTrappingRepeat", 700, 8, 150, 17);
  cbTrappingRepeat->SetCaption("フレーズごとの再生");
  cbTrappingRepeat->SetVisible(false);
}

void TfrmDiaologue::SetTrapSwatch(int Colour)
{
  TrapSwatch = Colour;
  sbTrappingColor->Font()->SetColor(Colour < 0 ? clWindow : static_cast<TColor>(Colour));
}

// A word's colour is kept as text in its row's first sub-item. A row without one, or with text
// that is no number, reads as -1, hidden.
int TfrmDiaologue::TrapWordColour(const TListItem* Row)
{
  return Row->SubItems()->Count() > 0 ? StrToIntDef(Row->SubItems()->Strings(0), -1) : -1;
}

void TfrmDiaologue::SetTrapWordColour(TListItem* Row, int Colour)
{
  if (Row->SubItems()->Count() == 0)
    Row->SubItems()->Add(IntToStr(Colour));
  else
    Row->SubItems()->SetStrings(0, IntToStr(Colour));
}

// Creates the preview, sets the starting swatch (red for the cloze, hidden otherwise) and lists
// the phrases. It uses the panels, the list and the stop button, so BuildTrappingPage must have
// run. CloseTrappingPage has to come before another setup, because TrapEdit is overwritten here
// without a look at its old value.
void TfrmDiaologue::SetUpTrappingPage()
{
  // Kind 31's caller names the window itself.
  if (Kind == dkTrapping)
    TForm::SetCaption("トラッピング（単語を指定して隠す） / " + (Main ? Main->WindowCaption() : ""));
  TrapEdit = new TNewULEdit(this);
  TrapEdit->SetName("TrapEdit");
  TrapEdit->SetParent(pnTrappingMemo);
  TrapEdit->SetAlign(alClient);
  TrapEdit->SetReadOnly(true);
  TrapEdit->SetParentColor(true);
  TrapEdit->SetParentFont(true);
  TrapEdit->SetHideSelection(true);
  TrapEdit->SetScrollBars(ssVertical);
  TrapEdit->SetColor(clWindow);
  TrapEdit->Font()->SetName("Comic Sans MS");
  TrapEdit->Font()->SetSize(TrapFontSize);
  TrapEdit->Font()->SetCharset(1);
  TrapEdit->SetShowUnderLine(true);
  SetTrapSwatch(Kind == dkHojuwWrite ? 0x0000FF : -1);
  MoveVolumeOnto(pnTrappingTop, sbTrappingStop->Left() + sbTrappingStop->Width() + 8,
                 sbTrappingStop->Top());
  lvTrapping->Items()->Clear();
  if (Package)
    for (int i = 0; i < Package->Cards.Count(); ++i) {
      // Row i stands for card i, and the other methods use the list's index directly as the card's
      // index. Sorting or filtering the rows would therefore write tags to the wrong phrase.
      TListItem* row = lvTrapping->Items()->Add();
      row->SetCaption(IntToStr(i + 1));
      row->SubItems()->Add(Package->Cards.GetRangeText(i));
    }
  if (lvTrapping->Items()->Count() > 0)
    SelectTrapPhrase(0);
}

// The preview gets a third of the window's height. For the cloze the bulk commands and the colour
// buttons are hidden, which leaves ticking single words in the red that SetUpTrappingPage chose.
void TfrmDiaologue::ShowTrappingPage()
{
  pnTrappingMemo->SetHeight(Height() / 3);
  pnTrappingChar->SetVisible(false);
  if (Kind == dkHojuwWrite) {
    tbTrapping1->SetVisible(false);
    tbTrapping2->SetVisible(false);
    for (TToolButton* b : {tbColors, tbWhite, tbGray, tbBlack, tbLime, tbYellow, tbAqua, tbPurple,
                           tbGreen, tbBlue, tbRed, tbBackColor})
      b->SetVisible(false);
  }
  RefreshTrapPreview();
}

// The timer is stopped before the edit goes, because TrappingFollowTick writes to it. The null
// pointer afterwards tells RefreshTrapPreview, TrapFontStep and the tick that there is no preview.
void TfrmDiaologue::CloseTrappingPage()
{
  tmKaruta->SetEnabled(false);
  delete TrapEdit;
  TrapEdit = nullptr;
}

int TfrmDiaologue::SelectedTrapPhrase() const
{
  return lvTrapping->ItemIndex();
}

// Selects a phrase and makes sure that its words are loaded. Setting the index the list already
// has brings no selection event, so that case calls FillTrapWords itself; otherwise OnSelectItem
// does. An index outside the list is ignored, so asking for phrase 0 of an empty list does
// nothing.
void TfrmDiaologue::SelectTrapPhrase(int Index)
{
  if (Index < 0 || Index >= lvTrapping->Items()->Count())
    return;
  TListItem* row = lvTrapping->Items()->Item(Index);
  if (lvTrapping->ItemIndex() == Index)
    FillTrapWords();
  else
    lvTrapping->SetItemIndex(Index);
  lvTrapping->SetItemFocused(row);
  row->MakeVisible(false);
}

// Rebuilds the word list from the phrase's text and tags. TRW holds the numbers of the ticked
// words, counted from 0, and TRC their colours in the same order: TRW 1,3 with TRC -1,255 hides
// the second word and makes the fourth red. FillingTrapWords keeps the ticks set here from being
// handled as the user's.
void TfrmDiaologue::FillTrapWords()
{
  const int index = SelectedTrapPhrase();
  RefreshTrapPreview();
  FillingTrapWords = true;
  lvTrappingWords->Items()->BeginUpdate();
  lvTrappingWords->Items()->Clear();
  TrapTicks.clear();
  if (Package && index >= 0 && index < Package->Cards.Count()) {
    const TPlayCardItem item = Package->Cards.Item(index);
    TStringList words;
    // The objects that come with the words are their offsets, kept in the rows' data for
    // ApplyTrapMarks and TrapBrackets. They count from the trimmed range text, so TrapBrackets has
    // to trim in the same way before it uses them.
    SplitWordsTrimMbcs(&words, TrimBlanks(Package->Cards.GetRangeText(index)), TrapWordChars());
    for (int i = 0; i < words.Count(); ++i) {
      TListItem* row = lvTrappingWords->Items()->Add();
      row->SetCaption(words[i]);
      row->SetData(words.Objects(i));
      SetTrapWordColour(row, -1);
    }
    TStringList numbers, colours;
    numbers.SetCommaText(GetCommaTextValue(item.DataText, "TRW"));
    colours.SetCommaText(GetCommaTextValue(item.DataText, "TRC"));
    for (int k = 0; k < numbers.Count(); ++k) {
      const int n = StrToIntDef(numbers[k], -1);
      // A number that cannot be read or lies outside the present words is passed over. Its colour
      // goes with it, because k runs through both lists together and the following pairs stay
      // matched.
      if (n < 0 || n >= lvTrappingWords->Items()->Count())
        continue;
      TListItem* row = lvTrappingWords->Items()->Item(n);
      row->SetChecked(true);
      const int colour = k < colours.Count() ? StrToIntDef(colours[k], -1) : -1;
      SetTrapWordColour(row, colour);
    }
    for (int i = 0; i < lvTrappingWords->Items()->Count(); ++i)
      TrapTicks.push_back(lvTrappingWords->Items()->Item(i)->Checked() ? 1 : 0);
  }
  lvTrappingWords->Items()->EndUpdate();
  FillingTrapWords = false;
}

// The list reports state changes for selection and focus as well as for ticks, so the check box is
// compared with TrapTicks and a row whose tick is unchanged is dropped. While TrapBulk is set the
// tags are not written word by word; the bulk command writes them once at its end.
void TfrmDiaologue::lvTrappingWordsChange(TObject*, TListItem* Item, int Change)
{
  if (FillingTrapWords || !Item || Change != ctState)
    return;
  const int i = Item->Index();
  if (i < 0 || i >= static_cast<int>(TrapTicks.size()))
    return;
  const bool ticked = Item->Checked();
  if (ticked == (TrapTicks[static_cast<std::size_t>(i)] != 0))
    return;
  TrapTicks[static_cast<std::size_t>(i)] = ticked ? 1 : 0;
  // A word ticked now takes the swatch's colour; those ticked before keep theirs.
  if (ticked)
    SetTrapWordColour(Item, TrapSwatch);
  if (!TrapBulk)
    ApplyTrapMarks();
}

// Writes the ticks of the selected phrase into its tags and redraws the preview. TRD takes two
// numbers for a ticked word, its offset and its length in bytes; TRW and TRC take one. In "The
// quick" with the second word hidden this gives TRD 4,5, TRW 1 and TRC -1. Without ticks the three
// tags are set to an empty text.
void TfrmDiaologue::ApplyTrapMarks()
{
  const int index = SelectedTrapPhrase();
  if (!Package || index < 0 || index >= Package->Cards.Count())
    return;
  TStringList trd, trw, trc;
  for (int i = 0; i < lvTrappingWords->Items()->Count(); ++i) {
    const TListItem* row = lvTrappingWords->Items()->Item(i);
    if (!row->Checked())
      continue;
    trd.Add(IntToStr(static_cast<int>(reinterpret_cast<std::intptr_t>(row->Data()))));
    trd.Add(IntToStr(static_cast<int>(row->Caption().size())));
    trw.Add(IntToStr(i));
    trc.Add(IntToStr(TrapWordColour(row)));
  }
  AnsiString tags = Package->Cards.Item(index).DataText;
  tags = SetCommaTextValue(tags, "TRD", trd.Count() ? trd.CommaText() : "");
  tags = SetCommaTextValue(tags, "TRW", trw.Count() ? trw.CommaText() : "");
  tags = SetCommaTextValue(tags, "TRC", trc.Count() ? trc.CommaText() : "");
  Package->Cards.SetDataText(index, tags);
  RefreshTrapPreview();
}

void TfrmDiaologue::RefreshTrapPreview()
{
  const int index = SelectedTrapPhrase();
  if (!TrapEdit || !Package || index < 0 || index >= Package->Cards.Count())
    return;
  // The page shows every trapped word as the monitor does with its switches at rest.
  DrawTrapping(TrapEdit, &Package->Cards, false, index, TTrapSwitches());
  const TPlayCardItem item = Package->Cards.Item(index);
  int start = 0, length = 0;
  if (GetPracticeRange(item.DataText, start, length)) {
    TrapEdit->SetUnderLineStart(start);
    // The underline is cut at the end of the text: a start of 10 and a length of 30 in 25 bytes
    // leave 15.
    TrapEdit->SetUnderLineLength(std::min<int>(length, static_cast<int>(item.MainText.size()) - start));
    TrapEdit->SetShowUnderLine(true);
    TrapEdit->UpdateUnderLinesIfShown();
    TrapEdit->ScrollToChar(start);
  }
}

// Ticks or unticks the whole phrase. Words that were ticked before keep their colour, newly ticked
// ones take the swatch's, and the tags are written once after the loop.
void TfrmDiaologue::TrapTickAll(bool Ticked)
{
  TrapBulk = true;
  for (int i = 0; i < lvTrappingWords->Items()->Count(); ++i)
    lvTrappingWords->Items()->Item(i)->SetChecked(Ticked);
  TrapBulk = false;
  ApplyTrapMarks();
}

// Leaves the clearing to the main window and then selects the first phrase afresh, so that the
// word rows and TrapTicks are filled again from the changed tags.
void TfrmDiaologue::TrapClearAll()
{
  if (!Package)
    return;
  if (Main)
    Main->ClearTrapping(Package);
  lvTrapping->ClearSelection();
  SelectTrapPhrase(0);
}

// Selects phrase after phrase, which loads its words, and ticks those standing in round brackets.
// In "a (b c) d" the words begin at 0, 3, 5 and 8: going back from 5 meets the opening bracket at
// 2 and ticks c, while from 8 the closing one at 6 comes first. The last phrase stays selected.
void TfrmDiaologue::TrapBrackets()
{
  if (!Package)
    return;
  for (int p = 0; p < lvTrapping->Items()->Count(); ++p) {
    SelectTrapPhrase(p);
    const AnsiString text = TrimBlanks(Package->Cards.GetRangeText(p));
    TrapBulk = true;
    for (int i = 0; i < lvTrappingWords->Items()->Count(); ++i) {
      TListItem* row = lvTrappingWords->Items()->Item(i);
      // Unticking first also resets TrapTicks, so earlier marks outside the brackets go and a word
      // ticked again takes the swatch's colour instead of its old one.
      row->SetChecked(false);
      // Backwards from the word's first character: an opening bracket before a closing one.
      int k = static_cast<int>(reinterpret_cast<std::intptr_t>(row->Data()));
      bool inside = false;
      for (; k >= 0 && k < static_cast<int>(text.size()); --k) {
        if (text[static_cast<std::size_t>(k)] == ')')
          break;
        if (text[static_cast<std::size_t>(k)] == '(') {
          inside = true;
          break;
        }
      }
      if (inside)
        row->SetChecked(true);
    }
    TrapBulk = false;
    ApplyTrapMarks();
  }
}

// Leaves the first word of the phrases unticked and ticks the rest: of words 0 to 3, 1 to 3 are
// ticked. New ticks take the swatch, so they hide the words when it stands at -1 and colour them
// otherwise.
void TfrmDiaologue::TrapAllButFirst()
{
  const int count = lvTrapping->Items()->Count();
  for (int p = 0; p < count; ++p) {
    SelectTrapPhrase(p);
    TrapBulk = true;
    for (int i = 0; i < lvTrappingWords->Items()->Count(); ++i)
      lvTrappingWords->Items()->Item(i)->SetChecked(i > 0);
    TrapBulk = false;
    ApplyTrapMarks();
  }
  if (count > 0)
    SelectTrapPhrase(count - 1);
}

void TfrmDiaologue::TrapFontStep(int Step)
{
  const int size = TrapFontSize + Step;
  if (size < 8 || size > 24)
    return;
  TrapFontSize = size;
  if (TrapEdit) {
    TrapEdit->Font()->SetSize(size);
    // The text already in the edit carries its own attributes, so it is selected whole, given the
    // new size, and the selection is dropped again.
    TrapEdit->SelectAll();
    TrapEdit->SelAttributes()->SetSize(size);
    TrapEdit->SetSelLength(0);
  }
  lvTrapping->Font()->SetSize(size);
  lvTrappingWords->Font()->SetSize(size);
}

// Neighbouring phrases with the same main text form a group. With the texts A A B B, index 0 goes
// to 2, the start of the next group. The last group has none after it, so the jump ends at the
// last phrase: index 2 goes to 3.
void TfrmDiaologue::TrapGroupDown()
{
  const int index = SelectedTrapPhrase();
  if (!Package || index < 0)
    return;
  const int count = Package->Cards.Count();
  const AnsiString text = Package->Cards.Item(index).MainText;
  int next = index + 1;
  while (next < count && Package->Cards.Item(next).MainText == text)
    ++next;
  if (next >= count)
    next = count - 1;
  if (next != index)
    SelectTrapPhrase(next);
}

// Goes to the start of the present group or, when already there, to the start of the one before.
// With the texts A A B B, index 3 goes to 2 and index 2 goes to 0.
void TfrmDiaologue::TrapGroupUp()
{
  const int index = SelectedTrapPhrase();
  if (!Package || index <= 0)
    return;
  auto groupStart = [this](int i) {
    const AnsiString text = Package->Cards.Item(i).MainText;
    while (i > 0 && Package->Cards.Item(i - 1).MainText == text)
      --i;
    return i;
  };
  int first = groupStart(index);
  if (first == index)
    first = groupStart(index - 1);
  SelectTrapPhrase(first);
}

// The range is set before PlayRetry, which is given no positions of its own. The timer is started
// even when no device is open; TrappingFollowTick switches it off as soon as it finds nothing
// playing.
void TfrmDiaologue::PlayTrapRange(int Start, int End)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  if (!player)
    return;
  player->SetNotify(false);
  player->SetMStartPos(Start);
  player->SetMEndPos(End);
  if (player->DeviceID() != 0)
    player->PlayRetry();
  tmKaruta->SetInterval(30);
  tmKaruta->SetEnabled(true);
}

// Plays the main text that the selected phrase belongs to, from the start of its first phrase to
// the end of its last. The search stops at the first neighbour with another text, so the same text
// further down the list counts as a separate group.
void TfrmDiaologue::PlayTrapGroup()
{
  const int index = SelectedTrapPhrase();
  if (!Package || index < 0 || index >= Package->Cards.Count())
    return;
  const AnsiString text = Package->Cards.Item(index).MainText;
  int first = index, last = index;
  while (first > 0 && Package->Cards.Item(first - 1).MainText == text)
    --first;
  while (last + 1 < Package->Cards.Count() && Package->Cards.Item(last + 1).MainText == text)
    ++last;
  PlayTrapRange(Package->Cards.Item(first).StartPos, Package->Cards.Item(last).EndPos);
}

void TfrmDiaologue::PlayTrapPhrase()
{
  const int index = SelectedTrapPhrase();
  // The open title comes first; the copy's own times serve when no title is open or it has too few
  // phrases. A selection of -1 passes the comparison with the count and is turned away further
  // down.
  TPlayPackage* open = Main ? Main->OpenPackage() : nullptr;
  // The phrase's times as the open title has them.
  const TPlayCards* cards = open && index < open->Cards.Count() ? &open->Cards
                            : Package                          ? &Package->Cards
                                                               : nullptr;
  if (!cards || index < 0 || index >= cards->Count())
    return;
  PlayTrapRange(cards->Item(index).StartPos, cards->Item(index).EndPos);
}

// Moves the caret and the underline along with the sound. It takes the first phrase on the current
// track whose time span, both ends included, holds the position; between phrases the preview stays
// as it is. Once the player no longer plays, the timer is switched off here.
void TfrmDiaologue::TrappingFollowTick()
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  const bool playing = player && player->DeviceID() != 0 && player->Mode() == mpPlaying;
  tmKaruta->SetEnabled(playing);
  if (!playing || !Package || !TrapEdit)
    return;
  const std::uint8_t format = player->MTimeFormat();
  const int position = player->MPosition();
  const int media = TrackOfPos(position);
  const int now = PosToUnits(position, format);
  for (int i = 0; i < Package->Cards.Count(); ++i) {
    const TPlayCardItem item = Package->Cards.Item(i);
    if (TrackOfPos(item.StartPos) != media)
      continue;
    const int from = PosToUnits(item.StartPos, format);
    const int to = PosToUnits(item.EndPos, format);
    if (now < from || now > to)
      continue;
    int start = 0, length = static_cast<int>(item.MainText.size());
    if (!GetPracticeRange(item.DataText, start, length))
      length = static_cast<int>(item.MainText.size());
    TrapEdit->SetSelStart(TrapFollowCaret(start, length, from, to, now));
    if (TrapEdit->CanFocus())
      TrapEdit->SetFocus();
    TrapEdit->SetUnderLineStart(start);
    TrapEdit->SetUnderLineLength(length);
    TrapEdit->SetShowUnderLine(true);
    TrapEdit->UpdateUnderLinesIfShown();
    return;
  }
}

// Places the caret in proportion to the time gone by: Start 10, Length 40, From 1000, To 3000 and
// Now 1500 give 10 + 40 * 500 / 2000 = 20. The product is formed in 64 bits, since a long text
// times a long span can pass the 32-bit range.
int TfrmDiaologue::TrapFollowCaret(int Start, int Length, int From, int To, int Now)
{
  // A phrase of no length has its caret at the range's start.
  if (To <= From)
    return Start;
  return Start + static_cast<int>(static_cast<long long>(Length) * (Now - From) / (To - From));
}

// Handles the page's keys for play, next and previous. True means the key was used up and set to
// zero, which also goes for keys without a command. At either end of the list a step returns false
// and leaves Key as it came.
bool TfrmDiaologue::TrappingKeyPress(char& Key)
{
  const int count = lvTrapping->Items()->Count();
  const int index = SelectedTrapPhrase();
  int target = -1;
  switch (Key) {
  case '\r':
  case 'H':
  case 'h':
    Key = 0;
    sbTrappingPlay->Click();
    return true;
  case '+':
  case ';':
  case 'N':
  case 'n':
    if (index < 0 || index + 1 >= count)
      return false;
    target = index + 1;
    break;
  case '-':
  case 'B':
  case 'b':
    if (index <= 0)
      return false;
    target = index - 1;
    break;
  default:
    Key = 0;
    return true;
  }
  Key = 0;
  // The phrase has to be selected before the click, because PlayTrapGroup works out what to play
  // from the selection.
  SelectTrapPhrase(target);
  sbTrappingPlay->Click();
  return true;
}
