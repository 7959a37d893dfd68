// TfrmDiaologue: the reading history: every finished reading measurement of the learner on the
// open disc is a section of readlist.dat; the page lists them with two filters, copies the
// selected ones as tab-separated text and deletes them.
#include "dialogue/dlgMask.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TextCompare.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/learners/LearnerStore.h"

#include <cstdint>
#include <set>

namespace {

// Index 0 of both filter boxes holds this entry, and LoadReadList treats index 0 as "no filter",
// so it has to be added before the others.
const char* const kAll = "-- すべて --";
// Stands for a key that a section lacks. ToolButton55Click compares cells with this same text, so
// the two uses have to stay equal.
const char* const kNone = "--";
// The order is a contract: column 0 is the row caption and columns 1 to 8 are the sub items in the
// order LoadReadList adds them. Copying, deleting and sorting all address cells by these numbers.
const char* const kColumns[] = {"No",  "日時",  "ユーザー", "CD",     "タイトル",
                                "wpm", "単語数", "時間(秒)", "一致度"};
const int kColumnWidths[] = {40, 140, 90, 150, 180, 50, 60, 64, 56};

// Text that is no number counts as 0, so a "--" cell sorts as 0 and a damaged count in the file
// does not stop the list from loading.
int IntOrZero(const AnsiString& Text)
{
  return StrToIntDef(Trim(Text), 0);
}

// The text of a column of a row: the caption for column 0, else its sub item.
AnsiString Cell(const TListItem* Item, int Column)
{
  // Sub items lack the caption, so column c is sub item c - 1: column 2, the learner, is sub item
  // 1. A column past the end gives an empty text.
  if (Column == 0)
    return Item->Caption();
  const TStrings* sub = Item->SubItems();
  return Column - 1 < sub->Count() ? sub->Strings(Column - 1) : AnsiString();
}

// Strips blanks and tabs at both ends and leaves those inside, which separate the cells. A text of
// nothing else ends with first equal to last and gives an empty string.
AnsiString TrimBlanksAndTabs(const AnsiString& Text)
{
  std::size_t first = 0, last = Text.size();
  while (first < last && (Text[first] == ' ' || Text[first] == '\t'))
    ++first;
  while (last > first && (Text[last - 1] == ' ' || Text[last - 1] == '\t'))
    --last;
  return Text.substr(first, last - first);
}

}  // namespace

void TfrmDiaologue::BuildReadListPage()
{
  pnReadListBar = NewControl<TPanel>(this, tsReadList, "pnReadListBar", 0, 0, 880, 34);
  pnReadListBar->SetAlign(alTop);
  pnReadListBar->SetCaption("");
  // Takes the member by reference so that the new button lands in the form's own field; the
  // handlers attached afterwards go through that field.
  auto tool = [this](TSpeedButton*& field, const char* name, const char* caption,
                     const char* hint, int left, int width) {
    field = NewControl<TSpeedButton>(this, pnReadListBar, name, left, 4, width, 26);
    field->SetCaption(caption);
    field->SetHint(hint);
    field->SetShowHint(true);
  };
  tool(ToolButton51, "ToolButton51", "閉じる", "この窓をとじる", 4, 64);
  ToolButton51->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  tool(tbBackToReading, "tbBackToReading", "リーディングに戻る", "リーディングに戻る", 70, 120);
  tbBackToReading->OnClick = [this](TObject* s) { tbBackToReadingClick(s); };
  tool(ToolButton54, "ToolButton54", "データコピー", "選択項目のデータをタブ句切りでコピー", 194,
       90);
  ToolButton54->OnClick = [this](TObject* s) { ToolButton54Click(s); };
  tool(ToolButton55, "ToolButton55", "データ削除", "選択しているデータ項目を削除", 286, 90);
  ToolButton55->OnClick = [this](TObject* s) { ToolButton55Click(s); };
  lbReadListUser = NewControl<TLabel>(this, pnReadListBar, "lbReadListUser", 384, 10, 60, 16);
  lbReadListUser->SetCaption(" ユーザー");
  cbReadList = NewControl<TComboBox>(this, pnReadListBar, "cbReadList", 444, 6, 130, 22);
  cbReadList->SetStyle(csDropDownList);
  cbReadList->OnChange = [this](TObject* s) { cbReadListChange(s); };
  lbReadListCD = NewControl<TLabel>(this, pnReadListBar, "lbReadListCD", 580, 10, 30, 16);
  lbReadListCD->SetCaption(" CD");
  cbReadCDList = NewControl<TComboBox>(this, pnReadListBar, "cbReadCDList", 612, 6, 150, 22);
  cbReadCDList->SetStyle(csDropDownList);
  cbReadCDList->OnChange = [this](TObject* s) { cbReadListChange(s); };
  tool(tbRefreshLanReadingData, "tbRefreshLanReadingData", "データ更新", "データを更新する", 768,
       80);
  // Nothing to refresh on this player: the button never shows.
  tbRefreshLanReadingData->SetVisible(false);
  // Gives both boxes a valid selection at index 0 before any history has been loaded.
  for (TComboBox* box : {cbReadList, cbReadCDList}) {
    box->Items()->Add(kAll);
    box->SetItemIndex(0);
  }

  lvReadList = NewControl<TListView>(this, tsReadList, "lvReadList", 0, 34, 880, 600);
  lvReadList->SetAlign(alClient);
  lvReadList->SetViewStyle(vsReport);
  lvReadList->SetMultiSelect(true);
  lvReadList->SetReadOnly(true);
  lvReadList->SetRowSelect(true);
  lvReadList->SetColumnClick(true);
  // The 9 matches the length of kColumns and kColumnWidths. Column 0 and columns 5 to 8 hold
  // numbers and are aligned right; these are also the columns that lvReadListColumnClick compares
  // as numbers.
  for (int i = 0; i < 9; ++i) {
    TListColumn* column = lvReadList->Columns()->Add();
    column->SetCaption(kColumns[i]);
    column->SetWidth(kColumnWidths[i]);
    if (i == 0 || i >= 5)
      column->SetAlignment(taRightJustify);
  }
  lvReadList->OnColumnClick = [this](TObject*, TListColumn* column) {
    lvReadListColumnClick(column->Index());
  };
}

// Gives an empty path when there is no main window or a name is unusable. The callers that read,
// delete or append test for it and then do nothing.
AnsiString TfrmDiaologue::ReadListPath() const
{
  if (!Main)
    return AnsiString();
  const AnsiString learner = Main->CurrentLearner();
  const AnsiString disc = Main->CurrentDiscCode();
  // Both name one folder each below the learner root; anything else would put the history (and
  // the folders made for it) somewhere else.
  if (!IsLearnerFolderName(learner) || !IsLearnerFolderName(disc))
    return AnsiString();
  return LearnerDiscFolder(learner, disc) + "readlist.dat";
}

// Rebuilds the rows from the file. With RefillFilters the boxes are reset to "all" first and
// collect the learners and discs met on the way; without it they keep their entries and selection,
// and only the rows are filtered.
void TfrmDiaologue::LoadReadList(bool RefillFilters)
{
  lvReadList->Items()->Clear();
  if (RefillFilters)
    for (TComboBox* box : {cbReadList, cbReadCDList}) {
      box->Items()->Clear();
      box->Items()->Add(kAll);
      box->SetItemIndex(0);
    }
  const AnsiString path = ReadListPath();
  if (path.empty())
    return;
  TCompressIniFile file(path);
  TStringList sections;
  file.ReadSections(sections);
  // Read after the refill above, so a refilling load sees index 0 in both boxes and lets each
  // section through.
  const int userFilter = cbReadList->ItemIndex();
  const int discFilter = cbReadCDList->ItemIndex();
  const AnsiString userWanted = userFilter > 0 ? cbReadList->Items()->Strings(userFilter) : "";
  const AnsiString discWanted = discFilter > 0 ? cbReadCDList->Items()->Strings(discFilter) : "";
  // The filter boxes' entries as the boxes compare them (letter case aside), so that each new
  // entry is looked up at once rather than through the whole box.
  std::set<AnsiString> users, discs;
  for (int k = 0; k < cbReadList->Items()->Count(); ++k)
    users.insert(FoldedText(cbReadList->Items()->Strings(k)));
  for (int k = 0; k < cbReadCDList->Items()->Count(); ++k)
    discs.insert(FoldedText(cbReadCDList->Items()->Strings(k)));
  // The boxes pass their entries to the screen once, at the end: entry by entry, each addition
  // would compare the whole box with what it shows.
  lvReadList->Items()->BeginUpdate();
  // Each BeginUpdate has its EndUpdate after the loop. The loop leaves a section with continue
  // only; a return added inside it would skip them and leave the lists without screen updates.
  cbReadList->Items()->BeginUpdate();
  cbReadCDList->Items()->BeginUpdate();
  for (int i = 0; i < sections.Count(); ++i) {
    const AnsiString section = sections.Strings(i);
    const AnsiString user = file.ReadString(section, "User", kNone);
    const AnsiString disc = file.ReadString(section, "VCD", kNone);
    if (RefillFilters) {
      // insert reports whether the folded name was new, so a learner with many records gets one
      // entry in the box.
      if (users.insert(FoldedText(user)).second)
        cbReadList->Items()->Add(user);
      if (discs.insert(FoldedText(disc)).second)
        cbReadCDList->Items()->Add(disc);
    }
    // Comes after the boxes are filled, and both filters must match for a row to be made.
    if ((userFilter > 0 && user != userWanted) || (discFilter > 0 && disc != discWanted))
      continue;
    TListItem* row = lvReadList->Items()->Add();
    // The number is the section's place in the file, not the row's place in the list: with a
    // filter on, the rows may read 2, 5, 9.
    row->SetCaption(IntToStr(i + 1));
    const int words = IntOrZero(file.ReadString(section, "Words", "0"));
    const int time = IntOrZero(file.ReadString(section, "Time", "0"));
    TStrings* sub = row->SubItems();
    sub->Add(file.ReadString(section, "Date", kNone));
    sub->Add(user);
    sub->Add(disc);
    sub->Add(file.ReadString(section, "Title", kNone));
    // Time is in milliseconds, hence 60000 for a minute: 100 words in 35000 ms give 6000000 /
    // 35000 = 171, the fraction dropped. The product is formed in 64 bits because it passes the
    // int range from about 36000 words on. A time of 0 shows "--" instead of dividing.
    sub->Add(time > 0 ? IntToStr(static_cast<int>(std::int64_t(words) * 60000 / time))
                      : AnsiString(kNone));
    sub->Add(IntToStr(words));
    sub->Add(IntToStr(static_cast<int>(Round(time / 1000.0))));
    sub->Add(file.ReadString(section, "Phrasing", kNone));
  }
  cbReadCDList->Items()->EndUpdate();
  cbReadList->Items()->EndUpdate();
  lvReadList->Items()->EndUpdate();
  const int count = lvReadList->Items()->Count();
  // Selects and focuses the last row and scrolls until all of it is visible, so the list opens at
  // its end.
  if (count > 0) {
    TListItem* last = lvReadList->Items()->Item(count - 1);
    lvReadList->SetItemIndex(count - 1);
    lvReadList->SetItemFocused(last);
    last->MakeVisible(false);
  }
  if (lvReadList->CanFocus())
    lvReadList->SetFocus();
}

void TfrmDiaologue::ShowReadListPage()
{
  // Both values must be taken before SetBounds changes them; tbBackToReadingClick restores them.
  // Top and height are not saved, because this page leaves them as they are.
  ReadingWindowWidth = Width();
  ReadingWindowLeft = Left();
  PageControl1->SetActivePage(tsReadList);
  TForm::SetBounds((Screen->Width() - 860) / 2, Top(), 860, Height());
  tbRefreshLanReadingData->SetVisible(false);
  if (lvReadList->CanFocus())
    lvReadList->SetFocus();
}

void TfrmDiaologue::tbBackToReadingClick(TObject*)
{
  // Without a saved width there is nothing to restore. The current top and height are passed on,
  // so a change of height made on the list page is kept.
  if (ReadingWindowWidth > 0)
    TForm::SetBounds(ReadingWindowLeft, Top(), ReadingWindowWidth, Height());
  PageControl1->SetActivePage(tsReading);
}

void TfrmDiaologue::ToolButton54Click(TObject*)
{
  AnsiString header;
  // Starts at 1: the row number means nothing outside the list and is not copied. The rows below
  // use the same range, so headings and cells line up.
  for (int c = 1; c <= 8; ++c)
    header += (c > 1 ? "\t" : "") + AnsiString(kColumns[c]);
  AnsiString text = TrimBlanksAndTabs(header) + "\r\n";
  for (int i = 0; i < lvReadList->Items()->Count(); ++i) {
    const TListItem* row = lvReadList->Items()->Item(i);
    if (!row->Selected())
      continue;
    AnsiString line;
    for (int c = 1; c <= 8; ++c)
      line += (c > 1 ? "\t" : "") + Cell(row, c);
    text += TrimBlanksAndTabs(line) + "\r\n";
  }
  // With no row selected the clipboard still receives the heading line.
  Clipboard()->SetAsText(text);
}

void TfrmDiaologue::ToolButton55Click(TObject*)
{
  if (MyMessageDlg("選択中のデータを削除しますか？", mtCustom, TMsgDlgButtons() << mbYes << mbNo) !=
      mrYes)
    return;
  const AnsiString path = ReadListPath();
  if (path.empty())
    return;
  {
    // The block closes this file object before LoadReadList opens the same path again.
    TCompressIniFile file(path);
    for (int i = 0; i < lvReadList->Items()->Count(); ++i) {
      const TListItem* row = lvReadList->Items()->Item(i);
      // A row showing "--" for its learner or date names no section.
      if (row->Selected() && Cell(row, 2) != kNone && Cell(row, 1) != kNone)
        file.EraseSection(Cell(row, 2) + Cell(row, 1));
    }
    file.SaveToFile(path);
  }
  // The row numbers and filter entries may be out of date after a deletion, so everything is read
  // again and both filters return to "all".
  LoadReadList(true);
}

void TfrmDiaologue::cbReadListChange(TObject*)
{
  LoadReadList(false);
}

void TfrmDiaologue::lvReadListColumnClick(int Column)
{
  ReadListSortColumn = Column;
  // The direction flips with each click, whichever column is clicked, so a click on a different
  // column also reverses the order.
  ReadListSortDescending = !ReadListSortDescending;
  lvReadList->CustomSort(
      [this](TListItem* a, TListItem* b, LPARAM) {
        const int c = ReadListSortColumn;
        int result;
        // Date, learner, disc and title compare as text. The others compare as numbers, so 90
        // comes before 120, which a text comparison would reverse.
        if (c >= 1 && c <= 4)
          result = AnsiCompareText(Cell(a, c), Cell(b, c));
        else {
          const int x = IntOrZero(Cell(a, c)), y = IntOrZero(Cell(b, c));
          result = x < y ? -1 : (x > y ? 1 : 0);
        }
        return ReadListSortDescending ? -result : result;
      },
      0);
}
