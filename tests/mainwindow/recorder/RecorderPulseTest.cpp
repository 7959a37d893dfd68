// Recording through PulseAudio: a daemon of the test's own with a null sink, whose monitor is the
// source the recorder captures from. Each quality is recorded through the main window and saved;
// the file carries the quality's format, and the silence of the null sink in its sample coding.
// Skipped only where no PulseAudio daemon can start here.
#include "mainwindow/recorder/RecorderFixture.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/PulseRecorder.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "support/ModalResponder.h"

#include <pulse/simple.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The simulated engine for playing, PulseAudio for recording.
class PulseRecordingEngine : public TSimMediaEngine {
public:
  std::unique_ptr<TRecorder> NewRecorder() override { return NewPulseRecorder(); }
};

// A PulseAudio daemon in a folder of its own, ended with the test.
class PulseDaemon {
public:
  PulseDaemon()
  {
    char templ[] = "/tmp/orva-pulse-XXXXXX";
    if (!mkdtemp(templ))
      return;
    dir_ = templ;
    const std::string socket = dir_ + "/native";
    std::vector<std::string> env = {"HOME=" + dir_,
                                    "XDG_RUNTIME_DIR=" + dir_,
                                    "XDG_CONFIG_HOME=" + dir_ + "/config",
                                    "XDG_STATE_HOME=" + dir_ + "/state",
                                    "PULSE_STATE_PATH=" + dir_ + "/state",
                                    "PULSE_RUNTIME_PATH=" + dir_ + "/run",
                                    "PATH=/usr/bin:/bin"};
    std::vector<std::string> args = {"pulseaudio",
                                     "-n",
                                     "--daemonize=no",
                                     "--exit-idle-time=-1",
                                     "--disable-shm=yes",
                                     "--use-pid-file=no",
                                     "--log-target=stderr",
                                     "--log-level=error",
                                     "-L",
                                     "module-null-sink sink_name=orva_null",
                                     "-L",
                                     "module-native-protocol-unix auth-anonymous=1 socket=" +
                                         socket};
    std::vector<char*> argv, envp;
    for (std::string& a : args)
      argv.push_back(&a[0]);
    argv.push_back(nullptr);
    for (std::string& e : env)
      envp.push_back(&e[0]);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ + "/log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawnp(&pid_, "pulseaudio", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      pid_ = 0;
      why_ = "pulseaudio cannot be started";
      return;
    }
    ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    ::setenv("PULSE_SOURCE", "orva_null.monitor", 1);
    // Up to ten seconds for the daemon to take connections; never longer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        why_ = "the PulseAudio daemon ended at once: " + Log();
        return;
      }
      pa_sample_spec spec{PA_SAMPLE_U8, 11025, 1};
      int err = 0;
      if (pa_simple* s = pa_simple_new(nullptr, "orva-test", PA_STREAM_RECORD, nullptr, "probe",
                                       &spec, nullptr, nullptr, &err)) {
        pa_simple_free(s);
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    why_ = "the PulseAudio daemon took no connection: " + Log();
  }

  ~PulseDaemon()
  {
    ::unsetenv("PULSE_SERVER");
    ::unsetenv("PULSE_SOURCE");
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) != pid_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }

  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }

private:
  std::string Log() const
  {
    std::ifstream in(dir_ + "/log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string dir_;
  pid_t pid_ = 0;
  bool ready_ = false;
  std::string why_;
};

std::string Le32(std::uint32_t v)
{
  std::string s;
  for (int i = 0; i < 4; ++i)
    s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

class RecorderPulse : public RecorderFixture {};

}  // namespace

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
    // The server hands the first sound over after a start-up delay: recorded until half a second
    // of it has arrived, for ten seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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
