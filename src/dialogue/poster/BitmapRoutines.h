#pragma once
// The per-pixel routines of the poster's pictures, all on 32-bit scan lines: transposition, the
// keystone taper, and the bounds of a picture's content.
#include "platform/gfx/Colors.h"
#include "platform/gfx/Types.h"

#include <cstdint>

class TBitmap;

// The 32-bit pixel word (blue, green, red from the low byte up) of a colour.
std::uint32_t ColorToPixel(TColor c);

// Mirrors the bitmap about its main diagonal (made 32-bit); nothing for a width or height of 0.
// Applying it twice gives the bitmap back.
void TransposeBitmap(TBitmap* Bitmap);
// Horizontal keystone: the left edge stays, the bottom row becomes A pixels longer (A below 0
// shortens it, down to a row of 1 pixel). Nothing for A = 0 or an empty bitmap.
void TaperBitmap(TBitmap* Bitmap, int A);
// TaperBitmap by A across, then by B down (through the transposed bitmap).
void TaperBitmapXY(TBitmap* Bitmap, int A, int B);
// The first row (0 .. height - 2) holding a pixel other than Key, else height - 1.
int ContentTopRow(TBitmap* Bitmap, std::uint32_t Key);
// The last row holding a pixel other than Key, else -1.
int ContentBottomRow(TBitmap* Bitmap, std::uint32_t Key);
// The rectangle holding every pixel other than the transparent colour (the bitmap is made 32-bit);
// empty (all zero) when there is none.
TRect ContentBounds(TBitmap* Bitmap);
// Dest becomes the content of Source (empty when there is none).
void TrimToContent(TBitmap* Source, TBitmap* Dest);
