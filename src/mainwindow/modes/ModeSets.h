#pragma once
// The sets of usage modes the launcher and the mode menus ask about. A code of 80 or more belongs
// to none of them.

// InModeRanges, the exercises that keep learning results (IsHistoryFileMode) and the sets the
// monitor shares (IsFullBorderMode among them) are the learner store's.
#include "titledata/learners/ExerciseModes.h"

// Those and the two reading modes: their start remembers the title to return to.
bool IsTitleReturnMode(int Mode);
// The sub-text pane shows during the exercise.
bool IsSubTextMode(int Mode);
// The exercise's play list starts with the monitor muted.
bool IsMutedStartMode(int Mode);
