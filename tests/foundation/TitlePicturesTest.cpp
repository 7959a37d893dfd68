// The pictures behind the indexes of the main window's image list: every index the windows name
// holds a picture of the list's size, the pictures that stand for different states differ, and
// without the icon theme the program's own pictures are still there.
#include "foundation/data/Consts.h"
#include "foundation/pictures/TitlePictures.h"
#include "platform/gfx/IconTheme.h"
#include "platform/gfx/ImageList.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

// Every index the windows give a meaning in ilTitles: the disc menu, the folder tree, the title
// list and its history menu, the mode menus and panel, the transport and recorder, the monitor,
// the poster board, the search window and the item filter.
const int kNamedIndexes[] = {
    0,   1,   2,   3,   6,   7,   8,   9,   10,  12,  13,  14,  15,  16,  17,  18,  20,  27,
    28,  31,  32,  33,  34,  35,  36,  37,  38,  46,  47,  51,  52,  53,  54,  55,  56,  57,
    60,  61,  64,  66,  71,  72,  74,  76,  77,  78,  79,  80,  81,  82,  83,  84,  87,  88,
    89,  92,  94,  99,  100, 102, 113, 115, 137, 145, 150, 154, 155, 156, 159, 160, 161, 162,
    170, 172, 173, 175, 176, 179};

int OpaquePixels(const QImage& img)
{
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0)
        ++n;
  return n;
}

const TitlePicture* Entry(int index)
{
  for (const TitlePicture& p : TitlePictureTable())
    if (p.Index == index)
      return &p;
  return nullptr;
}

class ThemeScope {
public:
  explicit ThemeScope(const char* folder)
  {
    if (const char* old = std::getenv("ORVA_ICON_THEME")) {
      had_ = true;
      old_ = old;
    }
    setenv("ORVA_ICON_THEME", folder, 1);
  }
  ~ThemeScope()
  {
    if (had_)
      setenv("ORVA_ICON_THEME", old_.c_str(), 1);
    else
      unsetenv("ORVA_ICON_THEME");
  }

private:
  bool had_ = false;
  std::string old_;
};

}  // namespace

TEST(TitlePictures, EveryNamedIndexHoldsAPictureOfTheListsSize)
{
  ASSERT_FALSE(IconThemeFolder().empty())
      << "the icon theme is missing: tools/setup-common.sh installs tango-icon-theme";
  std::set<int> named(std::begin(kNamedIndexes), std::end(kNamedIndexes));
  for (int mode = 0; mode < UsingModeCount; ++mode)
    if (UsingModeImageIndexes[static_cast<std::size_t>(mode)] >= 0)
      named.insert(UsingModeImageIndexes[static_cast<std::size_t>(mode)]);
  for (int size : {16, 32}) {
    TImageList list(size, size);
    FillTitlePictures(&list);
    ASSERT_EQ(list.Count(), TitlePictureCount);
    for (int index : named) {
      ASSERT_NE(Entry(index), nullptr) << "index " << index << " has no entry";
      const QImage img = list.DrawnImage(index);
      EXPECT_EQ(img.size(), QSize(size, size)) << index;
      // A real picture, not a speck: at least a sixth of the square is drawn.
      EXPECT_GE(OpaquePixels(img), size * size / 6)
          << "index " << index << " (" << Entry(index)->Shows << ") at " << size;
    }
    // The tool pictures past the fixed places are there too; the unnamed places stay empty.
    for (const TitlePicture& p : TitlePictureTable())
      EXPECT_GT(OpaquePixels(list.DrawnImage(p.Index)), 0) << p.Index << " " << p.Shows;
    for (int index = 0; index < TitlePictureCount; ++index) {
      if (!Entry(index)) {
        EXPECT_EQ(OpaquePixels(list.DrawnImage(index)), 0) << index;
      }
    }
  }
}

TEST(TitlePictures, PicturesOfDifferentStatesDiffer)
{
  TImageList list(16, 16);
  FillTitlePictures(&list);
  // The record button blinks between its two pictures.
  EXPECT_NE(list.DrawnImage(6), list.DrawnImage(35));
  // Grades, read states, marks and every pair of the program's own drawings.
  std::vector<const TitlePicture*> own;
  for (const TitlePicture& p : TitlePictureTable())
    if (!p.Theme)
      own.push_back(&p);
  ASSERT_GT(own.size(), 40u);
  for (std::size_t i = 0; i < own.size(); ++i)
    for (std::size_t j = i + 1; j < own.size(); ++j) {
      if (own[i]->Own != own[j]->Own) {
        EXPECT_NE(list.DrawnImage(own[i]->Index), list.DrawnImage(own[j]->Index))
            << own[i]->Index << " and " << own[j]->Index;
      }
    }
  // Indexes are unique.
  std::set<int> seen;
  for (const TitlePicture& p : TitlePictureTable()) {
    EXPECT_TRUE(seen.insert(p.Index).second) << p.Index;
    EXPECT_LT(p.Index, TitlePictureCount);
  }
}

TEST(TitlePictures, WithoutTheThemeTheOwnPicturesStayAndTheOthersAreEmpty)
{
  ThemeScope scope("");
  TImageList list(16, 16);
  FillTitlePictures(&list);
  ASSERT_EQ(list.Count(), TitlePictureCount);
  for (const TitlePicture& p : TitlePictureTable()) {
    if (p.Theme)
      EXPECT_EQ(OpaquePixels(list.DrawnImage(p.Index)), 0) << p.Index;
    else
      EXPECT_GT(OpaquePixels(list.DrawnImage(p.Index)), 16) << p.Index;
  }
}

TEST(TitlePictures, TitleStatesHoldFourDifferentMarksAtEightToEleven)
{
  TImageList states(16, 16);
  FillTitleStatePictures(&states);
  ASSERT_EQ(states.Count(), 12);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(OpaquePixels(states.DrawnImage(i)), 0) << i;
  for (int i = 8; i < 12; ++i) {
    EXPECT_GT(OpaquePixels(states.DrawnImage(i)), 40) << i;
    for (int j = i + 1; j < 12; ++j)
      EXPECT_NE(states.DrawnImage(i), states.DrawnImage(j)) << i << " " << j;
  }
}
