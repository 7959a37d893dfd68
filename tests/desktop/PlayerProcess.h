#pragma once
// The built program started as a process of its own, as the desktop starts it, its output kept in
// a log.
#include "RealDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

class PlayerProcess {
public:
  PlayerProcess(const std::vector<std::string>& args, const std::string& log)
  {
    pid_ = ::fork();
    if (pid_ != 0)
      return;
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    // No sound device is needed to open a file.
    ::setenv("ORVA_MEDIA_ENGINE", "sim", 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ~PlayerProcess() { Stop(); }
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Whether the process has ended within ms; its exit status then.
  bool Ended(int ms, int& status)
  {
    if (ended_) {
      status = status_;
      return true;
    }
    const bool done = XUser::WaitFor(
        [&] {
          int s = 0;
          if (::waitpid(pid_, &s, WNOHANG) != pid_)
            return false;
          status_ = s;
          return true;
        },
        ms);
    ended_ = done;
    status = status_;
    return done;
  }
  void Stop()
  {
    int status = 0;
    if (pid_ <= 0 || Ended(0, status))
      return;
    ::kill(pid_, SIGTERM);
    if (!Ended(10000, status)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      ended_ = true;
    }
  }

private:
  pid_t pid_ = 0;
  bool ended_ = false;
  int status_ = 0;
};
