// TForm1: what the monitor reads of this window while it follows playback and records exercises.
#include "mainwindow/PlayU.h"

#include "mainwindow/display/dlgSaveCtrlState.h"
#include "foundation/controls/PlayU2.h"
#include "platform/classes/StringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "foundation/text/Strings.h"
#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/PlayPackage.h"
#include <algorithm>
#include "platform/gfx/Picture.h"
#include "platform/text/Numbers.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/WordsWords.h"
#include "titledata/program/PlayFFolders.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/fs/FilePaths.h"
#include "titledata/title/PlayTitles.h"
#include "seams/IWindows.h"

// Turns the selected row of the play-order view into the index of the item it stands for. The view
// can have more rows than PlayOrder has entries, so the row is checked against the order itself;
// -1 means no item.
int TForm1::SelectedPlayOrderItem() const
{
  const int row = lvForPlay ? lvForPlay->ItemIndex() : -1;
  if (row < 0 || row >= static_cast<int>(PlayOrder.size()))
    return -1;
  return PlayOrder[static_cast<std::size_t>(row)];
}

unsigned char TForm1::PlayerTimeFormat()
{
  return MainPlayer ? MainPlayer->MTimeFormat() : 0;
}

int TForm1::SelectedPhraseRow() const
{
  return lvPhrases ? lvPhrases->ItemIndex() : -1;
}

// Index is a phrase and not a row of the play order. An index out of range changes nothing, not
// even the present selection.
void TForm1::SelectPhraseRow(int Index, bool Focus)
{
  if (!lvPhrases || Index < 0 || Index >= lvPhrases->Items()->Count())
    return;
  // Cleared first, since setting the item index alone could leave other rows of a multiple
  // selection marked.
  lvPhrases->ClearSelection();
  lvPhrases->SetItemIndex(Index);
  if (Focus)
    lvPhrases->SetItemFocused(lvPhrases->Items()->Item(Index));
  lvPhrases->Items()->Item(Index)->MakeVisible(false);
  // With the phrase list giving the play order, its row of the same phrase follows.
  if (PlayOrderView != lvPhrases || !lvForPlay)
    return;
  // An order out of step with its view (rebuilt where the view kept its filtered or cleared rows)
  // has no row to follow there: the phrase row alone is selected, and a timer's page play goes on.
  for (std::size_t r = 0; r < PlayOrder.size(); ++r)
    if (PlayOrder[r] == Index) {
      // Only the first row holding the phrase is followed when the order repeats it. For the order
      // 4, 7, 4 phrase 4 selects row 0.
      const int row = static_cast<int>(r);
      if (row >= lvForPlay->Items()->Count())
        break;
      lvForPlay->ClearSelection();
      lvForPlay->SetItemIndex(row);
      if (Focus)
        lvForPlay->SetItemFocused(lvForPlay->Items()->Item(row));
      lvForPlay->Items()->Item(row)->MakeVisible(false);
      break;
    }
}

void TForm1::SelectPlayOrderRow(int Row)
{
  if (lvForPlay)
    SelectOnlyRow(lvForPlay, Row);
}

void TForm1::SetPhraseListTag(int Index)
{
  if (lvPhrases)
    lvPhrases->SetTag(Index);
}

TMainListView TForm1::CurrentListView() const
{
  const TWinControl* active = ActiveControl();
  // The test for a focused control comes first because a list that does not exist is null too, and
  // two nulls would compare equal.
  if (active && active == lvVCDTrack)
    return lvkVirtualTracks;
  if (active && active == lvPhrases)
    return lvkPhrases;
  return lvkOther;
}

bool TForm1::WriteTitleFile(const AnsiString& FileName, TStringList* Header, TPlayCards* KHG,
                            TPlayCards* KHS, TPlayCards* VirtualTracks, TPlayCards* Items)
{
  // The casts choose the overload that takes const pointers. Without them the call would match
  // this function again and recurse without end.
  return WriteTitleFile(FileName, static_cast<const TStringList*>(Header),
                        static_cast<const TPlayCards*>(KHG), static_cast<const TPlayCards*>(KHS),
                        static_cast<const TPlayCards*>(VirtualTracks),
                        static_cast<const TPlayCards*>(Items));
}

void TForm1::MonitorBoundsValue(int& Left, int& Top, int& Width, int& Height) const
{
  // Kept as left, top, right and bottom, as the display key stores them.
  Left = MonitorBounds[0];
  // Stored bounds of 100, 50, 900, 650 give left 100, top 50, width 800 and height 600.
  Top = MonitorBounds[1];
  Width = MonitorBounds[2] - MonitorBounds[0];
  Height = MonitorBounds[3] - MonitorBounds[1];
}

void TForm1::StepFontSizeChoice(bool SubText, int Step)
{
  TComboBox* box = SubText ? cbFontSizeSub : cbFontSize;
  if (!box || box->Items()->Count() == 0)
    return;
  const int last = box->Items()->Count() - 1;
  // The step is held within the list: from the last entry, +1 stays there, and from no selection
  // (-1) a step of -1 lands on the first.
  int i = box->ItemIndex() + Step;
  i = i < 0 ? 0 : (i > last ? last : i);
  // At either end nothing changes, so the change handler and the work behind it are not run.
  if (i == box->ItemIndex())
    return;
  box->SetItemIndex(i);
  // Setting the index from code does not raise the box's change event, so its handler is called
  // here.
  if (SubText)
    cbFontSizeSubChange(box);
  else
    cbFontSizeChange(box);
}

void TForm1::ShowDisplayStateDialog()
{
  if (dlgSaveCtrlState)
    dlgSaveCtrlState->ShowModal();
}

void TForm1::StopPauseTimer()
{
  if (PauseTimer)
    PauseTimer->SetEnabled(false);
}

int TForm1::SelectedPlayOrderRow() const
{
  return lvForPlay ? lvForPlay->ItemIndex() : -1;
}

// The order is replaced before the view gets its new row count, so a row drawn because of the
// change already finds its entry. Both must keep the same length for rows and items to match.
void TForm1::SetPlayOrderItems(const std::vector<int>& Items)
{
  PlayOrder = Items;
  if (lvForPlay)
    lvForPlay->Items()->SetCount(static_cast<int>(PlayOrder.size()));
}

bool TForm1::GuidanceShown() const
{
  // Index 0 is the same choice that lets tmMessageTimer scroll; without the radio group the answer
  // is no.
  return rgShowHint && rgShowHint->ItemIndex() == 0;
}

void TForm1::SelectFontSizes(int Main, int Sub)
{
  if (cbFontSize)
    SelectFontSizeItem(Main, cbFontSize);
  if (cbFontSizeSub)
    SelectFontSizeItem(Sub, cbFontSizeSub);
}

AnsiString TForm1::FormTitleText() const
{
  return lbFormTitle ? lbFormTitle->Caption() : AnsiString();
}

void TForm1::SetTelopCaption(const AnsiString& Text)
{
  if (lbTelop)
    lbTelop->SetCaption(Text);
}

namespace {

// One row of an owner-data list view selected alone; -1 clears the selection.
void SelectAlone(TListView* view, int Row)
{
  if (!view)
    return;
  // Clearing before the range check is what makes a row past the end, like -1, leave nothing
  // selected.
  view->ClearSelection();
  if (Row < 0 || Row >= view->Items()->Count())
    return;
  view->SetItemIndex(Row);
  view->Items()->Item(Row)->MakeVisible(false);
}

}  // namespace

int TForm1::PlayOrderRowCount() const
{
  return lvForPlay ? lvForPlay->Items()->Count() : 0;
}

int TForm1::VirtualTrackRow() const
{
  return lvVCDTrack ? lvVCDTrack->ItemIndex() : -1;
}

void TForm1::SelectVirtualTrackRow(int Row)
{
  SelectAlone(lvVCDTrack, Row);
}

int TForm1::PhraseRowCount() const
{
  return lvPhrases ? lvPhrases->Items()->Count() : 0;
}

void TForm1::ExecuteVolUp()
{
  acVolUpExecute(this);
}

void TForm1::ExecuteVolDown()
{
  acVolDownExecute(this);
}

void TForm1::SetPositionTimer(bool On)
{
  if (Timer1)
    Timer1->SetEnabled(On);
}

// Works on the order alone, without the view; a row outside it gives -1, the same answer
// SelectedPlayOrderItem gives for none.
int TForm1::PlayOrderItemAt(int Row) const
{
  if (Row < 0 || Row >= static_cast<int>(PlayOrder.size()))
    return -1;
  return PlayOrder[static_cast<std::size_t>(Row)];
}

bool TForm1::LoadPlayOrderTimes(int Row)
{
  // False means there was no such row; otherwise the answer is that of LoadItemTimes.
  if (!lvForPlay || Row < 0 || Row >= lvForPlay->Items()->Count())
    return false;
  return LoadItemTimes(lvForPlay->Items()->Item(Row));
}

int TForm1::WidenedOffset(int Index, int DistanceMs)
{
  // Without a title, a player or a valid item there are no neighbours to measure against, and the
  // distance comes back unchanged.
  if (!Package || !MainPlayer || Index < 0 || Index >= Package->Cards.Count())
    return DistanceMs;
  return GetWideningToNeighbours(Index, DistanceMs, true);
}

void TForm1::SetMonitorGridRange(int Top, int Bottom)
{
  MonitorGridTop = Top;
  MonitorGridBottom = Bottom;
}

// Fills the menu from the virtual tracks or from the phrases, each with its own list view and card
// list; these must belong together. The handler is moved on, so it must not be used here after
// either call.
void TForm1::BuildItemListMenu(TPopupMenu* Menu, bool VirtualTracks, bool MarkInPhrases,
                               TNotifyEvent Handler)
{
  if (!Menu || !Package)
    return;
  if (VirtualTracks)
    BuildPlayFromMenu(Menu, nullptr, lvVCDTrack, lvVCDTrack, true, std::move(Handler),
                      &Package->VirtualTracks);
  else
    BuildPlayFromMenu(Menu, nullptr, lvPhrases, MarkInPhrases ? lvPhrases : lvForPlay, false,
                      std::move(Handler), &Package->Cards);
}

void TForm1::RunItemFilter()
{
  acItemFilterExecute(this);
}

void TForm1::FindFilteredItem(int Direction)
{
  // Zero searches forward; any other value, positive or negative, searches back.
  if (Direction == 0)
    acItemFilterNectExecute(this);
  else
    acItemFilterBackExecute(this);
}

void TForm1::ItemFilterWords(AnsiString& Word1, AnsiString& Word2) const
{
  // Both words are always assigned, so the caller's old contents do not survive when there are no
  // word tools.
  Word1 = WordTools ? WordTools->LastFilter.Word1 : AnsiString();
  Word2 = WordTools ? WordTools->LastFilter.Word2 : AnsiString();
}

bool TForm1::TitleHasComments() const
{
  if (!Package)
    return false;
  for (int i = 0; i < Package->Cards.Count(); ++i)
    if (!Trim(GetCommaTextValue(Package->Cards.Item(i).DataText, "EES")).empty())
      return true;
  return false;
}

bool TForm1::PlayOrderHasPhrase(int Index) const
{
  // Looks through the whole order at each call, which adds up when asked for every phrase of a
  // long title.
  return std::find(PlayOrder.begin(), PlayOrder.end(), Index) != PlayOrder.end();
}

int TForm1::FontSizeChoice(bool SubText) const
{
  const TComboBox* box = SubText ? cbFontSizeSub : cbFontSize;
  return box ? box->ItemIndex() : -1;
}

int TForm1::NumOfSelectionsIndex() const
{
  return rgNumOfSelections ? rgNumOfSelections->ItemIndex() : 0;
}

int TForm1::MainFontSizeAt(int Index) const
{
  if (!cbFontSize || cbFontSize->Items()->Count() == 0)
    return 0;
  // An index out of range takes the nearest entry, so -1 gives the first size. The clamp needs a
  // list that is not empty, hence the test above. An entry that is not a number gives 0.
  Index = std::clamp(Index, 0, cbFontSize->Items()->Count() - 1);
  return StrToIntDef(cbFontSize->Items()->Strings(Index), 0);
}

bool TForm1::DictionaryRecord(const TPlayCardItem& Item, TStringList& Lines)
{
  // Emptied before the search, so a word that is not found leaves no lines of an earlier record
  // behind.
  Lines.Clear();
  const int r = FindDictionaryWord(WordsDic, Item);
  if (r < 0)
    return false;
  for (int line = 0; line <= 12; ++line)
    Lines.Add(WordsDic->GetLine(r, line));
  return true;
}

const TBitmap* TForm1::PaperPicture(const AnsiString& Name)
{
  // A name that is unknown or belongs to another kind of component gives null. The bitmap stays
  // part of the image's picture; the caller must not free it or keep it longer than the image.
  const auto* image = dynamic_cast<TImage*>(FindComponent(Name));
  return image ? image->Picture()->Bitmap() : nullptr;
}

bool TForm1::OperationBarAtTop() const
{
  // Only index 1 means the bottom: a missing group or one without a selection counts as top.
  // SetOperationBarAtTop writes the matching 0 and 1.
  return !rgOperationBarTop || rgOperationBarTop->ItemIndex() != 1;
}

void TForm1::SetOperationBarAtTop(bool Top)
{
  if (rgOperationBarTop)
    rgOperationBarTop->SetItemIndex(Top ? 0 : 1);
}

void TForm1::SetMainFontSizeIndex(int Index)
{
  // An index out of range is ignored and not clamped as in MainFontSizeAt. Choosing the size
  // already set still runs the change handler, unlike StepFontSizeChoice.
  if (!cbFontSize || Index < 0 || Index >= cbFontSize->Items()->Count())
    return;
  cbFontSize->SetItemIndex(Index);
  cbFontSizeChange(cbFontSize);
}

void TForm1::SetSlideInKind(int Type, int Dir, int Tempo)
{
  SetSliderType(Type);
  SetSliderDir(Dir);
  SetSliderTempo(Tempo);
}

void TForm1::PopUpModeMenu(TControl* Under)
{
  if (pmMenus && Under)
    PopupMenuUnder(pmMenus, Under);
}

void TForm1::PopUpPhraseMenu(TControl* Under)
{
  if (pmFrase && Under)
    PopupMenuUnder(pmFrase, Under);
}

void TForm1::ExecuteOpenMokuji()
{
  if (acOpenMokuji)
    acOpenMokuji->Execute();
}

AnsiString TForm1::ReadingSpeedVideoDiscCode() const
{
  return ReadPlayIni("Orva", "ReadingSpeedVideoDisc", "");
}

AnsiString TForm1::WordsPerMinuteDiscCode() const
{
  return ReadPlayIni("Orva", "WordsPerMinuteDisc", "");
}

bool TForm1::TakesPhraseBreaks() const
{
  if (!ShownReadingPage || !ShownReadingPage->MeasuresReading())
    return false;
  // The page marks breaks only while it is the window in front.
  const auto* form = dynamic_cast<const TCustomForm*>(ShownReadingPage);
  // A page that is not a form of its own cannot be the active window, so for it measuring alone is
  // enough.
  return !form || Screen->ActiveForm() == form;
}

// Lets Body switch the active card list and the play-order view for its own work and puts both
// back afterwards. Only the pointers are kept: changes to the contents of the lists stay, and Body
// must not destroy what they point to.
void TForm1::KeepingActiveLists(const std::function<void()>& Body)
{
  TPlayCards* const list = ActiveList;
  TListView* const view = PlayOrderView;
  struct Restore {
    TForm1* form;
    TPlayCards* list;
    TListView* view;
    // Restoring in a destructor covers every way out of Body, an exception included.
    ~Restore()
    {
      form->ActiveList = list;
      form->PlayOrderView = view;
    }
  } restore{this, list, view};
  Body();
}

// ---- the monitor's title switch and title menu

AnsiString TForm1::ExpandPlayerPath(const AnsiString& Path) const
{
  return ExpandPlayerRelativePath(Path);
}

void TForm1::StoreDisplayStateQuietly()
{
  if (!dlgSaveCtrlState)
    return;
  // The state has to be collected first, since saving works on what the dialog holds and not on
  // the window's present settings.
  dlgSaveCtrlState->CollectState();
  dlgSaveCtrlState->SaveState(false);
}

void TForm1::ExecuteOpeningPlay(bool VirtualTracks)
{
  TAction* play = VirtualTracks ? acOpnTitleVCDAuto : acOpnTitleAuto;
  if (play)
    play->Execute();
}

std::vector<AnsiString> TForm1::TitlePlayListFiles() const
{
  std::vector<AnsiString> files;
  if (TitlePlayList)
    for (int i = 0; i < TitlePlayList->Count(); ++i)
      files.push_back(TitlePlayList->Strings(i));
  return files;
}

std::vector<AnsiString> TForm1::RecentTitleEntries() const
{
  std::vector<AnsiString> entries;
  if (RecentTitles)
    for (int i = 0; i < RecentTitles->Count(); ++i)
      entries.push_back(RecentTitles->Strings(i));
  return entries;
}

// One entry is made for every item, also those that cannot be opened, because OpenHistoryEntry
// takes the position in this list as the index into the history. Leaving any out would open the
// wrong title.
std::vector<IMainWindow::TTitleHistoryEntry> TForm1::TitleHistoryEntries()
{
  std::vector<TTitleHistoryEntry> entries;
  if (!TitleHistory)
    return entries;
  for (int i = 0; i < TitleHistory->Count(); ++i) {
    const TTitleCardItem item = TitleHistory->Get(i);
    TTitleHistoryEntry entry;
    entry.DiscCode = item.VolSerialNum;
    entry.DiscName = item.CDName;
    entry.TitleFile = ExpandPlayerRelativePath(item.TitleFile);
    entry.CanOpen = CanOpenHistoryTitle(item);
    entries.push_back(entry);
  }
  return entries;
}

void TForm1::OpenHistoryEntry(int Index)
{
  // The index is checked again because the history may have changed since the entries were handed
  // out.
  if (TitleHistory && Index >= 0 && Index < TitleHistory->Count())
    OpenHistoryTitle(TitleHistory->Get(Index));
}

// The result has one element for each row, empty where the row names no file, so its positions
// equal the row numbers. Focused is -1 when no row has the focus.
std::vector<AnsiString> TForm1::TitleListFiles(int& Focused)
{
  std::vector<AnsiString> files;
  Focused = -1;
  if (!lvTitles)
    return files;
  const TListItem* focused = lvTitles->ItemFocused();
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* row = lvTitles->Items()->Item(i);
    // The file name is the fourth sub-item, so a row with three or fewer has none.
    const AnsiString name =
        row->SubItems() && row->SubItems()->Count() > 3 ? row->SubItems()->Strings(3) : AnsiString();
    if (row == focused)
      Focused = static_cast<int>(files.size());
    files.push_back(name.empty() ? AnsiString() : TitleListFolder + name);
  }
  return files;
}

std::vector<IMainWindow::TTitleFolderNode> TForm1::TitleFolderTree()
{
  std::vector<TTitleFolderNode> nodes;
  if (!tvTitles)
    return nodes;
  // Depth first, each node before its children, as the tree shows them.
  std::vector<TTreeNode*> pending;
  // Pending is used as a stack with its top at the end. Inserting the roots at the front leaves
  // the first root on top: roots A and B are stored as B, A.
  for (TTreeNode* root = tvTitles->Items()->GetFirstNode(); root; root = root->getNextSibling())
    pending.insert(pending.begin(), root);
  while (!pending.empty()) {
    TTreeNode* node = pending.back();
    pending.pop_back();
    TTitleFolderNode entry;
    entry.Level = node->Level();
    entry.Text = node->Text();
    // The node's path is relative to the disc's title folder; the closing backslash lets callers
    // append a file name directly.
    entry.Folder = IncludeTrailingBackslash(DiscTitleDir + GetFolderNodePath(node));
    nodes.push_back(entry);
    // Children go on in reverse so that the first comes off first. If A has children a1 and a2 and
    // is followed by B, the result is A, a1, a2, B.
    for (int c = node->Count() - 1; c >= 0; --c)
      pending.push_back(node->Item(c));
  }
  return nodes;
}

// The anchors keep the order of TitleMemoLines, because OpenTitleMemoAt takes a position in this
// list.
std::vector<AnsiString> TForm1::TitleMemoAnchors() const
{
  std::vector<AnsiString> anchors;
  if (TitleMemoLines)
    for (int i = 0; i < TitleMemoLines->Count(); ++i)
      anchors.push_back(TitleMemoLines->Strings(i));
  return anchors;
}

void TForm1::OpenTitleMemoAt(int Index)
{
  if (TitleMemoLines && Index >= 0 && Index < TitleMemoLines->Count())
    OpenTitleMemo(TitleMemoLines->Strings(Index));
}

AnsiString TForm1::LinkPageFile() const
{
  // An empty page stays empty and is not expanded, so callers can still test for having no link
  // page.
  return JumpPage.empty() ? AnsiString() : ExpandPlayerRelativePath(JumpPage);
}

// Adds the marked state lines to Keys without clearing it, so earlier contents stay in front. The
// state is collected afresh for each call, which also refreshes what the dialog holds; without the
// dialog nothing is added.
void TForm1::CollectDisplayState(TStringList& Keys)
{
  if (!dlgSaveCtrlState)
    return;
  dlgSaveCtrlState->CollectState();
  for (int i = 0; i < dlgSaveCtrlState->StateLines->Count(); ++i)
    if (dlgSaveCtrlState->IsMarked(i))
      Keys.Add(dlgSaveCtrlState->StateLines->Strings(i));
}
