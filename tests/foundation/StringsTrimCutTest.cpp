#include "foundation/text/Strings.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

const TCharSet kLetters = TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');

}  // namespace

TEST(StringsTrimTest, TrimBlanksStripsControlCodesSpacesAndFullWidthSpaces)
{
  EXPECT_EQ(TrimBlanks("  \t abc \r\n"), "abc");
  EXPECT_EQ(TrimBlanks("　 　"), "");
  EXPECT_EQ(TrimBlanks(""), "");
  EXPECT_EQ(TrimBlanks(std::string("\0 x\0", 4)), "x");
  EXPECT_EQ(TrimBlanks("　日本　"), "日本");
  // Kanji whose trail byte is 0x40 (院 = 89 40) are text, not blanks.
  EXPECT_EQ(TrimBlanks("病院"), "病院");
  EXPECT_EQ(TrimBlanks("院 "), "院");
  // A lone lead byte at the end is no full-width space.
  EXPECT_EQ(HexBytes(TrimBlanks("a\x81")), "61 81");
}

TEST(StringsTrimTest, CharTrimsNeverTakeATrailByte)
{
  // ソ = 83 5C and 表 = 95 5C end in the byte of the backslash.
  EXPECT_EQ(TrimRightChars("ソ\\\\", TCharSet("\\")), "ソ");
  EXPECT_EQ(TrimRightChars("表", TCharSet("\\")), "表");
  // 亜 = 88 9F: its trail byte has a lead-byte value, yet the backslash after it goes.
  EXPECT_EQ(TrimRightChars("亜\\", TCharSet("\\")), "亜");
  EXPECT_EQ(TrimLeftChars("\\\\ソ\\", TCharSet("\\")), "ソ\\");
  EXPECT_EQ(TrimChars("--ソ--", TCharSet("-")), "ソ");
  EXPECT_EQ(TrimChars("----", TCharSet("-")), "");
  // ア = 83 41: its trail byte is the letter A, which the set would keep.
  EXPECT_EQ(TrimToChars("(ア)", kLetters), "ア");
  EXPECT_EQ(TrimToChars("\"Hello,\" 日本", kLetters), "Hello,\" 日本");
  EXPECT_EQ(TrimToChars("...", kLetters), "");
  EXPECT_EQ(TrimToChars("(it's)", kLetters + TCharSet("'")), "it's");
}

TEST(StringsTrimTest, StrTrimsRemoveRepeatedCopies)
{
  EXPECT_EQ(TrimLeftStr("ababx", "ab"), "x");
  EXPECT_EQ(TrimRightStr("xabab", "ab"), "x");
  EXPECT_EQ(TrimStr("||a||b||||", "||"), "a||b");
  EXPECT_EQ(TrimRightStr("x\\\\", "\\"), "x");
  EXPECT_EQ(TrimRightStr("ソ\\", "\\"), "ソ");
  // "\A" would match across ソ's trail byte; the copy must start on a character.
  EXPECT_EQ(TrimRightStr("x\x83\\A", "\\A"), "x\x83\\A");
  EXPECT_EQ(TrimRightStr("x\\A", "\\A"), "x");
  EXPECT_EQ(TrimStr("abc", ""), "abc");
}

TEST(StringsCutTest, CutToBytesEndsOnACharacterBoundary)
{
  EXPECT_EQ(CutToBytes("abcdef", 3), "abc");
  EXPECT_EQ(CutToBytes("ab日本", 3), "ab");
  EXPECT_EQ(CutToBytes("ab日本", 4), "ab日");
  // 亜's trail byte has a lead-byte value; cutting after it keeps the character.
  EXPECT_EQ(CutToBytes("亜亜", 2), "亜");
  EXPECT_EQ(CutToBytes("亜亜", 3), "亜");
  EXPECT_EQ(CutToBytes("abc", 10), "abc");
  EXPECT_EQ(CutToBytes("abc", 0), "");
  EXPECT_EQ(CutToBytes("abc", -1), "");
}

TEST(StringsCutTest, ShortenTextAddsTheSuffixOnlyWhenCut)
{
  EXPECT_EQ(ShortenText("short", 20, ".."), "short");
  EXPECT_EQ(ShortenText("12345678901234567890", 20, ".."), "12345678901234567890");
  EXPECT_EQ(ShortenText("123456789012345678901", 20, ".."), "123456789012345678..");
  EXPECT_EQ(ShortenText("日本語の長いテキストです", 10, ".."), "日本語の..");
  EXPECT_EQ(ShortenText("a日本語の長いテキストです", 10, ".."), "a日本語..");
}

TEST(StringsCutTest, SearchingAndSplitting)
{
  EXPECT_EQ(PosIgnoreCase("WORLD", "Hello world"), 7);
  EXPECT_EQ(PosIgnoreCase("x", "Hello"), 0);
  EXPECT_EQ(PosIgnoreCase("", "Hello"), 0);
  // "\a" would match ソ's trail byte and the next letter; that is no occurrence.
  EXPECT_EQ(PosIgnoreCase("\\A", "ソa\\a"), 4);

  AnsiString before, after;
  EXPECT_TRUE(SplitAt("key=val=ue", "=", before, after));
  EXPECT_EQ(before, "key");
  EXPECT_EQ(after, "val=ue");
  EXPECT_FALSE(SplitAt("plain", "=", before, after));
  EXPECT_EQ(before, "plain");
  EXPECT_EQ(after, "");

  AnsiString inside;
  SplitAround("a[b]c]d", "[", "]", before, inside, after);
  EXPECT_EQ(before + "|" + inside + "|" + after, "a|b|c]d");
  SplitAround("a]b[c", "[", "]", before, inside, after);
  EXPECT_EQ(before + "|" + inside + "|" + after, "a]b[c||");
  SplitAround("ab", "[", "]", before, inside, after);
  EXPECT_EQ(before + "|" + inside + "|" + after, "ab||");
  EXPECT_EQ(TextBetween("file(12).txt", "(", ")"), "12");
  EXPECT_EQ(TextBetween("file.txt", "(", ")"), "");
}
