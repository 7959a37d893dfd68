// TfrmDicUser: listing a learner's result files, the rows made for them, their order, their bars
// and the status line.
#include "launcher/DicUser.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

namespace {

// Sub-items of a row (the column's index less one).
enum { siMatch = 0, siRepetition = 1, siTotal = 2, siDate = 3, siMode = 4, siUser = 5,
       siFile = 6, siDisc = 7, siCount = 8 };

AnsiString SubText(const TListItem* Row, int Index)
{
  const TStrings* subs = Row->SubItems();
  return Index < subs->Count() ? subs->Strings(Index) : AnsiString();
}

TListItem* NewRow(TListView* List, const AnsiString& Caption, int Data)
{
  TListItem* row = List->Items()->Add();
  row->SetCaption(Caption);
  for (int i = 0; i < siCount; ++i)
    row->SubItems()->Add(AnsiString());
  row->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(Data)));
  return row;
}

int RowData(const TListItem* Row)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Row->Data()));
}

}  // namespace

AnsiString TfrmDicUser::DiscCode() const
{
  return Main ? Main->CurrentDiscCode() : AnsiString();
}

AnsiString TfrmDicUser::WantedExtension() const
{
  const AnsiString ext = ExtOfUsingMode(static_cast<TUsingMode>(UsingMode));
  return IsResultFileExtension(ext) ? ext : AnsiString(".qv*");
}

AnsiString TfrmDicUser::RowFile(const TListItem* Row) const
{
  const int index = Row ? RowData(Row) - 1 : -1;
  if (index < 0 || index >= static_cast<int>(Files.size()))
    return AnsiString();
  return Files[static_cast<std::size_t>(index)].Path;
}

bool TfrmDicUser::RowIsRead(const TListItem* Row) const
{
  const int index = Row ? RowData(Row) - 1 : -1;
  return index >= 0 && index < static_cast<int>(Files.size()) &&
         Files[static_cast<std::size_t>(index)].Read;
}

void TfrmDicUser::RefreshList()
{
  ListHistoryFiles(cbIsSerialOnly->Checked(), WantedExtension());
}

void TfrmDicUser::ListHistoryFiles(bool CurrentDiscOnly, const AnsiString& WantedExt)
{
  THourglass hourglass;
  // Rows that were selected and are gone change the selection as a click does: the label follows.
  const int selectedBefore = lvDicFiles->SelCount();
  TListItems* items = lvDicFiles->Items();
  items->BeginUpdate();
  items->Clear();
  Files.clear();
  UnreadFiles.clear();
  // A learner or disc code that is no folder of its own below the learner root lists nothing:
  // its path would lead to another folder, where the window may make a result file.
  if (!IsLearnerFolderName(UserFilter) || (CurrentDiscOnly && !IsLearnerFolderName(DiscCode()))) {
    items->EndUpdate();
    UpdateStatus();
    UpdateSelectionState(lvDicFiles->SelCount() != selectedBefore);
    return;
  }
  if (CurrentDiscOnly) {
    ListFolderFiles(LearnerDiscFolder(UserFilter, DiscCode()), true, WantedExt);
  } else {
    const AnsiString learner = GetLearnerPath(UserFilter);
    for (const AnsiString& name : ListFolder(learner, "*.*", faDirectory))
      if (name != "." && name != ".." && DirectoryExists(learner + name))
        ListFolderFiles(learner + name + "\\", false, WantedExt);
  }
  const int title = AddTitleRow(WantedExt);
  if (!lvDicFiles->Selected() && title >= 0)
    for (int i = 0; i < items->Count(); ++i)
      if (RowData(items->Item(i)) == title + 1) {
        lvDicFiles->SetItemIndex(i);
        break;
      }
  lvDicFiles->Column(7)->SetWidth(0);
  lvDicFiles->Column(8)->SetWidth(0);
  UpdateStatus();
  SortList();
  items->EndUpdate();
  UpdateSelectionState(lvDicFiles->SelCount() != selectedBefore);
  // A window not shown yet tells when it is activated.
  if (Visible())
    TellUnreadFiles();
}

void TfrmDicUser::TellUnreadFiles()
{
  int count = 0;
  for (const AnsiString& path : UnreadFiles)
    if (ToldUnreadFiles.insert(UpperFileName(path)).second)
      ++count;
  if (count == 0)
    return;
  MyMessageDlg(Format("読み込めない学習履歴ファイルが %D 個あります", {count}) + "\r\n\r\n" +
                   "一覧には表示しませんが、ファイルはそのまま残してあります",
               mtWarning, TMsgDlgButtons() << mbOK);
}

void TfrmDicUser::ListFolderFiles(const AnsiString& Folder, bool CurrentDiscOnly,
                                  const AnsiString& WantedExt)
{
  if (!DirectoryExists(Folder))
    return;
  const AnsiString disc = DiscCode();
  const bool anyKind = !WantedExt.empty() && WantedExt.back() == '*';
  // One listing gives the names and the times; folders are not asked for.
  std::vector<std::pair<AnsiString, int>> entries;
  TSearchRec found;
  if (FindFirst(Folder + "*" + WantedExt, faReadOnly | faArchive, found) == 0) {
    do
      if (!(found.Attr & faDirectory))
        entries.emplace_back(found.Name, found.Time);
    while (FindNext(found) == 0);
  }
  FindClose(found);
  for (const auto& [name, time] : entries) {
    const AnsiString path = Folder + name;
    const AnsiString ext = ExtractFileExt(name);
    if (!SameText(ext, WantedExt) && !(anyKind && IsResultFileExtension(ext))) {
      Files.push_back({LowerCase(name), path, false});
      continue;
    }
    // One reading gives the header and the records. A file whose header cannot be read, or that
    // belongs to another disc than the folder it lies in, is left on disk as it is: it may be a
    // learner's only copy of that history.
    TPlayPackage package;
    if (!package.LoadFromFile(path, false, 0)) {
      UnreadFiles.push_back(path);
      continue;
    }
    const AnsiString serial = package.GetHeaderValue("VolSerialNum");
    if (CurrentDiscOnly && serial != disc)
      continue;
    Files.push_back({LowerCase(name), path, true});
    const TUsingMode mode = HistoryModeOfFile(path);
    const TDictationSummary summary = HistoryStatsOfPackage(package, mode);
    const int match = MatchPercent(summary);
    const int repetition = RepetitionPercent(summary);
    const bool reading = mode == umPhrasedReading;
    AnsiString title = package.GetHeaderValue("VolFileTitle");
    if (title.empty())
      title = name;
    TListItem* row = NewRow(lvDicFiles, title, static_cast<int>(Files.size()));
    TStrings* subs = row->SubItems();
    subs->SetStrings(siMatch, IntToStr(match));
    subs->SetStrings(siRepetition, reading ? AnsiString() : IntToStr(repetition));
    subs->SetStrings(siTotal, reading ? AnsiString() : IntToStr(summary.QuestionCount));
    subs->SetStrings(siDate, FormatDateTime("yyyy/mm/dd hh:nn", FileDateToDateTime(time)));
    subs->SetStrings(siMode, ExerciseNameOfMode(mode, "..."));
    subs->SetObjects(siMode, reinterpret_cast<void*>(static_cast<std::intptr_t>(mode)));
    subs->SetStrings(siDisc, serial);
    row->SetImageIndex(GradeFromScores(repetition, match));
  }
}

int TfrmDicUser::AddTitleRow(const AnsiString& WantedExt)
{
  if (SourceTitleFile.empty() || WantedExt.empty() || WantedExt.back() == '*' ||
      !IsLearnerFolderName(UserFilter) || !IsLearnerFolderName(DiscCode()))
    return -1;
  const AnsiString name = ChangeFileExt(ExtractFileName(SourceTitleFile), WantedExt);
  for (std::size_t i = 0; i < Files.size(); ++i)
    if (SameText(Files[i].LowerName, name))
      return static_cast<int>(i);
  Files.push_back(
      {LowerCase(name), LearnerDiscFolder(UserFilter, DiscCode()) + name, true, false});
  // A file not made yet: the title's own name and disc, nothing learnt.
  TCompressStringList header;
  if (FileExists(SourceTitleFile))
    header.LoadFromFile(SourceTitleFile);
  TListItem* row =
      NewRow(lvDicFiles, header.Values("VolFileTitle"), static_cast<int>(Files.size()));
  TStrings* subs = row->SubItems();
  for (int i : {siMatch, siRepetition, siTotal})
    subs->SetStrings(i, "0");
  subs->SetStrings(siMode, "...");
  subs->SetObjects(siMode, reinterpret_cast<void*>(static_cast<std::intptr_t>(UsingMode)));
  subs->SetStrings(siDisc, header.Values("VolSerialNum"));
  lvDicFiles->ClearSelection();
  lvDicFiles->SetSelected(row);
  return static_cast<int>(Files.size()) - 1;
}

void TfrmDicUser::UpdateStatus()
{
  TListItems* items = lvDicFiles->Items();
  AnsiString text = Format("データ数 %D 個", {items->Count()});
  if (items->Count() > 0) {
    long long sum = 0;
    for (int i = 0; i < items->Count(); ++i)
      sum += StrToIntDef(SubText(items->Item(i), siMatch), 0);
    text += Format("； 一致度平均 %D %S", {static_cast<int>(sum / items->Count()), "%"});
  }
  StatusBar1->Panels(0).Text = text;
  StatusBar1->PanelsChanged();
}

void TfrmDicUser::UpdateSelectionState(bool SelectionChanged)
{
  const int selected = lvDicFiles->SelCount();
  // The count is told once the selection changes; a listing that keeps as many rows selected
  // leaves the label as it was, unless the list is empty: no row is there to be claimed chosen.
  if (SelectionChanged || lvDicFiles->Items()->Count() == 0)
    lbGatherItems->SetCaption(Format("%D 個選択", {selected}));
  btOK->SetEnabled(selected == 1);
}

int TfrmDicUser::CompareRows(TListItem* A, TListItem* B) const
{
  int result;
  if (SortColumn == 0) {
    result = AnsiCompareText(A->Caption(), B->Caption());
  } else if (SortColumn >= 1 && SortColumn <= 3) {
    const int a = StrToIntDef(SubText(A, SortColumn - 1), 0);
    const int b = StrToIntDef(SubText(B, SortColumn - 1), 0);
    result = a < b ? -1 : a > b ? 1 : 0;
  } else {
    result = AnsiCompareText(SubText(A, SortColumn - 1), SubText(B, SortColumn - 1));
  }
  const bool descending = SortedByUser && SortDescending;
  return descending ? -result : result;
}

void TfrmDicUser::SortList()
{
  lvDicFiles->CustomSort([this](TListItem* a, TListItem* b, LPARAM) { return CompareRows(a, b); },
                         0);
}

void TfrmDicUser::lvDicFilesColumnClick(TObject*, TListColumn* Column)
{
  SortColumn = Column->Index();
  // The first click of a window sorts ascending; each further click turns the order round.
  SortDescending = !SortDescending;
  SortedByUser = true;
  SortList();
}

void TfrmDicUser::lvDicFilesSelectItem(TObject*, TListItem* Item, bool Selected)
{
  UpdateSelectionState();
  // The gathering threshold starts from the match of the row chosen last.
  if (Item && Selected)
    SetMatchThreshold(StrToIntDef(SubText(Item, siMatch), 0));
}

TRect PaintSubItemCell(TListView* Sender, TListItem* Item, int SubItem, TCustomDrawState State)
{
  const TRect bounds = Item->DisplayRect(drBounds);
  int left = bounds.Left;
  for (int i = 0; i < SubItem; ++i)
    left += Sender->Column(i)->Width();
  const TRect cell(left, bounds.Top, left + Sender->Column(SubItem)->Width(), bounds.Bottom);
  const bool selected = State.Contains(cdsSelected);
  TCanvas* canvas = Sender->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(selected ? clHighlight : Sender->Color());
  canvas->FillRect(cell);
  canvas->Font()->SetColor(selected ? clHighlightText : clWindowText);
  canvas->Brush()->SetStyle(bsClear);
  return cell;
}

void TfrmDicUser::lvDicFilesCustomDrawSubItem(TListView* Sender, TListItem* Item, int SubItem,
                                              TCustomDrawState State, bool& DefaultDraw)
{
  // The match and repetition cells carry a bar of their value, 4 pixels high, over the text.
  if (SubItem != 1 && SubItem != 2)
    return;
  const AnsiString text = SubText(Item, SubItem - 1);
  if (text.empty())
    return;
  DefaultDraw = false;
  TCanvas* canvas = Sender->Canvas();
  const TRect cell = PaintSubItemCell(Sender, Item, SubItem, State);
  const int width = cell.Width();
  canvas->TextOut(cell.Right - 4 - canvas->TextWidth(text),
                  cell.Top + (cell.Bottom - cell.Top - canvas->TextHeight(text)) / 2, text);
  int value = StrToIntDef(text, 0);
  if (SubItem == 2)
    value = std::min(value, 100);
  const int length = std::max(0, (width - 30) * std::max(0, value) / 100);
  if (length <= 0)
    return;
  const int top = cell.Top + (cell.Bottom - cell.Top) / 2 - 2;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clAqua);
  canvas->FillRect(TRect(cell.Left, top, cell.Left + length, top + 4));
}
