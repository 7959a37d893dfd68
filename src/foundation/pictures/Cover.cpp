#include "foundation/pictures/Cover.h"

#include "platform/ui/ExtCtrls.h"

TfrmCover::TfrmCover(TComponent* AOwner) : TForm(AOwner)
{
  SetName("frmCover");
  SetBorderStyle(bsNone);
  SetBorderIcons(TBorderIcons::None());
  SetClientWidth(360);
  SetClientHeight(229);
  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(this);
  Image1->SetAlign(alClient);
}
