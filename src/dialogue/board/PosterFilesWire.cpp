// TfrmDiaologue: the poster board's page files: saving the pages and opening them through the
// page browser.
#include "dialogue/dlgMask.h"

void TfrmDiaologue::WirePosterFiles()
{
  // filled by the pfiles work
}
