// How exactly the libmpv engine keeps the ends of ranges, and how soon a play starts: plays 50
// ranges of a generated WAV through mpv's null audio output (no sound card needed) and prints, per
// measure, the median and the worst case. Built with -DORVA_BUILD_BENCH=ON; run by hand.
#include "platform/media/MpvEngine.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

double MsSince(Steady::time_point t0)
{
  return std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
}

// Writes a 440 Hz tone of the given length as a WAV in a new temporary directory and returns its
// path; the process exits if the directory can't be made.
std::string MakeWave(int seconds)
{
  TWaveFormat f;
  f.SamplesPerSec = 44100;
  f.BitsPerSample = 16;
  // A single 16-bit sample takes 2 bytes, and 44,100 of them a second make 88,200 bytes.
  f.BlockAlign = 2;
  f.AvgBytesPerSec = 88200;
  std::string data;
  for (long i = 0; i < 44100L * seconds; ++i) {
    const auto s = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / 44100.0));
    // WAV samples are stored low byte first, so the two halves are appended in that order whatever
    // the host's own order.
    data += static_cast<char>(s & 0xFF);
    data += static_cast<char>((s >> 8) & 0xFF);
  }
  // mkdtemp overwrites the X's in place, so this has to be a writable array.
  char dir[] = "/tmp/orva-bench-XXXXXX";
  if (!mkdtemp(dir))
    std::exit(1);
  const std::string path = std::string(dir) + "/tone.wav";
  WriteWaveFile(path, f, data);
  return path;
}

// Takes its own copy of the values, because sorting would disturb the caller's order. "Worst" is
// the largest value: for signed errors that is the latest stop, not the biggest miss, which is why
// the absolute errors get a row of their own.
void Report(const char* what, std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  // An even count averages the middle two: 50 values use v[24] and v[25].
  const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  std::printf("%-44s median %7.2f ms   worst %7.2f ms   best %7.2f ms\n", what, median, v.back(), v.front());
}

}  // namespace

int main(int argc, char** argv)
{
  const int count = argc > 1 ? std::atoi(argv[1]) : 50;
  const std::string wave = MakeWave(60);
  TMpvEngine engine("null");
  auto channel = engine.NewChannel();
  std::string error;
  if (!channel->Load(wave, error)) {
    std::fprintf(stderr, "cannot load: %s\n", error.c_str());
    return 1;
  }
  bool ended = false;
  Steady::time_point endedAt;
  channel->OnEnd = [&] {
    ended = true;
    endedAt = Steady::now();
  };

  // The fixed seed gives every run of the same build the same ranges, so results can be compared.
  std::mt19937 rnd(12345);
  std::vector<double> stopError, stopErrorAbs, startLatency, commandTime, notifyLatency;
  for (int i = 0; i < count; ++i) {
    // The latest possible end is 55,000 + 1,500 = 56,500 ms, inside the 60-second tone, so the
    // range's end stops the play and not the file's.
    const double from = std::uniform_int_distribution<int>(0, 55000)(rnd);
    const double to = from + std::uniform_int_distribution<int>(200, 1500)(rnd);
    // Cleared before Play, so that neither the previous range's end counts for this one nor an
    // early notice is lost.
    ended = false;
    const auto t0 = Steady::now();
    if (!channel->Play(from, to)) {
      std::fprintf(stderr, "play %d failed\n", i);
      return 1;
    }
    commandTime.push_back(MsSince(t0));
    // Stays -1 until the position is first seen past the start.
    double moved = -1;
    while (!ended && MsSince(t0) < 5000) {
      if (moved < 0 && channel->PositionMs() > from + 0.5)
        moved = MsSince(t0);
      // Messages have to be pumped while waiting, so that the end notice can reach this thread and
      // set the flag.
      Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
      std::fprintf(stderr, "range %d did not end\n", i);
      return 1;
    }
    const double stop = channel->LastStopMs();
    // Positive when playback overran: a stop at 10,004 for an end of 10,000 gives +4.
    stopError.push_back(stop - to);
    stopErrorAbs.push_back(std::fabs(stop - to));
    startLatency.push_back(moved);
    // When the watcher paused mpv, the position was at the end: the rest is the hand-over to
    // the user-interface thread.
    notifyLatency.push_back(std::chrono::duration<double, std::milli>(endedAt - t0).count() - moved - (to - from));
  }
  std::printf("%d ranges of a 44.1 kHz WAV through libmpv %s (ao=null)\n", count, "");
  Report("stop position - range end (signed)", stopError);
  Report("|stop position - range end|", stopErrorAbs);
  Report("play command returns after", commandTime);
  Report("play command to position moving", startLatency);
  Report("end notice on the UI thread (approx.)", notifyLatency);
  std::remove(wave.c_str());
  return 0;
}
