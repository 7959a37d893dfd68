#pragma once
// Regions: sets of pixels built from rectangles, ellipses and polygons, for hit tests and for
// clipping a canvas. Offered both as a class and as Windows' handle functions.
#include "platform/gfx/Types.h"

#include <memory>

class TCanvas;

enum { ALTERNATE = 1, WINDING = 2 };
enum { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

class TRegion {
public:
  TRegion();
  TRegion(const TRegion& other);
  TRegion& operator=(const TRegion& other);
  ~TRegion();

  static TRegion FromRect(const TRect& r);
  static TRegion FromEllipse(const TRect& r);
  // Polygon fill: ALTERNATE (even-odd) or WINDING (non-zero).
  static TRegion FromPolygon(const TPoint* points, int count, int fillMode);
  // Several polygons filled together as one shape (points one polygon after another, counts[i]
  // points each): with WINDING, a polygon inside another and running the other way round is a
  // hole; with ALTERNATE, any nested one is. Polygons of fewer than 3 points add nothing.
  static TRegion FromPolyPolygon(const TPoint* points, const int* counts, int polygons,
                                 int fillMode);

  bool Contains(int x, int y) const;
  bool Empty() const;
  TRect Bounds() const;
  int Kind() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  void Offset(int dx, int dy);
  TRegion Combined(const TRegion& other, int mode) const;

  struct Impl;
  const Impl& Internal() const { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

using HRGN = TRegion*;
using HDC = TCanvas*;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect& r);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const TPoint* points, int count, int fillMode);
// dest becomes a op b (b unused for RGN_COPY); the result kind, or RGN_ERROR.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
bool PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, TRect* box);
int OffsetRgn(HRGN rgn, int dx, int dy);
bool DeleteObject(HRGN rgn);
// The canvas clips to a copy of the region; nullptr removes clipping.
int SelectClipRgn(HDC dc, HRGN rgn);
