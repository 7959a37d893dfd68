#include "foundation/data/Compress.h"

#include "platform/classes/Streams.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Encoded(const std::string& plain)
{
  TDeltaCode dc;
  std::string coded;
  EXPECT_TRUE(dc.EncodeBytes(plain.data(), plain.size(), coded));
  return coded;
}

struct Decoded {
  bool ok = false;
  std::string plain;
  AnsiString error;
};

Decoded DecodedOf(const std::string& coded)
{
  TDeltaCode dc;
  Decoded d;
  d.ok = dc.DecodeBytes(coded.data(), coded.size(), d.plain);
  d.error = dc.ErrorText;
  return d;
}

std::string Bytes(std::initializer_list<int> v)
{
  std::string s;
  for (int b : v)
    s += static_cast<char>(b);
  return s;
}

void PutInt32(std::string& s, std::size_t at, std::int32_t v)
{
  for (int i = 0; i < 4; ++i)
    s[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

}  // namespace

TEST(DeltaCode, OneLineAbcIsTheFortyOneByteImage)
{
  const std::string coded = Encoded("abc\r\n");
  const std::string expected = Bytes({0x42, 0x44, 0x43, 0x31, 0x29, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x04, 0x00, 0x02, 0x01, 0x03, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x0D, 0x0A, 0x63, 0x61, 0x62, 0x90, 0x4A, 0x00, 0x08});
  EXPECT_EQ(HexBytes(coded), HexBytes(expected));

  const Decoded d = DecodedOf(expected);
  EXPECT_TRUE(d.ok);
  // The last word carries eleven zero filler bits, which would read as three more codes.
  EXPECT_EQ(d.plain, "abc\r\n");
}

TEST(DeltaCode, EmptyDataIsTheThirtyThreeByteImage)
{
  const std::string coded = Encoded("");
  std::string expected = Bytes({0x42, 0x44, 0x43, 0x31, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0x00, 0x00, 0x02, 0x01, 0x03, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA});
  EXPECT_EQ(HexBytes(coded), HexBytes(expected));
  const Decoded d = DecodedOf(coded);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.plain, "");
}

TEST(DeltaCode, RanksFollowTheTableSort)
{
  struct Case {
    std::string plain;
    std::string table;  // byte values of ranks 0.. MaxRank
    int w3;
  };
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  std::string d42, d43, t42, t43;  // 42 and 43 distinct values, each less frequent than the last
  for (int b = 0; b < 43; ++b) {
    d43 += std::string(100 - b, static_cast<char>('0' + b));
    t43 += static_cast<char>('0' + b);
    if (b < 42) {
      d42 += std::string(100 - b, static_cast<char>('0' + b));
      t42 += static_cast<char>('0' + b);
    }
  }
  const Case cases[] = {
    {"ab", "ba", 6},                // equal counts: the order the sort leaves
    {"xxxxxx", "x", 6},             // one value only
    {"aab", "ab", 6},
    {d42, t42, 6},                  // MaxRank 41: no class-3 rank in use
    {d43, t43, 1},                  // MaxRank 42: one bit for class 3
    {all, std::string(), 8},
  };
  for (const Case& c : cases) {
    TDeltaCode dc;
    std::string coded;
    ASSERT_TRUE(dc.EncodeBytes(c.plain.data(), c.plain.size(), coded));
    const int maxRank = static_cast<unsigned char>(coded[16]) | static_cast<unsigned char>(coded[17]) << 8;
    EXPECT_EQ(static_cast<int>(coded[22]), c.w3) << c.plain.size();
    if (!c.table.empty()) {
      EXPECT_EQ(maxRank + 1, static_cast<int>(c.table.size()));
      EXPECT_EQ(coded.substr(32, maxRank + 1), c.table);
    }
    const Decoded d = DecodedOf(coded);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.plain, c.plain);
  }
}

TEST(DeltaCode, SingleValueCodesEveryByteAsThreeZeroBits)
{
  const std::string coded = Encoded(std::string(6, 'x'));  // 18 bits: two words
  EXPECT_EQ(HexBytes(coded.substr(4, 4)), "25 00 00 00");
  EXPECT_EQ(coded[16], 0);
  EXPECT_EQ(HexBytes(coded.substr(33)), "00 00 00 00");
}

TEST(DeltaCode, AllByteValuesUseTenBitCodes)
{
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  const std::string coded = Encoded(all);
  EXPECT_EQ(HexBytes(coded.substr(16, 7)), "FF 00 02 01 03 05 08");
  // 2 x 3 + 8 x 5 + 32 x 7 + 214 x 10 = 2410 bits: 151 words after 32 + 256 bytes.
  EXPECT_EQ(coded.size(), 32u + 256u + 151u * 2u);
}

TEST(DeltaCode, DamagedImagesFailWithTheirReason)
{
  const std::string good = Encoded("abc\r\n");
  const AnsiString format = "データの形式が違います";
  const AnsiString record = "記録データのサイズが違います";
  const AnsiString read = "読み出しデータのサイズが違います";

  auto with = [&](auto change) {
    std::string s = good;
    change(s);
    return s;
  };
  struct Case {
    const char* what;
    std::string image;
    AnsiString error;
  };
  const Case cases[] = {
    {"empty", "", format},
    {"magic", with([](std::string& s) { s[3] = '2'; }), format},
    {"short magic", "BDC", format},
    {"one byte short", good.substr(0, good.size() - 1), record},
    {"one byte more", good + '\0', record},
    {"only the magic", "BDC1", record},
    {"stream ends early", with([](std::string& s) { PutInt32(s, 8, 9); }), read},
    {"negative plain size", with([](std::string& s) { PutInt32(s, 8, -1); }), read},
    {"plain size 0 with codes", with([](std::string& s) { PutInt32(s, 8, 0); }), read},
    {"table past the end", with([](std::string& s) { s[16] = 9; }), record},
    {"rank table larger than 256", with([](std::string& s) { s[17] = 1; }), record},
    {"header cut short", with([](std::string& s) { s.resize(20); PutInt32(s, 4, 20); }), record},
  };
  for (const Case& c : cases) {
    const Decoded d = DecodedOf(c.image);
    EXPECT_FALSE(d.ok) << c.what;
    EXPECT_EQ(d.error, c.error) << c.what;
  }
  // A stream that ends early leaves the bytes decoded so far.
  const Decoded early = DecodedOf(with([](std::string& s) { PutInt32(s, 8, 9); }));
  EXPECT_EQ(early.plain.substr(0, 5), "abc\r\n");
}

TEST(DeltaCode, StreamsCarryTheImage)
{
  TDeltaCode enc;
  enc.PlainStream->SetBytes("abc\r\n");
  EXPECT_TRUE(enc.Encode());
  EXPECT_EQ(enc.CodedStream->Size(), 41);

  TDeltaCode dec;
  dec.CodedStream->SetBytes(enc.CodedStream->Bytes());
  EXPECT_TRUE(dec.Decode());
  EXPECT_EQ(dec.PlainStream->Position(), 5);
  EXPECT_EQ(dec.PlainStream->Bytes(), "abc\r\n");
  EXPECT_EQ(dec.MaxRank, 4);
  EXPECT_EQ(dec.Symbols[0].Value, '\r');
}

// Texts of many sizes and spreads, so that codes of every class cross word and load boundaries.
TEST(DeltaCode, RoundTripsAllShapesOfData)
{
  std::mt19937 rng(1101);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = round < 100 ? round : rng() % 20000;
    const int spread = 1 + static_cast<int>(rng() % 256);
    std::geometric_distribution<int> skew(round % 3 == 0 ? 0.02 : 0.3);
    std::string plain(size, '\0');
    for (char& c : plain)
      c = static_cast<char>(skew(rng) % spread);
    const Decoded d = DecodedOf(Encoded(plain));
    ASSERT_TRUE(d.ok) << round;
    ASSERT_EQ(d.plain, plain) << round;
  }
}

namespace {

// The decoder's rules word by word, as plainly as they can be written: a 64-bit shift register
// takes one 16-bit word at a time, and codes are taken from its top valid bits while they are
// whole. The coder's table-driven decoder must give exactly the same result on any image.
Decoded ReferenceDecode(const std::string& img)
{
  Decoded d;
  auto u8 = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(img[i])); };
  auto i32 = [&](std::size_t i) {
    return static_cast<std::int32_t>(u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24);
  };
  d.error = "データの形式が違います";
  if (img.size() < 4 || img.compare(0, 4, "BDC1") != 0)
    return d;
  d.error = "記録データのサイズが違います";
  if (img.size() < 32 || i32(4) != static_cast<std::int64_t>(img.size()))
    return d;
  const std::int32_t plainSize = i32(8);
  const unsigned maxRank = u8(16) | u8(17) << 8;
  const unsigned prefix = u8(18);
  const unsigned width[4] = {u8(19), u8(20), u8(21), u8(22)};
  if (maxRank > 255 || img.size() < 33 + maxRank)
    return d;
  auto pow2 = [](unsigned w) { return w >= 8 ? 0u : 1u << w; };
  const unsigned last0 = (pow2(width[0]) - 1) & 255;
  const unsigned last1 = (last0 + pow2(width[1])) & 255;
  const unsigned last2 = (last1 + pow2(width[2])) & 255;
  const unsigned base[4] = {0, last0 + 1, last1 + 1, last2 + 1};
  unsigned char table[256];
  for (unsigned i = 0; i < 256; ++i)
    table[i] = static_cast<unsigned char>(i <= maxRank ? img[32 + i] : i);

  auto mask = [](unsigned n) { return n >= 64 ? ~0ull : (1ull << n) - 1; };
  std::uint64_t reg = 0;
  unsigned valid = 0;
  std::int64_t remaining = plainSize;
  std::size_t at = 33 + maxRank;
  bool words = false;
  bool stop = prefix > 49;
  while (!stop && remaining > 0 && at + 2 <= img.size()) {
    reg = reg << 16 | (u8(at) | u8(at + 1) << 8);
    at += 2;
    words = true;
    valid += 16;
    while (valid >= prefix && remaining > 0) {
      const std::uint64_t cls = prefix ? (reg >> (valid - prefix)) & mask(prefix) : 0;
      if (cls > 3 || prefix + width[cls] == 0 || prefix + width[cls] > 49) {
        stop = true;
        break;
      }
      const unsigned w = width[cls];
      if (valid - prefix < w)
        break;
      const std::uint64_t value = w ? (reg >> (valid - prefix - w)) & mask(w) : 0;
      valid -= prefix + w;
      d.plain += static_cast<char>(table[(value + base[cls]) & 255]);
      --remaining;
    }
  }
  if (plainSize == 0 && at + 2 <= img.size())
    words = true;
  d.error = "読み出しデータのサイズが違います";
  d.ok = remaining == 0 && !(plainSize == 0 && words);
  return d;
}

}  // namespace

// Damaged, cut and hostile images: never a crash or a read past the end (the sanitizer build
// checks that), and always the result the word-by-word rules give.
TEST(DeltaCode, MutatedImagesDecodeAsTheRulesSay)
{
  std::mt19937 rng(20030210);
  std::vector<std::string> seeds;
  for (const char* text : {"abc\r\n", "病院の予約\r\n明日\r\n", ""})
    seeds.push_back(Encoded(text));
  std::string mixed;
  for (int i = 0; i < 3000; ++i)
    mixed += static_cast<char>(rng() % (i % 7 == 0 ? 256 : 40) + (i % 7 == 0 ? 0 : 'A'));
  seeds.push_back(Encoded(mixed));

  int decodedWell = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string img = seeds[rng() % seeds.size()];
    const int kind = static_cast<int>(rng() % 6);
    auto fixTotal = [&] {
      if (img.size() >= 8)
        PutInt32(img, 4, static_cast<std::int32_t>(img.size()));
    };
    switch (kind) {
    case 0:  // flip a few bytes anywhere
      for (int n = 1 + static_cast<int>(rng() % 4); n > 0 && !img.empty(); --n)
        img[rng() % img.size()] = static_cast<char>(rng());
      break;
    case 1:  // damage the widths and the rank count, keep the size right
      if (img.size() >= 23)
        img[16 + rng() % 7] = static_cast<char>(rng() % 4 == 0 ? rng() : rng() % 12);
      break;
    case 2:  // cut short, with or without a matching total size
      img.resize(rng() % (img.size() + 1));
      if (rng() % 2)
        fixTotal();
      break;
    case 3:  // more words after the end
      for (int n = static_cast<int>(rng() % 9); n > 0; --n)
        img += static_cast<char>(rng());
      fixTotal();
      break;
    case 4:  // a plain size the stream does not hold
      if (img.size() >= 12)
        PutInt32(img, 8, static_cast<std::int32_t>(rng() % 3 == 0 ? rng() : rng() % 8000));
      break;
    default:  // flip bits in the code stream and the widths together
      for (int n = 1 + static_cast<int>(rng() % 3); n > 0 && img.size() > 16; --n)
        img[16 + rng() % (img.size() - 16)] ^= static_cast<char>(1 << (rng() % 8));
      break;
    }
    const Decoded want = ReferenceDecode(img);
    const Decoded got = DecodedOf(img);
    ASSERT_EQ(got.ok, want.ok) << "round " << round << ": " << HexBytes(img.substr(0, 48));
    ASSERT_EQ(got.error, want.error) << "round " << round;
    ASSERT_EQ(got.plain, want.plain) << "round " << round << ": " << HexBytes(img.substr(0, 48));
    decodedWell += got.ok;
  }
  // The mutations must leave both kinds of outcome common enough to mean something.
  EXPECT_GT(decodedWell, 1000);
  EXPECT_LT(decodedWell, 19000);
}
