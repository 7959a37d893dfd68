/*
 * Does integer arithmetic on points, rectangles and polygons in free functions that share no
 * state. Work that needs fractions runs in double and comes back to int through one of two
 * roundings: lengths use RoundHalfAway, rotated offsets use RoundHalfUp. Y grows downwards, so Top
 * is the smaller coordinate.
 */
#include "foundation/pictures/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

bool PtInRectIncl(const TRect& r, int x, int y)
{
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}
bool PointInRectIncl(const TRect& r, const TPoint& p)
{
  return PtInRectIncl(r, p.x, p.y);
}

// Right and Bottom are the largest coordinates themselves, not one past them, so a single point
// gives a rectangle of zero width and height.
TRect PointsBounds(const TAryPoint& points)
{
  if (points.empty())
    return TRect();
  TRect r(points[0].x, points[0].y, points[0].x, points[0].y);
  for (const TPoint& p : points) {
    r.Left = std::min(r.Left, p.x);
    r.Top = std::min(r.Top, p.y);
    r.Right = std::max(r.Right, p.x);
    r.Bottom = std::max(r.Bottom, p.y);
  }
  return r;
}

TAryPoint ClipPolygon(const TPoint* points, std::size_t count, const TRect& r)
{
  // One half-plane after the other (Sutherland-Hodgman). The parts cut away are replaced by runs
  // along the rectangle's edge, which change the winding of no point inside it.
  std::vector<std::pair<std::int64_t, std::int64_t>> in, out;
  in.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    in.emplace_back(points[i].x, points[i].y);
  // Each pass cuts what the previous side left. After all four, the remaining points lie within r,
  // so narrowing them to int loses nothing.
  for (int side = 0; side < 4 && !in.empty(); ++side) {
    auto inside = [&](const std::pair<std::int64_t, std::int64_t>& p) {
      switch (side) {
      case 0: return p.first >= r.Left;
      case 1: return p.first <= r.Right;
      case 2: return p.second >= r.Top;
      default: return p.second <= r.Bottom;
      }
    };
    // Where the edge from a to b crosses the side's line (a and b on either side of it).
    auto cross = [&](const std::pair<std::int64_t, std::int64_t>& a, const std::pair<std::int64_t, std::int64_t>& b) {
      const bool vertical = side < 2;
      const std::int64_t line = side == 0 ? r.Left : side == 1 ? r.Right : side == 2 ? r.Top : r.Bottom;
      const std::int64_t a0 = vertical ? a.first : a.second, b0 = vertical ? b.first : b.second;
      const std::int64_t a1 = vertical ? a.second : a.first, b1 = vertical ? b.second : b.first;
      // Called only when a and b lie on different sides of the line, so b0 - a0 is not zero. From
      // (0,0) to (10,5) with Right at 4, t is 0.4 and the crossing is (4,2).
      const double t = static_cast<double>(line - a0) / static_cast<double>(b0 - a0);
      const auto other = static_cast<std::int64_t>(std::llround(static_cast<double>(a1) + t * static_cast<double>(b1 - a1)));
      return vertical ? std::make_pair(line, other) : std::make_pair(other, line);
    };
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
      const auto& cur = in[i];
      const auto& prev = in[(i + in.size() - 1) % in.size()];
      const bool curIn = inside(cur), prevIn = inside(prev);
      // The crossing goes in before the current point to keep the outline in order. The first
      // point's predecessor is the last one, which closes the polygon.
      if (curIn != prevIn)
        out.push_back(cross(prev, cur));
      if (curIn)
        out.push_back(cur);
    }
    in.swap(out);
  }
  TAryPoint clipped;
  clipped.reserve(in.size());
  for (const auto& p : in)
    clipped.emplace_back(static_cast<int>(p.first), static_cast<int>(p.second));
  return clipped;
}

int VectorLength(const TPoint& v)
{
  return RoundHalfAway(std::hypot(static_cast<double>(v.x), static_cast<double>(v.y)));
}
int PointDistance(const TPoint& a, const TPoint& b)
{
  return VectorLength(VectorBetween(a, b));
}
int DotProduct(const TPoint& a, const TPoint& b)
{
  return a.x * b.x + a.y * b.y;
}
TPoint VectorBetween(const TPoint& a, const TPoint& b)
{
  return TPoint(b.x - a.x, b.y - a.y);
}
TPoint SubtractPoint(const TPoint& a, const TPoint& b)
{
  return TPoint(a.x - b.x, a.y - b.y);
}
TPoint AddPoint(const TPoint& a, const TPoint& b)
{
  return TPoint(a.x + b.x, a.y + b.y);
}
TPoint MakeVector(int x, int y)
{
  return TPoint(x, y);
}
// Zero counts as positive.
int SignNonZero(int v)
{
  return v < 0 ? -1 : 1;
}

TVariantValue VarSign(const TVariantValue& v)
{
  auto sign = [](auto x) { return x > 0 ? 1 : x < 0 ? -1 : 0; };
  switch (v.VType) {
  case TVariantValue::varSmallint:
  case TVariantValue::varInteger:
  case TVariantValue::varByte:
  case TVariantValue::varBoolean:
    return TVariantValue::Integer(sign(v.Int));
  case TVariantValue::varSingle:
  case TVariantValue::varDouble:
  case TVariantValue::varCurrency:
  case TVariantValue::varDate:
    return TVariantValue::Integer(sign(v.Float));
  default:
    return TVariantValue::Integer(0);
  }
}

int RoundHalfUp(double x)
{
  // Tests the fraction instead of flooring x + 0.5, because that sum can itself round up:
  // 0.49999999999999994 gives 0 here, not 1.
  double f = std::floor(x);
  return static_cast<int>(x - f >= 0.5 ? f + 1 : f);
}

int RoundHalfAway(double x)
{
  // The cast cuts towards zero, so the half is added on the side of the sign: -2.3 becomes -2.8,
  // then -2.
  return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5);
}

// Only the offset is rounded, so the centre maps to itself. With sine 1 and cosine 0, (13,10)
// about (10,10) goes to (10,13), clockwise on screen.
TPoint RotatePoint(const TPoint& p, const TPoint& centre, double sinA, double cosA)
{
  double dx = p.x - centre.x, dy = p.y - centre.y;
  return TPoint(centre.x + RoundHalfUp(cosA * dx - sinA * dy),
                centre.y + RoundHalfUp(sinA * dx + cosA * dy));
}
