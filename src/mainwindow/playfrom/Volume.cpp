// TForm1: the volume of the line the disc plays on, and its steps.
#include "mainwindow/PlayU.h"

#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/Mixer.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/frmCardU.h"

#include <algorithm>

namespace {

// Data discs and virtual CDs play media files on the wave line; audio CDs on the CD line.
bool PlaysOnWaveLine(TOrvaMediaPlayer* Player)
{
  return Player && (Player->MediaType() == mtQuodisc || Player->MediaType() == mtVirtualCD);
}

}  // namespace

int TForm1::GetVolume()
{
  return PlaysOnWaveLine(MainPlayer) ? GetWaveVolume() : GetCDMixerVolume();
}

void TForm1::SetVolume(int Volume)
{
  if (PlaysOnWaveLine(MainPlayer))
    SetWaveVolume(Volume);
  else
    SetCDMixerVolume(Volume);
  const bool canDown = Volume > tbVolume->Min();
  const bool canUp = Volume < tbVolume->Max();
  acVolDown->SetEnabled(canDown);
  acVolUp->SetEnabled(canUp);
  // Moving the bars must not come back here as a change of the user's.
  const bool was = VolumeChanging;
  VolumeChanging = true;
  tbVolume->SetPosition(Volume);
  if (Monitor)
    Monitor->SetVolumeBar(Volume, canDown, canUp);
  if (frmCard && frmCard->tbVolume->Position() != Volume)
    frmCard->tbVolume->SetPosition(Volume);
  VolumeChanging = was;
}

int TForm1::GetWaveVolume()
{
  return GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
}

void TForm1::SetWaveVolume(int Volume)
{
  SetMixerVolume(Volume, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  if (Monitor)
    Monitor->SetWaveVolumeBar(Volume);
}

void TForm1::acVolDownExecute(TObject*)
{
  SetVolume(std::max(tbVolume->Min(), GetVolume() - tbVolume->LineSize() / 2));
}

void TForm1::acVolUpExecute(TObject*)
{
  SetVolume(std::min(tbVolume->Max(), GetVolume() + tbVolume->LineSize() / 2));
}

void TForm1::tbVolumeChange(TObject*)
{
  if (!VolumeChanging)
    SetVolume(tbVolume->Position());
}
