/*
 * Lets one owner hold a graphic of several kinds and report its changes as its own. Loading picks
 * the class by extension, assigning picks it by the source's type, and both fill the new graphic
 * before handing it to Take, which installs it. A load or copy that raises therefore leaves the
 * old graphic in place.
 */
#include "platform/gfx/Picture.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/GraphicFiles.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/QtImages.h"

namespace {

// Makes an empty graphic for SetGraphic to fill. A kind outside these four raises, TPngImage among
// them.
std::unique_ptr<TGraphic> NewOfKind(const TGraphic& g)
{
  if (dynamic_cast<const TBitmap*>(&g))
    return std::make_unique<TBitmap>();
  if (dynamic_cast<const TJPEGImage*>(&g))
    return std::make_unique<TJPEGImage>();
  if (dynamic_cast<const TGIFImage*>(&g))
    return std::make_unique<TGIFImage>();
  if (dynamic_cast<const TIcon*>(&g))
    return std::make_unique<TIcon>();
  throw EInvalidGraphic("Unsupported picture kind");
}

std::unique_ptr<TGraphic> NewForExtension(const AnsiString& ext)
{
  if (ext == ".bmp" || ext == ".dib")
    return std::make_unique<TBitmap>();
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".qvj")
    return std::make_unique<TJPEGImage>();
  if (ext == ".gif")
    return std::make_unique<TGIFImage>();
  if (ext == ".ico")
    return std::make_unique<TIcon>();
  return nullptr;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
  if (OnChange)
    OnChange(this);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic)
{
  // The old graphic is destroyed here, so pointers got earlier from Graphic, Bitmap or Icon are no
  // longer valid.
  graphic_ = std::move(graphic);
  // Hooked up only now, so whatever the graphic reported while being filled is not passed on, and
  // the line below gives a single notice.
  if (graphic_)
    graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::Assign(const TPersistent& source)
{
  if (const TPicture* p = dynamic_cast<const TPicture*>(&source)) {
    if (p != this)
      SetGraphic(p->Graphic());
    return;
  }
  if (const TGraphic* g = dynamic_cast<const TGraphic*>(&source)) {
    SetGraphic(g);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::SetGraphic(const TGraphic* graphic)
{
  // Null is let through even when nothing is held, so clearing an empty picture still raises
  // Changed.
  if (graphic == graphic_.get() && graphic)
    return;
  if (!graphic) {
    Take(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> copy = NewOfKind(*graphic);
  copy->Assign(*graphic);
  Take(std::move(copy));
}

TBitmap* TPicture::Bitmap()
{
  if (TBitmap* b = dynamic_cast<TBitmap*>(graphic_.get()))
    return b;
  // Asking for the bitmap can therefore discard a loaded JPEG and raise OnChange; look at Graphic
  // first if the picture must survive.
  Take(std::make_unique<TBitmap>());
  return static_cast<TBitmap*>(graphic_.get());
}

TIcon* TPicture::Icon()
{
  if (TIcon* i = dynamic_cast<TIcon*>(graphic_.get()))
    return i;
  Take(std::make_unique<TIcon>());
  return static_cast<TIcon*>(graphic_.get());
}

int TPicture::Width() const { return graphic_ ? graphic_->Width() : 0; }
int TPicture::Height() const { return graphic_ ? graphic_->Height() : 0; }

void TPicture::LoadFromFile(const AnsiString& fileName)
{
  AnsiString ext = FileExtensionLower(fileName);
  std::unique_ptr<TGraphic> g = NewForExtension(ext);
  if (!g)
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  g->LoadFromFile(fileName);
  Take(std::move(g));
}

void TPicture::LoadFromBytes(const std::string& bytes, const AnsiString& ext)
{
  // The leading "x" turns ".jpg" into "x.jpg", a file name for FileExtensionLower to work on.
  std::unique_ptr<TGraphic> g = NewForExtension(FileExtensionLower("x" + ext));
  if (!g)
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  g->LoadFromBytes(bytes);
  Take(std::move(g));
}

void TPicture::SaveToFile(const AnsiString& fileName) const
{
  if (graphic_)
    graphic_->SaveToFile(fileName);
}
