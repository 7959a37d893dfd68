/*
 * Stores strokes as one run of points plus a point count per stroke, and converts them to and from
 * a binary stream. CurrentStroke is the index of the last stroke in effect, -1 for none; Undo and
 * Redo only move it, and NewStroke discards what lies beyond it. Colours and widths sit in
 * parallel arrays under the stroke's index, so they are set before NewStroke moves CurrentStroke.
 */
#include "foundation/pictures/PointLists.h"

#include "platform/classes/Streams.h"
#include "platform/text/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>

// ---- TPointList

void TPointList::Clear()
{
  Points.clear();
}
void TPointList::Add(const TPoint& p)
{
  Points.push_back(p);
}
void TPointList::Add(int x, int y)
{
  Add(TPoint(x, y));
}
void TPointList::CopyFrom(const TPointList& other)
{
  Points = other.Points;
}

int TPointList::AppendFrom(const TPointList& other)
{
  TAryPoint copy = other.Points;  // the list may append itself
  Points.insert(Points.end(), copy.begin(), copy.end());
  return static_cast<int>(copy.size());
}

TPoint TPointList::LastPoint() const
{
  return Points.empty() ? TPoint() : Points.back();
}

// ---- TPolyPointList

TAryPoint TPolyPointList::Stroke(int i) const
{
  // Adds up the counts before stroke i: with counts 3, 2, 4, stroke 2 starts at point 5 and ends
  // before 9. Nothing is checked here, so i must be a valid index and the counts must not exceed
  // the points.
  std::size_t start = 0;
  for (int k = 0; k < i; ++k)
    start += static_cast<std::size_t>(StrokeCounts[static_cast<std::size_t>(k)]);
  std::size_t n = static_cast<std::size_t>(StrokeCounts[static_cast<std::size_t>(i)]);
  return TAryPoint(Points.begin() + static_cast<std::ptrdiff_t>(start),
                   Points.begin() + static_cast<std::ptrdiff_t>(start + n));
}

void TPolyPointList::Clear()
{
  TPointList::Clear();
  StrokeCounts.clear();
  CurrentStroke = -1;
}

void TPolyPointList::Add(const TPoint& p)
{
  // The first point opens a stroke by itself, so that it is counted. Otherwise the point joins the
  // last stored stroke, whatever CurrentStroke says.
  if (StrokeCounts.empty()) {
    StrokeCounts.push_back(0);
    CurrentStroke = 0;
  }
  Points.push_back(p);
  ++StrokeCounts.back();
}

void TPolyPointList::NewStroke(const TPoint& p)
{
  // Undone strokes are dropped here, which ends their Redo: with 5 strokes and CurrentStroke 2,
  // two are deleted and the new one gets index 3.
  while (Count() > CurrentStroke + 1)
    DeleteLastStroke();
  StrokeCounts.push_back(1);
  Points.push_back(p);
  CurrentStroke = Count() - 1;
}

void TPolyPointList::DeleteLastStroke()
{
  if (StrokeCounts.empty())
    return;
  // Limited to the points present, because the unsigned subtraction below would wrap if a count
  // claimed more.
  std::size_t n = std::min(static_cast<std::size_t>(StrokeCounts.back()), Points.size());
  Points.resize(Points.size() - n);
  StrokeCounts.pop_back();
  if (CurrentStroke > Count() - 1)
    CurrentStroke = Count() - 1;
}

void TPolyPointList::Undo()
{
  // Stops at -1, where no stroke is in effect. Points and counts stay for Redo.
  if (CurrentStroke >= 0)
    --CurrentStroke;
}

void TPolyPointList::Redo()
{
  if (CurrentStroke < Count() - 1)
    ++CurrentStroke;
}

void TPolyPointList::AssignStrokes(const TPolyPointList& other)
{
  StrokeCounts = other.StrokeCounts;
  CurrentStroke = other.CurrentStroke;
  Points = other.Points;
}

void TPolyPointList::AppendStrokes(const TPolyPointList& other)
{
  TAryInteger counts = other.StrokeCounts;
  TAryPoint points = other.Points;
  StrokeCounts.insert(StrokeCounts.end(), counts.begin(), counts.end());
  Points.insert(Points.end(), points.begin(), points.end());
  CurrentStroke = other.CurrentStroke;
}

// Reads a header of five 32-bit integers (total size, points offset, point count, counts offset,
// stroke count), then the two arrays at their offsets. Any failure leaves the list empty; after
// success CurrentStroke is still -1 from Clear.
bool TPolyPointList::LoadFromStream(TStream& stream)
{
  Clear();
  try {
    // Sizes and offsets are held in 64 bits, so that 8 * n and 4 * s cannot overflow in the range
    // checks.
    const std::int64_t size = stream.Size();
    stream.SetPosition(0);
    if (size < 20 || stream.ReadInt32() != size)
      return false;
    const std::int64_t pointsOffset = stream.ReadInt32();
    const std::int64_t n = stream.ReadInt32();
    const std::int64_t countsOffset = stream.ReadInt32();
    const std::int64_t s = stream.ReadInt32();
    // The counts and offsets come from the file: every part must lie inside the stream.
    if (n < 0 || s < 0 || pointsOffset < 0 || countsOffset < 0 || pointsOffset + 8 * n > size ||
        countsOffset + 4 * s > size)
      return false;
    // Read into local arrays and moved into the list at the end, so a bad value midway leaves no
    // half-read strokes.
    TAryPoint points(static_cast<std::size_t>(n));
    stream.SetPosition(pointsOffset);
    for (TPoint& p : points) {
      p.x = stream.ReadInt32();
      p.y = stream.ReadInt32();
      // Widened before abs, since the absolute value of the smallest 32-bit integer does not fit
      // in an int.
      if (std::abs(static_cast<std::int64_t>(p.x)) > kMaxStrokeCoordinate ||
          std::abs(static_cast<std::int64_t>(p.y)) > kMaxStrokeCoordinate)
        return false;
    }
    TAryInteger counts(static_cast<std::size_t>(s));
    stream.SetPosition(countsOffset);
    std::int64_t total = 0;
    for (int& c : counts) {
      c = stream.ReadInt32();
      if (c < 0)
        return false;
      total += c;
    }
    // Strokes that claim more points than the stream holds would be drawn from beyond them.
    if (total > n)
      return false;
    Points = std::move(points);
    StrokeCounts = std::move(counts);
    return true;
  } catch (const EStreamError&) {
    Clear();
    return false;
  }
}

// Writes the layout that LoadFromStream reads and returns the stream rewound, or null if an
// exception occurs.
std::unique_ptr<TMemoryStream> PolyPointListToStream(const TPolyPointList& list)
{
  try {
    auto stream = std::make_unique<TMemoryStream>();
    const int n = static_cast<int>(list.Points.size());
    const int s = list.Count();
    // The zeros hold the places of the total size and the two offsets, filled in below. With 3
    // points and 1 stroke the counts start at 20 + 24 = 44 and the total is 48.
    for (int v : {0, 0, n, 0, s})
      stream->WriteInt32(v);
    for (const TPoint& p : list.Points) {
      stream->WriteInt32(p.x);
      stream->WriteInt32(p.y);
    }
    for (int c : list.StrokeCounts)
      stream->WriteInt32(c);
    const int total = static_cast<int>(stream->Size());
    stream->SetPosition(0);
    stream->WriteInt32(total);
    stream->WriteInt32(20);
    stream->SetPosition(12);
    stream->WriteInt32(20 + 8 * n);
    stream->SetPosition(0);
    return stream;
  } catch (...) {
    return nullptr;
  }
}

// ---- TPolyPointListEx

namespace {
// Grows the array with zeros up to the index, so skipped strokes read as 0, as At also gives for
// an index outside the array.
void SetAt(TAryInteger& a, int i, int v)
{
  if (i < 0)
    return;
  if (static_cast<int>(a.size()) <= i)
    a.resize(static_cast<std::size_t>(i) + 1);
  a[static_cast<std::size_t>(i)] = v;
}
int At(const TAryInteger& a, int i)
{
  return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<std::size_t>(i)] : 0;
}
}  // namespace

void TPolyPointListEx::Clear()
{
  TPolyPointList::Clear();
  PenColors.clear();
  PenWidths.clear();
}

void TPolyPointListEx::NewStrokeEx(const TPoint& p, int color, int width)
{
  // CurrentStroke + 1 is the index NewStroke will give the stroke, as it first deletes everything
  // beyond CurrentStroke. A value left by an undone stroke is overwritten.
  SetAt(PenColors, CurrentStroke + 1, color);
  SetAt(PenWidths, CurrentStroke + 1, width);
  NewStroke(p);
}

void TPolyPointListEx::DropDotStroke()
{
  if (Count() > 0 && LastPointCount() == 1) {
    Undo();
    DeleteLastStroke();
  }
}

void TPolyPointListEx::AssignEx(const TPolyPointListEx& other)
{
  PenColors = other.PenColors;
  PenWidths = other.PenWidths;
  AssignStrokes(other);
}

// Covers the strokes up to CurrentStroke, widened by the full pen width on every side: a lone
// point (10, 20) of width 3 gives 7, 17, 13, 23. Without points the rectangle stays inverted, Left
// at INT_MAX and Right at -INT_MAX, so callers must expect that.
TRect TPolyPointListEx::StrokeBounds() const
{
  TRect r(INT_MAX, INT_MAX, -INT_MAX, -INT_MAX);
  std::size_t start = 0;
  for (int i = 0; i <= CurrentStroke && i < Count(); ++i) {
    int w = At(PenWidths, i);
    std::size_t n = static_cast<std::size_t>(StrokeCounts[static_cast<std::size_t>(i)]);
    for (std::size_t k = start; k < start + n && k < Points.size(); ++k) {
      r.Left = std::min(r.Left, Points[k].x - w);
      r.Top = std::min(r.Top, Points[k].y - w);
      r.Right = std::max(r.Right, Points[k].x + w);
      r.Bottom = std::max(r.Bottom, Points[k].y + w);
    }
    start += n;
  }
  return r;
}

// ---- TRectangleList

void TRectangleList::Clear()
{
  TPolyPointList::Clear();
  Colors.clear();
}

// A rectangle is a stroke of two points: NewStroke opens it with the top-left corner and Add
// appends the bottom-right one to that same stroke.
void TRectangleList::AddRectangle(const TRect& r, int color)
{
  SetAt(Colors, CurrentStroke + 1, color);
  NewStroke(r.TopLeft());
  Add(r.BottomRight());
}
