/*
 * Turns a handle's press point and the current pointer into a new image transform. The drag
 * functions project the points or their movement onto the centre-to-edge axes, or measure an
 * angle, and apply the change to the transform held at the press, so rounding does not pile up
 * from step to step. Fields a drag leaves alone come from G.Now.
 */
#include "dialogue/poster/CornersDrag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using i64 = std::int64_t;

i64 Dot(TPoint a, TPoint b)
{
  return i64{a.x} * b.x + i64{a.y} * b.y;
}
TPoint Sub(TPoint a, TPoint b)
{
  return TPoint(a.x - b.x, a.y - b.y);
}
int Sign(int v)
{
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}
int SignNonZero64(i64 v)
{
  return v < 0 ? -1 : 1;
}
int Clamp(i64 v)
{
  return static_cast<int>(std::clamp<i64>(v, INT32_MIN, INT32_MAX));
}
i64 RoundEven(double x)
{
  return static_cast<i64>(std::nearbyint(x));
}
int Length(TPoint v)
{
  return static_cast<int>(std::floor(std::hypot(double(v.x), double(v.y)) + 0.5));
}

// A ratio inside the handles' range: neither unchanged nor 20 % or less nor 500 % or more.
bool Useful(i64 ratio)
{
  return ratio != 100 && std::llabs(ratio) < 500 && std::llabs(ratio) > 20;
}

}  // namespace

std::optional<TImageTransform> CornerDrag(const TImageTransform& Start, const TDragGeometry& G,
                                          TPoint S, TPoint P)
{
  const TPoint vB = Sub(G.BottomMid, G.Center), vR = Sub(G.RightMid, G.Center);
  const TPoint sc = Sub(S, G.Center), pc = Sub(P, G.Center);
  const i64 dB = Dot(vB, sc), dR = Dot(vR, sc);
  // Percent of the press point's reach along each axis. A press with no reach on an axis gives 20,
  // so the smaller ratio is at most 20 and Useful refuses the drag.
  const i64 h = dB != 0 ? Dot(vB, pc) * 100 / dB : 20;
  const i64 l = dR != 0 ? Dot(vR, pc) * 100 / dR : 20;
  TImageTransform t = G.Now;
  // The smaller ratio scales both axes. With axes (100, 0) and (0, 50), a press at (100, 50) and
  // the pointer at (150, 60) from the centre, l is 150 and h is 120, so both scales become 120 %
  // of their start.
  if (std::llabs(l) > std::llabs(h)) {
    if (!Useful(h))
      return std::nullopt;
    t.ScaleX = Clamp(SignNonZero64(l) * i64{Start.ScaleX} * h / 100);
    t.ScaleY = Clamp(i64{Start.ScaleY} * h / 100);
  } else {
    if (!Useful(l))
      return std::nullopt;
    t.ScaleX = Clamp(i64{Start.ScaleX} * l / 100);
    t.ScaleY = Clamp(SignNonZero64(h) * i64{Start.ScaleY} * l / 100);
  }
  return t;
}

std::optional<TImageTransform> RotateDrag(const TImageTransform& Start, const TDragGeometry& G,
                                          TPoint S, TPoint P)
{
  const double turn = std::atan2(P.y - G.Center.y, P.x - G.Center.x) -
                      std::atan2(S.y - G.Center.y, S.x - G.Center.x);
  // A pointer that has not turned gives exactly 0.5, which rounds to the even 0 and stops below;
  // rounding halves up would turn the image by a degree.
  const i64 step = RoundEven(turn * 180 / M_PI + 0.5);
  if (step == 0)
    return std::nullopt;
  TImageTransform t = G.Now;
  t.Angle = Clamp(Start.Angle + step);
  return t;
}

std::optional<TImageTransform> TopBottomDrag(const TImageTransform& Start, const TDragGeometry& G,
                                             TPoint S, TPoint P, int Tag)
{
  const i64 l = i64{P.x - S.x} * Tag * Sign(G.Now.ScaleY);
  const TPoint vB = Sub(G.BottomMid, G.Center);
  const i64 d = Dot(vB, Sub(S, G.Center));
  if (d == 0 || G.Now.ScaleX == 0)
    return std::nullopt;
  const i64 m = Dot(vB, Sub(P, G.Center)) * 100 / d;
  // An m of 100 still passes when l is not 0, so a purely sideways drag shears without stretching.
  if (!(m != 100 || l != 0) || !(std::llabs(m) > 20 && std::llabs(m) < 500))
    return std::nullopt;
  TImageTransform t = G.Now;
  t.ScaleY = Clamp(i64{Start.ScaleY} * m / 100);
  // An l of 30 at a current ScaleX of 50 adds 60 to the SkewX held at the press.
  t.SkewX = Clamp(RoundEven(static_cast<double>(l) * 100 / G.Now.ScaleX) + Start.SkewX);
  return t;
}

std::optional<TImageTransform> LeftRightDrag(const TImageTransform& Start, const TDragGeometry& G,
                                             TPoint S, TPoint P, int Tag)
{
  const i64 l = i64{P.y - S.y} * Tag * Sign(G.Now.ScaleX);
  const TPoint vR = Sub(G.RightMid, G.Center);
  const i64 d = Dot(vR, Sub(S, G.Center));
  if (d == 0 || G.Now.ScaleY == 0)
    return std::nullopt;
  const i64 m = Dot(vR, Sub(P, G.Center)) * 100 / d;
  if (!(m != 100 || l != 0) || !(std::llabs(m) > 20 && std::llabs(m) < 500))
    return std::nullopt;
  TImageTransform t = G.Now;
  t.ScaleX = Clamp(i64{Start.ScaleX} * m / 100);
  t.SkewY = Clamp(RoundEven(static_cast<double>(l) * 100 / G.Now.ScaleY) + Start.SkewY);
  return t;
}

std::optional<TImageTransform> TaperDrag(const TImageTransform& Start, const TDragGeometry& G,
                                         TPoint S, TPoint P)
{
  const TPoint d = Sub(P, S);
  const TPoint vB = Sub(G.BottomMid, G.Center), vR = Sub(G.RightMid, G.Center);
  const int lenR = Length(vR), lenB = Length(vB);
  if (lenR == 0 || lenB == 0)
    return std::nullopt;
  const i64 l = Dot(d, vR) / lenR, o = Dot(d, vB) / lenB;
  TImageTransform t = G.Now;
  t.ScaleX = Start.ScaleX;
  t.ScaleY = Start.ScaleY;
  // Only the axis with the larger movement tapers; the other returns to its value at the press, so
  // a drag that changes direction leaves nothing of its first taper.
  if (std::llabs(l) < std::llabs(o)) {
    if (Start.ScaleY == 0)
      return std::nullopt;
    t.TaperY = Clamp(o * 100 / std::llabs(i64{Start.ScaleY}) + Start.TaperY);
    t.TaperX = Start.TaperX;
  } else {
    if (Start.ScaleX == 0)
      return std::nullopt;
    t.TaperX = Clamp(l * 100 / std::llabs(i64{Start.ScaleX}) + Start.TaperX);
    t.TaperY = Start.TaperY;
  }
  return t;
}

// Sectors are 45 degrees wide. With y growing downwards, straight up is -pi/2 and falls in sector
// 0; sector 2 takes both ends of the range because -pi and pi are the same direction.
int EdgeCursorSector(double a)
{
  if (a < -7 * M_PI / 8)
    return 2;
  if (a < -5 * M_PI / 8)
    return 1;
  if (a < -3 * M_PI / 8)
    return 0;
  if (a < -M_PI / 8)
    return 7;
  if (a < M_PI / 8)
    return 6;
  if (a < 3 * M_PI / 8)
    return 5;
  if (a < 5 * M_PI / 8)
    return 4;
  if (a < 7 * M_PI / 8)
    return 3;
  return 2;
}

TCursor EdgeCursor(int k, int i)
{
  static const TCursor cursors[8] = {crSizeNS, crSizeNWSE, crSizeWE, crSizeNESW,
                                     crSizeNS, crSizeNWSE, crSizeWE, crSizeNESW};
  // The second remainder brings a negative sum back into 0-7.
  return cursors[((k + i) % 8 + 8) % 8];
}
