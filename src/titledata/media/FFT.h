#pragma once
// Magnitude spectra of sample blocks for the spectrum picture of the wave display. The transform
// runs radix-2 steps down to the odd factor of the block size and finishes with a plain transform
// of that factor; its twiddle factors come from tables of size T that the caller keeps.
#include <cstdint>
#include <vector>

using TFFTTable = std::vector<long double>;

// Sine and cosine of 2 pi k / size for k = 0 .. size-1.
void MakeFFTTables(int size, TFFTTable& cosTable, TFFTTable& sinTable);

// out[k] = |X(k)| truncated, k = 0 .. M-1 (bins beyond N are 0); the tables have size N.
void FFTMagnitudes16(int N, int M, const std::int16_t* samples, const TFFTTable& cosTable,
                     const TFFTTable& sinTable, int* out);
// The same for unsigned 8-bit samples (each minus 128).
void FFTMagnitudes8(int N, int M, const std::uint8_t* samples, const TFFTTable& cosTable,
                    const TFFTTable& sinTable, int* out);
