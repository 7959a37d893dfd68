#include "titledata/title/PlayPackageModes.h"

#include "PhraseTestUtil.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/media/myMMSystem.h"

#include <gtest/gtest.h>

namespace {

void AddCards(TPlayPackage& p, int n, const TPlayCardItem& c)
{
  for (int i = 0; i < n; ++i) p.Cards.AddRec(c);
}

TPlayCardItem Timed(const AnsiString& text, int startMs, int endMs, const AnsiString& tags = "")
{
  TPlayCardItem c = Card(text, tags);
  c.StartPos = MakePos(1, startMs);
  c.EndPos = MakePos(1, endMs);
  c.TimeFormat = mtfTrackMilliseconds;
  return c;
}

}  // namespace

TEST(TitleModes, KarutatoriNeedsTwoDistinctPictures)
{
  TPlayPackage p;
  AddCards(p, 30, Card("word", "", "", "pic.jpg"));
  AddCards(p, 3, Card("word", "KRT=No", "", "other.jpg"));
  EXPECT_FALSE(p.HasKarutatoriCards());
  EXPECT_FALSE(IsPackageUsableFor(umKarutatori, p));
  // The same file with another field number is another picture; letter case is not.
  p.Cards.AddRec(Card("word", "", "", "PIC.JPG"));
  EXPECT_FALSE(p.HasKarutatoriCards());
  p.Cards.AddRec(Card("word", "IFI=2", "", "pic.jpg"));
  EXPECT_TRUE(p.HasKarutatoriCards());
  EXPECT_TRUE(IsPackageUsableFor(umShootingPVE, p));
}

TEST(TitleModes, CountedTestsNeedTheirNumber)
{
  TPlayPackage p;
  const TPlayCardItem slot = Card("apple", "", "りんご", "a.jpg");
  AddCards(p, 6, slot);
  AddCards(p, 3, Card("two words", "", "りんご", "a.jpg"));
  EXPECT_FALSE(p.HasSlotMachineCards());
  p.Cards.AddRec(slot);
  EXPECT_TRUE(p.HasSlotMachineCards());
  EXPECT_TRUE(IsPackageUsableFor(umSlotMachine, p));
  EXPECT_FALSE(IsCardUsableFor(umSlotMachine, p.Cards.Item(6)));
}

TEST(TitleModes, TableAnswersAndUnlistedModes)
{
  TPlayPackage p;
  p.Cards.AddRec(Card("Hello there.", "", "やあ"));
  EXPECT_TRUE(IsPackageUsableFor(umTrackOnce, p));
  EXPECT_TRUE(IsPackageUsableFor(umMyPaceReading, p));
  EXPECT_FALSE(IsPackageUsableFor(umKuhSantaku, p));
  EXPECT_TRUE(IsCardUsableFor(umKuhSantaku, p.Cards.Item(0)));
  EXPECT_FALSE(IsPackageUsableFor(umGojunBlock, p));
  p.KHGCards.AddRec(Card("x"));
  EXPECT_TRUE(IsPackageUsableFor(umGojunBlock, p));
  EXPECT_TRUE(IsPackageUsableFor(umDictation, p));
  EXPECT_TRUE(IsPackageUsableFor(umTranslate, p));
  EXPECT_FALSE(IsPackageUsableFor(umSaiteki, p));
  EXPECT_TRUE(IsPackageUsableFor(umHojuwExMute, p));  // no title condition

  p.Cards.SetDataText(0, "CAN=No");
  EXPECT_FALSE(IsCardUsableFor(umDictation, p.Cards.Item(0)));
  EXPECT_FALSE(IsPackageUsableFor(umDictation, p));
  EXPECT_TRUE(IsCardUsableFor(umFlashCard, p.Cards.Item(0)));

  p.VirtualTracks.AddRec(Card("", "SDR=Q"));
  EXPECT_TRUE(p.HasSaitekiCards());
  EXPECT_EQ(&CardListForMode(p, umSaiteki), &p.VirtualTracks);
  EXPECT_EQ(&CardListForMode(p, umKuhSantaku), &p.KHSCards);
  EXPECT_EQ(&CardListForMode(p, umGojunBlock), &p.KHGCards);
  EXPECT_EQ(&CardListForMode(p, umDictation), &p.Cards);
}

TEST(TitleModes, TypingAndTextQuestions)
{
  TPlayPackage p;
  p.Cards.AddRec(Card("日本語", "", "", " "));
  EXPECT_FALSE(p.HasEnglishText());
  EXPECT_FALSE(p.HasPictures());
  p.Cards.AddRec(Card("Plain text", "", "", "x.jpg"));
  EXPECT_TRUE(p.HasEnglishText());
  EXPECT_TRUE(p.HasPictures());
  EXPECT_TRUE(p.HasSingleByteDictationCards());
  p.Cards.SetMainText(1, "Plain テキスト");
  EXPECT_FALSE(p.HasSingleByteDictationCards());
  p.Cards.SetMainText(1, "Plain text");
  EXPECT_FALSE(p.HasTypingCards());
  p.Cards.AddRec(Card("Plain"));
  EXPECT_TRUE(p.HasTypingCards());
  p.Cards.SetDataText(0, "SST=0,SLG=3");
  EXPECT_FALSE(p.HasTypingCards());  // ranges rule typing out
}

TEST(TitleGroups, BuildTextGroupsSkipsEmptyRuns)
{
  TPlayPackage p;
  for (const char* t : {"A", "A ", "B", "", "B"}) p.Cards.AddRec(Card(t));
  p.BuildTextGroups();
  ASSERT_EQ(p.TextGroups.Count(), 3);
  EXPECT_EQ(p.TextGroups.Get(0), (TD2Integer{0, 1}));
  EXPECT_EQ(p.TextGroups.Get(1), (TD2Integer{2, 2}));
  EXPECT_EQ(p.TextGroups.Get(2), (TD2Integer{4, 4}));
}

TEST(TitleGroups, JoinMainTextsGivesEachPhraseItsRange)
{
  TPlayPackage p;
  for (const char* t : {"Hello.", "How are you?  ", "Fine."}) p.Cards.AddRec(Card(t, "X=1"));
  p.JoinMainTexts({0, 1, 2});
  const char* joined = "Hello. How are you? Fine. ";
  const int ranges[3][2] = {{0, 6}, {7, 12}, {20, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.Cards.Item(i).MainText, joined);
    EXPECT_EQ(p.Cards.Item(i).DataText, "X=1,SST=" + std::to_string(ranges[i][0]) + ",SLG=" + std::to_string(ranges[i][1]));
  }
  EXPECT_EQ(p.Cards.GetRangeText(1), "   How are you?");

  // Phrases that already share a text keep their parts of it; the shared text is stored once.
  TPlayPackage q;
  q.Cards.AddRec(Card("One two", "SST=0,SLG=3"));
  q.Cards.AddRec(Card("One two", "SST=4,SLG=3"));
  q.Cards.AddRec(Card("Three||", ""));
  q.JoinMainTexts({0, 1, 2});
  EXPECT_EQ(q.Cards.Item(2).MainText, "One two Three||");
  EXPECT_EQ(q.Cards.Item(1).DataText, "SST=4,SLG=3");
  EXPECT_EQ(q.Cards.Item(2).DataText, "SST=8,SLG=5");
}

// 竹 (92 7C) and ポ (83 7C) end in the bar's byte without ending in a bar: a part ending in one
// still gets its blank, and a range never ends inside a character.
TEST(TitleGroups, JoinMainTextsStepsOverDoubleByteCharacters)
{
  TPlayPackage p;
  for (const char* t : {"竹", "ポ||", "次"}) p.Cards.AddRec(Card(t));
  p.JoinMainTexts({0, 1, 2});
  EXPECT_EQ(p.Cards.Item(0).MainText, "竹 ポ||次 ");
  const char* tags[] = {"SST=0,SLG=2", "SST=3,SLG=2", "SST=7,SLG=2"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.Cards.Item(i).DataText, tags[i]) << i;
}

TEST(TitleGroups, ReadingStatsByKind)
{
  TPlayPackage p;
  p.Cards.AddRec(Timed("Where is it? It is here.", 0, 1000, "SST=0,SLG=12"));
  p.Cards.AddRec(Timed("Where is it? It is here.", 1000, 2500, "SST=13,SLG=6"));
  p.Cards.AddRec(Timed("Where is it? It is here.", 2500, 4500, "SST=19,SLG=5"));
  p.Cards.AddRec(Timed("Other.", 5000, 6000));
  int words = 0, time = 0;
  p.GetReadingStats(1, 100, 0, 0, mtfTrackMilliseconds, words, time);
  EXPECT_EQ(time, 500 * 2 + 400 * 2 + 4500);  // "?" and "." both end a sentence
  EXPECT_EQ(words, 6);
  p.GetReadingStats(0, 100, 0, 1, mtfTrackMilliseconds, words, time);
  EXPECT_EQ(time, 2000 * 3 + 400 * 3 + 5500);
  p.GetReadingStats(6, 50, 0, 0, mtfTrackMilliseconds, words, time);
  EXPECT_EQ(time, 75 * 2 + 400 * 2 + 4500 / 2);
  p.GetReadingStats(5, 0, 1, 1, mtfTrackMilliseconds, words, time);
  EXPECT_EQ(time, 400 + 2000);
  p.GetReadingStats(3, 0, 0, 9, mtfTrackMilliseconds, words, time);
  EXPECT_EQ(time, 6000);
  EXPECT_EQ(words, 7);

  TPlayPackage empty;
  empty.GetReadingStats(1, 100, 0, 0, mtfTrackMilliseconds, words, time);
  EXPECT_EQ(words, 0);
  EXPECT_EQ(time, 0);
}

// An audio CD's phrases are timed in CD frames (75 a second): two 10-second phrases of 20 words,
// one sentence end, read at the usual tempo take 20.9 seconds, 57 words a minute.
TEST(TitleGroups, ReadingStatsOfAnAudioCdCountItsFramesAsTime)
{
  auto tmsf = [](int seconds) { return 1 | (seconds / 60) << 8 | (seconds % 60) << 16; };
  TPlayPackage p;
  const char* text = "one two three four five six seven eight nine ten "
                     "one two three four five six seven eight nine ten.";
  for (int i = 0; i < 2; ++i) {
    TPlayCardItem c = Card(text, i == 0 ? "SST=0,SLG=48" : "SST=49,SLG=49");
    c.StartPos = tmsf(10 * i);
    c.EndPos = tmsf(10 * i + 10);
    c.TimeFormat = mtfTMSF;
    p.Cards.AddRec(c);
  }
  int words = 0, time = 0;
  p.GetReadingStats(1, 100, 0, 0, mtfTMSF, words, time);
  EXPECT_EQ(words, 20);
  EXPECT_EQ(time, 500 + 400 + 20000);
  EXPECT_EQ(57, words * 60000 / time);
  // Played as one stretch: the span from the first start to the last end.
  p.GetReadingStats(3, 100, 0, 0, mtfTMSF, words, time);
  EXPECT_EQ(time, 20000);
}

// The trapping answer is kept between questions and follows every kind of change to the phrases:
// a tag set or removed, a phrase added, deleted, replaced or moved, a clear.
TEST(TitleModes, TrappingFollowsEveryChangeOfThePhrases)
{
  TPlayPackage p;
  AddCards(p, 3, Card("plain"));
  EXPECT_FALSE(p.HasTRDCards());
  p.Cards.SetDataText(1, "TRD=1");
  EXPECT_TRUE(p.HasTRDCards());
  p.Cards.Exchange(1, 2);
  EXPECT_TRUE(p.HasTRDCards());
  p.Cards.SetDataText(2, "");
  EXPECT_FALSE(p.HasTRDCards());
  p.Cards.AddRec(Card("trapped", "TRD=2"));
  EXPECT_TRUE(p.HasTRDCards());
  p.Cards.Delete(3);
  EXPECT_FALSE(p.HasTRDCards());
  p.Cards.Put(0, Card("trapped", "TRD=3"));
  EXPECT_TRUE(p.HasTRDCards());
  p.Cards.Clear();
  EXPECT_FALSE(p.HasTRDCards());
}
