#pragma once
// Whether a phrase can serve the running exercise and is due: its texts and tags fit the usage
// mode, and the learner's record in its tags (blanks still open, time since the last try, last
// score) asks for it again.
#include "foundation/data/Consts.h"

struct TPlayCardItem;
class IMainWindow;

// The phrase test of the usage mode alone; the word test of the word-accent exercise asks the main
// window's word dictionary (none without a main window).
bool IsItemForMode(const TPlayCardItem& Item, TUsingMode Mode, IMainWindow* MainWindow);
// MinMinutes since the last try at least, last score not above MaxScore.
bool IsItemUsableFor(TPlayCardItem Item, TUsingMode Mode, int MinMinutes, int MaxScore,
                     IMainWindow* MainWindow = nullptr);
