#pragma once
// A drawing surface as the class library offers it: a pen, a brush and a font, and the GDI-style
// operations (right and bottom edges exclusive, text at its top-left corner, Shift-JIS text). A
// canvas draws on a bitmap, or on a widget while the widget paints (see QtGfx.h).
#include "platform/classes/Object.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/PenBrush.h"
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <vector>

class TGraphic;
class TRegion;

// Raster operations of CopyRect.
using TCopyMode = int;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// What GetPixel answers outside the surface or its clipping.
constexpr TColor CLR_INVALID = static_cast<TColor>(0xFFFFFFFFu);

enum TFillMode { fmAlternate, fmWinding };

class TCanvas;
using HDC = TCanvas*;

class TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont* Font() { return &font_; }
  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  void SetFont(const TFont* f) { font_.Assign(*f); }
  void SetPen(const TPen* p) { pen_.Assign(*p); }
  void SetBrush(const TBrush* b) { brush_.Assign(*b); }
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(const TPoint& p) { penPos_ = p; }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode m) { copyMode_ = m; }
  // Polygons fill by this rule (the device's default is alternate, as in Windows).
  TFillMode PolyFillMode() const { return fillMode_; }
  void SetPolyFillMode(TFillMode m) { fillMode_ = m; }

  HDC Handle() { return this; }
  bool HandleAllocated() const;  // true while the canvas has something to draw on
  void Lock() {}
  void Unlock() {}

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  void Polygon(const TPoint* points, int count);
  void Polygon(const std::vector<TPoint>& points) { Polygon(points.data(), static_cast<int>(points.size())); }
  void Polyline(const TPoint* points, int count);
  void Polyline(const std::vector<TPoint>& points) { Polyline(points.data(), static_cast<int>(points.size())); }
  // The ellipse in (x1,y1)-(x2,y2), counter-clockwise from the ray towards (x3,y3) to the ray
  // towards (x4,y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void DrawFocusRect(const TRect& r);

  // Text is Shift-JIS. With a solid brush the text's cell is filled with the brush colour.
  void TextOut(int x, int y, const AnsiString& text);
  void TextRect(const TRect& r, int x, int y, const AnsiString& text);
  int TextWidth(const AnsiString& text);
  int TextHeight(const AnsiString& text);
  TSize TextExtent(const AnsiString& text);

  // A rectangle with Right < Left (or Bottom < Top) draws the picture mirrored.
  void Draw(int x, int y, const TGraphic* graphic);
  void StretchDraw(const TRect& r, const TGraphic* graphic);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  // The bounds of what may be drawn: the clipping region's box, else the whole surface.
  TRect ClipRect();
  // Limits drawing to the region (copied); nullptr removes the limit.
  void SetClipRegion(const TRegion* region);
  const TRegion* ClipRegion() const { return clip_.get(); }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

  struct Impl;
  Impl& Internal() { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
  TFont font_;
  TPen pen_;
  TBrush brush_;
  TPoint penPos_;
  TCopyMode copyMode_ = cmSrcCopy;
  TFillMode fillMode_ = fmAlternate;
  std::unique_ptr<TRegion> clip_;
};

// Formatted text in a rectangle, as Windows' DrawText: count -1 takes the whole text; returns the
// height of the text drawn (or measured, with DT_CALCRECT, which also sets rect's size).
enum : unsigned {
  DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_END_ELLIPSIS = 0x8000,
};
int DrawText(HDC dc, const AnsiString& text, int count, TRect* rect, unsigned format);

// Copies the source rectangle onto the parallelogram whose upper-left, upper-right and lower-left
// corners are points[0..2] (turned, slanted or mirrored as they say). False when the source canvas
// has no pixels to read.
bool PlgBlt(HDC dest, const TPoint* points, HDC source, int x, int y, int width, int height);
