/*
 * Checks how fonts named as on Windows are matched to the faces installed here, then measured and
 * drawn. The cases set up a TFont, turn it into a QFont with ToQFont and ask Qt what it resolved
 * to; the later ones go through a bitmap's canvas and the list of offered names. They rely on the
 * IPA faces being installed, because the expected families are compared by name.
 */
#include "platform/gfx/Font.h"
#include "platform/gfx/FontList.h"
#include "platform/gfx/QtGfx.h"

#include "GfxTestHelpers.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Font, WindowsNamesDrawWithIpaFaces)
{
  struct Case { const char* name; const char* family; };
  const Case cases[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ ＵＩ Gothic", "IPAPGothic"},
    {"HGP正楷書体", "IPAPMincho"},
    {"HGP創英角ﾎﾟｯﾌﾟ体", "IPAPGothic"},
    {"HGP行書体", "IPAPMincho"},
    {"HGP祥南行書体", "IPAPMincho"},
    {"AR丸ゴシック体M", "IPAGothic"},
  };
  for (const Case& c : cases) {
    TFont f;
    f.SetName(c.name);
    f.SetCharset(SHIFTJIS_CHARSET);
    EXPECT_EQ(f.Name(), c.name);  // the name itself is kept
    // QFontInfo reports the family Qt really matched, while QFont::family() would just echo the
    // request, so a missing face fails here.
    QFontInfo info(ToQFont(f));
    EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << c.family;
  }
}

TEST(Font, WesternNamesResolveToInstalledFamilies)
{
  const QStringList installed = QFontDatabase::families();
  for (const char* name : {"Arial", "Times New Roman", "Georgia", "Impact", "Comic Sans MS", "Tempus Sans ITC"}) {
    // The look-up is checked against the installed families first, then against the family the
    // converted font gets, so the two paths cannot drift apart.
    QString family = FontFamilyFor(name);
    EXPECT_TRUE(installed.contains(family)) << name;
    TFont f;
    f.SetName(name);
    EXPECT_EQ(QFontInfo(ToQFont(f)).family(), family) << name;
  }
  // A name nobody knows still draws, Japanese text with a Japanese face.
  EXPECT_EQ(FontFamilyFor("NoSuchFace", SHIFTJIS_CHARSET), QStringLiteral("IPAPGothic"));
}

TEST(Font, SizeAndHeightAt96Dpi)
{
  TFont f;
  EXPECT_EQ(f.Name(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(f.Size(), 9);
  EXPECT_EQ(f.Height(), -12);
  struct Case { int size; int height; };
  // Height is the negated pixel size, points * 96 / 72 rounded to nearest: 10 gives 13.33 and so
  // -13, 11 gives 14.67 and so -15.
  for (Case c : {Case{10, -13}, Case{11, -15}, Case{12, -16}, Case{36, -48}}) {
    f.SetSize(c.size);
    EXPECT_EQ(f.Height(), c.height);
    EXPECT_EQ(f.Size(), c.size);
  }
  // Going back rounds too: 13 * 72 / 96 is 9.75, which must read as 10; cutting it off would give
  // 9.
  f.SetHeight(-13);
  EXPECT_EQ(f.Size(), 10);
  f.SetSize(12);
  EXPECT_EQ(ToQFont(f).pixelSize(), 16);

  int changes = 0;
  f.OnChange = [&](TObject*) { ++changes; };
  f.SetStyle(TFontStyles() << fsBold << fsStrikeOut);
  f.SetColor(clRed);
  f.SetColor(clRed);
  // One call for the style and one for the first red; setting the same colour again must not
  // notify.
  EXPECT_EQ(changes, 2);
  QFont q = ToQFont(f);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.strikeOut());
  EXPECT_FALSE(q.italic());

  TFont g;
  g.Assign(f);
  EXPECT_EQ(g.Size(), 12);
  EXPECT_TRUE(g.Style().Contains(fsStrikeOut));
  EXPECT_EQ(g.Color(), clRed);
}

TEST(Font, JapaneseTextHasWidthAndIsDrawn)
{
  auto b = WhiteBitmap(120, 40);
  TCanvas* c = b->Canvas();
  c->Font()->SetName("ＭＳ ゴシック");
  c->Font()->SetSize(12);
  const int one = c->TextWidth("日");
  const int three = c->TextWidth("日本語");
  EXPECT_GT(one, 0);
  // A strict lower bound leaves room for rounding, yet fails if the later characters add no width.
  EXPECT_GT(three, 2 * one);
  EXPECT_GT(c->TextHeight("日本語"), 0);
  EXPECT_EQ(c->TextExtent("日本語").cx, three);

  // With a clear brush the text paints no background, so the non-white pixels counted below belong
  // to the glyphs.
  c->Brush()->SetStyle(bsClear);
  c->TextOut(5, 5, "日本語");
  // TextOut moves the pen to the right end of the text and leaves y at the top, where the text
  // began.
  EXPECT_EQ(c->PenPos(), Point(5 + three, 5));
  int dark = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (c->Pixels(x, y) != clWhite) {
        ++dark;
        EXPECT_GE(x, 5);
        EXPECT_LT(x, 5 + three);
      }
  EXPECT_GT(dark, 20);
}

TEST(Font, FontListOffersTheWindowsFacesItCanDraw)
{
  const std::vector<AnsiString> names = InstalledFontNames();
  auto has = [&](const AnsiString& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  EXPECT_TRUE(has("ＭＳ ゴシック"));
  EXPECT_TRUE(has("ＭＳ Ｐ明朝"));
  EXPECT_TRUE(has("IPAGothic"));
  // Windows marks the vertical variants of its faces with a leading @; those must not be offered.
  for (const AnsiString& n : names)
    EXPECT_NE(n[0], '@');
  // This compares neighbours, so it finds a repeated name when the equal entries stand side by
  // side, as in a sorted list.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_EQ(FontCharsetOf("ＭＳ ゴシック"), SHIFTJIS_CHARSET);
  EXPECT_EQ(FontCharsetOf("DejaVu Sans Mono"), ANSI_CHARSET);
}
