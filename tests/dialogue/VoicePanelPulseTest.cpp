// Holding Ctrl+Enter on the voice-training page records the learner's voice through PulseAudio
// (a sound server of the test's own, capturing its null sink) for as long as Enter is held; the
// recording's WAV file reads back with the panel's format and the null sink's silence. Skipped only
// where no PulseAudio daemon can start here.
#include "dialogue/dlgMask.h"
#include "foundation/system/DataPath.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/PulseDaemon.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/WavePanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::uint32_t Le32At(const std::string& b, std::size_t at)
{
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(VoicePanelPulse, CtrlEnterRecordsWhileEnterIsHeld)
{
  PulseDaemon daemon;
  if (!daemon.Ready())
    GTEST_SKIP() << daemon.Why();
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  EnsureUiApplication();
  AnsiString appData;
  ASSERT_TRUE(GetSpecialFolderPath(nullptr, CSIDL_APPDATA, appData));
  std::filesystem::create_directories(HostPath(appData));
  PulseRecordingEngine engine;
  SetMediaEngine(&engine);
  struct Restore {
    TSimMediaEngine* sim;
    ~Restore() { SetMediaEngine(sim); }
  } restore{&sim.Engine()};

  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  d->SetDialogueKind(dkVoiceTraining);
  WORD key = VK_RETURN;
  d->FormKeyDown(nullptr, key, TShiftState() << ssCtrl);
  ASSERT_EQ(mpRecording, d->VoiceRecordPlayer->Mode());
  // A second Ctrl+Enter while the key repeats does not start again.
  key = VK_RETURN;
  d->FormKeyDown(nullptr, key, TShiftState() << ssCtrl);
  TMediaPlayer* recorder = d->VoiceRecordPlayer->GetMediaPlayer();
  // The server hands the first sound over after a start-up delay (some two seconds on a busy
  // machine): held until half a second of it has arrived, for a minute at most (a hang).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (recorder->Length() < 500 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(mpRecording, d->VoiceRecordPlayer->Mode());
  key = VK_RETURN;
  d->FormKeyUp(nullptr, key, TShiftState());
  EXPECT_NE(mpRecording, d->VoiceRecordPlayer->Mode());
  EXPECT_TRUE(d->tbSaveRecord->Enabled());

  std::ifstream in(HostPath(d->VoiceRecordPlayer->RecordingFile()), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ("RIFF", bytes.substr(0, 4));
  EXPECT_EQ("WAVEfmt ", bytes.substr(8, 8));
  // Mono, 44100 Hz, 16 bits: the panel's full quality.
  EXPECT_EQ(1u, Le32At(bytes, 22) & 0xFFFF);
  EXPECT_EQ(44100u, Le32At(bytes, 24));
  EXPECT_EQ(16u, Le32At(bytes, 34) & 0xFFFF);
  const std::uint32_t size = Le32At(bytes, 40);
  EXPECT_GE(size, 44100u * 2 / 2);
  EXPECT_LT(size, 44100u * 2 * 12);
  EXPECT_EQ(std::string(16, '\0'), bytes.substr(44 + size - 16, 16));
}

}  // namespace
