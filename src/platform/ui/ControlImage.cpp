/*
 * Renders a control's widget to a pixmap and hands it to the bitmap only after the checks pass.
 */
#include "platform/ui/ControlImage.h"

#include "platform/gfx/QtGfx.h"
#include "platform/ui/Controls.h"

#include <QPixmap>
#include <QWidget>

bool GrabControlImage(const TControl* control, TBitmap& bitmap)
{
  QWidget* widget = control ? control->Widget() : nullptr;
  if (!widget || widget->width() <= 0 || widget->height() <= 0)
    return false;
  const QPixmap shot = widget->grab();
  if (shot.isNull())
    return false;
  // RGB888 drops the alpha channel.
  SetBitmapImage(bitmap, shot.toImage().convertToFormat(QImage::Format_RGB888));
  return true;
}
