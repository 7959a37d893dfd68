// An image list's image replaced by a file's desktop icon: only that image changes, drawn from the
// small icon with its transparency, and an index outside the list changes nothing.
#include "platform/ui/FileIcons.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

namespace {

void FillListWithRed(TImageList& List, int Count)
{
  TBitmap red;
  red.SetSize(List.Width(), List.Height());
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(TRect(0, 0, List.Width(), List.Height()));
  for (int k = 0; k < Count; ++k)
    List.Add(&red, nullptr);
}

bool AllRed(const QImage& Image)
{
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if (Image.pixel(x, y) != qRgb(255, 0, 0))
        return false;
  return true;
}

}  // namespace

TEST(FileIcons, OnlyTheNamedImageBecomesTheFilesIcon)
{
  TImageList list(16, 16);
  FillListWithRed(list, 3);
  ASSERT_FALSE(FileTypeIcon("C:\\docs\\letter.pdf").isNull());
  EXPECT_TRUE(ReplaceImageWithFileIcon(&list, 1, "C:\\docs\\letter.pdf"));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_TRUE(AllRed(list.DrawnImage(0)));
  EXPECT_FALSE(AllRed(list.DrawnImage(1)));
  EXPECT_TRUE(AllRed(list.DrawnImage(2)));
  // The icon's own transparency shows: no theme's file icon fills its square to the corners.
  EXPECT_EQ(qAlpha(list.DrawnImage(1).pixel(0, 0)), 0);
}

TEST(FileIcons, AnIndexOutsideTheListChangesNothing)
{
  TImageList list(16, 16);
  FillListWithRed(list, 2);
  EXPECT_FALSE(ReplaceImageWithFileIcon(&list, 2, "C:\\a.txt"));
  EXPECT_FALSE(ReplaceImageWithFileIcon(&list, -1, "C:\\a.txt"));
  EXPECT_FALSE(ReplaceImageWithFileIcon(nullptr, 0, "C:\\a.txt"));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(AllRed(list.DrawnImage(0)));
  EXPECT_TRUE(AllRed(list.DrawnImage(1)));
}
