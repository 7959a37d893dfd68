#include "foundation/text/Strings.h"

#include "platform/classes/StringList.h"

#include <gtest/gtest.h>

namespace {

// "word (offset)" items joined with ", ", as the words are listed in the examples.
std::string Describe(const TStringList& list)
{
  std::string out;
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0)
      out += ", ";
    out += list[i] + " (" + std::to_string(ObjToInt(list.Objects(i))) + ")";
  }
  return out;
}

std::string Words(const AnsiString& text)
{
  TStringList list;
  SplitWords(&list, text);
  return Describe(list);
}

}  // namespace

TEST(StringsWordsTest, SplitWordsWorkedExamples)
{
  struct Case {
    const char* text;
    const char* words;
  } cases[] = {
    {"He said, (really) yes.", "He (0), said, (3), (really) (9), yes. (18)"},
    {"a , b & c", "a , (0), b & (4), c (8)"},
    {"a - b", "a (0), - (2), b (4)"},
    {"3:00 p.m. it's", "3:00 (0), p.m. (5), it's (10)"},
    {"（日本語）です。", "（日本語）です (0)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(StringsWordsTest, SplitWordsJoinsLeadingPunctuationAndBlanksJapanesePunctuation)
{
  // A first token without a word character takes the second one, untrimmed.
  EXPECT_EQ(Words("& then go"), "& then (0), go (7)");
  EXPECT_EQ(Words("\t\"  "), "\" (1)");
  // Full-width punctuation and the stored line break separate words; offsets stay the text's.
  EXPECT_EQ(Words("one、two||three"), "one (0), two (5), three (10)");
  // ポ = 83 7C: its trail byte and a following "|" are no stored line break.
  EXPECT_EQ(Words("ポ|x"), "ポ|x (0)");
  EXPECT_EQ(Words(""), "");
  EXPECT_EQ(Words("   "), "");
  // The list is cleared first.
  TStringList list;
  list.Add("old");
  SplitWords(&list, "new words");
  EXPECT_EQ(Describe(list), "new (0), words (4)");
  EXPECT_EQ(CountWords("He said, (really) yes."), 4);
}

TEST(StringsWordsTest, TrimmedWordsMoveTheirOffsets)
{
  TStringList list;
  SplitBareWords(&list, "He said, (really) \"yes!\" & ...");
  EXPECT_EQ(Describe(list), "He (0), said (3), really (10), yes! (19), ... (27)");
  // A word with nothing to keep stays in the list, empty.
  SplitBareWords(&list, "&");
  EXPECT_EQ(Describe(list), " (1)");

  const TCharSet keep = TCharSet("'-") + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') +
                        TCharSet::Range('a', 'z');
  SplitWordsTrim(&list, "(日本)go", keep);
  EXPECT_EQ(Describe(list), "go (6)");
  // ア = 83 41 ends in the letter A; it is never cut in two.
  SplitWordsTrim(&list, "ア", keep);
  EXPECT_EQ(Describe(list), " (2)");
  SplitWordsTrimMbcs(&list, "(日本)go \"ア\" x", keep);
  EXPECT_EQ(Describe(list), "日本)go (1), ア (10), x (14)");
}

TEST(StringsWordsTest, CountingCharactersAndRuns)
{
  EXPECT_EQ(CountAlnumChars("It's 3 日本!"), 6);
  EXPECT_EQ(CountWordRuns("It's 3 日本!"), 3);
  EXPECT_EQ(CountWordRuns("これは日本語です"), 1);
  EXPECT_EQ(CountWordRuns("a-b c"), 3);
  EXPECT_EQ(CountWordRuns(""), 0);
  EXPECT_EQ(CountWordRuns("..."), 0);
}
