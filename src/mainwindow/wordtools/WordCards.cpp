// TForm1: word-card gathering and word look-up, which make the dialogue window's gathered cards
// a new, unsaved title, and the small helpers of the title page that go with them.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/classes/StringList.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

// Turns the result of the dialogue window into the open title. Both routes collect the selected
// titles, let the dialogue search them, close the current title, and stop if it is still modified
// afterwards; only then are the cards replaced and the list view's count updated. Gathering yields
// an untitled, modified title that keeps earlier display settings, while look-up starts playing at
// once. This variable carries the sort choice from one gathering to the next.
int LastGatherSort = 0;

namespace {

// Keeps the display keys a title asks for; empty values are the built-in ones and stay out of
// the header.
void WriteDisplayKeys(TPlayPackage& Package, const TStringList& Keys)
{
  for (int i = 0; i < Keys.Count(); ++i)
    if (!Keys.ValueFromIndex(i).empty())
      Package.SetHeaderValue(Keys.Names(i), Keys.ValueFromIndex(i));
}

}  // namespace

// Formats the current time with the date and time patterns in force for the user's locale, so the
// text differs between systems.
AnsiString TForm1::TitleDateNow()
{
  return FormatDateTime(AnsiString(ShortDateFormat) + " " + LongTimeFormat, Now());
}

bool TForm1::CanOpenHistoryTitle(const TTitleCardItem& Entry)
{
  return IsHistoryTitleAvailable(Entry);
}

void TForm1::GatherWordCards(unsigned char Kind)
{
  CollectSelectedTitles();
  if (SelectedTitles->Count() == 0) {
    ShowMessage("収集対象となるタイトルがないか、フォルダが選択されていません");
    return;
  }
  if (!Windows)
    return;
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  dialogue->SetSelectedTitles(*SelectedTitles);
  // The remembered sort may not exist for this dialogue. With 5 remembered and 3 sorts offered, it
  // becomes 2; with none offered, the outer bound turns -1 into 0.
  dialogue->SetGatherSort(std::max(0, std::min(LastGatherSort, dialogue->GatherSortCount() - 1)));
  dialogue->SetSizeable();
  dialogue->SetDialogueKind(Kind);
  if (dialogue->ShowModal() != mrOk)
    return;
  // Remembered only after OK, so a cancelled dialogue leaves the earlier choice in place.
  LastGatherSort = dialogue->GatherSort();

  // The display keys of the title open now (or of the first title gathered from) stay.
  TStringList kept;
  // Collected before the title is closed, while its header still holds the keys.
  if (DataState & dstTitleOpen) {
    ApplyDisplaySettings(&Package->Header, &kept);
  } else {
    // With nothing open, a temporary package is loaded just for its header. If loading fails, the
    // kept list stays empty and the defaults apply.
    TPlayPackage first;
    first.Player = Package->Player;
    if (first.LoadFromFile(SelectedTitles->Strings(0), true, CurrentDriveState))
      ApplyDisplaySettings(&first.Header, &kept);
  }

  acFileCloseExecute(acFileClose);
  // An edited title the user chose to keep is not replaced.
  if (IsTitleModified())
    return;
  // Defaults go in first and the kept keys on top later, so a setting the kept list lacks falls
  // back to its default instead of lingering from the closed title.
  ApplyDisplaySettings(DefaultDisplayKeys, AppliedDisplayKeys);
  TitleDate = TitleDateNow();
  if (const TPlayCards* cards = dialogue->GatheredCards())
    Package->Cards.AssignWithoutUndo(*cards);
  ApplyDisplaySettings(&kept, AppliedDisplayKeys);
  // Applying the keys affects the current display; writing them to the header makes them part of
  // the new title.
  WriteDisplayKeys(*Package, kept);
  lvPhrases->Items()->SetCount(Package->Cards.Count());
  SetDataState(DataState | dstTitleOpen);
  SetModified(Package->Cards.Count() > 0);
  // A placeholder, since the gathered title has no file on disk yet.
  TitleFileName = "newTitleFile";
  SetTitleName("無題");
}

void TForm1::acConsultWordsExecute(TObject*)
{
  TTreeNode* folder = tvTitles->Selected();
  const int rows = lvTitles->Items()->Count();
  if (!folder || rows == 0)
    return;
  if (MyMessageDlg(Format("フォルダ《 %S 》にある %D 本のタイトルから探します 。いいですか？",
                          {folder->Text(), rows}),
                   mtCustom, mbYesNo()) != mrYes)
    return;
  // The question named the number of titles in the folder, so all of them are selected before
  // collecting.
  lvTitles->SelectAll();
  CollectSelectedTitles();
  if (SelectedTitles->Count() == 0 || !Windows)
    return;
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  dialogue->SetSelectedTitles(*SelectedTitles);
  dialogue->SetDialogueKind(14);
  // Stays null unless the dialogue is confirmed. The pointer belongs to the dialogue, which lives
  // until the method ends, so the cards can still be copied after the title is closed.
  const TPlayCards* cards = nullptr;
  if (dialogue->ShowModal() == mrOk)
    cards = dialogue->GatheredCards();
  // An empty result leaves the open title and its cards alone.
  if (cards && cards->Count() > 0) {
    acFileCloseExecute(acFileClose);
    if (IsTitleModified())
      return;
    ApplyDisplaySettings(DefaultDisplayKeys, AppliedDisplayKeys);
    TitleDate = TitleDateNow();
    Package->Cards.AssignWithoutUndo(*cards);
  }
  // Cards may be newly found or those already open; with neither there is nothing to play.
  if (Package->Cards.Count() == 0)
    return;
  lvPhrases->Items()->SetCount(Package->Cards.Count());
  SetDataState(DataState | dstTitleOpen);
  // Random order is off and the source chosen before playback starts, so it begins at the first
  // card and follows the list.
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(1);
  PlayListViewItem(lvPhrases, 0);
  SetModified(false);
}

// Copies by operating the existing copy controls: it sets their options, then presses their
// button. They are looked up by name, so renaming one of those components would break this without
// a compile error.
void TForm1::miTextCopyClick(TObject*)
{
  auto* copyGroup = dynamic_cast<TRadioGroup*>(FindComponent("rgCopyMemo"));
  auto* rangeGroup = dynamic_cast<TRadioGroup*>(FindComponent("rgCopyMemoRange"));
  auto* copyButton = dynamic_cast<TSpeedButton*>(FindComponent("sbCopyText"));
  TStringList choices;
  // The order matters: the chosen index is passed straight to the copy group, so the two lists
  // have to match item for item.
  for (const char* c :
       {"メインメモ", "サブメモ", "メイン/サブ", "サブ/メイン", "サブコメント", "話者", "タグ"})
    choices.Add(c);
  const int choice =
      MessageDlgRadioButtons("コピーする対象を選択しましょう", &choices, 0, "", "", "");
  // A negative choice means no selection was made. The group and button are indispensable, while
  // the range group and check boxes below may be absent.
  if (choice < 0 || !copyGroup || !copyButton)
    return;
  copyGroup->SetItemIndex(choice);
  if (rangeGroup)
    rangeGroup->SetItemIndex(0);
  // Plain lines: no slashes between the texts, the title's name on top.
  if (auto* slash = dynamic_cast<TCheckBox*>(FindComponent("cbJointWithSlash")))
    slash->SetChecked(false);
  if (auto* withTitle = dynamic_cast<TCheckBox*>(FindComponent("cbCopyWithTitle")))
    withTitle->SetChecked(true);
  // Pressed last, because the copy has to see the options set above.
  copyButton->Click();
  ShowMessage(AnsiString("クリップボードにコピーしました") + "\r\n\r\n" +
              "秀丸やエクセルなどに貼り付けてご利用ください" + "\r\n\r\n");
}

void TForm1::SpeedButton26Click(TObject*)
{
  // Without text on the clipboard, the search field keeps what it holds.
  if (Clipboard()->HasText())
    edTextSearch->SetText(Trim(Clipboard()->AsText()));
}
