#include "platform/text/StrFuncs.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Applies fold to single-byte characters only, stepping double-byte characters whole.
template <char (*Fold)(char)>
AnsiString MapSingleBytes(const AnsiString& s)
{
  AnsiString r = s;
  char* p = r.data();
  const std::size_t size = r.size();
  for (std::size_t i = 0; i < size; ++i) {
    if (IsLeadByte(p[i]) && i + 1 < size)
      ++i;  // a double-byte character: its trail byte is no letter
    else
      p[i] = Fold(p[i]);
  }
  return r;
}

int CompareBytes(const AnsiString& a, const AnsiString& b)
{
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    if (d != 0)
      return d;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Finds needle in hay at a character start of hay, ending on a character boundary, from byte
// offset `from` (itself a character start). Returns npos when absent.
std::size_t FindAtCharStart(const AnsiString& hay, const AnsiString& needle, std::size_t from)
{
  if (needle.empty())
    return AnsiString::npos;
  std::size_t i = from;
  while (i + needle.size() <= hay.size()) {
    // The next byte match, then the character starts stepped up to it: a match that starts on a
    // trail byte is no match, and the search goes on from the next character.
    const std::size_t at = hay.find(needle, i);
    if (at == AnsiString::npos)
      return AnsiString::npos;
    while (i < at)
      i += CharLengthAt(hay, i);
    if (i != at)
      continue;
    // The match must not end halfway through a double-byte character of hay.
    std::size_t j = i;
    const std::size_t end = i + needle.size();
    while (j < end)
      j += CharLengthAt(hay, j);
    if (j == end)
      return i;
    i += CharLengthAt(hay, i);
  }
  return AnsiString::npos;
}

}  // namespace

int Length(const AnsiString& s) { return static_cast<int>(s.size()); }

void SetLength(AnsiString& s, int newLength) { s.resize(static_cast<std::size_t>(std::max(newLength, 0))); }

AnsiString Copy(const AnsiString& s, int index, int count)
{
  if (index < 1)
    index = 1;
  if (count <= 0 || static_cast<std::size_t>(index) > s.size())
    return {};
  return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

int Pos(const AnsiString& substr, const AnsiString& s)
{
  if (substr.empty())
    return 0;
  const std::size_t p = s.find(substr);
  return p == AnsiString::npos ? 0 : static_cast<int>(p) + 1;
}

void Delete(AnsiString& s, int index, int count)
{
  if (index < 1 || static_cast<std::size_t>(index) > s.size() || count <= 0)
    return;
  s.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
}

void Insert(const AnsiString& source, AnsiString& s, int index)
{
  std::size_t at = index < 1 ? 0 : static_cast<std::size_t>(index - 1);
  s.insert(std::min(at, s.size()), source);
}

int AnsiPos(const AnsiString& substr, const AnsiString& s)
{
  const std::size_t p = FindAtCharStart(s, substr, 0);
  return p == AnsiString::npos ? 0 : static_cast<int>(p) + 1;
}

bool AnsiEndsStr(const AnsiString& subText, const AnsiString& text)
{
  if (subText.size() > text.size())
    return false;
  const std::size_t at = text.size() - subText.size();
  return text.compare(at, subText.size(), subText) == 0 &&
         (at == text.size() || ByteType(text, static_cast<int>(at) + 1) != mbTrailByte);
}

AnsiString TrimLeft(const AnsiString& s)
{
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i]))
    ++i;
  return s.substr(i);
}

AnsiString TrimRight(const AnsiString& s)
{
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1]))
    --n;
  return s.substr(0, n);
}

AnsiString Trim(const AnsiString& s) { return TrimLeft(TrimRight(s)); }

AnsiString UpperCase(const AnsiString& s) { return MapSingleBytes<AsciiUpper>(s); }
AnsiString LowerCase(const AnsiString& s) { return MapSingleBytes<AsciiLower>(s); }
AnsiString AnsiUpperCase(const AnsiString& s) { return MapSingleBytes<AsciiUpper>(s); }
AnsiString AnsiLowerCase(const AnsiString& s) { return MapSingleBytes<AsciiLower>(s); }

int CompareStr(const AnsiString& s1, const AnsiString& s2) { return CompareBytes(s1, s2); }

int CompareText(const AnsiString& s1, const AnsiString& s2)
{
  return CompareBytes(UpperCase(s1), UpperCase(s2));
}

bool SameText(std::string_view s1, std::string_view s2)
{
  if (s1.size() != s2.size())
    return false;
  for (std::size_t i = 0; i < s1.size(); ++i) {
    if (IsLeadByte(s1[i]) && i + 1 < s1.size()) {
      // Equal so far, so s2 has a character start here too: its lead and trail bytes must match.
      if (s1[i] != s2[i] || s1[i + 1] != s2[i + 1])
        return false;
      ++i;
    } else if (AsciiLower(s1[i]) != AsciiLower(s2[i])) {
      return false;
    }
  }
  return true;
}

int AnsiCompareStr(const AnsiString& s1, const AnsiString& s2) { return CompareBytes(s1, s2); }

int AnsiCompareText(const AnsiString& s1, const AnsiString& s2)
{
  return CompareBytes(AnsiLowerCase(s1), AnsiLowerCase(s2));
}

bool AnsiSameStr(const AnsiString& s1, const AnsiString& s2) { return s1 == s2; }

bool AnsiSameText(const AnsiString& s1, const AnsiString& s2)
{
  // Folding keeps byte lengths: texts of two lengths differ without folding either.
  return s1.size() == s2.size() && AnsiCompareText(s1, s2) == 0;
}

AnsiString StringReplace(const AnsiString& s, const AnsiString& oldPattern,
                         const AnsiString& newPattern, TReplaceFlags flags)
{
  if (oldPattern.empty())
    return s;
  // Folding keeps byte lengths and character boundaries, so offsets found in the folded copies
  // are offsets into the originals.
  const bool ignoreCase = (flags & rfIgnoreCase) != 0;
  const AnsiString hay = ignoreCase ? AnsiLowerCase(s) : s;
  const AnsiString needle = ignoreCase ? AnsiLowerCase(oldPattern) : oldPattern;
  AnsiString result;
  std::size_t from = 0;
  for (;;) {
    const std::size_t p = FindAtCharStart(hay, needle, from);
    if (p == AnsiString::npos)
      break;
    result.append(s, from, p - from);
    result += newPattern;
    from = p + needle.size();
    if (!(flags & rfReplaceAll))
      break;
  }
  result.append(s, from, AnsiString::npos);
  return result;
}

AnsiString StringOfChar(char c, int count) { return AnsiString(static_cast<std::size_t>(std::max(count, 0)), c); }
