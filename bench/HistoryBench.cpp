// The learning history over a learner's disc folder of 300 result files (100 titles in three
// exercise kinds, 200 phrases each): listing them all with their figures, grades and order beside
// reading the same files as titles; a new history handle and one file's figures beside reading
// that file alone.
#include "BenchRoot.h"
#include "foundation/data/Consts.h"
#include "launcher/DicUser.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalHook.h"
#include "support/FakeSeams.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kDisc = "BENCH001";
std::vector<AnsiString> g_files;
TFakeMainWindow* g_main = nullptr;

void MakeResult(const AnsiString& file, int n)
{
  TPlayPackage pkg;
  pkg.Header.Add("FileType=AudioCDDictate");
  pkg.Header.Add("VolFileTitle=Lesson " + IntToStr(n));
  pkg.Header.Add("VolSerialNum=" + AnsiString(kDisc));
  for (int i = 0; i < 200; ++i)
    pkg.Cards.Add("This is sentence number " + IntToStr(i) + " of the lesson.",
                  "これはレッスンの" + IntToStr(i) + "番目の文です。",
                  i % 3 ? "DCT=" + IntToStr(1 + i % 4) + ",DRS=" + IntToStr(i % 100) : AnsiString(),
                  "", i * 100, i * 100 + 90, 0, 0, "", 0);
  if (!pkg.SaveToFile(file, "bench", "", "")) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    std::abort();
  }
}

void ReadThreeHundred(benchmark::State& state)
{
  for (auto _ : state)
    for (const AnsiString& file : g_files) {
      TPlayPackage pkg;
      benchmark::DoNotOptimize(pkg.LoadFromFile(file, false, 0));
    }
}
BENCHMARK(ReadThreeHundred)->Unit(benchmark::kMillisecond);

void ListThreeHundred(benchmark::State& state)
{
  for (auto _ : state) {
    std::unique_ptr<ILearningHistory> history = NewLearningHistory(nullptr, g_main);
    history->SetUsingMode(umGakushuRireki);
    history->SetLearner("Taro");
    if (DicUserFormOf(history.get())->lvDicFiles->Items()->Count() != 300)
      std::abort();
  }
}
BENCHMARK(ListThreeHundred)->Unit(benchmark::kMillisecond);

void ReadOne(benchmark::State& state)
{
  for (auto _ : state) {
    TPlayPackage pkg;
    benchmark::DoNotOptimize(pkg.LoadFromFile(g_files[0], false, 0));
  }
}
BENCHMARK(ReadOne)->Unit(benchmark::kMicrosecond);

void NewHistoryAndStatsOfOne(benchmark::State& state)
{
  for (auto _ : state) {
    std::unique_ptr<ILearningHistory> history = NewLearningHistory(nullptr, g_main);
    benchmark::DoNotOptimize(history->GetHistoryStats(g_files[0]));
  }
}
BENCHMARK(NewHistoryAndStatsOfOne)->Unit(benchmark::kMicrosecond);

// The two comparisons measured in turns, each pass taking the least time of many rounds, so that
// the load of a shared machine falls on both sides alike.
template <class A, class B>
double LeastRatio(A a, B b, int rounds)
{
  using clock = std::chrono::steady_clock;
  double bestA = 1e99, bestB = 1e99;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = clock::now();
    a();
    auto t1 = clock::now();
    b();
    auto t2 = clock::now();
    bestA = std::min(bestA, std::chrono::duration<double, std::micro>(t1 - t0).count());
    bestB = std::min(bestB, std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  std::printf("  %.0f us against %.0f us: %.2f\n", bestB, bestA, bestB / bestA);
  return bestB / bestA;
}

void PrintRatios(int rounds)
{
  std::printf("Listing 300 result files against reading them as titles (at most 1.5):\n");
  LeastRatio(
      [] {
        for (const AnsiString& file : g_files) {
          TPlayPackage pkg;
          benchmark::DoNotOptimize(pkg.LoadFromFile(file, false, 0));
        }
      },
      [] {
        std::unique_ptr<ILearningHistory> history = NewLearningHistory(nullptr, g_main);
        history->SetUsingMode(umGakushuRireki);
        history->SetLearner("Taro");
      },
      rounds);
  std::printf("A history handle and one file's figures against reading the file (at most 1.2):\n");
  LeastRatio(
      [] {
        TPlayPackage pkg;
        benchmark::DoNotOptimize(pkg.LoadFromFile(g_files[0], false, 0));
      },
      [] {
        std::unique_ptr<ILearningHistory> history = NewLearningHistory(nullptr, g_main);
        benchmark::DoNotOptimize(history->GetHistoryStats(g_files[0]));
      },
      rounds * 50);
}

}  // namespace

int main(int argc, char** argv)
{
  const std::string root = MakeBenchRoot();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  TFakeMainWindow main;
  main.DiscCode = kDisc;
  g_main = &main;
  const AnsiString folder = LearnerDiscFolder("Taro", kDisc);
  ForceDirectories(folder);
  const TUsingMode kinds[] = {umDictation, umTranslate, umWordJE};
  for (int t = 0; t < 100; ++t)
    for (TUsingMode kind : kinds) {
      g_files.push_back(folder + "lesson" + IntToStr(t) + ResultExtensionOfMode(kind));
      MakeResult(g_files.back(), t);
    }
  // A bench has no user: any question is a fault of the set-up, shown and answered No.
  SetModalHook([](TCustomForm& form) {
    std::fprintf(stderr, "modal: %s\n", form.Name().c_str());
    return 7;  // mrNo
  });
  // With the short run of the tests a few rounds only check that it runs.
  bool quick = false;
  for (int i = 1; i < argc; ++i)
    quick = quick || std::string(argv[i]).rfind("--benchmark_min_time", 0) == 0;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatios(quick ? 2 : 20);
  std::filesystem::remove_all(root);
  return 0;
}
