/*
 * Reads and writes the system clipboard through Qt, turning AnsiString text and TBitmap pictures
 * into Qt's types and back. Each call asks Host for the clipboard anew; without a GUI application,
 * reads give an empty or false result and writes do nothing.
 */
#include "platform/ui/Clipbrd.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The Qt clipboard needs a GUI application object, so a console program, or one with no
// application yet, gets null.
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

bool TClipboard::HasFormat(unsigned format) const
{
  QClipboard* c = Host();
  const QMimeData* data = c ? c->mimeData() : nullptr;
  if (!data)
    return false;
  switch (format) {
  case CF_TEXT: return data->hasText();
  case CF_BITMAP: return data->hasImage();
  default: return false;
  }
}

void TClipboard::Assign(const TBitmap& bitmap)
{
  if (QClipboard* c = Host())
    c->setImage(bitmap.PaintImage());
}

bool TClipboard::HasBitmap() const { return HasFormat(CF_BITMAP); }

bool TClipboard::GetBitmap(TBitmap& bitmap) const
{
  if (!HasBitmap())
    return false;
  // Host is not null here, as HasBitmap has just found a picture through it.
  const QImage image = Host()->image();
  // A picture can be offered and still fail to decode; the bitmap then stays as it was.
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
