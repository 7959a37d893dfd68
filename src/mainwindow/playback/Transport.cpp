// TForm1: the transport and the play and display flags, as far as the shell relies on them. The
// play-list engine itself grows here.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/data/Consts.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

void TForm1::StopPlay()
{
  // A player with nothing open has nothing to stop.
  if (MainPlayer && MainPlayer->DeviceID() != 0) {
    try {
      MainPlayer->Stop();
    } catch (const std::exception&) {}
  }
  Paused = false;
  SetPlayControlState(PlayControlState & ~(pcsPlaying | pcsPauseShown));
  if (Waiting)
    WaitCancelled = true;
  Timer1->SetEnabled(false);
  if (PlaySource == 7)
    SetPlaySource(2);
}

void TForm1::PauseOrResume()
{
  if (!MainPlayer)
    return;
  if (Paused) {
    Paused = false;
    MainPlayer->Resume();
    SetPlayControlState((PlayControlState | pcsPlaying) & ~pcsPauseShown);
  } else if (PlayControlState & pcsPlaying) {
    Paused = true;
    MainPlayer->Pause();
    SetPlayControlState(PlayControlState | pcsPauseShown);
  }
}

void TForm1::ExecutePlay()
{}
void TForm1::ExecuteStop()
{
  StopPlay();
}
void TForm1::ExecutePause()
{
  PauseOrResume();
}
void TForm1::ExecuteNext()
{}
void TForm1::ExecutePrev()
{}
void TForm1::PlayerNotify(TObject*)
{}

void TForm1::SetPlayControlState(unsigned Bits)
{
  PlayControlState = Bits;
  ApplyPlayControlState();
}

void TForm1::ApplyPlayControlState()
{
  const bool playing = PlayControlState & pcsPlaying;
  acStop->SetEnabled(playing);
  acPause->SetEnabled(playing);
  if (Monitor && Monitor->IsMonitorActive())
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
  if (control)
    pnControl->SetHeight(ControlPanelHeight);
  pnControl->SetVisible(control);
  pnPlayList->SetVisible(list);
  if (!control && !list)
    pnMainCD->SetHeight((DataState & dstDiscRead) ? 82 : 34);
  int chrome = cbTitle->Height() + pnMainCD->Height();
  if (control)
    chrome += pnControl->Height();
  if (list)
    chrome += pnPlayList->Height();
  (void)height;
  SetClientHeight(chrome);
  ArrangePanels();
}

bool TForm1::IsTitleModified()
{
  const bool modified =
      (DataState & dstTitleOpen) &&
      (TitleEdited || Package->Cards.UndoCount() > 0 || Package->VirtualTracks.UndoCount() > 0);
  if (UsingMode == 0 || UsingMode == 1)
    acFileSave->SetVisible(modified);
  return modified;
}

void TForm1::SetUsingMode(int Mode)
{
  UsingMode = Mode;
}
void TForm1::SetCaptureMode(bool Value)
{
  CaptureMode = Value;
}
void TForm1::SetAutoPause(bool Value)
{
  AutoPause = Value;
  sbAutoPause->SetDown(Value);
  SetContinuousPlay(!Value);
}
void TForm1::SetContinuousPlay(bool Value)
{
  ContinuousPlay = Value;
}
void TForm1::SetRandomPlay(bool Value)
{
  RandomPlay = Value;
}
void TForm1::SetLoopPlay(bool Value)
{
  LoopPlay = Value;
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
  RepeatCount = Count;
  cbContCnt->SetItemIndex(Count - 1);
}
void TForm1::SetTempo(int Value)
{
  Tempo = Value;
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
  PackCount = Count;
}
void TForm1::SetAutoPlayTitles(bool Value)
{
  AutoPlayTitles = Value;
}
void TForm1::SetWaveModified(bool Value)
{
  WaveModified = Value;
  acSave->SetVisible(Value);
}
void TForm1::SetTimeEditMode(bool Value)
{
  TimeEditMode = Value;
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


int TForm1::GetVolume()
{
  const bool media = CurrentDriveState == dsQuodisc || CurrentDriveState == dsVirtualCD;
  return GetMixerVolume(media ? MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT
                              : MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
}

void TForm1::SetVolume(int Volume)
{
  const bool media = CurrentDriveState == dsQuodisc || CurrentDriveState == dsVirtualCD;
  SetMixerVolume(Volume, media ? MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT
                               : MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  acVolDown->SetEnabled(Volume > tbVolume->Min());
  acVolUp->SetEnabled(Volume < tbVolume->Max());
  tbVolume->SetPosition(Volume);
}

int TForm1::GetWaveVolume()
{
  return GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
}

void TForm1::SetWaveVolume(int Volume)
{
  SetMixerVolume(Volume, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
}

void TForm1::SetDefaultDisplayStyle()
{
  // The monitor's own display settings fill in the values once it applies them.
  DefaultDisplayKeys->Clear();
  for (int i = 0; i < DisplayKeyCount; ++i)
    DefaultDisplayKeys->Add(AnsiString(DisplayKeys[static_cast<std::size_t>(i)]) + "=");
}

void TForm1::SelectFontSizeItem(int Size, TComboBox* Combo)
{
  const int count = Combo->Items()->Count();
  if (count == 0)
    return;
  int index = count - 1;
  for (int i = 0; i < count; ++i)
    if (StrToIntDef(Combo->Items()->Strings(i), 0) >= Size) {
      index = i;
      break;
    }
  Combo->SetItemIndex(index);
  if (Combo->OnChange)
    Combo->OnChange(Combo);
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
  if (!Package->SaveToFile(TitleFileName, UserName, "", ""))
    return false;
  TitleEdited = false;
  Package->Cards.ClearUndo();
  Package->VirtualTracks.ClearUndo();
  IsTitleModified();
  return true;
}

bool TForm1::SaveRecording()
{
  return false;
}
bool TForm1::InstallTransferFile(const AnsiString&)
{
  return false;
}
