#pragma once
// The bridge between the drawing classes and Qt, for the widget layer and for tests. Only code that
// already works with Qt includes this header.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPaintDevice;

QColor ToQColor(TColor color);       // system colours resolved; clNone becomes transparent
TColor FromQColor(const QColor& color);

// The installed family that draws a Windows face name: the alias table first, then the name itself
// when it is installed, else a Japanese or a Western default by charset.
QString FontFamilyFor(const AnsiString& windowsName, int charset = DEFAULT_CHARSET);
// A QFont sized in pixels (Height at the font's PixelsPerInch), so drawing does not depend on the
// screen's resolution.
QFont ToQFont(const TFont& font);
// The text with a line break where each line drawn at this width ends: between words, or inside a
// word that is wider than the line, between two of its characters. Access-key marks ("&") take no
// room when mnemonics is set. Lines already fitting are left as they are.
QString WrapForWidth(const QString& text, const QFont& font, int width, bool mnemonics);
// A text of several lines breaks them at a carriage return, a line feed and the pair of them
// alike; the text with each of those as one line feed, the break Qt draws.
QString LineFeedsOnly(const QString& text);

// What a canvas draws on when no painter is given: BeginPaint returns the device for one drawing
// operation, EndPaint closes it. A target with an image also answers pixel reads.
class CanvasTarget {
public:
  virtual ~CanvasTarget() = default;
  virtual QPaintDevice* BeginPaint() = 0;
  virtual void EndPaint() {}
  virtual QImage* PixelImage() { return nullptr; }
};

// A canvas draws through the given painter (a widget's paint event) until it is given nullptr;
// the painter's own state is restored after every operation.
void SetCanvasPainter(TCanvas& canvas, QPainter* painter);
void SetCanvasTarget(TCanvas& canvas, CanvasTarget* target);
// Draws an image (its alpha respected) at a point of the canvas.
void DrawImage(TCanvas& canvas, int x, int y, const QImage& image);

// The image behind a bitmap (its format follows PixelFormat) and a bitmap made from an image.
const QImage& BitmapImage(const TBitmap& bitmap);
void SetBitmapImage(TBitmap& bitmap, const QImage& image);  // pf32bit, or pf24bit if opaque RGB888
