// TForm1: the item list's pop-up menu, the play-from menu, the page shows of the item list, the
// press-and-hold nudge buttons and the small handlers beside them.
#include "mainwindow/PlayU.h"

#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "seams/IMonitor.h"
#include "seams/PlayModes.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/PlayPackage.h"

namespace {

// Scrolls the list just far enough to show its selected row; with nothing selected the scroll
// position is left alone.
void ShowSelectedRow(TListView* View)
{
  if (TListItem* selected = View->Selected())
    selected->MakeVisible(false);
}

}  // namespace

void TForm1::pmCDPhrasePopup(TObject*)
{
  // Copy and cut start out enabled because the return below skips the selection test when the
  // focus is outside the item lists. That return also leaves the other actions and the undo
  // history as they were.
  miItemCopy->SetEnabled(true);
  miItemCut->SetEnabled(true);
  // The same two conditions PasteItems checks, so the entry is greyed when the clipboard is empty
  // or was filled under another play source.
  miItemPaste->SetEnabled(ItemClipboard->Count() > 0 && ItemClipboardSource == PlaySource);
  TWinControl* active = ActiveControl();
  if (!IsItemListView(active))
    return;
  const bool selected = static_cast<TListView*>(active)->SelCount() > 0;
  miItemCopy->SetEnabled(selected);
  miItemCut->SetEnabled(selected);
  if (acItemsPack)
    acItemsPack->SetEnabled(selected);
  acDelList->SetEnabled(selected);
  // acEditMemoExecute works on lvPhrases and Package->Cards alone, so a selection on another page
  // must not enable it.
  acEditMemo->SetEnabled(selected && pcPlayerList->ActivePage() == tsPhrSheet);
  const bool tracks = active == lvVCDTrack;
  if (acEditTitle)
    acEditTitle->SetEnabled(tracks && selected);
  for (TAction* a : {acMakeVTrack, acEditMasterImage, acItemFilter})
    if (a)
      a->SetEnabled(!tracks);
  // The history of the list whose groups the entries go to.
  FillUndoHistory(miUndoList, ShownUndoList());
  miCardData->SetVisible(false);
}

void TForm1::acPopupPlayListExecute(TObject*)
{
  PopupMenuUnder(pmFrase, sbPlayList);
}

void TForm1::pmFrasePopup(TObject*)
{
  // Makes a click handler tied to one view; the row to play comes from the Tag of the clicked
  // entry, and a sender that is no menu item is ignored.
  auto playRow = [this](TListView* view) {
    return [this, view](TObject* s) {
      if (auto* item = dynamic_cast<TMenuItem*>(s))
        PlayListViewItem(view, item->Tag());
    };
  };
  // One menu serves two buttons: opened from sbPopupTrack it lists the CD tracks whatever the play
  // source is.
  if (PopupSourceControl == sbPopupTrack || PlaySource == 1) {
    auto play = playRow(lvCDTrack);
    BuildPlayFromMenu(
        pmFrase, nullptr, lvCDTrack, lvCDTrack, true,
        [this, play](TObject* s) {
          // The source is switched and the pause lifted before the row is played; PlaySource may
          // still be 2 or 4 here when the menu came from sbPopupTrack.
          SetPlaySource(1);
          SetPaused(false);
          play(s);
        },
        CDTracks);
    return;
  }
  switch (PlaySource) {
  case 2:
  case 4: {
    // Copied so that the handler uses the source the menu was built for, even if PlaySource has
    // changed by the click. With 4, the entries come from VirtualTracks, play through lvVCDTrack
    // and set plVCD.
    const unsigned char source = PlaySource;
    TListView* view = source == 2 ? lvPhrases : lvVCDTrack;
    TPlayCards* list = source == 2 ? static_cast<TPlayCards*>(&Package->Cards)
                                   : static_cast<TPlayCards*>(&Package->VirtualTracks);
    auto play = playRow(view);
    BuildPlayFromMenu(
        pmFrase, nullptr, view, view, false,
        [this, play, source](TObject* s) {
          SetRandomPlay(false);
          SetPlaySource(source);
          if (Monitor)
            Monitor->SetPlayMode(source == 2 ? plOnce : plVCD);
          play(s);
        },
        list);
    break;
  }
  case 5: {
    // lvForPlay has no list of its own: its rows are those of the view the play order mirrors,
    // with Package->Cards as the fallback.
    TPlayCards* list = PlayOrderView == lvCDTrack    ? static_cast<TPlayCards*>(CDTracks)
                       : PlayOrderView == lvVCDTrack ? &Package->VirtualTracks
                                                     : &Package->Cards;
    BuildPlayFromMenu(pmFrase, nullptr, lvForPlay, lvForPlay, false, playRow(lvForPlay), list);
    break;
  }
  // For other sources nothing is built, and the menu keeps the entries it had.
  default:
    break;
  }
}

void TForm1::tsPhrSheetShow(TObject*)
{
  acEditPlayTime->SetEnabled(!TimeEditMode);
  acEditCancel->SetEnabled(TimeEditMode);
  ShowSelectedRow(lvPhrases);
  IsTitleModified();
}

void TForm1::tsPlaySheetShow(TObject*)
{
  ShowSelectedRow(lvForPlay);
  IsTitleModified();
}

void TForm1::tsCDTrackShow(TObject*)
{
  ShowSelectedRow(lvCDTrack);
  acEditPlayTime->SetEnabled(false);
  IsTitleModified();
}

void TForm1::tsBackImageShow(TObject*)
{
  pnControl->SetHeight(186);
}

void TForm1::PhraseNudgeMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int)
{
  // A nonzero Tag marks the button as held; PhraseNudgeTimer tests only for that, not for the
  // value.
  static_cast<TComponent*>(Sender)->SetTag(10);
  tmFormGrow->SetEnabled(true);
}

void TForm1::PhraseNudgeMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
  tmFormGrow->SetEnabled(false);
  static_cast<TComponent*>(Sender)->SetTag(0);
}

void TForm1::PhraseNudgeTimer(TObject*)
{
  // Each tick clicks the first held button in this order and stops, so two nudges never run in one
  // tick.
  for (TSpeedButton* b : {sbPhraseNarrow, sbPhraseWiden, sbPhraseBack, sbPhraseForeward})
    if (b->Tag() != 0) {
      b->Click();
      return;
    }
}

void TForm1::miMemuToolsClick(TObject*)
{
  CloseTitleList();
  PopupMenuUnder(pmCDFileLoad, sbOpenExtendedBtns);
}

void TForm1::tbDispWaveStopClick(TObject*)
{
  StopPlay();
}

void TForm1::ToolButton21Click(TObject*)
{
  if (acItemsInsert)
    acItemsInsert->Execute();
}

void TForm1::tsVCDTrackShow(TObject*)
{
  acEditPlayTime->SetEnabled(!TimeEditMode);
  acEditCancel->SetEnabled(TimeEditMode);
  // Leaves before row 0 is selected below, since an empty list has no such row.
  if (lvVCDTrack->Items()->Count() == 0)
    return;
  if (lvVCDTrack->ItemIndex() < 0)
    lvVCDTrack->SetItemIndex(0);
  if (TListItem* item = lvVCDTrack->Selected())
    item->MakeVisible(false);
}
