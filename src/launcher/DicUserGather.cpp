// TfrmDicUser: the page "カード収集". The phrases of the chosen histories are merged (one card per
// phrase, with the lowest score any of them gave it), the cards whose score and tries pass two
// thresholds are kept, and they are written as one or more new titles of the disc's library.
#include "launcher/DicUser.h"

#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/ResultCards.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

const char* const kBreaks = "\r\n\r\n";
// First name of the folder paths shown to the user. It is no folder on the disk:
// GatherTargetFolder takes it off before building the real path.
const char* const kHome = "ホーム";

// The direction of the gathering threshold starts at "以下" with the run's first activation of a
// history window.
bool FirstActivationDone = false;

// Kinds that sbGatherClick lets through. A number not listed, such as 10, 21 or 32, is refused, so
// a new kind has to be entered here before its cards can be gathered.
bool IsGatherableMode(int Mode)
{
  return (Mode >= 6 && Mode <= 9) || (Mode >= 11 && Mode <= 20) || (Mode >= 22 && Mode <= 31) ||
         (Mode >= 33 && Mode <= 39) || Mode == 42 || Mode == 43 || (Mode >= 45 && Mode <= 48) ||
         Mode == 54 || Mode == 58 || Mode == 63 || Mode == 66 || Mode == 67;
}

// The object slot of a row's sub-item holds the kind as a plain number, not a pointer.
int ObjectMode(void* Object)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Object));
}

// A row may have fewer sub-items than the list has columns; a missing one reads as empty. Only the
// upper end is checked, so Index must not be negative.
AnsiString SubText(const TListItem* Row, int Index)
{
  const TStrings* subs = Row->SubItems();
  return Index < subs->Count() ? subs->Strings(Index) : AnsiString();
}

// The row's data is a number counted from 1 into Files, as MergeSelectedHistories uses it.
int RowData(const TListItem* Row)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Row->Data()));
}

// Tests for the line itself and not for its value. The merge takes a "TimeFormat" line as the sign
// that a header has been obtained.
bool HasHeaderLine(const TPlayPackage& Package, const AnsiString& Name)
{
  return Package.Header.IndexOfName(Name) >= 0;
}

}  // namespace

// GatherSource holds the merged histories and GatherResult the cards that pass the thresholds.
// lvDicFiles must already have its columns, since they are copied here, and the setters come last
// because they write into the controls made above.
void TfrmDicUser::BuildGatherPage()
{
  GatherSource = new TPlayPackage;
  GatherResult = new TPlayPackage;

  pnGatherTop = NewControl<TPanel>(this, tsGatherAchieve, "pnGatherTop", 0, 0, 932, 200);
  pnGatherTop->SetAlign(alTop);
  pnGatherTop->SetCaption("");
  imGatherTop = NewControl<TImage>(this, pnGatherTop, "imGatherTop", 0, 0, 932, 200);
  imGatherTop->SetAlign(alClient);
  imGatherTop->SetStretch(true);
  tsGatherAchieve->OnShow = [this](TObject*) {
    if (const TBitmap* paper = Main ? Main->PaperPicture("imGrayPaper") : nullptr)
      imGatherTop->Picture()->Assign(*paper);
  };

  auto tool = [this](TSpeedButton*& field, const char* name, const char* caption,
                     const char* hint, int left, int top, int width) {
    field = NewControl<TSpeedButton>(this, pnGatherTop, name, left, top, width, 28);
    field->SetCaption(caption);
    field->SetHint(hint);
    field->SetShowHint(true);
  };
  tool(SpeedButton4, "SpeedButton4", "もどる", "学習履歴一覧にもどる", 8, 8, 72);
  SpeedButton4->OnClick = [this](TObject*) {
    pcDicUser->SetActivePage(tsDicFiles);
    UpdateStatus();
  };
  tool(SpeedButton3, "SpeedButton3", "収集", "学習履歴の一致度に応じてカードを収集する", 8, 44,
       72);
  SpeedButton3->OnClick = [this](TObject* s) { acGatherAchieveExecute(s); };
  tool(sbAchieveCreate, "sbAchieveCreate", "作成", "収集したカードでを新しいタイトルに作成する",
       8, 80, 72);
  sbAchieveCreate->OnClick = [this](TObject* s) { acCreateAchieveExecute(s); };
  // Stays off until FilterGatheredCards has left at least one card.
  sbAchieveCreate->SetEnabled(false);
  tool(SpeedButton6, "SpeedButton6", "ﾍﾙﾌﾟ", "利用案内をひらく", 8, 160, 72);
  SpeedButton6->OnClick = [this](TObject*) {
    if (Main)
      Main->ShowOperationHelp("gatherfromrireki");
  };
  lbAchieve = NewControl<TLabel>(this, pnGatherTop, "lbAchieve", 8, 116, 100, 36);
  lbAchieve->SetCaption("");

  // A threshold: the group with its track bar, spin edit and direction box.
  auto threshold = [this](TGroupBox*& group, TTrackBar*& bar, TSpinEdit*& spin, TComboBox*& box,
                          const char* prefix, const char* caption, int left, int max) {
    const AnsiString p = prefix;
    group = NewControl<TGroupBox>(this, pnGatherTop, "gb" + p, left, 4, 250, 92);
    group->SetCaption(caption);
    bar = NewControl<TTrackBar>(this, group, "tb" + p, 8, 20, 232, 32);
    bar->SetMax(max);
    // A range of 100 gets a tick at every tenth value, a range of 10 one at every value.
    bar->SetFrequency(max > 10 ? 10 : 1);
    bar->SetTickStyle(tsAuto);
    spin = NewControl<TSpinEdit>(this, group, "se" + p, 8, 58, 70, 24);
    spin->SetMinValue(0);
    spin->SetMaxValue(max);
    box = NewControl<TComboBox>(this, group, "cb" + p, 86, 58, 80, 24);
    box->SetStyle(csDropDownList);
    // The order counts: index 0 is read as "at most" and index 1 as "at least" by the handlers
    // below and by the setters.
    box->Items()->Add("以下");
    box->Items()->Add("以上");
  };
  threshold(gbAchieve, tbAchieve, seAchieve, cbAchieve, "Achieve", "一致度が", 110, 100);
  tbAchieve->SetPosition(50);
  threshold(gbRepeat, tbRepeat, seRepeat, cbRepeat, "Repeat", "反復回数が", 368, 10);
  // Syncing is set while a setter writes into the controls. Without the test, a write to the track
  // bar or the spin edit would call the setter again from inside itself.
  tbAchieve->OnChange = [this](TObject*) {
    if (!Syncing)
      SetMatchThreshold(tbAchieve->Position());
  };
  seAchieve->OnChange = [this](TObject*) {
    if (!Syncing)
      SetMatchThreshold(seAchieve->Value());
  };
  cbAchieve->OnChange = [this](TObject*) {
    if (!Syncing)
      SetMatchAtMost(cbAchieve->ItemIndex() == 0);
  };
  tbRepeat->OnChange = [this](TObject*) {
    if (!Syncing)
      SetRepeatThreshold(tbRepeat->Position());
  };
  seRepeat->OnChange = [this](TObject*) {
    if (!Syncing)
      SetRepeatThreshold(seRepeat->Value());
  };
  cbRepeat->OnChange = [this](TObject*) {
    if (!Syncing)
      SetRepeatAtMost(cbRepeat->ItemIndex() == 0);
  };

  gbFilesNum = NewControl<TGroupBox>(this, pnGatherTop, "gbFilesNum", 626, 4, 296, 92);
  gbFilesNum->SetCaption("タイトルの分割数");
  tbFilesNum = NewControl<TTrackBar>(this, gbFilesNum, "tbFilesNum", 8, 20, 278, 32);
  tbFilesNum->SetMin(1);
  tbFilesNum->SetMax(99);
  tbFilesNum->SetFrequency(10);
  tbFilesNum->SetTickStyle(tsAuto);
  seFilesNum = NewControl<TSpinEdit>(this, gbFilesNum, "seFilesNum", 8, 58, 70, 24);
  seFilesNum->SetMinValue(1);
  seFilesNum->SetMaxValue(99);
  lbFilesNum = NewControl<TLabel>(this, gbFilesNum, "lbFilesNum", 90, 62, 190, 18);
  tbFilesNum->OnChange = [this](TObject*) {
    if (!Syncing)
      SetSplitCount(tbFilesNum->Position());
  };
  seFilesNum->OnChange = [this](TObject*) {
    if (!Syncing)
      SetSplitCount(seFilesNum->Value());
  };

  gbNewName = NewControl<TGroupBox>(this, pnGatherTop, "gbNewName", 110, 100, 508, 92);
  gbNewName->SetCaption("タイトル名");
  lbNewFileName = NewControl<TLabel>(this, gbNewName, "lbNewFileName", 8, 26, 80, 18);
  lbNewFileName->SetCaption("ファイル名");
  edNewFileName = NewControl<TEdit>(this, gbNewName, "edNewFileName", 90, 22, 400, 24);
  edNewFileName->SetText("newfile");
  edNewFileName->SetHint(
      "タイトルを複数に分割して作成するときには、「newfile01」のように通し番号が付きます");
  edNewFileName->SetShowHint(true);
  lbNewTitleName = NewControl<TLabel>(this, gbNewName, "lbNewTitleName", 8, 58, 80, 18);
  lbNewTitleName->SetCaption("タイトル名");
  edNewTitleName = NewControl<TEdit>(this, gbNewName, "edNewTitleName", 90, 54, 400, 24);
  edNewTitleName->SetText("新規タイトル");
  edNewTitleName->SetHint(
      "タイトルを複数に分割して作成するときには、「新規タイトル01」のように通し番号が付きます");
  edNewTitleName->SetShowHint(true);

  gbFileFordar = NewControl<TGroupBox>(this, pnGatherTop, "gbFileFordar", 626, 100, 296, 92);
  gbFileFordar->SetCaption("フォルダ名");
  cbFileFordar = NewControl<TComboBox>(this, gbFileFordar, "cbFileFordar", 8, 34, 278, 24);
  cbFileFordar->SetStyle(csDropDown);
  cbFileFordar->SetDropDownCount(16);
  cbFileFordar->SetText("ホーム/倉庫");

  lvGatherAchieve = NewControl<TListView>(this, tsGatherAchieve, "lvGatherAchieve", 0, 200, 932,
                                          314);
  lvGatherAchieve->SetAlign(alClient);
  lvGatherAchieve->SetViewStyle(vsReport);
  lvGatherAchieve->SetMultiSelect(true);
  lvGatherAchieve->SetRowSelect(true);
  lvGatherAchieve->SetReadOnly(true);
  lvGatherAchieve->SetHideSelection(false);
  if (Main)
    lvGatherAchieve->SetSmallImages(Main->TitleImages());
  // The same columns as the history list, so that the sub-items copied by sbGatherClick and the
  // shared comparing and drawing fit here too.
  for (int c = 0; c < lvDicFiles->Columns()->Count(); ++c) {
    TListColumn* column = lvGatherAchieve->Columns()->Add();
    column->SetCaption(lvDicFiles->Column(c)->Caption());
    column->SetWidth(lvDicFiles->Column(c)->Width());
    column->SetAlignment(lvDicFiles->Column(c)->Alignment());
  }
  lvGatherAchieve->OnColumnClick = [this](TObject*, TListColumn* Column) {
    SortColumn = Column->Index();
    // Each click turns the direction round, also when another column is chosen. The order shown
    // has no effect on the gathering, because the merge sorts by the row data.
    SortDescending = !SortDescending;
    SortedByUser = true;
    lvGatherAchieve->CustomSort(
        [this](TListItem* a, TListItem* b, LPARAM) { return CompareRows(a, b); }, 0);
  };
  lvGatherAchieve->OnCustomDrawSubItem = [this](TListView* l, TListItem* i, int sub,
                                                TCustomDrawState st, bool& d) {
    lvDicFilesCustomDrawSubItem(l, i, sub, st, d);
  };

  // Each setter brings its controls into line with the value. A tries threshold of 0 with "at
  // least" holds back no card that has a count of 0 or more.
  SetMatchThreshold(50);
  SetMatchAtMost(false);
  SetRepeatThreshold(0);
  SetRepeatAtMost(false);
  SetSplitCount(1);
  FillGatherFolderBox();
}

// Offers the folders of the title tree, with the current learner's own folder on top and selected,
// whether or not the tree has it.
void TfrmDicUser::FillGatherFolderBox()
{
  // The library's folders as paths from its top, "ホーム", with "/" between the names.
  TStrings* box = cbFileFordar->Items();
  box->Clear();
  if (Main) {
    // names[l]: the name of the folder of depth l above the node in hand.
    std::vector<AnsiString> names;
    for (const IMainWindow::TTitleFolderNode& node : Main->TitleFolderTree()) {
      // Relies on a parent coming before its children. After the top, A at level 1 and B at level
      // 2, a node C at level 1 cuts the names back to the top alone and adds itself, which gives
      // "ホーム/C" and not "ホーム/A/B/C".
      names.resize(static_cast<std::size_t>(std::max(0, node.Level)));
      names.push_back(node.Text);
      AnsiString path = kHome;
      // Starts at 1 because names[0] is the tree's top, for which "ホーム" already stands.
      for (std::size_t l = 1; l < names.size(); ++l)
        path += "/" + names[l];
      box->Add(path);
    }
  }
  const AnsiString learner = Main ? Main->CurrentLearner() : AnsiString();
  const AnsiString own = AnsiString(kHome) + "/" + learner;
  // Taken out of its old place before it goes in at the top, so the learner's folder is listed
  // once. Without a learner the entry is "ホーム/", which GatherTargetFolder reads as the library's
  // top.
  const int at = box->IndexOf(own);
  if (at >= 0)
    box->Delete(at);
  box->Insert(0, own);
  cbFileFordar->SetItemIndex(0);
}

// Turns to the folder of the learner in UserFilter. If the box has no such path, the present
// choice stays.
void TfrmDicUser::SelectLearnerFolder()
{
  const int at = cbFileFordar->Items()->IndexOf(AnsiString(kHome) + "/" + UserFilter);
  if (at >= 0)
    cbFileFordar->SetItemIndex(at);
}

// Clamps the value and writes it into both controls. SetMatchAtMost is then called with the
// direction unchanged, because the marked stretch of the track bar depends on the threshold too.
void TfrmDicUser::SetMatchThreshold(int Value)
{
  MatchThreshold = std::clamp(Value, 0, 100);
  Syncing = true;
  tbAchieve->SetPosition(MatchThreshold);
  seAchieve->SetValue(MatchThreshold);
  // Cleared before the call below, which sets and clears the flag itself. Called inside the
  // guarded part, it would switch the guard off too early.
  Syncing = false;
  SetMatchAtMost(MatchAtMost);
}

void TfrmDicUser::SetMatchAtMost(bool Value)
{
  MatchAtMost = Value;
  Syncing = true;
  cbAchieve->SetItemIndex(Value ? 0 : 1);
  // The marked stretch shows which scores pass: at a threshold of 50, from the left end to 50 for
  // "at most" and from 50 to the right end for "at least". The cards are not filtered anew here;
  // that waits for FilterGatheredCards.
  tbAchieve->SetSelStart(Value ? tbAchieve->Min() : MatchThreshold);
  tbAchieve->SetSelEnd(Value ? MatchThreshold : tbAchieve->Max());
  Syncing = false;
}

// Works as SetMatchThreshold does, with a range of 0 to 10. The limit is on the threshold and not
// on the tries: at 10 with "at least", a card tried 25 times passes.
void TfrmDicUser::SetRepeatThreshold(int Value)
{
  RepeatThreshold = std::clamp(Value, 0, 10);
  Syncing = true;
  tbRepeat->SetPosition(RepeatThreshold);
  seRepeat->SetValue(RepeatThreshold);
  Syncing = false;
  SetRepeatAtMost(RepeatAtMost);
}

void TfrmDicUser::SetRepeatAtMost(bool Value)
{
  RepeatAtMost = Value;
  Syncing = true;
  cbRepeat->SetItemIndex(Value ? 0 : 1);
  tbRepeat->SetSelStart(Value ? tbRepeat->Min() : RepeatThreshold);
  tbRepeat->SetSelEnd(Value ? RepeatThreshold : tbRepeat->Max());
  Syncing = false;
}

// Holds the number of titles between 1 and the number of gathered cards, and at 99 at the most, so
// that no title is empty and two digits are enough for the serial numbers. Asking for 10 titles
// with 7 cards gives 7.
void TfrmDicUser::SetSplitCount(int Value)
{
  const int cards = GatherResult ? GatherResult->Cards.Count() : 0;
  // The inner clamp makes the upper limit 1 when there are no cards. That keeps the outer range
  // valid and the division below away from zero.
  SplitCount = std::clamp(Value, 1, std::clamp(cards, 1, 99));
  Syncing = true;
  tbFilesNum->SetPosition(SplitCount);
  seFilesNum->SetValue(SplitCount);
  Syncing = false;
  // A whole-number mean: 100 cards in 3 titles shows 33, although the last title will get 34.
  lbFilesNum->SetCaption(Format("１ﾀｲﾄﾙ平均%D項目", {cards / SplitCount}));
}

// Copies the selected rows that can be gathered to the gathering page, names the refused kinds,
// then merges and filters. If no row is left it stops after a message, without changing the page
// or the packages of the last gathering.
void TfrmDicUser::sbGatherClick(TObject*)
{
  TListItems* gathered = lvGatherAchieve->Items();
  gathered->BeginUpdate();
  gathered->Clear();
  std::vector<AnsiString> refused;
  std::set<int> refusedModes;
  TListItems* items = lvDicFiles->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TListItem* row = items->Item(i);
    if (!row->Selected())
      continue;
    // A row without a date stands for a history not made yet: there is nothing to gather.
    const bool made = !SubText(row, 3).empty();
    // The kind is kept as the object of sub-item 4 and is read only for a history that exists; -1
    // stands for one not made.
    const int mode = made ? ObjectMode(row->SubItems()->Objects(4)) : -1;
    if (made && IsGatherableMode(mode)) {
      TListItem* copy = gathered->Add();
      copy->SetCaption(row->Caption());
      copy->SubItems()->Assign(*row->SubItems());
      copy->SetImageIndex(row->ImageIndex());
      // The number has to go along, since the merge finds the history's file through it.
      copy->SetData(row->Data());
      continue;
    }
    // insert tells whether the kind is new, so several refused rows of one kind give one line in
    // the message. Rows without a history share -1 and give a single "...".
    if (refusedModes.insert(mode).second)
      refused.push_back(
          mode < 0 ? AnsiString("...") : ExerciseNameOfMode(static_cast<TUsingMode>(mode), "..."));
  }
  gathered->EndUpdate();
  if (!refused.empty()) {
    AnsiString text = AnsiString("以下のモードはカードの収集対象外です") + kBreaks;
    for (const AnsiString& name : refused)
      text += name + "\r\n";
    MyMessageDlg(text, mtInformation, TMsgDlgButtons() << mbOK);
  }
  if (gathered->Count() == 0) {
    MyMessageDlg("対象となるタイトルが選択されていません", mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  pcDicUser->SetActivePage(tsGatherAchieve);
  // The merge fills GatherSource, which the filter then copies, so the two calls cannot change
  // places.
  MergeSelectedHistories();
  FilterGatheredCards();
}

// Fills GatherSource with the cards of the chosen histories and then settles its header. A file
// that is gone or cannot be loaded is passed over without a message.
void TfrmDicUser::MergeSelectedHistories()
{
  GatherSource->Reset();
  GatherSource->TimeFormat = 0;
  lbAchieve->SetCaption("");
  // The chosen files in the order they were listed.
  std::vector<int> order;
  TListItems* rows = lvGatherAchieve->Items();
  for (int i = 0; i < rows->Count(); ++i)
    order.push_back(RowData(rows->Item(i)));
  // The list may have been sorted by a column, so the listing order is restored from the row data.
  // It matters: the first history holding a phrase supplies its card, and the first usable values
  // go into the header.
  std::sort(order.begin(), order.end());
  const int kind = Main ? Main->SelectedDriveStateValue() : 0;
  const AnsiString base = Main ? Main->GetPlayerPath() : AnsiString();
  AnsiString disc;
  TStringList historyHeader;
  for (int data : order) {
    // The row data counts from 1, so 1 is Files[0]. Zero or a number past the end gives an empty
    // path, and the row is skipped.
    const AnsiString file = data >= 1 && data <= static_cast<int>(Files.size())
                                ? Files[static_cast<std::size_t>(data - 1)].Path
                                : AnsiString();
    if (file.empty() || !FileExists(file))
      continue;
    TPlayPackage history;
    if (!history.LoadFromFile(file, false, kind))
      continue;
    TPlayCardItem card;
    for (int i = 0; i < history.Cards.Count(); ++i) {
      history.Cards.Get(i, card);
      MergeCard(card);
    }
    // Taken from the first history that has a disc number, and used after the loop only if the
    // header brings none of its own.
    if (disc.empty())
      disc = history.GetHeaderValue("VolSerialNum");
    // Zero means no format taken yet; the first history with another value decides for the whole
    // result.
    if (GatherSource->TimeFormat == 0)
      GatherSource->TimeFormat = history.TimeFormat;
    if (historyHeader.Count() == 0 && HasHeaderLine(history, "TimeFormat"))
      historyHeader.Assign(history.Header);
    // Each history's parent title is tried in turn until one gives a header with this line. After
    // that no further parent is loaded.
    if (!HasHeaderLine(*GatherSource, "TimeFormat")) {
      const AnsiString parent = ResultParentPath(history.GetHeaderValue("Parent"), base);
      TPlayPackage title;
      if (!parent.empty() && FileExists(parent) && title.LoadFromFile(parent, false, kind))
        GatherSource->Header.Assign(title.Header);
    }
  }
  // No parent title could be read: the histories are copies of their titles and give the
  // header themselves. Without either, the header stays as it is.
  if (!HasHeaderLine(*GatherSource, "TimeFormat") && historyHeader.Count() > 0)
    GatherSource->Header.Assign(historyHeader);
  if (GatherSource->GetHeaderValue("VolSerialNum").empty() && !disc.empty())
    GatherSource->SetHeaderValue("VolSerialNum", disc);
  GatherSource->ClearUndo();
}

// Two cards are the same phrase if their start and end positions are equal; their texts are not
// compared. The first card stays and only its DRS is lowered: scores of 80, 60 and 70 leave 60.
// Everything else, the count in DCT included, remains that of the first history.
void TfrmDicUser::MergeCard(const TPlayCardItem& Card)
{
  TUndoPlayCardList& cards = GatherSource->Cards;
  TPlayCardItem known;
  for (int i = 0; i < cards.Count(); ++i) {
    cards.Get(i, known);
    if (known.StartPos != Card.StartPos || known.EndPos != Card.EndPos)
      continue;
    // Here a missing or unreadable score counts as 0 and so becomes the lowest.
    // FilterGatheredCards reads a missing one as -1 instead, which applies to cards that were met
    // only once.
    const int mine = StrToIntDef(GetCommaTextValue(known.DataText, "DRS"), 0);
    const int theirs = StrToIntDef(GetCommaTextValue(Card.DataText, "DRS"), 0);
    cards.SetDataText(i, SetCommaTextValue(known.DataText, "DRS", IntToStr(std::min(mine, theirs))));
    return;
  }
  cards.AddRec(Card);
}

// Starts from a fresh copy of GatherSource each time, so a loosened threshold brings back cards
// that an earlier run had dropped.
void TfrmDicUser::FilterGatheredCards()
{
  GatherResult->Reset();
  GatherResult->AssignPackage(*GatherSource);
  // Both values belong to the title the header came from. Each new title is given its own name
  // when it is written.
  GatherResult->DeleteHeaderValue("VolFileTitle");
  GatherResult->DeleteHeaderValue("Parent");
  TUndoPlayCardList& cards = GatherResult->Cards;
  TPlayCardItem card;
  // Runs backwards, so that a deletion does not shift the cards still to be looked at.
  for (int i = cards.Count() - 1; i >= 0; --i) {
    cards.Get(i, card);
    // A card without a score counts as -1: "at most 50" keeps it, "at least 0" drops it. A missing
    // count is 0 tries.
    const int d = StrToIntDef(GetCommaTextValue(card.DataText, "DRS"), -1);
    const int c = StrToIntDef(GetCommaTextValue(card.DataText, "DCT"), 0);
    // Both limits include the threshold itself, so a score of exactly 50 passes in either
    // direction. A card has to pass both tests to stay.
    const bool match = MatchAtMost ? d <= MatchThreshold : d >= MatchThreshold;
    const bool tries = RepeatAtMost ? c <= RepeatThreshold : c >= RepeatThreshold;
    if (!match || !tries)
      cards.Delete(i);
  }
  GatherResult->ClearUndo();
  lbAchieve->SetCaption(
      Format("総数 %4D 個%S収集 %4D 個", {GatherSource->Cards.Count(), "\r\n", cards.Count()}));
  sbAchieveCreate->SetEnabled(cards.Count() > 0);
  // Proposes titles of about 30 cards: 95 cards give 3 titles and 10 cards give 1. It follows the
  // deletions because the split is limited by the cards left, and it replaces a number set by hand
  // before.
  SetSplitCount(std::max(1, cards.Count() / 30));
}

// Filters the cards already merged without reading the histories again. The thresholds take effect
// here, not while they are being moved.
void TfrmDicUser::acGatherAchieveExecute(TObject*)
{
  FilterGatheredCards();
}

// Turns a path such as "ホーム/倉庫" into a folder below the disc's title folder, ending in a
// backslash. An empty result means refusal and is also given when there is no main window or no
// title folder; the caller must not write then.
AnsiString TfrmDicUser::GatherTargetFolder(const AnsiString& FolderText) const
{
  AnsiString text = FolderText;
  const AnsiString home = kHome;
  // "ホーム" names the library's top only as a whole first name.
  if (text.compare(0, home.size(), home) == 0 &&
      (text.size() == home.size() || text[home.size()] == '/' || text[home.size()] == '\\'))
    text = text.substr(std::min(text.size(), home.size() + 1));
  // A drive, a root or a climb out of the library is refused; the names are joined by "\".
  if (text.find(':') != AnsiString::npos || (!text.empty() && (text[0] == '/' || text[0] == '\\')))
    return AnsiString();
  AnsiString relative;
  std::size_t start = 0;
  // Either slash ends a name and empty names are dropped, so "a//b/" becomes "a\b\". An empty text
  // adds nothing and means the library's top.
  while (start <= text.size()) {
    std::size_t end = start;
    // Steps by whole characters, since in an encoding such as Shift_JIS the second byte of a
    // character can have the value of the backslash and would cut the name in two.
    while (end < text.size() && text[end] != '/' && text[end] != '\\')
      end += CharLengthAt(text, end);
    const AnsiString name = text.substr(start, end - start);
    if (Trim(name) == "..")
      return AnsiString();
    if (!name.empty())
      relative += name + "\\";
    start = end + 1;
  }
  const AnsiString top = Main ? Main->DiscTitleFolder() : AnsiString();
  if (top.empty())
    return AnsiString();
  return IncludeTrailingBackslash(top) + relative;
}

// Checks the names and the folder, asks for consent, takes out the learning records and writes
// SplitCount titles. The returns up to the question leave GatherResult as it was.
void TfrmDicUser::acCreateAchieveExecute(TObject*)
{
  const AnsiString baseFile = Trim(edNewFileName->Text());
  if (baseFile.empty()) {
    MyMessageDlg("ファイル名がありません", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  const AnsiString baseTitle = Trim(edNewTitleName->Text());
  if (baseTitle.empty()) {
    MyMessageDlg("タイトル名がありません", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  // The file name is a name, the folder one of the library's: neither may point elsewhere.
  if (AnsiPos("\\", baseFile) > 0 || baseFile.find_first_of("/:") != AnsiString::npos ||
      Trim(baseFile) == "." || Trim(baseFile) == "..") {
    MyMessageDlg(AnsiString("ファイル名に使えない文字があります") + kBreaks + baseFile,
                 mtWarning, TMsgDlgButtons() << mbOK);
    return;
  }
  const AnsiString folderText = cbFileFordar->Text();
  const AnsiString target = GatherTargetFolder(folderText);
  if (target.empty()) {
    MyMessageDlg(AnsiString("格納フォルダには、ホームの下のフォルダを指定してください") + kBreaks +
                     folderText,
                 mtWarning, TMsgDlgButtons() << mbOK);
    return;
  }

  AnsiString question = "\r\n" + lbAchieve->Caption() + kBreaks;
  if (SplitCount == 1) {
    question += AnsiString(kBreaks) + Format("ファイル名は %S となります", {baseFile}) + kBreaks +
                Format("タイトル名は %S となります", {baseTitle});
  } else {
    // "%0:" makes the format use the first argument again, so the one name serves both examples,
    // as in newfile01, newfile02.
    question += lbFilesNum->Caption() + "で" + kBreaks +
                Format("%D 個のタイトルファイルを作成します", {SplitCount}) + kBreaks +
                Format("ファイル名は順に %S01, %0:S02 となります", {baseFile}) + kBreaks +
                Format("タイトル名は順に %S01, %0:S02 となります", {baseTitle});
  }
  question += AnsiString(kBreaks) + Format("格納フォルダは %S となります", {folderText}) + "\r\n";
  if (MyMessageDlg(question, mtInformation, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;

  // The new titles start without learning records.
  TUndoPlayCardList& cards = GatherResult->Cards;
  TPlayCardItem card;
  for (int i = 0; i < cards.Count(); ++i) {
    cards.Get(i, card);
    AnsiString tags = card.DataText;
    for (const char* tag : {"DDT", "DRS", "DCT", "KUN"})
      tags = DeleteCommaTextValue(tags, tag);
    if (tags != card.DataText)
      cards.SetDataText(i, tags);
  }
  GatherResult->ClearUndo();
  GatherResult->DeleteHeaderValue("Parent");
  GatherResult->SetHeaderValue("VolDate", DateTimeToStr(Now()));

  // The names are settled before anything is written, so they can be checked for existing files.
  // The serial is padded to two digits: newfile01.qvc, newfile02.qvc.
  std::vector<AnsiString> names;
  if (SplitCount == 1)
    names.push_back(baseFile + ".qvc");
  else
    for (int n = 1; n <= SplitCount; ++n)
      names.push_back(Format("%S%.2D.qvc", {baseFile, n}));
  // Every existing file is asked about before the first title is written. A single refusal ends
  // the whole creation with no file written.
  for (const AnsiString& name : names)
    if (FileExists(target + name) &&
        MyMessageDlg(name + " と" + kBreaks + "同名のファイルがあります。上書きしますか？",
                     mtInformation, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
      return;

  // New titles carry the main window's user; their own volume values are filled in by the writer
  // (the open title's owner and maker are not theirs).
  AnsiString user, volUser, volMakers;
  if (Main) {
    AnsiString openOwner, openMaker;
    Main->TitleWriterNames(user, openOwner, openMaker);
  }
  int saved = 0, failed = 0;
  AnsiString first;
  {
    // The inner block limits the hourglass to the writing; it is gone before the report is shown.
    THourglass hourglass;
    ForceDirectories(target);
    const int count = cards.Count();
    // At least 1, because SetSplitCount keeps the number of titles within the number of cards. For
    // 100 cards in 3 titles the ranges are 0 to 32, 33 to 65 and 66 to 99: the last title takes
    // the remainder.
    const int per = count / SplitCount;
    for (int k = 0; k < SplitCount; ++k) {
      TPlayPackage title;
      title.Header.Assign(GatherResult->Header);
      title.TimeFormat = GatherResult->TimeFormat;
      title.Player = GatherResult->Player;
      const int from = k * per;
      const int to = k == SplitCount - 1 ? count : (k + 1) * per;
      for (int i = from; i < to; ++i) {
        cards.Get(i, card);
        title.Cards.AddRec(card);
      }
      // The number is k + 1, the same as in names[k], so a title and its file carry the same
      // serial.
      title.SetHeaderValue("VolFileTitle",
                           SplitCount == 1 ? baseTitle : Format("%S%.2D", {baseTitle, k + 1}));
      const AnsiString file = target + names[static_cast<std::size_t>(k)];
      // A title that cannot be saved is counted and the next one is still tried, so the report may
      // give both numbers.
      if (title.SaveToFile(file, user, volUser, volMakers)) {
        ++saved;
        if (first.empty())
          first = file;
      } else {
        ++failed;
      }
    }
  }
  AnsiString report;
  if (saved > 0)
    report += Format("%D 本作成しました", {saved}) + kBreaks;
  if (failed > 0)
    report += Format("%D 本の作成に失敗しました", {failed}) + kBreaks;
  MyMessageDlg(report, failed > 0 ? mtWarning : mtInformation, TMsgDlgButtons() << mbOK);
  // The main window goes to the first title there is.
  CreatedTitleFile = first;
  // The form closes with mrCancel after a success as well. What tells of the result is
  // CreatedTitleFile, which is empty if no title was saved.
  SetModalResult(mrCancel);
}

// The flag belongs to the program's run and not to a window, so later windows keep the "at least"
// set by BuildGatherPage. That method must have run before, as the direction is written into its
// controls.
void TfrmDicUser::GatherFirstActivation()
{
  if (FirstActivationDone)
    return;
  FirstActivationDone = true;
  SetMatchAtMost(true);
}
