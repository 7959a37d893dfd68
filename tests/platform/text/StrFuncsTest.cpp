#include "platform/text/StrFuncs.h"

#include <gtest/gtest.h>

// "ソ" is 83 5C: its trail byte is the backslash. "表" is 95 5C. "ａ" (full-width) is 82 81,
// "Ａ" is 82 60, "ア" is 83 41 (trail byte = 'A'), "ぁ" is 82 9F.

TEST(StrFuncs, CopyPosDeleteInsertUseOneBasedBytes)
{
  const AnsiString s = "abc病院def";  // 病院 = 4 bytes at 4..7
  EXPECT_EQ(Copy(s, 4, 4), "病院");
  EXPECT_EQ(Copy(s, 0, 2), "ab");
  EXPECT_EQ(Copy(s, 9, 5), "ef");
  EXPECT_EQ(Copy(s, 11, 1), "");
  EXPECT_EQ(Copy(s, 2, -1), "");
  EXPECT_EQ(Pos("院", s), 6);
  EXPECT_EQ(Pos("", s), 0);
  EXPECT_EQ(Pos("x", s), 0);

  AnsiString d = s;
  Delete(d, 4, 4);
  EXPECT_EQ(d, "abcdef");
  Delete(d, 5, 100);
  EXPECT_EQ(d, "abcd");
  Delete(d, 0, 2);
  Delete(d, 5, 1);
  EXPECT_EQ(d, "abcd");

  AnsiString t = "ad";
  Insert("bc", t, 2);
  EXPECT_EQ(t, "abcd");
  Insert("<", t, 0);
  Insert(">", t, 100);
  EXPECT_EQ(t, "<abcd>");
}

TEST(StrFuncs, AnsiPosNeverMatchesAtATrailByte)
{
  EXPECT_EQ(Pos("\\", "ソ\\"), 2);       // the plain byte search finds the trail byte
  EXPECT_EQ(AnsiPos("\\", "ソ\\"), 3);   // the character search does not
  EXPECT_EQ(AnsiPos("\\", "表ソ"), 0);
  EXPECT_EQ(AnsiPos("A", "アA"), 3);
  EXPECT_EQ(AnsiPos("ソ", "aソ"), 2);
  EXPECT_EQ(AnsiPos("", "abc"), 0);
  // A lone lead byte in the pattern does not match the first half of a character.
  EXPECT_EQ(AnsiPos("\x83", "ソ"), 0);
}

TEST(StrFuncs, AnsiEndsStrEndsOnACharacterStart)
{
  const struct {
    const char* sub;
    const char* text;
    bool ends;
  } cases[] = {
      {"a", "xヂ", false},   {"t", "xテスト", false}, {"at", "xヂt", false}, {"A", "ア", false},
      {"\\", "ソ", false},   {"ト", "テスト", true},   {"ア", "アア", true},   {"t", "ヂt", true},
      {"ソ", "ソ", true},     {"", "ソ", true},       {"", "", true},       {"ab", "b", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.ends, AnsiEndsStr(c.sub, c.text)) << c.sub << " / " << c.text;
}

TEST(StrFuncs, TrimRemovesCodesUpTo32Only)
{
  EXPECT_EQ(Trim(" \t\r\nab c\x01 "), "ab c");
  EXPECT_EQ(TrimLeft("  ab  "), "ab  ");
  EXPECT_EQ(TrimRight("  ab  "), "  ab");
  EXPECT_EQ(Trim("　a　"), "　a　");  // full-width blanks are characters, not blanks
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // bytes above 127 are not blanks
  EXPECT_EQ(Trim("   "), "");
}

TEST(StrFuncs, CaseMappingTouchesAsciiLettersOnly)
{
  EXPECT_EQ(UpperCase("abcｱz"), "ABCｱZ");
  EXPECT_EQ(AnsiUpperCase("aａア\x83\x61x"), "Aａア\x83\x61X");  // 83 61 = ャ, trail byte 'a'
  EXPECT_EQ(AnsiLowerCase("AＡアX"), "aＡアx");                  // ア's trail byte 'A' kept
  EXPECT_EQ(LowerCase("ABC"), "abc");
  EXPECT_EQ(UpperCase("ぁ"), "ぁ");
}

TEST(StrFuncs, Comparisons)
{
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("ア", "\x83\x61"));  // ア vs ャ: trail bytes 'A'/'a' are not folded
  EXPECT_LT(CompareText("a", "B"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  EXPECT_GT(CompareStr("a", "B"), 0);    // bytes: 'a' 61 > 'B' 42
  EXPECT_GT(CompareStr("\x81\x40", "z"), 0);  // unsigned bytes
  EXPECT_EQ(CompareStr("x", "x"), 0);

  EXPECT_GT(AnsiCompareStr("a", "B"), 0);
  EXPECT_LT(AnsiCompareText("a", "B"), 0);
  EXPECT_EQ(AnsiCompareText("FILE.txt", "file.TXT"), 0);
  EXPECT_LT(AnsiCompareText("a_b", "ab"), 0);  // punctuation before letters
  EXPECT_LT(AnsiCompareText("abc", "あ"), 0);
  EXPECT_TRUE(AnsiSameText("ソA", "ソa"));
  EXPECT_FALSE(AnsiSameStr("ソA", "ソa"));
}

TEST(StrFuncs, StringReplaceStepsWholeCharacters)
{
  struct Case { const char* s; const char* from; const char* to; TReplaceFlags flags; const char* want; };
  const Case cases[] = {
    {"a\\b\\c", "\\", "/", rfReplaceAll, "a/b/c"},
    {"a\\b\\c", "\\", "/", 0, "a/b\\c"},
    {"ソ\\表", "\\", "/", rfReplaceAll, "ソ/表"},      // trail bytes 5C untouched
    {"ソ表", "\\", "/", rfReplaceAll, "ソ表"},
    {"アA", "A", "B", rfReplaceAll, "アB"},
    {"アa", "A", "B", rfReplaceAll | rfIgnoreCase, "アB"},
    {"Abcabc", "ABC", "x", rfReplaceAll | rfIgnoreCase, "xx"},
    {"Abcabc", "ABC", "x", rfIgnoreCase, "xabc"},
    {"Abcabc", "ABC", "x", rfReplaceAll, "Abcabc"},
    {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},          // resumes after the inserted text
    {"病院病院", "院", "", rfReplaceAll, "病病"},
    {"abc", "", "x", rfReplaceAll, "abc"},
    {"ab\r\ncd\r\n", "\r\n", "\\n", rfReplaceAll, "ab\\ncd\\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.want) << c.s << " / " << c.from;
}
