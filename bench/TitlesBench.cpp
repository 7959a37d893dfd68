// The title list and opening a title in the main window, beside the package's reader alone:
// scanning a folder of 500 titles of 200 phrases against reading the same 500 files, and opening
// a 10,000-phrase title into the window against reading it.
#include "BenchRoot.h"
#include "foundation/data/Consts.h"
#include "mainwindow/PlayU.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalHook.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Written into the header of each title MakeTitle makes and set as the window's DiscSerial in
// main, so the two agree.
const char* const kDisc = "BENCH001";
// Ends in a backslash, because the benchmarks append the file name to it directly.
AnsiString g_folder;
AnsiString g_big;

// Phrase positions step by 100 and end 90 later, so phrase 3 runs from 300 to 390 and neighbours
// never overlap; DRS goes round from 0 to 99. A failed save aborts the run, since timings over
// missing titles would mean nothing.
void MakeTitle(const AnsiString& file, int phrases, int n)
{
  TPlayPackage pkg;
  pkg.Header.Add("VolFileTitle=｜会話｜ Lesson " + IntToStr(n));
  pkg.Header.Add("VolDate=2025/04/01 10:00:00");
  pkg.Header.Add("iAttribute=  TS     ");
  pkg.Header.Add("BacMus=Off");
  pkg.Header.Add("VolSerialNum=" + AnsiString(kDisc));
  for (int i = 0; i < phrases; ++i)
    pkg.Cards.Add("This is sentence number " + IntToStr(i) + " of the lesson.",
                  "これはレッスンの" + IntToStr(i) + "番目の文です。",
                  "DCT=1,DRS=" + IntToStr(i % 100), "", i * 100, i * 100 + 90, 0, 0, "", 0);
  if (!pkg.SaveToFile(file, "bench", "", "")) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    std::abort();
  }
}

void ReadFiveHundred(benchmark::State& state)
{
  // One pass reads t0.qvc to t499.qvc, so the reported time is for the whole set and can be set
  // against one pass of ScanFiveHundred.
  for (auto _ : state)
    for (int i = 0; i < 500; ++i) {
      TPlayPackage pkg;
      benchmark::DoNotOptimize(
          pkg.LoadFromFile(g_folder + "t" + IntToStr(i) + ".qvc", false, dsVirtualCD));
    }
}
BENCHMARK(ReadFiveHundred)->Unit(benchmark::kMillisecond);

void ScanFiveHundred(benchmark::State& state)
{
  for (auto _ : state) {
    // Emptied before each scan, so that no pass starts with the folder of the pass before it still
    // recorded.
    Form1->TitleListFolder.clear();
    Form1->LoadTitleList(g_folder);
  }
}
BENCHMARK(ScanFiveHundred)->Unit(benchmark::kMillisecond);

void ReadBigTitle(benchmark::State& state)
{
  for (auto _ : state) {
    TPlayPackage pkg;
    benchmark::DoNotOptimize(pkg.LoadFromFile(g_big, true, dsVirtualCD));
  }
}
BENCHMARK(ReadBigTitle)->Unit(benchmark::kMillisecond);

void OpenBigTitle(benchmark::State& state)
{
  for (auto _ : state) {
    // Emptied first, so each pass opens the title with no current file instead of the one set at
    // the end of the last pass.
    Form1->SetCurrentTitleFile("");
    Form1->OpenTitle(g_big, true);
    Form1->SetCurrentTitleFile(g_big);
  }
}
BENCHMARK(OpenBigTitle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  const std::string root = MakeBenchRoot();
  // Must come before QApplication is made, which picks its platform then; offscreen needs no
  // display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  Form1->FormActivate(Form1);
  g_folder = ExeDir() + "titles\\bench\\";
  ForceDirectories(g_folder);
  for (int i = 0; i < 500; ++i)
    MakeTitle(g_folder + "t" + IntToStr(i) + ".qvc", 200, i);
  g_big = ExeDir() + "big\\big.qvc";
  ForceDirectories(ExeDir() + "big");
  MakeTitle(g_big, 10000, 0);
  // Puts the window by hand on a virtual disc being read: the serial matches the titles' headers,
  // and the drive state is the one the plain readers pass.
  Form1->DiscSerial = kDisc;
  Form1->DiscTitleDir = ExeDir() + "titles\\bench";
  Form1->CurrentDrive = 'C';
  Form1->CurrentDriveState = dsVirtualCD;
  Form1->SetDataState(dstDiscRead);
  // A bench has no user: any question is a fault of the set-up, shown and answered No.
  SetModalHook([](TCustomForm& form) {
    TComponent* message = form.FindComponent("Message");
    std::fprintf(stderr, "modal: %s %s\n", ToUtf8(form.Caption()).c_str(),
                 message ? ToUtf8(static_cast<TControl*>(message)->Text()).c_str() : "");
    return 7;  // mrNo
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The form goes while the application object still lives, and before the folder holding its
  // titles is removed.
  Form1->Free();
  std::filesystem::remove_all(root);
  return 0;
}
