// Text forms of rectangles, as the display settings store them.
#include "foundation/text/Strings.h"

#include "platform/classes/StringList.h"
#include "platform/gfx/Types.h"
#include "platform/text/Numbers.h"

// Turns a rectangle into "Left,Top,Right,Bottom" and back; reading gives Default as a whole when
// there are fewer than four items or one of the first four is not a number, and ignores further
// items.
AnsiString RectToText(const TRect& Rect)
{
  return IntToStr(Rect.Left) + "," + IntToStr(Rect.Top) + "," + IntToStr(Rect.Right) + "," +
         IntToStr(Rect.Bottom);
}

TRect TextToRect(const AnsiString& Text, const TRect& Default)
{
  TStringList items;
  items.SetCommaText(Text);
  if (items.Count() < 4)
    return Default;
  int v[4];
  for (int i = 0; i < 4; ++i)
    if (!TryStrToInt(items[i], v[i]))
      return Default;
  return TRect(v[0], v[1], v[2], v[3]);
}
