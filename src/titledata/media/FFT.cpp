/*
 * Turns a block of samples into the magnitudes of its frequency bins. MakeFFTTables is called
 * first for the block size, and its tables can serve many blocks of that size. FFTMagnitudes8
 * widens its samples and hands them to FFTMagnitudes16, which copies them into complex work
 * arrays, lets Transform replace them with the spectrum and writes the truncated magnitudes. Even
 * blocks are halved recursively until an odd length remains, which is summed directly; odd blocks
 * are summed directly at once.
 */
#include "titledata/media/FFT.h"

#include <cmath>

namespace {

// Holds references to the caller's tables, so it must not outlive them. T is the full block size,
// and at each level the current length times the stride s equals T: a block of 12 runs as 12 at
// stride 1, 6 at stride 2, then 3 at stride 4.
struct Transform {
  const TFFTTable& cosT;
  const TFFTTable& sinT;
  long long T;

  void Twiddle(long long j, long double& c, long double& s) const
  {
    c = cosT[static_cast<std::size_t>(j)];
    s = sinT[static_cast<std::size_t>(j)];
  }

  // Plain transform of n values (re/im) at stride s; the results replace the inputs.
  void Plain(long double* re, long double* im, int n, long long s) const
  {
    // Results are collected apart because each output needs all the inputs; writing in place would
    // spoil the later sums.
    std::vector<long double> outRe(static_cast<std::size_t>(n)), outIm(static_cast<std::size_t>(n));
    for (int l = 0; l < n; ++l) {
      long double sr = 0, si = 0;
      for (int m = 0; m < n; ++m) {
        long double c, sn;
        // The angle repeats after T steps, so the index is wrapped: with T = 12, s = 4, l = 2 and
        // m = 2, the product 16 reads entry 4.
        Twiddle((static_cast<long long>(l) * s * m) % T, c, sn);
        sr += re[m] * c - im[m] * sn;
        si += im[m] * c + re[m] * sn;
      }
      outRe[static_cast<std::size_t>(l)] = sr;
      outIm[static_cast<std::size_t>(l)] = si;
    }
    for (int l = 0; l < n; ++l) {
      re[l] = outRe[static_cast<std::size_t>(l)];
      im[l] = outIm[static_cast<std::size_t>(l)];
    }
  }

  // Radix-2 step: sums to the first half, twiddled differences to the second, each half
  // transformed on (at twice the stride), then interleaved back.
  void Run(long double* re, long double* im, long double* wr, long double* wi, int n,
           long long s) const
  {
    // An odd length is left untransformed, so callers must pass an even one; the branch on L below
    // sends odd halves to Plain.
    if (n % 2 != 0)
      return;
    const int L = n / 2;
    // The sums lead to the even bins and the twiddled differences to the odd ones, so each half
    // can be transformed on its own.
    for (int k = 0; k < L; ++k) {
      wr[k] = re[k] + re[k + L];
      wi[k] = im[k] + im[k + L];
      const long double dr = re[k] - re[k + L];
      const long double di = im[k] - im[k + L];
      long double c, sn;
      Twiddle((static_cast<long long>(k) * s) % T, c, sn);
      wr[L + k] = dr * c - di * sn;
      wi[L + k] = di * c + dr * sn;
    }
    if (L % 2 == 0) {
      // Data and scratch swap roles: the values now lie in wr/wi, so re/im are free as work space,
      // and the result comes back in wr/wi.
      Run(wr, wi, re, im, L, 2 * s);
      Run(wr + L, wi + L, re + L, im + L, L, 2 * s);
    } else {
      Plain(wr, wi, L, 2 * s);
      Plain(wr + L, wi + L, L, 2 * s);
    }
    // For n = 4 the work array holds bins 0, 2, 1, 3 in that order, and this puts them back as 0,
    // 1, 2, 3.
    for (int v = 0; v < L; ++v) {
      re[2 * v] = wr[v];
      im[2 * v] = wi[v];
      re[2 * v + 1] = wr[L + v];
      im[2 * v + 1] = wi[L + v];
    }
  }
};

}  // namespace

void MakeFFTTables(int size, TFFTTable& cosTable, TFFTTable& sinTable)
{
  cosTable.resize(static_cast<std::size_t>(size));
  sinTable.resize(static_cast<std::size_t>(size));
  for (int k = 0; k < size; ++k) {
    const long double t = 2.0L * 3.14159265358979323846264338327950288L * k / size;
    cosTable[static_cast<std::size_t>(k)] = std::cos(t);
    sinTable[static_cast<std::size_t>(k)] = std::sin(t);
  }
}

void FFTMagnitudes16(int N, int M, const std::int16_t* samples, const TFFTTable& cosTable,
                     const TFFTTable& sinTable, int* out)
{
  // Cleared first, so the early return below leaves defined zeros, as do bins from N on.
  for (int k = 0; k < M; ++k)
    out[k] = 0;
  if (N <= 0 || static_cast<int>(cosTable.size()) < N || static_cast<int>(sinTable.size()) < N)
    return;
  std::vector<long double> re(samples, samples + N), im(static_cast<std::size_t>(N), 0.0L);
  std::vector<long double> wr(static_cast<std::size_t>(N)), wi(static_cast<std::size_t>(N));
  // T is set to N and not to the table length, so entry k is taken as the angle of k/N; longer
  // tables pass the check above but must still have been made for N.
  const Transform t{cosTable, sinTable, N};
  if (N % 2 == 0)
    t.Run(re.data(), im.data(), wr.data(), wi.data(), N, 1);
  else
    t.Plain(re.data(), im.data(), N, 1);
  // The magnitudes are not divided by the block size: eight samples of 100 give 800 in bin 0.
  for (int k = 0; k < M && k < N; ++k)
    out[k] = static_cast<int>(
        std::sqrt(re[static_cast<std::size_t>(k)] * re[static_cast<std::size_t>(k)] +
                  im[static_cast<std::size_t>(k)] * im[static_cast<std::size_t>(k)]));
}

void FFTMagnitudes8(int N, int M, const std::uint8_t* samples, const TFFTTable& cosTable,
                    const TFFTTable& sinTable, int* out)
{
  std::vector<std::int16_t> wide(static_cast<std::size_t>(N > 0 ? N : 0));
  // Unsigned 8-bit audio rests at 128, so 0 becomes -128 and 255 becomes 127; without the shift
  // bin 0 would carry a large constant part.
  for (int i = 0; i < N; ++i)
    wide[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(samples[i] - 128);
  FFTMagnitudes16(N, M, wide.data(), cosTable, sinTable, out);
}
