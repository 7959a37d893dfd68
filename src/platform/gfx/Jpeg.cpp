/*
 * Holds a picture as decoded pixels together with its compressed bytes, the bytes serving as a
 * cache. Loading fills both; taking in another kind of graphic or changing the quality or grey
 * setting empties the bytes. They are then made from the pixels by the next SaveToBytes,
 * JPEGNeeded or Compress. Encoding and decoding themselves are left to EncodeJpeg and DecodeJpeg.
 */
#include "platform/gfx/Jpeg.h"

#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/QtGfx.h"

#include <QPainter>

struct TJPEGImage::Impl {
  QImage image;           // RGB888, or Grayscale8
  std::string data;       // the compressed bytes, "" when they must be made again
  int quality = 90;
  bool grayscale = false;
  TJPEGPixelFormat pixelFormat = jf24Bit;
};

TJPEGImage::TJPEGImage() : impl_(std::make_unique<Impl>()) {}
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Assign(const TPersistent& source)
{
  // Copying the whole Impl brings the quality and grey settings and the compressed bytes along, so
  // the copy saves without encoding. The branch for other graphics below replaces the pixels but
  // keeps this object's own settings.
  if (const TJPEGImage* j = dynamic_cast<const TJPEGImage*>(&source)) {
    if (j != this)
      *impl_ = *j->impl_;
    Changed();
    return;
  }
  if (const TGraphic* g = dynamic_cast<const TGraphic*>(&source)) {
    QImage img;
    if (!g->Empty()) {
      img = QImage(g->Width(), g->Height(), QImage::Format_RGB888);
      // RGB888 has no alpha, so transparent parts of the source come out white.
      img.fill(QColor(255, 255, 255));
      QPainter p(&img);
      p.drawImage(0, 0, g->PaintImage());
    }
    impl_->image = img;
    impl_->data.clear();
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

bool TJPEGImage::Empty() const { return impl_->image.isNull(); }
int TJPEGImage::Width() const { return impl_->image.width(); }
int TJPEGImage::Height() const { return impl_->image.height(); }

int TJPEGImage::CompressionQuality() const { return impl_->quality; }

void TJPEGImage::SetCompressionQuality(int quality)
{
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  if (quality == impl_->quality)
    return;
  impl_->quality = quality;
  impl_->data.clear();
}

bool TJPEGImage::Grayscale() const { return impl_->grayscale; }

void TJPEGImage::SetGrayscale(bool value)
{
  if (value == impl_->grayscale)
    return;
  impl_->grayscale = value;
  impl_->data.clear();
  Changed();
}

TJPEGPixelFormat TJPEGImage::PixelFormat() const { return impl_->pixelFormat; }
void TJPEGImage::SetPixelFormat(TJPEGPixelFormat format) { impl_->pixelFormat = format; }

void TJPEGImage::Compress() { impl_->data = EncodeJpeg(impl_->image, impl_->quality, impl_->grayscale); }

void TJPEGImage::JPEGNeeded()
{
  if (impl_->data.empty() && !impl_->image.isNull())
    Compress();
}

void TJPEGImage::LoadFromBytes(const std::string& bytes)
{
  // Decoded before any member changes: if this raises, the old picture stays whole.
  QImage img = DecodeJpeg(bytes);
  impl_->image = img;
  impl_->data = bytes;
  // Set directly, since SetGrayscale would clear the bytes just stored.
  impl_->grayscale = img.format() == QImage::Format_Grayscale8;
  Changed();
}

std::string TJPEGImage::SaveToBytes() const
{
  if (impl_->image.isNull())
    return std::string();
  if (impl_->data.empty())
    impl_->data = EncodeJpeg(impl_->image, impl_->quality, impl_->grayscale);
  return impl_->data;
}

QImage TJPEGImage::PaintImage() const
{
  // The stored pixels keep their colour, so switching grey off again brings it back.
  if (impl_->grayscale && impl_->image.format() != QImage::Format_Grayscale8)
    return impl_->image.convertToFormat(QImage::Format_Grayscale8);
  return impl_->image;
}

void DecodeJpegReduced(const std::string& bytes, int denominator, TBitmap& into, int& fullWidth,
                       int& fullHeight)
{
  QSize full;
  const QImage img = DecodeJpeg(bytes, denominator, &full);
  SetBitmapImage(into, img);
  fullWidth = full.width();
  fullHeight = full.height();
}
