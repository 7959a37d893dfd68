/*
 * Reworks bitmaps pixel by pixel: it flips them about the diagonal, stretches rows progressively
 * into a keystone, and finds or cuts out the part that differs from the transparent colour. The
 * vertical taper reuses the horizontal one between two transpositions, and trimming copies the
 * rectangle that the bounds search returns. Scan lines are read as 32-bit words, so a bitmap has
 * to be in pf32bit before its rows are touched.
 */
#include "dialogue/poster/BitmapRoutines.h"

#include "foundation/pictures/Geometry.h"
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Comparisons drop the top byte, so a pixel matches the key whatever its alpha.
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

std::uint32_t* Row(TBitmap* b, int y)
{
  return static_cast<std::uint32_t*>(b->ScanLine(y));
}

// A bitmap of the size, 32-bit, its old pixels dropped (no copy of what it held).
void Fresh32(TBitmap* b, int w, int h)
{
  b->SetSize(0, 0);
  b->SetPixelFormat(pf32bit);
  b->SetSize(w, h);
}

bool RowHasContent(const std::uint32_t* row, int w, std::uint32_t key)
{
  for (int x = 0; x < w; ++x)
    if ((row[x] & kRgbMask) != key)
      return true;
  return false;
}

}  // namespace

// Swaps the red and blue bytes: pure red, 0x0000FF as a colour, becomes 0xFF0000 as a pixel.
std::uint32_t ColorToPixel(TColor c)
{
  const std::uint32_t v = static_cast<std::uint32_t>(ColorToRGB(c));
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

void TransposeBitmap(TBitmap* Bitmap)
{
  if (!Bitmap || Bitmap->Width() == 0 || Bitmap->Height() == 0)
    return;
  Bitmap->SetPixelFormat(pf32bit);
  const int w = Bitmap->Width(), h = Bitmap->Height();
  // The pixels are saved first because Fresh32 discards them. With w = 3, the old pixel at x = 2,
  // y = 1 sits at index 5 and lands in row 2, column 1.
  std::vector<std::uint32_t> old(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(&old[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], Row(Bitmap, y),
                static_cast<std::size_t>(w) * 4);
  Fresh32(Bitmap, h, w);
  // Blocks keep both the reads and the writes within the cache.
  constexpr int kBlock = 64;
  for (int y0 = 0; y0 < w; y0 += kBlock)
    for (int x0 = 0; x0 < h; x0 += kBlock)
      for (int y = y0; y < std::min(w, y0 + kBlock); ++y) {
        std::uint32_t* out = Row(Bitmap, y);
        for (int x = x0; x < std::min(h, x0 + kBlock); ++x)
          out[x] = old[static_cast<std::size_t>(x) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(y)];
      }
}

void TaperBitmap(TBitmap* Bitmap, int A)
{
  if (!Bitmap || A == 0 || Bitmap->Width() == 0 || Bitmap->Height() == 0)
    return;
  TBitmap copy;
  copy.Assign(*Bitmap);
  const int w = copy.Width(), h = copy.Height();
  // Keeps w + A at 1 or more: for w = 10, A = -20 becomes -9.
  A = std::max(A, 1 - w);
  copy.SetPixelFormat(pf32bit);
  const std::uint32_t fill = ColorToPixel(copy.TransparentColor()) | 0xFF000000u;
  const int wn = std::max(w, w + A);
  Fresh32(Bitmap, wn, h);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* src =
        static_cast<const std::uint32_t*>(static_cast<const TBitmap&>(copy).ScanLine(y));
    std::uint32_t* out = Row(Bitmap, y);
    // This equals h + A * y / w, and h / e is the source step per output pixel. For w = 100, h =
    // 50, A = 20, row 25 gives e = 55 and a step of about 0.91, so 100 pixels spread over about
    // 110.
    double e = static_cast<double>(w + A) * y / w + h - y;
    if (std::fabs(e) < 0.05)
      e = 0.05;
    double u = 0;
    for (int k = 0; k < wn; ++k) {
      const int x = RoundHalfUp(u + 0.5);
      out[k] = x >= 0 && x < w ? src[x] : fill;
      u = k * static_cast<double>(h) / e;
    }
  }
}

void TaperBitmapXY(TBitmap* Bitmap, int A, int B)
{
  if (A != 0)
    TaperBitmap(Bitmap, A);
  if (B != 0) {
    TransposeBitmap(Bitmap);
    TaperBitmap(Bitmap, B);
    TransposeBitmap(Bitmap);
  }
}

int ContentTopRow(TBitmap* Bitmap, std::uint32_t Key)
{
  const int h = Bitmap->Height(), w = Bitmap->Width();
  Key &= kRgbMask;
  for (int y = 0; y < h - 1; ++y)
    if (RowHasContent(Row(Bitmap, y), w, Key))
      return y;
  return h - 1;
}

int ContentBottomRow(TBitmap* Bitmap, std::uint32_t Key)
{
  const int w = Bitmap->Width();
  Key &= kRgbMask;
  for (int y = Bitmap->Height() - 1; y >= 0; --y)
    if (RowHasContent(Row(Bitmap, y), w, Key))
      return y;
  return -1;
}

TRect ContentBounds(TBitmap* Bitmap)
{
  if (!Bitmap || Bitmap->Width() == 0 || Bitmap->Height() == 0)
    return TRect();
  Bitmap->SetPixelFormat(pf32bit);
  const std::uint32_t key = ColorToPixel(Bitmap->TransparentColor()) & kRgbMask;
  // The bottom is searched first because only its -1 reveals a blank picture; ContentTopRow gives
  // h - 1 for both a blank one and content in the last row.
  const int bottom = ContentBottomRow(Bitmap, key);
  if (bottom < 0)
    return TRect();
  TRect r;
  r.Top = ContentTopRow(Bitmap, key);
  r.Bottom = bottom + 1;
  // Columns scanned in place, as the rows of the transposed picture would be.
  const int w = Bitmap->Width(), h = Bitmap->Height();
  // Each row scans only columns outside the bounds found so far. Once left is 4 and right is 6,
  // later rows test just 0 to 3 and 7 upwards.
  int left = w - 1, right = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = Row(Bitmap, y);
    for (int x = 0; x < std::min(left, w - 1); ++x)
      if ((row[x] & kRgbMask) != key) {
        left = x;
        break;
      }
    for (int x = w - 1; x > right; --x)
      if ((row[x] & kRgbMask) != key) {
        right = x;
        break;
      }
  }
  r.Left = left;
  r.Right = right + 1;
  return r;
}

// Source and Dest must be different bitmaps, since Dest is wiped before the copy. ContentBounds
// has already made Source 32-bit, which the row copy relies on.
void TrimToContent(TBitmap* Source, TBitmap* Dest)
{
  const TRect r = ContentBounds(Source);
  Fresh32(Dest, r.Width(), r.Height());
  Dest->SetTransparentColor(Source->TransparentColor());
  for (int y = 0; y < r.Height(); ++y)
    std::memcpy(Row(Dest, y), Row(Source, r.Top + y) + r.Left,
                static_cast<std::size_t>(r.Width()) * 4);
}
