/*
 * Pins down the arithmetic of the rectangle helpers and the conversions between colours, their
 * names and their numbers. Colour values hold red in the low byte and blue in the third, and
 * system colours are indexes with the top bit set that ColorToRGB turns into real colours.
 */
#include "platform/gfx/Colors.h"
#include "platform/gfx/Types.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

TEST(Geometry, RectanglesCountRightAndBottomOut)
{
  // Bounds takes a width and a height, Rect takes corners: 10 + 30 = 40 and 20 + 40 = 60.
  TRect r = Bounds(10, 20, 30, 40);
  EXPECT_EQ(r, Rect(10, 20, 40, 60));
  EXPECT_TRUE(PtInRect(r, Point(10, 20)));
  // x = 40 is the right edge itself and so lies outside; the next check does the same with y = 60
  // at the bottom.
  EXPECT_FALSE(PtInRect(r, Point(40, 30)));
  EXPECT_FALSE(PtInRect(r, Point(20, 60)));
  // Both sides move outwards, so the width grows by 4 and the height by 6.
  InflateRect(r, 2, 3);
  EXPECT_EQ(r, Rect(8, 17, 42, 63));
  OffsetRect(r, -8, 3);
  EXPECT_EQ(r, Rect(0, 20, 34, 66));

  TRect out;
  EXPECT_TRUE(IntersectRect(out, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  EXPECT_EQ(out, Rect(5, 5, 10, 10));
  EXPECT_FALSE(IntersectRect(out, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));  // touching only
  // The failed call must also clear the result, which still held the overlap from the call before.
  EXPECT_EQ(out, TRect());
  EXPECT_TRUE(UnionRect(out, Rect(0, 0, 1, 1), Rect(5, 5, 6, 7)));
  EXPECT_EQ(out, Rect(0, 0, 6, 7));
}

TEST(Colors, NamesRoundTrip)
{
  struct Case { TColor color; const char* name; };
  const Case cases[] = {
    {clBlack, "clBlack"}, {clRed, "clRed"}, {clWhite, "clWhite"}, {clSilver, "clSilver"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clBtnFace, "clBtnFace"}, {clInfoBk, "clInfoBk"},
    {clWindowText, "clWindowText"}, {clNone, "clNone"}, {clDefault, "clDefault"},
    {cl3DDkShadow, "cl3DDkShadow"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.color), c.name);
    EXPECT_EQ(StringToColor(c.name), c.color) << c.name;
  }
  // The short synonyms are constants only, not names.
  EXPECT_EQ(ColorToString(clLtGray), "clSilver");
  EXPECT_THROW(StringToColor("clLtGray"), EConvertError);
}

TEST(Colors, NumbersAndErrors)
{
  EXPECT_EQ(ColorToString(0x00123456), "$00123456");
  EXPECT_EQ(ColorToString(0x00ABCDEF), "$00ABCDEF");
  EXPECT_EQ(StringToColor("$00ABCDEF"), 0x00ABCDEF);
  // 65280 is 0xFF00, full green with no red or blue.
  EXPECT_EQ(StringToColor("65280"), clLime);
  EXPECT_EQ(StringToColor("CLRED"), clRed);   // names compare without case
  // The signed decimal form of 0x8000000F: -2147483648 + 15.
  EXPECT_EQ(StringToColor("-2147483633"), clBtnFace);
  TColor c = 0;
  EXPECT_FALSE(IdentToColor("clPink", c));
  EXPECT_THROW(StringToColor("clPink"), EConvertError);
  EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST(Colors, SystemColoursComeFromTheClassicPalette)
{
  EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  // clNone is no system colour index and has to pass through unchanged, like plain red above.
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
