/*
 * Checks that a rectangle survives the trip through "left,top,right,bottom" text, and that
 * incomplete or non-numeric text yields the caller's default.
 */
#include "foundation/text/Strings.h"

#include "platform/gfx/Types.h"

#include <gtest/gtest.h>

TEST(StringsRectTest, RectanglesAsText)
{
  EXPECT_EQ(RectToText(TRect(1, -2, 300, 400)), "1,-2,300,400");
  const TRect def(9, 9, 9, 9);
  EXPECT_EQ(TextToRect("1,-2,300,400", def), TRect(1, -2, 300, 400));
  EXPECT_EQ(TextToRect("1, 2, 3, 4", def), TRect(1, 2, 3, 4));
  EXPECT_EQ(TextToRect("1,2,3", def), def);
  EXPECT_EQ(TextToRect("1,2,x,4", def), def);
  EXPECT_EQ(TextToRect("", def), def);
}
