#include "foundation/text/StringsCanvas.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// A fixed-pitch stand-in: every byte 10 pixels wide (a double-byte character 20), lines 12 pixels
// high, 14 in bold. It records what is drawn.
struct FakeCanvas {
  TFontStyles style;
  std::vector<std::string> drawn;
  TTextCanvas canvas;

  FakeCanvas()
  {
    canvas.TextWidth = [](const AnsiString& s) { return static_cast<int>(s.size()) * 10; };
    canvas.TextHeight = [this](const AnsiString&) { return style.Contains(fsBold) ? 14 : 12; };
    canvas.TextRect = [this](const TRect& r, int x, int y, const AnsiString& s) {
      drawn.push_back(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                      std::to_string(r.Right) + "," + std::to_string(r.Bottom) + " @" +
                      std::to_string(x) + "," + std::to_string(y) + " " + s);
    };
    canvas.FontStyle = [this]() { return style; };
    canvas.SetFontStyle = [this](TFontStyles s) { style = s; };
  }
};

const TCharSet kBreaks("\t -.");

std::string Wrap(const AnsiString& text, int indent, int maxWidth, const TCharSet& breaks = kBreaks)
{
  FakeCanvas fake;
  AnsiString result = "stale";
  WrapTextToWidth(fake.canvas, text, "|", result, indent, maxWidth, breaks);
  return result;
}

}  // namespace

TEST(StringsCanvasTest, TextLinesHeightCountsLinesAndGaps)
{
  FakeCanvas fake;
  EXPECT_EQ(TextLinesHeight(fake.canvas, 4, ""), 0);
  EXPECT_EQ(TextLinesHeight(fake.canvas, 4, "one"), 12);
  EXPECT_EQ(TextLinesHeight(fake.canvas, 4, "one\r\ntwo\nthree"), 3 * 12 + 2 * 4);
  EXPECT_EQ(TextLinesHeightStyled(fake.canvas, TFontStyles() << fsBold, 4, "a\r\nb"), 2 * 14 + 4);
  EXPECT_TRUE(fake.style.Empty());
}

TEST(StringsCanvasTest, DrawTextLinesMovesDownByHeightAndGap)
{
  FakeCanvas fake;
  DrawTextLines(fake.canvas, TRect(5, 10, 100, 60), 3, "one\r\ntwo");
  ASSERT_EQ(fake.drawn.size(), 2u);
  EXPECT_EQ(fake.drawn[0], "5,10,100,25 @5,10 one");
  EXPECT_EQ(fake.drawn[1], "5,25,100,60 @5,25 two");
}

TEST(StringsCanvasTest, DrawTextLinesPaintsEachRowOfTheRectOnce)
{
  // Each line's box is filled with the brush: boxes reaching down to the bottom would fill a tall
  // text's picture once per line.
  FakeCanvas fake;
  long long filled = 0;
  fake.canvas.TextRect = [&filled](const TRect& r, int, int, const AnsiString&) {
    filled += r.Bottom - r.Top;
  };
  AnsiString text;
  for (int i = 0; i < 1000; ++i)
    text += "line\r\n";
  DrawTextLines(fake.canvas, TRect(0, 0, 50, 1000 * 16), 4, text);
  EXPECT_EQ(1000 * 16, filled);
  // Lines below the rect are clipped to nothing; a rect shorter than one line keeps its height.
  filled = 0;
  DrawTextLines(fake.canvas, TRect(0, 0, 50, 20), 4, text);
  EXPECT_EQ(20, filled);
  filled = 0;
  DrawTextLines(fake.canvas, TRect(0, 0, 50, 5), 4, "a\r\nb");
  EXPECT_EQ(5, filled);
}

TEST(StringsCanvasTest, WrapBreaksAfterBreakCharacters)
{
  struct Case {
    const char* text;
    int indent;
    int maxWidth;
    const char* wrapped;
  } cases[] = {
    {"", 0, 100, "|"},
    {"The quick brown fox", 0, 100, "The quick|brown fox|"},
    {"The quick brown fox", 2, 100, "  The|  quick|  brown|  fox|"},
    {"well-known words", 0, 100, "well-|known|words|"},
    // Line breaks of the text are kept; a word before one stays on its line, however wide.
    {"ab\r\ncd\re", 0, 100, "ab|cd|e|"},
    {"one two\r\nx", 0, 50, "one two|x|"},
    {"abc ab cdef\r\nx", 0, 80, "abc ab cdef|x|"},
    // Double-byte characters are wrapped one by one, never split.
    {"日本語です", 0, 40, "日本|語で|す|"},
    {"ab日本", 0, 40, "ab日|本|"},
    // A unit that does not fit after the indent goes alone, without it, and ends its line; the
    // last line is emitted even when that leaves it empty.
    {"abc def", 2, 40, "abc|def||"},
    {"日", 2, 30, "日||"},
    {"日本", 0, 10, "日|本||"},
    {"ab\r\n", 0, 100, "ab||"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Wrap(c.text, c.indent, c.maxWidth), c.wrapped) << c.text;
}

TEST(StringsCanvasTest, WrapCutsOverlongWords)
{
  // Cut with "-"; the rest stays on the line for what follows.
  EXPECT_EQ(Wrap("abcdefghijklmnop", 0, 50, TCharSet()), "abcde-|fghij-|klmno-|p|");
  EXPECT_EQ(Wrap("x abcdefghijkl yz", 2, 50, TCharSet(" ")), "  x|abcde-|fghij-|kl yz|");
  // A break character that does not fit ends the line instead of "-", and the line break after it
  // is dropped.
  EXPECT_EQ(Wrap("abcde.\r\nfg", 0, 50), "abcde.|fg|");
  // Even a line too narrow for one byte makes progress.
  EXPECT_EQ(Wrap("abc", 0, 5, TCharSet()), "a-|b-|c|");
}

TEST(StringsCanvasTest, WrapStyledRestoresTheStyle)
{
  FakeCanvas fake;
  fake.style << fsItalic;
  std::vector<unsigned> seen;
  auto width = fake.canvas.TextWidth;
  fake.canvas.TextWidth = [&](const AnsiString& s) {
    seen.push_back(fake.style.Bits());
    return width(s);
  };
  AnsiString result;
  WrapTextToWidthStyled(fake.canvas, TFontStyles() << fsBold, "a b", "\r\n", result, 0, 100, kBreaks);
  EXPECT_EQ(result, "a b\r\n");
  ASSERT_FALSE(seen.empty());
  for (unsigned bits : seen)
    EXPECT_EQ(bits, (TFontStyles() << fsBold).Bits());
  EXPECT_EQ(fake.style, TFontStyles() << fsItalic);
}

TEST(StringsCanvasTest, CanvasOfTheClassLibraryLendsItsFontStyle)
{
  TBitmap bitmap;
  bitmap.SetSize(10, 10);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Font()->SetStyle(TFontStyles() << fsItalic);
  const TTextCanvas text = TextCanvasOf(canvas);
  EXPECT_EQ(text.FontStyle(), TFontStyles() << fsItalic);
  text.SetFontStyle(TFontStyles() << fsBold);
  EXPECT_EQ(canvas->Font()->Style(), TFontStyles() << fsBold);
  EXPECT_EQ(TextLinesHeight(canvas, 4, ""), 0);
}

TEST(StringsCanvasTest, WrapOnAFontBreaksAsMeasuringTheWholeLineEachTimeWould)
{
  TBitmap bitmap;
  bitmap.SetSize(10, 10);
  TCanvas* canvas = bitmap.Canvas();
  const TTextCanvas sums = TextCanvasOf(canvas);
  ASSERT_TRUE(sums.WidthsAddUp);
  TTextCanvas each = sums;
  each.WidthsAddUp = false;
  const AnsiString words =
      "Phrase the station ticket morning please would like a to tomorrow weather restaurant "
      "reservation is you it. ";
  const AnsiString texts[] = {
      words + words + words,
      "駅切符明日天気予約ですください駅切符明日天気予約ですくださいお願いします。駅切符明日天気",
      "今日は good morning です。 The 駅 is over there-and.there 切符を ください",
      "Supercalifragilisticexpialidocious-and-more.words AVAVAVA To. Ty. WAVE LTA",
      "one two\r\nthree four five six\r\n\r\nseven\ta\tb ｱｲｳｴｵ half-width",
  };
  struct Font {
    const char* name;
    int size;
    bool bold;
  } fonts[] = {{"Arial", 9, false}, {"ＭＳ ゴシック", 14, false}, {"ＭＳ Ｐ明朝", 24, true}};
  for (const Font& f : fonts) {
    canvas->Font()->SetName(f.name);
    canvas->Font()->SetSize(f.size);
    canvas->Font()->SetStyle(f.bold ? TFontStyles() << fsBold : TFontStyles());
    for (const AnsiString& text : texts)
      for (int width : {30, 57, 100, 151, 233, 400, 1160})
        for (int indent : {0, 3}) {
          AnsiString bySums, byEach;
          WrapTextToWidth(sums, text, "\r\n", bySums, indent, width, kBreaks);
          WrapTextToWidth(each, text, "\r\n", byEach, indent, width, kBreaks);
          ASSERT_EQ(bySums, byEach) << f.name << " " << width << " " << indent << " " << text;
          // Never a line ended inside a double-byte character.
          for (std::size_t from = 0, end; from < bySums.size(); from = end + 2) {
            end = bySums.find("\r\n", from);
            ASSERT_NE(end, AnsiString::npos);
            std::size_t i = from;
            while (i < end)
              i += CharLengthAt(bySums, i);
            ASSERT_EQ(i, end) << bySums;
          }
        }
  }

  // Measured once per piece and once or twice per line, not the line again for each piece.
  std::size_t measured = 0;
  TTextCanvas counted = sums;
  counted.TextWidth = [&](const AnsiString& s) {
    measured += s.size();
    return sums.TextWidth(s);
  };
  AnsiString result;
  const AnsiString text = words + words + words + words;
  WrapTextToWidth(counted, text, "\r\n", result, 0, 1000, kBreaks);
  EXPECT_GT(std::count(result.begin(), result.end(), '\n'), 4);
  EXPECT_LE(measured, 3 * text.size());
}
