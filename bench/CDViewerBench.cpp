// The CD viewer's track list of a large virtual disc: the processor time of one reload of the list
// per track, for discs of 1,000 to 16,000 tracks whose PlayCDs.ini names every other track (the
// others take their titles from the description). A flat column is a list that grows with the
// disc, not with its square. Run by hand: bench_cdviewer [largest disc, 16000]; the tests run it
// on small discs once.
#include "BenchRoot.h"

#include "foundation/data/DataFile.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "support/FakeSeams.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <time.h>
#include <vector>

namespace {

double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A disc of Count tracks, file k on track k; its vcd.ini.
AnsiString MakeDisc(const AnsiString& Folder, const AnsiString& Code, int Count)
{
  ForceDirectories(Folder);
  TDataFile* data = new TDataFile(Folder + "\\vcd.ini");
  data->Clear();
  data->Add("[system]");
  data->Add("code=" + Code);
  data->Add("[files]");
  for (int k = 1; k <= Count; ++k)
    data->Add("61000=vcd\\t" + IntToStr(k) + ".wav");
  data->Add("[tracks]");
  for (int k = 1; k <= Count; ++k)
    data->Add(IntToStr(k) + "=" + IntToStr(k));
  data->Add("[titles]");
  for (int k = 1; k <= Count; ++k)
    data->Add(IntToStr(k) + "=file " + IntToStr(k));
  data->SaveAndFree();
  const AnsiString playCds = DiscTitlesFolder(ExeDir(), Code) + "PlayCDs.ini";
  ForceDirectories(ExtractFileDir(playCds));
  std::string ini = "[" + Code + "]\r\n";
  for (int k = 1; k <= Count; k += 2)
    ini += Format("Track%.2d=named %d\r\n", {k, k});
  std::ofstream(HostPath(playCds), std::ios::binary) << ini;
  return Folder + "\\vcd.ini";
}

}  // namespace

int main(int argc, char** argv)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string root = MakeBenchRoot();
  QApplication app(argc, argv);
  const int largest = argc > 1 ? std::max(16, std::atoi(argv[1])) : 16000;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  main.PlayerFolder = ExeDir();
  main.VirtualCDFolder = ExeDir() + "vcd\\";
  main.LocateMedia = [](const AnsiString&, AnsiString&) { return false; };
  std::unique_ptr<TdgItemFilter> viewer(NewForm<TdgItemFilter>(nullptr, &main, &monitor));

  std::printf("%-10s %14s %16s\n", "tracks", "reload ms", "us per track");
  int failed = 0;
  for (int count = largest / 16; count <= largest; count *= 4) {
    const AnsiString disc = MakeDisc(ExeDir() + "vcd\\d" + IntToStr(count), "B-" + IntToStr(count), count);
    viewer->CurrentVcdIni = disc;
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
      const double start = CpuMs();
      viewer->LoadTracks(-1, true);
      best = std::min(best, CpuMs() - start);
      if (viewer->lvWaveFiles->Items()->Count() != count)
        ++failed;
    }
    std::printf("%-10d %14.1f %16.2f\n", count, best, best * 1000.0 / count);
  }
  viewer.reset();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return failed == 0 ? 0 : 1;
}
