#pragma once
// The system's string: code page 932 (Shift-JIS) bytes, exactly as they stand in files, keys and
// captions. Byte offsets stored in files are offsets into these bytes.
#include <string>

using AnsiString = std::string;

// A lead byte of code page 932 starts a double-byte character; its trail byte may take any value
// from 0x40 up, the backslash and the letters included.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool IsLeadByte(char c) { return IsLeadByte(static_cast<unsigned char>(c)); }

// Length in bytes of the character starting at byte index i (0-based): 2 for a lead byte that has a
// trail byte inside the string, 1 otherwise.
inline std::size_t CharLengthAt(const AnsiString& s, std::size_t i)
{
  return (i + 1 < s.size() && IsLeadByte(s[i])) ? 2 : 1;
}

enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };

// The kind of the byte at 1-based index, found by stepping characters from the start.
TMbcsByteType ByteType(const AnsiString& s, int index);
