/*
 * Checks the predicates that decide, from a phrase's text, sub text, picture and comma-separated
 * tags, which games and filters the phrase may serve, and the cloze functions that blank, join or
 * list the words picked by short codes. Each test builds its own cards or lists, so the tests
 * share no state and need no order. Wanted and refused inputs mostly stand in pairs that differ in
 * one detail, which shows the rule that separates them.
 */
#include "PhraseTestUtil.h"

#include "platform/classes/StringList.h"
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/PlayCardTags.h"

#include <gtest/gtest.h>

TEST(PlayCardTags, DisabledPhraseStillServesPictureGames)
{
  // The arguments are text, tags, sub text and picture. With CAN=No the text games refuse the card
  // while the picture games still take it; those have a switch of their own, as KRT=No shows
  // below.
  TPlayCardItem c = Card("We like big red apples", "CAN=No", "訳", "a.bmp");
  EXPECT_FALSE(IsCardEnabled(c));
  EXPECT_FALSE(IsCardForDictation(c));
  EXPECT_FALSE(IsCardForGojun(c));
  EXPECT_FALSE(CardHasVowel(c));
  EXPECT_FALSE(IsCardForShootingPVE(c));
  EXPECT_TRUE(IsCardForKarutatori(c));
  EXPECT_TRUE(IsPictureTextCard(c));
  EXPECT_FALSE(IsCardForKarutatori(Card("x", "KRT=No", "", "a.bmp")));

  // Only the tags change here. Gojun and ShootingPVE turn from false to true on the same text, so
  // the refusals above came from CAN=No alone.
  c.DataText = "";
  EXPECT_TRUE(IsCardForGojun(c));
  EXPECT_TRUE(IsCardForShootingPVE(c));
  EXPECT_FALSE(IsPictureWordCard(c));
  // The word limit lies between three and four: the longer text is refused although its sub text
  // is the same.
  EXPECT_FALSE(IsCardForShootingJVE(Card("one two three four", "", "訳")));
  EXPECT_TRUE(IsCardForShootingJVE(Card("one two three", "", "訳")));
}

TEST(PlayCardTags, TextTests)
{
  EXPECT_TRUE(IsCardForDictation(Card("病院")));
  EXPECT_FALSE(IsCardForDictation(Card("「、。」")));
  EXPECT_FALSE(IsCardForTranslation(Card("病院", "", "訳")));  // no ASCII letter
  EXPECT_FALSE(IsCardForTranslation(Card("Hello", "", "　")));  // sub text only a full-width blank
  EXPECT_TRUE(IsCardForTranslation(Card("Hello", "", "やあ")));
  EXPECT_TRUE(IsCardForHojuw(Card("Hello there", "", "やあ")));
  EXPECT_FALSE(IsCardForGojunDictate(Card("Hello there")));
  EXPECT_TRUE(CardTextHasCharIn(Card("a1"), "0123456789"));
  // A typed "A" is no ア (83 41), nor "\\" the end of ソ.
  EXPECT_FALSE(CardTextHasCharIn(Card("アソ"), "A\\"));
  EXPECT_TRUE(CardTextHasCharIn(Card("アA"), "A"));
  EXPECT_TRUE(IsCardForTyping(Card("Hello")));
  EXPECT_FALSE(IsCardForTyping(Card("Hello.")));
  // A range after offset 0 starts with three blanks, so it is never a typing word.
  EXPECT_FALSE(IsCardForTyping(Card("Say Hello", "SST=4,SLG=5")));
  // The range takes five characters from offset 0, which gives Hello. Starting at 0 it gets no
  // leading blanks, unlike the case above.
  EXPECT_TRUE(IsCardForTyping(Card("Hello you", "SST=0,SLG=5")));
  EXPECT_TRUE(IsCardForSlotMachine(Card("cat", "", "ねこ", "cat.bmp")));
  EXPECT_FALSE(IsCardForSlotMachine(Card("a cat", "", "ねこ", "cat.bmp")));
}

TEST(PlayCardTags, ListedWords)
{
  EXPECT_TRUE(CardHasPreposition(Card("He sat on (the) mat.")));
  EXPECT_FALSE(CardHasPreposition(Card("on it")));  // fewer than three words
  // The capitals show that listed words are compared without regard to case.
  EXPECT_TRUE(CardHasArticle(Card("THE dog barks")));
  EXPECT_TRUE(CardHasBeVerb(Card("It was late.")));
  EXPECT_TRUE(CardHasInterrogative(Card("Who are you?")));
  EXPECT_FALSE(CardHasPersonalPronoun(Card("I am here")));  // "I" never matches
  EXPECT_TRUE(CardHasPersonalPronoun(Card("I love you")));
  // Only the range counts.
  EXPECT_FALSE(CardHasArticle(Card("the cat sat down now", "SST=8,SLG=12")));
}

TEST(PlayCardTags, TagTests)
{
  // Tags() is used for values that hold a comma themselves; written plainly, the comma would split
  // the value into two entries. The -1 counts in first place, not in second.
  EXPECT_TRUE(CardHasTRCMinusOne(Card("x", Tags({{"TRC", "-1,255"}}))));
  EXPECT_FALSE(CardHasTRCMinusOne(Card("x", Tags({{"TRC", "255,-1"}}))));
  EXPECT_TRUE(CardHasKUT(Card("x", "KUT=")));
  // Having the KUT key is enough for CardHasKUT, even with an empty value. Codes need a letter
  // followed by a digit: AB has none, B2D1 has two.
  EXPECT_FALSE(CardHasKUTCodes(Card("x", "KUT=AB")));
  EXPECT_TRUE(CardHasKUTCodes(Card("x", "KUT=B2D1")));
  EXPECT_TRUE(IsCardForHojuwExVoice(Card("x", "KUT=")));
  EXPECT_FALSE(CardHasTRD(Card("x", "TRW=1")));
  // A value of one full-width blank counts as empty.
  EXPECT_FALSE(CardHasEES(Card("x", Tags({{"EES", "　"}}))));
  EXPECT_TRUE(CardHasJOS(Card("x", Tags({{"JOS", "2,2"}}))));
  EXPECT_EQ(CountJSRDashes(Card("x", Tags({{"JSR", "-,o,-,x"}}))), 2);
}

TEST(PlayCardTags, OverlapPercent)
{
  auto span = [](int from, int to) {
    TPlayCardItem c;
    c.TimeFormat = mtfTrackMilliseconds;
    c.StartPos = MakePos(1, from);
    c.EndPos = MakePos(1, to);
    return c;
  };
  // Both spans are 1000 long and share 50 to 1000, that is 950, hence 95 percent.
  EXPECT_EQ(CardOverlapPercent(span(0, 1000), span(50, 1050)), 95);
  // Spans that do not meet give a negative figure: the gap from 100 to 200 against a length of 100
  // is -100.
  EXPECT_EQ(CardOverlapPercent(span(0, 100), span(200, 300)), -100);
  // An empty span has no length to divide by and gives 0.
  EXPECT_EQ(CardOverlapPercent(span(0, 100), span(50, 50)), 0);
  TPlayCardItem tmsf;  // TMSF spans in CD frames
  tmsf.TimeFormat = mtfTMSF;
  tmsf.StartPos = MakeTmsf(1, 0, 1, 0);
  tmsf.EndPos = MakeTmsf(1, 0, 2, 0);
  // At 75 frames a second the TMSF span runs from 75 to 150. The other ends at 100, taken as it
  // stands, so 25 common units over 75 give 33 in whole numbers.
  EXPECT_EQ(CardOverlapPercent(span(0, 100), tmsf), 100 * (100 - 75) / 75);
}

TEST(PlayCardCloze, CodedWords)
{
  // Word codes count from A, so C and D are the last two words. Neighbours merge into one blank,
  // which here takes the full stop along.
  EXPECT_EQ(BlankCodedWords("I like green apples.", "CD"), "I like _____");
  // Words that are not neighbours are joined with a slash; neighbours, as in BCD below, just
  // follow each other.
  EXPECT_EQ(JoinCodedWords("I like green apples.", "AC"), "I / green ");
  EXPECT_EQ(JoinCodedWords("I like green apples.", "BCD"), "like green apples. ");
  EXPECT_EQ(BlankCodedWords("I like green apples.", "AC"), "_____ like _____ apples.");
  // Stored line breaks become real ones; codes for words the text does not have are skipped.
  EXPECT_EQ(BlankCodedWords("  Hi,||(you) there  ", "BZ"), "Hi,\r\n(_____) there");
  EXPECT_EQ(JoinCodedWords("a b", "A!Z"), "a ");
}

TEST(PlayCardCloze, CodedBlocks)
{
  // A block code is a starting letter and a number of words. Here B is the first word, so C1 is
  // go.
  EXPECT_EQ(BlankCodedBlocks("We go. They stay.", "C1"), "We _____. They stay.");
  TStringList list;
  list.Add("old");
  ListCodedBlocks("We go. They stay.", "C1", &list);
  // The earlier entry is gone: ListCodedBlocks empties the list before filling it.
  EXPECT_EQ(list.CommaText(), "go");
  // Length digit 0, a non-digit, and a block starting inside an earlier one are skipped.
  ListCodedBlocks("We go. They stay.", "B2C0DxC1D2", &list);
  // B2 gives We go and D2 gives They stay; C1 falls inside B2. CommaText quotes the entries
  // because they contain blanks.
  EXPECT_EQ(list.CommaText(), "\"We go\",\"They stay\"");
  EXPECT_EQ(BlankCodedBlocks("We go. They stay.", "B2C1D2"), "_____. _____.");
  // Pairs whose block runs past the last word are skipped.
  EXPECT_EQ(BlankCodedBlocks("We go.", "B9"), "We go.");
  // Japanese text between the English words stays in place.
  EXPECT_EQ(BlankCodedBlocks("病院 We go.", "C1"), "病院 _____ go.");
}

TEST(PlayCardTags, ANameIsFoundAsAKeyInEitherCaseAndNowhereElse)
{
  // The name must be a whole key: XSST merely ends in it and A=SST has it as a value. A quoted
  // entry is unquoted before its key is compared.
  struct Case {
    const char* text;
    bool has;
  };
  for (const Case c : {Case{"SST=1", true}, Case{"DCT=1,sst=2", true}, Case{"\"SST=a b\",X=1", true},
                       Case{"XSST=1", false}, Case{"A=SST", false}, Case{"SS=1,T=2", false},
                       Case{"", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.has, CommaTextHasName(c.text, "SST"));
  }
}
