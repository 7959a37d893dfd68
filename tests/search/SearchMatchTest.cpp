// The match conditions, the word lists and the highlight runs, on Shift-JIS text.
#include "search/search/SearchMatch.h"
#include "support/Scaling.h"
#include "titledata/title/Lexivo.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  int condition;
  const char* word;
  const char* text;
  bool expected;
};

// The searched texts as the search builds them get one blank appended.
bool Holds(const Case& c) { return TestCondition(c.condition, AnsiString(c.text) + " ", c.word); }

}  // namespace

void PrintTo(const THighlightSegment& s, std::ostream* os)
{
  *os << (s.Highlighted ? "[" : "'") << s.Text << (s.Highlighted ? "]" : "'");
}

TEST(SearchMatch, ConditionsOnWordsAndSeparators)
{
  const Case cases[] = {
      {mcContains, "cat", "concatenate", true},
      {mcContains, "dog", "concatenate", false},
      // Whole word: blanks, punctuation and full-width brackets (lead byte 0x81) separate.
      {mcWholeWord, "cat", "the cat sat", true},
      {mcWholeWord, "cat", "cat,", true},
      {mcWholeWord, "cat", "（cat）", true},
      {mcWholeWord, "cat", "cats", false},
      {mcWholeWord, "cat", "concat", false},
      {mcWholeWord, "cat", "cats and the cat", true},
      // A kanji before the word joins it; one after it ends the word.
      {mcWholeWord, "cat", "猫cat", false},
      {mcWholeWord, "cat", "cat猫", true},
      {mcWordEnds, "cat", "cat猫", false},
      // 亜 is 88 9F: its trail byte has a lead byte's value, but a single-byte blank precedes.
      {mcWholeWord, "cat", "亜 cat", true},
      {mcWordBegins, "cat", "亜 cat", true},
      // A trail byte that looks like a letter (ア is 83 41) is no letter before the word.
      {mcWordBegins, "cat", "アcat", false},
      {mcWordBegins, "cat", "、cat", true},
      {mcWordBegins, "cat", "category", true},
      {mcWordBegins, "cat", "a category", true},
      {mcWordBegins, "cat", "concatenate", false},
      {mcWordBegins, "cat", "concat category", true},
      {mcWordEnds, "cat", "wildcat.", true},
      {mcWordEnds, "cat", "bobcat", true},
      {mcWordEnds, "cat", "concatenate", false},
      {mcWordEnds, "cat", "cat、", true},
      // Overlapping occurrences: the second "abab" ends the word.
      {mcWordEnds, "abab", "ababab", true},
      {mcWordEnds, "ab", "abac", false},
      // The negations.
      {mcNotContains, "cat", "a dog", true},
      {mcNotContains, "cat", "a cat", false},
      {mcNotWholeWord, "cat", "the cat sat", false},
      {mcNotWholeWord, "cat", "cats only", true},
      {mcNotWordBegins, "cat", "category", false},
      {mcNotWordBegins, "cat", "concat", true},
      {mcNotWordEnds, "cat", "bobcat", false},
      {mcNotWordEnds, "cat", "cats", true},
      // Condition 8 without forms is the whole-word test.
      {mcInflected, "cat", "the cat sat", true},
      {mcInflected, "cat", "cats", false},
      // Japanese words.
      {mcContains, "猫", "吾輩は猫である", true},
      {mcContains, "輩", "吾輩は猫", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, Holds(c)) << c.condition << " '" << c.word << "' in '" << c.text << "'";
}

TEST(SearchMatch, PhraseBeginsAndEnds)
{
  const Case cases[] = {
      {mcPhraseBegins, "hello", " / hello there / sub", true},
      {mcPhraseBegins, "hello", " / say hello", false},
      {mcPhraseBegins, "hello", " -/- hello", true},
      {mcPhraseEnds, "end", " / the end.", true},
      {mcPhraseEnds, "end", " / the end?", false},
      {mcPhraseEnds, "end", " / the end\x1b;", true},
      {mcPhraseEnds, "end", " / the end \" . ", true},
      // The trimming stops at a byte that ends a double-byte character, even one with the value of
      // "-" (as damaged text may hold).
      {mcPhraseEnds, "end", " / end\x81\x2d", false},
      {mcPhraseEnds, "end\x81\x2d", " / end\x81\x2d", true},
      {mcPhraseEnds, "猫", " / 猫。", false},
      {mcPhraseEnds, "猫", " / 猫.", true},
      // The word ends the phrase only from a character start: ヂ is 83 61, ア 83 41, ト 83 67.
      {mcPhraseEnds, "a", " / ヂ", false},
      {mcPhraseEnds, "g", " / テスト", false},
      {mcPhraseEnds, "at", " / xヂt", false},
      {mcPhraseEnds, "A", " / ア.", false},
      {mcPhraseEnds, "\\", " / ソ", false},
      {mcPhraseEnds, "ト", " / テスト", true},
      {mcPhraseEnds, "t", " / ヂt.", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, TestCondition(c.condition, AnsiString(c.text) + " ", c.word))
        << c.condition << " '" << c.word << "' in '" << c.text << "'";
}

TEST(SearchMatch, CaseIsIgnoredUnlessAsked)
{
  const TSearchPattern ignore = PrepareSearch("Hello", mcPhraseBegins, "", 0, true, false, nullptr);
  EXPECT_TRUE(MatchSearchText(ignore, " / HELLO world"));
  const TSearchPattern exact = PrepareSearch("Hello", mcPhraseBegins, "", 0, true, true, nullptr);
  EXPECT_FALSE(MatchSearchText(exact, " / HELLO world"));
  EXPECT_TRUE(MatchSearchText(exact, " / Hello world"));
  // Lower-casing leaves trail bytes alone: ア (83 41) is not "a" after folding.
  const TSearchPattern kana = PrepareSearch("a", mcContains, "", 0, true, false, nullptr);
  EXPECT_FALSE(MatchSearchText(kana, " / ア"));
}

TEST(SearchMatch, AndOrAndAnEmptySecondWord)
{
  const AnsiString text = " / the cat sat on the mat";
  struct Row {
    const char* w2;
    bool andMode;
    const char* w1;
    bool expected;
  } rows[] = {
      {"mat", true, "cat", true},   {"dog", true, "cat", false}, {"dog", false, "cat", true},
      {"mat", false, "dog", true},  {"cow", false, "dog", false}, {"", true, "cat", true},
      {"", false, "dog", false},
  };
  for (const Row& r : rows) {
    const TSearchPattern p = PrepareSearch(r.w1, mcWholeWord, r.w2, mcWholeWord, r.andMode, false,
                                           nullptr);
    EXPECT_EQ(r.expected, MatchSearchText(p, text)) << r.w1 << (r.andMode ? " AND " : " OR ") << r.w2;
  }
}

TEST(SearchMatch, InflectedFormsWidenTheWordAndTheHighlight)
{
  TLexivo lexivo;
  lexivo.Bases.Add("go");
  lexivo.Forms.Add("goes,Went,gone,going");
  const TSearchPattern p = PrepareSearch("Go", mcInflected, "he", mcWholeWord, true, false, &lexivo);
  EXPECT_EQ((std::vector<AnsiString>{"go", "goes", "went", "gone", "going"}), p.Words1);
  EXPECT_TRUE(MatchSearchText(p, " / he went home"));
  EXPECT_FALSE(MatchSearchText(p, " / he wentz home"));
  // Longest first; among equal lengths the later word first.
  EXPECT_EQ((std::vector<AnsiString>{"going", "gone", "went", "goes", "he", "go"}), p.HighlightWords);
  EXPECT_TRUE(p.WholeWordHighlight);
  // A word the dictionary does not know keeps only itself.
  const TSearchPattern q = PrepareSearch("cat", mcInflected, "", 0, true, false, &lexivo);
  EXPECT_EQ(std::vector<AnsiString>{"cat"}, q.Words1);
  // The whole-word flag: condition 1 or 8 on a word that is there.
  EXPECT_FALSE(PrepareSearch("a", mcContains, "", mcWholeWord, true, false, nullptr).WholeWordHighlight);
  EXPECT_TRUE(PrepareSearch("a", mcContains, "b", mcWholeWord, true, false, nullptr).WholeWordHighlight);
}

TEST(SearchMatch, HighlightRuns)
{
  using S = THighlightSegment;
  using V = std::vector<S>;
  EXPECT_EQ((V{{"cats and ", false}, {"cat", true}}), HighlightSegments("cats and cat", {"cat"}, 1));
  EXPECT_EQ((V{{"bob", false}, {"cat", true}, {"s", false}}), HighlightSegments("bobcats", {"cat"}, 0));
  EXPECT_EQ((V{{" cats", false}}), HighlightSegments(" cats", {"cat"}, 1));
  // Case: folded unless bit 1 is set.
  EXPECT_EQ((V{{"A ", false}, {"Cat", true}}), HighlightSegments("A Cat", {"cat"}, 0));
  EXPECT_EQ((V{{"A Cat", false}}), HighlightSegments("A Cat", {"cat"}, 2));
  // A longer word found first is not split by a shorter one.
  EXPECT_EQ((V{{"going", true}, {" ", false}, {"go", true}}),
            HighlightSegments("going go", {"going", "go"}, 1));
  // Kanji around a word do not stop it being whole.
  EXPECT_EQ((V{{"猫", false}, {"cat", true}, {"猫", false}}), HighlightSegments("猫cat猫", {"cat"}, 1));
  // Every occurrence, also after a failed one.
  EXPECT_EQ((V{{"cat", true}, {" scat ", false}, {"cat", true}}),
            HighlightSegments("cat scat cat", {"cat"}, 1));
  // Each run is searched as a text of its own: the letters around a whole word are looked for
  // only inside the run, and a match never reaches into the next one.
  EXPECT_EQ((V{{"-c", true}, {"-c", true}}), HighlightSegments("-c-c", {"-c"}, 1));
  EXPECT_EQ((V{{"x", false}, {"ab", true}, {"cd", true}}),
            HighlightSegments("xabcd", {"ab", "cd", "bc"}, 0));
  EXPECT_EQ((V{{"ソa", false}}), HighlightSegments("ソa", {"\\a"}, 0));  // ソ ends in "\\"
}

TEST(SearchMatch, HighlightingTakesTimeInStepWithTheCaption)
{
  auto caption = [](int kilobytes) {
    AnsiString text;
    while (text.size() < static_cast<std::size_t>(kilobytes) * 1024)
      text += "the cat and the cats of 猫cat ";
    return text;
  };
  const AnsiString small = caption(128), large = caption(128 * kScalingStep);
  std::size_t runs = 0;
  const TScalingRuns times =
      FastestRuns([&] { runs += HighlightSegments(small, {"cat", "the"}, 1).size(); },
                  [&] { runs += HighlightSegments(large, {"cat", "the"}, 1).size(); }, 5);
  EXPECT_LT(times.Ratio(), kLinearRatioLimit) << times.Small << " s, " << times.Large << " s";
  EXPECT_GT(runs, 0u);
}

TEST(SearchMatch, CaptionsAreCutOnCharacters)
{
  EXPECT_EQ("abc", CutCaption("abcdef", 3));
  EXPECT_EQ("a", CutCaption("a猫b", 2));
  EXPECT_EQ("a猫", CutCaption("a猫b", 3));
}

TEST(SearchMatch, AWordIsFoundInTheFieldsNeverInWhatJoinsThem)
{
  struct Row {
    int condition;
    const char* word;
    std::vector<AnsiString> fields;
    bool expected;
  } rows[] = {
      // Every phrase would hold the joint: only a field's own "/" counts.
      {mcContains, "/", {"hello", "world"}, false},
      {mcContains, "/", {"", ""}, false},
      {mcContains, "/", {"either/or", ""}, true},
      {mcContains, "/", {"hello", "a / b"}, true},
      {mcNotContains, "/", {"hello", "world"}, true},
      {mcWholeWord, "/", {"hello", "world"}, false},
      {mcContains, "o w", {"hello", "world"}, false},
      {mcContains, "o w", {"hello world"}, true},
      // Fields stay words of their own, and the first and last searched fields still bound the
      // phrase.
      {mcWholeWord, "world", {"hello", "world"}, true},
      {mcWordEnds, "hello", {"hello", "world"}, true},
      {mcWordBegins, "world", {"hello", "world"}, true},
      {mcPhraseBegins, "hello", {"hello", "world"}, true},
      {mcPhraseBegins, "hello", {"/ - hello"}, true},
      {mcPhraseBegins, "world", {"hello", "world"}, false},
      {mcPhraseEnds, "world", {"hello", "world."}, true},
      {mcPhraseEnds, "hello", {"hello.", "", ""}, true},
      {mcPhraseEnds, "hello", {"hello", "world"}, false},
  };
  for (const Row& r : rows) {
    const TSearchPattern p = PrepareSearch(r.word, r.condition, "", 0, true, false, nullptr);
    AnsiString shown;
    for (const AnsiString& f : r.fields)
      shown += "[" + f + "]";
    EXPECT_EQ(r.expected, MatchSearchText(p, JoinSearchFields(r.fields)))
        << r.condition << " '" << r.word << "' in " << shown;
  }
}
