#include "platform/gfx/QtImages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdlib>

struct TReadOnlyImage::Impl {
  QByteArray format;
  QImage image;
  std::string bytes;
};

TReadOnlyImage::TReadOnlyImage(const char* format) : impl_(std::make_unique<Impl>())
{
  impl_->format = QByteArray(format);
}

TReadOnlyImage::~TReadOnlyImage() = default;

void TReadOnlyImage::Assign(const TPersistent& source)
{
  const TReadOnlyImage* other = dynamic_cast<const TReadOnlyImage*>(&source);
  if (other && other->impl_->format == impl_->format) {
    if (other != this) {
      impl_->image = other->impl_->image;
      impl_->bytes = other->impl_->bytes;
    }
    Changed();
    return;
  }
  TGraphic::Assign(source);
}

bool TReadOnlyImage::Empty() const { return impl_->image.isNull(); }
int TReadOnlyImage::Width() const { return impl_->image.width(); }
int TReadOnlyImage::Height() const { return impl_->image.height(); }
bool TReadOnlyImage::Transparent() const { return transparent_ || impl_->image.hasAlphaChannel(); }

void TReadOnlyImage::LoadFromBytes(const std::string& bytes)
{
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, impl_->format);
  reader.setDecideFormatFromContent(false);
  QImage best;
  if (impl_->format == "ico") {
    // Every image of the icon is looked at; the one closest to 32 x 32 wins, the larger on a tie.
    int bestScore = 1 << 30;
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
      if (i > 0 && !reader.jumpToImage(i))
        break;
      QImage img = reader.read();
      if (img.isNull())
        continue;
      int score = std::abs(img.width() - 32) + std::abs(img.height() - 32);
      if (score < bestScore || (score == bestScore && img.width() > best.width())) {
        bestScore = score;
        best = img;
      }
    }
  } else {
    best = reader.read();
  }
  if (best.isNull())
    throw EInvalidGraphic(impl_->format == "ico"   ? "Icon image is not valid"
                          : impl_->format == "png" ? "PNG image is not valid"
                                                   : "GIF image is not valid");
  impl_->image = best.hasAlphaChannel() ? best.convertToFormat(QImage::Format_ARGB32)
                                        : best.convertToFormat(QImage::Format_RGB32);
  impl_->bytes = bytes;
  Changed();
}

std::string TReadOnlyImage::SaveToBytes() const
{
  if (!impl_->bytes.empty() || impl_->image.isNull())
    return impl_->bytes;
  if (impl_->format == "ico") {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (writer.write(impl_->image))
      return std::string(out.constData(), static_cast<std::size_t>(out.size()));
  }
  throw EInvalidGraphicOperation("Cannot save this picture");
}

QImage TReadOnlyImage::PaintImage() const { return impl_->image; }
