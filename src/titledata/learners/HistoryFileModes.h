#pragma once
// The usage modes that keep a learning-result file per learner and title, and the range test the
// mode sets are written with. The launcher, the mode menus, the learner page and the learning
// history all ask the same set.
#include <initializer_list>
#include <utility>

// Whether a mode lies in one of the closed ranges (first, last).
bool InModeRanges(int Mode, std::initializer_list<std::pair<int, int>> Ranges);

// Exercises that need a learner and a learning-result file: 6 to 50, 54, 58, 60, 63, 66, 67, 74.
bool IsHistoryFileMode(int Mode);
