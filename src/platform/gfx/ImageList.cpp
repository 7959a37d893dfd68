/*
 * Stores equally sized ARGB images and draws them by index. Bitmaps are cut into pieces whose
 * pixels are either clear or opaque, while icons and other graphics are scaled and keep their own
 * alpha. Background colour and the unmasked setting are applied when an image is fetched through
 * DrawnImage, which Draw and BitmapIcon both use. Each change to the images ends in Changed(),
 * which drops the cached icons and raises OnChange.
 */
#include "platform/gfx/ImageList.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"
#include "platform/gfx/QtImages.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <vector>

// Width and height stay at 1 or more, and every stored image has exactly that size; code that
// changes the size must empty the list.
struct TImageList::Impl {
  int width = 16;
  int height = 16;
  bool masked = true;
  TColor bkColor = clNone;
  std::vector<QImage> images;   // ARGB32, width x height each
  std::map<int, QIcon> icons;   // BitmapIcon's, until the next change
};

namespace {

// The pieces of a bitmap, one per image width, with the pixels the mask rule picks made clear.
template <class IsClear>
std::vector<QImage> Cut(const QImage& source, int width, int height, IsClear isClear)
{
  std::vector<QImage> out;
  if (source.isNull())
    return out;
  QImage src = source.convertToFormat(QImage::Format_ARGB32);
  // Leftover columns are dropped: a 40-pixel strip at width 16 gives 2 pieces. A 10-pixel source
  // still gives one.
  int count = std::max(1, src.width() / width);
  for (int i = 0; i < count; ++i) {
    QImage piece(width, height, QImage::Format_ARGB32);
    // Starts fully clear, so whatever a small source does not cover stays transparent.
    piece.fill(0u);
    for (int y = 0; y < height && y < src.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      QRgb* dst = reinterpret_cast<QRgb*>(piece.scanLine(y));
      for (int x = 0; x < width && i * width + x < src.width(); ++x) {
        int sx = i * width + x;
        // Source alpha is ignored: a kept pixel is forced opaque, a masked one becomes zero.
        dst[x] = isClear(sx, y, row[sx]) ? 0u : (row[sx] | 0xFF000000u);
      }
    }
    out.push_back(piece);
  }
  return out;
}

}  // namespace

TImageList::TImageList() : impl_(std::make_unique<Impl>()) {}

TImageList::TImageList(int width, int height) : impl_(std::make_unique<Impl>())
{
  // A width of at least 1 also keeps the division in Cut valid.
  impl_->width = std::max(1, width);
  impl_->height = std::max(1, height);
}

TImageList::~TImageList() = default;

void TImageList::Assign(const TPersistent& source)
{
  if (const TImageList* l = dynamic_cast<const TImageList*>(&source)) {
    // Copies size, settings, images and cached icons in one go; Changed() then drops the icons.
    // OnChange stays the target's own.
    if (l != this)
      *impl_ = *l->impl_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TImageList::Changed()
{
  // Cleared before the event, so a handler that calls BitmapIcon gets the new picture.
  impl_->icons.clear();
  if (OnChange)
    OnChange(this);
}

int TImageList::Width() const { return impl_->width; }
int TImageList::Height() const { return impl_->height; }

void TImageList::SetWidth(int width)
{
  if (width < 1 || width == impl_->width)
    return;
  impl_->width = width;
  // The stored images have the old width, so they cannot stay; Clear() also notifies.
  Clear();
}

void TImageList::SetHeight(int height)
{
  if (height < 1 || height == impl_->height)
    return;
  impl_->height = height;
  Clear();
}

int TImageList::Count() const { return static_cast<int>(impl_->images.size()); }
bool TImageList::Masked() const { return impl_->masked; }
void TImageList::SetMasked(bool value)
{
  // Stored images are not cut again. Only the icons, which were rendered with the old setting, are
  // dropped, and OnChange is not raised.
  impl_->masked = value;
  impl_->icons.clear();
}
TColor TImageList::BkColor() const { return impl_->bkColor; }
void TImageList::SetBkColor(TColor color)
{
  impl_->bkColor = color;
  impl_->icons.clear();
}

int TImageList::Add(TBitmap* image, TBitmap* mask)
{
  if (!image || image->Empty())
    return -1;
  QImage m;
  if (mask && !mask->Empty())
    m = BitmapImage(*mask).convertToFormat(QImage::Format_RGB32);
  // An unmasked list keeps no mask: its images stay opaque, whatever mask they come with.
  const bool masked = impl_->masked;
  auto pieces = Cut(BitmapImage(*image), impl_->width, impl_->height, [&](int x, int y, QRgb) {
    // Coordinates run over the whole strip, so the mask is laid out like the image. Any non-black
    // mask pixel clears; a missing mask, or a spot outside it, leaves the pixel opaque.
    return masked && !m.isNull() && m.valid(x, y) && (m.pixel(x, y) & 0xFFFFFF) != 0;
  });
  // Taken before the insert, so it is the first new index: a list of 3 given a 48-pixel strip at
  // width 16 returns 3 and then holds 6.
  int first = Count();
  impl_->images.insert(impl_->images.end(), pieces.begin(), pieces.end());
  Changed();
  return first;
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor)
{
  if (!image || image->Empty())
    return -1;
  const QImage& src = BitmapImage(*image);
  QRgb key = maskColor == clDefault ? src.pixel(0, 0) : ToQColor(maskColor).rgb();
  // Alpha is cut off here and in the comparison, so only the colour has to match.
  key &= 0xFFFFFF;
  const bool masked = impl_->masked;
  auto pieces = Cut(src, impl_->width, impl_->height,
                    [&](int, int, QRgb px) { return masked && (px & 0xFFFFFF) == key; });
  int first = Count();
  impl_->images.insert(impl_->images.end(), pieces.begin(), pieces.end());
  Changed();
  return first;
}

int TImageList::AddIcon(TIcon* icon) { return ReplaceIcon(-1, icon); }

void TImageList::Replace(int index, TBitmap* image, TBitmap* mask)
{
  if (index < 0 || index >= Count() || !image || image->Empty())
    return;
  // A temporary list does the cutting. Only its first piece is used, however wide the bitmap, and
  // as it has no handler the event comes once, from this list.
  TImageList one(impl_->width, impl_->height);
  if (one.Add(image, mask) < 0)
    return;
  impl_->images[static_cast<std::size_t>(index)] = one.impl_->images.front();
  Changed();
}

void TImageList::ReplaceMasked(int index, TBitmap* image, TColor maskColor)
{
  if (index < 0 || index >= Count() || !image || image->Empty())
    return;
  TImageList one(impl_->width, impl_->height);
  if (one.AddMasked(image, maskColor) < 0)
    return;
  impl_->images[static_cast<std::size_t>(index)] = one.impl_->images.front();
  Changed();
}

int TImageList::ReplaceIcon(int index, TIcon* icon)
{
  return ReplaceGraphic(index, icon);
}

int TImageList::ReplaceGraphic(int index, const TGraphic* graphic)
{
  if (!graphic || graphic->Empty() || index < -1 || index >= Count())
    return -1;
  QImage img = graphic->PaintImage().convertToFormat(QImage::Format_ARGB32);
  // Stretches without regard to proportions, since a stored image must fill the list's size
  // exactly.
  if (img.width() != impl_->width || img.height() != impl_->height)
    img = img.scaled(impl_->width, impl_->height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (index == -1) {
    impl_->images.push_back(img);
    index = Count() - 1;
  } else {
    impl_->images[static_cast<std::size_t>(index)] = img;
  }
  Changed();
  return index;
}

void TImageList::Delete(int index)
{
  if (index < 0 || index >= Count())
    return;
  // Later images move down by one. The icon cache is keyed by index, so it has to be emptied as a
  // whole.
  impl_->images.erase(impl_->images.begin() + index);
  Changed();
}

void TImageList::Clear()
{
  impl_->images.clear();
  Changed();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled)
{
  if (!canvas || index < 0 || index >= Count())
    return;
  QImage img = DrawnImage(index);
  if (!enabled) {
    // Disabled: grey and lightened, transparency kept.
    for (int yy = 0; yy < img.height(); ++yy) {
      QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx) {
        // Two parts white to one part grey: black becomes 170, and white stays 255.
        int g = (qGray(row[xx]) + 255 * 2) / 3;
        row[xx] = qRgba(g, g, g, qAlpha(row[xx]));
      }
    }
  }
  DrawImage(*canvas, x, y, img);
}

QImage TImageList::DrawnImage(int index) const
{
  if (index < 0 || index >= Count())
    return QImage();
  // QImage shares its pixels until written to, so Draw can grey the result without touching the
  // stored image.
  QImage img = impl_->images[static_cast<std::size_t>(index)];
  // An unmasked list without a background colour puts black behind the clear pixels; a background
  // colour applies to masked lists too.
  if (!impl_->masked || impl_->bkColor != clNone) {
    QImage solid(img.size(), QImage::Format_ARGB32);
    solid.fill(impl_->bkColor != clNone ? ToQColor(impl_->bkColor) : QColor(0, 0, 0));
    QPainter p(&solid);
    p.drawImage(0, 0, img);
    return solid;
  }
  return img;
}

QIcon TImageList::BitmapIcon(int index)
{
  if (index < 0 || index >= Count())
    return QIcon();
  // Rendered on first request and reused until Changed(), SetMasked or SetBkColor empties the
  // cache.
  auto it = impl_->icons.find(index);
  if (it == impl_->icons.end()) {
    // The picture with its transparency, as the list draws it.
    it = impl_->icons.emplace(index, QIcon(QPixmap::fromImage(DrawnImage(index)))).first;
  }
  return it->second;
}

bool TImageList::GetBitmap(int index, TBitmap* image)
{
  if (!image || index < 0 || index >= Count())
    return false;
  // Sized first, so that the canvas has room for the whole image.
  image->SetSize(impl_->width, impl_->height);
  Draw(image->Canvas(), 0, 0, index);
  return true;
}
