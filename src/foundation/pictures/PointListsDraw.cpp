/*
 * Draws the two stroke-based lists onto a canvas. The pen strokes go out as polylines cut from one
 * shared point array, and the rectangle list copies each area from the source, swaps its
 * paper-coloured pixels for the rectangle's colour and copies the area to the target. Both loops
 * end at CurrentStroke, so undone entries stay in the list but are not drawn. Errors thrown while
 * drawing are swallowed, leaving whatever had been drawn.
 */
#include "foundation/pictures/PointLists.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cstdlib>

void TPolyPointListEx::Draw(TCanvas* canvas) const
{
  if (!canvas)
    return;
  try {
    std::size_t start = 0;
    // With CurrentStroke at -1 the loop never runs. The test against Count() keeps the index valid
    // if CurrentStroke lies past the end.
    for (int i = 0; i <= CurrentStroke && i < Count(); ++i) {
      std::size_t n = static_cast<std::size_t>(StrokeCounts[static_cast<std::size_t>(i)]);
      canvas->Pen()->SetColor(i < static_cast<int>(PenColors.size())
                                  ? PenColors[static_cast<std::size_t>(i)]
                                  : clBlack);
      canvas->Pen()->SetWidth(
          i < static_cast<int>(PenWidths.size()) ? PenWidths[static_cast<std::size_t>(i)] : 1);
      // The counts must fit the points: with 10 points and counts 6 and 5, the second stroke would
      // need 11, so drawing ends after the first.
      if (start + n > Points.size())
        break;
      canvas->Polyline(Points.data() + start, static_cast<int>(n));
      start += n;
    }
  } catch (...) {
    // A failed drawing leaves what was drawn.
  }
}

namespace {
// Colours differ by less than this in each of red, green and blue to count as the same paper.
constexpr int kTolerance = 8;

bool Close(TColor a, TColor b)
{
  return std::abs(GetRValue(a) - GetRValue(b)) < kTolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) < kTolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) < kTolerance;
}

TColor PixelOf(TBitmap& bmp, int x, int y)
{
  const auto* row = static_cast<const TRGBTriple*>(bmp.ScanLine(y));
  return RGB(row[x].rgbtRed, row[x].rgbtGreen, row[x].rgbtBlue);
}

// The paper colour from the corners: two opposite corners that agree win.
TColor AutoBackground(TBitmap& bmp, int w, int h)
{
  // w and h are the last valid indexes, not sizes, because the caller makes the bitmap w + 1 by h
  // + 1.
  TColor tl = PixelOf(bmp, 0, 0), tr = PixelOf(bmp, w, 0), bl = PixelOf(bmp, 0, h),
         br = PixelOf(bmp, w, h);
  if (Close(tl, br))
    return tl;
  if (Close(tr, bl))
    return tr;
  // Reached when neither diagonal agrees. If the top left matches a neighbour it wins; otherwise
  // the bottom right may still pair with one.
  if (!Close(tl, tr) && !Close(tl, bl)) {
    if (Close(tr, br))
      return tr;
    if (Close(bl, br))
      return bl;
  }
  return tl;
}
}  // namespace

void TRectangleList::Draw(TCanvas* source, TCanvas* target) const
{
  if (!source || !target)
    return;
  try {
    for (int i = 0; i <= CurrentStroke && i < Count(); ++i) {
      if (static_cast<std::size_t>(2 * i + 1) >= Points.size())
        break;
      const TPoint a = Points[static_cast<std::size_t>(2 * i)],
                   b = Points[static_cast<std::size_t>(2 * i + 1)];
      const TRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
      const int w = r.Width(), h = r.Height();
      TBitmap bmp;
      bmp.SetPixelFormat(pf24bit);
      // Both corner points belong to the rectangle: x from 10 to 14 gives w = 4 and five columns.
      bmp.SetSize(w + 1, h + 1);
      const TRect whole(0, 0, w + 1, h + 1), onCanvas(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
      bmp.Canvas()->CopyRect(whole, source, onCanvas);
      const TColor back = AutoBackColor ? AutoBackground(bmp, w, h) : ColorToRGB(BackColor);
      const TColor color = ColorToRGB(
          i < static_cast<int>(Colors.size()) ? Colors[static_cast<std::size_t>(i)] : BackColor);
      for (int y = 0; y <= h; ++y) {
        auto* row = static_cast<TRGBTriple*>(bmp.ScanLine(y));
        for (int x = 0; x <= w; ++x) {
          // With a back red of 200, reds from 193 to 207 can match; 192 keeps its pixel.
          if (!Close(RGB(row[x].rgbtRed, row[x].rgbtGreen, row[x].rgbtBlue), back))
            continue;
          row[x].rgbtRed = static_cast<std::uint8_t>(GetRValue(color));
          row[x].rgbtGreen = static_cast<std::uint8_t>(GetGValue(color));
          row[x].rgbtBlue = static_cast<std::uint8_t>(GetBValue(color));
        }
      }
      target->CopyRect(onCanvas, bmp.Canvas(), whole);
    }
  } catch (...) {
    // Any error ends the drawing quietly.
  }
}
