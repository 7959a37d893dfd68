#include "foundation/pictures/Geometry.h"

#include <algorithm>
#include <cmath>

bool PtInRectIncl(const TRect& r, int x, int y)
{
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}
bool PointInRectIncl(const TRect& r, const TPoint& p)
{
  return PtInRectIncl(r, p.x, p.y);
}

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
  double f = std::floor(x);
  return static_cast<int>(x - f >= 0.5 ? f + 1 : f);
}

int RoundHalfAway(double x)
{
  return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5);
}

TPoint RotatePoint(const TPoint& p, const TPoint& centre, double sinA, double cosA)
{
  double dx = p.x - centre.x, dy = p.y - centre.y;
  return TPoint(centre.x + RoundHalfUp(cosA * dx - sinA * dy),
                centre.y + RoundHalfUp(sinA * dx + cosA * dy));
}
