#pragma once
// Little helpers the tests of several programs share: little-endian fields of the binary files
// they build by hand, a run-length BMP file, the packed track-minute-second-frame position, and a
// look into a call log.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

inline std::string Le32(std::uint32_t v)
{
  std::string s;
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

inline std::string Le16(unsigned v) { return Le32(v).substr(0, 2); }

// A BMP file of W x H 8-bit pixels of run-length data (white and blue in its colour table), its
// stream Stream.
inline std::string RunLengthBmp(std::int32_t W, std::int32_t H, const std::string& Stream)
{
  const std::string info = Le32(40) + Le32(static_cast<std::uint32_t>(W)) + Le32(static_cast<std::uint32_t>(H)) +
                           Le16(1) + Le16(8) + Le32(1) + Le32(static_cast<std::uint32_t>(Stream.size())) + Le32(0) +
                           Le32(0) + Le32(2) + Le32(0) + Le32(0x00FFFFFF) + Le32(0x000000FF);
  const std::uint32_t off = static_cast<std::uint32_t>(14 + info.size());
  return "BM" + Le32(off + static_cast<std::uint32_t>(Stream.size())) + Le32(0) + Le32(off) + info + Stream;
}

// A position in the track-minute-second-frame form, the track in the lowest byte.
inline int Tmsf(int t, int m, int s, int f) { return t | (m << 8) | (s << 16) | (f << 24); }

// Whether a recorded call log holds the call.
inline bool Has(const std::vector<std::string>& calls, const std::string& call)
{
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}
