/*
 * Plain integer value types for points, sizes and rectangles, with free functions that build,
 * test, move and combine them. A default-made record is all zeros, and IntersectRect and UnionRect
 * store that same value when nothing is left. Edges are kept as given: a rectangle whose Right
 * lies before its Left is not put in order but counts as empty. Functions that change a rectangle
 * do so through their first parameter.
 */
#pragma once
// The small geometry records every drawing and layout call passes around. Right and Bottom are
// exclusive, as the class library and Windows count them.
#include <algorithm>

struct TPoint {
  int x = 0;
  int y = 0;
  TPoint() = default;
  TPoint(int ax, int ay) : x(ax), y(ay) {}
  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const TPoint& o) const { return !(*this == o); }
};

struct TSize {
  int cx = 0;
  int cy = 0;
  TSize() = default;
  TSize(int w, int h) : cx(w), cy(h) {}
  bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const TSize& o) const { return !(*this == o); }
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  TRect() = default;
  TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  TRect(const TPoint& topLeft, const TPoint& bottomRight)
    : Left(topLeft.x), Top(topLeft.y), Right(bottomRight.x), Bottom(bottomRight.y) {}
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  TPoint TopLeft() const { return TPoint(Left, Top); }
  TPoint BottomRight() const { return TPoint(Right, Bottom); }
  bool operator==(const TRect& o) const
  {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
  bool operator!=(const TRect& o) const { return !(*this == o); }
};

inline TPoint Point(int x, int y) { return TPoint(x, y); }
inline TRect Rect(int left, int top, int right, int bottom) { return TRect(left, top, right, bottom); }
// Takes a size where Rect takes the far corner: Bounds(10, 20, 30, 40) has Right 40 and Bottom 60.
inline TRect Bounds(int left, int top, int width, int height)
{
  return TRect(left, top, left + width, top + height);
}

inline bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
// Compares the edges, so two empty rectangles at different places are not equal.
inline bool EqualRect(const TRect& a, const TRect& b) { return a == b; }
inline bool PtInRect(const TRect& r, const TPoint& p)
{
  // With Left 0 and Right 10, x = 9 is inside and x = 10 is not.
  return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
}
inline void InflateRect(TRect& r, int dx, int dy)
{
  // Width changes by twice dx. A negative dx can push the edges past each other: Left 0, Right 4
  // with dx -3 gives 3 and 1, which IsRectEmpty reports as empty.
  r.Left -= dx; r.Top -= dy; r.Right += dx; r.Bottom += dy;
}
inline void OffsetRect(TRect& r, int dx, int dy)
{
  r.Left += dx; r.Top += dy; r.Right += dx; r.Bottom += dy;
}
inline void SetRect(TRect& r, int left, int top, int right, int bottom) { r = TRect(left, top, right, bottom); }
inline void SetRectEmpty(TRect& r) { r = TRect(); }

// The overlap of a and b; false, with dest emptied, when they do not overlap.
inline bool IntersectRect(TRect& dest, const TRect& a, const TRect& b)
{
  // Built aside, so dest may be the same object as a or b. Spans 0..10 and 5..20 give 5..10; spans
  // that just touch, 0..10 and 10..20, give width 0 and so no overlap.
  TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom));
  if (IsRectEmpty(r)) {
    dest = TRect();
    return false;
  }
  dest = r;
  return true;
}

// The smallest rectangle holding both; an empty rectangle does not count.
inline bool UnionRect(TRect& dest, const TRect& a, const TRect& b)
{
  if (IsRectEmpty(a)) { dest = IsRectEmpty(b) ? TRect() : b; return !IsRectEmpty(dest); }
  if (IsRectEmpty(b)) { dest = a; return true; }
  dest = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom));
  return true;
}
