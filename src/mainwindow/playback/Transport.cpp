// TForm1: the transport and the play and display flags, as far as the shell relies on them. The
// play-list engine itself grows here.
#include "mainwindow/PlayU.h"

#include "titledata/title/frmCardU.h"
#include "platform/ui/ListView.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/data/Consts.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

void TForm1::StopPlay()
{
  SetPaused(false);
  PlayNextPending = false;
  SetRepeatCounter(RepeatCount - 1);
  SetPlayControlState(PlayControlState & ~(pcsPlaying | pcsPauseShown));
  if (MainPlayer) {
    MainPlayer->SetNotify(false);
    // A player with nothing open has nothing to stop.
    if (MainPlayer->DeviceID() != 0) {
      try {
        StopPosition = MainPlayer->MPosition();
        MainPlayer->Stop();
      } catch (const std::exception&) {}
    }
  }
  WaitCancelled = true;
  // A voice recording runs only with the item it was started over. Its stop is reported to the
  // recorder as an abort, which keeps the recording as unsaved and puts the blinking icon back.
  if (MediaPlayer2 && MediaPlayer2->DeviceID() != 0 && MediaPlayer2->Mode() == mpRecording) {
    try {
      MediaPlayer2->Stop();
    } catch (const std::exception&) {}
  }
  Timer1->SetEnabled(false);
  if (PlaySource == 7)
    SetPlaySource(2);
}

void TForm1::PauseOrResume()
{
  if (!MainPlayer)
    return;
  const bool playing = MainPlayer->DeviceID() != 0 && MainPlayer->Mode() == mpPlaying;
  if (PlaySource >= 1 && PlaySource <= 5) {
    if (playing) {
      StopPosition = MainPlayer->MPosition();
      SetPaused(true);
      MainPlayer->PauseOnly();
      Timer1->SetEnabled(false);
      acPause->SetHint("演奏を再開（スペースキー）");
      SetPlayControlState((PlayControlState & ~pcsPlaying) | pcsPauseShown);
      return;
    }
    if (!Paused)
      return;
    MainPlayer->SetNotify(false);
    SetPaused(false);
    MainPlayer->SetMEndPos(GetEditEndPos());
    MainPlayer->SetNotify(true);
    if (MainPlayer->DeviceID() != 0) {
      // Moved while paused to the end or past it (the monitor's position bar, an end field made
      // shorter), the phrase has nothing left to play: it stops as the stop button stops it.
      if (MainPlayer->PositionToUnits(MainPlayer->Position()) >= MainPlayer->EndLength()) {
        StopPlay();
        return;
      }
      // Plays on from where it paused. The player's start stays the phrase's: the monitor's
      // position bar seeks from it.
      MainPlayer->PlayRetry();
    }
    Timer1->SetEnabled(true);
  } else if (PlaySource == 7) {
    if (playing) {
      SetPaused(true);
      MainPlayer->PauseOnly();
      Timer1->SetEnabled(false);
      acPause->SetHint("演奏を再開（スペースキー）");
      return;
    }
    PlayRange(PausePosition, MainPlayer->MEndPos(), false, true);
  } else {
    return;
  }
  acPause->SetHint("演奏を一時中止（スペースキー）");
  SetPlayControlState(511);
}

void TForm1::ExecutePlay()
{
  acPlayExecute(this);
}
void TForm1::ExecuteStop()
{
  StopPlay();
}
void TForm1::ExecutePause()
{
  PauseOrResume();
}
void TForm1::ExecuteNext()
{
  acNextExecute(this);
}
void TForm1::ExecutePrev()
{
  acPrevExecute(this);
}

void TForm1::SetPlayControlState(unsigned Bits)
{
  PlayControlState = Bits;
  ApplyPlayControlState();
}

void TForm1::ApplyPlayControlState()
{
  // The main window's own transport shows only for the CD tracks; the monitor's drives the rest.
  const bool cd = PlaySource == 1;
  for (TAction* a : {acPause, acStop, acStep, acBack, acPlay, acNext, acPrev})
    if (a)
      a->SetVisible(cd);
  if (acPlayLV)
    acPlayLV->SetVisible(acPlay->Visible());
  if (sbPlay2)
    sbPlay2->SetEnabled(PlayControlState & 1);
  const bool playing = PlayControlState & pcsPlaying;
  acStop->SetEnabled(playing || (PlayControlState & pcsPauseShown));
  acPause->SetEnabled(playing || (PlayControlState & pcsPauseShown));
  // The monitor takes up a play while it is the window in use. An end, a stop or a pause reaches
  // it while it shows, wherever the user is: a monitor left believing the player plays would keep
  // its stop button and refuse its menus until stopped once more.
  if (Monitor && (Monitor->IsMonitorActive() || (!playing && Monitor->IsMonitorVisible())))
    Monitor->SetPlayControlState(PlayControlState);
}

void TForm1::SetPanelLayout(unsigned char Flags)
{
  const unsigned char old = PanelLayout;
  PanelLayout = Flags;
  const bool control = Flags & 1, list = Flags & 2;
  int height = ClientHeight();
  if (control != bool(old & 1))
    height += control ? ControlPanelHeight : -pnControl->Height();
  if (list != bool(old & 2))
    height += list ? pnPlayList->Height() : -pnPlayList->Height();
  // The title page has its remembered height; another page keeps the height it gave itself.
  if (control && pcControl->ActivePage() == tsTitleList)
    pnControl->SetHeight(ControlPanelHeight);
  pnControl->SetVisible(control);
  pnPlayList->SetVisible(list);
  ArrangeDiscRowButtons();
  if (!control && !list)
    pnMainCD->SetHeight((DataState & dstDiscRead) ? 82 : 34);
  // A hidden disc panel (no drive found yet) takes no room.
  int chrome = cbTitle->Height() + (pnMainCD->Visible() ? pnMainCD->Height() : 0);
  if (control)
    chrome += pnControl->Height();
  if (list)
    chrome += pnPlayList->Height();
  (void)height;
  SetClientHeight(chrome);
  // The window stays on the screen: a list too tall for it is shortened and the window goes to
  // the top; a window reaching below the screen moves up.
  const int screen = Screen->Height();
  if (Height() > screen) {
    if (list)
      SetItemListHeight(pnPlayList->Height() - (Height() - screen));
    SetTop(0);
  } else if (Top() + Height() > screen) {
    SetTop(screen - Height());
  }
  ArrangePanels();
}

void TForm1::SetAutoPause(bool Value)
{
  AutoPause = Value;
  SetContinuousPlay(!Value);
  sbAutoPause->SetDown(Value);
  if (Monitor)
    Monitor->SetAutoPause(Value);
  SetExtendSeconds(0);
}
void TForm1::SetContinuousPlay(bool Value)
{
  ContinuousPlay = Value;
  if (acContinue)
    acContinue->SetChecked(Value);
  if (Value && lvPhrases->Items()->Count() > 0 && lvPhrases->SelCount() == 0)
    lvPhrases->SetItemIndex(0);
}
void TForm1::SetRandomPlay(bool Value)
{
  const bool was = RandomPlay;
  RandomPlay = Value;
  if (sbRandom)
    sbRandom->SetDown(Value);
  // The list menu's entry is ticked while on, as its button is down.
  if (acRandom)
    acRandom->SetChecked(Value);
  // Back to list order.
  if (was && !Value)
    RebuildPlayOrder();
}
void TForm1::SetLoopPlay(bool Value)
{
  LoopPlay = Value;
  if (sbLoop)
    sbLoop->SetDown(Value);
  if (acLoop)
    acLoop->SetChecked(Value);
}
void TForm1::SetSoundLengthDelay(bool Value)
{
  SoundLengthDelay = Value;
}
void TForm1::SetShadowText(bool Value)
{
  ShadowText = Value;
}
void TForm1::SetRepeatCount(int Count)
{
  if (Count == RepeatCount)
    return;
  RepeatCount = Count;
  cbContCnt->SetItemIndex(std::min(Count - 1, cbContCnt->Items()->Count() - 1));
  SetRepeatCounter(Count - 1);
  UpdatePlayOptionsLabel();
}
void TForm1::SetTempo(int Value)
{
  Tempo = Value;
  if (Monitor)
    Monitor->SetTempo(Value);
}
void TForm1::SetMonitorPlacement(int Value)
{
  MonitorPlacement = Value;
}
void TForm1::SetMonitorGridMode(bool Value)
{
  MonitorGridMode = Value;
}
void TForm1::SetPackCount(int Count)
{
  if (Count == PackCount)
    return;
  PackCount = Count;
  if (btSPackCnt)
    btSPackCnt->SetEnabled(Count != StoredPackCount);
  if (udSPackCnt)
    udSPackCnt->SetPosition(Count);
}
void TForm1::SetAutoPlayTitles(bool Value)
{
  AutoPlayTitles = Value;
  if (tbPlayTitle)
    tbPlayTitle->SetImageIndex(Value ? 161 : 89);
  if (Monitor)
    Monitor->ShowAutoPlayTitleButton(Value);
}
void TForm1::SetTimeEditMode(bool Value)
{
  const bool was = TimeEditMode;
  TimeEditMode = Value;
  // While the times are edited the lists keep still and the transport does not step.
  pnPlayList->SetEnabled(!Value);
  if (Value && !was) {
    GetRangeWasDown = sbGetRange->Down();
    sbGetRange->SetDown(false);
  } else if (!Value && was) {
    sbGetRange->SetDown(GetRangeWasDown);
  }
  for (TAction* a : {acNext, acPrev, acBack, acStep})
    if (a)
      a->SetEnabled(!Value);
  sbGetRange->SetEnabled(!Value);
  if (gbSetTiming)
    gbSetTiming->SetEnabled(Value);
}
void TForm1::SetTitleSortType(int Kind)
{
  TitleSortType = Kind;
}
void TForm1::SetTitleSortReverse(bool Value)
{
  TitleSortReverse = Value;
}

void TForm1::SetTitleName(const AnsiString& Name)
{
  TitleName = Name;
  SetTitleCaption(Name);
}

void TForm1::SetDictionaryFile(const AnsiString& FileName)
{
  DictionaryFile = !FileName.empty() && FileExists(FileName) ? FileName : AnsiString();
}

void TForm1::ItemsChanged(TObject*)
{
  IsTitleModified();
}
void TForm1::VirtualTracksChanged(TObject*)
{
  IsTitleModified();
}
void TForm1::PageChanged()
{}

bool TForm1::SaveTitleOverwriting()
{
  if (TitleFileName.empty() || !Package)
    return false;
  if (!SaveKeepingAuthors(*Package, TitleFileName, false))
    return false;
  TitleEdited = false;
  Package->Cards.ClearUndo();
  Package->VirtualTracks.ClearUndo();
  IsTitleModified();
  return true;
}

