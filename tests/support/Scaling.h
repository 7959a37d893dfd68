#pragma once
// Whether a piece of work grows in step with its input: the same work on an input and on one
// sixteen times as large, each timed several times in turn and the fastest run of each kept.
// Linear work takes about 16 times as long on the larger input, work that grows with the square
// of its input about 256 times; the limit sits at the geometric middle, 64, so that either answer
// stays four times away from it. A busy machine (page faults, caches, clock steps, other
// processes) stretches one run against the other by far less than that, so noise cannot turn
// the answer; a test that needs a closer look at speed belongs in bench/.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

#include <malloc.h>
#include <time.h>

struct TScalingRuns {
  double Small = 0;  // seconds, fastest run on the input
  double Large = 0;  // seconds, fastest run on the input kScalingStep times as large
  double Ratio() const { return Small > 0 ? Large / Small : std::numeric_limits<double>::max(); }
};

// How much larger the large input is than the small one.
constexpr int kScalingStep = 16;

// The larger input may take at most this many times as long: the geometric middle between
// linear (16) and square (256) growth, a margin of 4 against noise either way.
constexpr double kLinearRatioLimit = 64.0;

// The fastest of Repeats runs of each, timed in turn. Time is this thread's processor time, which
// other processes on a busy machine do not stretch; while the ratio is still over the limit, up to
// two more rounds of runs may find faster ones (work that grows faster than its input stays over
// it however often it is timed).
inline TScalingRuns FastestRuns(const std::function<void()>& Small,
                                const std::function<void()>& Large, int Repeats = 5)
{
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  };
  auto seconds = [&now](const std::function<void()>& work) {
    const double start = now();
    work();
    return now() - start;
  };
  // Freed memory stays with the process while timing: mapping it afresh for every run costs a
  // virtual machine's kernel more than the work itself, and more for the larger run.
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
  }();
  (void)kept;
  TScalingRuns runs;
  runs.Small = runs.Large = std::numeric_limits<double>::max();
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < Repeats; ++i) {
      runs.Small = std::min(runs.Small, seconds(Small));
      runs.Large = std::min(runs.Large, seconds(Large));
    }
    if (runs.Ratio() < kLinearRatioLimit)
      break;
  }
  // ORVA_SCALING_LOG=1 prints each comparison, for gathering the figures on a given machine.
  if (std::getenv("ORVA_SCALING_LOG"))
    std::fprintf(stderr, "scaling: %.6f s, %.6f s, ratio %.1f (limit %.0f)\n", runs.Small, runs.Large,
                 runs.Ratio(), kLinearRatioLimit);
  return runs;
}
