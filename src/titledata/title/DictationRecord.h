#pragma once
// The learning record a learner's answers leave in a phrase's tags (DDT, DRS, DCT, KUN, and JSN
// for the particle exercise), read back for the exercises' question pickers and the learning
// history.
#include "foundation/data/Consts.h"
#include "platform/text/AnsiString.h"

struct TDictationRecord {
  double LastTry = 0;  // DDT; 0 when absent or unreadable
  int Score = 0;       // DRS
  int TryCount = -1;   // DCT; -1 when the phrase has no record
  int BlankCount = 0;  // KUN, or JSN for the particle exercise
};

// A phrase without a DCT item has no record, whatever else its tags hold.
void ReadDictationRecord(const AnsiString& TagText, TUsingMode UsingMode, TDictationRecord& Record);
