// Shows one poster page with three pictures on it and two thumbnails in its material list, driven
// by the image layer as a poster board drives it: click a picture for its handles, drag them, drag
// pictures below the page into the list and thumbnails back up.
//   poster-page
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"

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
  form->Show();
  return app.exec();
}
