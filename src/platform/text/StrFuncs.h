#pragma once
// The class library's string routines on code-page-932 byte strings. Positions and counts are
// 1-based byte positions, as in the class library; the "Ansi" routines step double-byte characters
// whole, and no routine changes or matches at a trail byte.
#include "platform/text/AnsiString.h"

#include <string_view>

int Length(const AnsiString& s);
void SetLength(AnsiString& s, int newLength);

// Copy: Index below 1 counts as 1, a negative Count or an Index past the end gives "".
AnsiString Copy(const AnsiString& s, int index, int count);
// Byte search: 1-based position of the first occurrence, 0 when absent or when substr is empty.
int Pos(const AnsiString& substr, const AnsiString& s);
// Delete: nothing happens for an Index outside 1..Length; Count is clipped at the end.
void Delete(AnsiString& s, int index, int count);
// Insert: Index below 1 inserts at the front, past the end appends.
void Insert(const AnsiString& source, AnsiString& s, int index);

// Like Pos, but a match may only start at a character start (never at a trail byte).
int AnsiPos(const AnsiString& substr, const AnsiString& s);
// Whether text ends with subText starting at a character start: "a" is no end of ア (83 41).
// Every text ends with "".
bool AnsiEndsStr(const AnsiString& subText, const AnsiString& text);

// Blanks and control codes (bytes up to 32) removed from both ends, the start or the end.
AnsiString Trim(const AnsiString& s);
AnsiString TrimLeft(const AnsiString& s);
AnsiString TrimRight(const AnsiString& s);

// Case mapping changes single-byte ASCII letters only: trail bytes, full-width letters and
// half-width katakana stay as they are.
AnsiString UpperCase(const AnsiString& s);
AnsiString LowerCase(const AnsiString& s);
AnsiString AnsiUpperCase(const AnsiString& s);
AnsiString AnsiLowerCase(const AnsiString& s);

// Comparisons return <0, 0 or >0.
// CompareStr: byte order. CompareText: byte order with ASCII letters folded to upper case.
int CompareStr(const AnsiString& s1, const AnsiString& s2);
int CompareText(const AnsiString& s1, const AnsiString& s2);
// The one comparison without regard to case: equal but for single-byte ASCII letters, double-byte
// characters compared whole. It takes views, so that a reader can compare a piece of its buffer or
// a table can hold plain literals without a copy.
bool SameText(std::string_view s1, std::string_view s2);

// The one collation of the system, shared by sorting and finding, so that a list sorted with it
// is searched with the same order: AnsiCompareStr is byte order; AnsiCompareText is byte order with
// single-byte ASCII letters folded to lower case (punctuation then sorts before letters, as file
// lists do). Equal under AnsiCompareText means equal under SameText.
int AnsiCompareStr(const AnsiString& s1, const AnsiString& s2);
int AnsiCompareText(const AnsiString& s1, const AnsiString& s2);
bool AnsiSameStr(const AnsiString& s1, const AnsiString& s2);
bool AnsiSameText(const AnsiString& s1, const AnsiString& s2);

// StringReplace flags: combine with |, none is 0.
using TReplaceFlags = unsigned;
constexpr TReplaceFlags rfReplaceAll = 1;
constexpr TReplaceFlags rfIgnoreCase = 2;

// Replaces the first (or every) occurrence of oldPattern; matches start and end on character
// boundaries, and the search resumes after the inserted text.
AnsiString StringReplace(const AnsiString& s, const AnsiString& oldPattern,
                         const AnsiString& newPattern, TReplaceFlags flags);

AnsiString StringOfChar(char c, int count);
