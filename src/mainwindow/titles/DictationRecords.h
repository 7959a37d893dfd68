#pragma once
// A learner's record of one item (last try, score, tries, blanks) read back from the item's tags,
// and the sums over a whole item list that the learning-history window shows per title and mode.
#include "foundation/data/Consts.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

class TPlayCards;

struct TDictationRecord {
  double LastTry;           // DDT; 0 when absent or unreadable
  std::int32_t Score;       // DRS, percent
  std::int32_t TryCount;    // DCT; -1 when the item has no record
  std::int32_t BlankCount;  // KUN (JSN for the particle exercise)
};

struct TDictationSummary {
  double LastTry;
  std::int32_t ScoreSum;
  std::int32_t AnsweredCount;
  std::int32_t QuestionCount;
  std::int32_t TrySum;
};

void ReadDictationRecord(const AnsiString& TagText, TUsingMode UsingMode, TDictationRecord& Record);
void SumDictationRecords(const TPlayCards& List, TUsingMode UsingMode, TDictationSummary& Summary);
