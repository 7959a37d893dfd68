// InModeRanges, IsHistoryFileMode: the usage modes that keep learning results.
#include "titledata/learners/HistoryFileModes.h"

bool InModeRanges(int Mode, std::initializer_list<std::pair<int, int>> Ranges)
{
  for (const auto& r : Ranges)
    if (Mode >= r.first && Mode <= r.second)
      return true;
  return false;
}

bool IsHistoryFileMode(int Mode)
{
  return InModeRanges(Mode, {{6, 50}, {54, 54}, {58, 58}, {60, 60}, {63, 63}, {66, 67}, {74, 74}});
}
