#include "foundation/data/Compress.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/classes/Streams.h"
#include "platform/text/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

namespace {

// Image layout: magic, total size, plain size, reserved, then the widths at 16 and the symbol
// table at 32.
constexpr std::size_t kHeaderSize = 32;

std::int32_t GetInt32(const unsigned char* p)
{
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void PutInt32(unsigned char* p, std::int32_t v)
{
  const auto u = static_cast<std::uint32_t>(v);
  p[0] = static_cast<unsigned char>(u);
  p[1] = static_cast<unsigned char>(u >> 8);
  p[2] = static_cast<unsigned char>(u >> 16);
  p[3] = static_cast<unsigned char>(u >> 24);
}

// 2^w in byte arithmetic: the class boundaries wrap at 256, as the image's rank arithmetic does.
std::uint8_t Pow2Byte(unsigned w)
{
  return w >= 8 ? 0 : static_cast<std::uint8_t>(1u << w);
}

// The code stream is a string of bits cut into 16-bit groups, each stored low byte first with the
// group's first bit as its most significant one. Reader over that string.
class CodeBits {
public:
  CodeBits(const unsigned char* words, std::size_t wordCount)
    : p_(words), n_(wordCount), bits_(static_cast<std::uint64_t>(wordCount) * 16)
  {}

  std::uint64_t TotalBits() const { return bits_; }
  std::size_t WordCount() const { return n_; }

  std::uint16_t Word(std::size_t k) const
  {
    return k < n_ ? static_cast<std::uint16_t>(p_[2 * k] | p_[2 * k + 1] << 8) : 0;
  }

  const unsigned char* Data() const { return p_; }

  // Four whole words from word k of words on, the first in the top bits (k + 4 <= word count).
  static std::uint64_t Load4(const unsigned char* words, std::size_t k)
  {
    std::uint64_t x;
    std::memcpy(&x, words + 2 * k, 8);
    // Bytes b0 b1 b2 b3 ... (little-endian load) become b1 b0 b3 b2 ... from the top down.
    x = __builtin_bswap64(x);
    return ((x & 0x00FF00FF00FF00FFull) << 8) | ((x >> 8) & 0x00FF00FF00FF00FFull);
  }

  // 64 bits from bit position pos on; bits past the end read as zero.
  std::uint64_t Peek(std::uint64_t pos) const
  {
    const std::size_t k = static_cast<std::size_t>(pos >> 4);
    const unsigned off = static_cast<unsigned>(pos & 15);
    std::uint64_t v = static_cast<std::uint64_t>(Word(k)) << 48 |
                      static_cast<std::uint64_t>(Word(k + 1)) << 32 |
                      static_cast<std::uint64_t>(Word(k + 2)) << 16 | Word(k + 3);
    if (off)
      v = v << off | Word(k + 4) >> (16 - off);
    return v;
  }

private:
  const unsigned char* p_;
  std::size_t n_;
  std::uint64_t bits_;
};

// The decoder keeps the bits of a pending code in a 64-bit register that takes 16 bits at a time,
// so a code of up to 49 bits fits; longer codes (only a damaged header asks for them) end the
// decoding, as do class numbers beyond 3 and codes of no bits at all.
constexpr unsigned kMaxCodeBits = 49;

struct ClassTable {
  unsigned prefix = 0;
  unsigned width[4] = {};
  std::uint8_t base[4] = {};
  bool valid[4] = {};  // class number reachable with the prefix width and code length usable
};

// One step of the decoder at bit position pos: false when no further code can be taken (the
// stream ends inside it, or the header makes it undecodable).
bool DecodeOne(const CodeBits& bits, const ClassTable& ct, const std::uint8_t* symbols,
               std::uint64_t& pos, std::uint8_t& out)
{
  const unsigned p = ct.prefix;
  if (p > kMaxCodeBits || pos + p > bits.TotalBits())
    return false;
  const std::uint64_t v = bits.Peek(pos);
  const std::uint64_t cls = p ? v >> (64 - p) : 0;
  if (cls > 3 || !ct.valid[cls])
    return false;
  const unsigned w = ct.width[cls];
  if (pos + p + w > bits.TotalBits())
    return false;
  const std::uint64_t value = w ? (v << p) >> (64 - w) : 0;
  out = symbols[static_cast<std::uint8_t>(value + ct.base[cls])];
  pos += p + w;
  return true;
}

// Fast path for the widths this coder writes (a 2-bit prefix, codes of at most 12 bits). The
// code length follows from the prefix alone, so it comes from a register rather than a memory
// table and the chain from one code to the next stays short; the byte comes from a table indexed
// by the next maxLen bits, off that chain. Decodes while four whole codes can be taken from words
// already in the stream and four bytes are still wanted; returns the bytes written, and leaves
// pos at the first bit not decoded.
constexpr unsigned kMaxFastCode = 12;

std::size_t DecodeFast(const CodeBits& bits, const ClassTable& ct, const std::uint8_t* symbols,
                       std::uint8_t* out, std::size_t cap, std::uint64_t& pos)
{
  unsigned maxLen = 0;
  std::uint64_t lens = 0;  // length of class c in bits 8c..8c+7
  for (unsigned c = 0; c < 4; ++c) {
    const unsigned l = 2 + ct.width[c];
    maxLen = std::max(maxLen, l);
    lens |= static_cast<std::uint64_t>(l) << (8 * c);
  }
  std::uint8_t table[1u << kMaxFastCode];
  for (std::uint32_t v = 0; v < (1u << maxLen); ++v) {
    const unsigned cls = v >> (maxLen - 2);
    const unsigned w = ct.width[cls];
    const std::uint32_t value = (v >> (maxLen - 2 - w)) & ((1u << w) - 1);
    table[v] = symbols[static_cast<std::uint8_t>(value + ct.base[cls])];
  }

  // The register holds the stream's bits from pos on, cnt of them known to be loaded; the bits
  // below those are the stream's next bits too (or zero), so loading the same words again and
  // OR-ing them in changes nothing. Each refill loads four words at word ptr, which is where the
  // known bits end.
  const std::size_t words = bits.WordCount();
  const unsigned char* const src = bits.Data();  // a local copy: the byte stores cannot alias it
  std::size_t ptr = static_cast<std::size_t>(pos >> 4);
  if (ptr + 4 > words || cap < 4)
    return 0;
  std::uint64_t reg = CodeBits::Load4(src, ptr) << (pos & 15);
  unsigned cnt = 64 - static_cast<unsigned>(pos & 15);
  ptr += 4;
  std::size_t o = 0;
  const unsigned drop = 64 - maxLen;
  // After each load at least 49 bits are known: four codes of at most 12 bits.
  while (o + 4 <= cap) {
    for (int n = 0; n < 4; ++n) {
      out[o++] = table[reg >> drop];
      const unsigned l = static_cast<unsigned>(lens >> ((reg >> 62) << 3)) & 63;
      reg <<= l;
      cnt -= l;
    }
    if (ptr + 4 > words)
      break;
    reg |=
        CodeBits::Load4(src, ptr) >> cnt;  // cnt <= 56 here: four codes of 2 bits or more went out
    ptr += (64 - cnt) >> 4;
    cnt += (64 - cnt) & ~15u;
  }
  pos = static_cast<std::uint64_t>(ptr) * 16 - cnt;
  return o;
}

}  // namespace

TDeltaCode::TDeltaCode() : PlainStream(new TMemoryStream), CodedStream(new TMemoryStream)
{
  Reset();
}

TDeltaCode::~TDeltaCode()
{
  delete PlainStream;
  delete CodedStream;
}

void TDeltaCode::Reset()
{
  for (int i = 0; i < 256; ++i) {
    Symbols[i].Value = static_cast<std::uint8_t>(i);
    Symbols[i].Count = 0;
    Symbols[i].Rank = 0;
  }
}

// Sorts by count, highest first. Entries of equal count end in the order this particular
// quicksort leaves them, and stored images depend on that order: do not replace it.
void TDeltaCode::SortSymbols(int l, int r)
{
  int i = l;
  int j = r;
  const std::int32_t pivot = Symbols[(l + r) / 2].Count;
  do {
    while (Symbols[i].Count > pivot)
      ++i;
    while (Symbols[j].Count < pivot)
      --j;
    if (i <= j) {
      std::swap(Symbols[i].Value, Symbols[j].Value);
      std::swap(Symbols[i].Count, Symbols[j].Count);
      ++i;
      --j;
    }
  } while (i <= j);
  if (l < j)
    SortSymbols(l, j);
  if (i < r)
    SortSymbols(i, r);
}

void TDeltaCode::Analyse(const char* plain, std::size_t size)
{
  Reset();
  std::size_t counts[256] = {};
  const auto* p = reinterpret_cast<const unsigned char*>(plain);
  for (std::size_t k = 0; k < size; ++k)
    ++counts[p[k]];
  for (int b = 0; b < 256; ++b)
    Symbols[b].Count = static_cast<std::int32_t>(counts[b]);
  SortSymbols(0, 255);

  MaxRank = 0;
  for (int r = 0; r < 256 && Symbols[r].Count != 0; ++r) {
    MaxRank = static_cast<std::uint16_t>(r);
    Symbols[Symbols[r].Value].Rank = static_cast<std::uint8_t>(r);
  }

  PrefixWidth = 2;
  Widths[0] = 1;
  Widths[1] = 3;
  Widths[2] = 5;
  LastRanks[0] = 1;
  LastRanks[1] = 9;
  LastRanks[2] = 41;
  const int top = MaxRank - 41;
  std::uint8_t w3 = 6;
  if (top > 0) {
    w3 = 0;
    while ((1 << w3) <= top)
      ++w3;
  }
  Widths[3] = w3;
}

bool TDeltaCode::EncodeBytes(const char* plain, std::size_t size, std::string& coded)
{
  try {
    coded.clear();
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw EWriteError("too much data for one image");
    Analyse(plain, size);

    // The code of each byte value: class prefix and offset, most significant bit first.
    std::uint32_t code[256];
    unsigned len[256];
    const unsigned first[4] = {0, 2, 10, 42};
    std::uint64_t totalBits = 0;
    for (int b = 0; b < 256; ++b) {
      const unsigned r = Symbols[b].Rank;
      const unsigned cls = r <= LastRanks[0]   ? 0
                           : r <= LastRanks[1] ? 1
                           : r <= LastRanks[2] ? 2
                                               : 3;
      len[b] = PrefixWidth + Widths[cls];
      code[b] = cls << Widths[cls] | (r - first[cls]);
    }
    for (int r = 0; r <= MaxRank; ++r)
      totalBits += static_cast<std::uint64_t>(Symbols[r].Count) * len[Symbols[r].Value];

    const std::size_t tableEnd = kHeaderSize + MaxRank + 1;
    const std::size_t total = tableEnd + static_cast<std::size_t>((totalBits + 15) / 16) * 2;
    if (total > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw EWriteError("too much data for one image");
    coded.assign(total, '\0');
    auto* out = reinterpret_cast<unsigned char*>(coded.data());
    std::memcpy(out, "BDC1", 4);
    PutInt32(out + 4, static_cast<std::int32_t>(total));
    PutInt32(out + 8, static_cast<std::int32_t>(size));
    out[16] = static_cast<unsigned char>(MaxRank);
    out[17] = static_cast<unsigned char>(MaxRank >> 8);
    out[18] = PrefixWidth;
    for (int c = 0; c < 4; ++c)
      out[19 + c] = Widths[c];
    for (int r = 0; r <= MaxRank; ++r)
      out[kHeaderSize + r] = Symbols[r].Value;

    // Codes are gathered in the low bits of an accumulator and leave it 32 bits at a time as two
    // 16-bit words; the last word is filled up with zero bits.
    unsigned char* w = out + tableEnd;
    std::uint64_t acc = 0;
    unsigned n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(plain);
    for (std::size_t k = 0; k < size; ++k) {
      const unsigned char b = p[k];
      acc = acc << len[b] | code[b];
      n += len[b];
      if (n >= 32) {
        n -= 32;
        const auto hi = static_cast<std::uint32_t>(acc >> n);
        w[0] = static_cast<unsigned char>(hi >> 16);
        w[1] = static_cast<unsigned char>(hi >> 24);
        w[2] = static_cast<unsigned char>(hi);
        w[3] = static_cast<unsigned char>(hi >> 8);
        w += 4;
      }
    }
    while (n > 0) {
      const unsigned take = n >= 16 ? 16 : n;
      const auto word = static_cast<std::uint16_t>((acc >> (n - take)) << (16 - take));
      w[0] = static_cast<unsigned char>(word);
      w[1] = static_cast<unsigned char>(word >> 8);
      w += 2;
      n -= take;
    }
    return true;
  } catch (const std::exception&) {
    ShowPlainMessage("読み込みに失敗しました");
    coded.clear();
    return false;
  }
}

bool TDeltaCode::DecodeBytes(const char* codedChars, std::size_t size, std::string& plain)
{
  plain.clear();
  const auto* coded = reinterpret_cast<const unsigned char*>(codedChars);

  ErrorText = "データの形式が違います";
  static const char kMagic[4] = {'B', 'D', 'C', '1'};
  for (std::size_t i = 0; i < 4; ++i)
    if (i >= size || coded[i] != static_cast<unsigned char>(kMagic[i]))
      return false;

  // A header or symbol table that does not fit in the image is as wrong as a wrong total size.
  ErrorText = "記録データのサイズが違います";
  if (size < 8 || static_cast<std::int64_t>(GetInt32(coded + 4)) != static_cast<std::int64_t>(size))
    return false;
  if (size < kHeaderSize)
    return false;
  const std::int32_t plainSize = GetInt32(coded + 8);
  MaxRank = static_cast<std::uint16_t>(coded[16] | coded[17] << 8);
  PrefixWidth = coded[18];
  for (int c = 0; c < 4; ++c)
    Widths[c] = coded[19 + c];
  LastRanks[0] = static_cast<std::uint8_t>(Pow2Byte(Widths[0]) - 1);
  LastRanks[1] = static_cast<std::uint8_t>(LastRanks[0] + Pow2Byte(Widths[1]));
  LastRanks[2] = static_cast<std::uint8_t>(LastRanks[1] + Pow2Byte(Widths[2]));
  Reset();
  if (MaxRank > 255 || size < kHeaderSize + MaxRank + 1)
    return false;
  for (int r = 0; r <= MaxRank; ++r)
    Symbols[r].Value = coded[kHeaderSize + r];

  ClassTable ct;
  ct.prefix = PrefixWidth;
  ct.base[0] = 0;
  for (int c = 0; c < 3; ++c)
    ct.base[c + 1] = static_cast<std::uint8_t>(LastRanks[c] + 1);
  unsigned minLen = kMaxCodeBits + 1;
  for (unsigned c = 0; c < 4; ++c) {
    ct.width[c] = Widths[c];
    const unsigned l = ct.prefix + ct.width[c];
    const bool reachable = ct.prefix >= 2 || c < (1u << ct.prefix);
    ct.valid[c] = reachable && l > 0 && l <= kMaxCodeBits;
    if (ct.valid[c])
      minLen = std::min(minLen, l);
  }
  std::uint8_t symbols[256];
  for (int i = 0; i < 256; ++i)
    symbols[i] = Symbols[i].Value;

  const std::size_t codeStart = kHeaderSize + MaxRank + 1;
  const CodeBits bits(coded + codeStart, (size - codeStart) / 2);

  // Plain size 0 with code words after the table is not an image this coder writes.
  const bool emptyButCoded = plainSize == 0 && bits.WordCount() > 0;

  std::int64_t remaining = plainSize;
  if (remaining > 0 && minLen <= kMaxCodeBits) {
    // The plain bytes cannot outnumber the codes the stream has room for; a header that promises
    // more does not make us reserve more.
    const std::uint64_t most = bits.TotalBits() / minLen;
    const std::size_t cap = static_cast<std::size_t>(
        std::min<std::uint64_t>(most, static_cast<std::uint64_t>(remaining)));
    plain.resize(cap);
    auto* out = reinterpret_cast<std::uint8_t*>(plain.data());
    std::size_t o = 0;
    std::uint64_t pos = 0;

    bool fast = ct.prefix == 2;
    for (unsigned c = 0; c < 4; ++c)
      fast = fast && ct.prefix + ct.width[c] <= kMaxFastCode;
    if (fast)
      o = DecodeFast(bits, ct, symbols, out, cap, pos);
    // The rest (the last words, or every code when the widths are unusual) bit by bit.
    while (o < cap && DecodeOne(bits, ct, symbols, pos, out[o]))
      ++o;
    plain.resize(o);
    remaining -= static_cast<std::int64_t>(o);
  }

  ErrorText = "読み出しデータのサイズが違います";
  return remaining == 0 && !emptyButCoded;
}

bool TDeltaCode::Encode()
{
  std::string coded;
  const std::string& plain = PlainStream->Bytes();
  const bool ok = EncodeBytes(plain.data(), plain.size(), coded);
  CodedStream->SetBytes(std::move(coded));
  // The total size is written last, at offset 4: the stream is left just after it.
  CodedStream->SetPosition(CodedStream->Size() >= 8 ? 8 : 0);
  return ok;
}

bool TDeltaCode::Decode()
{
  std::string plain;
  const std::string& coded = CodedStream->Bytes();
  const bool ok = DecodeBytes(coded.data(), coded.size(), plain);
  PlainStream->SetBytes(std::move(plain));
  PlainStream->Seek(0, soFromEnd);
  return ok;
}
