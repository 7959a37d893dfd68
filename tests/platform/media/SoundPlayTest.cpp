/*
 * Checks the way of a sound from a stored WAV image to the engine that plays it. Images are whole
 * byte strings: they are loaded by name, read back through the host-file reader and the in-memory
 * reader, then handed to PlayWaveSound or compared with what Beep produced. SimMediaScope keeps
 * the played images, so the tests compare bytes; the last test installs another engine and steers
 * the output through environment variables.
 */
#include "platform/media/SoundPlay.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/WaveFile.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

const char* const kSounds[] = {"uto_wav", "ding_wav", "pubo_wav", "tick_wav", "chime_wav", "camera_wav"};

// Returns the largest absolute value among 16-bit little-endian samples, or 0 if there is no whole
// sample. The loop needs both bytes of a pair inside the data chunk, so an odd last byte is
// ignored.
int Peak(const std::string& bytes, const TWaveFileInfo& info)
{
  int peak = 0;
  for (std::uint64_t i = info.DataOffset; i + 1 < info.DataOffset + info.DataSize; i += 2) {
    // Going through unsigned char keeps a low byte of 0x80 or more from being sign-extended over
    // the high one. Bytes 00 80 give 0x8000, or -32768; widened to int, its absolute value 32768
    // still fits.
    const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

TEST(SoundResources, SixShortMonoWavesReadBackByOurReader)
{
  TestRoot root;
  std::set<std::string> distinct;
  for (const char* name : kSounds) {
    SCOPED_TRACE(name);
    std::string bytes;
    ASSERT_TRUE(LoadSoundResource(name, bytes));
    const std::string host = root.Host() + "/" + name + ".wav";
    WriteHostBytes(host, bytes);
    TWaveFileInfo info;
    ASSERT_TRUE(ReadWaveFileInfo(host, info));
    EXPECT_EQ(1, info.Format.FormatTag);
    EXPECT_EQ(1, info.Format.Channels);
    EXPECT_EQ(22050u, info.Format.SamplesPerSec);
    EXPECT_EQ(16, info.Format.BitsPerSample);
    EXPECT_EQ(2, info.Format.BlockAlign);
    // 22050 samples of 2 bytes each make 44100 bytes a second.
    EXPECT_EQ(44100u, info.Format.AvgBytesPerSec);
    EXPECT_GE(info.LengthMs, 50);
    EXPECT_LE(info.LengthMs, 1000);
    EXPECT_EQ(bytes.size(), info.DataOffset + info.DataSize);
    // Audible, and never at full scale.
    const int peak = Peak(bytes, info);
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32000);
    // The reader of images in memory sees the same.
    TWaveFileInfo mem;
    ASSERT_TRUE(ReadWaveInfo(bytes, mem));
    EXPECT_EQ(info.DataOffset, mem.DataOffset);
    EXPECT_EQ(info.DataSize, mem.DataSize);
    EXPECT_EQ(info.LengthMs, mem.LengthMs);
    distinct.insert(bytes);
  }
  EXPECT_EQ(6u, distinct.size());
  // Filled beforehand so that a cleared string can be told from an untouched one.
  std::string bytes = "x";
  EXPECT_FALSE(LoadSoundResource("none_wav", bytes));
  EXPECT_EQ("", bytes);
  EXPECT_FALSE(LoadSoundResource("../sounds/ding_wav", bytes));
}

TEST(WaveImage, ShortAndBrokenImagesInMemory)
{
  TWaveFormat f;
  TWaveFileInfo info;
  // A data chunk that claims more than the image holds is cut to what is there.
  ASSERT_TRUE(ReadWaveInfo(WaveFileHeader(f, 100) + std::string(40, 'x'), info));
  EXPECT_EQ(44u, info.DataOffset);
  EXPECT_EQ(40u, info.DataSize);
  // In turn: nothing, a lone tag, a header cut at 30 of its 44 bytes, and a complete image with a
  // wrong first tag.
  for (const std::string& bad : {std::string(), std::string("RIFF"), WaveFileHeader(f, 0).substr(0, 30),
                                 std::string("RIFX") + WaveFileHeader(f, 4).substr(4) + "abcd"})
    EXPECT_FALSE(ReadWaveInfo(bad, info)) << HexBytes(bad);
}

TEST(SoundPlay, BeepIsAToneThatLastsItsTime)
{
  TVirtualClock clock{0};
  SimMediaScope sim;
  EXPECT_TRUE(Beep(500, 100));
  EXPECT_EQ(100, clock.Milliseconds());
  ASSERT_EQ(1u, sim.Engine().SoundsPlayed().size());
  const std::string tone = sim.Engine().SoundsPlayed()[0];
  EXPECT_EQ(ToneWave(500, 100), tone);
  TWaveFileInfo info;
  ASSERT_TRUE(ReadWaveInfo(tone, info));
  EXPECT_EQ(1, info.Format.Channels);
  EXPECT_EQ(16, info.Format.BitsPerSample);
  EXPECT_EQ(100, info.LengthMs);
  EXPECT_GT(Peak(tone, info), 8000);
  // 500 Hz: a rising zero crossing every 2 ms, 50 in the tenth of a second.
  int crossings = 0;
  int prev = 0;
  for (std::uint64_t i = info.DataOffset; i + 1 < info.DataOffset + info.DataSize; i += 2) {
    const int s = static_cast<std::int16_t>(static_cast<unsigned char>(tone[i]) |
                                            (static_cast<unsigned char>(tone[i + 1]) << 8));
    // Counts steps from below zero to zero or above. prev starts at 0, so a tone that begins at
    // zero gets no crossing for its first sample and may count 49, hence the tolerance of 1.
    crossings += prev < 0 && s >= 0;
    prev = s;
  }
  EXPECT_NEAR(50, crossings, 1);
}

TEST(SoundPlay, TheSimulatedEngineKeepsWhatWouldHaveBeenHeard)
{
  SimMediaScope sim;
  std::string ding, tick;
  ASSERT_TRUE(LoadSoundResource("ding_wav", ding));
  ASSERT_TRUE(LoadSoundResource("tick_wav", tick));
  // Nothing waits in real time for a sound of 900 ms: ten of them played to their ends take
  // milliseconds, where waiting would take nine seconds.
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < 10; ++k)
    EXPECT_TRUE(PlayWaveSound(ding, true));
  EXPECT_TRUE(PlayWaveSound(tick, false));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500));
  ASSERT_EQ(11u, sim.Engine().SoundsPlayed().size());
  EXPECT_EQ(ding, sim.Engine().SoundsPlayed()[9]);
  EXPECT_EQ(tick, sim.Engine().SoundsPlayed()[10]);

  // Not PCM, 24-bit samples, or no WAV at all: nothing is played.
  TWaveFormat f;
  f.FormatTag = 2;
  EXPECT_FALSE(PlayWaveSound(WaveFileHeader(f, 4) + "abcd", true));
  // Back to PCM, so that the sample width alone is the reason for refusal.
  f.FormatTag = 1;
  f.BitsPerSample = 24;
  f.BlockAlign = 3;
  EXPECT_FALSE(PlayWaveSound(WaveFileHeader(f, 3) + "abc", true));
  EXPECT_FALSE(PlayWaveSound("RIFF", true));
  EXPECT_EQ(11u, sim.Engine().SoundsPlayed().size());
}

// An engine that is not the simulated one, so that sounds go to the sound server.
class RealishEngine : public TMediaEngine {
public:
  const char* Name() const override { return "realish"; }
  std::unique_ptr<TPlaybackChannel> NewChannel() override { return nullptr; }
  std::unique_ptr<TRecorder> NewRecorder() override { return nullptr; }
  bool ProbeLengthMs(const std::string&, double&) override { return false; }
};

// Sets an environment variable for the length of a block and then restores or removes it. Only the
// name's pointer is kept, so the name must outlive the object; the value may be a temporary,
// because setenv copies it.
class EnvScope {
public:
  EnvScope(const char* name, const char* value) : name_(name)
  {
    // The old value is copied before setenv runs, since getenv's pointer may not survive the
    // change. had_ keeps an unset variable apart from an empty one.
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_)
      old_ = old;
    setenv(name, value, 1);
  }
  ~EnvScope()
  {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(SoundPlay, WithoutASoundServerNothingIsHeardAndNothingIsSaid)
{
  TestRoot root;
  RealishEngine engine;
  SetMediaEngine(&engine);
  std::string tick;
  ASSERT_TRUE(LoadSoundResource("tick_wav", tick));
  {
    EnvScope server("PULSE_SERVER", ("unix:" + root.Host() + "/no-such-server").c_str());
    EnvScope out("ORVA_AUDIO_OUT", "pulse");
    EXPECT_FALSE(PlayWaveSound(tick, true));
  }
  {
    // Same engine and same sound as above, so the earlier failure came from the unreachable server
    // and not from the image.
    EnvScope out("ORVA_AUDIO_OUT", "null");
    EXPECT_TRUE(PlayWaveSound(tick, true));
  }
  SetMediaEngine(nullptr);
}

}  // namespace
