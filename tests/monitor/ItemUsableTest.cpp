/*
 * Checks when a phrase card may be asked in a given usage mode, by calling IsItemUsableFor with a
 * minimum age in minutes and a highest score. Phrase puts the tags into a card, and TriedAgo
 * writes the tags of an earlier try, dated back from the present. Some modes depend on a tag or on
 * the main window's dictionary, others on the age and score of that try, and open blanks or
 * particles can override the record.
 */
#include "monitor/exercises/ItemUsable.h"

#include "platform/text/DateTime.h"
#include "support/FakeSeams.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardItem.h"

#include <gtest/gtest.h>

namespace {

TPlayCardItem Phrase(const AnsiString& tags, const AnsiString& main = "I go to school.",
                     const AnsiString& sub = "学校へ行く")
{
  TPlayCardItem c;
  c.MainText = main;
  c.SubText = sub;
  c.DataText = tags;
  return c;
}

class ItemUsable : public ::testing::Test {
protected:
  TVirtualClock clock_;
  // A record tried the given minutes (and seconds) before now.
  AnsiString TriedAgo(double minutes, int score)
  {
    // Date values count in days, so minutes are divided by 1440: 36 minutes are 0.025 of a day.
    // DCT is what makes the tags count as a record.
    return "\"DDT=" + DateTimeToStr(Now() - minutes / (24 * 60)) + "\",DRS=" + IntToStr(score) +
           ",DCT=1";
  }
};

TEST_F(ItemUsable, PhraseTestByUsageMode)
{
  const TPlayCardItem plain = Phrase("");
  struct Case {
    int mode;
    bool usable;
  } cases[] = {{0, false},  {1, true},   {2, false},  {5, false},  {41, true},
               {44, true},  {50, false}, {53, false}, {59, false}, {75, false},
               {76, false}, {74, false}, {10, false}, {63, false}, {21, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsItemUsableFor(plain, static_cast<TUsingMode>(c.mode), 0, 100), c.usable) << c.mode;
  // Modes 10 and 74 are refused for the plain card above; a single tag is enough to open each of
  // them.
  EXPECT_TRUE(IsItemUsableFor(Phrase("SDR=1"), static_cast<TUsingMode>(10), 0, 100));
  EXPECT_TRUE(IsItemUsableFor(Phrase("TRC=-1"), static_cast<TUsingMode>(74), 0, 100));
}

TEST_F(ItemUsable, WordAccentAsksTheMainWindowsDictionary)
{
  TFakeMainWindow main;
  EXPECT_FALSE(IsItemUsableFor(Phrase(""), umWordAccentPos, 0, 100, &main));
  main.WordInDictionary = true;
  EXPECT_TRUE(IsItemUsableFor(Phrase(""), umWordAccentPos, 0, 100, &main));
  EXPECT_FALSE(IsItemUsableFor(Phrase(""), umWordAccentPos, 0, 100, nullptr));
}

TEST_F(ItemUsable, PhraseWithoutTagsIgnoresTheLimits)
{
  // Limits that a record could hardly meet, 100000 minutes and a score of at most -1, show that
  // they are not applied here.
  EXPECT_TRUE(IsItemUsableFor(Phrase(""), umListen, 100000, -1));
}

TEST_F(ItemUsable, MinutesAreRoundedAndTheBorderScoreIsStillDue)
{
  // 29.5 minutes round up to the 30 required, 29.4 down to 29. At 40 minutes the age is met, so
  // the score alone decides: 80 is still due, 81 is not.
  EXPECT_TRUE(IsItemUsableFor(Phrase(TriedAgo(29.5, 50)), umListen, 30, 80));
  EXPECT_FALSE(IsItemUsableFor(Phrase(TriedAgo(29.4, 50)), umListen, 30, 80));
  EXPECT_TRUE(IsItemUsableFor(Phrase(TriedAgo(40, 80)), umListen, 30, 80));
  EXPECT_FALSE(IsItemUsableFor(Phrase(TriedAgo(40, 81)), umListen, 30, 80));
  // Without DCT there is no record: any time, score 0.
  EXPECT_TRUE(
      IsItemUsableFor(Phrase("\"DDT=" + DateTimeToStr(Now()) + "\",DRS=100"), umListen, 30, 0));
}

TEST_F(ItemUsable, OpenBlanksAndParticles)
{
  // One minute old with a score of 100, this record fails the limits of 30 and 0, so a card that
  // passes with it owes that to its other tags.
  const AnsiString recent = TriedAgo(1, 100);
  // Blanks still to ask make the fill-in phrase due at once.
  EXPECT_TRUE(IsItemUsableFor(Phrase("KUS=BC," + recent, "He is at home."), umHojuwPrep, 30, 0));
  EXPECT_FALSE(IsItemUsableFor(Phrase(recent, "He is at home."), umHojuwPrep, 30, 0));
  // Particles: "-" or "w" due at once, all right never, a wrong one when the record is due.
  const AnsiString old = TriedAgo(60, 50);
  EXPECT_TRUE(IsItemUsableFor(Phrase("JOS=1,\"JSR=o,-\"," + recent), umHojuwJosi, 30, 0));
  EXPECT_TRUE(IsItemUsableFor(Phrase("JOS=1,\"JSR=o,w\"," + recent), umHojuwJosi, 30, 0));
  // The old record alone would be due, with 60 minutes against 30 and 50 against 100, yet all
  // particles right refuses the card.
  EXPECT_FALSE(IsItemUsableFor(Phrase("JOS=1,\"JSR=o,o\"," + old), umHojuwJosi, 30, 100));
  EXPECT_TRUE(IsItemUsableFor(Phrase("JOS=1,\"JSR=o,x\"," + old), umHojuwJosi, 30, 100));
  EXPECT_FALSE(IsItemUsableFor(Phrase("JOS=1,\"JSR=o,x\"," + recent), umHojuwJosi, 30, 100));
}

}  // namespace
