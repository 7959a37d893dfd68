/*
 * Builds a bitmap the caller owns and reads single pixels back; the white comes from TBitmap
 * itself, as nothing here paints.
 */
#pragma once
// Small bitmaps for the drawing tests.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <memory>

inline std::unique_ptr<TBitmap> WhiteBitmap(int w, int h, TPixelFormat pf = pf24bit)
{
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf);
  b->SetSize(w, h);
  return b;
}

inline TColor Px(TBitmap& b, int x, int y) { return b.Canvas()->Pixels(x, y); }
