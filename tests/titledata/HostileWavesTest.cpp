// Damaged and hostile WAV files in the waveform display: read or refused with "壊れています",
// never an escaping exception, the read buffer sized by the channels and the sample size.
#include "foundation/messages/PlainMessage.h"
#include "platform/media/WaveFile.h"
#include "support/Mutations.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/media/Waves.h"

#include <cctype>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

class HostileWaves : public ::testing::Test {
protected:
  TestRoot root;
  std::vector<AnsiString> messages;
  TPlainMessageHook old;
  TWaveImage wave, freq;
  void SetUp() override
  {
    EnsureUiApplication();
    old = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
    wave.SetBounds(0, 0, 200, 60);
    freq.SetBounds(0, 60, 200, 150);
  }
  void TearDown() override { SetPlainMessageHook(old); }
  std::string Host(const char* name) { return root.DriveC() + "/" + name; }
};

void Put16(std::string& s, std::size_t at, unsigned v)
{
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

TEST_F(HostileWaves, BlockAlignmentComesFromChannelsAndBits)
{
  // 812 bytes whose header claims blocks of 65535 bytes for one channel of 16 bits.
  TWaveFormat f;
  f.Channels = 1;
  f.BitsPerSample = 16;
  f.BlockAlign = 2;
  f.SamplesPerSec = 8000;
  f.AvgBytesPerSec = 16000;
  std::string bytes = WaveFileHeader(f, 768);
  for (int i = 0; i < 768; ++i)
    bytes += i % 2 ? '\x20' : '\x00';
  Put16(bytes, 32, 0xFFFF);
  ASSERT_EQ(bytes.size(), 812u);
  WriteHostBytes(Host("wide.wav"), bytes);

  RunBounds run;
  run.Start();
  TDispWave disp;
  disp.SetImages(&wave, &freq);
  disp.LoadFromFile("C:\\wide.wav");
  disp.SetSelection(0, disp.Length());
  EXPECT_TRUE(run.Within(bytes.size(), 64, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
  EXPECT_EQ(disp.FileName(), "C:\\wide.wav");
  EXPECT_EQ(disp.Format().BlockAlign, 2);
  EXPECT_TRUE(messages.empty());

  // Channels no sound has are refused.
  Put16(bytes, 22, 0xFFFF);
  WriteHostBytes(Host("many.wav"), bytes);
  TDispWave other;
  other.SetImages(&wave, &freq);
  other.LoadFromFile("C:\\many.wav");
  EXPECT_EQ(other.FileName(), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "C:\\many.wav は壊れています");
}

TEST_F(HostileWaves, MutatedWavesAreShownOrRefusedWithinBounds)
{
  std::vector<std::string> seeds;
  for (int bits : {8, 16}) {
    const std::string s = MakeToneWave(Host("seed.wav"), 60, 8000, bits);
    seeds.push_back(ReadHostBytes(Host("seed.wav")));
  }
  const std::vector<std::string> tokens = {"fmt ", "data", "LIST", "RIFF", std::string("\xFF\xFF\xFF\x7F", 4),
                                           std::string("\x01\x00\x02\x00", 4)};
  Mutator m(MutationSeed(31004));
  const int rounds = MutationRounds(1500);
  int shown = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string bytes = m.Mutate(seeds[m.Below(2)], tokens);
    // A new name each round: the same file truncated again and again is slow on some hosts.
    const std::string name = "m" + std::to_string(round) + ".wav";
    WriteHostBytes(root.DriveC() + "/" + name, bytes);
    messages.clear();
    RunBounds run;
    run.Start();
    TDispWave disp;
    disp.SetImages(&wave, &freq);
    try {
      disp.LoadFromFile(AnsiString("C:\\") + name);
      disp.SetSelection(0, disp.Length());
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(bytes.size(), 64, 0)) << "round " << round << ": " << run.Memory() << " bytes, "
                                                 << run.Ms() << " ms";
    std::remove((root.DriveC() + "/" + name).c_str());
    shown += !disp.FileName().empty();
    // Shown, or refused with a message; only what is no RIFF file at all is passed over silently.
    std::string head = bytes.substr(0, 4);
    for (char& c : head)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool riff = head == "RIFF";
    ASSERT_EQ(disp.FileName().empty(), riff ? !messages.empty() : true) << "round " << round;
    ASSERT_LE(messages.size(), 1u);
  }
  EXPECT_GT(shown, rounds / 10);
  EXPECT_LT(shown, rounds);
}

}  // namespace
