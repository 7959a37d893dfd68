// TdlgMonitor: the play state, the transport actions, the replay and the play modes.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/ExtraBoard.h"
#include "platform/sys/Application.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Animate.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

// Passes the transport actions on to the main window, shows the play state it is given in the
// monitor's controls, and works out what a replay has to play. Most action handlers do nothing
// more than call the main window and are no-ops without one. The play state is a set of bits: a
// change of them sets the buttons, labels, menus and timers again from the bits and the current
// view. A replay looks at the grid selection, the play source, the play mode and the tempo, in
// that order, and then either sets up the player itself or runs another action. Handlers that
// change the play mode do so before they start the play.
void TdlgMonitor::PlayListEntry()
{
  if (MainWindow)
    MainWindow->ExecutePlayList();
}

void TdlgMonitor::acStopExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteStop();
}

void TdlgMonitor::acPauseExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecutePause();
}

void TdlgMonitor::acNextExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteNext();
}

void TdlgMonitor::acPrevExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecutePrev();
}

void TdlgMonitor::acVolUpExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteVolUp();
}

void TdlgMonitor::acVolDownExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteVolDown();
}

void TdlgMonitor::acMuteExecute(TObject*)
{
  SetMute(!Muted);
}

void TdlgMonitor::SetMute(bool Value)
{
  // The main window's mute calls back here; acting only on a change ends the exchange.
  if (Value == Muted)
    return;
  // Stored before the main window is told, so its call back arrives with an equal value and
  // returns at the test above.
  Muted = Value;
  if (acMute) {
    const AnsiString caption = Value ? "音を出す" : "音を消す";
    acMute->SetCaption(caption);
    acMute->SetHint(caption + "(F5)");
    acMute->SetChecked(Value);
  }
  if (MainWindow)
    MainWindow->SetMute(Value);
}

void TdlgMonitor::SetPlayState(unsigned Bits)
{
  // Bits above the low sixteen are dropped before the comparison: 65540 counts as 4. An unchanged
  // state returns early, so a change of view or visibility alone does not reach ApplyPlayState
  // this way.
  const unsigned short state = static_cast<unsigned short>(Bits);
  if (state == PlayState)
    return;
  PlayState = state;
  ApplyPlayState();
}

void TdlgMonitor::ApplyPlayState()
{
  // Bit 4 means playing, bit 2 shows the pause button, and the two together choose its caption: 6
  // shows "ポーズ", 2 alone shows "再開", and 0 or 4 hides the button.
  const bool playing = (PlayState & 4) != 0;
  const bool pauseShown = (PlayState & 2) != 0;
  // 1. The transport buttons.
  if (acStop)
    acStop->SetVisible(playing);
  if (sbStop)
    sbStop->SetVisible(playing);
  if (sbPause) {
    sbPause->SetVisible(pauseShown);
    sbPause->SetCaption(playing ? "ポーズ" : "再開");
  }
  // One button serves for both start and stop by exchanging its action. If the wanted action does
  // not exist, it keeps the one it has.
  if (sbMsgPlay) {
    TAction* msg = playing ? acMsgStop : acMsgPlay;
    if (msg)
      sbMsgPlay->SetAction(msg);
  }
  // 2. Editing and the dictionary wait until the player stops.
  if (acEidt)
    acEidt->SetEnabled(!playing);
  if (acBookShelf2)
    acBookShelf2->SetEnabled(!playing);
  // 3. The hover labels and bars of the boards.
  const bool textMode = MonitorMode == moMonitor || MonitorMode == moSearchList;
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  // The player is asked about video only while a device is open; the image label stays away from a
  // video.
  const bool video = player && player->DeviceID() != 0 && player->IsVideo();
  const bool imageLabel = !playing && pnImage && pnImage->Visible() && !video && textMode;
  const bool textLabel = !playing && textMode;
  ShowImageBoardLabel(imageLabel);
  ShowTextBoardBar(!playing && WritingBoard && WritingBoard->Visible() && pnText1 &&
                   pnText1->Visible() && textMode);
  ShowTextBoardLabel(textLabel);
  ShowMouseKeyLabel(imageLabel || textLabel || MonitorMode == moMonitor);
  // 4. Menus and panels that only make sense while stopped.
  if (pmSubText)
    pmSubText->SetAutoPopup(!playing);
  if (acSaveControlState)
    acSaveControlState->SetEnabled(!playing && MonitorMode == moMonitor);
  if (pnContCnt)
    pnContCnt->SetEnabled(!playing);
  if (pnPlayInterval)
    pnPlayInterval->SetEnabled(!playing);
  if (playing && tbSelPos) {
    tbSelPos->SetSelStart(0);
    tbSelPos->SetSelEnd(0);
  }
  // 5. The monitor follows only while the player plays, the window shows and its view follows.
  const bool follow =
      playing && Visible() && (MonitorMode == moMonitor || MonitorMode == moGridLists);
  // The play may have started, moved or ended anew: the follow looks within a step, and hears
  // of the player's next commands.
  FollowSoon();
  if (follow) {
    UpdatePhraseLength();
    WatchPlayerCommands(MainWindow ? MainWindow->Player() : nullptr);
  }
  tmMonitor->SetEnabled(follow);
  // The guidance line runs while the monitor does not follow; a timer without its handler
  // would only wake the program. Stopped, it counts its steps afresh when it runs again.
  const bool guide = !follow && Visible() && tmTelop->OnTimer != nullptr;
  if (!guide)
    EndTelopWait();
  // guide excludes follow, so at most one of tmMonitor and tmTelop is switched on here. During
  // play in a view that does not follow, tmTelop does start, but its handler switches it off on
  // the first tick that finds the player playing.
  tmTelop->SetEnabled(guide);
  tmGridLists->SetEnabled(playing && Visible() && MonitorMode == moGridLists);
  if (MainWindow)
    MainWindow->SetPositionTimer(playing);
  if (anPlaying)
    anPlaying->SetActive(playing);
}

void TdlgMonitor::acPlayOnceExecute(TObject*)
{
  // The mode outlasts this play: a later replay reads it again to choose its action.
  SetPlayMode(0);
  if (MainWindow)
    MainWindow->ExecutePlay();
}

void TdlgMonitor::acPlayAutoExecute(TObject*)
{
  SetPlayMode(1);
  if (MainWindow)
    MainWindow->ExecutePlay();
}

void TdlgMonitor::acPlayRepeatExecute(TObject*)
{
  SetPlayMode(2);
  if (MainWindow)
    MainWindow->ExecutePlay();
}

void TdlgMonitor::acPlayExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecutePlay();
}

// Coming from another mode, this rebuilds the play order and picks the starting point: the
// selected phrase first, then the current virtual track, else a plain play. When virtual tracks
// are already playing, the order is kept and only the mode changes before the replay.
void TdlgMonitor::PlayVirtualTracks(int Mode)
{
  // A nested message loop may bring the same request back while the first one still runs.
  TReentryGuard guard(VirtualPlayBusy);
  if (!guard || !MainWindow)
    return;
  // Tests the mode that held until now, so it has to stand before SetPlayMode.
  if (CurrentPlayMode != 3 && CurrentPlayMode != 4) {
    SetPlayMode(Mode);
    MainWindow->RebuildPlayOrder();
    const int track = MainWindow->VirtualTrackRow();
    TPlayPackage* package = MainWindow->OpenPackage();
    if (MainWindow->SelectedPhraseRow() >= 0) {
      acReplay->Execute();
    } else if (track >= 0 && package && track < package->VirtualTracks.Count()) {
      const TPlayCardItem item = package->VirtualTracks.Item(track);
      // With no phrase selected, the whole track becomes the edit range, set before the replay
      // starts.
      MainWindow->SetEditStartPos(item.StartPos);
      MainWindow->SetEditEndPos(item.EndPos);
      acReplay->Execute();
    } else {
      MainWindow->ExecutePlay();
    }
    return;
  }
  SetPlayMode(Mode);
  if (MainWindow->PlayOrderCount() == 0)
    MainWindow->ExecutePlay();
  else
    acReplay->Execute();
}

// Switches the beat modes 6 and 7 on, or goes back to the tempo remembered at the previous click.
// With tempo 2, the first click stores 2 and the next one passes 2 to SetTempoButton. A remembered
// 3 or 4 is not restored as such: the data state and the back music decide between 3 and 1.
void TdlgMonitor::sb3BeatsClick(TObject*)
{
  if (!MainWindow)
    return;
  // Read before the mode or the tempo button changes, because it is stored at the end as the tempo
  // to return to.
  const int tempo = MainWindow->CurrentTempo();
  if (CurrentPlayMode == 6 || CurrentPlayMode == 7) {
    const int saved = Saved3BeatsTempo;
    if (saved == 0 || saved == 1 || saved == 2 || saved == 5)
      SetTempoButton(saved);
    else
      SetTempoButton((MainWindow->CurrentDataState() & 16) && !MainWindow->IsBackMusicOn() ? 3 : 1);
  } else {
    SetPlayMode(KeyIsDown(VK_CONTROL) ? 7 : 6);
    acReplay->Execute();
  }
  Saved3BeatsTempo = tempo;
}

// The caller must have checked that the main window and the package exist and that both rows lead
// to a phrase; nothing here tests it again.
void TdlgMonitor::ReplayGridRange(int Top, int Bottom)
{
  TPlayPackage* package = MainWindow->OpenPackage();
  const TPlayCardItem top = package->Cards.Item(GridRowPhrase(Top));
  const TPlayCardItem bottom = package->Cards.Item(GridRowPhrase(Bottom));
  // Both refusals come before the stop, so a range that cannot play leaves the current play and
  // its source alone.
  if (TrackOfPos(top.StartPos) != TrackOfPos(bottom.EndPos)) {
    ShowMessage("この範囲は、トラックが違うので再生できません");
    return;
  }
  if (ComparePositions(top.StartPos, bottom.EndPos, top.TimeFormat) <= 0) {
    ShowMessage("この範囲は再生できません");
    return;
  }
  MainWindow->SetMonitorGridRange(Top, Bottom);
  acStop->Execute();
  // Lets messages already queued, such as those the stop brought about, be handled before the new
  // source and range are set. Handlers run inside this call; top and bottom are copies and do not
  // change with them.
  Application->ProcessMessages();
  MainWindow->SetPlaySource(8);
  MainWindow->PlayRange(top.StartPos, bottom.EndPos, true, true);
}

void TdlgMonitor::ReplayVirtualTrack()
{
  TPlayPackage* package = MainWindow->OpenPackage();
  const int row = MainWindow->SelectedPhraseRow();
  if (!package || row < 0 || row >= package->Cards.Count())
    return;
  const TPlayCardItem item = package->Cards.Item(row);
  const TPlayCards& cards = package->Cards;
  const TPlayCards& tracks = package->VirtualTracks;
  int end = item.EndPos;
  // The virtual track that holds the phrase's midpoint plays to its own end.
  const int media = cards.GetStartTrack(row);
  // Adding half the length to the start avoids the overflow that summing both ends could cause. A
  // phrase from 10000 to 14000 gives 12000, so among tracks 0–11000 and 11000–30000 the second is
  // taken, although the phrase begins in the first. The first match wins; without one, the
  // phrase's own end stays.
  const int middle =
      cards.GetStartValue(row) + (cards.GetEndValue(row) - cards.GetStartValue(row)) / 2;
  for (int t = 0; t < tracks.Count(); ++t)
    if (tracks.GetStartTrack(t) == media && tracks.GetStartValue(t) <= middle &&
        middle <= tracks.GetEndValue(t)) {
      end = tracks.Item(t).EndPos;
      MainWindow->SelectVirtualTrackRow(t);
      MainWindow->SelectPlayOrderRow(t);
      break;
    }
  MainWindow->SetEditStartPos(item.StartPos);
  MainWindow->SetEditEndPos(end);
  TOrvaMediaPlayer* player = MainWindow->Player();
  if (player) {
    // Notifications are off while the range is being changed and come back on just before the play
    // starts.
    player->SetNotify(false);
    player->SetMStartPos(item.StartPos);
    player->SetMEndPos(end);
    if (player->DeviceID() != 0 &&
        (player->MediaType() == mtQuodisc || player->MediaType() == mtVirtualCD))
      player->SetPosition(PosMilliseconds(item.StartPos));
  }
  // With no open device or with the sound muted nothing is played: the phrase's texts and picture
  // are shown directly and the play state stays as it is.
  if (!player || player->DeviceID() == 0 || MainWindow->IsMuted()) {
    SetItemData(item.DataText);
    ShowSubText(MainWindow->ComposeSubText(item, MainWindow->CurrentEESOrder()));
    ShowPicture(item.Picture);
    ShowMainText(item.MainText);
    return;
  }
  player->SetNotify(true);
  player->PlayRetry();
  // This value contains bits 4 and 2, so the stop and pause buttons appear.
  SetPlayState(351);
}

void TdlgMonitor::ReplayWidened()
{
  TOrvaMediaPlayer* player = MainWindow->Player();
  const int anchor = MainWindow->ExtendAnchor();
  if (!player || player->DeviceID() == 0 || anchor < 0 || anchor >= MainWindow->PlayOrderCount())
    return;
  // A failure on the way leaves the play state as it was.
  try {
    // A failed load ends the replay here, before the current play is stopped.
    if (!MainWindow->LoadPlayOrderTimes(anchor))
      return;
    if (player->Mode() == mpPlaying)
      acStop->Execute();
    // Seconds become milliseconds, applied to both sides: 3 asks for offsets of -3000 before the
    // start and 3000 after the end.
    const int distance = 1000 * MainWindow->CurrentExtendSeconds();
    int phrase = MainWindow->PlayOrderItemAt(anchor);
    if (phrase < 0)
      phrase = anchor;
    const int back = MainWindow->WidenedOffset(phrase, -distance);
    const int ahead = MainWindow->WidenedOffset(phrase, distance);
    const int start = player->OffsetPosition(MainWindow->EditStartPos(), back);
    const int end = player->OffsetPosition(MainWindow->EditEndPos(), ahead);
    player->SetMStartPos(start);
    player->SetMEndPos(end);
    player->SetNotify(true);
    player->PlayRetry();
    // Both timers are started directly because SetPlayState does nothing when bit 4 is already
    // set. When the state does change, ApplyPlayState decides on them anew and may stop tmMonitor
    // in a view that does not follow.
    tmMonitor->SetEnabled(true);
    MainWindow->SetPositionTimer(true);
    SetPlayState(PlayState | 4);
  } catch (const std::exception&) {}
}

// The first rule that fits wins, so a selected grid range goes ahead of virtual tracks, and those
// go ahead of the play mode.
void TdlgMonitor::acReplayExecute(TObject*)
{
  if (!MainWindow)
    return;
  TPlayPackage* package = MainWindow->OpenPackage();
  // 1. A range of grid rows plays as one stretch.
  if (MonitorMode == moGridLists && StringGrid1 && package) {
    const TGridRect selection = StringGrid1->Selection();
    // A single selected row has Top equal to Bottom and is no range; it falls through to the later
    // rules. The row and phrase checks are what ReplayGridRange relies on.
    if (selection.Top >= 0 && selection.Top < selection.Bottom &&
        selection.Bottom < GridRowEntries() && GridRowPhrase(selection.Top) >= 0 &&
        GridRowPhrase(selection.Bottom) >= 0) {
      ReplayGridRange(selection.Top, selection.Bottom);
      return;
    }
  }
  // 2. Virtual tracks: the phrase to the end of its track.
  if (MainWindow->CurrentPlaySource() == 4) {
    ReplayVirtualTrack();
    return;
  }
  // 3. The grid page plays by the play mode.
  if (MonitorMode == moGridLists) {
    TAction* action = CurrentPlayMode == 0   ? acPlayOnce
                      : CurrentPlayMode == 2 ? acPlayRepeat
                      : CurrentPlayMode == 3 ? acPlayVCD
                      : CurrentPlayMode == 4 ? acPlayVCDPause
                      : CurrentPlayMode == 5 ? acPlayThisPage
                                      : acPlayAuto;
    if (action)
      action->Execute();
    return;
  }
  // 4. Everywhere else by the play mode and the tempo.
  const int tempo = MainWindow->CurrentTempo();
  TAction* action = nullptr;
  switch (CurrentPlayMode) {
  case 0:
    if (MainWindow->CurrentExtendSeconds() != 0) {
      ReplayWidened();
      return;
    }
    action = acPlayOnce;
    break;
  case 2:
    if (tempo >= 6)
      return;
    // Tempo 3 plays virtual tracks, 4 plays once, and 5 or anything below 3 plays automatically; 6
    // and above has already returned without playing.
    action = tempo == 3 ? acPlayVCD : tempo == 4 ? acPlayOnce : acPlayAuto;
    break;
  case 3:
    action = acPlayVCD;
    break;
  case 4:
    action = acPlayVCDPause;
    break;
  case 5:
    // Only tempo 3 and those from 6 up reach acPlayThisPage.
    action = tempo <= 2 || tempo == 5 ? acPlayAuto : tempo == 4 ? acPlayOnce : acPlayThisPage;
    break;
  default:
    // Modes above 10 run the play list; the rest that arrive here, such as 1, 6 and 7, start a
    // plain play.
    if (CurrentPlayMode > 10) {
      PlayListEntry();
      return;
    }
    MainWindow->ExecutePlay();
    return;
  }
  if (action)
    action->Execute();
}
