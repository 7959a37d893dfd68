#pragma once
// Little helpers the tests of several programs share: little-endian fields of the binary files
// they build by hand, the packed track-minute-second-frame position, and a look into a call log.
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

// A position in the track-minute-second-frame form, the track in the lowest byte.
inline int Tmsf(int t, int m, int s, int f) { return t | (m << 8) | (s << 16) | (f << 24); }

// Whether a recorded call log holds the call.
inline bool Has(const std::vector<std::string>& calls, const std::string& call)
{
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}
