/*
 * Turns a phrase into raw 16-bit mono samples, either by having espeak-ng write a temporary WAV
 * and cutting out its data, or by computing a hum. The constructor tries one word and remembers
 * whether that worked; Say speaks only then, and still falls back to the hum for a single phrase
 * that fails. Both ways give headerless samples at kRate, low byte first, so results can simply be
 * joined.
 */
#include "DemoVoice.h"

#include "platform/media/WaveFile.h"
#include "platform/text/Cp932.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace {

const std::uint32_t kRate = 22050;

// Limits the value before scaling, so loud input flattens instead of wrapping round: 1.0 becomes
// 32767 and -1.0 becomes -32767.
void PutSample(std::string& out, double v)
{
  const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  out += static_cast<char>(s & 0xFF);
  out += static_cast<char>((s >> 8) & 0xFF);
}

// Runs espeak-ng on the text (handed over as one argument: no shell sees it), writing a WAV to
// wavPath. False when it is not installed or fails.
bool RunEspeak(const std::string& text, const std::string& wavPath)
{
  // argv holds pointers into these strings, so args must stay alive and unchanged until the spawn.
  std::vector<std::string> args = {"espeak-ng", "-v", "en-us", "-s", "140", "-w", wavPath, text};
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid)
    return false;
  // A spawn may succeed although the program cannot be run, the child then ending with a non-zero
  // status, so only a normal exit with 0 counts.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TDemoVoice::TDemoVoice(bool tones)
{
  if (tones)
    return;
  std::string probe;
  speaks_ = Speak("Hello.", probe);
}

TWaveFormat TDemoVoice::Format()
{
  TWaveFormat f;
  f.FormatTag = 1;
  f.Channels = 1;
  f.SamplesPerSec = kRate;
  f.BitsPerSample = 16;
  f.BlockAlign = 2;
  f.AvgBytesPerSec = kRate * 2;
  return f;
}

std::string TDemoVoice::Silence(int ms)
{
  // Whole samples are worked out first and then doubled to bytes, so the result never ends in half
  // a sample: 100 ms gives 2205 samples, 4410 bytes.
  return std::string(static_cast<std::size_t>(ms) * kRate / 1000 * 2, '\0');
}

int TDemoVoice::Milliseconds(const std::string& samples)
{
  return static_cast<int>(samples.size() / 2 * 1000 / kRate);
}

std::string TDemoVoice::Say(const AnsiString& text, int index)
{
  std::string samples;
  if (speaks_ && Speak(text, samples))
    return samples;
  return Tone(text, index);
}

bool TDemoVoice::Speak(const AnsiString& text, std::string& samples)
{
  // mkstemp creates the file under a unique name; only the name is needed, as espeak-ng opens it
  // itself.
  char name[] = "/tmp/orva-voice-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0)
    return false;
  close(fd);
  bool ok = RunEspeak(ToUtf8(text), name);
  TWaveFileInfo info;
  // Anything but the format Format() states is refused, since it would play at the wrong speed or
  // as noise once joined to other phrases.
  if (ok)
    ok = ReadWaveFileInfo(name, info) && info.Format.FormatTag == 1 && info.Format.Channels == 1 &&
         info.Format.SamplesPerSec == kRate && info.Format.BitsPerSample == 16 && info.DataSize > 0;
  if (ok) {
    std::ifstream in(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header may claim more data than the file holds.
    ok = info.DataOffset + info.DataSize <= bytes.size();
    // Clearing the lowest bit drops an odd last byte.
    if (ok)
      samples = bytes.substr(info.DataOffset, info.DataSize & ~std::uint64_t(1));
  }
  std::remove(name);
  return ok;
}

// A hum that rises and falls in syllables, about as long as the phrase would take to say.
std::string TDemoVoice::Tone(const AnsiString& text, int index)
{
  // 55 ms for each byte of text on top of 400, within limits: 20 bytes give 1500 ms, while 6 give
  // 730, raised to 800.
  const int ms = std::clamp(400 + 55 * static_cast<int>(text.size()), 800, 3500);
  const long count = static_cast<long>(ms) * kRate / 1000;
  const double base = 180.0 + 25.0 * (index % 6);
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * 2);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double frequency = base * (1.0 + 0.08 * std::sin(2 * M_PI * 0.7 * t));
    // The phase is summed step by step because the pitch wavers; computing it from t and the
    // current frequency would distort the pitch.
    phase += 2 * M_PI * frequency / kRate;
    const double syllables = 0.55 + 0.45 * std::sin(2 * M_PI * 4.0 * t - M_PI / 2);
    // Fades in over 50 ms and out over 80 ms, so that joined phrases do not click.
    const double edge = std::min({1.0, t / 0.05, (ms / 1000.0 - t) / 0.08});
    PutSample(out, 0.35 * edge * syllables * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
  return out;
}
