// Shows one poster page with three pictures on it and two thumbnails in its material list, driven
// by the image layer as a poster board drives it: click a picture for its handles, drag them, drag
// pictures below the page into the list and thumbnails back up. With a picture chosen, T edits its
// caption in the font dialog and B makes a balloon from it. Beside it, a card poster dealt from
// the demo disc's word title (made in the Orva root when missing), with its tray.
//   poster-page
#include "DemoDisc.h"
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/ScrollBox.h"
#include "support/FakeSeams.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace {

// A picture drawn on a white backdrop, which its bottom-left corner makes transparent.
void Draw(TBitmap& b, int w, int h, const std::function<void(TCanvas*)>& paint)
{
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, w, h));
  paint(c);
  b.SetTransparent(true);
}

void Flag(TCanvas* c)
{
  c->Brush()->SetColor(clMaroon);
  c->Pen()->SetColor(clMaroon);
  c->Rectangle(10, 10, 18, 150);
  c->Brush()->SetColor(clRed);
  c->Pen()->SetColor(clBlack);
  c->Polygon({TPoint(18, 12), TPoint(130, 40), TPoint(18, 75)});
  c->Brush()->SetColor(clYellow);
  c->Ellipse(30, 30, 55, 55);
}

void Arrow(TCanvas* c)
{
  c->Brush()->SetColor(clBlue);
  c->Pen()->SetColor(clNavy);
  c->Polygon({TPoint(5, 35), TPoint(110, 35), TPoint(110, 8), TPoint(175, 60), TPoint(110, 112),
              TPoint(110, 85), TPoint(5, 85)});
}

void House(TCanvas* c)
{
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(clGreen);
  c->Polygon({TPoint(10, 70), TPoint(80, 8), TPoint(150, 70)});
  c->Brush()->SetColor(0x80C0FF);
  c->Rectangle(25, 70, 135, 150);
  c->Brush()->SetColor(clNavy);
  c->Rectangle(40, 90, 70, 120);
  c->Brush()->SetColor(clMaroon);
  c->Rectangle(95, 100, 120, 150);
}

void Sun(TCanvas* c)
{
  c->Pen()->SetColor(clOlive);
  c->Brush()->SetColor(clYellow);
  c->Ellipse(15, 15, 85, 85);
  c->Brush()->SetColor(clRed);
  c->Ellipse(35, 38, 45, 48);
  c->Ellipse(55, 38, 65, 48);
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  Application->SetTitle("Orva poster page");
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName("PosterPage1");
  form->SetCaption("ポスター");
  form->SetBounds(40, 40, 820, 660);
  auto* poster = new TPanel(form.get());
  poster->SetParent(form.get());
  poster->SetBounds(0, 0, 820, 500);
  auto* box = new TScrollBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(0, 500, 820, 130);
  box->SetColor(clSilver);

  TInOutImages layer;
  layer.SetPoster(poster);
  layer.SetMaterialBox(box);
  layer.Name = "InOutImages1";
  layer.BasePen->SetBackColor(0xE0F0F8);

  const std::function<void(TCanvas*)> onPoster[3] = {Flag, Arrow, House};
  const TPoint places[3] = {TPoint(150, 180), TPoint(420, 150), TPoint(650, 300)};
  const TSize sizes[3] = {TSize(140, 160), TSize(180, 120), TSize(160, 160)};
  for (int k = 0; k < 3; ++k) {
    TBitmap b;
    Draw(b, sizes[k].cx, sizes[k].cy, onPoster[k]);
    TInOutImage* item = layer.Item(layer.AddImageFromBitmap(&b));
    item->SetPlace(0);
    item->Image->SetCenterX(places[k].x);
    item->Image->SetCenterY(places[k].y);
  }
  for (const auto& paint :
       {std::function<void(TCanvas*)>(Sun), std::function<void(TCanvas*)>(Flag)}) {
    TBitmap b;
    Draw(b, 140, 160, paint);
    layer.AddImageFromBitmap(&b);
  }
  layer.LayoutMaterial();
  form->SetKeyPreview(true);
  form->OnKeyDown = [&layer](TObject*, WORD& key, TShiftState) {
    if (!layer.Target)
      return;
    const WORD pressed = key;
    if (pressed == 'T' || pressed == 'B')
      key = 0;  // handled here: no control sees it
    if (pressed == 'T') {
      if (layer.Target->Caption().empty())
        layer.Target->SetCaption("Hello||poster");
      layer.DoTargetEditCaption();
    } else if (pressed == 'B') {
      layer.Target->SetCaption("hukidasi What a day!");
      layer.DoTargetMakeImageFromCaption();
    }
  };
  form->Show();

  // The card poster of the demo word title.
  auto cardForm = std::make_unique<TForm>(nullptr);
  cardForm->SetName("CardPoster1");
  cardForm->SetCaption("カード");
  cardForm->SetBounds(440, 40, 820, 640);
  auto* cards = new TPoster(cardForm.get());
  cards->SetParent(cardForm.get());
  cards->SetBounds(0, 0, 820, 480);
  auto* tray = new TScrollBox(cardForm.get());
  tray->SetParent(cardForm.get());
  tray->SetBounds(0, 480, 820, 130);
  tray->SetColor(clSilver);
  cards->Tray = tray;
  TPlayPackage package;
  TFakeMainWindow main;
  if (MakeDemoDisc("C:\\Orva\\", false)) {
    const AnsiString title = DemoDiscTitleFiles("C:\\Orva\\").at(3);
    if (package.LoadFromFile(title, false, 3)) {
      const AnsiString folder = ExtractFilePath(title) + "pic\\";
      main.PicturePath = [folder](const AnsiString& ref) { return folder + ref; };
      main.MediaFileOfNumber = [](int) { return AnsiString(); };
      // The cards keep their pictures relative to the program folder, the current folder.
      SetCurrentDir(ExeDir());
      cardForm->Show();
      FillPosterFromTitle(cards, &package.Cards, &main);
    }
  }
  return app.exec();
}
