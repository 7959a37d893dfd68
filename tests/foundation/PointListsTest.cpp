/*
 * Checks the geometry helpers and the stroke lists by exact values, from rounding and rotation to
 * undo, the saved byte layout, damaged input and drawing. A list keeps its points in one array
 * with a length for each stroke, and CurrentStroke is the index of the last stroke in force. Undo
 * and redo move that index, and a new stroke drops whatever lies past it.
 */
#include "foundation/pictures/Geometry.h"
#include "foundation/pictures/PointLists.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Geometry, Helpers)
{
  // The two roundings differ just at negative halves: -2.5 goes up to -2 here but away from zero
  // to -3 in RoundHalfAway.
  EXPECT_EQ(RoundHalfUp(-2.5), -2);
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(-2.6), -3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(2.49), 2);
  EXPECT_TRUE(PtInRectIncl(TRect(0, 0, 10, 10), 10, 10));
  EXPECT_FALSE(PointInRectIncl(TRect(0, 0, 10, 10), TPoint(11, 0)));
  EXPECT_EQ(PointsBounds({}), TRect());
  EXPECT_EQ(PointsBounds({TPoint(3, -1), TPoint(-2, 5)}), TRect(-2, -1, 3, 5));
  EXPECT_EQ(PointDistance(TPoint(0, 0), TPoint(3, 4)), 5);
  EXPECT_EQ(VectorLength(TPoint(1, 1)), 1);
  EXPECT_EQ(DotProduct(TPoint(1, 2), TPoint(3, 4)), 11);
  EXPECT_EQ(VectorBetween(TPoint(1, 2), TPoint(4, 6)), TPoint(3, 4));
  // Zero counts as positive here, whereas VarSign gives 0 for it.
  EXPECT_EQ(SignNonZero(0), 1);
  EXPECT_EQ(SignNonZero(-3), -1);
  EXPECT_EQ(VarSign(TVariantValue::Double(-0.5)).Int, -1);
  EXPECT_EQ(VarSign(TVariantValue::Integer(0)).Int, 0);
  EXPECT_EQ(VarSign(TVariantValue::Integer(7)).Int, 1);
  EXPECT_EQ(VarSign(TVariantValue::Integer(7)).VType, TVariantValue::varInteger);
  // The last two arguments are sine and cosine. A quarter turn takes (10, 0) to (0, 10), clockwise
  // where y grows downwards; the 45-degree case gives 2 + 10 * 0.7071 = 9.07, so 9.
  EXPECT_EQ(RotatePoint(TPoint(10, 0), TPoint(0, 0), 1.0, 0.0), TPoint(0, 10));
  double s = std::sin(M_PI / 4), c = std::cos(M_PI / 4);
  EXPECT_EQ(RotatePoint(TPoint(12, 2), TPoint(2, 2), s, c), TPoint(9, 9));
}

TEST(PolyPointList, StrokesUndoAndRedo)
{
  TPolyPointList l;
  l.Undo();
  EXPECT_EQ(l.CurrentStroke, -1);
  l.Add(1, 1);  // a first stroke
  EXPECT_EQ(l.Count(), 1);
  l.NewStroke(TPoint(2, 2));
  l.Add(3, 3);
  l.NewStroke(TPoint(4, 4));
  l.Redo();  // at the last stroke: nothing
  EXPECT_EQ(l.CurrentStroke, 2);
  l.Undo();
  l.Undo();
  // CurrentStroke is 0 here, so strokes 1 and 2 go with their three points and (5, 5) becomes
  // stroke 1.
  l.NewStroke(TPoint(5, 5));  // the two undone strokes go
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.CurrentStroke, 1);
  EXPECT_EQ(l.Points, (TAryPoint{TPoint(1, 1), TPoint(5, 5)}));
  EXPECT_EQ(l.LastPoint(), TPoint(5, 5));
  l.DeleteLastStroke();
  l.DeleteLastStroke();
  // One delete more than there are strokes: on an empty list it does nothing.
  l.DeleteLastStroke();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.LastPoint(), TPoint());
}

namespace {
// Writes each value as 4 bytes, lowest first. The cast to unsigned keeps the shifts well defined
// for negative values: -5 gives FB FF FF FF.
std::string Int32s(std::initializer_list<int> values)
{
  std::string s;
  for (int v : values)
    for (int k = 0; k < 4; ++k) s += static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xFF);
  return s;
}

bool Load(TPolyPointList& l, const std::string& bytes)
{
  TMemoryStream m;
  m.SetBytes(bytes);
  return l.LoadFromStream(m);
}
}  // namespace

TEST(PolyPointList, StrokeStream)
{
  TPolyPointList empty;
  auto s = PolyPointListToStream(empty);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Bytes(), Int32s({20, 20, 0, 20, 0}));

  TPolyPointList l;
  l.NewStroke(TPoint(1, 2));
  l.Add(3, 4);
  l.NewStroke(TPoint(-5, 6));
  s = PolyPointListToStream(l);
  // The header holds the total size, the points' offset and count, then the stroke lengths' offset
  // and count. Here 20 + 3 * 8 = 44 and 44 + 2 * 4 = 52; the points follow, then the lengths 2 and
  // 1.
  EXPECT_EQ(s->Bytes(), Int32s({52, 20, 3, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1}));
  TPolyPointList back;
  EXPECT_TRUE(back.LoadFromStream(*s));
  EXPECT_EQ(back.Points, l.Points);
  EXPECT_EQ(back.StrokeCounts, l.StrokeCounts);
  EXPECT_EQ(back.CurrentStroke, -1);  // nothing shown until moved
  back.Redo();
  EXPECT_EQ(back.Stroke(0), (TAryPoint{TPoint(1, 2), TPoint(3, 4)}));
}

TEST(PolyPointList, DamagedStreamsLoadEmpty)
{
  const std::string good = Int32s({52, 20, 3, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1});
  TPolyPointList l;
  EXPECT_TRUE(Load(l, good));
  // Each case bends one rule of the format. Five points would need 20 + 5 * 8 = 60 of 52 bytes,
  // and the huge count would overflow 32 bits when multiplied by 8. The lengths 4 and -1 still add
  // up to 3, so checking the sum alone would let them through.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"size differs", Int32s({51, 20, 3, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1})},
      {"too short", Int32s({8, 20})},
      {"points past the end", Int32s({52, 20, 5, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1})},
      {"huge point count", Int32s({52, 20, 0x7FFFFFFF, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1})},
      {"negative count", Int32s({52, 20, -1, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1})},
      {"counts offset past the end", Int32s({52, 20, 3, 46, 2, 1, 2, 3, 4, -5, 6, 2, 1})},
      {"negative offset", Int32s({52, -20, 3, 44, 2, 1, 2, 3, 4, -5, 6, 2, 1})},
      {"strokes claim more points", Int32s({52, 20, 3, 44, 2, 1, 2, 3, 4, -5, 6, 2, 2})},
      {"negative stroke", Int32s({52, 20, 3, 44, 2, 1, 2, 3, 4, -5, 6, 4, -1})},
  };
  for (const Case& c : cases) {
    // The list is filled first, so the checks show that a failed load also empties it.
    l.NewStroke(TPoint(9, 9));
    EXPECT_FALSE(Load(l, c.bytes)) << c.what;
    EXPECT_EQ(l.Count(), 0) << c.what;
    EXPECT_TRUE(l.Points.empty()) << c.what;
  }
}

TEST(PolyPointListEx, PensBoundsAndDots)
{
  TPolyPointListEx l;
  // Without strokes the bounds are inside out, so the first point can lower both minimums and
  // raise both maximums.
  EXPECT_EQ(l.StrokeBounds(), TRect(2147483647, 2147483647, -2147483647, -2147483647));
  l.NewStrokeEx(TPoint(10, 10), clRed, 8);
  // The margin is the whole pen width, not half of it: 10 - 8 = 2 and 10 + 8 = 18. The next stroke
  // reaches 32 + 2 = 34 and 41 + 2 = 43.
  EXPECT_EQ(l.StrokeBounds(), TRect(2, 2, 18, 18));
  l.NewStrokeEx(TPoint(30, 40), clBlue, 2);
  l.Add(32, 41);
  EXPECT_EQ(l.StrokeBounds(), TRect(2, 2, 34, 43));
  l.Undo();
  EXPECT_EQ(l.StrokeBounds(), TRect(2, 2, 18, 18));
  l.Redo();
  l.NewStrokeEx(TPoint(50, 50), clGreen, 1);
  l.DropDotStroke();  // a click without movement
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.CurrentStroke, 1);
  TPolyPointListEx copy;
  copy.AssignEx(l);
  EXPECT_EQ(copy.PenWidths[1], 2);
  EXPECT_EQ(copy.Points.size(), 3u);

  TBitmap bmp;
  bmp.SetPixelFormat(pf24bit);
  bmp.SetSize(60, 60);
  l.Draw(bmp.Canvas());
  EXPECT_EQ(bmp.Canvas()->Pixels(31, 40), clBlue);
}

TEST(RectangleList, HighlightRecoloursThePaperOnly)
{
  TBitmap src;
  src.SetPixelFormat(pf24bit);
  src.SetSize(40, 20);
  src.Canvas()->Brush()->SetColor(clWhite);
  src.Canvas()->FillRect(TRect(0, 0, 40, 20));
  src.Canvas()->SetPixels(12, 5, clBlack);  // "ink" inside the rectangle
  src.Canvas()->SetPixels(3, 5, RGB(250, 250, 250));  // close to the paper
  TRectangleList l;
  l.AutoBackColor = true;
  l.AddRectangle(TRect(15, 10, 2, 2), clYellow);  // corners in any order
  l.Draw(src.Canvas(), src.Canvas());
  EXPECT_EQ(src.Canvas()->Pixels(2, 2), clYellow);
  EXPECT_EQ(src.Canvas()->Pixels(15, 10), clYellow);  // right and bottom edges included
  EXPECT_EQ(src.Canvas()->Pixels(3, 5), clYellow);
  EXPECT_EQ(src.Canvas()->Pixels(12, 5), clBlack);
  EXPECT_EQ(src.Canvas()->Pixels(16, 10), clWhite);
  l.Undo();  // an undone rectangle is not drawn
  // Adding drops the undone yellow rectangle for good, which is why Count ends at 1.
  l.AddRectangle(TRect(20, 0, 30, 5), clRed);
  l.BackColor = clWhite;
  l.AutoBackColor = false;
  l.Draw(src.Canvas(), src.Canvas());
  EXPECT_EQ(src.Canvas()->Pixels(25, 3), clRed);
  EXPECT_EQ(l.Count(), 1);
}
