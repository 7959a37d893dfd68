/*
 * Finds the format and the samples in a RIFF WAVE image, and writes such images. The two readers
 * only supply a way to fetch bytes at a position and share one walk over the chunks, so files and
 * memory images follow the same rules. The walk copies no samples; it reports their offset and
 * size. Numbers are taken apart and put together byte by byte, so the host's byte order does not
 * matter.
 */
#include "platform/media/WaveFile.h"

#include "platform/fs/HostIo.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::uint32_t Le32(const unsigned char* p)
{
  // The top byte is widened to unsigned first, since shifting it as an int could run into the sign
  // bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p)
{
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::string& s, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& s, std::uint16_t v)
{
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

}  // namespace

namespace {

// The chunks of a RIFF WAVE image of fileSize bytes, read through read(pos, buffer, count).
template <class Read>
bool ParseWave(std::uint64_t fileSize, Read read, TWaveFileInfo& info)
{
  // The size field of the RIFF header itself is not checked; the real fileSize bounds the walk. On
  // false, info may already be partly filled.
  unsigned char head[12];
  if (fileSize < 12 || !read(0, head, 12) || std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
    return false;
  bool haveFmt = false, haveData = false;
  std::uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    unsigned char ch[8];
    if (!read(pos, ch, 8))
      break;
    const std::string id(reinterpret_cast<char*>(ch), 4);
    // Held in 64 bits, so that adding a huge claimed size to the position cannot wrap round; it
    // just ends the loop.
    const std::uint64_t size = Le32(ch + 4);
    const std::uint64_t body = pos + 8;
    // The two chunks may come in either order. A "fmt " chunk below 16 bytes is skipped like an
    // unknown one, and the first "data" chunk counts.
    if (id == "fmt " && size >= 16) {
      unsigned char f[16];
      if (!read(body, f, 16))
        return false;
      info.Format.FormatTag = Le16(f);
      info.Format.Channels = Le16(f + 2);
      info.Format.SamplesPerSec = Le32(f + 4);
      info.Format.AvgBytesPerSec = Le32(f + 8);
      info.Format.BlockAlign = Le16(f + 12);
      info.Format.BitsPerSample = Le16(f + 14);
      haveFmt = true;
    } else if (id == "data" && !haveData) {
      info.DataOffset = body;
      info.DataSize = std::min<std::uint64_t>(size, fileSize - body);
      haveData = true;
    }
    // A chunk at 12 with a size of 5 has its body at 20, and the next chunk starts at 20 + 5 + 1 =
    // 26.
    pos = body + size + (size & 1);
  }
  if (!haveFmt || !haveData)
    return false;
  // 44100 bytes at 176400 bytes a second give 250 ms; fractions are dropped.
  info.LengthMs = info.Format.AvgBytesPerSec == 0
                    ? 0
                    : static_cast<std::int64_t>(info.DataSize * 1000 / info.Format.AvgBytesPerSec);
  return true;
}

}  // namespace

bool ReadWaveFileInfo(const std::string& hostPath, TWaveFileInfo& info)
{
  std::ifstream in(hostPath, std::ios::binary);
  if (!in)
    return false;
  in.seekg(0, std::ios::end);
  const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  auto read = [&in](std::uint64_t pos, unsigned char* buffer, std::size_t count) {
    in.seekg(static_cast<std::streamoff>(pos));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count)));
  };
  return ParseWave(fileSize, read, info);
}

bool ReadWaveInfo(const std::string& bytes, TWaveFileInfo& info)
{
  auto read = [&bytes](std::uint64_t pos, unsigned char* buffer, std::size_t count) {
    // Subtracting after the first test, rather than adding pos and count, keeps the bounds check
    // free of overflow.
    if (pos > bytes.size() || count > bytes.size() - pos)
      return false;
    bytes.copy(reinterpret_cast<char*>(buffer), count, static_cast<std::size_t>(pos));
    return true;
  };
  return ParseWave(bytes.size(), read, info);
}

std::string WaveFileHeader(const TWaveFormat& format, std::uint32_t dataSize)
{
  std::string h;
  h += "RIFF";
  // The RIFF size covers all that follows it, pad byte included, while the data size leaves the
  // pad out. Five bytes of samples give 36 + 5 + 1 = 42 here and 5 below; the caller must append
  // the pad byte itself.
  Put32(h, 36 + dataSize + (dataSize & 1));
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, format.FormatTag);
  Put16(h, format.Channels);
  Put32(h, format.SamplesPerSec);
  Put32(h, format.AvgBytesPerSec);
  Put16(h, format.BlockAlign);
  Put16(h, format.BitsPerSample);
  h += "data";
  Put32(h, dataSize);
  return h;
}

bool WriteWaveFile(const std::string& hostPath, const TWaveFormat& format, const std::string& samples)
{
  std::string bytes = WaveFileHeader(format, static_cast<std::uint32_t>(samples.size())) + samples;
  if (samples.size() & 1)
    bytes += '\0';  // chunks are padded to an even size
  // Recordings are the user's voice: readable by the owner only.
  return hostio::WriteAtomicMode(hostPath, bytes, 0600) == 0;
}
