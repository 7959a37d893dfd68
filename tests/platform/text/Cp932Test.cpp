#include "platform/text/AnsiString.h"
#include "platform/text/Cp932.h"

#include <QString>

#include <gtest/gtest.h>

// Literals here are Shift-JIS bytes (the sources are compiled for code page 932); the UTF-8 side is
// spelled in escapes so that it stays UTF-8.
TEST(Cp932, ConvertsBothWaysThroughWindows31J)
{
  struct Case { AnsiString sjis; std::string utf8; };
  const Case cases[] = {
    {"abc", "abc"},
    {"病院", "\xE7\x97\x85\xE9\x99\xA2"},
    {"\x83\x5C", "\xE3\x82\xBD"},               // ソ: trail byte is the backslash
    {"\x81\x60", "\xEF\xBD\x9E"},               // wave dash of code page 932 is U+FF5E
    {"\x87\x40", "\xE2\x91\xA0"},               // NEC row: circled digit one
    {"\xDF", "\xEF\xBE\x9F"},                   // half-width katakana
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.sjis), c.utf8);
    EXPECT_EQ(FromUtf8(c.utf8), c.sjis);
  }
}

TEST(Cp932, SourceLiteralsAreShiftJis)
{
  EXPECT_EQ(AnsiString("病"), AnsiString("\x95\x61"));
}

TEST(Cp932, UnmappableBytesDoNotVanish)
{
  EXPECT_EQ(ToUtf8(AnsiString("a\xA0z")), "a\xEF\xBF\xBDz");
  EXPECT_EQ(FromUtf8("x\xF0\x9F\x98\x80y"), "x?y");  // an emoji has no code-page-932 form
}

TEST(Cp932, ToQStringGivesWhatTheConverterGives)
{
  // ASCII takes a way of its own: every byte of it, and text around and beyond it.
  AnsiString ascii;
  for (int b = 0; b < 0x80; ++b)
    ascii += static_cast<char>(b);
  for (const AnsiString& s : {ascii, AnsiString("C:\\dir\\~a.txt"), AnsiString("病院 and ソ\\"),
                              AnsiString("a\xA0z"), AnsiString()}) {
    const std::string utf8 = ToUtf8(s);
    EXPECT_EQ(ToQString(s), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }
}

TEST(AnsiStringBytes, ByteTypeStepsWholeCharacters)
{
  const AnsiString s = "a\x83\x5C\x5C";  // a, ソ, backslash
  EXPECT_EQ(ByteType(s, 1), mbSingleByte);
  EXPECT_EQ(ByteType(s, 2), mbLeadByte);
  EXPECT_EQ(ByteType(s, 3), mbTrailByte);
  EXPECT_EQ(ByteType(s, 4), mbSingleByte);
}
