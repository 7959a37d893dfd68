#pragma once
// The reading of code page 932 text the text helpers are measured against: a text is a row of
// whole characters, stepped from its start with the platform's own lead-byte rule, and nothing
// ever looks at a byte on its own. Slow and plain on purpose; the helpers may be as clever as they
// like, but must answer as this does.
#include "platform/text/AnsiString.h"

#include <string>
#include <vector>

namespace whole {

using Chars = std::vector<std::string>;

inline Chars Split(const AnsiString& s)
{
  Chars out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = CharLengthAt(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

inline AnsiString Join(const Chars& c, std::size_t from = 0, std::size_t to = std::string::npos)
{
  AnsiString out;
  for (std::size_t i = from; i < c.size() && i < to; ++i)
    out += c[i];
  return out;
}

inline bool Single(const std::string& c) { return c.size() == 1; }
inline bool Letter(const std::string& c)
{
  return Single(c) && ((c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= 'a' && c[0] <= 'z'));
}
inline bool Vowel(const std::string& c)
{
  return Letter(c) && std::string("AEIOUYaeiouy").find(c[0]) != std::string::npos;
}
inline bool Blank(const std::string& c)
{
  return Single(c) && static_cast<unsigned char>(c[0]) <= ' ';
}
inline bool WideBlank(const std::string& c) { return c == "\x81\x40"; }
// A double-byte character of the symbol row (full-width blank, punctuation, ー, 々 ...).
inline bool SymbolRow(const std::string& c)
{
  return c.size() == 2 && static_cast<unsigned char>(c[0]) == 0x81;
}

template <class Pred>
bool Any(const AnsiString& s, Pred p)
{
  for (const std::string& c : Split(s))
    if (p(c))
      return true;
  return false;
}

// The 0-based byte offset of the first place, at a character's start, where the characters of
// Word follow one another; npos when there is none.
inline std::size_t Find(const AnsiString& Text, const AnsiString& Word)
{
  const Chars t = Split(Text), w = Split(Word);
  std::size_t offset = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!w.empty() && i + w.size() <= t.size()) {
      bool same = true;
      for (std::size_t k = 0; k < w.size() && same; ++k)
        same = t[i + k] == w[k];
      if (same)
        return offset;
    }
    offset += t[i].size();
  }
  return std::string::npos;
}

// The text cut into items at the characters Sep says separate, empty items left out.
template <class Sep>
std::vector<AnsiString> Items(const AnsiString& Text, Sep sep)
{
  std::vector<AnsiString> out(1);
  for (const std::string& c : Split(Text)) {
    if (sep(c)) {
      if (!out.back().empty())
        out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  if (out.back().empty())
    out.pop_back();
  return out;
}

// The text without the characters Strip says go, at the start and at the end.
template <class Strip>
AnsiString TrimWhole(const AnsiString& Text, Strip strip)
{
  const Chars c = Split(Text);
  std::size_t from = 0, to = c.size();
  while (from < to && strip(c[from]))
    ++from;
  while (to > from && strip(c[to - 1]))
    --to;
  return Join(c, from, to);
}

}  // namespace whole
