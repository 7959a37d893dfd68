#include "platform/gfx/QtImages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether the sizes a GIF declares are backed by its bytes. Every code of the compressed data takes
// at least three bits and stands for at most 4096 pixels, so a picture larger than that (a few
// bytes claiming a screen of millions of pixels) holds nothing but background: it is refused
// before any of it is made. The logical screen and the first image, which is the one read, count.
bool GifSizesBackedByBytes(const std::string& bytes)
{
  auto u8 = [&bytes](std::size_t i) {
    return static_cast<std::int64_t>(static_cast<unsigned char>(bytes[i]));
  };
  auto u16 = [&u8](std::size_t i) { return u8(i) | (u8(i + 1) << 8); };
  const std::int64_t most = static_cast<std::int64_t>(bytes.size()) * 8 / 3 * 4096;
  auto backed = [most](std::int64_t w, std::int64_t h) { return w * h <= most; };
  // What is too short or damaged to be walked is left to the decoder to refuse.
  if (bytes.size() < 13)
    return true;
  if (!backed(u16(6), u16(8)))
    return false;
  std::size_t i = 13;
  if (u8(10) & 0x80)
    i += std::size_t(3) << ((u8(10) & 7) + 1);
  while (i < bytes.size()) {
    if (u8(i) == 0x2C)  // the first image
      return i + 9 > bytes.size() || backed(u16(i + 5), u16(i + 7));
    if (u8(i) != 0x21)  // the trailer, or damage
      return true;
    i += 2;  // an extension: its label, then sub-blocks up to an empty one
    while (i < bytes.size() && u8(i) != 0)
      i += static_cast<std::size_t>(u8(i)) + 1;
    ++i;
  }
  return true;
}

}  // namespace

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
  if (impl_->format == "gif" && !GifSizesBackedByBytes(bytes))
    throw EInvalidGraphic("GIF image is not valid");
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
