#pragma once
// Small geometry helpers of the drawing controls. The "Incl" tests count the right and bottom
// edges of a rectangle as inside.
#include "foundation/system/myRegistry.h"
#include "platform/gfx/Types.h"

#include <vector>

using TAryPoint = std::vector<TPoint>;
using TAryInteger = std::vector<int>;
using TAryPolyPoint = std::vector<TAryPoint>;

bool PtInRectIncl(const TRect& r, int x, int y);
bool PointInRectIncl(const TRect& r, const TPoint& p);
TRect PointsBounds(const TAryPoint& points);  // all zero for no points
// The polygon cut to the rectangle (edges included): inside the rectangle it covers what the
// polygon covers, under either fill rule, and it never reaches outside. Empty when nothing is left.
TAryPoint ClipPolygon(const TPoint* points, std::size_t count, const TRect& r);
int PointDistance(const TPoint& a, const TPoint& b);
int VectorLength(const TPoint& v);
int DotProduct(const TPoint& a, const TPoint& b);
TPoint VectorBetween(const TPoint& a, const TPoint& b);  // b - a
TPoint SubtractPoint(const TPoint& a, const TPoint& b);
TPoint AddPoint(const TPoint& a, const TPoint& b);
TPoint MakeVector(int x, int y);
int SignNonZero(int v);
// The sign of a variant number as an integer variant: 1, 0 or -1 (0 for what is no number).
TVariantValue VarSign(const TVariantValue& v);
int RoundHalfUp(double x);    // halves go up, also below zero: -2.5 gives -2
int RoundHalfAway(double x);  // halves go away from zero: -2.5 gives -3
TPoint RotatePoint(const TPoint& p, const TPoint& centre, double sinA, double cosA);
