#include "foundation/pictures/Cover.h"

#include "platform/ui/ExtCtrls.h"

TfrmCover::TfrmCover(TComponent* AOwner) : TForm(AOwner)
{
  SetName("frmCover");
  SetBorderStyle(bsNone);
  SetBorderIcons(TBorderIcons::None());
  // It hides the main window while another disc is chosen and opened: the main window comes back
  // on top when the launcher closes, and would be drawn over the cover; the choice's box still
  // comes above it, as every box does over a window kept on top.
  SetFormStyle(fsStayOnTop);
  SetClientWidth(360);
  SetClientHeight(229);
  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(this);
  Image1->SetAlign(alClient);
}
