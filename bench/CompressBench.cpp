// Encoding and decoding of a title-like text of 8 MB: the coder against a plain copy and against
// zlib's compress/uncompress of the same bytes.
#include "foundation/data/Compress.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines as title files hold them: header keys, then phrase lines with an English sentence, its
// Japanese rendering, times and tags in comma text. Words are drawn with a skewed frequency, as
// in real text.
const std::string& TitleText()
{
  // Built on the first call and kept for the whole run, so the benchmarks share the same bytes.
  // Each fetches the text before its loop, which keeps the building out of the measured time.
  static const std::string text = [] {
    const std::vector<std::string> english = {
      "the", "a", "to", "is", "you", "I", "it", "of", "and", "in", "that", "we", "what", "do", "can",
      "this", "have", "be", "for", "on", "with", "my", "your", "how", "are", "will", "would", "like",
      "station", "ticket", "morning", "hospital", "appointment", "weather", "tomorrow", "please",
      "restaurant", "reservation", "museum", "umbrella", "airport", "luggage", "breakfast", "meeting"};
    const std::vector<std::string> japanese = {
      "は", "が", "を", "に", "で", "の", "と", "です", "ます", "ました", "ください", "か", "ね", "よ",
      "今日", "明日", "駅", "切符", "病院", "予約", "天気", "会議", "朝ご飯", "空港", "荷物", "傘",
      "博物館", "レストラン", "お願いします", "どこ", "何時", "いくら", "私", "あなた", "行き"};
    // The fixed seed repeats the same draws in every run, so the ratios of two runs with the same
    // standard library can be compared.
    std::mt19937 rng(8);
    // Index 0 comes up in 12% of the draws, index 1 in 10.6%, and so on downwards, so words early
    // in a list are the frequent ones. The modulo in word folds the rare large draws back into the
    // list.
    std::geometric_distribution<int> pick(0.12);
    auto word = [&](const std::vector<std::string>& v) { return v[pick(rng) % v.size()]; };
    std::string s;
    s.reserve(8u << 20);
    s += "[Header]\r\nTitleName=旅行の英会話 第1巻\r\nTimeFormat=1\r\nMedia=track01.wav\r\n[Phrases]\r\n";
    int t = 0;
    // The last line runs past 8 MiB, and the resize below cuts the text to exactly 8,388,608
    // bytes, possibly in the middle of a line or of a Japanese character.
    while (s.size() < (8u << 20)) {
      std::string en = word(english);
      en[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(en[0])));
      for (int n = 3 + static_cast<int>(rng() % 9); n > 0; --n)
        en += " " + word(english);
      std::string ja;
      for (int n = 4 + static_cast<int>(rng() % 10); n > 0; --n)
        ja += word(japanese);
      const int len = 800 + static_cast<int>(rng() % 4000);
      s += std::to_string(t) + "," + std::to_string(t + len) + ",\"" + en + ".\",\"" + ja + "。\",SST=" +
           std::to_string(rng() % 90000) + ",SLG=" + std::to_string(10 + rng() % 200) + ",LVL=" +
           std::to_string(rng() % 4) + "\r\n";
      // The next phrase starts 0 to 299 after this one ends, so the times rise and never overlap,
      // as they do in a real title.
      t += len + static_cast<int>(rng() % 300);
    }
    s.resize(8u << 20);
    return s;
  }();
  return text;
}

void SetBytes(benchmark::State& state, std::size_t n)
{
  // Must be called after the loop, when iterations() holds the number of passes run. The library
  // turns the total into bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void BM_Memcpy(benchmark::State& state)
{
  const std::string& plain = TitleText();
  std::string copy(plain.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), plain.data(), plain.size());
    // Nothing reads the copy, so without these two calls the compiler could drop the memcpy and
    // the loop would measure nothing.
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, plain.size());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_DeltaEncode(benchmark::State& state)
{
  const std::string& plain = TitleText();
  std::string coded;
  for (auto _ : state) {
    // A new coder for each pass: its construction counts in the time, and no state passes from one
    // encoding to the next.
    TDeltaCode dc;
    dc.EncodeBytes(plain.data(), plain.size(), coded);
    benchmark::DoNotOptimize(coded.data());
  }
  SetBytes(state, plain.size());
  // Coded size over plain size, so 0.25 would mean a quarter of the text; smaller is better.
  state.counters["ratio"] = static_cast<double>(coded.size()) / static_cast<double>(plain.size());
}
BENCHMARK(BM_DeltaEncode)->Unit(benchmark::kMillisecond);

void BM_DeltaDecode(benchmark::State& state)
{
  const std::string& plain = TitleText();
  std::string coded;
  TDeltaCode enc;
  // Encoded once ahead of the loop, so only the decoding is timed.
  enc.EncodeBytes(plain.data(), plain.size(), coded);
  std::string out;
  for (auto _ : state) {
    TDeltaCode dc;
    if (!dc.DecodeBytes(coded.data(), coded.size(), out) || out.size() != plain.size())
      state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, plain.size());
}
BENCHMARK(BM_DeltaDecode)->Unit(benchmark::kMillisecond);

void BM_ZlibCompress(benchmark::State& state)
{
  const std::string& plain = TitleText();
  std::vector<Bytef> coded(compressBound(static_cast<uLong>(plain.size())));
  uLongf codedSize = 0;
  for (auto _ : state) {
    // compress takes this as the room in the buffer and overwrites it with the length written.
    // Without the reset the second pass would be offered only as much room as the first result
    // took.
    codedSize = static_cast<uLongf>(coded.size());
    compress(coded.data(), &codedSize, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()));
    benchmark::DoNotOptimize(coded.data());
  }
  SetBytes(state, plain.size());
  state.counters["ratio"] = static_cast<double>(codedSize) / static_cast<double>(plain.size());
}
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state)
{
  const std::string& plain = TitleText();
  std::vector<Bytef> coded(compressBound(static_cast<uLong>(plain.size())));
  uLongf codedSize = static_cast<uLongf>(coded.size());
  compress(coded.data(), &codedSize, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()));
  std::string out(plain.size(), '\0');
  for (auto _ : state) {
    // Likewise both input and output: the capacity going in, the decoded length coming out, hence
    // set anew on each pass.
    uLongf outSize = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize, coded.data(), codedSize) != Z_OK)
      state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetBytes(state, plain.size());
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
