// The search window searching every virtual disc, beside the floor of any search: reading and
// decoding the same title files without matching. The tree is made here with the title writer:
// ten virtual discs in two racks, 2,000 titles of 150 phrases in folders of 50, one folder below
// "my titles" and one marked for the search. The real window runs each search offscreen, its tree
// and progress window included, and answers Yes when it passes 100 hits. Last, the time from a
// Cancel to the scan's stop. Run by hand: bench_search [repeats].
#include "BenchRoot.h"
#include "foundation/data/Compress.h"
#include "mainwindow/PlayU.h"
#include "foundation/data/DataFile.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/text/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDiscs = 10;
constexpr int kTitlesPerDisc = 200;
constexpr int kPhrases = 150;
constexpr int kFolderSize = 50;

std::vector<AnsiString> g_titles;

AnsiString DiscCode(int d) { return "BENCH-" + IntToStr(d); }
AnsiString DiscFolder(int d) { return AnsiString(d < 5 ? "rackA" : "rackB") + "\\disc" + IntToStr(d); }

const char* const kWords[] = {"the", "a", "station", "train", "morning", "friend", "book",
                              "went", "see", "you", "tomorrow", "river", "city", "lesson"};

void MakeTree()
{
  const AnsiString program = ExeDir();
  int n = 0;
  for (int d = 0; d < kDiscs; ++d) {
    const AnsiString disc = program + "vcd\\" + DiscFolder(d) + "\\";
    ForceDirectories(disc);
    {
      TDataFile ini(disc + "vcd.ini");
      ini.WriteString("system", "code", DiscCode(d));
      ini.WriteString("files", "600000", "vcd\\" + DiscFolder(d) + "\\voice.wav");
      ini.SaveToFile(disc + "vcd.ini");
    }
    WriteFileAtomic(disc + "voice.wav", "RIFF");
    const AnsiString titles = DiscTitlesFolder(program, DiscCode(d));
    for (int t = 0; t < kTitlesPerDisc; ++t, ++n) {
      AnsiString folder = titles + "part" + IntToStr(t / kFolderSize) + "\\";
      if (d == 3 && t / kFolderSize == 1)
        folder = titles + "my titles\\part1\\";
      ForceDirectories(folder);
      TPlayPackage pkg;
      pkg.TimeFormat = mtfTrackMilliseconds;
      pkg.SetHeaderValue("VolFileTitle", "Lesson " + IntToStr(n));
      pkg.SetHeaderValue("VolSerialNum", DiscCode(d));
      for (int i = 0; i < kPhrases; ++i) {
        AnsiString main;
        for (int w = 0; w < 8; ++w)
          main += AnsiString(w ? " " : "") + kWords[(n * 7 + i * 3 + w * 5) % 14];
        main += ".";
        // A rare word in one phrase of every 40th title, and the forms of "go" here and there.
        if (i == 7 && n % 40 == 0)
          main += " zephyr";
        if (i % 50 == 3)
          main += (i / 50) % 2 ? " goes" : " gone";
        pkg.Cards.Add(main, "これは" + IntToStr(i) + "番目の文です。駅で会いましょう。", "TAG=Ann",
                      "", MakePos(1, i * 2000), MakePos(1, i * 2000 + 1500), mtfTrackMilliseconds,
                      mtVirtualCD, "", 0);
      }
      const AnsiString file = folder + "t" + IntToStr(n) + ".qvc";
      pkg.SaveToFile(file, "bench", "", "");
      g_titles.push_back(file);
    }
    if (d == 7)
      FileSetAttr(ExcludeTrailingBackslash(titles + "part2"), faDirectory | faArchive);
  }
  TCompressStringList lexivo;
  lexivo.Add("go\tes,went,gone,1ing,ne");
  lexivo.SaveToFile(program + "Lexivo.dat");
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ReadAll()
{
  const auto start = Clock::now();
  for (const AnsiString& f : g_titles) {
    TPlayPackage pkg;
    pkg.LoadFromFile(f, true, 0);
  }
  return Seconds(Clock::now() - start);
}

struct TRun {
  const char* name;
  AnsiString word1;
  int cond1;
  AnsiString word2;
  int cond2;
  bool orMode;
};

// Runs one search in a fresh window over all works; its time and hit count.
double RunSearch(const TRun& run, int& hits)
{
  std::unique_ptr<ISearchWindow> handle = NewSearchWindow(Form1, Form1, nullptr);
  TFrmSearch* f = SearchFormOf(handle.get());
  f->SetOpenMode(3);
  f->SetCurrentDisc(DiscCode(0));
  f->CollectAvailableDiscs();
  f->SetWords(run.word1, run.word2);
  TSearchConditions c;
  c.Cond1 = run.cond1;
  c.Cond2 = run.cond2;
  c.InMainText = c.InSubText = true;
  c.InComment = c.InTag = c.InTack = false;
  c.SearchMode = 1;
  f->SetConditions(c);
  (run.orMode ? f->rbIFOr : f->rbIFAnd)->SetChecked(true);
  const auto start = Clock::now();
  f->acGrepSearchExecute(f->acGrepSearch);
  const double s = Seconds(Clock::now() - start);
  hits = f->SearchHits->Count();
  return s;
}

}  // namespace

int main(int argc, char** argv)
{
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string root = MakeBenchRoot();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  MakeTree();
  Form1->Lexivo->SetDicFileName(ExeDir() + "Lexivo.dat");
  Form1->DiscSerial = DiscCode(0);
  Form1->DiscFolder = DiscFolder(0);
  Form1->CurrentDrive = 'C';
  Form1->CurrentDriveState = dsVirtualCD;
  // The user's answers: all discs when asked how far, Yes at 100 hits, OK to any note.
  SetModalHook([](TCustomForm& form) {
    if (TComponent* all = form.FindComponent("CheckBox1")) {
      static_cast<TRadioButton*>(all)->SetChecked(true);
      return 1;
    }
    return 6;  // mrYes, also closing a note
  });

  std::printf("tree: %d titles of %d phrases on %d discs\n", static_cast<int>(g_titles.size()),
              kPhrases, kDiscs);
  const TRun runs[] = {
      {"rare word, contains", "zephyr", 0, "", 0, false},
      {"rare word, whole word", "zephyr", 1, "", 0, false},
      {"inflected forms of go", "go", 8, "", 0, false},
      {"Japanese word", "駅", 0, "", 0, false},
      {"two words, OR", "zephyr", 1, "gone", 1, true},
      {"no hit", "xylophone", 1, "", 0, false},
  };
  double floor = 1e9;
  for (int r = 0; r < repeats; ++r)
    floor = std::min(floor, ReadAll());
  std::printf("%-28s %8.3f s\n", "baseline: read and decode", floor);
  for (const TRun& run : runs) {
    double best = 1e9;
    int hits = 0;
    for (int r = 0; r < repeats; ++r)
      best = std::min(best, RunSearch(run, hits));
    std::printf("%-28s %8.3f s  %5d hits  %.2fx\n", run.name, best, hits, best / floor);
  }

  // Cancel a tenth of a second into a search that finds nothing: how long until the scan stops.
  {
    std::unique_ptr<ISearchWindow> handle = NewSearchWindow(Form1, Form1, nullptr);
    TFrmSearch* f = SearchFormOf(handle.get());
    f->SetOpenMode(3);
    f->SetCurrentDisc(DiscCode(0));
    f->SetWords("xylophone", "");
    // The click arrives as a host event, so the time it waits for the window's next message
    // step counts too: from the moment it was due to the stop, and from its handling.
    const unsigned due = GetTickCount() + 100;
    QTimer::singleShot(100, [f] { f->acGrepCancelExecute(nullptr); });
    f->acGrepSearchExecute(f->acGrepSearch);
    const unsigned stopped = GetTickCount();
    if (f->CancelAskedTick == 0)
      std::printf("%-28s the search ended before it\n", "cancel to stop");
    else
      std::printf("%-28s %8u ms (%u ms after its handling)\n", "cancel to stop", stopped - due,
                  stopped - f->CancelAskedTick);
  }
  SetModalHook(nullptr);
  Form1->Free();
  std::filesystem::remove_all(root);
  return 0;
}
