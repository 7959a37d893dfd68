#pragma once
// What the word tools keep for the run: the last item-filter search and the filter dialog's
// settings (not saved), and the item-list layout the reorder tool found when it opened.
#include "seams/IWindows.h"

// One search condition: two words, each to be contained (0) or not (1), joined by AND (1) or
// OR (0), optionally as whole words and with case.
struct TFilterCard {
  AnsiString Word1;
  AnsiString Word2;
  unsigned char Cond1 = 0;
  unsigned char Cond2 = 0;
  unsigned char AndMode = 1;
  unsigned char WholeWord = 0;
  unsigned char MatchCase = 0;
};

// The search fields.
enum : unsigned char { sfMainText = 1, sfSubText = 2, sfComment = 4, sfCast = 8, sfTags = 16 };

struct TWordToolsState {
  TFilterCard LastFilter;
  unsigned char LastFilterDirection = 0;
  unsigned char LastFilterFields = 0;
  // The filter dialog's boxes, as the user left them.
  TItemFilterChoice FilterSettings;
  unsigned char SavedPanelLayout = 0;
};

// The most recent sort of the gathering page, for the run.
extern int LastGatherSort;

// The folder of a sound dictionary's titles for the disc code its description names: the
// disc's title folder of the program folder, or its "$dic" sub-folder when there is one. Empty
// when the code is not one name Windows would keep as it is, so that a description cannot point
// the player at any other folder.
AnsiString SoundDictionaryFolder(const AnsiString& Code);
