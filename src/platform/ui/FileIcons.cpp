/*
 * Picks an icon from a file's name alone, falling back step by step when the theme lacks one, and
 * paints it into an image list entry by way of a 16 x 16 picture.
 */
#include "platform/ui/FileIcons.h"

#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

QIcon FileTypeIcon(const AnsiString& fileName)
{
  const QString name = ToQString(ExtractFileName(fileName));
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(mime.iconName());
  // A theme may lack the exact type's icon yet have its family's: for C source, "text-x-csrc"
  // first, then "text-x-generic".
  if (icon.isNull())
    icon = QIcon::fromTheme(mime.genericIconName());
  if (icon.isNull())
    icon = QFileIconProvider().icon(QFileIconProvider::File);
  if (icon.isNull() && QApplication::style())
    icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  return icon;
}

bool ReplaceImageWithFileIcon(TImageList* List, int Index, const AnsiString& FileName)
{
  if (!List || Index < 0 || Index >= List->Count())
    return false;
  // Drawn at the small size first, so a list of larger images shows the small icon enlarged, as
  // the desktop's small-icon request gives it.
  QImage small(16, 16, QImage::Format_ARGB32);
  // A new QImage starts with undefined pixels, which would show wherever the icon is transparent.
  small.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is read.
    QPainter p(&small);
    FileTypeIcon(FileName).paint(&p, 0, 0, 16, 16);
  }
  TBitmap picture;
  SetBitmapImage(picture, small);
  return List->ReplaceGraphic(Index, &picture) == Index;
}
