#pragma once
// A small uncompressed AVI: frames of 24-bit colour (no codec at all, so that any player reads
// them) and, when given, a 16-bit PCM sound track interleaved with them frame by frame, with the
// index players use to seek. Enough for short test and demo videos made without outside tools.
#include <cstdint>
#include <string>
#include <vector>

struct TAviFrame {
  // width x height pixels, 3 bytes each (red, green, blue), the top row first.
  std::string Rgb;
};

struct TAviSound {
  int SamplesPerSecond = 0;  // 0: no sound track
  int Channels = 1;
  std::string Samples;  // 16-bit little-endian, channels interleaved
};

// The bytes of the file: frames shown for msPerFrame each (width a multiple of 4, so that the
// rows need no padding); the sound is cut into one chunk per frame.
std::string UncompressedAviBytes(int width, int height, int msPerFrame,
                                 const std::vector<TAviFrame>& frames,
                                 const TAviSound& sound = TAviSound());

// A frame of one colour with a white square standing at the given left edge (none when left is
// negative), so that the frames of a play can be told apart by their colour and movement.
TAviFrame SolidAviFrame(int width, int height, std::uint32_t rgb, int squareLeft = -1,
                        int squareSize = 0);
