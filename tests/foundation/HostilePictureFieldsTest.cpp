// Damaged and hostile picture-field files: coordinates outside a sane range refuse the file, and
// regions and cut-outs are made only as large as the picture or the area they serve, whatever
// the polygons claim.
#include "foundation/pictures/ImageFieldList.h"
#include "foundation/pictures/ImageFieldPicture.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Region.h"
#include "support/Mutations.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TPolyPointList Square(int x, int y, int size)
{
  TPolyPointList l;
  l.NewStroke(TPoint(x, y));
  l.Add(x + size, y);
  l.Add(x + size, y + size);
  l.Add(x, y + size);
  return l;
}

TPolyPointList Triangle(int x, int y, int size)
{
  TPolyPointList l;
  l.NewStroke(TPoint(x, y));
  l.Add(x + size, y);
  l.Add(x, y + size);
  return l;
}

void RedPicture(TBitmap& b, int w, int h)
{
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(RGB(255, 0, 0));
  b.Canvas()->FillRect(TRect(0, 0, w, h));
}

class HostilePictureFields : public ::testing::Test {
protected:
  TestRoot root;
  const AnsiString picture = "C:\\pics\\a.bmp";
  const AnsiString data = "C:\\pics\\a.ifp";
  void SetUp() override { WriteHostBytes(root.DriveC() + "/pics/a.bmp", "x"); }
  std::string Host(const char* name) { return root.DriveC() + "/pics/" + name; }
};

TEST_F(HostilePictureFields, CoordinatesFarOutsideAnyPictureRefuseTheFile)
{
  for (int far : {kMaxStrokeCoordinate + 1, -kMaxStrokeCoordinate - 1, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(far);
    TFieldList list;
    list.Add(Triangle(1, 1, 5));
    list.Items(0)->Strokes()->Points[1].x = far;
    const std::string bytes = list.SaveToBytes(picture);
    WriteHostBytes(Host("a.ifp"), bytes);
    TFieldList read;
    AnsiString reason;
    EXPECT_FALSE(read.LoadFromFile(data, picture, reason));
    EXPECT_EQ(read.Count(), 0);
    TPolyPointList polys;
    ReadFieldPolygons(picture, data, 0, &polys);
    EXPECT_EQ(polys.Count(), 0);
  }
  // At the edge of the range the file reads.
  TFieldList list;
  list.Add(Triangle(-kMaxStrokeCoordinate, -kMaxStrokeCoordinate, 2 * kMaxStrokeCoordinate));
  WriteHostBytes(Host("a.ifp"), list.SaveToBytes(picture));
  TFieldList read;
  AnsiString reason;
  EXPECT_TRUE(read.LoadFromFile(data, picture, reason));
}

TEST_F(HostilePictureFields, RegionsAndCutOutsStayWithinThePicture)
{
  // Fields far larger than their picture, as a field file may hold them.
  const TPolyPointList big = Square(-kMaxStrokeCoordinate, -kMaxStrokeCoordinate, 2 * kMaxStrokeCoordinate);
  const TPolyPointList wide = Square(-3000, -3000, 6000);
  TBitmap source;
  RedPicture(source, 40, 30);
  for (int margin : {-2, -1, 0, 5, 2147483647}) {
    for (const TPolyPointList* l : {&big, &wide}) {
      SCOPED_TRACE(margin);
      RunBounds run;
      run.Start();
      TBitmap cut;
      ExtractFieldImage(&source, &cut, l->Points, l->StrokeCounts, margin);
      EXPECT_TRUE(run.Within(0, 0, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
      EXPECT_LE(cut.Width(), 40);
      EXPECT_LE(cut.Height(), 30);
      EXPECT_GT(cut.Width(), 0);
      // The picture lies wholly inside the field: its pixels keep their colour.
      EXPECT_EQ(cut.Canvas()->Pixels(cut.Width() - 1, 0), RGB(255, 0, 0));
    }
  }
  // A hit test makes only the point's neighbourhood of the region.
  RunBounds run;
  run.Start();
  const TRect around(9, 9, 12, 12);
  EXPECT_TRUE(PolygonsRegion(big.Points, big.StrokeCounts, 0, 0, &around).Contains(10, 10));
  EXPECT_TRUE(run.Within(0, 0, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
}

TEST(PolygonClipping, KeepsWhatLiesInsideUnderBothRules)
{
  // A square with a hole drawn the other way round, and a self-crossing bow tie, cut to a window
  // across them: inside the window the clipped region is the region.
  const TAryPoint points = {{0, 0},   {40, 0},  {40, 40}, {0, 40},  {10, 10}, {10, 30},
                            {30, 30}, {30, 10}, {50, 0},  {90, 40}, {90, 0},  {50, 40}};
  const TAryInteger counts = {4, 4, 4};
  const TRect window(5, 5, 70, 25);
  const TRegion whole = PolygonsRegion(points, counts);
  const TRegion clipped = PolygonsRegion(points, counts, 0, 0, &window);
  for (int y = window.Top; y < window.Bottom; ++y)
    for (int x = window.Left; x < window.Right; ++x)
      ASSERT_EQ(clipped.Contains(x, y), whole.Contains(x, y)) << x << "," << y;
  EXPECT_FALSE(clipped.Contains(1, 1));
  EXPECT_TRUE(ClipPolygon(points.data(), 4, TRect(100, 100, 120, 120)).empty());
}

TEST_F(HostilePictureFields, MutatedFieldFilesAreReadOrRefusedWithinBounds)
{
  TFieldList list;
  list.Add(Triangle(3, 4, 20));
  TPolyPointList two = Triangle(1, 1, 10);
  two.NewStroke(TPoint(20, 20));
  two.Add(35, 22);
  two.Add(30, 28);
  two.Add(22, 27);
  list.Add(two);
  list.Items(1)->PropertyText = "Name=face\r\nColor=1\r\n";
  const std::string seed = list.SaveToBytes(picture);
  TBitmap source;
  RedPicture(source, 40, 30);
  const TRect all(0, 0, 40, 30);

  Mutator m(MutationSeed(31008));
  const int rounds = MutationRounds(2000);
  int read = 0;
  for (int round = 0; round < rounds; ++round) {
    std::string bytes = m.Mutate(seed);
    // Mostly with a right total, so that the records are reached.
    if (round % 4 && bytes.size() >= 4)
      for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
    std::remove(Host("a.ifp").c_str());
    WriteHostBytes(Host("a.ifp"), bytes);
    RunBounds run;
    run.Start();
    try {
      TFieldList fields;
      AnsiString reason;
      if (fields.LoadFromFile(data, picture, reason)) {
        ++read;
        for (int i = 0; i < fields.Count(); ++i) {
          const TPolyPointList* s = fields.Items(i)->Strokes();
          PolygonsRegion(s->Points, s->StrokeCounts, 0, 0, &all).Contains(5, 5);
          for (int margin : {-2, -1, 3}) {
            TBitmap cut;
            ExtractFieldImage(&source, &cut, s->Points, s->StrokeCounts, margin);
            ASSERT_LE(cut.Width(), 40);
          }
        }
      }
      TPolyPointList polys;
      ReadFieldPolygons(picture, data, 1, &polys);
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(bytes.size(), 64, 0)) << "round " << round << ": " << run.Memory() << " bytes, "
                                                 << run.Ms() << " ms";
  }
  EXPECT_GT(read, rounds / 20);
  EXPECT_LT(read, rounds);
}

}  // namespace
