// Searching and cutting. Searches never match at a trail byte and cuts end on a character boundary.
#include "foundation/text/Strings.h"

#include "platform/text/StrFuncs.h"

// Searches by AnsiPos, whose positions are 1-based with 0 for no match, and turns them into
// 0-based byte offsets for cutting. SplitAround is two SplitAt calls in a row, and TextBetween
// keeps only its middle part. ShortenText relies on CutToBytes, which steps whole characters from
// the start.
int PosIgnoreCase(const AnsiString& Sub, const AnsiString& Text)
{
  return AnsiPos(AnsiLowerCase(Sub), AnsiLowerCase(Text));
}

bool SplitAt(const AnsiString& Text, const AnsiString& Separator, AnsiString& Before,
             AnsiString& After)
{
  const int p = AnsiPos(Separator, Text);
  if (p == 0) {
    Before = Text;
    After.clear();
    return false;
  }
  // The left part waits in a local until After is cut, so Before may be the same string as Text.
  // For "a=b" and "=", p is 2: one byte goes left and After starts at offset 2.
  AnsiString before = Text.substr(0, p - 1);
  After = Text.substr(p - 1 + Separator.size());
  Before = std::move(before);
  return true;
}

void SplitAround(const AnsiString& Text, const AnsiString& Open, const AnsiString& Close,
                 AnsiString& Before, AnsiString& Inside, AnsiString& After)
{
  AnsiString head, rest, inside, tail;
  // Close is searched only behind Open; if either is absent, the outputs get the whole text and
  // two empty strings.
  if (SplitAt(Text, Open, head, rest) && SplitAt(rest, Close, inside, tail)) {
    Before = head;
    Inside = inside;
    After = tail;
    return;
  }
  Before = Text;
  Inside.clear();
  After.clear();
}

AnsiString TextBetween(const AnsiString& Text, const AnsiString& Open, const AnsiString& Close)
{
  AnsiString before, inside, after;
  SplitAround(Text, Open, Close, before, inside, after);
  return inside;
}

AnsiString CutToBytes(const AnsiString& Text, int N)
{
  if (N <= 0)
    return AnsiString();
  const std::size_t limit = static_cast<std::size_t>(N);
  std::size_t end = 0;
  while (end < Text.size()) {
    const std::size_t next = end + CharLengthAt(Text, end);
    // With N = 3 and two double-byte characters, end reaches 2, the next step would be 4, and 2
    // bytes are kept.
    if (next > limit)
      break;
    end = next;
  }
  return Text.substr(0, end);
}

AnsiString ShortenText(const AnsiString& Text, int MaxBytes, const AnsiString& Suffix)
{
  if (CutToBytes(Text, MaxBytes) == Text)
    return Text;
  return CutToBytes(Text, MaxBytes - static_cast<int>(Suffix.size())) + Suffix;
}
