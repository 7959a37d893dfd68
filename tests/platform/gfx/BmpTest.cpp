#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/Canvas.h"
#include "platform/classes/Streams.h"
#include "support/TestWorld.h"
#include "support/TestBytes.h"

#include "GfxTestHelpers.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> list)
{
  std::string s;
  for (int b : list)
    s += static_cast<char>(b);
  return s;
}


// A BMP file around the given info header fields, colour table or masks, and pixel bytes.
std::string BmpFile(int w, int h, int bits, std::uint32_t compression, const std::string& extra,
                    const std::string& pixels, std::uint32_t clrUsed = 0)
{
  std::string info = Le32(40) + Le32(static_cast<std::uint32_t>(w)) + Le32(static_cast<std::uint32_t>(h)) +
                     Le16(1) + Le16(static_cast<unsigned>(bits)) + Le32(compression) +
                     Le32(static_cast<std::uint32_t>(pixels.size())) + Le32(0) + Le32(0) + Le32(clrUsed) + Le32(0);
  std::uint32_t off = static_cast<std::uint32_t>(14 + info.size() + extra.size());
  return "BM" + Le32(off + static_cast<std::uint32_t>(pixels.size())) + Le32(0) + Le32(off) + info + extra + pixels;
}

}  // namespace

TEST(BmpWriter, SmallBitmapByteForByte)
{
  auto b = WhiteBitmap(3, 2);
  // Top row through the canvas, bottom row through its scan line.
  b->Canvas()->SetPixels(0, 0, clRed);
  b->Canvas()->SetPixels(1, 0, clLime);
  b->Canvas()->SetPixels(2, 0, clBlue);
  auto* row = static_cast<std::uint8_t*>(b->ScanLine(1));
  const std::uint8_t bottom[9] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 30, 20, 10};
  std::copy(bottom, bottom + 9, row);

  const std::string expected = Bytes({
    'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,              // file header
    40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,            // size, width, height, planes, bits
    0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0xFF, 0xFF, 0, 0, 0, 30, 20, 10, 0, 0, 0,             // bottom row first, padded
    0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0,                // top row: red, lime, blue
  });
  EXPECT_EQ(HexBytes(b->SaveToBytes()), HexBytes(expected));
  EXPECT_EQ(Px(*b, 2, 1), RGB(10, 20, 30));
}

TEST(BmpWriter, IndexedBitmapsCarryTheirColourTable)
{
  auto b = WhiteBitmap(10, 1, pf1bit);
  b->Canvas()->SetPixels(0, 0, clBlack);
  b->Canvas()->SetPixels(9, 0, clBlack);
  const std::string s = b->SaveToBytes();
  ASSERT_EQ(s.size(), 14u + 40 + 8 + 4);
  EXPECT_EQ(HexBytes(s.substr(10, 4)), "3E 00 00 00");               // pixels after two entries
  EXPECT_EQ(HexBytes(s.substr(28, 2)), "01 00");
  EXPECT_EQ(HexBytes(s.substr(46, 4)), "02 00 00 00");               // colours used
  EXPECT_EQ(HexBytes(s.substr(54, 8)), "00 00 00 00 FF FF FF 00");  // black, white
  EXPECT_EQ(HexBytes(s.substr(62)), "7F 80 00 00");                 // unused bits cleared

  auto g = WhiteBitmap(2, 1, pf8bit);
  const std::string t = g->SaveToBytes();
  EXPECT_EQ(HexBytes(t.substr(10, 4)), "36 04 00 00");              // 54 + 256 * 4
  EXPECT_EQ(t.size(), 54u + 1024 + 4);
}

TEST(BmpCodec, EveryWrittenFormatReadsBackExactly)
{
  for (TPixelFormat pf : {pf1bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
    auto b = WhiteBitmap(7, 5, pf);
    b->Canvas()->Brush()->SetColor(clBlack);
    b->Canvas()->FillRect(Rect(1, 1, 4, 3));
    b->Canvas()->Pen()->SetColor(clRed);
    b->Canvas()->MoveTo(0, 4);
    b->Canvas()->LineTo(7, 4);
    const std::string bytes = b->SaveToBytes();
    TBitmap c;
    c.LoadFromBytes(bytes);
    EXPECT_EQ(c.PixelFormat(), pf) << pf;
    EXPECT_EQ(c.Width(), 7);
    EXPECT_EQ(c.Height(), 5);
    EXPECT_EQ(HexBytes(c.SaveToBytes()), HexBytes(bytes)) << pf;
    EXPECT_EQ(Px(c, 2, 2), clBlack) << pf;
    EXPECT_EQ(Px(c, 5, 1), clWhite) << pf;
  }
}

TEST(BmpReader, TakesTopDownRowsAndOtherHeaders)
{
  // 2 x 2, 24-bit, rows stored top first (negative height).
  std::string px = Bytes({0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0});
  px.insert(6, 2, '\0');
  TBitmap b;
  b.LoadFromBytes(BmpFile(2, -2, 24, 0, "", px));
  EXPECT_EQ(Px(b, 0, 0), clRed);
  EXPECT_EQ(Px(b, 1, 0), clBlue);
  EXPECT_EQ(Px(b, 0, 1), clBlack);
  EXPECT_EQ(Px(b, 1, 1), clWhite);

  // 16-bit 5-6-5 with masks; one pixel of pure green.
  TBitmap g;
  g.LoadFromBytes(BmpFile(1, 1, 16, 3, Le32(0xF800) + Le32(0x07E0) + Le32(0x1F), Bytes({0xE0, 0x07, 0, 0})));
  EXPECT_EQ(g.PixelFormat(), pf16bit);
  EXPECT_EQ(Px(g, 0, 0), clLime);

  // 4-bit with a two-colour table: indexes 1,0,1.
  TBitmap f;
  f.LoadFromBytes(BmpFile(3, 1, 4, 0, Le32(0x000000) + Le32(0x00FF0000), Bytes({0x10, 0x10, 0, 0}), 2));
  EXPECT_EQ(f.PixelFormat(), pf8bit);
  EXPECT_EQ(Px(f, 0, 0), clRed);
  EXPECT_EQ(Px(f, 1, 0), clBlack);
  EXPECT_EQ(Px(f, 2, 0), clRed);
}

TEST(BmpReader, DecodesRle8)
{
  std::string table = Le32(0x00FFFFFF) + Le32(0x000000FF);  // white, blue
  // Bottom row: 3 x index 1, end of line; top row: literal 0,1,0, end of bitmap.
  std::string rle = Bytes({3, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 1});
  TBitmap b;
  b.LoadFromBytes(BmpFile(3, 2, 8, 1, table, rle, 2));
  EXPECT_EQ(Px(b, 0, 1), clBlue);
  EXPECT_EQ(Px(b, 2, 1), clBlue);
  EXPECT_EQ(Px(b, 0, 0), clWhite);
  EXPECT_EQ(Px(b, 1, 0), clBlue);
}

TEST(BmpReader, RefusesWhatIsNotABitmap)
{
  TBitmap b;
  EXPECT_THROW(b.LoadFromBytes("GIF89a-not-a-bitmap-at-all-ok"), EInvalidGraphic);
  EXPECT_THROW(b.LoadFromBytes(BmpFile(0, 1, 24, 0, "", "")), EInvalidGraphic);
  EXPECT_THROW(b.LoadFromBytes(BmpFile(1, 1, 7, 0, "", Bytes({0, 0, 0, 0}))), EInvalidGraphic);
  // A header claiming a huge picture over a few bytes is refused before any allocation.
  EXPECT_THROW(b.LoadFromBytes(BmpFile(30000, 30000, 24, 0, "", Bytes({0, 0, 0, 0}))), EInvalidGraphic);
  // Pixel data cut short: the rows present are kept, the rest stays black.
  TBitmap s;
  s.LoadFromBytes(BmpFile(1, 2, 24, 0, "", Bytes({0xFF, 0xFF, 0xFF, 0})));
  EXPECT_EQ(Px(s, 0, 1), clWhite);
  EXPECT_EQ(Px(s, 0, 0), clBlack);
}

// The size from the headers alone, as far as the reader would take them.
TEST(BmpReader, TheSizeComesFromTheHeadersAlone)
{
  struct Case {
    std::string head;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {BmpFile(2, -2, 24, 0, "", "").substr(0, 54), true, 2, 2},
      {BmpFile(3, 1, 4, 0, Le32(0) + Le32(0x00FF0000), "", 2), true, 3, 1},
      {BmpFile(0, 1, 24, 0, "", ""), false, 0, 0},
      {BmpFile(1, 1, 7, 0, "", ""), false, 0, 0},
      {BmpFile(30000, 30000, 24, 0, "", ""), false, 0, 0},
      {BmpFile(2, 2, 24, 0, "", "").substr(0, 20), false, 0, 0},
      {"GIF89a-not-a-bitmap-at-all-ok", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(c.ok, ReadBmpSize(c.head, w, h)) << c.head.size();
    if (c.ok) {
      EXPECT_EQ(c.w, w);
      EXPECT_EQ(c.h, h);
    }
  }
}

// Every second column and row of a 5 x 3 picture, counted from its bottom-left pixel, whichever
// way its rows are stored; run-length pictures are not sampled.
TEST(BmpReader, SampledRowsAndColumnsAreReadAlone)
{
  TBitmap whole;
  whole.SetPixelFormat(pf24bit);
  whole.SetSize(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      whole.Canvas()->SetPixels(x, y, static_cast<TColor>(0x010000 * (10 * y + x) + 0x40 * x + y));
  const std::string bottomUp = WriteBmp(whole);
  for (bool topDown : {false, true}) {
    std::string file = bottomUp;
    if (topDown) {
      // The same picture with its rows stored top first.
      const std::size_t row = 16, off = file.size() - 3 * row;
      std::string rows = file.substr(off);
      file = file.substr(0, off) + rows.substr(2 * row, row) + rows.substr(row, row) + rows.substr(0, row);
      const std::string h = Le32(static_cast<std::uint32_t>(-3));
      file.replace(22, 4, h);
    }
    auto at = [&](std::uint64_t offset, std::size_t n) {
      return offset < file.size() ? file.substr(static_cast<std::size_t>(offset), n) : std::string();
    };
    TBitmap sampled;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadBmpSampled(at, 2, sampled, w, h)) << topDown;
    EXPECT_EQ(5, w);
    EXPECT_EQ(3, h);
    ASSERT_EQ(3, sampled.Width());
    ASSERT_EQ(2, sampled.Height());
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Px(whole, 2 * x, 2 * y), Px(sampled, x, y)) << topDown << " " << x << "," << y;
    TBitmap plain;
    plain.LoadFromBytes(file);
    EXPECT_EQ(Px(whole, 3, 1), Px(plain, 3, 1));
  }
  TBitmap none;
  int w = 0, h = 0;
  const std::string rle = BmpFile(3, 2, 8, 1, Le32(0) + Le32(0xFF), Bytes({3, 1, 0, 1}), 2);
  EXPECT_FALSE(ReadBmpSampled([&](std::uint64_t o, std::size_t n) { return rle.substr(static_cast<std::size_t>(o), n); },
                              2, none, w, h));
}

TEST(BmpCodec, FilesAndStreams)
{
  TestRoot root;
  auto b = WhiteBitmap(4, 3);
  b->Canvas()->SetPixels(3, 2, clNavy);
  b->SaveToFile("C:\\pic.bmp");
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/pic.bmp"), b->SaveToBytes());
  TBitmap c;
  c.LoadFromFile("C:\\pic.bmp");
  EXPECT_EQ(Px(c, 3, 2), clNavy);
  EXPECT_THROW(c.LoadFromFile("C:\\missing.bmp"), EFOpenError);

  // A bitmap inside a longer stream stops where its header says.
  TMemoryStream ms;
  ms.WriteInt32(7);
  b->SaveToStream(ms);
  ms.WriteInt32(0x12345678);
  ms.SetPosition(4);
  TBitmap d;
  d.LoadFromStream(ms);
  EXPECT_EQ(Px(d, 3, 2), clNavy);
  EXPECT_EQ(ms.ReadInt32(), 0x12345678);
}
