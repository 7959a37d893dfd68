#pragma once
// Seeded mutations of small valid files, for the tests that feed damaged and hostile files to a
// reader: the reader must refuse or read each one without an escaping exception, within memory
// and time bounded by the input (a small multiple of it, plus the picture cap). A few thousand
// rounds run in the normal test run; ORVA_MUTATION_ROUNDS asks for as many as it says.
#include <algorithm>
#include <chrono>
#include <time.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>


// The rounds a mutation test runs: its usual number, or what ORVA_MUTATION_ROUNDS asks for.
inline int MutationRounds(int usual)
{
  const char* asked = std::getenv("ORVA_MUTATION_ROUNDS");
  const long n = asked ? std::strtol(asked, nullptr, 10) : 0;
  return n > 0 ? static_cast<int>(std::min<long>(n, 1L << 30)) : usual;
}

// The seed of a mutation test: fixed, unless ORVA_MUTATION_SEED gives another (to explore).
inline std::uint32_t MutationSeed(std::uint32_t usual)
{
  const char* asked = std::getenv("ORVA_MUTATION_SEED");
  return asked && *asked ? static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10)) : usual;
}

// Damages a copy of seed in one of several ways: bytes flipped or set to extremes, numbers
// written at random places as little-endian 16- or 32-bit values near the edges of their range,
// the file cut short or lengthened, slices dropped or repeated, and pieces of text (tokens) put in.
class Mutator {
public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}
  std::mt19937& Rng() { return rng_; }
  std::uint32_t Below(std::uint32_t n) { return n ? static_cast<std::uint32_t>(rng_() % n) : 0; }

  std::string Mutate(std::string s, const std::vector<std::string>& tokens = {})
  {
    const int steps = 1 + static_cast<int>(Below(3));
    for (int k = 0; k < steps; ++k)
      Step(s, tokens);
    return s;
  }

private:
  std::uint32_t Extreme()
  {
    static const std::uint32_t values[] = {0,          1,          2,          0x7F,       0x80,
                                           0xFF,       0x100,      0x7FFF,     0x8000,     0xFFFF,
                                           0x10000,    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE,
                                           0x40000000, 0x00FFFFFF, 0x01000000, 1000000,    60000};
    return Below(3) == 0 ? rng_() : values[Below(sizeof values / sizeof values[0])];
  }
  void Step(std::string& s, const std::vector<std::string>& tokens)
  {
    const std::size_t n = s.size();
    switch (Below(tokens.empty() ? 8 : 10)) {
    case 0:  // flip a few bytes
      for (int k = 1 + static_cast<int>(Below(4)); k > 0 && n; --k)
        s[Below(static_cast<std::uint32_t>(n))] = static_cast<char>(rng_());
      break;
    case 1:  // a bit here and there
      for (int k = 1 + static_cast<int>(Below(4)); k > 0 && n; --k)
        s[Below(static_cast<std::uint32_t>(n))] ^= static_cast<char>(1 << Below(8));
      break;
    case 2:  // a number near an edge, 32 bits
    case 3:  // or 16
      if (n >= 4) {
        const std::size_t at = Below(static_cast<std::uint32_t>(n - (Below(2) ? 3 : 1)));
        const std::uint32_t v = Extreme();
        const int width = Below(2) ? 4 : 2;
        for (int i = 0; i < width && at + static_cast<std::size_t>(i) < n; ++i)
          s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
      }
      break;
    case 4:  // cut short
      s.resize(Below(static_cast<std::uint32_t>(n + 1)));
      break;
    case 5:  // lengthened with bytes of no meaning
      for (int k = static_cast<int>(Below(64)); k > 0; --k)
        s += static_cast<char>(rng_());
      break;
    case 6:  // a slice dropped
      if (n) {
        const std::size_t at = Below(static_cast<std::uint32_t>(n));
        s.erase(at, Below(static_cast<std::uint32_t>(std::min<std::size_t>(n - at, 64))) + 1);
      }
      break;
    case 7:  // a slice repeated
      if (n) {
        const std::size_t at = Below(static_cast<std::uint32_t>(n));
        const std::string slice = s.substr(at, Below(64) + 1);
        for (int k = 1 + static_cast<int>(Below(4)); k > 0; --k)
          s.insert(at, slice);
      }
      break;
    default:  // a token of the format, anywhere, or in place of what was there
      {
        const std::string& t = tokens[Below(static_cast<std::uint32_t>(tokens.size()))];
        const std::size_t at = Below(static_cast<std::uint32_t>(n + 1));
        if (Below(2) && at < n)
          s.replace(at, std::min<std::size_t>(t.size(), n - at), t);
        else
          s.insert(at, t);
      }
      break;
    }
  }

  std::mt19937 rng_;
};

// Peak resident memory of the process since the last Reset, in bytes (the kernel's high-water
// mark, set back to the present size by Reset). Zero where the kernel does not tell.
class PeakMemory {
public:
  PeakMemory() { Reset(); }
  void Reset()
  {
    std::ofstream("/proc/self/clear_refs") << "5";
    base_ = Read("VmRSS:");
  }
  // Growth of the peak over the size at the last Reset.
  std::int64_t Growth() const
  {
    const std::int64_t peak = Read("VmHWM:");
    return peak > base_ ? peak - base_ : 0;
  }

private:
  static std::int64_t Read(const char* key)
  {
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word)
      if (word == key) {
        std::int64_t kb = 0;
        in >> kb;
        return kb * 1024;
      }
    return 0;
  }
  std::int64_t base_ = 0;
};

// Whether this build runs under a sanitizer, whose shadow memory the bound of memory leaves out.
constexpr bool kUnderSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

// Watches one reader's run over one input: the peak memory it adds, against a bound of slack plus
// factor times the input's size, plus pictureBytes for a decoded picture; and its time, against a
// hang only. A healthy run takes milliseconds; how many depends on the machine's load, so no bound
// near that is kept here (speed is measured in bench/). The hang bound is far beyond anything a
// busy machine makes of a healthy run, and still fails a reader caught in a loop.
class RunBounds {
public:
  // Milliseconds of processor time past which a run counts as hung.
  static constexpr double kHangMs = 20000;
  // Memory a fresh process adds on its first run of a reader whatever the input (the allocator's
  // arenas, the fonts and codecs loaded on first use).
  static constexpr std::int64_t kFreshProcessBytes = 32ll << 20;

  void Start()
  {
    memory_.Reset();
    start_ = CpuMs();
  }
  // Milliseconds of this thread's processor time since Start (for the message of a failure).
  double Ms() const { return CpuMs() - start_; }
  std::int64_t Memory() const { return memory_.Growth(); }
  // Whether the run stayed within memory of slack + factor * input + pictureBytes and did not hang.
  bool Within(std::size_t input, std::int64_t factor, std::int64_t pictureBytes) const
  {
    // ORVA_BOUNDS_LOG=1 prints each new slowest run of the process beside the hang bound, for
    // gathering the healthy figures on a given machine.
    static double slowest = 0;
    if (Ms() > slowest && std::getenv("ORVA_BOUNDS_LOG")) {
      slowest = Ms();
      std::fprintf(stderr, "bounds: slowest run %.1f ms of %zu bytes (hang bound %.0f ms)\n", slowest, input,
                   kHangMs);
    }
    if (Ms() > kHangMs)
      return false;
    if (kUnderSanitizer)
      return true;
    const std::int64_t mem = kFreshProcessBytes + factor * static_cast<std::int64_t>(input) + pictureBytes;
    return Memory() <= mem;
  }

private:
  static double CpuMs()
  {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
  }
  PeakMemory memory_;
  double start_ = 0;
};
