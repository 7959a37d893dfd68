/*
 * Implements a bitmap on top of a QImage held in impl_, together with its pixel format and
 * transparency settings. Canvas drawing goes through BitmapCanvasTarget: BeginPaint hands out a
 * surface, EndPaint stores the result and reports the change. Loading and saving pass through the
 * BMP codec, and PaintImage derives the picture to draw, with the transparent colour cut out.
 * QImage copies share their pixels until one is written to, so assigning a bitmap is cheap.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/classes/Streams.h"
#include "platform/gfx/BitmapImpl.h"
#include "platform/gfx/BmpCodec.h"

#include <QPainter>

// QImage has no format with four bits per pixel, so pf4bit is held with one byte per pixel.
// Format_BGR888 keeps the blue, green, red byte order that Windows uses for 24-bit rows.
QImage::Format ImageFormatOf(TPixelFormat pf)
{
  switch (pf) {
  case pf1bit: return QImage::Format_Mono;
  case pf4bit:
  case pf8bit: return QImage::Format_Indexed8;
  case pf15bit: return QImage::Format_RGB555;
  case pf16bit: return QImage::Format_RGB16;
  case pf24bit: return QImage::Format_BGR888;
  default: return QImage::Format_RGB32;
  }
}

QVector<QRgb> DefaultColorTable(TPixelFormat pf)
{
  if (pf == pf1bit)
    return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  // The sixteen standard colours, a 6x6x6 colour cube and a ramp of greys.
  QVector<QRgb> t = {
    qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
    qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),
    qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255),
    qRgb(255, 255, 255),
  };
  // The cube takes indexes 16 to 231, at 16 + 36r + 6g + b, and the greys 232 to 255. With the
  // sixteen colours before them that is 16 + 216 + 24 = 256 entries, exactly what a byte can
  // address.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        t.append(qRgb(r * 51, g * 51, b * 51));
  for (int i = 1; i <= 24; ++i)
    t.append(qRgb(i * 10, i * 10, i * 10));
  return t;
}

namespace {

bool IsIndexed(const QImage& img)
{
  return img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono;
}

// An indexed image is filled with an index, not a colour, so the entry nearest to white is
// searched by its summed distance per channel, at most 765. The strict comparison keeps the first
// of equal entries: index 15 in the default 256-colour table, 1 in the two-colour one. An empty
// table gives index 0.
void FillWhite(QImage& img)
{
  if (!IsIndexed(img)) {
    img.fill(QColor(255, 255, 255));
    return;
  }
  const QVector<QRgb> table = img.colorTable();
  int best = 0, bestDist = 1 << 30;
  for (int i = 0; i < table.size(); ++i) {
    int d = (255 - qRed(table[i])) + (255 - qGreen(table[i])) + (255 - qBlue(table[i]));
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  img.fill(static_cast<uint>(best));
}

}  // namespace

QPaintDevice* BitmapCanvasTarget::BeginPaint()
{
  QImage& img = bitmap.impl_->image;
  if (img.isNull())
    return nullptr;
  // QPainter cannot paint on an Indexed8 image, so indexed bitmaps are painted on a 32-bit copy
  // that EndPaint converts back. Until then the bitmap's own image keeps its old content.
  if (IsIndexed(img)) {
    work = img.convertToFormat(QImage::Format_RGB32);
    usingWork = true;
    return &work;
  }
  img.bits();  // detach from any copy before painting in place
  return &img;
}

void BitmapCanvasTarget::EndPaint()
{
  QImage& img = bitmap.impl_->image;
  if (usingWork) {
    // The bitmap's own format and colour table are passed along, so painting never changes the
    // palette. The flags ask for the nearest entry instead of a dither pattern.
    img = work.convertToFormat(img.format(), img.colorTable(), Qt::ThresholdDither | Qt::AvoidDither);
    work = QImage();
    usingWork = false;
  }
  bitmap.ImageChanged();
}

// Between BeginPaint and EndPaint the pixels of an indexed bitmap are those of the working copy,
// so that direct pixel access sees what has just been painted.
QImage* BitmapCanvasTarget::PixelImage()
{
  if (usingWork)
    return &work;
  QImage& img = bitmap.impl_->image;
  return img.isNull() ? nullptr : &img;
}

TBitmap::TBitmap() : impl_(std::make_unique<Impl>())
{
  impl_->target = std::make_unique<BitmapCanvasTarget>(*this);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
TBitmap::~TBitmap() = default;

void TBitmap::ImageChanged() { Changed(); }

void TBitmap::Assign(const TPersistent& source)
{
  if (const TBitmap* b = dynamic_cast<const TBitmap*>(&source)) {
    if (b == this)
      return;
    impl_->image = b->impl_->image;
    impl_->format = b->impl_->format;
    impl_->transparentColor = b->impl_->transparentColor;
    impl_->transparentMode = b->impl_->transparentMode;
    transparent_ = b->transparent_;
    Changed();
    return;
  }
  // Any other graphic is drawn onto white and becomes a 24-bit bitmap, since that format has no
  // alpha to hold see-through parts. An empty source leaves an empty bitmap that is still marked
  // pf24bit.
  if (const TGraphic* g = dynamic_cast<const TGraphic*>(&source)) {
    QImage out;
    if (!g->Empty()) {
      out = QImage(g->Width(), g->Height(), QImage::Format_BGR888);
      out.fill(QColor(255, 255, 255));
      QPainter p(&out);
      p.drawImage(0, 0, g->PaintImage());
    }
    impl_->image = out;
    impl_->format = pf24bit;
    transparent_ = g->Transparent();
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

bool TBitmap::Empty() const { return impl_->image.isNull(); }
int TBitmap::Width() const { return impl_->image.width(); }
int TBitmap::Height() const { return impl_->image.height(); }
void TBitmap::SetWidth(int width) { SetSize(width, Height()); }
void TBitmap::SetHeight(int height) { SetSize(Width(), height); }

// Builds a new image, copies the overlapping top left part and leaves the added area white.
// Negative sizes count as 0, and a zero side yields the null image. An unchanged size returns
// early without a change notice.
void TBitmap::SetSize(int width, int height)
{
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height())
    return;
  const QImage old = impl_->image;
  QImage img;
  if (width > 0 && height > 0) {
    // The format comes from the old image where there is one, because a pf32bit bitmap may hold
    // ARGB32 (see SetBitmapImage) and would otherwise lose its alpha channel.
    QImage::Format fmt = old.isNull() ? ImageFormatOf(impl_->format) : old.format();
    img = QImage(width, height, fmt);
    if (IsIndexed(img))
      img.setColorTable(old.isNull() || old.colorTable().isEmpty() ? DefaultColorTable(impl_->format) : old.colorTable());
    FillWhite(img);
    if (!old.isNull()) {
      int w = std::min(width, old.width()), h = std::min(height, old.height());
      // Old and new image share the colour table, so copying the indexes keeps the colours exact
      // and avoids painting on an indexed image.
      if (IsIndexed(img)) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            img.setPixel(x, y, static_cast<uint>(old.pixelIndex(x, y)));
      } else {
        QPainter p(&img);
        // Source mode copies the pixels with their alpha; the default mode would blend them with
        // the white fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), old, QRect(0, 0, w, h));
      }
    }
  }
  impl_->image = img;
  Changed();
}

TPixelFormat TBitmap::PixelFormat() const { return impl_->format; }

void TBitmap::SetPixelFormat(TPixelFormat format)
{
  // The replacement comes before the comparison, so asking for pf4bit on a pf8bit bitmap changes
  // nothing. On an empty bitmap the format is only remembered, and SetSize uses it for the first
  // image.
  if (format == pf4bit || format == pfCustom)
    format = format == pf4bit ? pf8bit : pf32bit;
  if (format == impl_->format)
    return;
  impl_->format = format;
  QImage& img = impl_->image;
  QImage::Format fmt = ImageFormatOf(format);
  if (!img.isNull() && img.format() != fmt) {
    if (fmt == QImage::Format_Indexed8 || fmt == QImage::Format_Mono)
      img = img.convertToFormat(fmt, DefaultColorTable(format), Qt::ThresholdDither | Qt::AvoidDither);
    else if (img.format() != fmt)
      img = img.convertToFormat(fmt);
  }
  Changed();
}

// The non-const scanLine detaches the image from copies that share its pixels, so writing through
// the pointer affects this bitmap alone. The pointer is valid only until the image is replaced,
// for instance by SetSize or SetPixelFormat. Writing through it raises no change notice.
void* TBitmap::ScanLine(int row)
{
  if (row < 0 || row >= Height())
    throw EInvalidGraphicOperation("Scan line index out of range");
  return impl_->image.scanLine(row);
}

const void* TBitmap::ScanLine(int row) const
{
  if (row < 0 || row >= Height())
    throw EInvalidGraphicOperation("Scan line index out of range");
  return impl_->image.constScanLine(row);
}

TCanvas* TBitmap::Canvas()
{
  if (!impl_->canvas) {
    impl_->canvas = std::make_unique<TCanvas>();
    SetCanvasTarget(*impl_->canvas, impl_->target.get());
  }
  return impl_->canvas.get();
}

// A colour set explicitly wins. Otherwise it is white for pf1bit and the bottom left pixel for the
// other formats, so it can change as the picture is painted on.
TColor TBitmap::TransparentColor() const
{
  if (impl_->transparentColor != clDefault)
    return ColorToRGB(impl_->transparentColor);
  if (impl_->format == pf1bit)
    return clWhite;
  if (Empty())
    return clDefault;
  return FromQColor(impl_->image.pixelColor(0, Height() - 1));
}

void TBitmap::SetTransparentColor(TColor color)
{
  impl_->transparentColor = color;
  impl_->transparentMode = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

TTransparentMode TBitmap::TransparentMode() const { return impl_->transparentMode; }

void TBitmap::SetTransparentMode(TTransparentMode mode)
{
  if (mode == impl_->transparentMode)
    return;
  if (mode == tmAuto)
    impl_->transparentColor = clDefault;
  else
    impl_->transparentColor = TransparentColor();
  impl_->transparentMode = mode;
  Changed();
}

void TBitmap::LoadFromStream(TStream& stream)
{
  // A bitmap inside a longer stream ends where its file header says.
  std::string head(14, '\0');
  int n = stream.Read(head.data(), 14);
  head.resize(static_cast<std::size_t>(std::max(0, n)));
  std::string bytes = head;
  std::uint32_t fileSize = 0;
  // The size is stored low byte first: 36 10 00 00 (hex) is 4150, so 4136 bytes follow the 14
  // already read. The casts to unsigned keep bytes above 7F from being sign-extended.
  if (head.size() == 14 && head[0] == 'B' && head[1] == 'M')
    fileSize = static_cast<std::uint8_t>(head[2]) | static_cast<std::uint8_t>(head[3]) << 8 |
               static_cast<std::uint8_t>(head[4]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(head[5])) << 24;
  char buf[65536];
  if (fileSize > 14) {
    std::uint32_t left = fileSize - 14;
    while (left > 0) {
      int r = stream.Read(buf, static_cast<int>(std::min<std::uint32_t>(left, sizeof buf)));
      if (r <= 0)
        break;
      bytes.append(buf, static_cast<std::size_t>(r));
      left -= static_cast<std::uint32_t>(r);
    }
  } else if (head.size() == 14) {
    int r;
    while ((r = stream.Read(buf, static_cast<int>(sizeof buf))) > 0)
      bytes.append(buf, static_cast<std::size_t>(r));
  }
  LoadFromBytes(bytes);
}

void TBitmap::LoadFromBytes(const std::string& bytes)
{
  ReadBmp(bytes, *this);
  Changed();
}

std::string TBitmap::SaveToBytes() const { return WriteBmp(*this); }

QImage TBitmap::PaintImage() const
{
  const QImage& img = impl_->image;
  if (!transparent_ || img.isNull())
    return img;
  // Without an alpha channel of its own every pixel left is opaque, and the painter's own
  // premultiplied format then holds the same bytes: drawn without another conversion.
  QImage out = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_ARGB32_Premultiplied);
  // The top byte is masked off on both sides, so alpha plays no part in the match: a key of FF00FF
  // meets the pixel FFFF00FF. The 0 written is fully transparent in both formats used here.
  QRgb key = ToQColor(TransparentColor()).rgb() & 0xFFFFFF;
  const int width = out.width();
  const int height = out.height();
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x)
      if ((row[x] & 0xFFFFFF) == key)
        row[x] = 0;
  }
  return out;
}

const QImage& BitmapImage(const TBitmap& bitmap) { return bitmap.Internal().image; }

// Takes over an image and derives the pixel format from it, converting what has no counterpart to
// 24 or 32 bits. A null image empties the bitmap but keeps its format. The transparency settings
// stay untouched, and the change is reported here by hand.
void SetBitmapImage(TBitmap& bitmap, const QImage& image)
{
  TBitmap::Impl& impl = const_cast<TBitmap::Impl&>(bitmap.Internal());
  switch (image.format()) {
  case QImage::Format_Invalid:
    impl.image = QImage();
    break;
  case QImage::Format_Mono:
    impl.image = image;
    impl.format = pf1bit;
    break;
  case QImage::Format_Indexed8:
    impl.image = image;
    impl.format = pf8bit;
    break;
  case QImage::Format_RGB888:
  case QImage::Format_BGR888:
    impl.image = image.convertToFormat(QImage::Format_BGR888);
    impl.format = pf24bit;
    break;
  default:
    impl.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    impl.format = pf32bit;
    break;
  }
  bitmap.SetModified(true);
  if (bitmap.OnChange)
    bitmap.OnChange(&bitmap);
}
