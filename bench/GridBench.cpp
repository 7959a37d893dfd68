// The monitor's grid page with a title of 10,000 phrases: filling the grid (FillGridList) and its
// first paint, beside opening the same title from its file in the same run; then 200 follow ticks
// (the grid timer's work: the playing row selected and scrolled to, and the paint that follows),
// and 200 more with each phrase's texts shown before, as during playback.
// Built with -DORVA_BUILD_BENCH=ON; run under Xvfb:  bench_grid [rounds]
#include "monitor/dlgMonitorU.h"

#include "foundation/text/Strings.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Grids.h"
#include "seams/IMainWindow.h"
#include "support/FakeSeams.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;
const char* const kFile = "C:\\bench\\grid.qvc";

double Ms(Steady::time_point from)
{
  return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
}

// The time this thread ran, which the other programs of a busy machine do not stretch.
double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p)
{
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p / 100 * v.size()))];
}

void MakeTitle()
{
  const std::string root = (std::filesystem::temp_directory_path() / "orva-grid-bench").string();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/drive_c");
  setenv("ORVA_ROOT", root.c_str(), 1);
  const std::vector<std::string> english = {
      "the", "station",  "ticket",  "morning",    "please",      "would", "like", "a",
      "to",  "tomorrow", "weather", "restaurant", "reservation", "is",    "you",  "it"};
  const std::vector<std::string> japanese = {
      "駅", "切符", "明日", "天気", "予約", "です", "ください", "は", "を", "に", "お願いします"};
  std::mt19937 rng(7);
  TPlayPackage p;
  p.TimeFormat = mtfTrackMilliseconds;
  p.Header.Add("VolFileTitle=Grid bench");
  p.Header.Add("VolSerialNum=12AB-34CD");
  int t = 0;
  for (int i = 0; i < 10000; ++i) {
    std::string en = "Phrase";
    for (int n = 4 + static_cast<int>(rng() % 20); n > 0; --n)
      en += " " + english[rng() % english.size()];
    std::string ja;
    for (int n = 3 + static_cast<int>(rng() % 10); n > 0; --n)
      ja += japanese[rng() % japanese.size()];
    const int len = 800 + static_cast<int>(rng() % 3000);
    TPlayCardItem c;
    c.MainText = en + ".";
    c.SubText = ja + "。";
    c.StartPos = MakePos(1 + t / 3000000, t % 3000000);
    c.EndPos = MakePos(1 + t / 3000000, t % 3000000 + len);
    c.TimeFormat = mtfTrackMilliseconds;
    p.Cards.AddRec(c);
    t += len + 200;
  }
  if (!p.SaveToFile(kFile, "bench", "", ""))
    std::abort();
}

// The main window as the grid page sees it: the fake's neutral answers, with the package, the
// selected row and the grid mode of this run.
class TBenchMain : public TFakeMainWindow {
public:
  TBenchMain()
  {
    PlaySourceValue = 2;
    UsingModeValue = 1;
    GridMode = true;
    HasSubText = true;
  }
  int Row = 0;
  int SelectedPhraseRow() const override { return Row; }
  void SelectPhraseRow(int Index, bool) override { Row = Index; }
  int SelectedPlayOrderRow() const override { return Row; }
  AnsiString ComposeSubText(const TPlayCardItem& Item, const AnsiString&) override
  {
    return Item.SubText;
  }
};

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  MakeTitle();

  std::vector<double> open, fill;
  TPlayPackage package;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Steady::now();
    TPlayPackage p;
    if (!p.LoadFromFile(kFile, false, 0) || p.Cards.Count() != 10000)
      return 1;
    open.push_back(Ms(t0));
  }
  package.LoadFromFile(kFile, false, 0);

  TBenchMain main;
  main.Package = &package;
  TdlgMonitor* mon = new TdlgMonitor(nullptr);
  mon->MainWindow = &main;
  mon->ShowForm();
  mon->MonitorMode = moGridLists;
  mon->pcTopMonitor->SetActivePage(mon->tsGlidLists);
  QApplication::processEvents();
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Steady::now();
    mon->FillGridList();
    mon->StringGrid1->SetTopRow(0);
    mon->StringGrid1->Widget()->repaint();
    QApplication::processEvents();
    fill.push_back(Ms(t0));
  }
  std::printf("open title  ms: median=%.1f\n", Percentile(open, 50));
  std::printf("fill + paint ms: median=%.1f  (%.2fx opening)\n", Percentile(fill, 50),
              Percentile(fill, 50) / Percentile(open, 50));

  std::vector<double> ticks, cpu;
  for (int r = 0; r < 200; ++r) {
    main.Row = 100 + r;
    const auto t0 = Steady::now();
    const double c0 = CpuMs();
    mon->SelectGridRow(main.Row);
    QApplication::processEvents();
    ticks.push_back(Ms(t0));
    cpu.push_back(CpuMs() - c0);
  }
  std::printf("follow tick ms: median=%.3f p99=%.3f worst=%.3f\n", Percentile(ticks, 50),
              Percentile(ticks, 99), *std::max_element(ticks.begin(), ticks.end()));
  std::printf("  its cpu ms: median=%.3f p99=%.3f worst=%.3f\n", Percentile(cpu, 50),
              Percentile(cpu, 99), *std::max_element(cpu.begin(), cpu.end()));

  // During playback the phrase's texts and picture are already shown when the grid follows:
  // the same ticks on further rows, each after the phrase was shown as the player shows it.
  ticks.clear();
  cpu.clear();
  for (int r = 0; r < 200; ++r) {
    main.Row = 400 + r;
    const TPlayCardItem item = package.Cards.Item(main.Row);
    mon->ShowSubText(item.SubText);
    mon->SetItemData(item.DataText);
    mon->ShowPicture(item.Picture);
    mon->ShowMainText(item.MainText);
    QApplication::processEvents();
    const auto t0 = Steady::now();
    const double c0 = CpuMs();
    mon->SelectGridRow(main.Row);
    QApplication::processEvents();
    ticks.push_back(Ms(t0));
    cpu.push_back(CpuMs() - c0);
  }
  std::printf("follow tick, texts shown before, ms: median=%.3f p99=%.3f worst=%.3f\n",
              Percentile(ticks, 50), Percentile(ticks, 99),
              *std::max_element(ticks.begin(), ticks.end()));
  std::printf("  its cpu ms: median=%.3f p99=%.3f worst=%.3f\n", Percentile(cpu, 50),
              Percentile(cpu, 99), *std::max_element(cpu.begin(), cpu.end()));
  delete mon;
  return 0;
}
