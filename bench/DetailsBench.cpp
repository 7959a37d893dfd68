// The details page of the learning history over one disc on which 30 learners have 100 result
// files each (25 titles in four exercise kinds, 60 phrases each, with records and a few memos):
// collecting them all with the filters filled and the first title's rows shown, beside the floor
// of reading the same 3,000 files as title packages in the same run. Offscreen unless
// QT_QPA_PLATFORM says otherwise. Run by hand: bench_details [repeats].
#include "BenchRoot.h"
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

const char* const kDisc = "BENCH002";
constexpr int kLearners = 30;
constexpr int kTitles = 25;
constexpr int kPhrases = 60;
// 30 learners with 25 titles in these four modes make the 3,000 files.
const TUsingMode kModes[4] = {umDictation, umTranslate, umGojun, umHojuw};

// Filled by MakeDisc and read back by ReadAll, so the floor covers exactly the files written for
// the page.
std::vector<AnsiString> g_files;

double Seconds(Clock::time_point since)
{
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void MakeDisc()
{
  for (int l = 0; l < kLearners; ++l) {
    const AnsiString learner = "learner" + IntToStr(l);
    const AnsiString folder = LearnerDiscFolder(learner, kDisc);
    ForceDirectories(folder);
    for (int t = 0; t < kTitles; ++t)
      for (TUsingMode mode : kModes) {
        TPlayPackage pkg;
        pkg.Header.Add("FileType=AudioCDDictate");
        pkg.Header.Add("Parent=titles\\lesson" + IntToStr(t) + ".qvc");
        pkg.Header.Add("VolFileTitle=Lesson " + IntToStr(t));
        pkg.Header.Add("VolSerialNum=" + AnsiString(kDisc));
        for (int i = 0; i < kPhrases; ++i) {
          AnsiString tags;
          // A quarter of the phrases, those where i + l is a multiple of 4, get no record. For
          // learner 2, phrase 5 the sum is 7, which gives DCT=2 and DRS=(35 + 26) % 101 = 61.
          if ((i + l) % 4)
            tags = "DCT=" + IntToStr(1 + (i + l) % 3) + ",DRS=" + IntToStr((i * 7 + l * 13) % 101);
          // Three or four phrases of a file get a memo. As the text depends on l % 5, the 30
          // learners share five different answers, six learners to each.
          if ((i + l) % 17 == 0)
            tags += ",MEM=answer" + IntToStr(l % 5);
          pkg.Cards.Add("This is sentence number " + IntToStr(i) + " of the lesson.",
                        "これはレッスンの" + IntToStr(i) + "番目の文です。", tags, "", i * 1000,
                        i * 1000 + 900, 0, 0, "", 0);
        }
        // The four modes write into one folder under the same lesson name, so only the extension
        // keeps their files apart.
        const AnsiString file = folder + "lesson" + IntToStr(t) + ExtOfUsingMode(mode);
        if (!pkg.SaveToFile(file, learner, "", "")) {
          std::fprintf(stderr, "cannot write %s\n", file.c_str());
          std::exit(1);
        }
        g_files.push_back(file);
      }
  }
}

// Takes a new package for each file, so the time includes building and destroying it as well as
// loading.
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
  // Comes before MakeDisc because it sets ORVA_ROOT, which places the files below the scratch
  // root.
  const std::string root = MakeBenchRoot();
  // The final 0 keeps a platform already set in the environment. It has to be set before
  // QApplication is constructed, which picks the platform then.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Answers any modal form with 1 at once, since nobody is there to close it and the run would
  // hang.
  SetModalHook([](TCustomForm&) { return 1; });
  MakeDisc();
  std::printf("disc: %d learners, %d result files of %d phrases\n", kLearners,
              static_cast<int>(g_files.size()), kPhrases);

  TFakeMainWindow main;
  main.DiscCode = kDisc;
  std::unique_ptr<ILearningHistory> handle = NewLearningHistory(nullptr, &main);
  TfrmDicUser* form = DicUserFormOf(handle.get());
  // Start values above any real pass. The least time of the rounds is kept, because other load on
  // the machine can only lengthen a pass.
  double floor = 1e9, collect = 1e9;
  int rows = 0;
  for (int r = 0; r < repeats; ++r) {
    // Floor and page take turns within a round, so a slow spell of the machine tends to fall on
    // both and disturbs their ratio less.
    floor = std::min(floor, ReadAll());
    const auto t0 = Clock::now();
    form->CollectDetails();
    collect = std::min(collect, Seconds(t0));
    rows = form->lvDetails->Items()->Count();
  }
  std::printf("%-44s %8.3f s\n", "floor: read the files as title packages", floor);
  std::printf("%-44s %8.3f s  (%.2fx the floor, %d rows shown)\n",
              "details collected, filters filled, rows shown", collect, collect / floor, rows);
  // The history goes while the application and the fake main window still exist, and before its
  // files are removed.
  handle.reset();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  // A page that showed no rows makes the run fail, as its time would then say nothing.
  return rows > 0 ? 0 : 1;
}
