// Writing the settings file back when the main window closes, beside writing one changed key of
// the same file: the close writes every key of its section and the title history, and should
// cost little more than one key, since the file is read and written once.
#include "mainwindow/PlayU.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayTitles.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

void WriteOneKey(benchmark::State& state)
{
  TIniFile ini(DataDir() + "Play.ini");
  int i = 0;
  for (auto _ : state)
    ini.WriteString("Orva", "Left", IntToStr(100 + (i++ & 1)));
}
BENCHMARK(WriteOneKey)->Unit(benchmark::kMicrosecond);

void WriteSettingsAtClose(benchmark::State& state)
{
  for (auto _ : state)
    Form1->WriteSettings();
}
BENCHMARK(WriteSettingsAtClose)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
  const std::string root =
      (std::filesystem::temp_directory_path() / ("orva-bench-" + std::to_string(getpid())))
          .string();
  setenv("ORVA_ROOT", root.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  // A settings file as a user's looks after a while: a full title history.
  for (int i = 0; i < 26; ++i)
    Form1->TitleHistory->AddCommaText("--Virtual CD--,DISC" + IntToStr(i) + ",name,titles\\t" +
                                      IntToStr(i) + ".qvc");
  Form1->WriteSettings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Form1->Free();
  std::filesystem::remove_all(root);
  return 0;
}
