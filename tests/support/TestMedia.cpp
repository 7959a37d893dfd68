/*
 * Computes a sine tone sample by sample and saves it as a wave file, and swaps in a simulated
 * media engine for a test. The scope object owns that engine and lends out a pointer to it, so two
 * scopes must not overlap: the end of either one clears the installed engine.
 */
#include "support/TestMedia.h"

#include "platform/media/WaveFile.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

std::string MakeToneWave(const std::string& hostPath, int ms, int samplesPerSec, int bits)
{
  TWaveFormat f;
  f.Channels = 1;
  f.SamplesPerSec = static_cast<std::uint32_t>(samplesPerSec);
  f.BitsPerSample = static_cast<std::uint16_t>(bits);
  f.BlockAlign = static_cast<std::uint16_t>(bits / 8);
  f.AvgBytesPerSec = f.SamplesPerSec * f.BlockAlign;
  // Rounded down to whole samples: 250 ms at 8000 a second gives 2000.
  const long count = static_cast<long>(ms) * samplesPerSec / 1000;
  std::string data;
  data.reserve(static_cast<std::size_t>(count) * f.BlockAlign);
  for (long i = 0; i < count; ++i) {
    const double v = 0.5 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / samplesPerSec);
    if (bits == 16) {
      const auto s = static_cast<std::int16_t>(v * 32767);
      data += static_cast<char>(s & 0xFF);
      data += static_cast<char>((s >> 8) & 0xFF);
    } else {
      // Eight-bit samples are unsigned around 128, so this half-scale tone stays within 64 to 191;
      // the 16-bit ones are signed, low byte first.
      data += static_cast<char>(static_cast<int>(128 + v * 127));
    }
  }
  std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
  if (!WriteWaveFile(hostPath, f, data))
    throw std::runtime_error("cannot write " + hostPath);
  return hostPath;
}

SimMediaScope::SimMediaScope()
{
  SetMediaEngine(&engine_);
}

SimMediaScope::~SimMediaScope()
{
  // Must happen here, as engine_ is destroyed right after this body.
  SetMediaEngine(nullptr);
}
