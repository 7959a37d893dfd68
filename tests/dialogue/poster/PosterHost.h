#pragma once
// A test form as a poster page's host: a poster panel above a material box, with an image layer
// set up on them as the poster board sets it up.
#include "PosterTestKit.h"
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "support/UiTestApp.h"

#include <cmath>

#include <memory>

struct PosterHost {
  std::unique_ptr<TForm> form;
  TPanel* poster = nullptr;
  TScrollBox* box = nullptr;
  std::unique_ptr<TInOutImages> layer;

  PosterHost()
  {
    EnsureUiApplication();
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 700, 560);
    poster = new TPanel(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 640, 400);
    box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, 400, 640, 120);
    layer = std::make_unique<TInOutImages>();
    layer->SetPoster(poster);
    layer->SetMaterialBox(box);
    layer->Name = "InOutImages1";
  }
  ~PosterHost() { layer.reset(); }

  // A picture of w x h: a filled rectangle in fore on a transparent white backdrop, placed on the
  // poster at 100 % with its centre at (cx, cy).
  TSoundRotateImage* AddOnPoster(int w, int h, int cx, int cy, TColor fore = clRed,
                                 TRect r = TRect())
  {
    TBitmap b;
    PaintPicture(b, w, h, clWhite, r.Width() > 0 ? r : TRect(0, 0, w, h), fore);
    b.SetTransparent(true);
    b.SetTransparentColor(clWhite);
    const int k = layer->AddImageFromBitmap(&b);
    TInOutImage* item = layer->Item(k);
    item->SetPlace(0);
    item->Image->SetCenterX(cx);
    item->Image->SetCenterY(cy);
    return item->Image;
  }
  static TShiftState Left() { return TShiftState() << ssLeft; }
  // A press, a move and a release of the left button on the poster at these points.
  void Click(TWinControl* on, int x, int y, int dx = 0, int dy = 0)
  {
    layer->MouseDown(on, mbLeft, Left(), x, y);
    if (dx || dy)
      layer->MouseMove(on, Left(), x + dx, y + dy);
    layer->MouseUp(on, mbLeft, TShiftState(), x + dx, y + dy);
  }
};
