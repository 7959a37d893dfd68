/*
 * Converts colours between TColor and Qt's QColor; the way back drops alpha, so clNone returns as
 * black.
 */
#include "platform/gfx/QtGfx.h"

QColor ToQColor(TColor color)
{
  if (color == clNone)
    return QColor(0, 0, 0, 0);
  if (color == clDefault)
    color = clWindowText;
  TColor c = ColorToRGB(color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& color)
{
  return RGB(color.red(), color.green(), color.blue());
}
