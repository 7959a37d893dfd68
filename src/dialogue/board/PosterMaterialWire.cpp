// TfrmDiaologue: the poster board's material store (the tree, the material list, its pop-up menu)
// and the outside files brought onto the board.
#include "dialogue/dlgMask.h"

void TfrmDiaologue::WirePosterMaterial()
{
  // filled by the material work
}

void TfrmDiaologue::PosterDragOver(TObject*, TObject*, int, int, TDragState, bool& Accept)
{
  // filled by the material work
  Accept = false;
}

void TfrmDiaologue::PosterDragDrop(TObject*, TObject*, int, int)
{
  // filled by the material work
}

void TfrmDiaologue::ImportFiles(TStringList*, TSoundRotateImage*, AnsiString& Report)
{
  // filled by the material work
  Report = "";
}
