/*
 * Carries out TCanvas drawing through QPainter. A drawing call opens a PaintScope, which uses
 * either a painter lent through SetCanvasPainter or its own painter on the target's device, the
 * lent one first, and raises the change events around the work. Pen, brush, copy mode and font are
 * turned into Qt settings anew in each call, so a change to them shows from the next call on.
 * Pixels and CopyRect read the image behind a canvas and get nothing where there is none. DrawText
 * settles the line breaks itself before Qt measures or draws the text.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/CanvasImpl.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/QtGfx.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/RegionImpl.h"
#include "platform/text/Cp932.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QTextBoundaryFinder>
#include <cmath>
#include <vector>

namespace {

// pmBlack and pmWhite fall to the default because MakePen expresses them as a colour, and pmNop
// because MakePen then gives no pen at all.
QPainter::CompositionMode PenComposition(TPenMode mode)
{
  switch (mode) {
  case pmNot: return QPainter::RasterOp_NotDestination;
  case pmNotCopy: return QPainter::RasterOp_NotSource;
  case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
  case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
  case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
  case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
  case pmMerge: return QPainter::RasterOp_SourceOrDestination;
  case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
  case pmMask: return QPainter::RasterOp_SourceAndDestination;
  case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
  case pmXor: return QPainter::RasterOp_SourceXorDestination;
  case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
  default: return QPainter::CompositionMode_SourceOver;
  }
}

// CopyRect handles the modes that need no source before it comes here. SourceOver, the default,
// honours the alpha of the picture being drawn.
QPainter::CompositionMode CopyComposition(TCopyMode mode)
{
  switch (mode) {
  case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
  case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
  case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
  case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
  case cmSrcErase: return QPainter::RasterOp_SourceAndNotDestination;
  case cmNotSrcErase: return QPainter::RasterOp_NotSourceAndNotDestination;
  case cmMergePaint: return QPainter::RasterOp_NotSourceOrDestination;
  default: return QPainter::CompositionMode_SourceOver;
  }
}

QPen MakePen(const TPen& pen)
{
  if (pen.Style() == psClear || pen.Mode() == pmNop)
    return QPen(Qt::NoPen);
  // These two modes override the pen's own colour; the drawing itself is then an ordinary copy.
  QColor color = pen.Mode() == pmBlack ? QColor(0, 0, 0)
               : pen.Mode() == pmWhite ? QColor(255, 255, 255)
                                       : ToQColor(pen.Color());
  QPen qp(color);
  if (pen.Width() > 1) {
    // Wide pens are solid with round ends and joins, as Windows draws them.
    qp.setWidth(pen.Width());
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
    return qp;
  }
  // Width 0 is Qt's cosmetic pen: one device pixel wide whatever the painter's scale. Its dash
  // lengths below therefore count in pixels, so psDash is 18 drawn and 6 left out.
  qp.setWidth(0);
  qp.setCapStyle(Qt::FlatCap);  // a line leaves out its last point
  switch (pen.Style()) {
  case psDash: qp.setDashPattern({18, 6}); break;
  case psDot: qp.setDashPattern({3, 3}); break;
  case psDashDot: qp.setDashPattern({9, 6, 3, 6}); break;
  case psDashDotDot: qp.setDashPattern({9, 3, 3, 3, 3, 3}); break;
  default: break;
  }
  return qp;
}

// A hatched brush colours only its lines. The gaps show what lies below, as UseShapeTools turns
// the opaque background on for solid brushes alone.
QBrush MakeBrush(const TBrush& brush)
{
  QColor c = ToQColor(brush.Color());
  switch (brush.Style()) {
  case bsClear: return QBrush(Qt::NoBrush);
  case bsHorizontal: return QBrush(c, Qt::HorPattern);
  case bsVertical: return QBrush(c, Qt::VerPattern);
  case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
  case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
  case bsCross: return QBrush(c, Qt::CrossPattern);
  case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
  default: return QBrush(c);
  }
}

// One drawing operation: opens the canvas's device (or saves the given painter's state), applies
// the clipping region, and closes again, so a bitmap's pixels are never read while painted on.
class PaintScope {
public:
  // Leaves p_ null when there is neither painter nor target, or when the device is missing, has no
  // area or refuses the painter. Callers must test the scope before using it. The canvas's painter
  // must not be changed while a scope is open, because the destructor looks at it again to decide
  // how to close.
  explicit PaintScope(TCanvas& canvas) : canvas_(canvas), impl_(canvas.Internal())
  {
    if (impl_.painter) {
      p_ = impl_.painter;
      p_->save();
    } else if (impl_.target) {
      device_ = impl_.target->BeginPaint();
      if (device_ && device_->width() > 0 && device_->height() > 0 && own_.begin(device_))
        p_ = &own_;
    }
    if (!p_)
      return;
    // Raised only once painting is known to be possible. A scope that opened raises both events
    // even if the method then paints nothing, as FillRect does with a bsClear brush.
    if (canvas.OnChanging)
      canvas.OnChanging(&canvas);
    p_->setRenderHint(QPainter::Antialiasing, false);
    // A lent painter may already be clipped by its owner, so the region can only narrow that clip.
    // A painter of our own has none to keep.
    if (const TRegion* clip = canvas.ClipRegion())
      p_->setClipRegion(clip->Internal().region, impl_.painter ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  // The order matters: the painter must let go of the device before EndPaint deals with the
  // pixels, and OnChange comes last so that its handler finds the finished picture.
  ~PaintScope()
  {
    if (impl_.painter)
      p_->restore();
    else if (own_.isActive())
      own_.end();
    // Runs even when the scope failed to open, so that each BeginPaint is matched by one EndPaint.
    if (impl_.target && !impl_.painter)
      impl_.target->EndPaint();
    if (p_ && canvas_.OnChange)
      canvas_.OnChange(&canvas_);
  }
  explicit operator bool() const { return p_ != nullptr; }
  QPainter* operator->() { return p_; }
  QPainter& operator*() { return *p_; }

  // Pen, brush and the background for dashed lines: a solid brush fills the gaps, as Windows'
  // opaque background mode does.
  void UseShapeTools()
  {
    p_->setPen(MakePen(*canvas_.Pen()));
    p_->setBrush(MakeBrush(*canvas_.Brush()));
    // The painter has one composition mode, so the pen's mode governs the brush's filling as well
    // as the outline.
    p_->setCompositionMode(PenComposition(canvas_.Pen()->Mode()));
    if (canvas_.Brush()->Style() == bsSolid) {
      p_->setBackgroundMode(Qt::OpaqueMode);
      p_->setBackground(QBrush(ToQColor(canvas_.Brush()->Color())));
    } else {
      p_->setBackgroundMode(Qt::TransparentMode);
    }
  }

private:
  TCanvas& canvas_;
  TCanvas::Impl& impl_;
  QPainter own_;
  QPaintDevice* device_ = nullptr;
  QPainter* p_ = nullptr;
};

// Accepts corners in any order and leaves out the right and bottom edges: (10, 5) and (4, 8) give
// left 4, top 5, width 6, height 3.
QRect Normalized(int x1, int y1, int x2, int y2)
{
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

// The shape rectangle of Rectangle/Ellipse: the outline runs on the pixels x1..x2-1.
QRect ShapeRect(int x1, int y1, int x2, int y2)
{
  QRect r = Normalized(x1, y1, x2, y2);
  // Qt's one-pixel outline of a rectangle covers one pixel more than its width, hence the 1 taken
  // off: x from 0 to 10 gives width 9 and an outline on pixels 0 to 9. The lower bound keeps an
  // empty shape from getting a negative size.
  return QRect(r.left(), r.top(), std::max(0, r.width() - 1), std::max(0, r.height() - 1));
}

// Qt's angle (degrees, counter-clockwise from three o'clock) of the ray from the ellipse's centre
// to a point, in the ellipse's own parameter.
double RayAngle(const QRect& r, int x, int y)
{
  double cx = r.left() + r.width() / 2.0, cy = r.top() + r.height() / 2.0;
  // The lower bound of 1 avoids a division by zero for a flat or empty rectangle.
  double rx = std::max(1.0, r.width() / 2.0), ry = std::max(1.0, r.height() / 2.0);
  // y is negated because it grows downwards on the surface. Dividing by the radii gives the
  // ellipse's parameter rather than the plain angle: for a 100 by 50 rectangle at the origin, the
  // corner (100, 0) becomes atan2(1, 1), 45 degrees.
  return std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / M_PI;
}

// Gives the start and the counter-clockwise sweep from the first ray to the second, in the
// sixteenths of a degree Qt's arc calls take. Rays at 90 and 0 degrees give a span of -90, turned
// into 270, so start16 is 1440 and span16 is 4320.
void ArcAngles(const QRect& r, int x3, int y3, int x4, int y4, int& start16, int& span16)
{
  double a = RayAngle(r, x3, y3), b = RayAngle(r, x4, y4);
  double span = b - a;
  // Zero counts as a whole turn, so two equal rays yield the full ellipse instead of nothing.
  while (span <= 0)
    span += 360.0;
  start16 = static_cast<int>(std::lround(a * 16));
  span16 = static_cast<int>(std::lround(span * 16));
}

// The image whose pixels can be read directly, or null when the canvas paints on something else.
// The device type is checked first because the cast is valid only for a QImage. The caller does
// not own the result.
QImage* ImageOf(TCanvas::Impl& impl)
{
  if (impl.painter) {
    QPaintDevice* d = impl.painter->device();
    return d && d->devType() == QInternal::Image ? static_cast<QImage*>(d) : nullptr;
  }
  return impl.target ? impl.target->PixelImage() : nullptr;
}

// The text methods measure and draw with the font made here. A font made elsewhere could have
// other widths than the glyphs drawn.
QFont CanvasFont(TCanvas::Impl& impl, const TFont& font)
{
  QFont f = ToQFont(font);
  // Pictures are drawn with crisp text, so that a colour-keyed mask leaves no fringe.
  if (!impl.painter)
    f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

QImage Mirrored(const QImage& img, bool horizontal, bool vertical)
{
  return horizontal || vertical ? img.mirrored(horizontal, vertical) : img;
}

}  // namespace

TCanvas::TCanvas() : impl_(std::make_unique<Impl>()) {}
TCanvas::~TCanvas() = default;

bool TCanvas::HandleAllocated() const { return impl_->painter || impl_->target; }

void TCanvas::MoveTo(int x, int y) { penPos_ = TPoint(x, y); }

// Paints from the pen position and then moves it. The inner block closes the scope first, so
// OnChange runs while the position is still the old one. The position moves even when nothing can
// be painted.
void TCanvas::LineTo(int x, int y)
{
  {
    PaintScope p(*this);
    const TPoint from = penPos_;
    // True when exactly one coordinate is shared. A line of no length, sharing both, goes to the
    // general branch.
    const bool straight = (from.y == y) != (from.x == x);
    // The shortcut holds only for an untransformed or shifted painter: under a scale the filled
    // strip would grow thicker, while the thin pen stays one pixel wide.
    if (p && straight && pen_.Width() <= 1 && pen_.Style() == psSolid && pen_.Mode() == pmCopy &&
        p->transform().type() <= QTransform::TxTranslate) {
      // A thin solid line along a row or a column covers the pixels between its ends, less the
      // one at its right or bottom end, whichever way it runs: filled as such, it costs no line
      // drawing (a grid draws one per cell).
      const QRect pixels = from.y == y ? QRect(std::min(from.x, x), y, std::abs(x - from.x), 1)
                                       : QRect(x, std::min(from.y, y), 1, std::abs(y - from.y));
      // From (2, 5) to (6, 5) this fills x 2 to 5 of row 5, and from (6, 5) back to (2, 5) the
      // same four pixels.
      p->fillRect(pixels, ToQColor(pen_.Color()));
    } else if (p) {
      p.UseShapeTools();
      p->drawLine(penPos_.x, penPos_.y, x, y);
    }
  }
  penPos_ = TPoint(x, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
  PaintScope p(*this);
  if (!p)
    return;
  p.UseShapeTools();
  p->drawRect(ShapeRect(x1, y1, x2, y2));
}

void TCanvas::FillRect(const TRect& r)
{
  PaintScope p(*this);
  if (!p || brush_.Style() == bsClear)
    return;
  p->fillRect(Normalized(r.Left, r.Top, r.Right, r.Bottom), MakeBrush(brush_));
}

// Draws a border one pixel wide with the brush, not the pen, just inside the rectangle. The
// corners are painted twice, which changes nothing with a plain fill.
void TCanvas::FrameRect(const TRect& r)
{
  PaintScope p(*this);
  QRect q = Normalized(r.Left, r.Top, r.Right, r.Bottom);
  if (!p || q.isEmpty() || brush_.Style() == bsClear)
    return;
  QBrush b = MakeBrush(brush_);
  p->fillRect(QRect(q.left(), q.top(), q.width(), 1), b);
  p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), b);
  p->fillRect(QRect(q.left(), q.top(), 1, q.height()), b);
  p->fillRect(QRect(q.right(), q.top(), 1, q.height()), b);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
  PaintScope p(*this);
  if (!p)
    return;
  p.UseShapeTools();
  p->drawEllipse(ShapeRect(x1, y1, x2, y2));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
  PaintScope p(*this);
  if (!p)
    return;
  p.UseShapeTools();
  // x3 and y3 are the full width and height of the corner ellipse, while Qt wants its radii, hence
  // the halves.
  p->drawRoundedRect(ShapeRect(x1, y1, x2, y2), x3 / 2.0, y3 / 2.0);
}

void TCanvas::Polygon(const TPoint* points, int count)
{
  PaintScope p(*this);
  if (!p || count < 2)
    return;
  p.UseShapeTools();
  QPolygon poly;
  for (int i = 0; i < count; ++i)
    poly << QPoint(points[i].x, points[i].y);
  // Qt joins the last point to the first. The fill mode matters only where the outline crosses or
  // overlaps itself.
  p->drawPolygon(poly, fillMode_ == fmWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

// Unlike Polygon, the line is left open and nothing is filled. The brush matters only for the gaps
// of a dashed pen.
void TCanvas::Polyline(const TPoint* points, int count)
{
  PaintScope p(*this);
  if (!p || count < 2)
    return;
  p.UseShapeTools();
  QPolygon poly;
  for (int i = 0; i < count; ++i)
    poly << QPoint(points[i].x, points[i].y);
  p->drawPolyline(poly);
}

// The points (x3, y3) and (x4, y4) need not lie on the ellipse; only their direction from its
// centre counts. The arc runs counter-clockwise from the first to the second, so swapping them
// draws the remaining part.
void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  PaintScope p(*this);
  if (!p)
    return;
  p.UseShapeTools();
  QRect r = ShapeRect(x1, y1, x2, y2);
  int start, span;
  ArcAngles(r, x3, y3, x4, y4, start, span);
  p->drawArc(r, start, span);
}

// Takes the same points as Arc, but joins both ends to the centre and fills the slice with the
// brush.
void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  PaintScope p(*this);
  if (!p)
    return;
  p.UseShapeTools();
  QRect r = ShapeRect(x1, y1, x2, y2);
  int start, span;
  ArcAngles(r, x3, y3, x4, y4, start, span);
  p->drawPie(r, start, span);
}

// Takes the same points as Arc, but joins the two ends by a straight line and fills what is cut
// off.
void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
  PaintScope p(*this);
  if (!p)
    return;
  p.UseShapeTools();
  QRect r = ShapeRect(x1, y1, x2, y2);
  int start, span;
  ArcAngles(r, x3, y3, x4, y4, start, span);
  p->drawChord(r, start, span);
}

void TCanvas::DrawFocusRect(const TRect& r)
{
  PaintScope p(*this);
  QRect q = Normalized(r.Left, r.Top, r.Right, r.Bottom);
  if (!p || q.isEmpty())
    return;
  // Every other pixel of the border inverted, in a checkerboard fixed to the surface, each pixel
  // once: drawing it twice takes it away again.
  QVector<QRect> dots;
  // The parity uses surface coordinates, not the distance from the corner: (4, 4) is taken and (3,
  // 4) is not, wherever the rectangle starts.
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0)
      dots.append(QRect(x, y, 1, 1));
  };
  for (int x = q.left(); x <= q.right(); ++x) {
    dot(x, q.top());
    // In a rectangle one row high, top and bottom are the same pixels. Adding them again would
    // invert them back and the border would vanish. The test on the columns below does the same
    // for a width of one.
    if (q.bottom() != q.top())
      dot(x, q.bottom());
  }
  // The corners belong to the rows already done, so the columns start one below and stop one
  // above.
  for (int y = q.top() + 1; y < q.bottom(); ++y) {
    dot(q.left(), y);
    if (q.right() != q.left())
      dot(q.right(), y);
  }
  p->setPen(Qt::NoPen);
  // XOR with white flips every colour bit, for example 204060 to DFBF9F in hex, and a second pass
  // restores it.
  p->setBrush(QColor(255, 255, 255));
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p->drawRects(dots);
}

// Here y is the top of the text, not its baseline. The pen position ends at the text's right edge
// even when nothing could be painted, so successive calls can continue a line.
void TCanvas::TextOut(int x, int y, const AnsiString& text)
{
  QFont f = CanvasFont(*impl_, font_);
  QFontMetrics fm(f);
  QString s = ToQString(text);
  int w = fm.horizontalAdvance(s);
  {
    PaintScope p(*this);
    if (p) {
      // Only a solid brush paints behind the text, and only over the text's own width and line
      // height.
      if (brush_.Style() == bsSolid)
        p->fillRect(QRect(x, y, w, fm.height()), ToQColor(brush_.Color()));
      p->setFont(f);
      p->setPen(ToQColor(font_.Color()));
      // Qt places text by its baseline, so the font's ascent is added to the top.
      p->drawText(QPoint(x, y + fm.ascent()), s);
    }
  }
  penPos_ = TPoint(x + w, y);
}

// Unlike TextOut, this fills the whole rectangle, in the brush's plain colour even for a hatched
// style, and leaves the pen position alone.
void TCanvas::TextRect(const TRect& r, int x, int y, const AnsiString& text)
{
  PaintScope p(*this);
  if (!p)
    return;
  QRect box = Normalized(r.Left, r.Top, r.Right, r.Bottom);
  // Intersecting keeps the clip region the scope has just applied; replacing it would let the text
  // escape that region.
  p->setClipRect(box, Qt::IntersectClip);
  if (brush_.Style() != bsClear)
    p->fillRect(box, ToQColor(brush_.Color()));
  QFont f = CanvasFont(*impl_, font_);
  QFontMetrics fm(f);
  p->setFont(f);
  p->setPen(ToQColor(font_.Color()));
  p->drawText(QPoint(x, y + fm.ascent()), ToQString(text));
}

int TCanvas::TextWidth(const AnsiString& text) { return TextExtent(text).cx; }
int TCanvas::TextHeight(const AnsiString& text) { return TextExtent(text).cy; }

// Needs no device. The height is that of one line of the font whatever the text, so an empty text
// has width 0 but still a height.
TSize TCanvas::TextExtent(const AnsiString& text)
{
  QFontMetrics fm(CanvasFont(*impl_, font_));
  return TSize(fm.horizontalAdvance(ToQString(text)), fm.height());
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic)
{
  if (!graphic || graphic->Empty())
    return;
  // Fetched before the scope opens, so that a bitmap drawn onto its own canvas is read before its
  // device is opened for painting.
  QImage img = graphic->PaintImage();
  PaintScope p(*this);
  if (!p)
    return;
  p->setCompositionMode(CopyComposition(copyMode_));
  p->drawImage(x, y, img);
}

// A rectangle with its right edge left of its left edge mirrors the picture horizontally, and one
// upside down mirrors it vertically. The picture is flipped first because the target rectangle
// handed to Qt is normalized.
void TCanvas::StretchDraw(const TRect& r, const TGraphic* graphic)
{
  if (!graphic || graphic->Empty() || r.Width() == 0 || r.Height() == 0)
    return;
  QImage img = Mirrored(graphic->PaintImage(), r.Width() < 0, r.Height() < 0);
  PaintScope p(*this);
  if (!p)
    return;
  p->setCompositionMode(CopyComposition(copyMode_));
  p->drawImage(Normalized(r.Left, r.Top, r.Right, r.Bottom), img);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect)
{
  if (dest.Width() == 0 || dest.Height() == 0 || sourceRect.Width() == 0 || sourceRect.Height() == 0)
    return;
  // These modes use no source pixels, so they are served before the source is looked at, and it
  // may be null for them.
  if (copyMode_ == cmBlackness || copyMode_ == cmWhiteness || copyMode_ == cmDstInvert ||
      copyMode_ == cmPatCopy || copyMode_ == cmPatInvert) {
    PaintScope p(*this);
    if (!p)
      return;
    QRect d = Normalized(dest.Left, dest.Top, dest.Right, dest.Bottom);
    if (copyMode_ == cmBlackness) {
      p->fillRect(d, QColor(0, 0, 0));
    } else if (copyMode_ == cmWhiteness) {
      p->fillRect(d, QColor(255, 255, 255));
    } else if (copyMode_ == cmDstInvert) {
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      // The mode ignores the colour painted; white merely gives the fill something to paint with.
      p->fillRect(d, QColor(255, 255, 255));
    } else {
      if (copyMode_ == cmPatInvert)
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p->fillRect(d, MakeBrush(brush_));
    }
    return;
  }
  if (!source)
    return;
  QImage* srcImage = ImageOf(source->Internal());
  if (!srcImage)
    return;
  // A copy of its own, taken before the scope opens, so source and destination may be the same
  // canvas and the areas may overlap. Any part of the rectangle outside the image comes as zero
  // pixels.
  QImage part = srcImage->copy(Normalized(sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom));
  // Each reversed rectangle asks for a flip, and two in the same direction cancel out: with both
  // widths negative the picture is not mirrored.
  part = Mirrored(part, (dest.Width() < 0) != (sourceRect.Width() < 0),
                  (dest.Height() < 0) != (sourceRect.Height() < 0));
  PaintScope p(*this);
  if (!p)
    return;
  QPainter::CompositionMode mode = CopyComposition(copyMode_);
  // A plain copy replaces the destination, alpha included, where SourceOver would blend with it.
  p->setCompositionMode(mode == QPainter::CompositionMode_SourceOver ? QPainter::CompositionMode_Source : mode);
  p->drawImage(Normalized(dest.Left, dest.Top, dest.Right, dest.Bottom), part);
}

// Gives CLR_INVALID for a point outside the image or the clip region, and for a canvas with no
// image to read.
TColor TCanvas::Pixels(int x, int y)
{
  QImage* img = ImageOf(*impl_);
  if (!img || !img->valid(x, y) || (clip_ && !clip_->Contains(x, y)))
    return CLR_INVALID;
  return FromQColor(img->pixelColor(x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
  // Checked here because the direct route below opens no PaintScope, which would otherwise apply
  // the region.
  if (clip_ && !clip_->Contains(x, y))
    return;
  if (!impl_->painter && impl_->target) {
    // A pixel of an image is set in place, without a painter for each one.
    QPaintDevice* d = impl_->target->BeginPaint();
    QImage* img = impl_->target->PixelImage();
    bool done = false;
    if (img && d == img && img->format() != QImage::Format_Indexed8 && img->format() != QImage::Format_Mono) {
      if (img->valid(x, y))
        img->setPixelColor(x, y, ToQColor(ColorToRGB(color)));
      // A point outside the image is finished too, as there is nothing for a painter to set.
      done = true;
    }
    // Must come before either way on: OnChange should see a closed target, and the PaintScope
    // below makes a BeginPaint call of its own.
    impl_->target->EndPaint();
    if (done) {
      if (OnChange)
        OnChange(this);
      return;
    }
  }
  PaintScope p(*this);
  if (p)
    p->fillRect(QRect(x, y, 1, 1), ToQColor(ColorToRGB(color)));
}

TRect TCanvas::ClipRect()
{
  TRect whole;
  if (QImage* img = ImageOf(*impl_)) {
    whole = TRect(0, 0, img->width(), img->height());
  } else if (impl_->painter && impl_->painter->device()) {
    QPaintDevice* d = impl_->painter->device();
    whole = TRect(0, 0, d->width(), d->height());
    if (impl_->painter->hasClipping()) {
      QRect c = impl_->painter->clipBoundingRect().toAlignedRect();
      // The right and bottom are worked out from the sizes because QRect's own right() is the last
      // pixel inside, while TRect's is one past it: left 2 with width 3 ends at 5.
      IntersectRect(whole, whole, TRect(c.left(), c.top(), c.left() + c.width(), c.top() + c.height()));
    }
  }
  if (clip_)
    IntersectRect(whole, whole, clip_->Bounds());
  return whole;
}

// Keeps a copy, so the caller may change or destroy its region afterwards. Null removes the clip.
// A scope already open keeps the region it started with.
void TCanvas::SetClipRegion(const TRegion* region)
{
  if (region)
    clip_ = std::make_unique<TRegion>(*region);
  else
    clip_.reset();
}

// The canvas only borrows the painter and, below, the target: the caller must take the pointer
// back by setting null before the object goes away. While a painter is set, the target is not
// painted on.
void SetCanvasPainter(TCanvas& canvas, QPainter* painter) { canvas.Internal().painter = painter; }
void SetCanvasTarget(TCanvas& canvas, CanvasTarget* target) { canvas.Internal().target = target; }

// Ignores the canvas's copy mode, unlike Draw, but still obeys the clip region and raises the
// change events.
void DrawImage(TCanvas& canvas, int x, int y, const QImage& image)
{
  if (image.isNull())
    return;
  PaintScope p(canvas);
  if (p)
    p->drawImage(x, y, image);
}

bool PlgBlt(HDC dest, const TPoint* points, HDC source, int x, int y, int width, int height)
{
  if (!dest || !source || !points || width <= 0 || height <= 0)
    return false;
  QImage* srcImage = ImageOf(source->Internal());
  if (!srcImage)
    return false;
  QImage part = srcImage->copy(x, y, width, height);
  // The three points are where the top-left, top-right and bottom-left corners of the source land.
  // For a 10 by 20 source and the points (0, 0), (0, 10) and (-20, 0), the factors are 0, 1, -1
  // and 0: a quarter turn.
  const QTransform map((points[1].x - points[0].x) / double(width), (points[1].y - points[0].y) / double(width),
                       (points[2].x - points[0].x) / double(height), (points[2].y - points[0].y) / double(height),
                       points[0].x, points[0].y);
  PaintScope p(*dest);
  if (!p)
    return false;
  // Combined with the transform already there, so a lent painter's shift or scale still applies.
  p->setTransform(map, true);
  p->drawImage(0, 0, part);
  return true;
}

QString WrapForWidth(const QString& text, const QFont& font, int width, bool mnemonics)
{
  if (width <= 0 || text.isEmpty())
    return text;
  // The text as drawn (access-key marks gone), with the index in the given text of each of its
  // characters, so the breaks found in it land at the same place in the given text.
  QString shown;
  // For "&Open" with marks on, shown is "Open" and at starts 1, 2, 3, 4, so a break found before
  // "p" lands at index 2 of the given text.
  std::vector<int> at;
  for (int i = 0; i < text.size(); ++i) {
    if (mnemonics && text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
        ++i;
      else
        continue;
    }
    shown += text[i];
    at.push_back(i);
  }
  at.push_back(static_cast<int>(text.size()));
  // Lines break between words; a word wider than the line breaks between two of its characters,
  // as the window system wraps a long name or a text without blanks (never inside a character:
  // one double-byte character is one UTF-16 unit, a pair is never split). The places a line may
  // break are found once, each word is measured once and a word wider than the line a character
  // at a time, so the cost is the text's length however narrow the line and however long the
  // word (a long name from a file, one character a line).
  const QFontMetricsF fm(font);
  QHash<QString, qreal> advances;
  auto advanceOf = [&](const QString& c) {
    auto it = advances.find(c);
    if (it == advances.end())
      it = advances.insert(c, fm.horizontalAdvance(c));
    return it.value();
  };
  std::vector<int> breaks;
  int start = 0;
  while (start <= shown.size()) {
    int end = start;
    while (end < shown.size() && shown[end] != QLatin1Char('\n') && shown[end] != QLatin1Char('\r'))
      ++end;
    if (end > start) {
      const QString para = shown.mid(start, end - start);
      QTextBoundaryFinder finder(QTextBoundaryFinder::Line, para);
      qreal x = 0;  // the line so far, blanks after its last word included
      bool lineEmpty = true;
      int from = 0;
      for (int to = finder.toNextBoundary(); from < para.size();
           from = to, to = finder.toNextBoundary()) {
        // The finder answers -1 when it has no further boundary; the rest of the paragraph is then
        // taken as the last piece, which also guarantees that the loop advances.
        if (to < 0 || to <= from)
          to = static_cast<int>(para.size());
        // A word with the blanks after it: the blanks may hang past the line's end.
        int wordEnd = to;
        while (wordEnd > from && para[wordEnd - 1].isSpace())
          --wordEnd;
        const qreal word = fm.horizontalAdvance(para.mid(from, wordEnd - from));
        const qreal blanks =
            wordEnd < to ? fm.horizontalAdvance(para.mid(wordEnd, to - wordEnd)) : 0;
        // Only the word must fit, not its blanks. With a width of 50, a line at 30 and a word of
        // 25, 55 is too much, so the break goes before the word and the line starts again at 0.
        if (!lineEmpty && x + word > width) {
          breaks.push_back(at[static_cast<std::size_t>(start + from)]);
          x = 0;
          lineEmpty = true;
        }
        // Reached with an empty line only, so an overlong word starts on a line of its own.
        if (lineEmpty && word > width) {
          for (int i = from; i < wordEnd;) {
            const int n = para[i].isHighSurrogate() && i + 1 < wordEnd ? 2 : 1;
            const qreal c = advanceOf(para.mid(i, n));
            // The first character of a line is accepted whatever its width. Without that test, a
            // width smaller than one character would put a break before each line's first
            // character, too.
            if (!lineEmpty && x + c > width) {
              breaks.push_back(at[static_cast<std::size_t>(start + i)]);
              x = 0;
            }
            x += c;
            lineEmpty = false;
            i += n;
          }
          // The line goes on after the word's last part, so a short word may still follow it
          // there.
          x += blanks;
          continue;
        }
        x += word + blanks;
        lineEmpty = false;
      }
    }
    // Steps over the line end, and over both characters of a CR LF pair, which would otherwise
    // count as an empty paragraph. After the last paragraph this passes the text's size and ends
    // the loop.
    start = end + 1;
    if (end + 1 < shown.size() && shown[end] == QLatin1Char('\r') && shown[end + 1] == QLatin1Char('\n'))
      ++start;
  }
  if (breaks.empty())
    return text;
  QString out;
  int from = 0;
  // The breaks were found from left to right, so they are in rising order and the pieces between
  // them can be copied one after another. Blanks before a break stay at the end of their line.
  for (int b : breaks) {
    out += text.mid(from, b - from);
    out += QLatin1Char('\n');
    from = b;
  }
  out += text.mid(from);
  return out;
}

// Turns CR LF and a lone CR into one line feed each: "a", CR LF, "b", CR, "c" becomes three lines,
// not four.
QString LineFeedsOnly(const QString& text)
{
  if (!text.contains(QLatin1Char('\r')))
    return text;
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\r')) {
      out += text[i];
      continue;
    }
    out += QLatin1Char('\n');
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
      ++i;
  }
  return out;
}

int DrawText(HDC dc, const AnsiString& text, int count, TRect* rect, unsigned format)
{
  if (!dc || !rect)
    return 0;
  // The count is applied before the conversion to UTF-16, so it is in the AnsiString's own units.
  // A negative count takes the whole text.
  QString s = ToQString(count < 0 ? text : text.substr(0, static_cast<std::size_t>(count)));
  int flags = 0;
  if (format & DT_CENTER) flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT) flags |= Qt::AlignRight;
  else flags |= Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    // Vertical centring and bottom alignment take effect for a single line only; other text starts
    // at the top.
    if (format & DT_VCENTER) flags |= Qt::AlignVCenter;
    else if (format & DT_BOTTOM) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    s = LineFeedsOnly(s);
  }
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  if (format & DT_NOCLIP) flags |= Qt::TextDontClip;

  QFont f = CanvasFont(dc->Internal(), *dc->Font());
  QFontMetrics fm(f);
  QRect box = Normalized(rect->Left, rect->Top, rect->Right, rect->Bottom);
  // Done before the measuring below, so DT_CALCRECT and the real drawing get the same line breaks.
  if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
    s = WrapForWidth(s, f, box.width(), !(format & DT_NOPREFIX));
  // Measures only: nothing is painted, Left and Top stay, and Right and Bottom are set to fit.
  // Wrapped text keeps the given width as its limit; otherwise the limit is 1048576, in effect
  // none. Alignment is left out, as it would only place the text within that huge box.
  if (format & DT_CALCRECT) {
    const int wide = 1 << 20;
    QRect measure(box.left(), box.top(), (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) ? box.width() : wide, wide);
    QRect br = fm.boundingRect(measure, flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
    // An empty text still takes the height of one line, with no width.
    int h = s.isEmpty() ? fm.height() : br.height();
    rect->Right = rect->Left + (s.isEmpty() ? 0 : br.width());
    rect->Bottom = rect->Top + h;
    return h;
  }
  QString shown = s;
  // Comes after the measuring branch, so DT_CALCRECT reports the width of the full text, not of
  // the shortened one.
  if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
    shown = fm.elidedText(s, Qt::ElideRight, box.width());
  QRect br = fm.boundingRect(box, flags, shown);
  PaintScope p(*dc);
  if (p) {
    if (!(format & DT_NOCLIP))
      p->setClipRect(box, Qt::IntersectClip);
    // Fills just the area the text takes up as aligned, not the whole rectangle.
    if (dc->Brush()->Style() == bsSolid)
      p->fillRect(br, ToQColor(dc->Brush()->Color()));
    p->setFont(f);
    p->setPen(ToQColor(dc->Font()->Color()));
    p->drawText(box, flags, shown);
  }
  // The text's height is returned even when the canvas could not be painted on.
  return br.height();
}
