// IsRepeatPauseMode, IsAnswerEditorMode, IsFullBorderMode: mode sets of both windows.
#include "titledata/learners/ExerciseModes.h"

// The ranges include both ends, so {10, 13} covers 10, 11, 12 and 13, and a lone mode is written
// with equal bounds, as {43, 43}.
bool IsRepeatPauseMode(int Mode)
{
  return InModeRanges(Mode, {{6, 6},
                             {10, 13},
                             {20, 21},
                             {29, 31},
                             {33, 35},
                             {40, 41},
                             {43, 43},
                             {46, 48},
                             {54, 54},
                             {66, 67}});
}

// This set overlaps IsRepeatPauseMode without following it: 6 is in both, 20 is only there and 14
// only here.
bool IsAnswerEditorMode(int Mode)
{
  return InModeRanges(Mode, {{6, 9},
                             {11, 19},
                             {21, 26},
                             {32, 32},
                             {40, 40},
                             {42, 44},
                             {46, 47},
                             {49, 49},
                             {63, 63},
                             {66, 66}});
}

// No mode is both here and in IsAnswerEditorMode: 20, 41, 45 and 48, for example, fall in gaps of
// that list.
bool IsFullBorderMode(int Mode)
{
  return InModeRanges(Mode, {{10, 10},
                             {20, 20},
                             {27, 31},
                             {33, 39},
                             {41, 41},
                             {45, 45},
                             {48, 48},
                             {54, 54},
                             {58, 58},
                             {67, 67}});
}
