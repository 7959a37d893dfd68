#pragma once
// The program's one source of chance, the class library's linear congruential generator: the
// same seed gives the same sequence, so tests fix RandSeed and get repeatable shuffles.
#include <cstdint>

// 0 <= result < range (0 for a range of 0; a negative range gives range < result <= 0).
int Random(int range);
// 0 <= result < 1.
double Random();
// Seeds from the clock's tick count (fixed under a virtual clock).
void Randomize();

std::int32_t RandSeed();
void SetRandSeed(std::int32_t seed);
