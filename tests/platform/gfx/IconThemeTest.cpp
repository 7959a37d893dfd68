// PNG pictures keep their soft edges in an image list, and the icon theme is found by size.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/IconTheme.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtImages.h"
#include "support/TestWorld.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A size x size PNG: opaque red at the left half, half-transparent blue at the right half.
std::string PngBytes(int size)
{
  // This format keeps colour and alpha apart, so the half-transparent blue is stored as full blue
  // with alpha 128.
  QImage img(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      img.setPixel(x, y, x < size / 2 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 255, 128));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  // The length is passed because PNG data contains zero bytes, at which a plain C string would
  // end.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Points the theme look-up at a folder for one test.
class ThemeScope {
public:
  explicit ThemeScope(const std::string& folder)
  {
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // not survive the change.
    if (const char* old = std::getenv("ORVA_ICON_THEME")) {
      had_ = true;
      old_ = old;
    }
    setenv("ORVA_ICON_THEME", folder.c_str(), 1);
  }
  // Puts the variable back as it was, also when a failed assertion leaves the test early.
  ~ThemeScope()
  {
    if (had_)
      setenv("ORVA_ICON_THEME", old_.c_str(), 1);
    else
      unsetenv("ORVA_ICON_THEME");
  }

private:
  // Tells a variable that was unset from one that was set but empty; the two are restored
  // differently.
  bool had_ = false;
  std::string old_;
};

}  // namespace

TEST(IconTheme, PngKeepsItsSoftTransparencyInAnImageList)
{
  TPngImage png;
  png.LoadFromBytes(PngBytes(32));
  ASSERT_EQ(png.Width(), 32);
  TImageList list(16, 16);
  // Index -1 appends, and the result is the new picture's index.
  EXPECT_EQ(list.ReplaceGraphic(-1, &png), 0);
  EXPECT_EQ(list.ReplaceGraphic(5, &png), -1);   // a bad place changes nothing
  const QImage drawn = list.DrawnImage(0);
  ASSERT_EQ(drawn.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(drawn.pixel(2, 8)), 255);
  EXPECT_EQ(qRed(drawn.pixel(2, 8)), 255);
  // Column 13 of 16 comes from about columns 26 and 27 of the 32 wide source, well inside the blue
  // half. The range around 128 allows for rounding while scaling, but rejects an edge made fully
  // opaque or fully clear.
  const int alpha = qAlpha(drawn.pixel(13, 8));
  EXPECT_GT(alpha, 100);
  EXPECT_LT(alpha, 160);

  TPngImage broken;
  EXPECT_THROW(broken.LoadFromBytes("not a png"), EInvalidGraphic);
}

TEST(IconTheme, PicksTheSizeAskedForThenTheNearestLargerThenTheLargest)
{
  TestRoot root;
  const std::string theme = root.Host() + "/theme";
  WriteHostBytes(theme + "/16x16/actions/a.png", PngBytes(16));
  WriteHostBytes(theme + "/32x32/actions/a.png", PngBytes(32));
  WriteHostBytes(theme + "/22x22/actions/b.png", PngBytes(22));
  WriteHostBytes(theme + "/32x32/actions/b.png", PngBytes(32));
  WriteHostBytes(theme + "/16x16/actions/c.png", "broken");
  WriteHostBytes(theme + "/22x22/actions/c.png", PngBytes(22));
  // Declared after root, so it is destroyed first and the variable stops naming the folder before
  // root goes away.
  ThemeScope scope(theme);
  EXPECT_EQ(IconThemeFolder(), theme);
  const struct {
    const char* name;
    int size;
    int got;   // 0: not found
  } cases[] = {
      {"actions/a", 16, 16}, {"actions/a", 32, 32}, {"actions/a", 24, 32}, {"actions/a", 48, 32},
      {"actions/b", 16, 22}, {"actions/c", 16, 22},   // an unreadable file: the next size
      {"actions/missing", 16, 0}, {"../theme/16x16/actions/a", 16, 0},
  };
  for (const auto& c : cases) {
    // A new picture for each case, so a width of 0 shows that a failed look-up left it empty.
    TPngImage png;
    EXPECT_EQ(LoadThemeIcon(c.name, c.size, png), c.got != 0) << c.name << " " << c.size;
    EXPECT_EQ(png.Width(), c.got) << c.name << " " << c.size;
  }
}

TEST(IconTheme, NoThemeFindsNothing)
{
  for (const char* folder : {"", "/no/such/theme/folder"}) {
    ThemeScope scope(folder);
    // A folder that does not exist is reported as no folder at all, not by its configured path.
    EXPECT_EQ(IconThemeFolder(), "");
    TPngImage png;
    EXPECT_FALSE(LoadThemeIcon("actions/document-save", 16, png));
    EXPECT_TRUE(png.Empty());
  }
}
