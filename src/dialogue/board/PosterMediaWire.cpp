// TfrmDiaologue: the poster board's media (played on the main player, the media panel) and its
// screen-capture camera.
#include "dialogue/dlgMask.h"

void TfrmDiaologue::WirePosterMedia()
{
  // filled by the mediacam work
}

void TfrmDiaologue::PlayPosterMedia(TObject*)
{
  // filled by the mediacam work
}

void TfrmDiaologue::SwitchCameraMode(bool)
{
  // filled by the mediacam work
}
