// The walker as a tool: how it ends when asked to stop, and what it takes as arguments.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The processes whose parent is the given one.
std::vector<pid_t> ChildProcessesOf(pid_t parent)
{
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line))
      continue;
    // "pid (command) state ppid ...": the command may hold spaces and brackets.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
      continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
      children.push_back(std::stoi(name));
  }
  return children;
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A walker stopped by a signal to its own process ends its desktop (the X server, the window
// manager) and its walk, removes the temporary files of its own and of the walked program, and
// ends by that signal.
TEST(WalkTool, AWalkerAskedToStopLeavesNoProcessNorFile)
{
  for (const int sig : {SIGTERM, SIGINT}) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path() /
                                       ("orva-walk-stop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    int out[2];
    ASSERT_EQ(0, ::pipe(out));
    const pid_t walker = ::fork();
    ASSERT_GE(walker, 0);
    if (walker == 0) {
      ::dup2(out[1], 1);
      std::freopen("/dev/null", "w", stderr);
      ::close(out[0]);
      ::close(out[1]);
      // A desktop of the walker's own, and every temporary file where the test looks.
      ::unsetenv("DISPLAY");
      ::setenv("TMPDIR", temp.c_str(), 1);
      ::execl(ORVA_WALK_TOOL, "orva-walk", "--steps", "100000", "--verbose", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The first step printed: the desktop is up and the walk is under way.
    std::string printed = "\n";
    char buffer[4096];
    while (printed.find("\n1: ") == std::string::npos) {
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0)
        break;
      printed.append(buffer, static_cast<size_t>(n));
    }
    ASSERT_NE(std::string::npos, printed.find("\n1: ")) << printed;
    const std::vector<pid_t> children = ChildProcessesOf(walker);
    EXPECT_EQ(3u, children.size()) << "the X server, the window manager and the walk";
    ASSERT_EQ(0, ::kill(walker, sig));
    int status = 0;
    ASSERT_EQ(walker, ::waitpid(walker, &status, 0));
    ::close(out[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    for (const pid_t child : children)
      EXPECT_TRUE(ProcessGone(child)) << "process " << child << " still runs after " << ::strsignal(sig);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp))
      left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << left.front() << " is left after " << ::strsignal(sig);
    std::filesystem::remove_all(temp);
  }
}

}  // namespace
