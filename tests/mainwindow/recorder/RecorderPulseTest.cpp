// Recording through PulseAudio: a daemon of the test's own with a null sink, whose monitor is the
// source the recorder captures from. Each quality is recorded through the main window and saved;
// the file carries the quality's format, and the silence of the null sink in its sample coding.
// Skipped only where no PulseAudio daemon can start here.
#include "mainwindow/recorder/RecorderFixture.h"
#include "support/TestBytes.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/PulseRecorder.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "support/ModalResponder.h"
#include "support/PulseDaemon.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

class RecorderPulse : public RecorderFixture {};

TEST_F(RecorderPulse, EachQualityIsRecordedFromTheNullSinkAndSavedInItsFormat)
{
  PulseDaemon daemon;
  if (!daemon.Ready())
    GTEST_SKIP() << daemon.Why();
  PulseRecordingEngine engine;
  SetMediaEngine(&engine);
  struct Restore {
    TSimMediaEngine* sim;
    ~Restore() { SetMediaEngine(sim); }
  } restore{&sim_.Engine()};

  const struct {
    int quality;
    std::uint32_t rate;
    std::uint16_t channels, bits;
  } cases[] = {{0, 44100, 2, 16}, {1, 44100, 1, 8}, {2, 22050, 1, 8}, {3, 11025, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    Open({{1000, 9000, "one"}});
    f_->rgWavQuality->SetItemIndex(c.quality);
    f_->acRecord->Execute();
    ASSERT_EQ(mpRecording, f_->MediaPlayer2->Mode());
    // The server hands the first sound over after a start-up delay (some two seconds on a busy
    // machine): recorded until half a second of it has arrived, for a minute at most (a hang).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (f_->MediaPlayer2->Length() < 500 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    f_->StopPlay();
    f_->acWStop->Execute();
    clock_->Advance(10);
    ASSERT_TRUE(f_->WaveModified);

    const AnsiString file = ExeDir() + "pulse" + std::to_string(c.quality) + ".wav";
    ModalResponder r;
    r.Expect("TFileDialogForm", [file](FormDriver& d) {
      d.SetText("FileName", file);
      d.Click("OK");
      return static_cast<int>(mrNone);
    });
    ASSERT_TRUE(f_->SaveRecording());
    std::ifstream in(HostPath(file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    const std::uint16_t align = static_cast<std::uint16_t>(c.channels * c.bits / 8);
    const std::uint32_t size =
        static_cast<unsigned char>(bytes[40]) | static_cast<unsigned char>(bytes[41]) << 8 |
        static_cast<unsigned char>(bytes[42]) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[43])) << 24;
    EXPECT_EQ(44u + size + (size & 1), bytes.size());
    EXPECT_EQ(0u, size % align);
    // Half a second or more was captured, and not more than the wall clock allows.
    EXPECT_GE(size, c.rate * align / 2);
    EXPECT_LT(size, c.rate * align * 12);
    const std::string header =
        "RIFF" + Le32(36 + size + (size & 1)) + "WAVEfmt " + Le32(16) + std::string("\x01\x00", 2) +
        std::string(1, static_cast<char>(c.channels)) + std::string(1, '\0') + Le32(c.rate) +
        Le32(c.rate * align) + std::string(1, static_cast<char>(align)) + std::string(1, '\0') +
        std::string(1, static_cast<char>(c.bits)) + std::string(1, '\0') + "data" + Le32(size);
    EXPECT_EQ(header, bytes.substr(0, 44));
    // Nothing plays into the null sink: 8-bit silence is 0x80, 16-bit silence 0.
    const char silence = c.bits == 8 ? '\x80' : '\0';
    EXPECT_EQ(std::string(16, silence), bytes.substr(44 + size - 16, 16));
  }
}

}  // namespace
