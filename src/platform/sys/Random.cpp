#include "platform/sys/Random.h"

#include "platform/sys/Clock.h"

namespace {

std::uint32_t g_seed = 0;

std::uint32_t Next()
{
  g_seed = g_seed * 134775813u + 1u;
  return g_seed;
}

}  // namespace

int Random(int range)
{
  const std::int64_t product = static_cast<std::int64_t>(Next()) * range;
  // An arithmetic shift keeps the sign, so the result follows the sign of the range.
  return static_cast<int>(product >> 32);
}

double Random()
{
  return static_cast<double>(Next()) / 4294967296.0;
}

void Randomize()
{
  g_seed = GetTickCount();
}

std::int32_t RandSeed()
{
  return static_cast<std::int32_t>(g_seed);
}

void SetRandSeed(std::int32_t seed)
{
  g_seed = static_cast<std::uint32_t>(seed);
}
