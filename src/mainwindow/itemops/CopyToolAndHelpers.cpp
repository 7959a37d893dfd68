// TForm1: the copy tool, the whole-list text copy, the position buttons of the edit page and the
// edit page itself, and small helpers of the title page.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "mainwindow/modes/ModeSets.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Spin.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <set>

// Turns the phrase list into clipboard text and serves the small buttons of the edit and title
// pages. The copy tool runs in two steps: BuildCopyToolLines collects the lines the radio groups
// and check boxes ask for, and sbCopyTextClick joins them and fills the clipboard.
// acCopyTextExecute goes round the tool and reads ActiveList, while the tool reads Package->Cards.
// The search list functions at the end keep ActiveList and SearchHitList in step, and the position
// buttons fill the time boxes from the player's position or the stored StopPosition.
void TForm1::BuildCopyToolLines(TStringList* Lines)
{
  TPlayCardList& cards = Package->Cards;
  std::vector<int> items;
  // Rows of lvPhrases serve directly as indexes into the cards, so a row beyond the list's end is
  // dropped.
  if (rgCopyMemoRange->ItemIndex() == 1) {
    for (int row : SelectedRowsOf(lvPhrases))
      if (row < cards.Count())
        items.push_back(row);
  } else {
    for (int i = 0; i < cards.Count(); ++i)
      items.push_back(i);
  }
  auto range = [&cards](int i) { return Trim(cards.GetRangeText(i)); };
  switch (rgCopyMemo->ItemIndex()) {
  case 0:
    if (cbCopyPage->Checked()) {
      // One line per page: a main text shared by several items is given once.
      AnsiString last;
      // Only neighbours are compared: the main texts A, A, B, A give the lines A, B, A. The test
      // for i == 0 lets an empty first text through, which would otherwise equal the still empty
      // last.
      for (int i = 0; i < cards.Count(); ++i) {
        const AnsiString main = cards.Item(i).MainText;
        if (i == 0 || main != last)
          Lines->Add(main);
        last = main;
      }
    } else if (cbJointWithSlash->Checked() && rgCopyMemoRange->ItemIndex() == 1) {
      // With selected items nothing is joined; each gets a line of its own.
      for (int i : items)
        Lines->Add(range(i));
    } else if (cbJointWithSlash->Checked()) {
      // The items of a page joined by " / ", pages separated by an empty line, stored line
      // breaks made real.
      AnsiString text, page;
      // Pages "a", "b" and "c", the first two sharing a main text, build "a / b\r\n||c\r\n", which
      // ends as the lines "a / b", an empty one and "c". An item ending in a stored break gives
      // "a|| / b"; there the break replaces the slash.
      for (std::size_t k = 0; k < items.size(); ++k) {
        const int i = items[k];
        if (!page.empty())
          page = TrimRight(page) + " / ";
        page += GetTextBeforeRange(cards, i) + range(i) + GetTextAfterRange(cards, i);
        // The size test comes first, because items[k + 1] does not exist for the last item.
        const bool pageEnds =
            k + 1 == items.size() || cards.Item(items[k + 1]).MainText != cards.Item(i).MainText;
        if (pageEnds) {
          if (!text.empty())
            text += "||";
          text += page + "\r\n";
          page.clear();
        }
      }
      // ポ ends in 0x7C: only bars of their own are line breaks.
      text = StringReplace(StringReplace(text, "|| / ", "||", rfReplaceAll), "||", "\r\n",
                           rfReplaceAll);
      TStringList split;
      split.SetText(text);
      for (int i = 0; i < split.Count(); ++i)
        Lines->Add(split[i]);
    } else {
      for (int i : items)
        Lines->Add(range(i));
    }
    break;
  case 1:
    for (int i : items)
      Lines->Add(cards.Item(i).SubText);
    break;
  case 2:
  // Both cases write two lines per item and differ in their order: case 2 puts the range text
  // first, case 3 the sub text.
  case 3:
    for (int i : items) {
      const AnsiString sub = cards.Item(i).SubText;
      Lines->Add(rgCopyMemo->ItemIndex() == 2 ? range(i) : sub);
      Lines->Add(rgCopyMemo->ItemIndex() == 2 ? sub : range(i));
    }
    break;
  case 4:
  case 5:
  case 6: {
    const char* tag = rgCopyMemo->ItemIndex() == 4   ? "EES"
                      : rgCopyMemo->ItemIndex() == 5 ? "TAG"
                                                     : "TACK";
    // Every item adds a line whatever its tag holds, so line n belongs to the nth item copied.
    for (int i : items)
      Lines->Add(Trim(GetCommaTextValue(cards.Item(i).DataText, tag)));
    break;
  }
  case 7:
    for (int i : items)
      Lines->Add(
          Format("%D%S%D%S%D%S%D",
                 {cards.GetStartTrack(i), AnsiString("\t"), cards.GetStartValue(i),
                  AnsiString("\t"), cards.GetEndTrack(i), AnsiString("\t"), cards.GetEndValue(i)}));
    break;
  case 8: {
    // The set drops repeated picture names; the string list's own Sort then decides the order.
    std::set<AnsiString> names;
    for (int i : items)
      names.insert(cards.Item(i).Picture);
    TStringList sorted;
    for (const AnsiString& n : names)
      sorted.Add(n);
    sorted.Sort();
    for (int i = 0; i < sorted.Count(); ++i)
      Lines->Add(sorted[i]);
    break;
  }
  default:
    break;
  }
  // Inserted after the switch, so the title leads whichever form was chosen.
  if (cbCopyWithTitle->Checked())
    Lines->Insert(0, TitleCaption);
}

void TForm1::sbCopyTextClick(TObject*)
{
  TStringList lines;
  BuildCopyToolLines(&lines);
  AnsiString text;
  for (int i = 0; i < lines.Count(); ++i)
    text += lines[i] + "\r\n";
  Clipboard()->SetAsText(text);
}

void TForm1::acCopyTextExecute(TObject*)
{
  AnsiString text;
  // The view's row count and the list's length are both limits, so a view not yet refreshed cannot
  // cause a read past the list.
  if (ActiveList)
    for (int i = 0; i < lvPhrases->Items()->Count() && i < ActiveList->Count(); ++i)
      text += ItemColumnText(ActiveList, i) + "\r\n";
  Clipboard()->SetAsText(text);
  MyTimerMessageDlg("クリップボードにコピーしました", mtInformation, TMsgDlgButtons() << mbOK,
                    3000);
}

void TForm1::tbStartJoint1Click(TObject*)
{
  // Without open media the player has no position to give.
  if (MainPlayer->DeviceID() == 0)
    return;
  TSplitPosition at;
  MainPlayer->SplitPosition(MainPlayer->MPosition(), at);
  seStartMin->SetValue(at.Minute);
  seStartSec->SetValue(at.Second);
  seStartFra->SetValue(at.FrameOrMs);
}

// Fills the end boxes from StopPosition, which the form holds, where tbStartJoint1Click asks the
// player for its current position.
void TForm1::tbStartJoint3Click(TObject*)
{
  TSplitPosition at;
  MainPlayer->SplitPosition(StopPosition, at);
  seEndMin->SetValue(at.Minute);
  seEndSec->SetValue(at.Second);
  seEndFra->SetValue(at.FrameOrMs);
}

void TForm1::acGrepSearchBExecute(TObject*)
{
  ShowSearchWindow("", "", 0);
}

void TForm1::tsFrameShow(TObject*)
{
  pnControl->SetHeight(214);
  // Source 4 keeps its own track page. Any other source is switched to 2 when a title is open;
  // without one, source and page stay as they are.
  if (PlaySource == 4) {
    pcPlayerList->SetActivePage(tsVCDTrack);
  } else if (DataState & dstTitleOpen) {
    SetPlaySource(2);
    pcPlayerList->SetActivePage(tsPhrSheet);
  }
  pnEditPro->SetVisible(true);
  tbStartJoint->SetVisible(true);
  rgEditWaveMode->SetItemIndex(0);
}

// ---- title-page helpers

void TForm1::ShowUsingModeHelp(int Mode)
{
  // Must stay ahead of the lookup, since Mode indexes UsingModeIdents directly.
  if (Mode < 0 || Mode >= UsingModeCount)
    return;
  const AnsiString anchor = UsingModeIdents[static_cast<std::size_t>(Mode)];
  const bool operating = Mode == umListen || IsHistoryFileMode(Mode);
  ShowHelpPage(operating ? "operate.html" : "monitor_index.html", anchor);
}

// Only two drive states lead to a folder that may hold the memo; any other answers false without
// touching the disk.
bool TForm1::TitleMemoExists()
{
  AnsiString folder;
  if (CurrentDriveState == dsQuodisc)
    folder = DataDiscVirtualCDDir(DiscFolder);
  else if (CurrentDriveState == dsVirtualCD)
    folder = GetVirtualCDDir(DiscFolder, CurrentDrive);
  else
    return false;
  return FileExists(IncludeTrailingBackslash(folder) + "titlememo.html");
}

void TForm1::acOpenTitleMemoExecute(TObject*)
{
  // Zero lines or several open nothing.
  if (TitleMemoLines && TitleMemoLines->Count() == 1)
    OpenTitleMemo(TitleMemoLines->Strings(0));
}

void TForm1::miQuodiscTitleInstallClick(TObject*)
{
  if (!MainPlayer || MainPlayer->MediaType() != mtQuodisc)
    return;
  bool check = false;
  const int answer = ShowDialogueMessage(
      Caption(), "\r\n\r\nこの Quodisc のタイトルと電子マニュアルを最初の状態に戻します", check, "",
      "#_titleinstall", "operate.html", 1u | 2u | 1024u);
  if (answer != mrYes)
    return;
  // The guidance line holds still while the titles are installed.
  DiscBusy = true;
  try {
    InstallTitlesFromDrive(CurrentDrive);
  } catch (...) {
    // DiscBusy is cleared on the error path too; otherwise a failed installation would leave it
    // set.
    DiscBusy = false;
    throw;
  }
  DiscBusy = false;
}

void TForm1::clbSelTitlesClick(TObject*)
{
  UpdateCrossFolderSelection();
}

void TForm1::SpeedButton3Click(TObject*)
{
  clbSelTitles->SetVisible(false);
  spSelTitles->SetVisible(false);
  pnMsgSelTitles->SetVisible(false);
  clbSelTitles->SetHeight(62);
  clbSelTitles->Items()->Clear();
}

void TForm1::ReapplyFontSize(TRichEdit* Edit)
{
  if (!Edit)
    return;
  TNotifyEvent changed = Edit->OnSelectionChange;
  // Selecting everything and restoring the selection would call the handler for changes the user
  // did not make, so it is detached until the update has ended.
  Edit->OnSelectionChange = nullptr;
  const int start = Edit->SelStart(), length = Edit->SelLength();
  Edit->Lines()->BeginUpdate();
  try {
    Edit->SelectAll();
    Edit->SelAttributes()->SetSize(Edit->Font()->Size());
    Edit->SetSelLength(0);
    // The start goes before the length, because the length counts from it.
    Edit->SetSelStart(start);
    Edit->SetSelLength(length);
  } catch (...) {
    Edit->Lines()->EndUpdate();
    Edit->OnSelectionChange = changed;
    throw;
  }
  Edit->Lines()->EndUpdate();
  Edit->OnSelectionChange = changed;
  Edit->Invalidate();
}

void TForm1::SetSearchHitList(TPlayCards* List)
{
  // The search window going away takes its list along: nothing may play from it afterwards.
  if (!List && ActiveList && ActiveList == SearchHitList)
    ActiveList = nullptr;
  // Assigned last: the test above needs the old pointer to tell whether ActiveList was the search
  // list.
  SearchHitList = List;
}

bool TForm1::IsSearchHitListActive() const
{
  // Without the null test, two null pointers would count as an active search list.
  return SearchHitList && ActiveList == SearchHitList;
}
