// TdlgMonitor: builds the game page, its feedback pictures and labels, and the karuta game.
#include "monitor/dlgMonitorU.h"

#include "monitor/games/Karutatori.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"

#include <functional>

namespace {

// A feedback picture drawn once on white (its transparent colour).
void PaintPicture(TImage* image, int size, const std::function<void(TCanvas*, int)>& draw)
{
  // The bitmap is a local work surface: the white fill comes first, because whatever draw leaves
  // untouched has to stay white to turn transparent in the image.
  TBitmap bitmap;
  bitmap.SetSize(size, size);
  TCanvas* c = bitmap.Canvas();
  c->Brush()->SetColor(clWhite);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(TRect(0, 0, size, size));
  draw(c, size);
  image->Picture()->SetGraphic(&bitmap);
  image->SetAutoSize(true);
  image->SetTransparent(true);
}

// Draws only an outline. The ellipse is inset by the full pen width so the thick stroke stays
// inside the bitmap: at size 96 and width 10 it runs from 10 to 86, leaving 5 pixels beyond the
// stroke's outer half.
void Ring(TCanvas* c, int size, TColor colour, int width)
{
  c->Brush()->SetStyle(bsClear);
  c->Pen()->SetColor(colour);
  c->Pen()->SetWidth(width);
  c->Ellipse(width, width, size - width, size - width);
}

// The clear brush keeps the shape already drawn visible around the letters. The font must be set
// before TextWidth and TextHeight are asked, since the centring depends on them.
void CentredText(TCanvas* c, int size, const AnsiString& text, TColor colour, int points)
{
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetName("Arial");
  c->Font()->SetSize(points);
  c->Font()->SetStyle(TFontStyles() << fsBold);
  c->Font()->SetColor(colour);
  c->TextOut((size - c->TextWidth(text)) / 2, (size - c->TextHeight(text)) / 2, text);
}

}  // namespace

// Controls that already exist are kept, so each is created only while its field is null.
// pcTopMonitor, pnDictate and tmKarutatori are used without a test and must exist before this
// runs.
void TdlgMonitor::BuildGameSteps()
{
  // The game page: the karuta cards, the text cards and the animated games share it; its tab
  // never shows.
  if (!tsKarutatori) {
    tsKarutatori = NewTabSheet(this, pcTopMonitor, "tsKarutatori", "");
    tsKarutatori->SetTabVisible(false);
    tsKarutatori->SetColor(clSilver);
  }
  // Set outside the null test, so a page that already existed gets the handler too.
  tsKarutatori->OnShow = [this](TObject* s) { tsKarutatoriShow(s); };
  if (!lbKaruta) {
    lbKaruta = NewControl<TLabel>(this, tsKarutatori, "lbKaruta", 10, 10, 600, 40);
    lbKaruta->SetCaption("");
    lbKaruta->SetVisible(false);
  }

  // The feedback pictures, hidden on the page until a question places them.
  const struct {
    // Address of the dialog's own member, so the loop below can both test the field and store the
    // new image in it.
    TImage** field;
    const char* name;
    int size;
    std::function<void(TCanvas*, int)> draw;
  } pictures[] = {
      {&imKarutatoriTouch, "imKarutatoriTouch", 40,
       [](TCanvas* c, int s) {
         c->Brush()->SetColor(clBlue);
         c->Pen()->SetColor(clNavy);
         c->Pen()->SetWidth(2);
         c->Ellipse(2, 2, s - 2, s - 2);
         CentredText(c, s, "T", clWhite, 16);
       }},
      {&imKarutatoriAnswer, "imKarutatoriAnswer", 40,
       [](TCanvas* c, int s) {
         c->Brush()->SetColor(clLime);
         c->Pen()->SetColor(clGreen);
         c->Pen()->SetWidth(2);
         c->Ellipse(2, 2, s - 2, s - 2);
         c->Pen()->SetColor(clGreen);
         c->Pen()->SetWidth(5);
         // The tick is two strokes scaled to the size: at 40 it goes from (10, 20) down to (16,
         // 30) and up to (30, 10).
         c->MoveTo(s / 4, s / 2);
         c->LineTo(s * 2 / 5, s * 3 / 4);
         c->LineTo(s * 3 / 4, s / 4);
       }},
      {&imKarutatoriLoss, "imKarutatoriLoss", 40,
       [](TCanvas* c, int s) {
         c->Brush()->SetColor(clYellow);
         c->Pen()->SetColor(clGray);
         c->Pen()->SetWidth(3);
         c->Ellipse(2, 2, s - 2, s - 2);
         // Two strokes from the centre: at 40, one goes from (20, 20) up to (20, 8), the other
         // right to (30, 20).
         c->MoveTo(s / 2, s / 2);
         c->LineTo(s / 2, s / 5);
         c->MoveTo(s / 2, s / 2);
         c->LineTo(s * 3 / 4, s / 2);
       }},
      {&imBikkuri, "imBikkuri", 96,
       [](TCanvas* c, int s) {
         c->Brush()->SetColor(clYellow);
         c->Pen()->SetColor(TColor(0x0080FF));
         c->Pen()->SetWidth(4);
         c->Ellipse(4, 4, s - 4, s - 4);
         CentredText(c, s, "!", TColor(0x0060E0), 48);
       }},
      {&imMaru, "imMaru", 96, [](TCanvas* c, int s) { Ring(c, s, clRed, 10); }},
      {&imRedCross, "imRedCross", 96,
       [](TCanvas* c, int s) {
         c->Pen()->SetColor(clRed);
         c->Pen()->SetWidth(12);
         // The two diagonals stop 12 pixels from the edges, one pen width, so the thick line ends
         // are not cut off: at 96 they span 12 to 84.
         c->MoveTo(12, 12);
         c->LineTo(s - 12, s - 12);
         c->MoveTo(s - 12, 12);
         c->LineTo(12, s - 12);
       }},
  };
  for (const auto& p : pictures) {
    if (*p.field)
      continue;
    *p.field = NewControl<TImage>(this, tsKarutatori, p.name, 0, 0, p.size, p.size);
    // Painting happens once, at creation; later code only moves, shows and hides the image.
    PaintPicture(*p.field, p.size, p.draw);
    (*p.field)->SetVisible(false);
  }

  // The feedback word: a coloured word over its shadow in the second colour.
  if (!lbPerfect2) {
    lbPerfect2 = NewControl<TLabel>(this, pnDictate, "lbPerfect2", 344, 40, 300, 40);
    lbPerfect2->SetTransparent(true);
    lbPerfect2->Font()->SetSize(24);
    lbPerfect2->Font()->SetStyle(TFontStyles() << fsBold);
    lbPerfect2->SetCaption("");
  }
  if (!lbPerfect) {
    // Same size and style as lbPerfect2 but 3 pixels further right and down. Both labels are
    // transparent, so the two copies show as one word with a shadow; move or resize them together.
    lbPerfect = NewControl<TLabel>(this, pnDictate, "lbPerfect", 347, 43, 300, 40);
    lbPerfect->SetTransparent(true);
    lbPerfect->Font()->SetSize(24);
    lbPerfect->Font()->SetStyle(TFontStyles() << fsBold);
    lbPerfect->SetCaption("");
  }

  // The dialog holds this object through a plain pointer, and FreeKarutatori deletes it. The
  // karuta methods test the pointer for null before they use it.
  Karutatori = new TKarutatori;
  tmKarutatori->OnTimer = [this](TObject* s) { tmKarutatoriTimer(s); };
}
