#pragma once
// What dragging a selection handle does to an image, as pure functions of the image's geometry at
// the press and now, the press point and the pointer (all in poster coordinates). Each answers
// the new transform, or nothing when the drag changes nothing (also where a scale, an axis or a
// vector length it divides by is 0).
#include "platform/gfx/Types.h"
#include "platform/ui/UiTypes.h"

#include <optional>

struct TImageTransform {
  int ScaleX = 100, ScaleY = 100, Angle = 0, SkewX = 0, SkewY = 0, TaperX = 0, TaperY = 0;
  bool Transposed = false;
  bool operator==(const TImageTransform& o) const
  {
    return ScaleX == o.ScaleX && ScaleY == o.ScaleY && Angle == o.Angle && SkewX == o.SkewX &&
           SkewY == o.SkewY && TaperX == o.TaperX && TaperY == o.TaperY &&
           Transposed == o.Transposed;
  }
};

// The image as a drag sees it: its transform, its centre and the bottom and right midpoints.
struct TDragGeometry {
  TImageTransform Now;
  TPoint Center, BottomMid, RightMid;
};

// Corner handles: both axes scale together by the ratio of the pointer's reach along the image's
// axes; a corner dragged across the centre line mirrors the image.
std::optional<TImageTransform> CornerDrag(const TImageTransform& Start, const TDragGeometry& G,
                                          TPoint S, TPoint P);
// The rotate handle: the angle follows the pointer's turn around the centre, in whole degrees.
std::optional<TImageTransform> RotateDrag(const TImageTransform& Start, const TDragGeometry& G,
                                          TPoint S, TPoint P);
// Top and bottom handles: pulled along the vertical axis they stretch, moved sideways they shear.
// Tag is the handle's axis direction.
std::optional<TImageTransform> TopBottomDrag(const TImageTransform& Start, const TDragGeometry& G,
                                             TPoint S, TPoint P, int Tag);
std::optional<TImageTransform> LeftRightDrag(const TImageTransform& Start, const TDragGeometry& G,
                                             TPoint S, TPoint P, int Tag);
// The bottom-right handle: the pointer's movement along the image's axes tapers it.
std::optional<TImageTransform> TaperDrag(const TImageTransform& Start, const TDragGeometry& G,
                                         TPoint S, TPoint P);

// The sector (0-7) of the direction from the centre to the top handle, angle in radians.
int EdgeCursorSector(double a);
// The cursor of the i-th edge handle (top, top-left, left, bottom-left, bottom, bottom-right,
// right, top-right) in sector k.
TCursor EdgeCursor(int k, int i);
