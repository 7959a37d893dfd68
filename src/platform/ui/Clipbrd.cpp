#include "platform/ui/Clipbrd.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Host() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

TClipboard* Clipboard()
{
  static TClipboard clipboard;
  return &clipboard;
}

AnsiString TClipboard::AsText() const
{
  QClipboard* c = Host();
  return c ? FromQString(c->text()) : AnsiString();
}

void TClipboard::SetAsText(const AnsiString& text)
{
  if (QClipboard* c = Host())
    c->setText(ToQString(text));
}

bool TClipboard::HasText() const
{
  QClipboard* c = Host();
  return c && c->mimeData() && c->mimeData()->hasText();
}

void TClipboard::Assign(const TBitmap& bitmap)
{
  if (QClipboard* c = Host())
    c->setImage(bitmap.PaintImage());
}

bool TClipboard::HasBitmap() const
{
  QClipboard* c = Host();
  return c && c->mimeData() && c->mimeData()->hasImage();
}

bool TClipboard::GetBitmap(TBitmap& bitmap) const
{
  QClipboard* c = Host();
  if (!c)
    return false;
  const QImage image = c->image();
  if (image.isNull())
    return false;
  SetBitmapImage(bitmap, image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32)
                                                 : image);
  return true;
}

void TClipboard::Clear()
{
  if (QClipboard* c = Host())
    c->clear();
}
