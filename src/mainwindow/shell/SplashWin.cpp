/*
 * Builds a small borderless window in code and shows the product name over a picture of the
 * desktop behind it. The constructor creates the controls and binds the handlers; FormCreate then
 * places the window, fetches the background and lays out the two labels. Activation brings the
 * window to the front, and losing activation releases it, so no timer takes part in its life.
 */
#include "mainwindow/shell/SplashWin.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"

TSplashWindow* SplashWindow = nullptr;

TSplashWindow::TSplashWindow(TComponent* AOwner) : TForm(AOwner)
{
  SetName("SplashWindow");
  SetBorderStyle(bsNone);
  SetClientWidth(650);
  SetClientHeight(158);
  SetColor(clBtnFace);
  Font()->SetName("ＭＳ Ｐゴシック");
  Font()->SetHeight(12);
  imDeskTop = NewControl<TImage>(this, this, "imDeskTop", 0, 0, 650, 158);
  lbOrvaBack = NewControl<TLabel>(this, this, "lbOrvaBack", 0, 0, 300, 60);
  lbOrva = NewControl<TLabel>(this, this, "lbOrva", 0, 0, 300, 60);
  Image1 = NewControl<TImage>(this, this, "Image1", 16, 16, 71, 48);
  Image1->SetStretch(true);
  for (TLabel* lb : {lbOrvaBack, lbOrva}) {
    lb->SetCaption("Orva");
    lb->SetTransparent(true);
    lb->SetAlignment(taCenter);
    lb->SetLayout(tlCenter);
    // With auto-size off both labels keep the same 300 by 60 box, so their centred texts differ
    // only by the offset given in FormCreate.
    lb->SetAutoSize(false);
  }
  lbOrva->Font()->SetName("Times New Roman");
  lbOrva->Font()->SetHeight(48);
  lbOrva->Font()->SetStyle(TFontStyles() << fsBold << fsItalic);
  Timer1 = Own(new TTimer(this));
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
}

void TSplashWindow::FormCreate(TObject*)
{
  SetEnabled(false);
  SetFormStyle(fsStayOnTop);
  // The bounds must be final before the desktop is grabbed, because BoundsRect() picks the area
  // that is copied.
  SetBounds((Screen->Width() - Width()) / 2, Screen->Height() / 4, Width(), Height());
  // What lay behind the window shows through it, with only the name in front: copied from the
  // desktop where the window system lets us read it, else by a see-through background.
  imDeskTop->SetAlign(alClient);
  imDeskTop->SendToBack();
  TBitmap desktop;
  if (GrabDesktopArea(BoundsRect(), desktop)) {
    imDeskTop->Picture()->SetGraphic(&desktop);
  } else {
    SetColor(clNone);
    SetTranslucentBackground(true);
  }
  Timer1->SetEnabled(false);
  Image1->SetVisible(false);
  lbOrva->SetBounds((Width() - lbOrva->Width()) / 2, (Height() - lbOrva->Height()) / 2,
                    lbOrva->Width(), lbOrva->Height());
  lbOrva->Font()->SetColor(clBlack);
  lbOrvaBack->Font()->Assign(*lbOrva->Font());
  // The silver copy sits 2 right and 6 below the black text as its shadow: in a 650 by 158 window
  // the label is at 175, 49 and the shadow at 177, 55.
  lbOrvaBack->SetBounds(lbOrva->Left() + 2, lbOrva->Top() + 6, lbOrva->Width(),
                        lbOrvaBack->Height());
  // Set after Assign, which brings over the black colour as well.
  lbOrvaBack->Font()->SetColor(clSilver);
}

void TSplashWindow::FormActivate(TObject*)
{
  BringToFront();
  SetCaption("プレーヤーオルバ");
}

void TSplashWindow::FormDeactivate(TObject*)
{
  Release();
}
