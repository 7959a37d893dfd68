// TfrmDiaologue: the poster board's tool actions: the card, image, pen and page bars, the image
// tool bar, their menus and the help buttons.
#include "dialogue/dlgMask.h"

void TfrmDiaologue::WirePosterActions()
{
  // filled by the actions work
}

void TfrmDiaologue::PosterCardToImage(TObject*)
{
  // filled by the actions work
}

void TfrmDiaologue::CardHelpClick(TObject*)
{
  // filled by the actions work
}

void TfrmDiaologue::OpenLinkedFile(TObject*)
{
  // filled by the actions work
}
