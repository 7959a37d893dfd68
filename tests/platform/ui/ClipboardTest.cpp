// The clipboard's pictures: a bitmap put on it comes back with its pixels, and the formats it is
// asked about follow what it holds.
#include "platform/ui/Clipbrd.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <gtest/gtest.h>

TEST(ClipboardPictures, ABitmapComesBackAndTheFormatsFollowTheContent)
{
  TBitmap put;
  put.SetSize(8, 6);
  put.Canvas()->Brush()->SetColor(TColor(0x0000FF));
  put.Canvas()->FillRect(TRect(0, 0, 8, 6));
  put.Canvas()->SetPixels(3, 2, TColor(0x00FF00));
  Clipboard()->Assign(put);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));

  TBitmap got;
  ASSERT_TRUE(Clipboard()->GetBitmap(got));
  EXPECT_EQ(8, got.Width());
  EXPECT_EQ(6, got.Height());
  EXPECT_EQ(TColor(0x0000FF), got.Canvas()->Pixels(0, 0));
  EXPECT_EQ(TColor(0x00FF00), got.Canvas()->Pixels(3, 2));

  Clipboard()->SetAsText("テキスト");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  TBitmap untouched;
  untouched.SetSize(2, 2);
  EXPECT_FALSE(Clipboard()->GetBitmap(untouched));
  EXPECT_EQ(2, untouched.Width());
}
