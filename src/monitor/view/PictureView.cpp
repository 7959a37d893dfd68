// TdlgMonitor: the phrase's picture beside the texts, the picture pane and the split between
// texts and picture.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Splitter.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::ShowPicture(const AnsiString& Reference)
{
  // An empty reference is the title's master picture; "nil" is no picture at all.
  AnsiString r = Reference;
  if (r.empty() && MainWindow)
    r = MainWindow->MasterImage();
  const bool none = r.empty() || r == "nil";
  AnsiString fieldFile;
  int fieldIndex = -1;
  if (!none) {
    fieldFile = GetCommaTextValue(ItemData, "IFF");
    fieldIndex = StrToIntDef(GetCommaTextValue(ItemData, "IFI"), -1);
  } else {
    PictureField->Reset();
  }
  if (r == PictureFile && PictureBoardOn)
    return;
  PictureFile = r;
  if (none) {
    PictureField->Reset();
    PictureField->SetCaption("");
    return;
  }
  const AnsiString path = MainWindow ? MainWindow->ExpandPicturePath(r) : AnsiString();
  PictureField->SetCaption("画像ファイルが見つかりません");
  if (path.empty())
    return;
  PictureField->SetCaption("読み込み中");
  if (PictureField->ShowField(path, fieldFile, fieldIndex)) {
    PictureField->SetCaption("");
    const int zoom = MainWindow ? MainWindow->CurrentImageZoom() : 1;
    if (zoom > 1)
      PictureField->SetZoom(zoom);
  } else {
    PictureField->Reset();
    PictureField->SetCaption("画像ファイルが読めません");
  }
  PictureBoardOn = false;
}

void TdlgMonitor::SetImagePane(bool Value)
{
  pnImage->SetVisible(Value);
  spImage->SetVisible(pnText1->Visible() && Value);
  if (spImage->Visible())
    SetImageAlign(ImageAlign);
}

void TdlgMonitor::SetImageAlign(int Align)
{
  switch (Align) {
  case 1:
    pnImage->SetAlign(alTop);
    spImage->SetAlign(alTop);
    spImage->SetTop(pnImage->Height() + 1);
    break;
  case 2:
    pnImage->SetAlign(alBottom);
    spImage->SetAlign(alBottom);
    spImage->SetTop(0);
    break;
  case 3:
    pnImage->SetAlign(alLeft);
    spImage->SetAlign(alLeft);
    spImage->SetLeft(pnImage->Width() + 1);
    break;
  case 4:
    pnImage->SetAlign(alRight);
    spImage->SetAlign(alRight);
    spImage->SetLeft(0);
    break;
  case 5:
    pnImage->SetAlign(alClient);
    return;
  default:
    return;
  }
  ImageAlign = Align;
  SetTextImageRatio(TextImageRatio);
}

void TdlgMonitor::SetTextImageRatio(int Ratio)
{
  if (Ratio < 1 || Ratio > 99)
    Ratio = 70;
  TextImageRatio = Ratio;
  if (ImageAlign == 1 || ImageAlign == 2)
    pnImage->SetHeight((100 - Ratio) * tsMonitor->ClientHeight() / 100);
  else
    pnImage->SetWidth((100 - Ratio) * tsMonitor->ClientWidth() / 100);
}

void TdlgMonitor::ApplyRatios()
{
  SetTextImageRatio(TextImageRatio);
  SetMainSubRatio(MainSubRatio);
}
