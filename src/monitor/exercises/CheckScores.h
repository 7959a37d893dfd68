#pragma once
// How a checked answer becomes the score shown and the score recorded, by exercise family: pure
// functions of the comparer's counters and the phrase's earlier record.
#include "platform/text/AnsiString.h"
#include "titledata/learners/HistoryFileModes.h"

#include <initializer_list>
#include <utility>

// Whether Mode lies in one of the closed ranges: the mode sets' one range test.
inline bool InModes(int Mode, std::initializer_list<std::pair<int, int>> Ranges)
{
  return InModeRanges(Mode, Ranges);
}

// The written monitor modes (answers typed or built from word buttons) and the usage modes that
// keep a learning-result file.
bool IsWrittenMonitorMode(int Mode);
bool IsExerciseUsingMode(int Mode);
// The light-dictation monitor modes, and the usage modes that type into the typing editor.
inline bool IsLightMonitorModeOf(int Mode)
{
  return (Mode >= 8 && Mode <= 14) || (Mode >= 43 && Mode <= 46);
}
inline bool IsLightUsingModeOf(int Mode)
{
  return (Mode >= 11 && Mode <= 19) || Mode == 46 || Mode == 47;
}

// Particle choice: wrong 0, case only 50, similar 80, right 100.
int ParticleChoiceScore(int RefMissed, int RefCaseOnly, int RefSimilar);
// Cloze: each of the blanks is worth 100 div Blanks (a phrase without blank codes counts as one
// blank); missing words cost all of it, case-only ones a quarter, similar ones a third. The missed
// words count over the whole text, so the result is kept within 0..100.
int ClozeScore(int Blanks, int RefMissed, int RefCaseOnly, int RefSimilar);
// Word order: the comparer's score for Japanese text, else each wrong word costs a block's share.
int WordOrderScore(int Blocks, bool Japanese, int CompareScore, int Wrong);
int LightDictationScore(int Errors);
// The record of the choice families: the first try records the shown score; later a right answer
// records 50 after an earlier 0 and 100 otherwise.
int LearningStateScore(const AnsiString& ItemData, int UsingMode, int LastScore);
// The record of particle writing: the share of particles right so far with this answer; the first
// try (or a phrase without a particle count) records the shown score.
int ParticleRuleScore(const AnsiString& ItemData, int UsingMode, int LastScore);
