/*
 * Classifies a byte by stepping whole characters from the start, because its value alone can't
 * settle it.
 */
#include "platform/text/AnsiString.h"

TMbcsByteType ByteType(const AnsiString& s, int index)
{
  if (index < 1 || static_cast<std::size_t>(index) > s.size())
    return mbSingleByte;
  const std::size_t target = static_cast<std::size_t>(index - 1);
  std::size_t i = 0;
  while (i < target) {
    const std::size_t n = CharLengthAt(s, i);
    // For 83 5C and index 2, 0 + 2 passes target 1: a trail byte.
    if (i + n > target)
      return mbTrailByte;
    i += n;
  }
  return CharLengthAt(s, i) == 2 ? mbLeadByte : mbSingleByte;
}
