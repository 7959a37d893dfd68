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
  const double t =
      std::fmax(0.0, std::fmin(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

TRgb Morning(int x, int y)
{
  if (y > 88)
    return Mix({96, 168, 72}, {60, 120, 48}, (y - 88) / 32.0);
  if (InCircle(x, y, 112, 46, 18))
    return {255, 214, 64};
  if (InCircle(x, y, 112, 46, 24))
    return {255, 236, 160};
  return Mix({70, 130, 210}, {190, 220, 245}, y / 88.0);
}

TRgb Station(int x, int y)
{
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
  if (FromSegment(x, y, cx, cy, cx, cy + 38) < 2)
    return {20, 20, 20};
  for (int h = 0; h < 12; ++h)
    if (InCircle(x, y, static_cast<int>(cx + 39 * std::sin(h * M_PI / 6)),
                 static_cast<int>(cy - 39 * std::cos(h * M_PI / 6)), 2))
      return {40, 60, 110};
  return {252, 252, 246};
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
        const TRgb c = picture == dpMorning   ? Morning(x, y)
                       : picture == dpStation ? Station(x, y)
                                              : Clock(x, y);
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
    return false;
  }
}
