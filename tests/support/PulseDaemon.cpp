/*
 * Runs a private PulseAudio daemon for tests that record sound. The constructor makes a temporary
 * directory, starts the daemon with its files and socket there, points this process at it through
 * environment variables, and probes until a recording stream opens. Only then is the ready flag
 * set; a failed start or probe leaves a reason, with the daemon's log where it ran. The destructor
 * stops the daemon before it deletes the directory.
 */
#include "support/PulseDaemon.h"

#include "platform/media/PulseRecorder.h"

#include <pulse/simple.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

std::unique_ptr<TRecorder> PulseRecordingEngine::NewRecorder()
{
  return NewPulseRecorder();
}

PulseDaemon::PulseDaemon()
{
  // A writable array, because mkdtemp replaces the X characters in place.
  char templ[] = "/tmp/orva-pulse-XXXXXX";
  if (!mkdtemp(templ))
    return;
  dir_ = templ;
  const std::string socket = dir_ + "/native";
  // This is the daemon's entire environment, so its home, settings and state all lie in the
  // temporary directory and not in the user's.
  std::vector<std::string> env = {"HOME=" + dir_,
                                  "XDG_RUNTIME_DIR=" + dir_,
                                  "XDG_CONFIG_HOME=" + dir_ + "/config",
                                  "XDG_STATE_HOME=" + dir_ + "/state",
                                  "PULSE_STATE_PATH=" + dir_ + "/state",
                                  "PULSE_RUNTIME_PATH=" + dir_ + "/run",
                                  "PATH=/usr/bin:/bin"};
  // With -n no startup script is loaded, leaving just the two modules named here: a null sink,
  // whose monitor is the recording source, and the socket. An idle time of -1 keeps the daemon up
  // without clients.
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
  // These arrays point into the strings of args and env, which must stay unchanged until the spawn
  // returns.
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
  // Must follow the open, since standard error is made a copy of the log's descriptor.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int rc = posix_spawnp(&pid_, "pulseaudio", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // Zero means there is no child to stop; the destructor signals only a positive id.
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
    // A match means the child has ended and been reaped, so its id is cleared and never signalled
    // later.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      why_ = "the PulseAudio daemon ended at once: " + Log();
      return;
    }
    pa_sample_spec spec{PA_SAMPLE_U8, 11025, 1};
    int err = 0;
    // The null server and device make the library use the variables set above. Opening a recording
    // stream proves the source works, not just the socket.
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

PulseDaemon::~PulseDaemon()
{
  ::unsetenv("PULSE_SERVER");
  ::unsetenv("PULSE_SOURCE");
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits up to 50 times 100 ms, about five seconds, for a normal end.
    for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) != pid_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Zero means the child still runs; once reaped in the loop, the call gives -1 and the kill is
    // skipped.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  if (!dir_.empty()) {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string PulseDaemon::Log() const
{
  std::ifstream in(dir_ + "/log");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
