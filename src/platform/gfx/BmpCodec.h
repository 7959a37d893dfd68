#pragma once
// Our BMP codec. The writer is deterministic: BITMAPFILEHEADER, BITMAPINFOHEADER (with the three
// masks for 5-6-5 rows), the colour table of indexed bitmaps, then the rows bottom-up, each padded
// with zero bytes to a multiple of four. The reader takes what Windows programs write: 1, 4, 8, 16,
// 24 and 32 bits, core and later headers, bit-field masks, top-down rows and RLE compression.
#include <cstdint>
#include <functional>
#include <string>

class TBitmap;

std::string WriteBmp(const TBitmap& bitmap);           // "" for an empty bitmap
void ReadBmp(const std::string& bytes, TBitmap& bitmap);  // raises EInvalidGraphic; "" empties
// The picture's size from the start of a BMP file (its headers, a few hundred bytes), without
// reading its pixels; false where ReadBmp would refuse the headers.
bool ReadBmpSize(const std::string& head, int& width, int& height);
// The picture of every Step-th column and row of a BMP file, its bottom-left pixel among them,
// read through Read (the bytes at an offset, fewer at the end of the file) without the other rows:
// a thumbnail of a large picture at a small part of the reading. Width and Height are the whole
// picture's. False for run-length pictures and headers ReadBmp refuses.
bool ReadBmpSampled(const std::function<std::string(std::uint64_t, std::size_t)>& Read, int Step,
                    TBitmap& Into, int& Width, int& Height);
