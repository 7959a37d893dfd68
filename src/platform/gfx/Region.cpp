/*
 * Wraps QRegion as a region value and offers handle functions over it. An HRGN here is a plain
 * pointer to a heap TRegion: the Create functions allocate it, the caller owns it, and
 * DeleteObject frees it. The functions that change, measure or select a region answer its Kind, or
 * RGN_ERROR when a handle they need is null.
 */
#include "platform/gfx/Region.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/RegionImpl.h"

#include <QPolygon>

#include <algorithm>

TRegion::TRegion() : impl_(std::make_unique<Impl>()) {}
// Each region owns its Impl, so a copy can be moved or combined without touching the source.
TRegion::TRegion(const TRegion& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
TRegion& TRegion::operator=(const TRegion& other)
{
  *impl_ = *other.impl_;
  return *this;
}
TRegion::~TRegion() = default;

TRegion TRegion::FromRect(const TRect& r)
{
  TRegion g;
  if (!IsRectEmpty(r))
    g.impl_->region = QRegion(r.Left, r.Top, r.Width(), r.Height());
  return g;
}

TRegion TRegion::FromEllipse(const TRect& r)
{
  TRegion g;
  if (!IsRectEmpty(r))
    g.impl_->region = QRegion(r.Left, r.Top, r.Width(), r.Height(), QRegion::Ellipse);
  return g;
}

TRegion TRegion::FromPolygon(const TPoint* points, int count, int fillMode)
{
  // Fewer than three points enclose nothing and give an empty region. Any fill mode but WINDING
  // fills by the odd-even rule.
  TRegion g;
  if (count < 3)
    return g;
  QPolygon poly;
  for (int i = 0; i < count; ++i)
    poly << QPoint(points[i].x, points[i].y);
  g.impl_->region = QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  return g;
}

TRegion TRegion::FromPolyPolygon(const TPoint* points, const int* counts, int polygons,
                                 int fillMode)
{
  // One polygon through all of them: each is closed, and a seam runs from the first polygon's
  // start to the next one and back again. The seam's two edges cancel under either fill rule, so
  // the shape is that of the polygons filled together.
  QPolygon joined;
  QPoint anchor;
  int taken = 0;
  // The start moves on in the loop header so that a skipped polygon's points are still stepped
  // over. With counts 4, 2 and 3 the second is left out and the third starts at point 6. A
  // negative count moves it by nothing.
  for (int i = 0, start = 0; i < polygons; start += std::max(counts[i], 0), ++i) {
    if (counts[i] < 3)
      continue;
    const TPoint* p = points + start;
    const QPoint first(p[0].x, p[0].y);
    if (taken == 0)
      anchor = first;
    for (int k = 0; k < counts[i]; ++k)
      joined << QPoint(p[k].x, p[k].y);
    // Closes this polygon before the seam goes back. For a square A and a triangle B the path is
    // A0 A1 A2 A3 A0 B0 B1 B2 B0 A0, so the seam A0 to B0 is walked once each way.
    joined << first;
    if (taken > 0)
      joined << anchor;
    ++taken;
  }
  TRegion g;
  if (taken > 0)
    g.impl_->region = QRegion(joined, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  return g;
}

bool TRegion::Contains(int x, int y) const { return impl_->region.contains(QPoint(x, y)); }
bool TRegion::Empty() const { return impl_->region.isEmpty(); }

TRect TRegion::Bounds() const
{
  QRect b = impl_->region.boundingRect();
  if (b.isEmpty())
    return TRect();
  // The right and bottom edges lie one past the last pixel, unlike QRect's own right() and
  // bottom(). A box at left 2 with width 10 gives 12 here, where right() would give 11.
  return TRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
}

int TRegion::Kind() const
{
  // Tested first, because an empty region has no rectangles and would otherwise count as complex.
  if (impl_->region.isEmpty())
    return NULLREGION;
  return impl_->region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void TRegion::Offset(int dx, int dy) { impl_->region.translate(dx, dy); }

TRegion TRegion::Combined(const TRegion& other, int mode) const
{
  TRegion g;
  const QRegion& a = impl_->region;
  const QRegion& b = other.impl_->region;
  switch (mode) {
  case RGN_AND: g.impl_->region = a.intersected(b); break;
  case RGN_OR: g.impl_->region = a.united(b); break;
  case RGN_XOR: g.impl_->region = a.xored(b); break;
  case RGN_DIFF: g.impl_->region = a.subtracted(b); break;
  // RGN_COPY and unknown modes give a copy of this region.
  default: g.impl_->region = a; break;
  }
  return g;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
  return new TRegion(TRegion::FromRect(TRect(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect& r) { return new TRegion(TRegion::FromRect(r)); }

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
  return new TRegion(TRegion::FromEllipse(TRect(left, top, right, bottom)));
}

HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode)
{
  return new TRegion(TRegion::FromPolygon(points, count, fillMode));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
  // The second source may be null only for RGN_COPY, which never reads it. The result is built in
  // full before it is stored, so dest may be the same handle as a or b.
  if (!dest || !a || (mode != RGN_COPY && !b) || mode < RGN_AND || mode > RGN_COPY)
    return RGN_ERROR;
  *dest = mode == RGN_COPY ? TRegion(*a) : a->Combined(*b, mode);
  return dest->Kind();
}

bool PtInRegion(HRGN rgn, int x, int y) { return rgn && rgn->Contains(x, y); }

int GetRgnBox(HRGN rgn, TRect* box)
{
  if (!rgn || !box)
    return RGN_ERROR;
  *box = rgn->Bounds();
  return rgn->Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy)
{
  if (!rgn)
    return RGN_ERROR;
  rgn->Offset(dx, dy);
  return rgn->Kind();
}

bool DeleteObject(HRGN rgn)
{
  if (!rgn)
    return false;
  // The handle is dead after this, and so is every copy of the pointer.
  delete rgn;
  return true;
}

int SelectClipRgn(HDC dc, HRGN rgn)
{
  if (!dc)
    return RGN_ERROR;
  // A null region is passed on to the canvas as it is and answered as SIMPLEREGION.
  dc->SetClipRegion(rgn);
  return rgn ? rgn->Kind() : SIMPLEREGION;
}
