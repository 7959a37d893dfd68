#include "platform/gfx/BmpCodec.h"

#include "platform/gfx/BitmapImpl.h"
#include "platform/text/ReadLimits.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

void Put16(std::string& s, unsigned v)
{
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t Get16(const std::string& s, std::size_t at)
{
  if (at + 2 > s.size())
    return 0;
  return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 1])) << 8;
}

std::uint32_t Get32(const std::string& s, std::size_t at)
{
  if (at + 4 > s.size())
    return 0;
  return Get16(s, at) | Get16(s, at + 2) << 16;
}

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

// One colour channel taken out of a packed pixel by its mask and widened to eight bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  explicit Channel(std::uint32_t m = 0) : mask(m)
  {
    if (!m)
      return;
    while (!((m >> shift) & 1))
      ++shift;
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1))
      ++bits;
  }
  int Value(std::uint32_t px) const
  {
    if (!mask)
      return 0;
    std::uint32_t v = (px & mask) >> shift;
    if (bits >= 8)
      return static_cast<int>(v >> (bits - 8));
    return static_cast<int>((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
  }
};

// The most pixels a run-length stream of this many bytes may describe.
std::uint64_t RunLengthPixelsTheDataCanHold(std::uint64_t bytes)
{
  return std::max<std::uint64_t>(1u << 20, bytes * 1024);
}

// Returns the highest colour index it wrote. Each code writes at most 255 pixels, so the time is
// bounded by the stream's size.
int DecodeRle(const std::string& data, std::size_t pos, QImage& img, bool four, bool topDown)
{
  int x = 0, y = 0, maxIndex = 0;
  const int w = img.width(), h = img.height();
  auto put = [&](int value) {
    if (x < w && y < h) {
      img.scanLine(topDown ? y : h - 1 - y)[x] = static_cast<uchar>(value);
      maxIndex = std::max(maxIndex, value);
    }
    ++x;
  };
  while (pos + 1 < data.size() && y < h) {
    int count = static_cast<std::uint8_t>(data[pos]);
    int value = static_cast<std::uint8_t>(data[pos + 1]);
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {          // end of line
      x = 0;
      ++y;
    } else if (value == 1) {   // end of bitmap
      break;
    } else if (value == 2) {   // move on
      if (pos + 1 >= data.size())
        break;
      x += static_cast<std::uint8_t>(data[pos]);
      y += static_cast<std::uint8_t>(data[pos + 1]);
      pos += 2;
    } else {                   // a run of literal pixels, padded to a word
      int n = value;
      std::size_t bytes = four ? (static_cast<std::size_t>(n) + 1) / 2 : static_cast<std::size_t>(n);
      for (int i = 0; i < n; ++i) {
        std::size_t at = pos + (four ? static_cast<std::size_t>(i) / 2 : static_cast<std::size_t>(i));
        if (at >= data.size())
          break;
        int b = static_cast<std::uint8_t>(data[at]);
        put(four ? ((i & 1) ? b & 0x0F : b >> 4) : b);
      }
      pos += (bytes + 1) & ~static_cast<std::size_t>(1);
    }
  }
  return maxIndex;
}

}  // namespace

std::string WriteBmp(const TBitmap& bitmap)
{
  QImage img = BitmapImage(bitmap);
  if (img.isNull())
    return std::string();
  int bits;
  bool masks = false;
  switch (img.format()) {
  case QImage::Format_Mono: bits = 1; break;
  case QImage::Format_Indexed8: bits = 8; break;
  case QImage::Format_RGB555: bits = 16; break;
  case QImage::Format_RGB16: bits = 16; masks = true; break;
  case QImage::Format_BGR888: bits = 24; break;
  case QImage::Format_RGB32:
  case QImage::Format_ARGB32: bits = 32; break;
  default:
    img = img.convertToFormat(QImage::Format_BGR888);
    bits = 24;
    break;
  }
  const int w = img.width(), h = img.height();
  QVector<QRgb> table;
  if (bits <= 8) {
    table = img.colorTable();
    if (table.isEmpty())
      table = DefaultColorTable(bits == 1 ? pf1bit : pf8bit);
  }
  const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(w) * bits + 31) / 32) * 4;
  const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(h);
  const std::uint32_t offBits = 14 + 40 + (masks ? 12 : 0) + static_cast<std::uint32_t>(table.size()) * 4;

  std::string out;
  out.reserve(offBits + dataBytes);
  out += "BM";
  Put32(out, offBits + dataBytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, offBits);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, masks ? BI_BITFIELDS : BI_RGB);
  Put32(out, dataBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(table.size()));
  Put32(out, 0);
  if (masks) {
    Put32(out, 0xF800);
    Put32(out, 0x07E0);
    Put32(out, 0x001F);
  }
  for (QRgb c : table) {
    out += static_cast<char>(qBlue(c));
    out += static_cast<char>(qGreen(c));
    out += static_cast<char>(qRed(c));
    out += '\0';
  }
  // Only the pixels' own bytes are taken from the image; padding, and the unused bits of a 1-bit
  // row's last byte, are written as zero.
  const std::size_t used = (static_cast<std::size_t>(w) * bits + 7) / 8;
  std::string row(rowBytes, '\0');
  for (int y = h - 1; y >= 0; --y) {
    std::fill(row.begin(), row.end(), '\0');
    std::memcpy(row.data(), img.constScanLine(y), used);
    if (bits == 1 && (w % 8) != 0)
      row[used - 1] = static_cast<char>(static_cast<std::uint8_t>(row[used - 1]) & (0xFF << (8 - w % 8)));
    out += row;
  }
  return out;
}

namespace {

// What the headers of a BMP file say, checked as far as they alone can be.
struct TBmpHeader {
  std::uint32_t offBits = 0;
  std::int64_t width = 0, height = 0;
  int bits = 0;
  std::uint32_t compression = BI_RGB, clrUsed = 0;
  std::uint32_t rMask = 0, gMask = 0, bMask = 0;
  std::size_t pos = 0;  // where the colour table starts
  bool core = false;
  bool topDown = false;
};

// Raises EInvalidGraphic for headers no picture can follow.
TBmpHeader ReadHeader(const std::string& bytes)
{
  TBmpHeader hd;
  if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M')
    Invalid();
  hd.offBits = Get32(bytes, 10);
  const std::uint32_t headerSize = Get32(bytes, 14);
  if (headerSize == 12) {
    hd.core = true;
    hd.width = static_cast<std::int16_t>(Get16(bytes, 18));
    hd.height = static_cast<std::int16_t>(Get16(bytes, 20));
    hd.bits = static_cast<int>(Get16(bytes, 24));
    hd.pos = 14 + 12;
  } else if (headerSize >= 40 && 14 + static_cast<std::size_t>(headerSize) <= bytes.size()) {
    hd.width = static_cast<std::int32_t>(Get32(bytes, 18));
    hd.height = static_cast<std::int32_t>(Get32(bytes, 22));
    hd.bits = static_cast<int>(Get16(bytes, 28));
    hd.compression = Get32(bytes, 30);
    hd.clrUsed = Get32(bytes, 46);
    hd.pos = 14 + headerSize;
    if (hd.compression == BI_BITFIELDS || hd.compression == BI_ALPHABITFIELDS) {
      std::size_t at = headerSize >= 52 ? 14 + 40 : hd.pos;
      hd.rMask = Get32(bytes, at);
      hd.gMask = Get32(bytes, at + 4);
      hd.bMask = Get32(bytes, at + 8);
      if (headerSize < 52)
        hd.pos += hd.compression == BI_ALPHABITFIELDS ? 16 : 12;
    }
  } else {
    Invalid();
  }
  hd.topDown = hd.height < 0;
  if (hd.topDown)
    hd.height = -hd.height;
  if (hd.width <= 0 || hd.height <= 0 || hd.width > 32767 * 4 || hd.height > 32767 * 4)
    Invalid();
  if (hd.width * hd.height > kMaxPicturePixels)
    throw EInvalidGraphic(kPictureTooLargeMessage);
  const int bits = hd.bits;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    Invalid();
  const std::uint32_t compression = hd.compression;
  if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
      compression > BI_ALPHABITFIELDS || compression == 4 || compression == 5)
    Invalid();
  return hd;
}

}  // namespace

bool ReadBmpSize(const std::string& head, int& width, int& height)
{
  try {
    const TBmpHeader hd = ReadHeader(head);
    width = static_cast<int>(hd.width);
    height = static_cast<int>(hd.height);
    return true;
  } catch (const EInvalidGraphic&) {
    return false;
  }
}

bool ReadBmpSampled(const std::function<std::string(std::uint64_t, std::size_t)>& Read, int Step,
                    TBitmap& Into, int& Width, int& Height)
{
  // Room for the largest header and a whole colour table.
  std::string head = Read(0, 14 + 124 + 16 + 256 * 4);
  TBmpHeader hd;
  try {
    hd = ReadHeader(head);
  } catch (const EInvalidGraphic&) {
    return false;
  }
  if (hd.compression == BI_RLE8 || hd.compression == BI_RLE4 || Step < 1)
    return false;
  const int w = static_cast<int>(hd.width), h = static_cast<int>(hd.height);
  // The headers and colour table as ReadBmp reads them; the rows follow them in the new file.
  std::size_t pos = hd.pos;
  if (hd.bits <= 8) {
    const std::uint32_t count =
        hd.clrUsed ? std::min<std::uint32_t>(hd.clrUsed, 256) : (1u << hd.bits);
    const std::size_t entry = hd.core ? 3 : 4;
    for (std::uint32_t i = 0; i < count && pos + entry <= head.size(); ++i)
      pos += entry;
  }
  const std::uint64_t dataPos = hd.offBits >= pos ? hd.offBits : pos;
  const std::size_t rowBytes =
      ((static_cast<std::size_t>(w) * static_cast<std::size_t>(hd.bits) + 31) / 32) * 4;
  // Rows of fewer than eight bits a pixel are kept whole.
  const int stepX = hd.bits >= 8 ? Step : 1;
  const int bytesPerPixel = hd.bits / 8;
  const int nw = (w + stepX - 1) / stepX, nh = (h + Step - 1) / Step;
  const std::size_t newRow =
      ((static_cast<std::size_t>(nw) * static_cast<std::size_t>(hd.bits) + 31) / 32) * 4;
  std::string out = head.substr(0, pos);
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(10, static_cast<std::uint32_t>(pos));
  if (hd.core) {
    out[18] = static_cast<char>(nw & 0xFF);
    out[19] = static_cast<char>((nw >> 8) & 0xFF);
    out[20] = static_cast<char>(nh & 0xFF);
    out[21] = static_cast<char>((nh >> 8) & 0xFF);
  } else {
    put32(18, static_cast<std::uint32_t>(nw));
    put32(22, static_cast<std::uint32_t>(nh));  // bottom-up
  }
  out.reserve(pos + newRow * static_cast<std::size_t>(nh));
  std::string row(newRow, '\0');
  for (int k = 0; k < nh; ++k) {
    // The k-th row from the bottom of the new picture: the whole picture's row h - 1 - k * Step
    // counted from the top.
    const std::size_t top = static_cast<std::size_t>(h - 1 - k * Step);
    const std::size_t fileRow = hd.topDown ? top : static_cast<std::size_t>(h) - 1 - top;
    const std::string src = Read(dataPos + fileRow * rowBytes, rowBytes);
    std::fill(row.begin(), row.end(), '\0');
    if (src.size() == rowBytes) {
      if (stepX == 1) {
        std::memcpy(row.data(), src.data(), std::min(newRow, rowBytes));
      } else {
        for (int x = 0; x < nw; ++x)
          std::memcpy(row.data() + static_cast<std::size_t>(x) * bytesPerPixel,
                      src.data() + static_cast<std::size_t>(x) * stepX * bytesPerPixel,
                      static_cast<std::size_t>(bytesPerPixel));
      }
    }
    out += row;
  }
  try {
    ReadBmp(out, Into);
  } catch (const EInvalidGraphic&) {
    return false;
  }
  Width = w;
  Height = h;
  return true;
}

void ReadBmp(const std::string& bytes, TBitmap& bitmap)
{
  if (bytes.empty()) {
    SetBitmapImage(bitmap, QImage());
    return;
  }
  const TBmpHeader hd = ReadHeader(bytes);
  const std::uint32_t offBits = hd.offBits;
  const std::int64_t width = hd.width, height = hd.height;
  const int bits = hd.bits;
  const std::uint32_t compression = hd.compression, clrUsed = hd.clrUsed;
  const std::uint32_t rMask = hd.rMask, gMask = hd.gMask, bMask = hd.bMask;
  std::size_t pos = hd.pos;
  const bool core = hd.core;
  const bool topDown = hd.topDown;

  QVector<QRgb> table;
  if (bits <= 8) {
    std::uint32_t count = clrUsed ? std::min<std::uint32_t>(clrUsed, 256) : (1u << bits);
    const std::size_t entry = core ? 3 : 4;
    for (std::uint32_t i = 0; i < count && pos + entry <= bytes.size(); ++i, pos += entry)
      table.append(qRgb(static_cast<std::uint8_t>(bytes[pos + 2]), static_cast<std::uint8_t>(bytes[pos + 1]),
                        static_cast<std::uint8_t>(bytes[pos])));
  }
  // The pixels start where the header says, unless that points into the headers or past the end.
  std::size_t dataPos = (offBits >= pos && offBits < bytes.size()) ? offBits : pos;

  const int w = static_cast<int>(width), h = static_cast<int>(height);
  QImage img;
  TPixelFormat pf;
  const std::size_t rowBytes = ((static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
  // A short file is read as far as it goes, but a header claiming far more pixels than the file
  // could hold is refused before anything that large is allocated. Uncompressed rows: the file
  // holds at least half of them. Run-length data: a code of two bytes writes at most 255 pixels
  // or ends one row, and a move of four bytes skips at most 255 rows and 255 columns, so the
  // stream cannot reach a row or a column further than that. Nor does a picture of run-length
  // data hold more pixels than its stream can describe: a run paints at most 255 pixels for two
  // bytes, and what the runs leave (ended rows, moves) takes no more than eight times that, with
  // a megapixel at least, as for a JPEG file; past it, a few hundred bytes would ask for a picture
  // of megabytes and seconds of drawing.
  const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  if (rle) {
    const std::uint64_t stream = dataPos < bytes.size() ? bytes.size() - dataPos : 0;
    if (static_cast<std::uint64_t>(h) > 1 + stream * 64 || static_cast<std::uint64_t>(w) > 1 + stream * 128 ||
        static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > RunLengthPixelsTheDataCanHold(stream))
      Invalid();
  } else if (rowBytes * static_cast<std::size_t>(h) / 2 > bytes.size() + (1u << 20)) {
    Invalid();
  }
  auto srcRow = [&](int y) -> const std::uint8_t* {   // y counts from the top; null past the end
    std::size_t fileRow = topDown ? static_cast<std::size_t>(y) : static_cast<std::size_t>(h - 1 - y);
    std::size_t at = dataPos + fileRow * rowBytes;
    return at + rowBytes <= bytes.size() ? reinterpret_cast<const std::uint8_t*>(bytes.data() + at) : nullptr;
  };

  if (bits == 1 || bits == 4 || bits == 8) {
    img = QImage(w, h, bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (img.isNull())
      Invalid();
    img.setColorTable(QVector<QRgb>(bits == 1 ? 2 : 256, qRgb(0, 0, 0)));
    img.fill(0u);
    pf = bits == 1 ? pf1bit : pf8bit;
    int maxIndex = 0;
    if (rle) {
      maxIndex = DecodeRle(bytes, dataPos, img, compression == BI_RLE4, topDown);
    } else {
      for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = srcRow(y);
        if (!src)
          continue;
        std::uint8_t* dst = img.scanLine(y);
        if (bits == 4) {
          for (int x = 0; x < w; ++x)
            dst[x] = (x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4);
        } else {
          std::memcpy(dst, src, bits == 1 ? static_cast<std::size_t>(w + 7) / 8 : static_cast<std::size_t>(w));
        }
        if (bits != 1)
          for (int x = 0; x < w; ++x)
            maxIndex = std::max<int>(maxIndex, dst[x]);
      }
    }
    // Indexes past a short colour table show black rather than fail.
    if (bits == 1)
      maxIndex = 1;
    while (table.size() <= maxIndex)
      table.append(qRgb(0, 0, 0));
    img.setColorTable(table);
  } else if (bits == 24 || (bits == 32 && (compression == BI_RGB ||
                                           (rMask == 0xFF0000 && gMask == 0xFF00 && bMask == 0xFF))) ||
             (bits == 16 && (compression == BI_RGB || (rMask == 0x7C00 && gMask == 0x03E0 && bMask == 0x1F) ||
                             (rMask == 0xF800 && gMask == 0x07E0 && bMask == 0x1F)))) {
    // Rows that our image formats hold byte for byte.
    QImage::Format fmt;
    if (bits == 24) { fmt = QImage::Format_BGR888; pf = pf24bit; }
    else if (bits == 32) { fmt = QImage::Format_RGB32; pf = pf32bit; }
    else if (rMask == 0xF800) { fmt = QImage::Format_RGB16; pf = pf16bit; }
    else { fmt = QImage::Format_RGB555; pf = pf15bit; }
    img = QImage(w, h, fmt);
    if (img.isNull())
      Invalid();
    img.fill(0u);
    const std::size_t used = static_cast<std::size_t>(w) * static_cast<std::size_t>(bits / 8);
    for (int y = 0; y < h; ++y)
      if (const std::uint8_t* src = srcRow(y))
        std::memcpy(img.scanLine(y), src, used);
  } else {
    // Other masks: each pixel taken apart by its masks.
    img = QImage(w, h, QImage::Format_BGR888);
    if (img.isNull())
      Invalid();
    img.fill(0u);
    pf = pf24bit;
    Channel r(rMask), g(gMask), b(bMask);
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* src = srcRow(y);
      if (!src)
        continue;
      std::uint8_t* dst = img.scanLine(y);
      for (int x = 0; x < w; ++x) {
        std::uint32_t px = bits == 16 ? static_cast<std::uint32_t>(src[2 * x] | src[2 * x + 1] << 8)
                                      : static_cast<std::uint32_t>(src[4 * x] | src[4 * x + 1] << 8 |
                                                                   src[4 * x + 2] << 16) |
                                            static_cast<std::uint32_t>(src[4 * x + 3]) << 24;
        dst[3 * x] = static_cast<std::uint8_t>(b.Value(px));
        dst[3 * x + 1] = static_cast<std::uint8_t>(g.Value(px));
        dst[3 * x + 2] = static_cast<std::uint8_t>(r.Value(px));
      }
    }
  }
  TBitmap::Impl& impl = bitmap.Internal();
  impl.image = img;
  impl.format = pf;
}
