#pragma once
// Inside of TBitmap, for the gfx sources.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"

#include <QImage>
#include <memory>

struct BitmapCanvasTarget : CanvasTarget {
  explicit BitmapCanvasTarget(TBitmap& b) : bitmap(b) {}
  QPaintDevice* BeginPaint() override;
  void EndPaint() override;
  QImage* PixelImage() override;
  TBitmap& bitmap;
  QImage work;        // indexed bitmaps are painted through a 32-bit copy
  bool usingWork = false;
};

struct TBitmap::Impl {
  QImage image;
  TPixelFormat format = pfDevice;
  TColor transparentColor = clDefault;
  TTransparentMode transparentMode = tmAuto;
  std::unique_ptr<BitmapCanvasTarget> target;
  std::unique_ptr<TCanvas> canvas;
};

// The image format that holds a pixel format's rows byte for byte as Windows holds them.
QImage::Format ImageFormatOf(TPixelFormat pf);
// The colour table a new indexed bitmap starts with.
QVector<QRgb> DefaultColorTable(TPixelFormat pf);
