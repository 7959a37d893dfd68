// Opening a My Database list of 1,250 hits whose media files all moved into sub-folders of a
// "media" tree of 2,000 files, so that filling the list finds every one again and writes the
// list back; beside the floor: reading the list file and walking that tree once. Run by hand:
// bench_mydatabase [repeats].
#include "foundation/data/Compress.h"
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ModalHook.h"
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHits = 1250;
constexpr int kMediaFiles = 2000;
constexpr int kFolders = 40;  // media\gN\sub\ with 50 files each

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// File i goes to folder g(i % kFolders) and is an .mp4 when i divides by 5, else an .mp3: 45
// becomes media/g5/sub/m45.mp4 and 47 becomes media/g7/sub/m47.mp3. WriteList repeats the naming
// rule, so both must change together or the moved files can't be matched by name.
void MakeFiles(const std::string& hostProgram)
{
  for (int i = 0; i < kMediaFiles; ++i) {
    const int g = i % kFolders;
    const std::string dir = hostProgram + "/media/g" + std::to_string(g) + "/sub";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/m" + std::to_string(i) + (i % 5 == 0 ? ".mp4" : ".mp3")) << "x";
  }
}

// The list as it was saved before the media moved: every file directly below "old".
void WriteList(const AnsiString& file)
{
  TSearchedCards hits;
  for (int i = 0; i < kHits; ++i) {
    TPlayCardItem p;
    p.MainText = "hit " + IntToStr(i);
    p.StartPos = MakePos(1, 0);
    p.EndPos = MakePos(1, 500);
    p.TimeFormat = mtfTrackMilliseconds;
    // 7 and 2000 share no factor, so the 1,250 hits name 1,250 different files, and neighbouring
    // hits lie in different folders. Hit 300 gives 2100 % 2000, that is m100.mp4.
    const int m = (i * 7) % kMediaFiles;
    hits.Add(CardToLine(p), "hit", "(1) hit " + IntToStr(i), "DISC-1", "vcd\\d\\vcd.ini",
             "old\\m" + IntToStr(m) + (m % 5 == 0 ? ".mp4" : ".mp3"), "titles\\t.qvc", 0, 3, 0,
             1000);
  }
  hits.SaveToFile(file);
}

// Both parts are timed together, and the result is in seconds. It has to run on the list before
// the form repairs it, so that both measure the same input.
double Floor(const AnsiString& list)
{
  const auto t = Clock::now();
  TCompressStringList lines;
  lines.LoadFromFile(list);
  int files = 0;
  // A lambda can't call itself by name, so it is handed in as its own first parameter.
  auto walk = [&](auto& self, const AnsiString& folder) -> void {
    TSearchRec f;
    if (FindFirst(folder + "*", faAnyFile, f) != 0)
      return;
    do {
      // Following these two entries would walk the same folders without end.
      if (f.Name == "." || f.Name == "..")
        continue;
      if (f.Attr & faDirectory)
        self(self, folder + f.Name + "\\");
      else
        ++files;
    } while (FindNext(f) == 0);
    FindClose(f);
  };
  walk(walk, ExeDir() + "media\\");
  // A wrong count is only reported, and the time is still returned. It shows that the walk did not
  // see the tree MakeFiles made, or that the list was not read whole.
  if (files != kMediaFiles || lines.Count() != kHits)
    std::printf("floor saw %d files, %d lines\n", files, lines.Count());
  return Seconds(t);
}

}  // namespace

int main(int argc, char** argv)
{
  // An argument of 0 or one that is no number still gives one repeat. With none, floor and best
  // would keep their starting 1e9.
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  // The process number keeps two runs at the same time out of each other's folder, which is
  // deleted at the end.
  const std::string root =
      (std::filesystem::temp_directory_path() / ("orva-mydb-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(root + "/drive_c");
  setenv("ORVA_ROOT", root.c_str(), 1);
  // Qt picks its platform when the QApplication is made, so this must be set before it.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  Form1->CurrentDrive = 'C';
  // Each modal form is answered with 1 by the hook, so the run needs nobody at the screen.
  SetModalHook([](TCustomForm&) { return 1; });
  MakeFiles(root + "/drive_c/Orva");
  const AnsiString list = ExeDir() + "finds\\moved.qvf";
  ForceDirectories(ExeDir() + "finds");

  double floor = 1e9, best = 1e9;
  int playable = 0;
  for (int r = 0; r < repeats; ++r) {
    // Written anew for each repeat, since the fill below saves the repaired paths over it.
    // Otherwise only the first repeat would have anything to repair.
    WriteList(list);
    floor = std::min(floor, Floor(list));
    // The handle owns the window until the end of this pass, and f only borrows it. The clock
    // starts further down, so making the window is not counted.
    std::unique_ptr<ISearchWindow> handle = NewSearchWindow(Form1, Form1, nullptr);
    TFrmSearch* f = SearchFormOf(handle.get());
    const auto t = Clock::now();
    f->MyDbHits->LoadFromFile(list);
    f->LoadMyDbTree(f->MyDbHits, f->tvMyDataBase);
    // The fastest pass is kept, as for the floor, because other load on the machine can only add
    // time.
    best = std::min(best, Seconds(t));
    // Done after best is taken, so these extra steps don't count in it.
    if (r == 0) {
      // Where the time goes: the same fill with every path right, and the save alone.
      auto t2 = Clock::now();
      // The paths in MyDbHits were put right by the first fill, so the difference from that one is
      // the cost of the repair.
      f->LoadMyDbTree(f->MyDbHits, f->tvMyDataBase);
      std::printf("%-34s %8.3f s\n", "fill again, nothing to repair", Seconds(t2));
      t2 = Clock::now();
      int e = 0;
      // The count is printed beside the time and equals kHits only if every stored path now leads
      // to a file.
      for (int i = 0; i < f->MyDbHits->Count(); ++i)
        e += FileExists(ExeDir() + f->MyDbHits->GetMediaFile(i));
      std::printf("%-34s %8.3f s %d\n", "existence checks", Seconds(t2), e);
      t2 = Clock::now();
      // The nodes go into tvSearch, which leaves the filled tvMyDataBase alone for the count of
      // playable nodes below.
      f->tvSearch->Items()->BeginUpdate();
      for (int i = 0; i < f->MyDbHits->Count(); ++i)
        f->tvSearch->Items()->AddObject(nullptr, f->MyDbHits->GetCaption(i), nullptr);
      f->tvSearch->Items()->EndUpdate();
      std::printf("%-34s %8.3f s\n", "nodes alone", Seconds(t2));
      t2 = Clock::now();
      f->tvSearch->Items()->BeginUpdate();
      // Works on the nodes the step before has just added, so the two must stay in this order.
      for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
        n->SetImageIndex(4);
      f->tvSearch->Items()->EndUpdate();
      std::printf("%-34s %8.3f s\n", "their icons", Seconds(t2));
      t2 = Clock::now();
      for (int i = 0; i < f->MyDbHits->Count(); ++i)
        AbsolutePathFrom(f->MyDbHits->GetMediaFile(i), ExeDir());
      std::printf("%-34s %8.3f s\n", "absolute paths", Seconds(t2));
      t2 = Clock::now();
      // The stored paths are relative already, so each is first made absolute to give the call
      // real work.
      for (int i = 0; i < f->MyDbHits->Count(); ++i)
        RelativePathTo(ExeDir() + f->MyDbHits->GetMediaFile(i), ExeDir());
      std::printf("%-34s %8.3f s\n", "relative paths", Seconds(t2));
      t2 = Clock::now();
      f->MyDbHits->SaveToFile(list);
      std::printf("%-34s %8.3f s\n", "writing the list back", Seconds(t2));
    }
    // Reset in each pass, so the printed number is that of the last repeat and not a sum over all.
    playable = 0;
    for (TTreeNode* n = f->tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
      playable += f->IsPlayableNode(n);
  }
  std::printf("%-34s %8.3f s\n", "baseline: read list, walk media", floor);
  std::printf("%-34s %8.3f s  %d of %d found  %.2fx\n", "open list, repair every path", best,
              playable, kHits, best / floor);
  // The form goes while the QApplication still lives, and the folder is removed only after it.
  SetModalHook(nullptr);
  Form1->Free();
  std::filesystem::remove_all(root);
  return 0;
}
