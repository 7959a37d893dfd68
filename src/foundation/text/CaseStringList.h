#pragma once
// A string list whose lookups respect letter case: IndexOf and Find compare with the case-sensitive
// collation, whatever the list's CaseSensitive setting says. Sorting uses the same collation, so
// that a sorted list is in the order Find searches.
#include "platform/classes/StringList.h"

class TCaseStringList : public TStringList {
public:
  // Unsorted: the first line equal to s; sorted: Find. -1 when none.
  int IndexOf(const AnsiString& s) const override;
  // Search by halving. With duplicates accepted it reports the first of equal lines, otherwise the
  // equal line it meets. Index is where s stands or would be inserted.
  bool Find(const AnsiString& s, int& index) const override;

protected:
  int CompareStrings(const AnsiString& a, const AnsiString& b) const override;
};
