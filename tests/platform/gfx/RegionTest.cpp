/*
 * Checks which pixels belong to regions made from polygons, rectangles and ellipses, and how
 * regions combine, move and clip drawing. Membership is tested point by point through handles, or
 * over a whole area for TRegion values. The tests own the handles they create and delete them,
 * also while a canvas still clips by the same shape.
 */
#include "platform/gfx/Region.h"

#include "GfxTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// A five-pointed star drawn in one stroke: its centre is wound twice.
const TPoint kStar[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
}

TEST(Region, PolygonFillRuleDecidesTheCentre)
{
  // Going right from the centre (50, 50), a ray crosses two edges, near x = 66 and x = 76, both
  // running downwards. The winding number is 2, which WINDING fills, but the crossing count is
  // even, which ALTERNATE leaves empty.
  HRGN winding = CreatePolygonRgn(kStar, 5, WINDING);
  HRGN alternate = CreatePolygonRgn(kStar, 5, ALTERNATE);
  struct Case { int x, y; bool inWinding, inAlternate; };
  const Case cases[] = {
    {50, 50, true, false},   // centre
    {50, 15, true, true},    // top point
    {10, 37, true, true},    // left point
    {5, 5, false, false},    // outside
    {50, 88, false, false},  // between the lower points
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PtInRegion(winding, c.x, c.y), c.inWinding) << c.x << "," << c.y;
    EXPECT_EQ(PtInRegion(alternate, c.x, c.y), c.inAlternate) << c.x << "," << c.y;
  }
  EXPECT_TRUE(DeleteObject(winding));
  EXPECT_TRUE(DeleteObject(alternate));
}

TEST(Region, PolygonsFilledTogetherMakeHolesByTheirFillRule)
{
  // Every pixel of a 100 x 100 area agrees, the seams between the polygons included.
  auto same = [](const TRegion& a, const TRegion& b) {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (a.Contains(x, y) != b.Contains(x, y))
          return false;
    return true;
  };
  const TPoint outer[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
  const TPoint sameWay[] = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
  const TPoint otherWay[] = {{30, 30}, {30, 70}, {70, 70}, {70, 30}};
  // Joins the outer square and an inner one into a single point array; counts tells where one ends
  // and the next begins.
  auto two = [&](const TPoint* inner, int fill) {
    std::vector<TPoint> points(outer, outer + 4);
    points.insert(points.end(), inner, inner + 4);
    const int counts[] = {4, 4};
    return TRegion::FromPolyPolygon(points.data(), counts, 2, fill);
  };
  const TRegion box = TRegion::FromPolygon(outer, 4, WINDING);
  const TRegion ring = box.Combined(TRegion::FromPolygon(sameWay, 4, WINDING), RGN_DIFF);
  // Under WINDING the inner square counts 1 - 1 = 0 when it runs against the outer one and becomes
  // a hole, but 1 + 1 = 2 when it runs the same way and stays filled. ALTERNATE counts crossings
  // without direction, so both orders give the ring.
  EXPECT_TRUE(same(two(otherWay, WINDING), ring));
  EXPECT_TRUE(same(two(sameWay, WINDING), box));
  EXPECT_TRUE(same(two(sameWay, ALTERNATE), ring));
  EXPECT_TRUE(same(two(otherWay, ALTERNATE), ring));

  // One polygon alone is what FromPolygon makes; short polygons add nothing.
  const int star[] = {5};
  EXPECT_TRUE(same(TRegion::FromPolyPolygon(kStar, star, 1, WINDING),
                   TRegion::FromPolygon(kStar, 5, WINDING)));
  // The first two points are a polygon without area. The star must still be read from index 2, so
  // a skipped polygon has to move the point position on.
  const TPoint withLine[] = {{0, 0}, {99, 99}, {50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
  const int counts[] = {2, 5};
  EXPECT_TRUE(same(TRegion::FromPolyPolygon(withLine, counts, 2, ALTERNATE),
                   TRegion::FromPolygon(kStar, 5, ALTERNATE)));
  EXPECT_TRUE(TRegion::FromPolyPolygon(withLine, counts, 1, WINDING).Empty());
}

TEST(Region, RectanglesEllipsesAndCombinations)
{
  HRGN r = CreateRectRgn(10, 10, 20, 20);
  EXPECT_TRUE(PtInRegion(r, 10, 10));
  EXPECT_TRUE(PtInRegion(r, 19, 19));
  EXPECT_FALSE(PtInRegion(r, 20, 15));   // right and bottom edges are outside
  EXPECT_FALSE(PtInRegion(r, 15, 20));

  HRGN e = CreateEllipticRgn(0, 0, 40, 20);
  EXPECT_TRUE(PtInRegion(e, 20, 10));
  EXPECT_FALSE(PtInRegion(e, 1, 1));

  // CombineRgn writes into an existing region, so an empty one is made first. Later calls reuse
  // it, and each result replaces the previous content.
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(d, e, r, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(d, 15, 15));
  EXPECT_TRUE(PtInRegion(d, 25, 10));
  // A copy reads just the first source, so the second may be null.
  EXPECT_EQ(CombineRgn(d, r, nullptr, RGN_COPY), SIMPLEREGION);
  TRect box;
  EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
  EXPECT_EQ(box, Rect(10, 10, 20, 20));
  // The box becomes (15, 0, 25, 10), which makes (24, 0) its last column and first row.
  OffsetRgn(d, 5, -10);
  EXPECT_TRUE(PtInRegion(d, 24, 0));
  HRGN far = CreateRectRgn(50, 50, 60, 60);
  EXPECT_EQ(CombineRgn(d, r, far, RGN_AND), NULLREGION);
  EXPECT_FALSE(PtInRegion(nullptr, 0, 0));
  DeleteObject(far);
  DeleteObject(r);
  DeleteObject(e);
  DeleteObject(d);
}

TEST(Region, ClippingLimitsDrawing)
{
  auto b = WhiteBitmap(100, 100);
  TCanvas* c = b->Canvas();
  HRGN star = CreatePolygonRgn(kStar, 5, ALTERNATE);
  EXPECT_EQ(SelectClipRgn(c->Handle(), star), COMPLEXREGION);
  TRect box;
  GetRgnBox(star, &box);
  DeleteObject(star);   // the canvas keeps its own copy
  EXPECT_EQ(box.Left, 2);
  EXPECT_EQ(box.Right, 97);
  EXPECT_EQ(c->ClipRect(), box);
  c->Brush()->SetColor(clRed);
  // The fill covers the whole bitmap, so any white left afterwards is due to the clip.
  c->FillRect(Rect(0, 0, 100, 100));
  EXPECT_EQ(Px(*b, 50, 15), clRed);
  EXPECT_EQ(Px(*b, 5, 5), CLR_INVALID);   // outside the clip, nothing can be read
  SelectClipRgn(c->Handle(), nullptr);
  EXPECT_EQ(Px(*b, 5, 5), clWhite);
  EXPECT_EQ(Px(*b, 50, 50), clWhite);      // the hole of the alternate star
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 100, 100));
}
