#pragma once
// RIFF WAV files at the media layer: the header facts the devices need (format, where the samples
// are, how long they play) and the one writer of recordings. Paths are host paths.
#include "platform/media/MediaTypes.h"

#include <cstdint>
#include <string>

struct TWaveFileInfo {
  TWaveFormat Format;
  std::uint64_t DataOffset = 0;
  std::uint64_t DataSize = 0;   // as far as the file really holds it
  std::int64_t LengthMs = 0;    // 0 when the format gives no byte rate
};

// Reads the header of a RIFF WAV file: false when the file cannot be read, is not RIFF/WAVE or
// lacks its "fmt " or "data" chunk. Chunks of odd size are followed by their pad byte, and a data
// chunk that claims more than the file holds is cut to what is there.
bool ReadWaveFileInfo(const std::string& hostPath, TWaveFileInfo& info);
// The same for a WAV image in memory (a resource); DataOffset is then an index into the bytes.
bool ReadWaveInfo(const std::string& bytes, TWaveFileInfo& info);

// The canonical 44-byte header of a PCM file holding dataSize bytes of samples.
std::string WaveFileHeader(const TWaveFormat& format, std::uint32_t dataSize);

// Writes header and samples to the file, replacing it atomically (a temporary file beside it,
// renamed over). False when it cannot be written.
bool WriteWaveFile(const std::string& hostPath, const TWaveFormat& format, const std::string& samples);
