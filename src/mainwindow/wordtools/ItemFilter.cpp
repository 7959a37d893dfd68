// TForm1: the item filter search: one or two words in chosen fields of the open title's items,
// stepping to the next or previous hit or listing every hit as the play order.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/text/Strings.h"
#include "mainwindow/discmenu/DiscMenu.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"

namespace {

// Read by acItemFilterExecute and written by WriteRecentWords; both must use the same section or
// the recent words are not found again.
const char* const kRecentSection = "フィルター検索";

// Moves a non-empty word to the top of the list (inserting it when new).
void PutWordOnTop(TStringList& Words, const AnsiString& Word)
{
  const AnsiString w = Trim(Word);
  if (w.empty())
    return;
  // The old entry goes before the new one is put in, so a word appears once: c put on top of a, b,
  // c gives c, a, b.
  const int at = Words.IndexOf(w);
  if (at >= 0)
    Words.Delete(at);
  Words.Insert(0, w);
}

// The keys are the letters A to Z, one for each word, hence the limit of 26. The section is erased
// first so that a shorter list leaves no old keys behind.
void WriteRecentWords(const TStringList& Words)
{
  TIniFile ini(DataDir() + "Play.ini");
  ini.EraseSection(kRecentSection);
  for (int i = 0; i < Words.Count() && i < 26; ++i)
    ini.WriteString(kRecentSection, AnsiString(1, static_cast<char>('A' + i)), Words[i]);
}

// A single-byte character that is a letter a-z after lower-casing.
bool IsAsciiLetter(char c)
{
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

}  // namespace

void TForm1::acItemFilterExecute(TObject*)
{
  // A current row is required because stepping to a hit starts from it.
  if (lvPhrases->ItemIndex() < 0 || !Windows)
    return;
  TStringList words;
  TForm1::ReadPlayIniSection(kRecentSection, &words);  // the recent search words, in file order
  TItemFilterChoice settings = WordTools->FilterSettings;
  // The dialog opens with the settings kept from the last time, the most recent word in the first
  // box and the second box empty.
  settings.Word1 = words.Count() > 0 ? words[0] : AnsiString();
  settings.Word2.clear();

  std::unique_ptr<IItemFilter> dialog = Windows->NewItemFilter(this);
  dialog->SetMode(0);
  dialog->SetRecentWords(words);
  dialog->SetFilterChoice(settings);
  const int answer = dialog->ShowModal();
  // Read before the reset below, which destroys the dialog.
  const TItemFilterChoice chosen = dialog->FilterChoice();
  dialog.reset();
  // The boxes stay as the user left them for the run, whatever the answer.
  TItemFilterChoice& kept = WordTools->FilterSettings;
  // Words, conditions and the and/or mode are not carried over, so each search sets them anew.
  kept.InMainText = chosen.InMainText;
  kept.InSubText = chosen.InSubText;
  kept.InComment = chosen.InComment;
  kept.InTag = chosen.InTag;
  kept.InTack = chosen.InTack;
  kept.Direction = chosen.Direction;
  kept.WholeWord = chosen.WholeWord;
  kept.MatchCase = chosen.MatchCase;
  if (answer != mrOk)
    return;

  TFilterCard card;
  card.Word1 = Trim(chosen.Word1);
  card.Word2 = Trim(chosen.Word2);
  card.Cond1 = static_cast<unsigned char>(chosen.Cond1);
  card.Cond2 = static_cast<unsigned char>(chosen.Cond2);
  card.AndMode = chosen.AndMode ? 1 : 0;
  card.WholeWord = chosen.WholeWord ? 1 : 0;
  card.MatchCase = chosen.MatchCase ? 1 : 0;
  unsigned char fields = 0;
  if (chosen.InMainText)
    fields |= sfMainText;
  if (chosen.InSubText)
    fields |= sfSubText;
  if (chosen.InComment)
    fields |= sfComment;
  // A tick in a tag box counts only while the boxes are shown; otherwise a kept but hidden tick
  // would widen the search.
  if (chosen.TagBoxesShown && chosen.InTag)
    fields |= sfCast;
  if (chosen.TagBoxesShown && chosen.InTack)
    fields |= sfTags;

  // The second word goes in first so that the first word ends on top, where the next call picks it
  // up as the preset.
  PutWordOnTop(words, card.Word2);
  PutWordOnTop(words, card.Word1);
  WriteRecentWords(words);

  // The words are stored by now, but the last filter is not yet replaced: a search without fields
  // leaves the next and back commands with the earlier one.
  if (fields == 0) {
    ShowMessage("検索対象にチェックを入れてください");
    return;
  }
  const int direction = chosen.Direction;
  WordTools->LastFilter = card;
  WordTools->LastFilterDirection = static_cast<unsigned char>(direction);
  WordTools->LastFilterFields = fields;
  THourGlass hourglass;
  // 0 steps to the next hit and 1 to the previous one; 2 lists all hits.
  if (direction == 0 || direction == 1) {
    FindMatchingItem(direction, card, fields);
    return;
  }
  if (direction != 2 || !ActiveList)
    return;

  // The old hits, their rows and the selection are cleared together, before the new hits are
  // collected.
  PlayOrder.clear();
  lvForPlay->Items()->SetCount(0);
  lvPhrases->ClearSelection();
  const int rows = lvPhrases->Items()->Count();
  // An empty first word lets every item through, even when a second word is given. Hits beyond the
  // rows of lvPhrases still enter the play order but cannot be selected there.
  for (int i = 0; i < ActiveList->Count(); ++i)
    if (card.Word1.empty() || ItemMatchesFilter(card, i, fields)) {
      PlayOrder.push_back(i);
      if (i < rows)
        lvPhrases->Items()->Item(i)->SetSelected(true);
    }
  const int hits = static_cast<int>(PlayOrder.size());
  lvForPlay->Items()->SetCount(hits);
  const AnsiString count = Format("%D 個ヒットしました", {hits});
  lbTelop->SetCaption(count);
  if (hits == 0) {
    ShowMessage("該当する項目はありません");
  } else {
    TStringList choices;
    choices.Add("順に再生");
    choices.Add("１回再生");
    choices.Add("再生しない");
    const int choice =
        MessageDlgRadioButtons(count + "\r\n\r\n" + "再生しますか？", &choices, 0, "", "", "");
    // 0 plays the hits in order, 1 plays once and 2 only shows them. Any other answer does
    // neither, but the play order stays filled.
    if (choice == 2) {
      SetPanelLayout(PanelLayout | 2);
      PlayOrderView = lvPhrases;
      if (TListItem* item = lvPhrases->Selected())
        item->MakeVisible(false);
    } else if (choice == 0 || choice == 1) {
      // Looping is switched on for the start of play and set back to the user's value after acPlay
      // has run.
      const bool loop = LoopPlay;
      SetLoopPlay(true);
      // Editing mode ends before the hits play.
      SetEditMode(false);
      SetRandomPlay(false);
      SetPlaySource(5);
      lvForPlay->SetItemIndex(0);
      SetUsingMode(umListen);
      if (Monitor)
        Monitor->SetPlayMode(choice == 0 ? 1 : 0);
      acPlay->Execute();
      SetLoopPlay(loop);
    }
  }
  CenterCursorOnControl(lvForPlay);
}

// Repeats the last search from the current row without the dialog. Before any search the first
// word is empty, so FindMatchingItem just beeps.
void TForm1::acItemFilterNectExecute(TObject*)
{
  FindMatchingItem(0, WordTools->LastFilter, WordTools->LastFilterFields);
}

void TForm1::acItemFilterBackExecute(TObject*)
{
  FindMatchingItem(1, WordTools->LastFilter, WordTools->LastFilterFields);
}

// Searches from the row beside the current one towards the end or, for direction 1, towards the
// start, without wrapping round. When nothing matches it beeps and leaves the selection alone.
void TForm1::FindMatchingItem(int Direction, const TFilterCard& Card, unsigned char Fields)
{
  const int selected = lvPhrases->ItemIndex();
  if (selected < 0 || !ActiveList)
    return;
  // A hit has to be both an item and a row: with 10 items and 8 rows the last index is 7.
  const int last = std::min(ActiveList->Count(), lvPhrases->Items()->Count()) - 1;
  int found = -1;
  if (!Card.Word1.empty()) {
    if (Direction == 1) {
      // The current row may lie beyond the last usable index, so indexes above it are skipped on
      // the way down.
      for (int i = selected - 1; i >= 0 && found < 0; --i)
        if (i <= last && ItemMatchesFilter(Card, i, Fields))
          found = i;
    } else {
      for (int i = selected + 1; i <= last && found < 0; ++i)
        if (ItemMatchesFilter(Card, i, Fields))
          found = i;
    }
  }
  if (found < 0) {
    MessageBeep();
    return;
  }
  lvPhrases->ClearSelection();
  TListItem* item = lvPhrases->Items()->Item(found);
  item->SetSelected(true);
  lvPhrases->SetItemFocused(item);
  item->MakeVisible(false);
}

// Joins the chosen fields into one text and tests the words against that. A word that must be
// absent therefore has to be missing from all chosen fields together. The blank before each field
// keeps words of neighbouring fields apart for the whole-word test.
bool TForm1::ItemMatchesFilter(const TFilterCard& Card, int Index, unsigned char Fields)
{
  if (!ActiveList || Index < 0 || Index >= ActiveList->Count())
    return false;
  const TPlayCardItem item = ActiveList->Item(Index);
  AnsiString text;
  if (Fields & sfMainText)
    text += " " + ActiveList->GetRangeText(Index);
  if (Fields & sfSubText)
    text += " " + item.SubText;
  if (Fields & sfComment)
    text += " " + GetCommaTextValue(item.DataText, "EES");
  if (Fields & sfCast)
    text += " " + GetCommaTextValue(item.DataText, "TAG");
  if (Fields & sfTags)
    text += " " + GetCommaTextValue(item.DataText, "TACK");
  // Condition 0 means the word must occur, any other value that it must not. With "go" on 0,
  // "went" on 1 and the and mode, items with "go" but without "went" match.
  const bool m1 = MatchFilterWord(Card, Card.Word1, Card.Cond1 == 0, text);
  if (Card.Word2.empty())
    return m1;
  if (Card.AndMode)
    return m1 && MatchFilterWord(Card, Card.Word2, Card.Cond2 == 0, text);
  return m1 || MatchFilterWord(Card, Card.Word2, Card.Cond2 == 0, text);
}

bool TForm1::MatchFilterWord(const TFilterCard& Card, const AnsiString& Word, bool Expected,
                             const AnsiString& Text)
{
  const AnsiString word = Card.MatchCase ? Word : AnsiLowerCase(Word);
  const AnsiString text = Card.MatchCase ? Text : AnsiLowerCase(Text);
  // The position counts from 1, and 0 means not found.
  const int pos = AnsiPos(word, text);
  if ((pos > 0) != Expected)
    return false;
  // A position of 0 here means the word was to be absent and is. The whole-word test below thus
  // applies only to words that must occur.
  if (pos == 0 || !Card.WholeWord)
    return true;
  // Only the first occurrence counts: the character on either side of it must be no ASCII
  // letter (a double-byte character is none, whatever its trail byte).
  const int start = pos - 1;
  // For "cat" in "a cat sat" the position is 3, start 2 and end 5, and the blanks at 1 and 5 make
  // it a match. In "concat cat" the first occurrence follows an n, so the answer is false despite
  // the later one.
  const int end = start + static_cast<int>(word.size());
  if (start > 0) {
    int before = start - 1;
    // ByteType counts from 1, hence before + 1. A trail byte can have the value of a letter;
    // stepping back over it makes the comparison below fail, so it is not tested as one.
    if (ByteType(text, before + 1) == mbTrailByte)
      --before;
    if (before == start - 1 && IsAsciiLetter(text[static_cast<std::size_t>(before)]))
      return false;
  }
  // The byte after the match begins a new character, so it needs no trail-byte test; a match that
  // ends the text has no neighbour to test.
  if (end < static_cast<int>(text.size()) && IsAsciiLetter(text[static_cast<std::size_t>(end)]))
    return false;
  return true;
}
