#include "monitor/exercises/Dictate.h"

#include "support/ModalResponder.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
  const char* ref;
  const char* input;
  int score;
  std::vector<int> refMarks;
  std::vector<int> inputMarks;
};

class DictaterCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(DictaterCompare, MarksWordsAndScores)
{
  const CompareCase& c = GetParam();
  TDictater d;
  d.CompareTexts(c.ref, c.input);
  EXPECT_EQ(d.Score, c.score);
  EXPECT_EQ(d.RefMarks, c.refMarks);
  EXPECT_EQ(d.InputMarks, c.inputMarks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DictaterCompare,
    ::testing::Values(
        // Case only earns nothing; "world." against "world" is similar (83 %).
        CompareCase{"Hello world.", "hello world", 25, {2, 3}, {2, 3}},
        CompareCase{"I like it", "I like it", 100, {1, 1, 1}, {1, 1, 1}},
        // Kanji digits count as full-width digits; a half-width digit is another word.
        CompareCase{"一二三", "１２３", 100, {1, 1, 1}, {1, 1, 1}},
        CompareCase{"一二三", "１２3", 66, {1, 1, 0}, {1, 1, 0}},
        // Full-width punctuation is no word; words of only "!" or "-" vanish.
        CompareCase{"はい、そう。", "はいそう", 100, {1, 1, 1, 1}, {1, 1, 1, 1}},
        CompareCase{"-- !!", "! -", 100, {}, {}},
        // Input that yields no word: every reference word is missed.
        CompareCase{"Hello world", "!!!", 0, {0, 0}, {}},
        // A missing word in the middle: the rest aligned around it.
        CompareCase{"he is a good boy", "he is good boy", 80, {1, 1, 0, 1, 1}, {1, 1, 1, 1}},
        // A reference on two lines: the line break separates words and is none itself.
        CompareCase{"はい。\r\nそう", "はいそう", 100, {1, 1, 1, 1}, {1, 1, 1, 1}},
        CompareCase{"はい\nそう", "はい そう", 100, {1, 1, 1, 1}, {1, 1, 1, 1}},
        CompareCase{"I like it.\r\nYou too.", "I like it. You too.", 100, {1, 1, 1, 1, 1},
                    {1, 1, 1, 1, 1}}));

TEST(Dictater, BlankTextLeavesEverythingAsItWas)
{
  TDictater d;
  EXPECT_FALSE(d.CompareTexts("  ", "hello"));
  EXPECT_FALSE(d.CompareTexts("hello", "\t "));
  EXPECT_EQ(d.Score, 0);
  EXPECT_EQ(d.RefWords.Count(), 0);
}

TEST(Dictater, InputAgainstAReferenceWithoutWordsIsRefusedWithAMessage)
{
  ModalResponder r;
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_NE(f.Text("Message").find("このテキストでは、ディクテーションや和文英訳ができません"),
              AnsiString::npos);
    f.Click("OK");
    return mrNone;
  });
  TDictater d;
  EXPECT_FALSE(d.CompareTexts("、。", "hello"));
  EXPECT_EQ(d.Score, 0);
  EXPECT_TRUE(d.RefMarks.empty());
}

TEST(Dictater, SimilarityCountsCommonSubstringsLongestFirst)
{
  TDictater d;
  int percent = 70;
  EXPECT_TRUE(d.Similarity("world.", "world", percent));
  EXPECT_EQ(percent, 83);
  percent = 150;  // the threshold is clamped to 100
  EXPECT_FALSE(d.Similarity("abcd", "abxd", percent));
  EXPECT_EQ(percent, 75);
  EXPECT_FALSE(d.IsSimilar("cat", "dog", 1));
}

TEST(Dictater, WordPositionsFollowStrippedMarks)
{
  TDictater d;
  d.CompareTexts("say -hello", "say hello");
  ASSERT_EQ(d.RefWords.Count(), 2);
  EXPECT_EQ(d.RefWords[1], "hello");
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(d.RefWords.Objects(1)), 5);
}

TEST(DoubleByteShareTest, CountsCharactersOfTheTrimmedText)
{
  EXPECT_EQ(DoubleByteShare("  "), 0);
  EXPECT_EQ(DoubleByteShare("abc"), 0);
  EXPECT_EQ(DoubleByteShare("日本"), 100);
  EXPECT_EQ(DoubleByteShare(" 日本 語a "),
            60);  // 3 double-byte of 5 characters, inner blank included
}

}  // namespace
