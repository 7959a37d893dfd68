// TForm1: the various plays, the page play, the first second of an item and the play a link
// command asks for.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "seams/IMonitor.h"
#include "seams/PlayModes.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/title/PlayPackage.h"

namespace {

// Starts play from the row a menu entry carries in its tag and fills the menus that offer those
// plays. FillVariousPlays first settles which menus are enabled, then has BuildPlayFromMenu list
// the rows with a handler for each menu. The handlers share one order: random play off, play
// source set, mode given to the monitor, and PlayListViewItem last, so that play starts with the
// settings in place. Source 2 goes with lvPhrases and source 4 with lvVCDTrack. A sender that is
// no menu item yields row -1. Playing the first second of an item and playing for a link command
// work from the current selection instead.
int RowOf(TObject* Sender)
{
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  return item ? item->Tag() : -1;
}

}  // namespace

// Common end of the phrase plays that differ in the monitor's mode alone. Anything else a play
// needs, such as the shadow text, must be set before this call, since play starts inside it.
void TForm1::PlayRowInMode(int PlayMode, TObject* Sender)
{
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(PlayMode);
  PlayListViewItem(lvPhrases, RowOf(Sender));
}

// Common part of the repeat-after and three-step plays, which differ in Interval: 0 for the first,
// -1 for a pause as long as the phrase.
void TForm1::PlaySpeakingRow(int Interval, TObject* Sender)
{
  // Saved first, while the monitor is still in its earlier mode; after SetPlayMode(1) that state
  // would be gone.
  if (Monitor)
    Monitor->SaveViewState();
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(1);
  // Tempo, cover, pull-up and interval are set before the play call, so they hold from the first
  // phrase on.
  SetTempo(5);
  SetCoverUp(false);
  SetPullUp(true);
  SetPlayInterval(Interval);
  PlayListViewItem(lvPhrases, RowOf(Sender));
}

// Uses mode 1 like the other speaking plays, but sets the shadow text and leaves tempo, cover,
// pull-up and interval as they are.
void TForm1::miShadowSpeakingClick(TObject* Sender)
{
  if (Monitor)
    Monitor->SaveViewState();
  SetShadowText(true);
  PlayRowInMode(1, Sender);
}

void TForm1::mi3StepSpeakingClick(TObject* Sender)
{
  // The pause after each phrase lasts as long as the phrase.
  PlaySpeakingRow(-1, Sender);
}

void TForm1::miRepeatAfterClick(TObject* Sender)
{
  PlaySpeakingRow(0, Sender);
}

void TForm1::miShadowingLightClick(TObject* Sender)
{
  PlayRowInMode(8, Sender);
}

// Mute is on just while PlayListViewItem runs and is set to off afterwards, whatever it was before
// the click.
void TForm1::PlayFromItemMuted(TObject* Sender)
{
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(0);
  SetMute(true);
  PlayListViewItem(lvPhrases, RowOf(Sender));
  SetMute(false);
}

void TForm1::PlayFromItemThreeBeats(TObject* Sender)
{
  // Ctrl is read at the moment of the click: held down it picks mode 7, otherwise mode 6.
  PlayRowInMode(KeyIsDown(VK_CONTROL) ? 7 : 6, Sender);
}

// Selects the chosen row and leaves the play itself to the tmPlayPage timer.
void TForm1::miPlayPageClick(TObject* Sender)
{
  const int row = RowOf(Sender);
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(0);
  // A row outside the list, such as the -1 of another sender, keeps the present selection, and the
  // page of that one is played.
  if (row >= 0 && row < lvPhrases->Items()->Count())
    lvPhrases->SetItemIndex(row);
  // Titles with virtual tracks have the monitor play them first, muted. If the player has no
  // device open after that, it is given the start position from the edit fields.
  if (DataState & dstVirtualTracks) {
    SetMute(true);
    if (Monitor)
      Monitor->PlayVirtualTracks();
    SetMute(false);
    if (MainPlayer->DeviceID() == 0)
      MainPlayer->SetMStartPos(GetEditStartPos());
  }
  // The monitor plays the page once it has followed the selection.
  tmPlayPage->SetEnabled(false);
  // Turning the timer off and on starts its interval anew, so a second click during the wait
  // postpones the page play and does not cause two.
  tmPlayPage->SetEnabled(true);
}

// The enabled states must be settled before the loops below, because each loop fills a menu or
// empties it by that state.
void TForm1::FillVariousPlays()
{
  const bool items = Package && Package->Cards.Count() > 0;
  // Used for visibility at the end; the menus are filled either way.
  const bool active = Screen->ActiveForm() == this;
  TPlayCards* cards = Package ? &Package->Cards : nullptr;
  for (TMenuItem* item : {mi3BeatsPlay, miRepeatAfter, mi3StepSpeaking, miShadowSpeaking,
                          miShadowingLight, miPlayPage})
    item->SetEnabled(items && !BackMusicOn);
  // Unlike the plays above, this one stays on offer while background music is on.
  miMuteOpen->SetEnabled(items);
  // The translation play is offered for titles with translations (the mode menu decides).
  if (!items)
    miTrans3BeatsPlay->SetEnabled(false);
  // The order of the test matters: items is true only with a Package, so HasDictationCards is not
  // reached without one.
  mi3BeatsReadingPlay->SetEnabled(items && Package->HasDictationCards());
  const struct {
    TMenuItem* Item;
    TNotifyEvent Handler;
  } plays[] = {
      {mi3BeatsPlay, [this](TObject* s) { PlayFromItemThreeBeats(s); }},
      {miRepeatAfter, [this](TObject* s) { miRepeatAfterClick(s); }},
      {mi3StepSpeaking, [this](TObject* s) { mi3StepSpeakingClick(s); }},
      {miShadowSpeaking, [this](TObject* s) { miShadowSpeakingClick(s); }},
      {miShadowingLight, [this](TObject* s) { miShadowingLightClick(s); }},
      {miTrans3BeatsPlay, [this](TObject* s) { miTrans3BeatsPlayClick(s); }},
      {mi3BeatsReadingPlay, [this](TObject* s) { PlayItemFromMenu(s); }},
      {miMuteOpen, [this](TObject* s) { PlayFromItemMuted(s); }},
  };
  // The parent menu is enabled when at least one of the plays in the table is. The page play need
  // not be counted: it is enabled under the same condition as mi3BeatsPlay, which is in the table.
  bool any = false;
  for (const auto& p : plays) {
    if (p.Item->Enabled())
      BuildPlayFromMenu(nullptr, p.Item, lvPhrases, lvPhrases, false, p.Handler, cards);
    else
      p.Item->Clear();
    any = any || p.Item->Enabled();
  }
  // The page play uses the track style, so its entries are numbered by row and carry the picture
  // of their media file.
  if (miPlayPage->Enabled())
    BuildPlayFromMenu(
        nullptr, miPlayPage, lvPhrases, lvPhrases, true, [this](TObject* s) { miPlayPageClick(s); },
        cards);
  else
    miPlayPage->Clear();
  miVariousPlays->SetEnabled(any);

  // The plain plays: the entry's row plays in the entry's manner, with random play off.
  auto plainPlay = [this](unsigned char Source, int Mode) -> TNotifyEvent {
    // Source and Mode are captured by value because the handler lives on in the menu entries after
    // plainPlay has returned.
    return [this, Source, Mode](TObject* s) {
      auto* item = dynamic_cast<TMenuItem*>(s);
      if (!item)
        return;
      SetRandomPlay(false);
      SetPlaySource(Source);
      if (Monitor)
        Monitor->SetPlayMode(Mode);
      PlayListViewItem(Source == 2 ? lvPhrases : lvVCDTrack, item->Tag());
    };
  };
  const struct {
    TMenuItem* Item;
    int Mode;
  } phrasePlays[] = {{miOnce, plOnce}, {miAuto, plAuto}, {miRepeat, plRepeat}};
  for (const auto& p : phrasePlays) {
    p.Item->SetEnabled(items && !BackMusicOn);
    if (p.Item->Enabled())
      BuildPlayFromMenu(nullptr, p.Item, lvPhrases, lvPhrases, false, plainPlay(2, p.Mode), cards);
    else
      p.Item->Clear();
  }
  // The track plays need virtual tracks in the package, not cards, so they can be on offer when
  // the phrase plays are not.
  const bool tracks = Package && Package->VirtualTracks.Count() > 0 && !BackMusicOn;
  TPlayCards* trackList = Package ? &Package->VirtualTracks : nullptr;
  const struct {
    TMenuItem* Item;
    int Mode;
  } trackPlays[] = {{miVTOnce, plVCDPause}, {miVTAuto, plVCD}};
  for (const auto& p : trackPlays) {
    if (tracks)
      BuildPlayFromMenu(nullptr, p.Item, lvVCDTrack, lvVCDTrack, true, plainPlay(4, p.Mode),
                        trackList);
    else
      p.Item->Clear();
  }
  // A title of one track has nothing to play from: its one entry is the whole title.
  miVTOnce->SetEnabled(!BackMusicOn && miVTOnce->Count() > 1);
  // The count of miVTOnce serves both menus, as the loop above filled them from the same list. One
  // track gives one entry; two tracks give at least four: from the top, the separator and two
  // rows.
  miVTAuto->SetEnabled(!BackMusicOn && miVTOnce->Count() > 0);

  // Over the monitor the menu offers only modes.
  for (TMenuItem* item : {miVTAuto, miVTOnce, miBarVTOnce, miOnce, miAuto, miRepeat, miPlayPage,
                          miBarPlayPage, miVariousPlays})
    item->SetVisible(active);
}

// Plays a span of length 1 from the start of the selected item. Other play sources than 2 and 4,
// no selection, or item times that cannot be loaded end it without a sound.
void TForm1::acSecPlayTopExecute(TObject*)
{
  TListView* view = PlaySource == 2 ? lvPhrases : PlaySource == 4 ? lvVCDTrack : nullptr;
  if (!view || view->ItemIndex() < 0 || !LoadItemTimes(view->Items()->Item(view->ItemIndex())))
    return;
  // The monitor shown meanwhile shows the phrase whose start plays, as it is now: what it showed
  // before may be another phrase, or this one before its texts were edited.
  const int row = view->ItemIndex();
  // The monitor is refreshed only for phrases in using mode 1, when it is visible and may change
  // its main text. Modes from pl3Beats to pl3BeatsReading are left out, both ends included.
  if (PlaySource == 2 && UsingMode == 1 && Monitor && Monitor->IsMonitorVisible() &&
      !KeepMainText && (Monitor->PlayMode() < pl3Beats || Monitor->PlayMode() > pl3BeatsReading) &&
      row < Package->Cards.Count()) {
    const TPlayCardItem item = Package->Cards.Item(row);
    Monitor->SetItemData(item.DataText);
    Monitor->SetPictureSlider(false);
    Monitor->ShowSubText(ComposeSubText(item, EESOrder));
    Monitor->ShowPicture(item.Picture);
    Monitor->ShowMainText(item.MainText);
  }
  // The handler is in place before play starts, so the notification of so short a span reaches
  // mpNotify1.
  MainPlayer->OnNotify = [this](TObject* s) { mpNotify1(s); };
  MainPlayer->SetSpan(GetEditStartPos(), 1);
  MainPlayer->SetNotify(true);
  if (MainPlayer->DeviceID() != 0)
    MainPlayer->PlayRetry();
  Timer1->SetEnabled(true);
  SetPlayControlState(102);
  SetButtonDown("tbStart", true);
}

// Source 1 is passed to PlayCurrent; sources 2 and 4 play the selected item of their list; any
// other source does nothing.
void TForm1::PlayCurrentForLink()
{
  if (PlaySource == 1) {
    PlayCurrent();
    return;
  }
  if (PlaySource != 2 && PlaySource != 4)
    return;
  TListView* view = PlaySource == 2 ? lvPhrases : lvVCDTrack;
  TListItem* selected = view->Selected();
  if (!selected)
    return;
  selected->MakeVisible(false);
  // An empty play order is rebuilt before PlayItemFromList is called at the end.
  if (PlayOrder.empty())
    RebuildPlayOrder();
  // The panel is looked up by name; if it is not found, it counts as not shown.
  auto* edit = dynamic_cast<TControl*>(FindComponent("pnMainEdit"));
  const bool editShown = edit && edit->Visible();
  if (editShown && Monitor && Package) {
    // The texts are those of the phrase list's row, also when source 4 takes the item to play from
    // the track list.
    const int row = lvPhrases->ItemIndex();
    if (row >= 0 && row < Package->Cards.Count()) {
      const TPlayCardItem item = Package->Cards.Item(row);
      Monitor->SetItemData(item.DataText);
      Monitor->ShowMainText(item.MainText);
    }
  }
  // The monitor follows the player exactly while the main edit panel shows.
  if (Monitor)
    Monitor->SetSyncTimer(editShown);
  PlayItemFromList(selected);
}
