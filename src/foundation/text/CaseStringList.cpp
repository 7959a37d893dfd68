/*
 * Looks lines up by AnsiCompareStr: a sorted list goes through Find, an unsorted one is scanned
 * from the top.
 */
#include "foundation/text/CaseStringList.h"

#include "platform/text/StrFuncs.h"

int TCaseStringList::IndexOf(const AnsiString& s) const
{
  if (Sorted()) {
    int index;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (AnsiCompareStr(Strings(i), s) == 0)
      return i;
  return -1;
}

bool TCaseStringList::Find(const AnsiString& s, int& index) const
{
  bool found = false;
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const int c = AnsiCompareStr(Strings(mid), s);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) {
        found = true;
        // Accepting duplicates, the search goes on below mid, so low ends on the first equal line;
        // otherwise low passes high and the loop ends.
        if (Duplicates() != dupAccept)
          low = mid;
      }
    }
  }
  index = low;
  return found;
}

int TCaseStringList::CompareStrings(const AnsiString& a, const AnsiString& b) const
{
  return AnsiCompareStr(a, b);
}
