/*
 * Copies a rectangle of the screen into a bitmap through Qt's primary screen, on the xcb platform
 * alone; each failed check returns before the bitmap is touched.
 */
#include "platform/ui/Desktop.h"

#include "platform/gfx/QtGfx.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

bool GrabDesktopArea(const TRect& area, TBitmap& bitmap)
{
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    return false;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return false;
  const QPixmap shot = screen->grabWindow(0, area.Left, area.Top, area.Width(), area.Height());
  if (shot.isNull())
    return false;
  SetBitmapImage(bitmap, shot.toImage().convertToFormat(QImage::Format_RGB888));
  return true;
}
