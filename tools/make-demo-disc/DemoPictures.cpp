/*
 * Paints small scenes as plain functions of a pixel position and saves the chosen one as a JPEG.
 * WriteDemoPicture walks the 160 x 120 bitmap and asks Pixel for each colour; Pixel hands the
 * position to the painter of that scene. A painter tests its shapes from front to back and returns
 * at the first hit, so the order of its tests is the stacking order and the background comes last.
 * Nothing is kept between pixels, so a colour depends on the picture and the position alone; y
 * grows downwards.
 */
#include "DemoPictures.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Jpeg.h"

#include <cmath>
#include <exception>

namespace {

const int kWidth = 160;
const int kHeight = 120;

struct TRgb {
  int r, g, b;
};

// Blends from a (t = 0) to b (t = 1) and cuts off fractions. t is not limited here, so callers
// must keep it within 0 to 1: the writer narrows each channel to a byte without a check.
TRgb Mix(TRgb a, TRgb b, double t)
{
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}

bool InCircle(int x, int y, int cx, int cy, int radius)
{
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Distance of a point from the segment (x0, y0)-(x1, y1).
double FromSegment(double x, double y, double x0, double y0, double x1, double y1)
{
  const double dx = x1 - x0, dy = y1 - y0;
  // The point's projection onto the line, held to 0..1 so that beyond an end the distance is to
  // that end. The two ends must differ, or this divides by zero.
  const double t =
      std::fmax(0.0, std::fmin(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

TRgb Morning(int x, int y)
{
  if (y > 88)
    return Mix({96, 168, 72}, {60, 120, 48}, (y - 88) / 32.0);
  // The smaller disc is tested first, so the paler one below shows only as a ring from 18 to 24
  // pixels around the sun.
  if (InCircle(x, y, 112, 46, 18))
    return {255, 214, 64};
  if (InCircle(x, y, 112, 46, 24))
    return {255, 236, 160};
  return Mix({70, 130, 210}, {190, 220, 245}, y / 88.0);
}

TRgb Station(int x, int y)
{
  // Paving of 16 x 8 slabs in two greys: the sum of column and row number is odd for every other
  // slab, as at (32, 104), where 2 + 13 = 15 gives the darker one.
  if (y > 96)
    return (x / 16 + y / 8) % 2 ? TRgb{88, 88, 96} : TRgb{104, 104, 112};
  if (x > 20 && x < 140 && y > 36) {
    const bool window = (x - 28) % 24 < 14 && (y - 46) % 22 < 12 && y < 90 && x < 134;
    return window ? TRgb{250, 236, 150} : TRgb{168, 92, 64};
  }
  if (x > 14 && x < 146 && y > 26 && y <= 36)
    return {60, 60, 70};
  return Mix({150, 190, 230}, {225, 235, 245}, y / 96.0);
}

TRgb Clock(int x, int y)
{
  const int cx = 80, cy = 60;
  if (!InCircle(x, y, cx, cy, 50))
    return {230, 222, 200};
  if (!InCircle(x, y, cx, cy, 45))
    return {40, 60, 110};
  // Half past seven.
  if (FromSegment(x, y, cx, cy, cx + 28 * std::sin(7.5 * M_PI / 6),
                  cy - 28 * std::cos(7.5 * M_PI / 6)) < 3)
    return {20, 20, 20};
  // The minute hand points straight down, at the six.
  if (FromSegment(x, y, cx, cy, cx, cy + 38) < 2)
    return {20, 20, 20};
  // Twelve dots on a circle of radius 39. Sine for x and minus cosine for y put h = 0 at the top,
  // (80, 21), and go on clockwise.
  for (int h = 0; h < 12; ++h)
    if (InCircle(x, y, static_cast<int>(cx + 39 * std::sin(h * M_PI / 6)),
                 static_cast<int>(cy - 39 * std::cos(h * M_PI / 6)), 2))
      return {40, 60, 110};
  return {252, 252, 246};
}

bool InEllipse(int x, int y, int cx, int cy, int rx, int ry)
{
  const double dx = (x - cx) / static_cast<double>(rx), dy = (y - cy) / static_cast<double>(ry);
  return dx * dx + dy * dy <= 1.0;
}

// Even-odd rule over a closed polygon.
bool InPolygon(double x, double y, const double (*points)[2], int count)
{
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const double xi = points[i][0], yi = points[i][1], xj = points[j][0], yj = points[j][1];
    // An edge counts when its ends lie on different sides of the row and it crosses to the right
    // of the point. The first test also rules out level edges, so the division never meets yj ==
    // yi, and a corner exactly on the row is not counted twice by an edge pair passing through it.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
      inside = !inside;
  }
  return inside;
}

TRgb Sky(int y) { return Mix({110, 170, 235}, {215, 235, 250}, y / 120.0); }

TRgb Sun(int x, int y)
{
  if (InCircle(x, y, 80, 60, 28))
    return {255, 200, 40};
  const double a = std::atan2(y - 60, x - 80);
  const double r = std::hypot(x - 80, y - 60);
  // Twelve rays between radius 34 and 52, each 0.12 radians wide. atan2 can be negative, and fmod
  // would keep the sign and pass the test everywhere on that side, hence the added full turn.
  if (r > 34 && r < 52 && std::fmod(a + 2 * M_PI, M_PI / 6) < 0.12)
    return {255, 170, 30};
  return Sky(y);
}

TRgb Moon(int x, int y)
{
  // A crescent: the disc less a second one shifted up and to the right.
  if (InCircle(x, y, 76, 60, 36) && !InCircle(x, y, 94, 50, 32))
    return {250, 240, 170};
  // Stars scattered by arithmetic instead of random numbers, so they stay put from run to run;
  // (12, 1) is one, as 372 + 17 = 389.
  if ((x * 31 + y * 17) % 389 == 0)
    return {230, 230, 255};
  return Mix({10, 20, 60}, {30, 40, 100}, y / 120.0);
}

TRgb Star(int x, int y)
{
  double points[10][2];
  // Ten corners, 36 degrees apart, alternate between the outer radius 50 and the inner 20. The
  // quarter turn taken off puts the first tip at the top, (80, 14).
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? 20.0 : 50.0;
    const double a = i * M_PI / 5 - M_PI / 2;
    points[i][0] = 80 + r * std::cos(a);
    points[i][1] = 64 + r * std::sin(a);
  }
  if (InPolygon(x, y, points, 10))
    return {255, 220, 50};
  return Mix({20, 30, 90}, {60, 50, 130}, y / 120.0);
}

TRgb Tree(int x, int y)
{
  if (y > 100)
    return {90, 160, 70};
  // The trunk comes before the crown, which reaches down to y = 78 and would otherwise hide its
  // upper part.
  if (x >= 72 && x <= 88 && y > 60)
    return {120, 80, 40};
  if (InCircle(x, y, 80, 44, 34) || InCircle(x, y, 58, 58, 20) || InCircle(x, y, 102, 58, 20))
    return {40, 140, 50};
  return Sky(y);
}

TRgb Fish(int x, int y)
{
  const double tail[3][2] = {{40, 60}, {14, 36}, {14, 84}};
  // The eye lies inside the body, so it has to be tested first.
  if (InCircle(x, y, 110, 52, 5))
    return {20, 20, 20};
  if (InEllipse(x, y, 90, 60, 50, 28) || InPolygon(x, y, tail, 3))
    return {250, 130, 40};
  return Mix({60, 140, 210}, {20, 70, 150}, y / 120.0);
}

TRgb Apple(int x, int y)
{
  const double leaf = FromSegment(x, y, 84, 22, 104, 14);
  if (x >= 78 && x <= 82 && y >= 14 && y < 32)
    return {110, 70, 30};
  if (leaf < 5)
    return {60, 160, 50};
  if (InCircle(x, y, 68, 70, 34) || InCircle(x, y, 92, 70, 34))
    return InCircle(x, y, 62, 58, 8) ? TRgb{250, 150, 150} : TRgb{210, 30, 30};
  return {245, 240, 225};
}

TRgb House(int x, int y)
{
  const double roof[3][2] = {{30, 56}, {80, 16}, {130, 56}};
  if (y > 104)
    return {90, 160, 70};
  if (InPolygon(x, y, roof, 3))
    return {170, 50, 40};
  // Door and window are tested inside the wall's branch, ahead of the wall's own colour.
  if (x >= 40 && x <= 120 && y >= 56) {
    if (x >= 72 && x <= 88 && y >= 76)
      return {110, 70, 30};
    if (x >= 50 && x <= 64 && y >= 66 && y <= 80)
      return {180, 220, 250};
    return {240, 220, 170};
  }
  return Sky(y);
}

TRgb Boat(int x, int y)
{
  const double hull[4][2] = {{24, 78}, {136, 78}, {118, 98}, {42, 98}};
  const double sail[3][2] = {{84, 14}, {84, 72}, {126, 72}};
  if (InPolygon(x, y, hull, 4))
    return {130, 80, 40};
  if (InPolygon(x, y, sail, 3))
    return {250, 250, 250};
  if (x >= 80 && x <= 83 && y >= 12 && y <= 78)
    return {90, 60, 30};
  // The water starts at y = 91 while the hull reaches down to 98, so the boat sits in it.
  if (y > 90)
    return Mix({40, 110, 190}, {20, 60, 130}, (y - 90) / 30.0);
  return Sky(y);
}

TRgb Pixel(TDemoPicture picture, int x, int y)
{
  switch (picture) {
  case dpMorning: return Morning(x, y);
  case dpStation: return Station(x, y);
  case dpClock: return Clock(x, y);
  case dpSun: return Sun(x, y);
  case dpMoon: return Moon(x, y);
  case dpStar: return Star(x, y);
  case dpTree: return Tree(x, y);
  case dpFish: return Fish(x, y);
  case dpApple: return Apple(x, y);
  case dpHouse: return House(x, y);
  case dpBoat: return Boat(x, y);
  }
  return {0, 0, 0};
}

}  // namespace

bool WriteDemoPicture(TDemoPicture picture, const AnsiString& fileName)
{
  try {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      auto* row = static_cast<TRGBTriple*>(bitmap.ScanLine(y));
      for (int x = 0; x < kWidth; ++x) {
        const TRgb c = Pixel(picture, x, y);
        // The row stores blue, green, red, the reverse of TRgb's order.
        row[x] = {static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.g),
                  static_cast<std::uint8_t>(c.r)};
      }
    }
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SetCompressionQuality(80);
    jpeg.Compress();
    jpeg.SaveToFile(fileName);
    return true;
  } catch (const std::exception&) {
    // A failure thrown while drawing, encoding or saving is reported as false and goes no further.
    return false;
  }
}
