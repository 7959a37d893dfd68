// The usage-mode sets of the launcher and the mode menus.
#include "mainwindow/modes/ModeSets.h"

bool IsTitleReturnMode(int Mode)
{
  return IsHistoryFileMode(Mode) || Mode == 4 || Mode == 59;
}

bool IsSubTextMode(int Mode)
{
  return InModeRanges(Mode, {{7, 9}, {14, 19}, {21, 26}, {32, 32}, {42, 44}, {63, 63}, {66, 66}});
}

bool IsMutedStartMode(int Mode)
{
  return InModeRanges(
      Mode,
      {{7, 9}, {14, 19}, {21, 29}, {31, 34}, {36, 39}, {41, 42}, {44, 45}, {48, 49}, {63, 63}});
}
