#pragma once
// The sets of usage modes that the main window and the monitor both ask about, so that the two
// windows always agree on them. A code of 80 or more belongs to none of them.
#include "titledata/learners/HistoryFileModes.h"

// Exercises whose phrase replays while the learner answers: the main window waits three seconds
// between the plays, and the monitor lets the phrase repeat without end.
bool IsRepeatPauseMode(int Mode);
// Exercises answered in the monitor's answer editor.
bool IsAnswerEditorMode(int Mode);
// Exercises whose answer is only right or wrong (100 or 0): the score border is 99 instead of the
// result file's average.
bool IsFullBorderMode(int Mode);
