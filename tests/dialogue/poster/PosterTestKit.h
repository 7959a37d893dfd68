#pragma once
// Small pictures for the poster's tests: a bitmap of given colours, its pixels read back, and a
// host form with a poster panel and a material box.
#include "dialogue/poster/BitmapRoutines.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <cstdint>
#include <cstring>
#include <string>

// A 32-bit picture filled with back, with the rectangle r (right and bottom exclusive) in fore.
inline void PaintPicture(TBitmap& b, int w, int h, TColor back, const TRect& r = TRect(),
                         TColor fore = clRed)
{
  b.SetSize(0, 0);
  b.SetPixelFormat(pf32bit);
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint32_t*>(b.ScanLine(y));
    for (int x = 0; x < w; ++x) {
      const bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      row[x] = ColorToPixel(in ? fore : back) | 0xFF000000u;
    }
  }
}

// The pixel word without its top byte.
inline std::uint32_t PixelOf(TBitmap& b, int x, int y)
{
  return static_cast<const std::uint32_t*>(static_cast<const TBitmap&>(b).ScanLine(y))[x] &
         0xFFFFFF;
}

inline std::string PixelBytes(TBitmap& b)
{
  std::string out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const std::uint32_t p = PixelOf(b, x, y);
      out.append(reinterpret_cast<const char*>(&p), 4);
    }
  return out;
}
