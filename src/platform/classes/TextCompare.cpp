/*
 * Compares and folds Shift-JIS text byte by byte, through a stepper that remembers whether the
 * next byte is the second half of a character.
 */
#include "platform/classes/TextCompare.h"

namespace {

// Steps one byte of a string, folding it when it is a single-byte capital letter.
struct Folder {
  const AnsiString& s;
  bool trail = false;
  // Has to be called for each index in order from 0, because trail carries over from the byte
  // before.
  unsigned char Next(std::size_t i)
  {
    unsigned char c = static_cast<unsigned char>(s[i]);
    bool isTrail = trail;
    // A trail byte may itself lie in the lead-byte range, so it must not open a new pair.
    trail = !isTrail && IsLeadByte(c);
    if (!isTrail && c >= 'A' && c <= 'Z')
      c = static_cast<unsigned char>(c - 'A' + 'a');
    return c;
  }
};

}  // namespace

int CompareTextFolded(const AnsiString& a, const AnsiString& b)
{
  Folder fa{a}, fb{b};
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char ca = fa.Next(i), cb = fb.Next(i);
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  return a.size() < b.size() ? -1 : 1;
}

AnsiString FoldedText(const AnsiString& s)
{
  Folder f{s};
  AnsiString out(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<char>(f.Next(i));
  return out;
}

int CompareBytes(const AnsiString& a, const AnsiString& b)
{
  int c = a.compare(b);  // std::char_traits<char>::compare compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
