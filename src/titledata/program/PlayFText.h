#pragma once
// Text helpers of the phrase data: character-class tests, the one-character codes that address
// the words of a phrase, stored line breaks, the practice range of a phrase (tags SST and SLG),
// and the file types and usage modes that belong to file extensions. Texts are code page 932; a
// double-byte character is stepped over whole unless said otherwise.
#include "platform/text/AnsiString.h"

#include <array>
#include <vector>

class TStringList;

using TWordList = std::vector<AnsiString>;

// A word list of the constant tables as a TWordList.
template <std::size_t N>
TWordList WordListOf(const std::array<const char*, N>& words)
{
  return TWordList(words.begin(), words.end());
}

bool HasAsciiLetter(const AnsiString& s);
bool HasAsciiVowel(const AnsiString& s);
bool HasAsciiConsonant(const AnsiString& s);  // Y is not a consonant here
bool HasWordLetters(
    const AnsiString& s);  // ASCII letters, or double-byte characters above row 0x81
bool HasDoubleByteChar(const AnsiString& s);
// The first run of word characters of the lower-cased text equals one of the words exactly.
bool FirstWordIsOneOf(const AnsiString& s, const TWordList& words);

// Word-index codes: 0-25 "A"-"Z", 26-51 "a"-"z", 52-61 "0"-"9", 62-106 the half-width
// katakana bytes 0xB1-0xDD.
AnsiString IndexToCodeChar(int index);  // empty outside 0..106
int CodeCharToIndex(char c);            // -1 for any other character
// Clears the list (when given) and adds the number of every code character of the tag's value.
void HexCodeIndexes(const AnsiString& tags, const AnsiString& tagName, TStringList* list);

// Inside a stored field a line break is "||".
AnsiString DecodeLineBreaks(const AnsiString& s);
AnsiString EncodeLineBreaks(const AnsiString& s);
AnsiString FirstLineOfField(const AnsiString& s);

// The practice range of a phrase: false with 0 and 2147483647 without SST; SST defaults to 0 and
// SLG to 2147483647 when they are not numbers.
bool GetPracticeRange(const AnsiString& tags, int& start, int& length);
// The part of the text the range selects, with three blanks in front when it starts after 0; the
// whole text without SST.
AnsiString PracticeRangeText(const AnsiString& text, const AnsiString& tags);
