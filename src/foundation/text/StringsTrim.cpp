// Trimming. Only whole characters go: the end of a text is found by stepping characters from its
// start, so the trail byte of a double-byte character (often the value of "\" or a letter) is never
// taken for a character of its own, and a kanji whose trail byte is 0x40 is not a blank.
#include "foundation/text/Strings.h"
#include "foundation/text/StringsMbcs.h"

#include <vector>

using strings_mbcs::TrimCharacters;

namespace {

bool IsBlankAt(const AnsiString& s, std::size_t i, std::size_t len)
{
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (len == 1)
    return c <= 32;
  return c == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40;  // full-width space
}

}  // namespace

AnsiString TrimBlanks(const AnsiString& Text)
{
  return TrimCharacters(Text, IsBlankAt, true, true);
}

static AnsiString TrimInSet(const AnsiString& Text, const TCharSet& Chars, bool left, bool right)
{
  auto inSet = [&Chars](const AnsiString& s, std::size_t i, std::size_t len) {
    return len == 1 && Chars.Contains(s[i]);
  };
  return TrimCharacters(Text, inSet, left, right);
}

AnsiString TrimChars(const AnsiString& Text, const TCharSet& Chars)
{
  return TrimInSet(Text, Chars, true, true);
}
AnsiString TrimLeftChars(const AnsiString& Text, const TCharSet& Chars)
{
  return TrimInSet(Text, Chars, true, false);
}
AnsiString TrimRightChars(const AnsiString& Text, const TCharSet& Chars)
{
  return TrimInSet(Text, Chars, false, true);
}

AnsiString TrimToChars(const AnsiString& Text, const TCharSet& Chars)
{
  auto outside = [&Chars](const AnsiString& s, std::size_t i, std::size_t len) {
    return len == 1 && !Chars.Contains(s[i]);
  };
  return TrimCharacters(Text, outside, true, true);
}

AnsiString TrimLeftStr(const AnsiString& Text, const AnsiString& Sub)
{
  if (Sub.empty())
    return Text;
  std::size_t start = 0;
  while (Text.compare(start, Sub.size(), Sub) == 0)
    start += Sub.size();
  return Text.substr(start);
}

AnsiString TrimRightStr(const AnsiString& Text, const AnsiString& Sub)
{
  if (Sub.empty())
    return Text;
  if (Sub.size() == 1)
    return TrimRightChars(Text, TCharSet::Range(Sub[0], Sub[0]));
  // Where characters start is learnt in one walk from the front: a copy counts only there, and
  // a long run of copies costs no more than the text.
  std::vector<bool> starts(Text.size() + 1, false);
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i))
    starts[i] = true;
  std::size_t end = Text.size();
  while (end >= Sub.size() && Text.compare(end - Sub.size(), Sub.size(), Sub) == 0 &&
         starts[end - Sub.size()])
    end -= Sub.size();
  return Text.substr(0, end);
}

AnsiString TrimStr(const AnsiString& Text, const AnsiString& Sub)
{
  return TrimRightStr(TrimLeftStr(Text, Sub), Sub);
}
