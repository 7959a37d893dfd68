// Opening the launcher on a disc of 300 titles with four exercise columns and a learner who has a
// result file in every cell, beside the floor: reading and decoding the same title and result
// files as title packages. Opening counts reading contents.dat, selecting the learner, every
// row's cells and the summary charts, and the first paint of the window. Also a repeated showing
// (the rows refreshed for the same learner, then painted) and one wheel step. The parts of opening
// (window made, contents read into rows, learner's cells, shown, painted) are printed each at its
// best over the repeats. Offscreen unless QT_QPA_PLATFORM says otherwise (under Xvfb:
// QT_QPA_PLATFORM=xcb DISPLAY=:N). Run by hand: bench_launcher [repeats].
#include "BenchRoot.h"
#include "foundation/data/Compress.h"
#include "launcher/ContentsTable.h"
#include "launcher/Launcher.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ModalHook.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTitles = 300;
constexpr int kPhrases = 40;
const TUsingMode kModes[4] = {umDictation, umTranslate, umGojun, umSaiteki};

std::vector<AnsiString> g_files;  // every title and result file, for the floor

AnsiString Titles() { return ExeDir() + "titles\\B\\BENCH\\"; }
AnsiString Contents() { return ExeDir() + "vcd\\bench"; }
AnsiString LearnerDisc() { return DataDir() + "dic\\taro\\BENCH"; }

double Seconds(Clock::time_point since)
{
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void MakeDisc()
{
  ForceDirectories(Titles());
  ForceDirectories(Contents());
  ForceDirectories(LearnerDisc());
  TCompressStringList contents;
  for (const char* l : {"[main]", "title=Bench", "[usingmode]", "1=.qvc", "2=umDictation",
                        "3=umTranslate", "4=umGojun", "5=umSaiteki"})
    contents.Add(l);
  for (int n = 1; n <= kTitles; ++n) {
    const AnsiString name = "t" + IntToStr(n) + ".qvc";
    TPlayPackage pkg;
    pkg.SetHeaderValue("VolFileTitle", "L" + IntToStr(n) + "｜level " + IntToStr(n % 3) +
                                           "｜Lesson " + IntToStr(n));
    pkg.SetHeaderValue("VolSerialNum", "BENCH");
    for (int i = 0; i < kPhrases; ++i)
      pkg.Cards.Add("Phrase " + IntToStr(i) + " of lesson " + IntToStr(n), "訳", "", "", i * 1000,
                    i * 1000 + 900, 2, 3, "", 0);
    pkg.SaveToFile(Titles() + name, "Orva", "Orva", "");
    g_files.push_back(Titles() + name);
    // The learner's result file of every cell: the title under the mode's extension.
    for (TUsingMode mode : kModes) {
      const AnsiString result =
          LearnerDisc() + "\\" + ChangeFileExt(name, ExtOfUsingMode(mode));
      CopyFile(Titles() + name, result, false);
      g_files.push_back(result);
    }
    contents.Add("[" + TitleSectionName(n) + "]");
    contents.Add("srcfile=" + name);
  }
  contents.SaveToFile(Contents() + "\\contents.dat");
}

double ReadAll()
{
  const auto t0 = Clock::now();
  for (const AnsiString& f : g_files) {
    TPlayPackage pkg;
    pkg.LoadFromFile(f, false, 0);
  }
  return Seconds(t0);
}

}  // namespace

int main(int argc, char** argv)
{
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string root = MakeBenchRoot();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  SetModalHook([](TCustomForm&) { return 1; });
  MakeDisc();
  std::printf("disc: %d titles, 4 exercise columns, %d files\n", kTitles,
              static_cast<int>(g_files.size()));

  double floor = 1e9, open = 1e9, again = 1e9, wheel = 1e9;
  // The parts of opening, each its best over the repeats, to tell where the time goes.
  double made = 1e9, loaded = 1e9, learned = 1e9, shown = 1e9, painted = 1e9;
  for (int r = 0; r < repeats; ++r) {
    floor = std::min(floor, ReadAll());
    auto t0 = Clock::now();
    std::unique_ptr<ILauncher> handle = NewLauncher(nullptr, nullptr);
    TfrmContentsTable* f = LauncherFormOf(handle.get());
    made = std::min(made, Seconds(t0));
    f->SelectRow(-1);
    f->SetDiscCode("BENCH");
    f->SetTitlesFolder(Titles());
    const auto tLoad = Clock::now();
    f->LoadContents(Contents());
    const double load = Seconds(tLoad);
    loaded = std::min(loaded, load);
    const auto tLearner = Clock::now();
    f->SetLearnerRoot(DataDir() + "dic");
    const double learner = Seconds(tLearner);
    learned = std::min(learned, learner);
    if (r == 0)
      std::printf("  contents %.3f s, learner and cells %.3f s\n", load, learner);
    const auto tShow = Clock::now();
    f->ShowForm();
    shown = std::min(shown, Seconds(tShow));
    const auto tPaint = Clock::now();
    f->Repaint();
    Application->ProcessMessages();
    painted = std::min(painted, Seconds(tPaint));
    open = std::min(open, Seconds(t0));

    t0 = Clock::now();
    f->RefreshHistory(LearnerDisc());
    f->Repaint();
    Application->ProcessMessages();
    again = std::min(again, Seconds(t0));

    t0 = Clock::now();
    bool handled = false;
    f->FormMouseWheelDown(f, TShiftState(), TPoint(), handled);
    f->Repaint();
    Application->ProcessMessages();
    wheel = std::min(wheel, Seconds(t0));
    f->Hide();
    handle.reset();
  }
  std::printf("%-40s %8.3f s\n", "floor: read and decode the files", floor);
  std::printf("%-40s %8.3f s  (%.2fx the floor)\n", "launcher opened and painted", open,
              open / floor);
  std::printf("  best parts: made %.3f, contents %.3f, learner and cells %.3f, shown %.3f, painted %.3f s\n",
              made, loaded, learned, shown, painted);
  std::printf("%-40s %8.3f s\n", "repeated showing (refresh and paint)", again);
  std::printf("%-40s %8.3f s\n", "one wheel step and paint", wheel);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return 0;
}
