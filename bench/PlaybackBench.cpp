// How exactly the main window plays a title through libmpv: a generated 40-phrase title over a
// generated WAV, played continuously at tempo "はやい" and then "ふつう" on the real clock with mpv's
// null audio output. Per phrase it measures where the stop lands beside the phrase's end, and the
// gap from the end notice to the next phrase's sound beyond the pause the tempo asks for. Run by
// hand beside bench_media_accuracy, whose engine-only figures are the floor. Runs without a
// person (pop-ups dismissed, modal windows closed); "--short" plays a few phrases and lists a few
// hundred rows, so the tests can run it once.
#include "BenchRoot.h"
#include "mainwindow/PlayU.h"

#include "Unattended.h"

#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/MpvEngine.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ListView.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

void Report(const char* what, std::vector<double> v)
{
  if (v.empty()) {
    std::printf("%-48s no samples\n", what);
    return;
  }
  std::sort(v.begin(), v.end());
  const double median =
      v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  std::printf("%-48s median %7.2f ms   worst %7.2f ms\n", what, median, v.back());
}

void WriteTone(const std::string& path, int seconds)
{
  TWaveFormat f;
  f.SamplesPerSec = 44100;
  f.BitsPerSample = 16;
  f.BlockAlign = 2;
  f.AvgBytesPerSec = 88200;
  std::string data;
  for (long i = 0; i < 44100L * seconds; ++i) {
    const auto s = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / 44100.0));
    data += static_cast<char>(s & 0xFF);
    data += static_cast<char>((s >> 8) & 0xFF);
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteWaveFile(path, f, data);
}

}  // namespace

int main(int argc, char** argv)
{
  const std::string root = MakeBenchRoot();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bool brief = argc > 1 && std::string(argv[1]) == "--short";
  QApplication app(argc, argv);
  TUnattended unattended;
  TMpvEngine engine("null");
  SetMediaEngine(&engine);

  Form1 = new TForm1(nullptr);
  Form1->AfterConstruction();
  TForm1& f = *Form1;
  const AnsiString wave = ExeDir() + "vcd\\bench\\tone.wav";
  WriteTone(HostPath(wave), 70);
  f.MainPlayer->SetMediaType(mtVirtualCD);
  f.MainPlayer->AddMedia(wave, 70000, 0, mtfTrackMilliseconds);
  f.CurrentDriveState = 3;
  // 40 phrases of 600 to 1200 ms, 400 ms apart, ending without punctuation (no extra pause).
  std::vector<int> starts, ends;
  int t = 500;
  const int phrases = brief ? 4 : 40;
  for (int i = 0; i < phrases; ++i) {
    const int length = 600 + (i * 137) % 600;
    starts.push_back(t);
    ends.push_back(t + length);
    f.Package->Cards.Add("phrase " + std::to_string(i), "", "", "", MakePos(1, t),
                         MakePos(1, t + length), mtfTrackMilliseconds, 0, "", 0);
    t += length + 400;
  }
  f.SetDataState(dstDiscRead | dstTitleOpen);
  f.lvPhrases->Items()->SetCount(f.Package->Cards.Count());

  const struct {
    int tempo;
    const char* name;
    int pause;
  } tempos[] = {{2, "2", 0}, {1, "1", 500}};
  for (const auto& tempo : tempos) {
    std::vector<double> stopError, gap;
    int phrase = -1;
    bool waitingSound = false;
    double lastSeen = 0;
    Steady::time_point endAt;
    f.MainPlayer->OnNotify = [&](TObject* s) {
      if (f.MainPlayer->NotifyValue() == nvSuccessful && phrase >= 0) {
        // The last position seen while it sounded: the player reports its end once stopped.
        stopError.push_back(std::fabs(lastSeen - ends[phrase]));
        endAt = Steady::now();
        waitingSound = true;
      }
      f.PlayerNotify(s);
    };
    // Polls the position every millisecond, also inside the waits of playing.
    TTimer poll(nullptr);
    poll.SetInterval(1);
    poll.OnTimer = [&](TObject*) {
      const int row = f.lvForPlay->ItemIndex();
      if (row != phrase && row >= 0)
        phrase = row;
      if (f.MainPlayer->Mode() == mpPlaying)
        lastSeen = f.MainPlayer->Position();
      if (waitingSound && phrase >= 0 && f.MainPlayer->Mode() == mpPlaying &&
          f.MainPlayer->Position() > starts[phrase] + 1) {
        gap.push_back(std::chrono::duration<double, std::milli>(Steady::now() - endAt).count() -
                      tempo.pause);
        waitingSound = false;
      }
    };
    poll.SetEnabled(true);
    f.SetPlaySource(2);
    f.SetAutoPause(false);
    f.SetTempo(tempo.tempo);
    f.lvPhrases->SetItemIndex(0);
    phrase = 0;
    f.ExecutePlay();
    const auto t0 = Steady::now();
    while (!f.ListEnded && std::chrono::duration<double>(Steady::now() - t0).count() < 120) {
      Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    poll.SetEnabled(false);
    std::printf("%d phrases through the main window, tempo %s, libmpv ao=null\n", phrases,
                tempo.name);
    Report("|stop position - phrase end|", stopError);
    Report("end notice to next sound, beyond the pause", gap);
    f.StopPlay();
    f.ListEnded = false;
  }

  // A 10,000-phrase title in lvPhrases: the count set with the first screen painted, then paging
  // to the last row, beside a table view over ready strings for the same rows.
  const int rows = brief ? 300 : 10000;
  f.Package->Cards.Clear();
  for (int i = 0; i < rows; ++i)
    f.Package->Cards.Add("This is phrase number " + std::to_string(i) + ".", "sub text",
                         "SST=0,SLG=10", "", MakePos(1, 0), MakePos(1, 100), mtfTrackMilliseconds,
                         0, "", 0);
  f.SetPanelLayout(2);
  f.SetPlaySource(2);
  f.Show();
  QAbstractItemView* view = f.lvPhrases->ActiveView();
  view->resize(632, 270);
  auto timed = [](const std::function<void()>& work) {
    const auto t0 = Steady::now();
    work();
    return std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
  };
  const double listCount = timed([&] {
    f.lvPhrases->Items()->SetCount(rows);
    view->grab();
  });
  const double listPage = timed([&] {
    for (int top = 0; top < rows; top += 12) {
      f.lvPhrases->Items()->Item(std::min(top, rows - 1))->MakeVisible(false);
      view->grab();
    }
  });

  class Model : public QAbstractTableModel {
  public:
    std::vector<QStringList> Rows;
    int rowCount(const QModelIndex&) const override { return static_cast<int>(Rows.size()); }
    int columnCount(const QModelIndex&) const override { return 7; }
    QVariant data(const QModelIndex& i, int role) const override
    {
      if (role != Qt::DisplayRole)
        return QVariant();
      return Rows[static_cast<std::size_t>(i.row())][i.column()];
    }
  } model;
  for (int i = 0; i < rows; ++i)
    model.Rows.push_back({QString::asprintf("%3d", i + 1), QString(), QString(),
                          QStringLiteral("This is p"), QStringLiteral("sub text"), QString(),
                          QString()});
  QTableView table;
  table.resize(632, 270);
  table.show();
  const double tableCount = timed([&] {
    table.setModel(&model);
    table.grab();
  });
  const double tablePage = timed([&] {
    for (int top = 0; top < rows; top += 12) {
      table.scrollTo(model.index(std::min(top, rows - 1), 0));
      table.grab();
    }
  });
  std::printf("%6d phrases: count and first screen %8.2f ms (table view %8.2f ms)\n", rows,
              listCount, tableCount);
  std::printf("%6d phrases: paging to the end      %8.2f ms (table view %8.2f ms)\n", rows,
              listPage, tablePage);
  if (unattended.Popups || unattended.Modals)
    std::printf("(dismissed on the way: %d pop-up menus, %d modal windows)\n", unattended.Popups,
                unattended.Modals);
  f.Free();
  std::filesystem::remove_all(root);

  // The engine alone, same machine, same run.
  const std::string self = argv[0];
  const std::string engineBench =
      self.substr(0, self.find_last_of('/') + 1) + "bench_media_accuracy " + (brief ? "4" : "40");
  std::printf("\nThe engine alone:\n");
  std::fflush(stdout);
  return std::system(engineBench.c_str()) == 0 ? 0 : 1;
}
