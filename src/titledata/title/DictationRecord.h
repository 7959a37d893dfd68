#pragma once
// The learning record a learner's answers leave in a phrase's tags (DDT, DRS, DCT, KUN, and JSN
// for the particle exercise), read back for the exercises' question pickers, and summed over a
// whole item list for the learning history per title and mode.
#include "foundation/data/Consts.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

class TPlayCards;

struct TDictationRecord {
  double LastTry = 0;          // DDT; 0 when absent or unreadable
  std::int32_t Score = 0;      // DRS, percent
  std::int32_t TryCount = -1;  // DCT; -1 when the phrase has no record
  std::int32_t BlankCount = 0; // KUN, or JSN for the particle exercise
};

// Kept as 24 bytes in this order, as the learning history keeps it.
struct TDictationSummary {
  double LastTry = 0;
  std::int32_t ScoreSum = 0;
  std::int32_t AnsweredCount = 0;
  std::int32_t QuestionCount = 0;
  std::int32_t TrySum = 0;
};

// A phrase without a DCT item has no record, whatever else its tags hold.
void ReadDictationRecord(const AnsiString& TagText, TUsingMode UsingMode, TDictationRecord& Record);
void SumDictationRecords(const TPlayCards& List, TUsingMode UsingMode, TDictationSummary& Summary);
