// The monitor following a title played through libmpv (null audio output), measured beside bare
// floors in the same run: a generated 10-minute WAV of 300 phrases of 2 s, phrases found by
// position (virtual tracks). Phases, each of the given seconds (default 60):
//   idle     monitor shown, player stopped: process CPU and the number of sync ticks
//   bare     a bare Qt window of the monitor's size instead: process CPU
//   follow   playing with the monitor shown and following: CPU, tick times, drift at phrase changes
//   hidden   the same playback with the monitor hidden: CPU
//   poll     the same playback polled by a bare 10 ms timer: CPU, drift at phrase changes
// Drift is the player's position minus the new phrase's start, in ms, when the change is seen.
// Built with -DORVA_BUILD_BENCH=ON; run under Xvfb:  bench_monitor [seconds]
// BENCH_NOSLIDER hides the position bar and BENCH_NOCARET switches the caret off, to tell their
// shares of the following cost.
#include "monitor/dlgMonitorU.h"

#include "platform/media/WaveFile.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ComCtrls.h"
#include "seams/IMainWindow.h"
#include "support/FakeSeams.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kPhrases = 300;
constexpr int kPhraseMs = 2000;

using Steady = std::chrono::steady_clock;

double CpuSeconds()
{
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

void Run(int ms)
{
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

double Percentile(std::vector<double> v, double p)
{
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p / 100 * v.size()))];
}

void PrintDrift(const char* name, const std::vector<double>& d)
{
  std::printf("%-8s drift ms: n=%zu median=%.1f p95=%.1f worst=%.1f\n", name, d.size(),
              Percentile(d, 50), Percentile(d, 95),
              d.empty() ? 0.0 : *std::max_element(d.begin(), d.end()));
}

// Counts the frames the window system is handed (one per repaint of a window) and the widgets
// painted in them, by class.
class TFrameCounter : public QObject {
public:
  int Frames = 0;
  std::map<std::string, int> Painted;
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::UpdateRequest)
      ++Frames;
    else if (e->type() == QEvent::Paint)
      ++Painted[o->metaObject()->className()];
    return false;
  }
  void Reset()
  {
    Frames = 0;
    Painted.clear();
  }
  void Print(double seconds) const
  {
    std::printf("frames/s %.1f; painted/s:", seconds > 0 ? Frames / seconds : 0.0);
    for (const auto& [name, n] : Painted)
      std::printf(" %s %.1f", name.c_str(), n / seconds);
    std::printf("\n");
  }
};

// The main window as the monitor sees it while a virtual-track title plays.
// The main window's side: the tests' neutral fake, with the few answers the follow needs.
class TBenchMain : public TFakeMainWindow {
public:
  AnsiString GetDiscTitlePath(const AnsiString&) override { return AnsiString(); }
  AnsiString GetPlayerPath() override { return AnsiString(); }
  AnsiString FindPictureFile(const AnsiString&, const AnsiString&) override { return AnsiString(); }
  void ShowMainWindow() override {}
  void ShowOperationHelp(const AnsiString&) override {}
  TOrvaMediaPlayer* Mp = nullptr;
  void ExecutePlay() override {}
  void ExecuteStop() override {}
  void ExecutePause() override {}
  void ExecuteNext() override {}
  void ExecutePrev() override {}
  int CurrentPlaySource() const override { return 4; }
  int CurrentUsingMode() const override { return 1; }
  unsigned CurrentPlayControlState() const override { return 4; }
  TPlayPackage* OpenPackage() override { return Package; }
  TOrvaMediaPlayer* Player() override { return Mp; }
  void SetPlaySource(unsigned char) override {}
  void SetMute(bool) override {}
  void SetRepeatPlay(bool) override {}
  bool SetModified(bool) override { return false; }
  bool InterruptibleWait(int) override { return true; }
  void EndCapture() override {}
  int EditEndPos() override { return MakePos(1, kPhrases * kPhraseMs); }
  unsigned char PlayerTimeFormat() override { return mtfTrackMilliseconds; }
  bool IsCaretOn() const override { return !std::getenv("BENCH_NOCARET"); }
};

}  // namespace

int main(int argc, char** argv)
{
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const std::string root = std::filesystem::temp_directory_path() / "orva-bench-monitor";
  std::filesystem::create_directories(root + "/drive_c/bench");
  ::setenv("ORVA_ROOT", root.c_str(), 1);
  ::setenv("ORVA_AUDIO_OUT", "null", 0);
  QApplication app(argc, argv);

  // A quiet 10-minute title: 22,050 samples a second, 16-bit mono.
  const std::string wav = root + "/drive_c/bench/title.wav";
  {
    TWaveFormat f;
    f.SamplesPerSec = 22050;
    f.BitsPerSample = 16;
    f.BlockAlign = 2;
    f.AvgBytesPerSec = 44100;
    std::string data(static_cast<std::size_t>(44100) * kPhrases * kPhraseMs / 1000, '\0');
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
      data[i] = static_cast<char>(std::lround(40 * std::sin(i * 0.05)));
    WriteWaveFile(wav, f, data);
  }
  TPlayPackage package;
  for (int i = 0; i < kPhrases; ++i)
    package.Cards.Add("Phrase number " + std::to_string(i) + " of the long title.",
                      "訳 " + std::to_string(i), "", "nil", MakePos(1, i * kPhraseMs),
                      MakePos(1, (i + 1) * kPhraseMs), mtfTrackMilliseconds, 0, "", 0);
  TOrvaMediaPlayer mp;
  mp.SetMediaType(mtVirtualCD);
  mp.AddMedia("C:\\bench\\title.wav", kPhrases * kPhraseMs, 0, mtfTrackMilliseconds);
  TBenchMain main;
  main.Mp = &mp;
  main.Package = &package;

  TdlgMonitor* mon = new TdlgMonitor(nullptr);
  mon->MainWindow = &main;
  int ticks = 0;
  std::vector<double> tickMs;
  std::vector<double> drift;
  int lastIndex = -1;
  const TNotifyEvent tick = mon->tmMonitor->OnTimer;
  mon->tmMonitor->OnTimer = [&](TObject* s) {
    ++ticks;
    const auto t0 = Steady::now();
    tick(s);
    tickMs.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    if (mon->CurrentIndex != lastIndex && mon->CurrentIndex >= 0) {
      lastIndex = mon->CurrentIndex;
      if (lastIndex > 0)  // the first phrase is found when the play starts, not at a change
        drift.push_back((mp.MPosition() >> 8) - lastIndex * kPhraseMs);
    }
  };
  auto play = [&] {
    mp.SetMStartPos(MakePos(1, 0));
    mp.SetMEndPos(MakePos(1, kPhrases * kPhraseMs));
    mp.PlayRetry();
  };

  // Idle: shown, stopped.
  mon->ShowForm();
  mon->SetPlayState(0);
  Run(500);
  double c0 = CpuSeconds();
  Run(seconds * 1000);
  const double idleCpu = CpuSeconds() - c0;
  std::printf("idle     cpu %.3f s, sync ticks %d\n", idleCpu, ticks);
  mon->SetVisible(false);

  // Bare window of the same size.
  {
    QWidget bare;
    bare.resize(mon->Width(), mon->Height());
    bare.show();
    Run(500);
    c0 = CpuSeconds();
    Run(seconds * 1000);
    const double bareCpu = CpuSeconds() - c0;
    std::printf("bare     cpu %.3f s; idle/bare %.2f\n", bareCpu,
                bareCpu > 0 ? idleCpu / bareCpu : 0.0);
  }

  // Playing, monitor following.
  mon->ShowForm();
  if (std::getenv("BENCH_NOSLIDER"))
    mon->tbSelPos->SetVisible(false);
  play();
  mon->SetPlayState(4);
  ticks = 0;
  TFrameCounter frames;
  app.installEventFilter(&frames);
  c0 = CpuSeconds();
  Run(seconds * 1000);
  const double followCpu = CpuSeconds() - c0;
  app.removeEventFilter(&frames);
  mp.Stop();
  std::printf("follow   cpu %.3f s, ticks %d, tick ms p50 %.3f p99 %.3f worst %.3f\n", followCpu,
              ticks, Percentile(tickMs, 50), Percentile(tickMs, 99),
              tickMs.empty() ? 0.0 : *std::max_element(tickMs.begin(), tickMs.end()));
  PrintDrift("monitor", drift);
  frames.Print(seconds);
  mon->SetVisible(false);

  // Playing, monitor hidden.
  Run(300);
  play();
  c0 = CpuSeconds();
  Run(seconds * 1000);
  const double hiddenCpu = CpuSeconds() - c0;
  mp.Stop();
  std::printf("hidden   cpu %.3f s; follow/hidden %.2f\n", hiddenCpu,
              hiddenCpu > 0 ? followCpu / hiddenCpu : 0.0);

  // A bare 10 ms timer polling the same player.
  std::vector<double> pollDrift;
  // Counting starts once the player reports the first phrase: until its seek lands it may still
  // report where the previous play stopped.
  int pollIndex = -2;
  TTimer poll(nullptr);
  poll.SetInterval(10);
  poll.OnTimer = [&](TObject*) {
    const int pos = static_cast<int>(static_cast<unsigned>(mp.MPosition()) >> 8);
    const int index = pos > 0 ? (pos - 1) / kPhraseMs : -1;
    if (pollIndex == -2) {
      if (index == 0)
        pollIndex = 0;
      return;
    }
    if (index != pollIndex && index >= 0) {
      pollIndex = index;
      if (index > 0)
        pollDrift.push_back(pos - index * kPhraseMs);
    }
  };
  Run(300);
  play();
  poll.SetEnabled(true);
  c0 = CpuSeconds();
  Run(seconds * 1000);
  const double pollCpu = CpuSeconds() - c0;
  poll.SetEnabled(false);
  mp.Stop();
  // The floor of any follower at the monitor's 10 ms pace: the same playback with a bare timer.
  std::printf("poll     cpu %.3f s; follow/poll %.2f\n", pollCpu,
              pollCpu > 0 ? followCpu / pollCpu : 0.0);
  PrintDrift("poll", pollDrift);
  delete mon;
  std::filesystem::remove_all(root);
  return 0;
}
