// TForm1: the voice recorder and its wave player.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PlayU2.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Timer.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Format.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormWalks.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <algorithm>

namespace {

struct TWaveQuality {
  std::uint32_t SamplesPerSec;
  std::uint16_t Channels;
  std::uint16_t Bits;
  int Scale;
};

// The qualities of the quality group, in its order.
const TWaveQuality kQualities[] = {
    {44100, 2, 16, 8}, {44100, 1, 8, 4}, {22050, 1, 8, 2}, {11025, 1, 8, 1}};

const TWaveQuality& QualityOf(int index)
{
  return index >= 0 && index < 4 ? kQualities[index] : kQualities[2];
}

}  // namespace

void TForm1::acRecordExecute(TObject*)
{
  // The voice is recorded while the current item sounds: never over a play that runs.
  if (MainPlayer && MainPlayer->DeviceID() != 0 && MainPlayer->Mode() == mpPlaying)
    return;
  const TWaveQuality& q = QualityOf(rgWavQuality->ItemIndex());
  try {
    if (MediaPlayer2->DeviceID() != 0)
      MediaPlayer2->Close();
    MediaPlayer2->SetFileName("");
    MediaPlayer2->SetDeviceType(dtWaveAudio);
    MediaPlayer2->Open();
    MediaPlayer2->SetStartPos(0);
    TWaveFormat format;
    format.FormatTag = 1;
    format.Channels = q.Channels;
    format.SamplesPerSec = q.SamplesPerSec;
    format.BitsPerSample = q.Bits;
    format.BlockAlign = static_cast<std::uint16_t>(q.Channels * q.Bits / 8);
    format.AvgBytesPerSec = q.SamplesPerSec * format.BlockAlign;
    MediaPlayer2->SetWaveFormat(format);
    WaveScale = q.Scale;
    MediaPlayer2->SetNotify(true);
    MediaPlayer2->StartRecording();
  } catch (const EMCIDeviceError& e) {
    ShowMessage(e.Message());
    return;
  }
  // A recording that runs already holds the voice: it must not be lost unasked.
  SetWaveModified(true);
  WaveShownPosition = -1;
  acPlayExecute(this);
}

void TForm1::MediaPlayer2Notify(TObject*)
{
  waveTimer->SetEnabled(false);
  const TMPModes mode = MediaPlayer2->Mode();
  pnWaveBar->SetVisible(mode != mpStopped);
  if (MediaPlayer2->NotifyValue() == nvSuccessful && mode == mpStopped) {
    WaveStopped();
  } else if (MediaPlayer2->NotifyValue() == nvAborted) {
    // The recorder keeps its own position; the display shows it at the quality's scale.
    if (MediaPlayer2->DeviceID() != 0)
      SetWavePosition(ScaledWavePosition(MediaPlayer2->Position()));
    const int first = acRecord->ImageIndex();
    const int second = acRecord->Tag();
    acRecord->SetTag(std::max(first, second));
    acRecord->SetImageIndex(std::min(first, second));
  }
  // A stopped recording is unsaved exactly when it holds sound.
  if (WaveModified && MediaPlayer2->DeviceID() != 0 && mode != mpRecording &&
      MediaPlayer2->Length() <= 0)
    SetWaveModified(false);
}

void TForm1::MediaPlayer2Click(TObject*)
{
  if (MediaPlayer2->DeviceID() == 0)
    return;
  try {
    MediaPlayer2->SetNotify(true);
    MediaPlayer2->Play();
  } catch (const EMCIDeviceError& e) {
    ShowMessage(e.Message());
    return;
  }
  waveTimer->SetInterval(100);
  waveTimer->SetEnabled(true);
}

void TForm1::waveTimerTimer(TObject*)
{
  pnWaveBar->SetVisible(true);
  if (MediaPlayer2->DeviceID() != 0)
    SetWavePosition(ScaledWavePosition(MediaPlayer2->Position()));
}

int TForm1::ScaledWavePosition(int Position)
{
  const int start = MediaPlayer2->StartPos();
  return start + (Position - start) * WaveScale;
}

void TForm1::SetWavePosition(int Value)
{
  if (Value == WaveShownPosition)
    return;
  WaveShownPosition = Value;
  const int length = MediaPlayer2->DeviceID() != 0 ? MediaPlayer2->Length() : 0;
  // Both bars count in the scaled units the value comes in.
  const int scaledLength = std::max(Value, ScaledWavePosition(length));
  WaveTrackBar->SetMax(scaledLength);
  WaveTrackBar->SetPosition(Value);
  stWavePos->SetCaption(Format("%.2n", {(Value / std::max(1, WaveScale)) / 1000.0}));
  pbWave->SetMax(scaledLength);
  pbWave->SetPosition(Value);
}

void TForm1::WaveTrackBarMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
  if (MediaPlayer2->DeviceID() != 0 && MediaPlayer2->Mode() == mpPlaying) {
    waveTimer->SetEnabled(false);
    MediaPlayer2->PauseOnly();
  }
}

void TForm1::WaveTrackBarMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
  SetWavePosition(WaveTrackBar->Position());
  if (MediaPlayer2->DeviceID() != 0 && MediaPlayer2->Mode() == mpPaused) {
    MediaPlayer2->SetNotify(true);
    MediaPlayer2->Resume();
    waveTimer->SetEnabled(true);
  }
}

void TForm1::acWStopExecute(TObject*)
{
  if (WavePaused) {
    WavePaused = 0;
    if (MediaPlayer2->DeviceID() != 0)
      WavePausePosition = MediaPlayer2->Position();
  }
  MediaPlayer2->SetNotify(false);
  if (MediaPlayer2->DeviceID() != 0) {
    MediaPlayer2->Stop();
    SetWavePosition(0);
  }
}

void TForm1::acWStepExecute(TObject*)
{
  if (MediaPlayer2->DeviceID() == 0)
    return;
  MediaPlayer2->SetFrames(100000);
  MediaPlayer2->Step();
}

void TForm1::acWBackExecute(TObject*)
{
  if (MediaPlayer2->DeviceID() == 0)
    return;
  MediaPlayer2->SetFrames(1000);
  MediaPlayer2->Back();
}

void TForm1::acSaveExecute(TObject*)
{
  SaveRecording();
}

bool TForm1::SaveRecording()
{
  if (MediaPlayer2->DeviceID() == 0)
    return !WaveModified;
  SaveDialog1->SetDefaultExt("wav");
  SaveDialog1->SetFilter("wave files (*.wav)|*.wav");
  // The dialog is the title's too, which asks about a file it replaces in its own words: a
  // recording of another day under the same name is asked about here, for this save only.
  TOpenOptions options = SaveDialog1->Options();
  options << ofEnableSizing;
  TOpenOptions asking = options;
  SaveDialog1->SetOptions(asking << ofOverwritePrompt);
  const bool chosen = SaveDialog1->Execute();
  SaveDialog1->SetOptions(options);
  if (!chosen)
    return !WaveModified;  // cancelled: the recording stays unsaved
  MediaPlayer2->SetFileName(SaveDialog1->FileName());
  try {
    MediaPlayer2->Save(SaveDialog1->FileName());
    SetWaveModified(false);
  } catch (const EMCIDeviceError& e) {
    // Not saved: it stays unsaved, so that closing asks again.
    ShowMessage(e.Message());
  }
  return !WaveModified;
}

void TForm1::SetWaveModified(bool Value)
{
  WaveModified = Value;
  acSave->SetVisible(Value);
  // The save command shows while the title or the recording holds something unsaved.
  if (acFileSave)
    acFileSave->SetVisible(Value || IsTitleModified());
}

void TForm1::WaveStopped()
{}

void TForm1::pnWaveMenuClick(TObject*)
{
  for (int i = 0; i < tbWaveMenu->ButtonCount(); ++i)
    if (tbWaveMenu->Buttons(i)->DropdownMenu()) {
      tbWaveMenu->Buttons(i)->CheckMenuDropdown();
      return;
    }
}

void TForm1::pcPlayerListDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept)
{
  Accept = false;
  if (TTabSheet* page = PageOfTab(pcPlayerList, IndexOfTabAt(pcPlayerList, X, Y)))
    if (page != pcPlayerList->ActivePage())
      pcPlayerList->SetActivePage(page);
}

void TForm1::sbMinimizeClick(TObject*)
{
  SetWindowState(wsMinimized);
}
