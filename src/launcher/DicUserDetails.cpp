// TfrmDicUser: the page "詳細情報". For one title of the open disc, every phrase's mean score,
// spread, tries and noted answers over the result files of all learners, filtered by kind and
// learner, drawn as bars and copied as a table.
#include "launcher/DicUser.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Format.h"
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
#include "titledata/learners/HistoryFileModes.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"
#include "titledata/title/ResultCards.h"
#include "titledata/title/ResultDisplay.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Row that lifts a filter. FillSorted stores -1 beside it, and ShowDetailRows goes by that number
// and not by this text.
const char* const kAll = "-- すべて --";

// Keeps a plain number in the object slot of a box row. Widening through intptr_t lets a negative
// value such as -1 come back unchanged from ObjectInt; the result is no address and must not be
// dereferenced.
void* IntObject(int Value)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(Value));
}

int ObjectInt(void* Object)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Object));
}

// Gives an empty text when no row is selected, so the filters can be read while the boxes are
// still empty.
AnsiString BoxText(const TComboBox* Box)
{
  const int at = Box->ItemIndex();
  return at >= 0 ? Box->Items()->Strings(at) : AnsiString();
}

// Distinct texts in the box, sorted without regard to case, each with its object.
void FillSorted(TComboBox* Box, std::vector<std::pair<AnsiString, int>> Entries, bool WithAll)
{
  // Texts that differ only in case compare as equal, and the stable sort leaves them in the order
  // they were found.
  std::stable_sort(Entries.begin(), Entries.end(), [](const auto& a, const auto& b) {
    return AnsiCompareText(a.first, b.first) < 0;
  });
  TStrings* items = Box->Items();
  items->Clear();
  // Added ahead of the sorted texts, so it stays at row 0 wherever its own text would have sorted.
  if (WithAll)
    items->AddObject(kAll, IntObject(-1));
  for (const auto& [text, object] : Entries)
    items->AddObject(text, IntObject(object));
  Box->SetItemIndex(items->Count() > 0 ? 0 : -1);
}

// The details list's columns against the result table's sort keys; -1 sorts nothing.
int SortKeyOfColumn(int Column)
{
  // The case numbers are places in the column table of BuildDetailsPage: column 4, the mean, asks
  // for key 1. Column 0 is only the row's position and column 7 the memo; both fall to the default
  // and leave the order alone.
  switch (Column) {
  case 1: return 0;
  case 2: return 4;
  case 3: return 5;
  case 4: return 1;
  case 5: return 3;
  case 6: return 2;
  default: return -1;
  }
}

}  // namespace

// Creates the two result stores and the controls and ties the events to the methods below. The
// list is in owner-data mode: it is given only a row count, and lvDetailsData fills a row from
// DetailRows on demand, so a change of DetailRows must be followed by a new count or a redraw.
void TfrmDicUser::BuildDetailsPage()
{
  DetailFiles = new TResultCards;
  DetailRows = new TResultDisplay;

  pnDetailsTop = NewControl<TPanel>(this, tsDetails, "pnDetailsTop", 0, 0, 932, 84);
  pnDetailsTop->SetAlign(alTop);
  pnDetailsTop->SetCaption("");
  imDetailsTop = NewControl<TImage>(this, pnDetailsTop, "imDetailsTop", 0, 0, 932, 84);
  imDetailsTop->SetAlign(alClient);
  imDetailsTop->SetStretch(true);
  // Fetched at each showing, so the page takes the picture the main window has then. Without a
  // main window or a picture the image keeps what it had.
  tsDetails->OnShow = [this](TObject*) {
    if (const TBitmap* paper = Main ? Main->PaperPicture("imGrayPaper") : nullptr)
      imDetailsTop->Picture()->Assign(*paper);
  };

  // Makes a label with its box 58 pixels to the right: the title box runs from 66 to 316 and the
  // next label starts at 326. A new choice only filters the results already loaded and does not
  // collect them again.
  auto filter = [this](TLabel*& label, TComboBox*& box, const char* name, const char* caption,
                       int left, int width) {
    label = NewControl<TLabel>(this, pnDetailsTop, AnsiString("lb") + name, left, 12, 56, 16);
    label->SetCaption(caption);
    box = NewControl<TComboBox>(this, pnDetailsTop, AnsiString("cb") + name, left + 58, 8, width,
                                24);
    box->SetStyle(csDropDownList);
    box->SetDropDownCount(24);
    box->OnChange = [this](TObject*) { ShowDetailRows(); };
  };
  filter(lbDetailsTitle, cbDetailsTitle, "DetailsTitle", "タイトル", 8, 250);
  filter(lbDetailsMode, cbDetailsMode, "DetailsMode", "モード", 326, 170);
  filter(lbDetailsUser, cbDetailsUser, "DetailsUser", "ユーザー ", 564, 150);

  auto tool = [this](TSpeedButton*& field, const char* name, const char* caption,
                     const char* hint, int left, int width) {
    field = NewControl<TSpeedButton>(this, pnDetailsTop, name, left, 48, width, 28);
    field->SetCaption(caption);
    if (*hint) {
      field->SetHint(hint);
      field->SetShowHint(true);
    }
  };
  tool(sbDetailsBack, "sbDetailsBack", "もどる", "", 8, 72);
  sbDetailsBack->OnClick = [this](TObject*) {
    pcDicUser->SetActivePage(tsDicFiles);
    UpdateStatus();
  };
  tool(SpeedButton8, "SpeedButton8", "更新", "", 88, 72);
  // Collecting again picks up results written since the page was opened. It also sets the three
  // filters back to their first rows, because the boxes are filled anew.
  SpeedButton8->OnClick = [this](TObject*) { CollectDetails(); };
  tool(SpeedButton9, "SpeedButton9", "コピー", "選択されている項目のデータをコピーする", 168, 72);
  SpeedButton9->OnClick = [this](TObject* s) { SpeedButton9Click(s); };
  tool(SpeedButton10, "SpeedButton10", "すべて", "すべての項目を選択", 248, 72);
  SpeedButton10->OnClick = [this](TObject* s) { SpeedButton10Click(s); };
  rgDetailsDeli = NewControl<TRadioGroup>(this, pnDetailsTop, "rgDetailsDeli", 330, 40, 170, 40);
  rgDetailsDeli->SetCaption("句切り記号");
  rgDetailsDeli->SetHint("コピーするときの句切り記号");
  rgDetailsDeli->SetShowHint(true);
  rgDetailsDeli->SetColumns(2);
  rgDetailsDeli->Items()->Add("タブ");
  rgDetailsDeli->Items()->Add("カンマ");
  rgDetailsDeli->SetItemIndex(0);

  lvDetails = NewControl<TListView>(this, tsDetails, "lvDetails", 0, 84, 932, 430);
  lvDetails->SetAlign(alClient);
  lvDetails->SetViewStyle(vsReport);
  lvDetails->SetOwnerData(true);
  lvDetails->SetReadOnly(true);
  lvDetails->SetMultiSelect(true);
  lvDetails->SetRowSelect(true);
  lvDetails->SetHideSelection(false);
  // The order is relied on elsewhere: SortKeyOfColumn and the bar drawing go by column number, and
  // lvDetailsData and the copying add their values in this sequence. A column moved or inserted
  // here has to be followed in all four.
  const struct {
    const char* caption;
    int width;
  } columns[] = {{"No", 44},      {"Index", 50},    {"Text", 260}, {"SubText", 160},
                 {"一致度", 150}, {"標準偏差", 110}, {"度数", 50},  {"メモ", 200}};
  for (const auto& c : columns) {
    TListColumn* column = lvDetails->Columns()->Add();
    column->SetCaption(c.caption);
    column->SetWidth(c.width);
  }
  lvDetails->OnData = [this](TObject* s, TListItem* i) { lvDetailsData(s, i); };
  lvDetails->OnColumnClick = [this](TObject* s, TListColumn* c) { lvDetailsColumnClick(s, c); };
  lvDetails->OnCustomDrawSubItem = [this](TListView* l, TListItem* i, int sub,
                                          TCustomDrawState st, bool& d) {
    lvDetailsCustomDrawSubItem(l, i, sub, st, d);
  };
}

// The page is brought forward first because the collecting ends in ShowDetailRows, which gives the
// list the focus only if it can take it.
void TfrmDicUser::sbDetailsClick(TObject*)
{
  pcDicUser->SetActivePage(tsDetails);
  CollectDetails();
}

// Works in two passes, first the names of the matching files and then their contents. The filter
// boxes are filled from what was read before ShowDetailRows looks at them.
void TfrmDicUser::CollectDetails()
{
  // Memos and MemosRead go by a file's place in DetailFiles, so they must not outlive the old
  // files. The count drops to zero as well, so that a repaint during the progress window has no
  // rows to ask for.
  DetailFiles->Clear();
  DetailRows->Clear();
  Memos.clear();
  MemosRead.clear();
  lvDetails->Items()->SetCount(0);
  const AnsiString disc = DiscCode();
  // Every learner's result files of this disc, found first so that the progress has its length.
  std::vector<AnsiString> files;
  for (const AnsiString& learner : ListLearnersSorted()) {
    // Without a disc code no folder is searched and the page comes out empty. A learner who has no
    // folder for this disc is passed over.
    const AnsiString folder = LearnerDiscFolder(learner, disc);
    if (disc.empty() || !DirectoryExists(folder))
      continue;
    for (const AnsiString& name : ListFolder(folder, "*.*", faReadOnly | faArchive | faHidden)) {
      // The kind is told from the name alone, so no file is opened in this pass. The path below is
      // joined without a separator and relies on the folder ending in one.
      const int mode = UsingModeOfFile(name);
      if (IsHistoryFileMode(mode) || mode == umPhrasedReading)
        files.push_back(folder + name);
    }
  }
  // The window is drawn again at most a hundred times: a repaint per file would cost more than
  // reading the files.
  const int count = static_cast<int>(files.size());
  const int steps = std::min(count, 100);
  TProgressForm* progress = nullptr;
  ShowProgress(progress, "学習履歴データを収集中", steps, false, this);
  try {
    int shown = 0;
    for (int i = 0; i < count; ++i) {
      DetailFiles->Add(files[static_cast<std::size_t>(i)]);
      // Steps fall due in proportion to the files read. With 250 files and 100 steps, i = 0 gives
      // 100 / 250 = 0 and no step, i = 2 gives 300 / 250 = 1 and the first step, and i = 249 gives
      // exactly 100. Up to 100 files, each file makes one step.
      for (; shown < (i + 1) * steps / count; ++shown)
        StepProgress(progress, ExtractFileName(files[static_cast<std::size_t>(i)]));
    }
  } catch (...) {
    // A failed load must close the progress window too; the exception then goes on to the caller.
    CloseProgress(progress);
    throw;
  }
  CloseProgress(progress);
  // Sized by the items in DetailFiles and not by the names found, since DetailMemos uses an item's
  // place there as its index.
  Memos.resize(static_cast<std::size_t>(DetailFiles->Count()));
  MemosRead.assign(static_cast<std::size_t>(DetailFiles->Count()), false);
  FillDetailFilters();
  ShowDetailRows();
}

// Offers only titles, kinds and learners that occur in the loaded files, each text once.
void TfrmDicUser::FillDetailFilters()
{
  std::vector<std::pair<AnsiString, int>> titles, modes, users;
  // A text met again keeps the number of its first entry. The comparison is exact, so names that
  // differ in case get rows of their own.
  auto once = [](std::vector<std::pair<AnsiString, int>>& list, const AnsiString& text, int o) {
    for (const auto& entry : list)
      if (entry.first == text)
        return;
    list.emplace_back(text, o);
  };
  for (int i = 0; i < DetailFiles->Count(); ++i) {
    const TResultCardItem* file = DetailFiles->Items(i);
    once(titles, file->VolFileTitle, i);
    // A kind without a name gives the empty default and gets no row. Its files can still count
    // when all kinds are chosen.
    const AnsiString mode = ExerciseNameOfMode(file->UsingMode, "");
    if (!mode.empty())
      once(modes, mode, file->UsingMode);
    // Of a learner's number only the sign is used later: zero or more is a learner, -1 the row for
    // all.
    once(users, file->UserName, i);
  }
  // Titles get no row for all, because results are added up by phrase number and a number means
  // the same phrase only within one title.
  FillSorted(cbDetailsTitle, titles, false);
  FillSorted(cbDetailsMode, modes, true);
  FillSorted(cbDetailsUser, users, true);
}

// Loads a file's memos at the first request and keeps them, so changing a filter does not read the
// file again. File must be a valid place in DetailFiles, and the returned reference holds only
// until the next CollectDetails.
const std::vector<AnsiString>& TfrmDicUser::DetailMemos(int File)
{
  const std::size_t at = static_cast<std::size_t>(File);
  if (!MemosRead[at]) {
    // Marked before the load, so a file that cannot be read is tried once and then keeps giving an
    // empty list. Callers must check their index against its size.
    MemosRead[at] = true;
    const TResultCardItem* item = DetailFiles->Items(File);
    TPlayPackage package;
    if (package.LoadFromFile(item->SorceFile, false, 0)) {
      const TPlayCardList& list = CardListForMode(package, item->UsingMode);
      TPlayCardItem card;
      for (int i = 0; i < list.Count(); ++i) {
        list.Get(i, card);
        // One entry per card, with or without a memo, so that an index into the list is the card's
        // number.
        Memos[at].push_back(GetCommaTextValue(card.DataText, "MEM"));
      }
    }
  }
  return Memos[at];
}

// Rebuilds DetailRows under the three filters. The scores go in first, under their phrase numbers;
// then one file supplies the texts, and the statistics and the sort follow once every result is
// in.
void TfrmDicUser::ShowDetailRows()
{
  DetailRows->Clear();
  const AnsiString title = BoxText(cbDetailsTitle);
  const int modeAt = cbDetailsMode->ItemIndex();
  const int mode = modeAt >= 0 ? ObjectInt(cbDetailsMode->Items()->Objects(modeAt)) : -1;
  const int userAt = cbDetailsUser->ItemIndex();
  // Row 0 is the row for all learners, and an empty text here means no filter by learner.
  const AnsiString user =
      userAt > 0 && ObjectInt(cbDetailsUser->Items()->Objects(userAt)) >= 0 ? BoxText(cbDetailsUser)
                                                                              : AnsiString();
  int last = -1;
  if (cbDetailsTitle->ItemIndex() >= 0) {
    for (int i = 0; i < DetailFiles->Count(); ++i) {
      const TResultCardItem* file = DetailFiles->Items(i);
      if (file->VolFileTitle != title)
        continue;
      // Over all kinds, those whose records do not follow the title's phrases stay out.
      if (mode < 0 ? file->UsingMode == umSaiteki || file->UsingMode == umKuhSantaku ||
                         file->UsingMode == umGojunBlock
                   : file->UsingMode != mode)
        continue;
      if (!user.empty() && file->UserName != user)
        continue;
      last = i;
      for (int j = 0; j < file->Count(); ++j) {
        const TD2Integer pair = file->Get(j);
        // A phrase without tries adds nothing. Since the memos are asked for only after this test,
        // a file in which no phrase was tried is not opened for them.
        if (pair.Second <= 0)
          continue;
        const std::vector<AnsiString>& memos = DetailMemos(i);
        const AnsiString memo =
            j < static_cast<int>(memos.size()) ? memos[static_cast<std::size_t>(j)] : AnsiString();
        DetailRows->AddResult(j, pair.First, pair.Second, memo);
      }
    }
  }
  // The texts come from the last file taken.
  if (last >= 0 && FileExists(DetailFiles->Items(last)->SorceFile)) {
    TPlayPackage package;
    if (package.LoadFromFile(DetailFiles->Items(last)->SorceFile, false, 0)) {
      // For a single kind the phrase numbers follow that kind's own card list, over all kinds the
      // main one. That is why the loop above keeps out the kinds that do not follow the title's
      // phrases.
      const TPlayCardList& list =
          mode < 0 ? package.Cards : CardListForMode(package, static_cast<TUsingMode>(mode));
      TPlayCardItem card;
      for (int r = 0; r < DetailRows->Count(); ++r) {
        TResultDispItem* row = DetailRows->Items(r);
        // Other files may have results for phrases this one lacks. With 40 cards, number 40 is
        // already past the end; such a row keeps its figures and gets no texts here.
        if (row->IndexNum < 0 || row->IndexNum >= list.Count())
          continue;
        list.Get(row->IndexNum, card);
        row->MainText = list.GetRangeText(row->IndexNum);
        row->SubText = card.SubText;
      }
    }
  }
  for (int r = 0; r < DetailRows->Count(); ++r)
    DetailRows->Items(r)->CalcStatistics();
  // Key 0 belongs to the Index column, so each rebuild starts again in phrase order and drops an
  // order chosen by a click.
  DetailRows->Sort(0, true);
  StatusBar1->Panels(0).Text = Format("%D 個のデータを表示", {DetailRows->Count()});
  StatusBar1->PanelsChanged();
  // The selection goes by position and would mark other phrases among the new rows. The count is
  // set only when DetailRows is complete, and the redraw is needed even if the count stays the
  // same.
  lvDetails->ClearSelection();
  lvDetails->Items()->SetCount(DetailRows->Count());
  lvDetails->Invalidate();
  if (lvDetails->CanFocus())
    lvDetails->SetFocus();
  if (DetailRows->Count() > 0)
    lvDetails->SetItemIndex(0);
}

// Called by the list for a row it needs. The sub-items must be added in column order, beginning
// with column 1.
void TfrmDicUser::lvDetailsData(TObject*, TListItem* Item)
{
  const int r = Item->Index();
  if (r < 0 || r >= DetailRows->Count())
    return;
  const TResultDispItem* row = DetailRows->Items(r);
  // The number is the row's present position, so it runs 1, 2, 3 after any sort, while the phrase
  // number beside it moves with its row.
  Item->SetCaption(IntToStr(r + 1));
  TStrings* subs = Item->SubItems();
  subs->Add(IntToStr(row->IndexNum + 1));
  subs->Add(row->MainText);
  subs->Add(row->SubText);
  subs->Add(Format("%3D", {row->Average}));
  subs->Add(Format("%3D", {row->StandardVariation}));
  subs->Add(Format("%4D", {row->Counter}));
  subs->Add(row->Memo);
}

void TfrmDicUser::lvDetailsColumnClick(TObject*, TListColumn* Column)
{
  const int key = SortKeyOfColumn(Column->Index());
  if (key < 0)
    return;
  DetailRows->Sort(key, false);
  // Only the data behind the rows has moved, so they are fetched again and redrawn. With no rows
  // the last index would be -1, and the maximum holds it at 0.
  lvDetails->UpdateItems(0, std::max(0, DetailRows->Count() - 1));
  lvDetails->Invalidate();
}

void TfrmDicUser::lvDetailsCustomDrawSubItem(TListView* Sender, TListItem* Item, int SubItem,
                                             TCustomDrawState State, bool& DefaultDraw)
{
  // The mean score and the spread are drawn as bars behind their figures.
  if (SubItem != 4 && SubItem != 5)
    return;
  const int r = Item->Index();
  if (r < 0 || r >= DetailRows->Count())
    return;
  const TResultDispItem* row = DetailRows->Items(r);
  // Set only after the checks, so the other columns and rows out of range are left to the list's
  // own drawing.
  DefaultDraw = false;
  TCanvas* canvas = Sender->Canvas();
  const TRect cell = PaintSubItemCell(Sender, Item, SubItem, State);
  const AnsiString text = SubItem == 4 ? Format("%3D", {row->Average})
                                       : Format("%3D", {row->StandardVariation});
  canvas->TextOut(cell.Left + 2, cell.Top + (cell.Bottom - cell.Top - canvas->TextHeight(text)) / 2,
                  text);
  // The bars begin past the widest figure the column writes, "100" (20 pixels in at the least),
  // and end 10 pixels before the cell's right edge: a wider font moves them right, never over it.
  const int start = cell.Left + std::max(20, 2 + canvas->TextWidth("100") + 3);
  // In a cell 150 pixels wide whose "100" measures 18, the bar starts 23 pixels in and the scale
  // is 150 - 10 - 23 = 117, so a mean of 50 gives 58 pixels. A cell too narrow gives 0 and no bar.
  const int scale = std::max(0, cell.Right - 10 - start);
  const int middle = cell.Top + (cell.Bottom - cell.Top) / 2;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  if (SubItem == 4) {
    const int length = std::max(0, row->Average) * scale / 100;
    canvas->Brush()->SetColor(clRed);
    // Three pixels high, since the bottom edge is left out. One blank row remains before the
    // dotted lines at middle + 3.
    canvas->FillRect(TRect(start, middle - 1, start + length, middle + 2));
    // The spread around the mean: two dotted lines just below the bar.
    const int from = std::clamp((row->Average - row->StandardVariation) * scale / 100, 0, scale);
    // Both ends are held to the scale: a mean of 90 with a spread of 20 runs from 70 to 100, not
    // 110. With a spread of 0 the ends meet and no lines are drawn.
    const int to = std::clamp((row->Average + row->StandardVariation) * scale / 100, 0, scale);
    if (to > from) {
      canvas->Pen()->SetColor(clMaroon);
      canvas->Pen()->SetStyle(psDot);
      // Keeps the gaps between the dots from being filled with the bar's red.
      canvas->Brush()->SetStyle(bsClear);
      for (int y : {middle + 3, middle + 4}) {
        canvas->MoveTo(start + from, y);
        canvas->LineTo(start + to, y);
      }
      canvas->Pen()->SetStyle(psSolid);
    }
  } else {
    const int length = std::max(0, row->StandardVariation) * scale / 100;
    canvas->Brush()->SetColor(clMaroon);
    canvas->FillRect(TRect(start, middle - 1, start + length, middle + 2));
  }
}

void TfrmDicUser::SpeedButton9Click(TObject*)
{
  // With commas the lines are comma text, so that a text holding a comma, a blank or a quote
  // stays one column; with tabs the fields go as they are.
  const bool comma = rgDetailsDeli->ItemIndex() == 1;
  auto join = [comma](const std::vector<AnsiString>& fields) {
    if (comma) {
      TStringList items;
      for (const AnsiString& field : fields)
        items.Add(field);
      return items.CommaText();
    }
    AnsiString line;
    for (std::size_t i = 0; i < fields.size(); ++i)
      line += (i > 0 ? "\t" : "") + fields[i];
    return line;
  };
  TStringList lines;
  std::vector<AnsiString> header{"タイトル", "モード", "ユーザー"};
  for (int c = 0; c < lvDetails->Columns()->Count(); ++c)
    header.push_back(lvDetails->Column(c)->Caption());
  lines.Add(join(header));
  // The filters are copied as they are shown, so with all learners chosen each line carries that
  // row's caption and not a learner's name.
  const std::vector<AnsiString> filters{BoxText(cbDetailsTitle), BoxText(cbDetailsMode),
                                        BoxText(cbDetailsUser)};
  // List rows and DetailRows run in step, so the position serves both. With nothing selected only
  // the header line is copied.
  for (int r = 0; r < DetailRows->Count(); ++r) {
    if (!lvDetails->Items()->Item(r)->Selected())
      continue;
    const TResultDispItem* row = DetailRows->Items(r);
    std::vector<AnsiString> fields = filters;
    fields.push_back(IntToStr(r + 1));
    // Same formats as on the page. They pad short figures with blanks, which Trim takes off again:
    // "  7" is copied as "7", which comma text need not quote.
    for (const AnsiString& value : std::vector<AnsiString>{IntToStr(row->IndexNum + 1), row->MainText, row->SubText,
          Format("%3D", {row->Average}), Format("%3D", {row->StandardVariation}),
          Format("%4D", {row->Counter}), row->Memo})
      fields.push_back(Trim(value));
    lines.Add(join(fields));
  }
  Clipboard()->SetAsText(lines.Text());
  MyMessageDlg("クリップボードにコピーしました", mtInformation, TMsgDlgButtons() << mbOK);
}

void TfrmDicUser::SpeedButton10Click(TObject*)
{
  lvDetails->SelectAll();
}
