/*
 * Tiles a picture of its own over the control. Changes to the picture invalidate the control, and
 * its paint event runs PaintOn, which copies one off-screen bitmap into the rectangles that
 * TileRects works out.
 */
#include "foundation/pictures/ImageWithBackG.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Picture.h"

#include <algorithm>

TImageWithBackG::TImageWithBackG(TComponent* AOwner)
  : TPaintBox(AOwner), picture_(std::make_unique<TPicture>())
{
  SetBounds(0, 0, 105, 205);
  SetEnabled(false);
  picture_->OnChange = [this](TObject*) { Invalidate(); };
  OnPaint = [this](TObject*) { PaintOn(Canvas()); };
}

TImageWithBackG::~TImageWithBackG() = default;

void TImageWithBackG::SetPicture(const TPicture* p)
{
  if (p)
    picture_->Assign(*p);
  else
    picture_->SetGraphic(nullptr);
  if (TGraphic* g = picture_->Graphic())
    g->SetTransparent(transparent_);
  Invalidate();
}

std::vector<TRect> TImageWithBackG::TileRects() const
{
  std::vector<TRect> tiles;
  const int pw = picture_->Width(), ph = picture_->Height();
  // A zero width or height would keep the loops below from advancing.
  if (pw <= 0 || ph <= 0)
    return tiles;
  // With a width of 105 and a picture 50 wide, tiles start at 0, 50 and 100, the last one 5 wide.
  for (int y = 0; y < Height(); y += ph)
    for (int x = 0; x < Width(); x += pw)
      tiles.emplace_back(x, y, std::min(x + pw, Width()), std::min(y + ph, Height()));
  return tiles;
}

void TImageWithBackG::PaintOn(TCanvas* canvas)
{
  TGraphic* g = picture_->Graphic();
  if (!canvas || !g || g->Empty())
    return;
  TBitmap tile;
  tile.Assign(*g);
  // The source rectangle has the tile's cut size, so edge tiles are cropped rather than squeezed.
  for (const TRect& r : TileRects())
    canvas->CopyRect(r, tile.Canvas(), TRect(0, 0, r.Width(), r.Height()));
}
