/*
 * Classifies characters in code page 932 text, converts word indexes to one-character codes and
 * back, and reads tagged fields of phrase data. Two ways of walking text occur: by whole
 * character, where a trail byte could pass for a letter or a bar, and by single byte, where that
 * cannot matter. Unusable input gives empty results, -1 or defaults, not an error.
 */
#include "titledata/program/PlayFText.h"

#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"

#include <climits>
#include <cstdint>

namespace {
unsigned char B(char c)
{
  return static_cast<unsigned char>(c);
}
bool IsAsciiLetter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsVowel(char c)
{
  switch (c) {
  case 'A':
  case 'E':
  case 'I':
  case 'O':
  case 'U':
  case 'Y':
  case 'a':
  case 'e':
  case 'i':
  case 'o':
  case 'u':
  case 'y':
    return true;
  default:
    return false;
  }
}

// A single-byte character of the set. The text is stepped a character at a time: a trail byte may
// itself lie in the lead-byte range (ン = 83 93), so the byte before a letter says nothing.
template <class Pred>
bool HasSingleByteLetter(const AnsiString& s, Pred pred)
{
  // In ア (83 41) the trail byte equals "A"; the step over whole characters keeps it from being
  // taken for a letter.
  for (std::size_t i = 0; i < s.size(); i += CharLengthAt(s, i))
    if (CharLengthAt(s, i) == 1 && pred(s[i]))
      return true;
  return false;
}

bool IsWordByte(char c)
{
  // Apostrophe and hyphen belong to a word, so "don't" and "well-known" stay in one piece.
  return c == '\'' || c == '-' || (c >= '0' && c <= '9') || IsAsciiLetter(c);
}
}  // namespace

bool HasAsciiLetter(const AnsiString& s)
{
  return HasSingleByteLetter(s, IsAsciiLetter);
}
bool HasAsciiVowel(const AnsiString& s)
{
  return HasSingleByteLetter(s, IsVowel);
}
bool HasAsciiConsonant(const AnsiString& s)
{
  return HasSingleByteLetter(s, [](char c) { return IsAsciiLetter(c) && !IsVowel(c); });
}

bool HasWordLetters(const AnsiString& s)
{
  for (std::size_t i = 0; i < s.size(); i += CharLengthAt(s, i)) {
    if (IsLeadByte(s[i])) {
      // Full-width digits lie in row 0x82 and so count as letters here; half-width katakana are
      // single bytes outside ASCII and do not.
      if (B(s[i]) > 0x81)
        return true;  // row 0x81 holds the full-width symbols
    } else if (IsAsciiLetter(s[i])) {
      return true;
    }
  }
  return false;
}

bool HasDoubleByteChar(const AnsiString& s)
{
  // A plain byte walk is enough: up to the first lead byte everything is single-byte, and the
  // search ends there.
  for (char c : s)
    if (IsLeadByte(c))
      return true;
  return false;
}

bool FirstWordIsOneOf(const AnsiString& text, const TWordList& words)
{
  AnsiString s = AnsiLowerCase(text);
  std::size_t i = 0;
  // Skips leading blanks, punctuation and half-width katakana.
  while (i < s.size() && !IsLeadByte(s[i]) && !IsWordByte(s[i]))
    ++i;
  std::size_t start = i;
  // Double-byte characters join the word, even full-width punctuation. For " Don't go" the run is
  // "don't", so the list must hold lower-case words.
  while (i < s.size() && (IsLeadByte(s[i]) || IsWordByte(s[i])))
    i += CharLengthAt(s, i);
  AnsiString first = s.substr(start, i - start);
  for (const AnsiString& w : words)
    if (first == w)
      return true;
  return false;
}

AnsiString IndexToCodeChar(int index)
{
  if (index >= 0 && index <= 25)
    return AnsiString(1, static_cast<char>('A' + index));
  if (index >= 26 && index <= 51)
    return AnsiString(1, static_cast<char>('a' + index - 26));
  if (index >= 52 && index <= 61)
    return AnsiString(1, static_cast<char>('0' + index - 52));
  if (index >= 62 && index <= 106)
    return AnsiString(1, static_cast<char>(0xB1 + index - 62));
  return AnsiString();
}

int CodeCharToIndex(char c)
{
  // Made unsigned first, because the katakana codes would be negative in a signed char and miss
  // their range.
  unsigned char b = B(c);
  if (b >= 'A' && b <= 'Z')
    return b - 'A';
  if (b >= 'a' && b <= 'z')
    return b - 'a' + 26;
  if (b >= '0' && b <= '9')
    return b - '0' + 52;
  if (b >= 0xB1 && b <= 0xDD)
    return b - 0xB1 + 62;
  return -1;
}

void HexCodeIndexes(const AnsiString& tags, const AnsiString& tagName, TStringList* list)
{
  if (!list)
    return;
  list->Clear();
  // Bytes that are no code are skipped; repeated codes are added again, in the order of the tag.
  for (char c : GetCommaTextValue(tags, tagName)) {
    int k = CodeCharToIndex(c);
    if (k >= 0)
      list->Add(IntToStr(k));
  }
}

AnsiString DecodeLineBreaks(const AnsiString& s)
{
  AnsiString r;
  r.reserve(s.size());
  // A double-byte character is copied whole: its trail byte may be 0x7C, the bar.
  for (std::size_t i = 0; i < s.size();) {
    // Pairs are taken from the left: "|||" becomes a line break followed by one bar. A single bar
    // stays.
    if (s[i] == '|' && i + 1 < s.size() && s[i + 1] == '|') {
      r += "\r\n";
      i += 2;
    } else {
      const std::size_t len = CharLengthAt(s, i);
      r.append(s, i, len);
      i += len;
    }
  }
  return r;
}

AnsiString EncodeLineBreaks(const AnsiString& s)
{
  AnsiString r;
  r.reserve(s.size());
  for (char c : s) {
    // The break is written at CR and LF is dropped, so CR LF gives one "||" and a lone LF
    // vanishes. Going by bytes is sound, as neither value can be a trail byte.
    if (c == '\r')
      r += "||";
    else if (c != '\n')
      r += c;
  }
  return r;
}

AnsiString FirstLineOfField(const AnsiString& s)
{
  // Decoding comes first, since the stored form has "||" where GetTextLine needs real line breaks.
  return GetTextLine(DecodeLineBreaks(s), 1);
}

bool GetPracticeRange(const AnsiString& tags, int& start, int& length)
{
  // Both outputs are set before the early return, so callers never read unset values.
  start = 0;
  length = INT_MAX;
  AnsiString sst = GetCommaTextValue(tags, "SST");
  if (sst.empty())
    return false;
  start = StrToIntDef(sst, 0);
  length = StrToIntDef(GetCommaTextValue(tags, "SLG"), INT_MAX);
  return true;
}

AnsiString PracticeRangeText(const AnsiString& text, const AnsiString& tags)
{
  int start, length;
  if (!GetPracticeRange(tags, start, length))
    return text;
  // Ranges are byte offsets into the Shift-JIS text; an absent SLG means "to the end", so the sum
  // is never formed in 32 bits.
  std::int64_t from = start < 0 ? 0 : start;
  // With "Hello world", SST 6 and SLG 3 the result is "   wor". A start beyond the end leaves just
  // the three blanks, and a negative start counts as 0 without shortening the length.
  AnsiString r;
  if (from < static_cast<std::int64_t>(text.size()) && length > 0)
    r = text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length));
  if (start > 0)
    r = "   " + r;
  return r;
}
