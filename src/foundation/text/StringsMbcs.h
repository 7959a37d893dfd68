#pragma once
// Character stepping shared by the string helpers (not part of the module's interface).
#include "platform/text/AnsiString.h"

namespace strings_mbcs {

// Whether a character starts at byte index pos (0-based), stepping characters from the start.
inline bool IsCharStart(const AnsiString& s, std::size_t pos)
{
  std::size_t i = 0;
  while (i < pos)
    i += CharLengthAt(s, i);
  return i == pos;
}

// Whether the character at byte index i is a double-byte one (its trail byte inside the text).
inline bool IsDoubleByteAt(const AnsiString& s, std::size_t i)
{
  return CharLengthAt(s, i) == 2;
}

// The text without the characters at both ends (or only one end) for which strip(s, i, length)
// holds. Whole characters only: the end is found by stepping from the start, never backwards.
template <class Pred>
AnsiString TrimCharacters(const AnsiString& s, Pred strip, bool left, bool right)
{
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (left)
    while (i < n && strip(s, i, CharLengthAt(s, i)))
      i += CharLengthAt(s, i);
  const std::size_t start = i;
  if (!right)
    return s.substr(start);
  std::size_t keptEnd = start;
  while (i < n) {
    const std::size_t len = CharLengthAt(s, i);
    if (!strip(s, i, len))
      keptEnd = i + len;
    i += len;
  }
  return s.substr(start, keptEnd - start);
}

}  // namespace strings_mbcs

#include <vector>

namespace strings_words {

struct TWordAt {
  AnsiString Word;
  int Offset;  // 0-based byte offset in the text split
};

// The words of an English text as SplitWords makes them.
std::vector<TWordAt> SplitWordVector(const AnsiString& Text);

}  // namespace strings_words
