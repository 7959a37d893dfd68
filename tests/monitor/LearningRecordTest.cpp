/*
 * Exercises ApplyDictationRecord, which takes an answer and the phrase's stored comma-separated
 * tags and returns the updated tags, whether the answer was recorded and a notice. A fixture holds
 * the virtual clock, so the written dates can be compared as literal text. Tests of several
 * answers in a row feed the returned tags back in as the next stored ones.
 */
#include "monitor/exercises/LearningRecord.h"

#include "platform/text/DateTime.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class LearningRecord : public ::testing::Test {
protected:
  TVirtualClock clock_;  // 2025/04/01 10:00:00
  // The default modes are subject to the 20-minute interval. The shown and recorded scores start
  // equal; tests set them apart to tell which one drives a tag.
  TRecordAnswer Answer(const AnsiString& stored, int usingMode = 6, int monitorMode = 4)
  {
    TRecordAnswer a;
    a.StoredTags = stored;
    a.ShownTags = stored;
    a.UsingMode = usingMode;
    a.MonitorMode = monitorMode;
    a.UpdateInterval = 20;
    a.ShownScore = 80;
    a.RecordScore = 80;
    a.Now = Now();
    return a;
  }
  // Dates count in days, so minutes are divided by 1440: 30 gives 09:30:00 on the fixture's clock.
  static AnsiString Minutes(int m) { return DateTimeToStr(Now() - m / (24.0 * 60)); }
};

TEST_F(LearningRecord, FirstAnswerAddsDateScoreAndCountAfterTheTags)
{
  const TRecordOutcome o = ApplyDictationRecord(Answer("SST=0,SLG=5"));
  EXPECT_TRUE(o.Accepted);
  EXPECT_EQ(o.Tags, "SST=0,SLG=5,\"DDT=2025/04/01 10:00:00\",DRS=80,DCT=1");
}

TEST_F(LearningRecord, LaterAnswerMovesTheDateOverwritesTheScoreCountsOn)
{
  TRecordAnswer a = Answer("\"DDT=" + Minutes(30) + "\",DRS=50,DCT=2,SST=0");
  a.RecordScore = 100;
  EXPECT_EQ(ApplyDictationRecord(a).Tags, "\"DDT=2025/04/01 10:00:00\",DRS=100,DCT=3,SST=0");
}

// The limit is inclusive: exactly 20 minutes is refused, 21 is accepted.
TEST_F(LearningRecord, AnswerWithinTheIntervalIsRefusedWithTheMinutes)
{
  const AnsiString stored = "\"DDT=" + Minutes(20) + "\",DRS=50,DCT=1";
  const TRecordOutcome refused = ApplyDictationRecord(Answer(stored));
  EXPECT_FALSE(refused.Accepted);
  EXPECT_EQ(refused.Tags, stored);
  EXPECT_EQ(refused.Notice,
            "前回の記録から 20 分しか経過していないので\r\n記録を更新しませんでした");
  EXPECT_TRUE(ApplyDictationRecord(Answer("\"DDT=" + Minutes(21) + "\",DRS=50,DCT=1")).Accepted);
  // Fill-in and particle exercises record every answer.
  for (int mode : {9, 22, 26, 63})
    EXPECT_TRUE(ApplyDictationRecord(Answer(stored, mode, 7)).Accepted) << mode;
}

// Now minus now is zero minutes, so the answer is refused. Unlike an ordinary refusal the tags
// still change: the date is repaired, while score and count stay.
TEST_F(LearningRecord, UnreadableDateIsTakenAsNowAndReplaced)
{
  const TRecordOutcome o = ApplyDictationRecord(Answer("DDT=gestern,DRS=50,DCT=1"));
  EXPECT_FALSE(o.Accepted);
  EXPECT_EQ(o.Tags, "\"DDT=2025/04/01 10:00:00\",DRS=50,DCT=1");
}

TEST_F(LearningRecord, ParticleChoiceKeepsTheBlanksStillToAskAndTheWrongOnes)
{
  TRecordAnswer a = Answer("SST=0", 9, 7);
  a.BlankQueue = "ABC";
  a.ShownScore = 0;
  a.RecordScore = 0;
  const TRecordOutcome first = ApplyDictationRecord(a);
  // A score of 0 puts the queue's first code, A, into KUE; the rest, BC, becomes KUS.
  EXPECT_EQ(first.Tags, "SST=0,\"DDT=2025/04/01 10:00:00\",DRS=0,DCT=1,KUT=ABC,KUN=3,KUE=A,KUS=BC");

  // The next blank answered right: KUT stays, KUE keeps A, KUS shrinks.
  a.StoredTags = a.ShownTags = first.Tags;
  a.BlankQueue = "BC";
  a.ShownScore = 100;
  // DRS stays 0 because it comes from RecordScore, while ShownScore decides whether B joins KUE.
  EXPECT_EQ(ApplyDictationRecord(a).Tags,
            "SST=0,\"DDT=2025/04/01 10:00:00\",DRS=0,DCT=2,KUT=ABC,KUN=3,KUE=A,KUS=C");

  // The last blank: KUS goes; a wrong answer twice at the same code is kept once.
  a.StoredTags = a.ShownTags = "KUT=ABC,KUN=3,KUE=C,KUS=C";
  a.BlankQueue = "C";
  a.ShownScore = 50;
  EXPECT_EQ(ApplyDictationRecord(a).Tags,
            "KUT=ABC,KUN=3,KUE=C,\"DDT=2025/04/01 10:00:00\",DRS=0,DCT=1");
}

TEST_F(LearningRecord, ClozeModesStoreTheCallersBlankCount)
{
  TRecordAnswer a = Answer("", 22, 19);
  a.BlankQueue = "AB";
  a.BlankCount = 5;
  a.ShownScore = 100;
  // KUN is 5 although the queue holds two codes.
  EXPECT_EQ(ApplyDictationRecord(a).Tags,
            "\"DDT=2025/04/01 10:00:00\",DRS=80,DCT=1,KUT=AB,KUN=5,KUS=B");
}

TEST_F(LearningRecord, ParticleWritingMarksTheParticleTheCodeAddresses)
{
  // The list is quoted because its value contains commas.
  TRecordAnswer a = Answer("\"JSR=-,-,-\"", 63, 50);
  a.BlankQueue = "B";
  a.ShownScore = 100;
  EXPECT_EQ(ApplyDictationRecord(a).Tags, "\"JSR=-,o,-\",\"DDT=2025/04/01 10:00:00\",DRS=80,DCT=1");
  a.ShownScore = 70;
  a.BlankQueue = "C";
  // Code C addresses the third entry, and 70 marks it x. StoredTags was not updated, so the
  // earlier o is absent.
  EXPECT_EQ(ApplyDictationRecord(a).Tags, "\"JSR=-,-,x\",\"DDT=2025/04/01 10:00:00\",DRS=80,DCT=1");
  // A code beyond the list leaves JSR as it is; the record is still written.
  a.BlankQueue = "D";
  EXPECT_EQ(ApplyDictationRecord(a).Tags, "\"JSR=-,-,-\",\"DDT=2025/04/01 10:00:00\",DRS=80,DCT=1");
}

}  // namespace
