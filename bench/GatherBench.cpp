// Word-card gathering over 300 titles of 100 phrases: 20 list words whose forms (a generated
// word-form table) make 60 search words, searched with "～の活用形を含む" by the real gathering
// page (offscreen, its report included), beside the floor of any gathering: loading and decoding
// the same 300 title files without matching. Run by hand: bench_gather [repeats].
#include "BenchRoot.h"
#include "dialogue/dlgMask.h"
#include "dialogue/words/WordGathering.h"
#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTitles = 300;
constexpr int kPhrases = 100;
const char* const kCode = "BENCH-GATHER";

// Twenty base words, each with two forms in the table.
const char* const kBases[] = {"go",    "see",  "take", "make",  "live",  "walk", "talk",
                              "play",  "read", "write", "run",  "eat",   "drink", "sing",
                              "speak", "buy",  "sell",  "find", "think", "bring"};
const char* const kFiller[] = {"the",   "a",     "station", "train", "morning", "friend",
                               "book",  "river", "city",    "lesson", "tomorrow", "you",
                               "we",    "they",  "quickly", "today",  "with",    "from"};

double Seconds(Clock::time_point t0)
{
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

TStringList g_titles;

void MakeTitles()
{
  const AnsiString folder = ExeDir() + "titles\\";
  ForceDirectories(folder);
  TCompressStringList lexivo;
  for (const char* base : kBases)
    lexivo.Add(AnsiString(base) + "\ts,ing");
  lexivo.SaveToFile(ExeDir() + "Lexivo.dat");
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int t = 0; t < kTitles; ++t) {
    TPlayPackage pkg;
    pkg.TimeFormat = mtfTrackMilliseconds;
    pkg.SetHeaderValue("VolFileTitle", "Lesson " + IntToStr(t));
    pkg.SetHeaderValue("VolSerialNum", kCode);
    for (int i = 0; i < kPhrases; ++i) {
      AnsiString text, sub;
      for (int w = 0; w < 10; ++w) {
        // About one phrase in twenty holds a list word (or one of its forms).
        const bool listWord = w == 5 && next(20) == 0;
        text += (w ? " " : "") + AnsiString(listWord ? kBases[next(20)] : kFiller[next(18)]);
        if (listWord && next(2))
          text += "ing";
      }
      sub = "これは例文 " + IntToStr(i) + " です。";
      // Every phrase of the disc has its own stretch of the media.
      const int at = (t * kPhrases + i) * 200;
      pkg.Cards.Add(text + ".", sub, "EES=comment " + IntToStr(i), "", MakePos(1, at),
                    MakePos(1, at + 150), mtfTrackMilliseconds, mtVirtualCD, "", 0);
    }
    const AnsiString file = folder + "t" + IntToStr(t) + ".qvc";
    pkg.SaveToFile(file, "Orva", "Orva", "");
    g_titles.Add(file);
  }
}

// The floor: every title read and decoded, nothing matched.
double ReadAll()
{
  const auto t0 = Clock::now();
  int phrases = 0;
  for (int i = 0; i < g_titles.Count(); ++i) {
    TPlayPackage pkg;
    if (pkg.LoadFromFile(g_titles[i], true, 0))
      phrases += pkg.Cards.Count();
  }
  if (phrases != kTitles * kPhrases)
    std::fprintf(stderr, "read %d phrases\n", phrases);
  return Seconds(t0);
}

// The search alone: the same titles loaded and searched by the gatherer, without the page.
double LoadAndSearch(TLexivo& Lexivo)
{
  const auto t0 = Clock::now();
  TStringList lines, words;
  for (const char* base : kBases)
    lines.Add(base);
  MakeSearchWords(lines, scFormsIn, true, &Lexivo, words);
  TWordGatherer gatherer(words, scFormsIn, sfMainText | sfSubText | sfComment);
  for (int i = 0; i < g_titles.Count(); ++i) {
    TPlayPackage pkg;
    if (pkg.LoadFromFile(g_titles[i], true, 0))
      gatherer.SearchCards(pkg.Cards);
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
  MakeTitles();

  TFakeMainWindow main;
  TFakeMonitor monitor;
  main.DiscCode = kCode;
  double floor = 1e9, gather = 1e9, search = 1e9;
  int cards = 0, words = 0;
  for (int r = 0; r < repeats; ++r) {
    floor = std::min(floor, ReadAll());
    {
      TLexivo forms;
      forms.SetDicFileName(ExeDir() + "Lexivo.dat");
      search = std::min(search, LoadAndSearch(forms));
    }
    TLexivo lexivo;  // loaded by the page from the program folder, as in the program
    main.WordForms = &lexivo;
    std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetSelectedTitles(g_titles);
    d->SetDialogueKind(dkGatherCard);
    d->rgSearchCond->SetItemIndex(0);
    TStringList list;
    for (const char* base : kBases)
      list.Add(base);
    d->SetWordList(list);
    const auto t0 = Clock::now();
    d->acGatherCard->Execute();
    gather = std::min(gather, Seconds(t0));
    cards = d->GatheredCards()->Count();
    words = 0;
    for (int i = 0; i < d->mmText->Lines()->Count(); ++i)
      if (d->mmText->Lines()->Strings(i).rfind("検索数", 0) == 0)
        words = std::atoi(d->mmText->Lines()->Strings(i).c_str() + 9);
  }
  std::printf("%d titles of %d phrases, 20 list words, %d search words, %d cards gathered\n",
              kTitles, kPhrases, words, cards);
  std::printf("%-44s %8.3f s\n", "floor: load and decode the titles", floor);
  std::printf("%-44s %8.3f s  (%.2fx the floor)\n", "load and search, without the page", search,
              search / floor);
  std::printf("%-44s %8.3f s  (%.2fx the floor)\n", "gathering with forms (page and report)",
              gather, gather / floor);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return 0;
}
