// The scores of checked answers by exercise family.
#include "monitor/exercises/CheckScores.h"

#include "foundation/text/Strings.h"
#include "titledata/title/DictationRecord.h"

#include <algorithm>

// The first counter above zero decides, from the worst kind of error to the mildest: one missed
// and two similar give 0, not 80.
int ParticleChoiceScore(int RefMissed, int RefCaseOnly, int RefSimilar)
{
  if (RefMissed > 0)
    return 0;
  if (RefCaseOnly > 0)
    return 50;
  if (RefSimilar > 0)
    return 80;
  return 100;
}

int ClozeScore(int Blanks, int RefMissed, int RefCaseOnly, int RefSimilar)
{
  const int u = 100 / std::max(1, Blanks);
  // Whole-number division throughout: with 4 blanks u is 25, so one missed and one similar word
  // give 100 - 25 - 25 / 3 = 67.
  const int score = 100 - u * RefMissed - (u * RefCaseOnly) / 4 - (u * RefSimilar) / 3;
  return std::clamp(score, 0, 100);
}

int WordOrderScore(int Blocks, bool Japanese, int CompareScore, int Wrong)
{
  if (Blocks <= 0)
    return 0;
  if (Japanese)
    return CompareScore;
  return std::max(0, 100 - (100 / Blocks) * Wrong);
}

int LightDictationScore(int Errors)
{
  return std::max(0, 100 - 10 * Errors);
}

int LearningStateScore(const AnsiString& ItemData, int UsingMode, int LastScore)
{
  TDictationRecord record;
  ReadDictationRecord(ItemData, static_cast<TUsingMode>(UsingMode), record);
  // Without a counted try the stored score means nothing yet, so this test comes before any use of
  // the record.
  if (record.TryCount <= 0)
    return LastScore;
  if (LastScore == 0)
    return 0;
  return record.Score == 0 ? 50 : 100;
}

int ParticleRuleScore(const AnsiString& ItemData, int UsingMode, int LastScore)
{
  TDictationRecord record;
  ReadDictationRecord(ItemData, static_cast<TUsingMode>(UsingMode), record);
  if (record.TryCount <= 0 || record.BlankCount <= 0)
    return LastScore;
  const AnsiString jsr = GetCommaTextValue(ItemData, "JSR");
  const int right = static_cast<int>(std::count(jsr.begin(), jsr.end(), 'o'));  // ascii: JSR holds o/x marks
  // LastScore adds this answer as a fraction of one particle: two o marks, 100 now and four
  // particles give 300 / 4 = 75. The cap holds when the marks already cover every particle.
  return std::min(100, (right * 100 + LastScore) / record.BlankCount);
}
