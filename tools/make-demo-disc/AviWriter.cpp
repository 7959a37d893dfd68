/*
 * Builds a whole AVI file in memory as one string of bytes. Small helpers append little-endian
 * numbers and four-character ids and wrap data into chunks and lists; a chunk's size stands before
 * its data, so everything is built from the inside out. The writer first cuts the sound into one
 * piece per frame, because the headers need the size of the largest piece, and then lays down
 * headers, interleaved data and index. A separate function paints plain frames in the top-down
 * red, green, blue order the writer takes.
 */
#include "AviWriter.h"

#include <algorithm>
#include <cstddef>

namespace {

void Put32(std::string& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v)
{
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Copies four bytes without looking for an end, so an id needs at least four characters; a shorter
// name is filled with a space, as in "DIB ".
void PutId(std::string& out, const char* id)
{
  out.append(id, 4);
}

// A chunk: its id, its size and its data, padded to an even length.
std::string Chunk(const char* id, const std::string& data)
{
  std::string out;
  PutId(out, id);
  // The size leaves out the eight header bytes and the padding byte: 3 bytes of data give a size
  // of 3 and a chunk of 12 bytes.
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  if (data.size() % 2)
    out.push_back('\0');
  return out;
}

// The type belongs to the list's data and counts in its size, so a body of 10 bytes gives a size
// of 14.
std::string List(const char* type, const std::string& body)
{
  std::string data;
  PutId(data, type);
  data += body;
  return Chunk("LIST", data);
}

// Collected while the frames are laid down, since the index comes after them. Only the pointer of
// the id is kept, so it must outlive the entry; string literals are passed.
struct TIndexEntry {
  const char* Id;
  std::uint32_t Offset, Size;
};

}  // namespace

std::string UncompressedAviBytes(int width, int height, int msPerFrame,
                                 const std::vector<TAviFrame>& frames, const TAviSound& sound)
{
  const std::uint32_t frameBytes = static_cast<std::uint32_t>(width) * height * 3;
  const bool hasSound = sound.SamplesPerSecond > 0 && sound.Channels > 0;
  const std::uint32_t blockAlign = hasSound ? 2u * sound.Channels : 0;
  const std::uint32_t soundBytesPerSec = hasSound ? blockAlign * sound.SamplesPerSecond : 0;
  // Bytes after the last full block are not counted, and the cutting below leaves them out of the
  // file too.
  const std::uint32_t soundSamples = hasSound ? sound.Samples.size() / blockAlign : 0;
  const std::uint32_t count = static_cast<std::uint32_t>(frames.size());

  // The stream header of one stream (the rectangle is the frame's for video, empty for sound).
  auto streamHeader = [&](const char* type, const char* handler, std::uint32_t scale,
                          std::uint32_t rate, std::uint32_t length, std::uint32_t buffer,
                          std::uint32_t sampleSize, bool video) {
    std::string h;
    PutId(h, type);
    if (handler)
      PutId(h, handler);
    else
      Put32(h, 0);
    Put32(h, 0);  // flags
    Put16(h, 0);  // priority
    Put16(h, 0);  // language
    Put32(h, 0);  // initial frames
    // Rate divided by scale gives units per second: 1000 / 100 is 10 frames, and for mono sound at
    // 8000 samples 16000 / 2 is 8000 blocks.
    Put32(h, scale);
    Put32(h, rate);
    Put32(h, 0);  // start
    Put32(h, length);
    Put32(h, buffer);
    Put32(h, 0xFFFFFFFFu);  // quality: the default
    Put32(h, sampleSize);
    Put16(h, 0);
    Put16(h, 0);
    Put16(h, static_cast<std::uint16_t>(video ? width : 0));
    Put16(h, static_cast<std::uint16_t>(video ? height : 0));
    return Chunk("strh", h);
  };

  // The sound of each frame: its share of the samples, the last frame taking the rest.
  std::vector<std::string> soundChunks;
  if (hasSound) {
    std::size_t from = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      // Each cut is worked out from the total, so rounding errors do not add up: 10 samples over 3
      // frames are cut at 3, 6 and 10. The product is taken in 64 bits, as samples times frames
      // can pass 32.
      const std::uint64_t upto = i + 1 == count ? soundSamples
                                                : std::uint64_t(soundSamples) * (i + 1) / count;
      const std::size_t to = std::min<std::size_t>(sound.Samples.size(), upto * blockAlign);
      soundChunks.push_back(sound.Samples.substr(from, to - from));
      from = to;
    }
  }
  std::uint32_t soundBuffer = 0;
  for (const std::string& s : soundChunks)
    soundBuffer = std::max<std::uint32_t>(soundBuffer, static_cast<std::uint32_t>(s.size()));

  std::string avih;
  Put32(avih, static_cast<std::uint32_t>(msPerFrame) * 1000);  // microseconds per frame
  // Bytes per second: 160 x 120 at 100 ms with mono sound at 8000 gives 576000 + 16000. A frame
  // time below 1 is divided as 1.
  Put32(avih, frameBytes * 1000 / std::max(1, msPerFrame) + soundBytesPerSec);
  Put32(avih, 0);     // padding granularity
  Put32(avih, 0x10);  // flags: the file has an index
  Put32(avih, count);
  Put32(avih, 0);  // initial frames
  Put32(avih, hasSound ? 2 : 1);
  Put32(avih, frameBytes + soundBuffer + 16);
  Put32(avih, static_cast<std::uint32_t>(width));
  Put32(avih, static_cast<std::uint32_t>(height));
  for (int i = 0; i < 4; ++i)
    Put32(avih, 0);

  // The picture format: bottom-up rows of blue, green and red, no compression.
  std::string bitmap;
  Put32(bitmap, 40);
  Put32(bitmap, static_cast<std::uint32_t>(width));
  // A positive height in a bitmap header means that the bottom row comes first, so the copying
  // loop below must turn the rows over.
  Put32(bitmap, static_cast<std::uint32_t>(height));
  Put16(bitmap, 1);
  Put16(bitmap, 24);
  Put32(bitmap, 0);
  Put32(bitmap, frameBytes);
  for (int i = 0; i < 4; ++i)
    Put32(bitmap, 0);
  std::string header = Chunk("avih", avih) +
                       List("strl", streamHeader("vids", "DIB ", static_cast<std::uint32_t>(msPerFrame),
                                                 1000, count, frameBytes, 0, true) +
                                        Chunk("strf", bitmap));
  if (hasSound) {
    std::string wave;
    Put16(wave, 1);  // PCM
    Put16(wave, static_cast<std::uint16_t>(sound.Channels));
    Put32(wave, static_cast<std::uint32_t>(sound.SamplesPerSecond));
    Put32(wave, soundBytesPerSec);
    Put16(wave, static_cast<std::uint16_t>(blockAlign));
    Put16(wave, 16);
    Put16(wave, 0);
    header += List("strl", streamHeader("auds", nullptr, blockAlign, soundBytesPerSec,
                                        soundSamples, soundBuffer, blockAlign, false) +
                               Chunk("strf", wave));
  }

  // The frames, each followed by its sound; the index counts from the "movi" of the list.
  std::string movi;
  std::vector<TIndexEntry> index;
  auto add = [&](const char* id, const std::string& data) {
    // Taken before the chunk is appended, so it points at the chunk's own id. The first entry gets
    // 4, just after "movi"; after a frame of 57600 bytes the next gets 4 + 57608 = 57612.
    index.push_back({id, static_cast<std::uint32_t>(4 + movi.size()),
                     static_cast<std::uint32_t>(data.size())});
    movi += Chunk(id, data);
  };
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string dib(frameBytes, '\0');
    const std::string& rgb = frames[i].Rgb;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::size_t from = static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x) * 3;
        // With width 4 and height 2, the pixel x = 1 of the top row is read at 3 and written at
        // 15, in the last row.
        const std::size_t to =
            static_cast<std::size_t>(height - 1 - y) * row + static_cast<std::size_t>(x) * 3;
        // A frame with too few bytes is not read past its end; the pixels it lacks stay black.
        if (from + 2 < rgb.size()) {
          dib[to] = rgb[from + 2];
          dib[to + 1] = rgb[from + 1];
          dib[to + 2] = rgb[from];
        }
      }
    add("00db", dib);
    if (hasSound)
      add("01wb", soundChunks[i]);
  }
  std::string idx;
  for (const TIndexEntry& e : index) {
    PutId(idx, e.Id);
    Put32(idx, 0x10u);  // every frame and every sound chunk is a key
    Put32(idx, e.Offset);
    Put32(idx, e.Size);
  }

  std::string body;
  PutId(body, "AVI ");
  body += List("hdrl", header);
  body += List("movi", movi);
  body += Chunk("idx1", idx);
  return Chunk("RIFF", body);
}

// Paints every pixel in turn. The square is centred from top to bottom, and parts of it outside
// the frame are not drawn, since only pixels of the frame are tested.
TAviFrame SolidAviFrame(int width, int height, std::uint32_t rgb, int squareLeft, int squareSize)
{
  TAviFrame frame;
  frame.Rgb.resize(static_cast<std::size_t>(width) * height * 3);
  // Height 120 and a square of 24 give 48, so the square fills rows 48 to 71.
  const int top = (height - squareSize) / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool square = squareLeft >= 0 && x >= squareLeft && x < squareLeft + squareSize &&
                          y >= top && y < top + squareSize;
      const std::uint32_t c = square ? 0xFFFFFFu : rgb;
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      frame.Rgb[at] = static_cast<char>((c >> 16) & 0xFF);
      frame.Rgb[at + 1] = static_cast<char>((c >> 8) & 0xFF);
      frame.Rgb[at + 2] = static_cast<char>(c & 0xFF);
    }
  return frame;
}
