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
#include <utility>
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

// What the tool printed and its exit status, run with the arguments given (a shell's words).
std::pair<std::string, int> RunWalkTool(const std::string& arguments)
{
  const std::string command = std::string(ORVA_WALK_TOOL) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe)
    return {"", -1};
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  return {out, ::pclose(pipe)};
}

// A number that is not one, or out of range, and a root that cannot be made end the tool before
// any walk, with exit 2 and what was wrong: never a walk taken from a prefix of the number or a 0,
// nor a crash of the walk.
TEST(WalkTool, ABadArgumentEndsItBeforeAnyWalk)
{
  const std::filesystem::path plain =
      std::filesystem::temp_directory_path() / ("orva-walk-plain-" + std::to_string(::getpid()));
  std::ofstream(plain) << "a file";
  const struct {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"--seed abc", "--seed takes a whole number from 0 to 4294967295, not \"abc\""},
      {"--seed 4294967296", "--seed takes a whole number"},
      {"--seed -1", "--seed takes a whole number"},
      {"--steps abc", "--steps takes a whole number from 0 to 2147483647, not \"abc\""},
      {"--steps 10x", "not \"10x\""},
      {"--steps ' 5'", "--steps takes a whole number"},
      {"--steps -3", "--steps takes a whole number"},
      {"--root " + plain.string(), "the root " + plain.string() + " cannot be made: "},
      {"--root " + plain.string() + "/x", "the root " + plain.string() + "/x cannot be made: "},
      {"--root /proc/nope/x", "the root /proc/nope/x cannot be made: "},
  };
  for (const auto& c : cases) {
    // --steps 0 after the argument: a tool that wrongly walks ends soon, with its summary.
    const auto [out, status] = RunWalkTool(c.arguments + " --steps 0");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.arguments << "\n" << out;
    EXPECT_NE(std::string::npos, out.find(c.says)) << c.arguments << "\n" << out;
    EXPECT_EQ(std::string::npos, out.find("promise")) << out;
    EXPECT_EQ(std::string::npos, out.find("steps 0,")) << out;
  }
  std::filesystem::remove(plain);
}

}  // namespace
