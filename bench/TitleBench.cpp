// Opening and saving a title of 10,000 phrases, beside the floor of any reader: decoding the same
// file and splitting it into lines. The title is made here, with the header keys, shared main
// texts, ranges, pictures and learning tags of a real one. Memory is counted by the allocator
// hooks below: what the open package keeps, and the peak while opening, against the decoded text.
#include "foundation/data/Compress.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/media/myMMSystem.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {
// Counted only while a memory run is on, so that the timed runs pay nothing for it.
bool g_counting = false;
long long g_inUse = 0;
long long g_peak = 0;

void Count(void* p, bool add)
{
  if (!p || !g_counting) return;
  const long long n = static_cast<long long>(malloc_usable_size(p));
  g_inUse += add ? n : -n;
  if (g_inUse > g_peak) g_peak = g_inUse;
}
}  // namespace

void* operator new(std::size_t n)
{
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  Count(p, true);
  return p;
}
void operator delete(void* p) noexcept
{
  Count(p, false);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  Count(p, false);
  std::free(p);
}

namespace {

const char* const kFile = "C:\\bench\\lesson.qvc";

// Makes the title once: 10,000 phrases in runs of one to four that share a main text, each with
// its range, a Japanese sub text, now and then a picture, and the tags exercises leave behind.
void MakeTitle()
{
  static bool made = false;
  if (made) return;
  made = true;
  const std::string root = (std::filesystem::temp_directory_path() / "orva-title-bench").string();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/drive_c");
  setenv("ORVA_ROOT", root.c_str(), 1);

  const std::vector<std::string> english = {
      "the", "a", "to", "is", "you", "I", "it", "of", "and", "in", "that", "we", "what", "do", "can",
      "this", "have", "be", "for", "on", "with", "my", "your", "how", "are", "will", "would", "like",
      "station", "ticket", "morning", "hospital", "appointment", "weather", "tomorrow", "please",
      "restaurant", "reservation", "museum", "umbrella", "airport", "luggage", "breakfast", "meeting"};
  const std::vector<std::string> japanese = {
      "は", "が", "を", "に", "で", "の", "と", "です", "ます", "ました", "ください", "か", "ね", "よ",
      "今日", "明日", "駅", "切符", "病院", "予約", "天気", "会議", "朝ご飯", "空港", "荷物", "傘",
      "博物館", "レストラン", "お願いします", "どこ", "何時", "いくら", "私", "あなた", "行き"};
  std::mt19937 rng(11);
  std::geometric_distribution<int> pick(0.12);
  auto word = [&](const std::vector<std::string>& v) { return v[static_cast<std::size_t>(pick(rng)) % v.size()]; };

  TPlayPackage p;
  p.TimeFormat = mtfTrackMilliseconds;
  p.Header.Add("VolFileTitle=旅行の英会話 第1巻");
  for (const char* key : {"JmpPag=3", "KarutatoriNum=12", "DsMain=英文", "MTxShw=On", "MTxFSz=14", "STxShw=On",
                          "PicShw=On", "iAttribute=T  P S   "})
    p.Header.Add(key);
  p.Header.Add("Mask=\"the\",\"___\",3");
  p.Header.Add("MEM=Lesson notes");
  p.Header.Add("VolSerialNum=12AB-34CD");

  int t = 0;
  int track = 1;
  while (p.Cards.Count() < 10000) {
    // One sentence group, cut into one to four phrases by ranges.
    std::vector<std::string> sentences;
    const int parts = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < parts; ++s) {
      std::string en = word(english);
      en[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(en[0])));
      for (int n = 3 + static_cast<int>(rng() % 8); n > 0; --n) en += " " + word(english);
      sentences.push_back(en + (rng() % 5 == 0 ? "?" : "."));
    }
    std::string mainText;
    std::vector<std::pair<int, int>> ranges;
    for (const std::string& s : sentences) {
      ranges.emplace_back(static_cast<int>(mainText.size()), static_cast<int>(s.size()));
      mainText += s + " ";
    }
    for (int s = 0; s < parts && p.Cards.Count() < 10000; ++s) {
      std::string ja;
      for (int n = 4 + static_cast<int>(rng() % 8); n > 0; --n) ja += word(japanese);
      AnsiString tags;
      if (parts > 1) {
        tags = SetCommaTextInt(tags, "SST", ranges[static_cast<std::size_t>(s)].first);
        tags = SetCommaTextInt(tags, "SLG", ranges[static_cast<std::size_t>(s)].second);
      }
      if (rng() % 3 == 0) {
        tags = SetCommaTextValue(tags, "DDT", "2026/12/01");
        tags = SetCommaTextInt(tags, "DRS", static_cast<int>(rng() % 101));
        tags = SetCommaTextInt(tags, "DCT", 1 + static_cast<int>(rng() % 9));
      }
      if (rng() % 20 == 0) tags = SetCommaTextValue(tags, "CAN", "No");
      if (rng() % 10 == 0) tags = SetCommaTextValue(tags, "KUT", "AbC");
      const int len = 800 + static_cast<int>(rng() % 4000);
      TPlayCardItem c;
      c.MainText = mainText;
      c.SubText = ja + "。";
      c.DataText = tags;
      c.Picture = rng() % 8 == 0 ? "pics\\p" + std::to_string(rng() % 300) + ".jpg" : "";
      c.StartPos = MakePos(track, t);
      c.EndPos = MakePos(track, t + len);
      c.TimeFormat = mtfTrackMilliseconds;
      p.Cards.AddRec(c);
      t += len + static_cast<int>(rng() % 300);
      if (t > 3000000) {
        t = 0;
        ++track;
      }
    }
  }
  if (!p.SaveToFile(kFile, "bench", "", "")) std::abort();
}

std::size_t DecodedSize()
{
  std::string coded, plain;
  ReadFileBytes(kFile, coded);
  TDeltaCode dc;
  dc.DecodeBytes(coded.data(), coded.size(), plain);
  return plain.size();
}

void BM_TitleFloorDecodeAndSplit(benchmark::State& state)
{
  MakeTitle();
  for (auto _ : state) {
    std::string coded, plain;
    ReadFileBytes(kFile, coded);
    TDeltaCode dc;
    dc.DecodeBytes(coded.data(), coded.size(), plain);
    TStringList lines;
    lines.SetText(plain);
    benchmark::DoNotOptimize(lines.Count());
  }
  state.counters["decoded_bytes"] = static_cast<double>(DecodedSize());
}
BENCHMARK(BM_TitleFloorDecodeAndSplit)->Unit(benchmark::kMillisecond);

void BM_TitleOpen(benchmark::State& state)
{
  MakeTitle();
  for (auto _ : state) {
    TPlayPackage p;
    if (!p.LoadFromFile(kFile, false, 0) || p.Cards.Count() != 10000) state.SkipWithError("open failed");
  }
}
BENCHMARK(BM_TitleOpen)->Unit(benchmark::kMillisecond);

// Memory of one open, against the size of the decoded text: what the package keeps, and the most
// in use at any moment while it opens (allocations made by the open only).
void BM_TitleOpenMemory(benchmark::State& state)
{
  MakeTitle();
  long long kept = 0, peak = 0;
  for (auto _ : state) {
    g_inUse = g_peak = 0;
    g_counting = true;
    auto* p = new TPlayPackage;
    if (!p->LoadFromFile(kFile, false, 0)) state.SkipWithError("open failed");
    kept = g_inUse;
    peak = g_peak;
    g_counting = false;
    delete p;
  }
  const double decoded = static_cast<double>(DecodedSize());
  state.counters["kept_per_text"] = static_cast<double>(kept) / decoded;
  state.counters["peak_per_text"] = static_cast<double>(peak) / decoded;
}
BENCHMARK(BM_TitleOpenMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for the floor: the decoded lines alone.
void BM_TitleFloorMemory(benchmark::State& state)
{
  MakeTitle();
  long long kept = 0, peak = 0;
  for (auto _ : state) {
    g_inUse = g_peak = 0;
    g_counting = true;
    auto* lines = new TStringList;
    LoadCompressedLines(kFile, *lines);
    kept = g_inUse;
    peak = g_peak;
    g_counting = false;
    delete lines;
  }
  const double decoded = static_cast<double>(DecodedSize());
  state.counters["kept_per_text"] = static_cast<double>(kept) / decoded;
  state.counters["peak_per_text"] = static_cast<double>(peak) / decoded;
}
BENCHMARK(BM_TitleFloorMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TitleSave(benchmark::State& state)
{
  MakeTitle();
  TPlayPackage p;
  p.LoadFromFile(kFile, false, 0);
  for (auto _ : state) {
    if (!p.SaveToFile("C:\\bench\\saved.qvc", "bench", "bench", "bench")) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_TitleSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
