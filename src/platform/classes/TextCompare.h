#pragma once
// Comparison of Shift-JIS text as the lists and ini files need it: byte order, optionally with the
// single-byte ASCII letters folded to lower case (a trail byte is never folded).
#include "platform/text/AnsiString.h"

// Negative, zero or positive, like strcmp; bytes compare unsigned.
int CompareTextFolded(const AnsiString& a, const AnsiString& b);
int CompareBytes(const AnsiString& a, const AnsiString& b);
inline bool SameTextFolded(const AnsiString& a, const AnsiString& b)
{
  return a.size() == b.size() && CompareTextFolded(a, b) == 0;
}
// The text with its single-byte capital letters folded as CompareTextFolded folds them: two texts
// are SameTextFolded exactly when their folded forms are equal, so the folded form can key a
// lookup table.
AnsiString FoldedText(const AnsiString& s);
