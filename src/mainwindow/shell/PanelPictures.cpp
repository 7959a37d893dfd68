/*
 * Computes each panel picture pixel by pixel from arithmetic alone, reading no image file.
 * PaintPanelPicture walks the bitmap and asks PixelOf for a colour; PixelOf picks a recipe by
 * number and builds it from the paper, metal, hue and mixing helpers, with Noise as the grain.
 * Colours stay doubles on a 0 to 255 scale and may overshoot it until Byte clamps them. Nothing is
 * kept between calls, so a pixel depends only on the number, its position and the bitmap's size.
 */
#include "mainwindow/shell/PanelPictures.h"

#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct Rgb {
  double r, g, b;
};

// A small fixed noise, so that every run paints the same bytes.
double Noise(int x, int y, unsigned seed)
{
  // Unsigned 32-bit arithmetic wraps on overflow by definition; with signed integers the same
  // products would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 65535.0;  // 0..1
}

Rgb Mix(Rgb a, Rgb b, double t)
{
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double f)
{
  return {c.r * f, c.g * f, c.b * f};
}

// A brushed-metal strip: bright and dark bands across the strip's direction, with fine grain.
Rgb Metal(Rgb base, double along, double across, int x, int y, unsigned seed)
{
  // The cosine runs one and a half periods over the strip, and the factor stays within 0.48 to
  // 1.08.
  const double band =
      0.78 + 0.22 * std::cos(across * 6.2831853 * 1.5) + 0.08 * std::sin(across * 40.0);
  const double grain = 0.96 + 0.05 * Noise(static_cast<int>(along * 7), y * 131 + x, seed);
  return Scale(base, band * grain);
}

// Japanese paper: a light ground with long soft fibres.
Rgb Paper(Rgb base, int x, int y, unsigned seed)
{
  const double speck = Noise(x, y, seed);
  // Integer division gives one noise value to a cell 9 pixels wide and 2 high, which makes the
  // fibres long. The shifted seed keeps them apart from the specks.
  const double fibre = Noise(x / 9, y / 2, seed + 7) > 0.93 ? 0.93 : 1.0;
  return Scale(base, (0.95 + 0.07 * speck) * fibre);
}

// Takes h from 0 to 1 round the colour circle. The floor of 0.55 keeps it pale: h = 0 gives (255,
// 140.25, 140.25), a light red.
Rgb Hue(double h)
{
  const double r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0, 1.0);
  const double g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0, 1.0);
  const double b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0, 1.0);
  return {255 * (0.55 + 0.45 * r), 255 * (0.55 + 0.45 * g), 255 * (0.55 + 0.45 * b)};
}

Rgb PixelOf(int number, int x, int y, int w, int h)
{
  // u and v run from 0 to 1; the lower bound of 1 avoids dividing by zero on a bitmap one pixel
  // wide or high.
  const double u = static_cast<double>(x) / std::max(1, w - 1);
  const double v = static_cast<double>(y) / std::max(1, h - 1);
  const Rgb gold{232, 205, 120}, blue{90, 140, 205}, grey{200, 204, 210};
  switch (number) {
  case 1:
    return Paper({236, 234, 228}, x, y, 1);
  case 2:
    return Metal(gold, u, v, x, y, 2);
  case 3:
    return Metal(blue, u, v, x, y, 3);
  case 4:
    return Metal(grey, u, v, x, y, 4);
  case 5:
    // Numbers 5 to 7 swap u and v, so the bands change from left to right instead of from top to
    // bottom.
    return Metal(grey, v, u, x, y, 5);
  case 6:
    return Metal(gold, v, u, x, y, 6);
  case 7:
    return Metal(blue, v, u, x, y, 7);
  case 8:
    return Paper({186, 228, 180}, x, y, 8);
  case 9:
    return Mix(Hue(std::fmod(u + 0.15 * v, 1.0)), {255, 255, 255}, 0.15);
  case 10: {
    const double ring = std::sin((y + 6 * std::sin(x / 23.0)) / 3.2) * 0.5 + 0.5;
    return Scale(Mix({196, 140, 82}, {150, 98, 52}, ring), 0.95 + 0.05 * Noise(x, y, 10));
  }
  case 11: {
    const double twill = ((x + y) / 2) % 3 == 0 ? 0.88 : 1.0;
    return Scale({110, 160, 200}, twill * (0.92 + 0.1 * Noise(x, y, 11)));
  }
  case 12:
    return Mix({255, 236, 90}, {246, 140, 40},
               std::pow(v, 1.4) * (0.85 + 0.15 * Noise(x / 3, y, 12)));
  case 13:
    return Paper({236, 222, 196}, x, y, 13);
  case 14:
    return Metal({214, 218, 226}, u, v * 0.6, x, y, 14);
  default:
    return {0, 0, 0};
  }
}

std::uint8_t Byte(double c)
{
  // Clamping comes first because converting an out-of-range double to a byte is undefined.
  return static_cast<std::uint8_t>(std::clamp(c, 0.0, 255.0));
}

}  // namespace

void PaintPanelPicture(int Number, TBitmap& Bitmap)
{
  if (Number < 1 || Number >= PanelPictureCount)
    return;
  if (Bitmap.Empty())
    Bitmap.SetSize(256, 96);
  Bitmap.SetPixelFormat(pf24bit);
  const int w = Bitmap.Width(), h = Bitmap.Height();
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(Bitmap.ScanLine(y));
    for (int x = 0; x < w; ++x) {
      const Rgb c = PixelOf(Number, x, y, w, h);
      // A 24-bit bitmap row stores blue, green, red.
      row[3 * x] = Byte(c.b);
      row[3 * x + 1] = Byte(c.g);
      row[3 * x + 2] = Byte(c.r);
    }
  }
}
