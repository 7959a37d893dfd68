/*
 * Draws a list of slices as a tilted pie with a rim and a text mark beside each visible slice.
 * Changes to the slices or the rotation merely store the value and invalidate the control; the
 * geometry is worked out anew in each paint. Painting goes from back to front: background, rim
 * layers, top faces, then marks, so later steps cover earlier ones. Angles and percentages are
 * both taken relative to the sum of the shares, which therefore need not add up to 1.
 */
#include "search/itemfilter/PieChart.h"

#include "platform/gfx/Canvas.h"
#include "platform/text/FormatFloat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Darkens a colour to two thirds per channel, so 255 becomes 170. ColorToRGB comes first because a
// system colour holds an index, not channel values.
TColor Shaded(TColor c)
{
  const TColor rgb = ColorToRGB(c);
  return RGB(GetRValue(rgb) * 2 / 3, GetGValue(rgb) * 2 / 3, GetBValue(rgb) * 2 / 3);
}

}  // namespace

TPieChart::TPieChart(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetColor(clBtnFace);
}

void TPieChart::Clear()
{
  slices_.clear();
  Invalidate();
}

void TPieChart::AddSlice(const AnsiString& Label, double Share, TColor Color)
{
  slices_.push_back({Label, std::max(0.0, Share), Color});
  Invalidate();
}

void TPieChart::SetRotation(int Degrees)
{
  rotation_ = Degrees;
  Invalidate();
}

double TPieChart::Total() const
{
  double total = 0;
  for (const TPieSlice& s : slices_)
    total += s.Share;
  return total;
}

// Measures the share against the sum of the slices: shares of 0.2 and 0.6 give 25 and 75 percent.
// A sum of zero gives 0 instead of a division by zero, and an index out of range throws from at().
AnsiString TPieChart::MarkText(int Index) const
{
  const TPieSlice& s = slices_.at(static_cast<std::size_t>(Index));
  const double total = Total();
  const double percent = total > 0 ? s.Share / total * 100 : 0;
  return s.Label + " " + FormatFloat("##0. %", percent);
}

void TPieChart::Paint()
{
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  const double total = Total();
  // With nothing to show, the cleared background remains; this also keeps the division by the
  // total below valid.
  if (total <= 0)
    return;
  // A disc seen from above at a slant: half as high as wide, with a rim below it.
  const int w = ClientWidth(), h = ClientHeight();
  // Leaves 70 pixels on either side for the marks, with lower limits for tiny controls. A client
  // area of 300 by 200 gives rx 80, ry 40 and depth 13, with the centre at (150, 94), raised by
  // half the rim so that disc and rim sit centred together.
  const int rx = std::max(10, w / 2 - 70);
  const int ry = std::max(6, std::min(rx / 2, h / 2 - 30));
  const int depth = std::max(4, ry / 3);
  const int cx = w / 2, cy = h / 2 - depth / 2;
  // Screen y grows downwards, so the sine is subtracted to make angles run counter-clockwise. At
  // 180 degrees the point is (cx - rx, cy + dy).
  auto pointAt = [&](double degrees, int dy) {
    const double r = degrees * kPi / 180;
    return TPoint(cx + static_cast<int>(std::lround(rx * std::cos(r))),
                  cy + dy - static_cast<int>(std::lround(ry * std::sin(r))));
  };
  // Gets an entry for empty slices too, so index i means the same slice here and in slices_. From
  // 180 degrees, shares of 0.25 and 0.75 give 180 with a sweep of 90, then 270 with a sweep of
  // 270.
  std::vector<std::pair<double, double>> arcs;  // start and sweep of each slice, in degrees
  double start = rotation_;
  for (const TPieSlice& s : slices_) {
    const double sweep = s.Share / total * 360;
    arcs.push_back({start, sweep});
    start += sweep;
  }
  c->Pen()->SetColor(clBlack);
  // The rim: each slice's lower layers in a darker shade, from the bottom up.
  for (int dy = depth; dy > 0; --dy)
    for (std::size_t i = 0; i < slices_.size(); ++i) {
      // An empty slice starts and ends on the same point, which Pie would draw as a complete
      // ellipse.
      if (arcs[i].second <= 0)
        continue;
      c->Brush()->SetColor(Shaded(slices_[i].Color));
      c->Pen()->SetColor(Shaded(slices_[i].Color));
      const TPoint a = pointAt(arcs[i].first, dy), b = pointAt(arcs[i].first + arcs[i].second, dy);
      // A full turn also starts and ends on the same point, so it is drawn as an ellipse outright,
      // without a radius line.
      if (arcs[i].second >= 360)
        c->Ellipse(cx - rx, cy + dy - ry, cx + rx, cy + dy + ry);
      else
        c->Pie(cx - rx, cy + dy - ry, cx + rx, cy + dy + ry, a.x, a.y, b.x, b.y);
    }
  c->Pen()->SetColor(clBlack);
  for (std::size_t i = 0; i < slices_.size(); ++i) {
    if (arcs[i].second <= 0)
      continue;
    c->Brush()->SetColor(slices_[i].Color);
    const TPoint a = pointAt(arcs[i].first, 0), b = pointAt(arcs[i].first + arcs[i].second, 0);
    if (arcs[i].second >= 360)
      c->Ellipse(cx - rx, cy - ry, cx + rx, cy + ry);
    else
      c->Pie(cx - rx, cy - ry, cx + rx, cy + ry, a.x, a.y, b.x, b.y);
  }
  // The marks, outside the disc at the middle of each slice.
  c->Brush()->SetColor(clInfoBk);
  for (std::size_t i = 0; i < slices_.size(); ++i) {
    if (arcs[i].second <= 0)
      continue;
    const double mid = (arcs[i].first + arcs[i].second / 2) * kPi / 180;
    const AnsiString text = MarkText(static_cast<int>(i));
    const int tw = c->TextWidth(text), th = c->TextHeight(text);
    // The anchor lies 12 pixels beyond the edge of the disc, along the middle of the slice.
    int x = cx + static_cast<int>(std::lround((rx + 12) * std::cos(mid)));
    int y = cy - static_cast<int>(std::lround((ry + 12) * std::sin(mid)));
    // On the left half the text has to end at the anchor, otherwise it would run back over the
    // disc.
    if (std::cos(mid) < 0)
      x -= tw;
    y -= th / 2;
    // Keeps the text inside the control. The inner max covers text wider than the control: clamp
    // requires an upper bound that is not below the lower one.
    x = std::clamp(x, 0, std::max(0, w - tw));
    y = std::clamp(y, 0, std::max(0, h - th));
    c->Rectangle(x - 2, y - 1, x + tw + 2, y + th + 1);
    c->TextOut(x, y, text);
  }
}
