#include "foundation/text/Strings.h"

#include "platform/ui/Anchors.h"

#include <gtest/gtest.h>

TEST(StringsAnchorsTest, AnchorsAsCommaTextOfNames)
{
  EXPECT_EQ(AnchorsToText(TAnchors() << akBottom << akLeft << akRight), "akLeft,akRight,akBottom");
  EXPECT_EQ(AnchorsToText(TAnchors()), "");
  const TAnchors top = TAnchors() << akTop;
  // Names add to the default, whatever their case; unknown names and missing ones change nothing.
  EXPECT_EQ(TextToAnchors("AKLEFT,akBottom,junk", top), TAnchors() << akLeft << akTop << akBottom);
  EXPECT_EQ(TextToAnchors("akRight", TAnchors() << akLeft), TAnchors() << akLeft << akRight);
  EXPECT_EQ(TextToAnchors("", top), top);
  EXPECT_EQ(TextToAnchors(AnchorsToText(TAnchors() << akRight), TAnchors()), TAnchors() << akRight);
}
