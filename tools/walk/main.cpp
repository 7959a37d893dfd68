// orva-walk: the whole program walked by random real input, long. Each walk runs in a child
// process, so that a crash is reported with the steps that led to it; a broken promise is cut down
// to a short list of steps by replaying parts of them, each in a fresh child (a fresh life in a
// fresh root).
#include "XSession.h"
#include "walk/Walker.h"

#include "foundation/system/DialogKit.h"
#include "platform/ui/AppBoundary.h"

#include <QApplication>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <execinfo.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define ORVA_WALK_SANITIZED 1
#else
#define ORVA_WALK_SANITIZED 0
#endif

#if ORVA_WALK_SANITIZED
namespace {
// The leaks the project leaves to the process end by design, read from the project's own list
// before any walk, so that a walk run by hand judges leaks as the test runs do.
std::string LeakSuppressions;
}  // namespace

extern "C" const char* __lsan_default_suppressions()
{
  return LeakSuppressions.c_str();
}
#endif

namespace {

const char kHelp[] =
    "usage: orva-walk [--seed N] [--steps M] [--root DIR] [--replay FILE] [--go-on] [--no-shrink]\n"
    "                 [--verbose]\n"
    "\n"
    "Walks the whole program with random real input (keys and clicks through the X server) and\n"
    "checks after every step what must always hold: the program lives and no exception reached\n"
    "its event boundary; a window of the program is shown and active, no box is under another\n"
    "window, no window is minimised that the walk did not minimise, every title bar is on the\n"
    "screen; no work is lost (an open title equals its file unless marked modified, a Cancel\n"
    "keeps the edit, a save writes what was shown, My Database lists and learner files stay,\n"
    "every file the user made changes only by a step that asks for it, nothing is written\n"
    "outside the Orva root); what the user set stays set (repeat count, tempo, volumes, the\n"
    "monitor's placement, also after an exercise); the monitor shows the phrase that plays;\n"
    "never two windows of one kind at once.\n"
    "\n"
    "  --seed N       the random generator's seed (default 1)\n"
    "  --steps M      how many steps (default 200)\n"
    "  --root DIR     the Orva root to walk in (default: a fresh temporary one)\n"
    "  --replay FILE  do the steps of FILE instead of random ones, one step a line as printed:\n"
    "                 \"Form | kind | target | args\" (\"popup\" as the form for a menu in front),\n"
    "                 alone, indented as under \"steps:\", or after \"N: \" as --verbose prints\n"
    "                 them; blank lines and the printed headers and notes are passed over. A file\n"
    "                 that cannot be opened, holds no step or has a line that is not a step is\n"
    "                 an error (exit 2). A step whose window or control is not there when its\n"
    "                 turn comes is passed over after a short wait for it, counted as done.\n"
    "  --go-on        walk on after a broken promise (each is printed; none is cut down)\n"
    "  --no-shrink    print a broken promise's steps without cutting them down\n"
    "  --verbose      print each step as it is done, as a line --replay takes\n"
    "\n"
    "Starts its own Xvfb and openbox, or uses DISPLAY when it is set. Ends with the line\n"
    "\"steps S, windows W, commands C, promises broken B\"; exits 1 when B > 0, and 2 before any\n"
    "walk on a bad argument or --replay file. At the end the walk closes what is open, as a user\n"
    "leaving the program; a program that keeps a window of its own open past a minute and a half is\n"
    "ended, counted as a broken promise. So is a walk whose program ends with another exit status\n"
    "than its report gives, and, in a sanitizer build, any report of the sanitizer (memory errors\n"
    "at once, leaks at the end of the walk): it is printed, its summary in the broken promise.\n"
    "Stopped by SIGTERM, SIGINT or SIGHUP, it ends the walk and its own desktop, removes its\n"
    "temporary files and ends by that signal.\n";

// The signal that asked the walker to stop (SIGTERM, SIGINT, SIGHUP), 0 while none did. The walk
// in hand is ended, its desktop and files removed, and the walker ends by that signal.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The walker's own temporary folder: each walk's report, and the temporary folder of the walked
// program (its fresh root and home, its instance socket), removed with the walker however it ends.
std::string g_temp;

struct Args {
  unsigned seed = 1;
  // The root gets what the seed adds: a random walk and its cut-down replays, or a replay whose
  // seed is named (a step list written by hand begins at the first start's questions without it).
  bool seededRoot = false;
  int steps = 200;
  std::string root;
  std::vector<std::string> replay;
  bool shrink = true;
  bool goOn = false;
  bool verbose = false;
};

// What a walk in a child gave: written by the child line by line as it goes, read by the parent.
struct Outcome {
  walk::Result result;
  std::string crash;  // how the child ended when it did not end by itself
};

std::string Escape(const std::string& s)
{
  std::string out;
  for (char c : s)
    out += c == '\n' ? ' ' : c;
  return out;
}

// A crash of the walked program prints where it happened before the child ends by the signal.
void PrintBacktrace(int signal)
{
  void* frames[64];
  const int n = ::backtrace(frames, 64);
  static const char head[] = "orva-walk: the program crashed; its stack:\n";
  ssize_t ignored = ::write(2, head, sizeof head - 1);
  (void)ignored;
  ::backtrace_symbols_fd(frames, n, 2);
  std::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Where a sanitizer of the child writes its report: the child's report file with its process id.
std::string SanitizerReportOf(const std::string& report, pid_t child)
{
  return report + "." + std::to_string(child);
}

// The exit status of a child whose walk held every promise, whose walk broke one, and whose
// program leaked memory (a sanitizer build only).
constexpr int kExitHeld = 0, kExitBroken = 1, kExitLeaked = 3;

[[noreturn]] void RunChild(const Args& args, const std::vector<std::string>& replay, const std::string& report,
                           pid_t walker)
{
  // The walk ends with the walker, however the walker ends.
  for (int sig : kStopSignals)
    std::signal(sig, SIG_DFL);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != walker)
    std::_Exit(kExitBroken);
  // Whatever the program makes for a while (its root and home, its instance socket) lies in the
  // walker's folder.
  ::setenv("TMPDIR", g_temp.c_str(), 1);
  const std::string runtime = g_temp + "/run";
  ::mkdir(runtime.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
#if ORVA_WALK_SANITIZED
  // The sanitizer's reports go to a file of their own, which the parent reads after the child.
  __sanitizer_set_report_path(report.c_str());
#endif
  std::ofstream out(report);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    std::signal(sig, PrintBacktrace);
  static int qtArgc = 1;
  static char arg0[] = "orva-walk";
  static char* qtArgv[] = {arg0, nullptr};
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  int code = 0;
  {
    TQtApplication app(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallDialogKit();
    walk::Options options;
    options.seed = args.seed;
    options.steps = args.steps;
    options.replay = replay;
    options.seededRoot = args.seededRoot;
    options.root = args.root;
    options.stopAtFirstBreak = !args.goOn;
    options.log = [&](const std::string& line) {
      out << "N\t" << Escape(line) << "\n" << std::flush;
      if (args.verbose)
        std::cout << line << std::endl;
    };
    const auto report = [&](const walk::Result& r) {
      for (const walk::Broken& b : r.broken)
        out << "B\t" << b.step << "\t" << b.promise << "\t" << Escape(b.what) << "\n";
      for (const auto& [cls, n] : r.windows)
        out << "W\t" << cls << "\t" << n << "\n";
      for (const std::string& c : r.commands)
        out << "C\t" << Escape(c) << "\n";
      for (const auto& [kind, n] : r.boxKinds)
        out << "K\t" << kind << "\t" << n << "\n";
      for (const std::string& o : r.opened)
        out << "O\t" << Escape(o) << "\n";
      out << "L\t" << r.lives << "\nE\n" << std::flush;
    };
    // A program that keeps the walk from ending is ended with the child, its report written.
    options.endProcess = report;
    const walk::Result r = walk::Walk(options);
    report(r);
    code = r.broken.empty() ? kExitHeld : kExitBroken;
  }
  out.close();
#if ORVA_WALK_SANITIZED
  // The child ends without running the process's exit handlers (the program's windows and
  // engines are gone already), so the leak check they would run is run here.
  if (__lsan_do_recoverable_leak_check() != 0)
    code = kExitLeaked;
#endif
  std::_Exit(code);
}

// The first line of a sanitizer's report that says what it found, else its first line.
std::string SanitizerSummary(const std::string& text)
{
  std::stringstream in(text);
  std::string line, first;
  while (std::getline(in, line)) {
    if (line.rfind("SUMMARY: ", 0) == 0)
      return line;
    if (first.empty() && line.find_first_not_of("= \t") != std::string::npos)
      first = line;
  }
  return first;
}

std::vector<std::string> Fields(const std::string& line)
{
  std::vector<std::string> f;
  std::stringstream in(line);
  std::string part;
  while (std::getline(in, part, '\t'))
    f.push_back(part);
  return f;
}

Outcome RunInChild(const Args& args, const std::vector<std::string>& replay)
{
  Outcome outcome;
  if (g_stopSignal) {
    outcome.crash = "the walker was asked to stop";
    return outcome;
  }
  static int walks = 0;
  const std::string report = g_temp + "/walk-" + std::to_string(++walks);
  std::cout << std::flush;
  const pid_t walker = ::getpid();
  const pid_t child = ::fork();
  if (child == 0)
    RunChild(args, replay, report, walker);
  // A healthy step takes well under a second; a step may wait up to a minute on a hung program.
  const long steps = replay.empty() ? args.steps : static_cast<long>(replay.size());
  const long boundMs = 120000 + steps * 60000;
  int status = 0;
  long waitedMs = 0;
  pid_t done = 0;
  long stoppingMs = -1;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && waitedMs < boundMs) {
    // Asked to stop: the walk is ended, and killed when it does not end within two seconds.
    if (g_stopSignal && stoppingMs < 0) {
      ::kill(child, SIGTERM);
      stoppingMs = waitedMs;
    } else if (stoppingMs >= 0 && waitedMs - stoppingMs >= 2000) {
      ::kill(child, SIGKILL);
    }
    ::usleep(100000);
    waitedMs += 100;
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    outcome.crash = "the walk did not end within " + std::to_string(boundMs / 1000) + " s";
  } else if (WIFSIGNALED(status)) {
    outcome.crash = std::string("the program crashed: ") + ::strsignal(WTERMSIG(status));
  }
  std::ifstream in(report);
  std::string line;
  bool ended = false;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.empty())
      continue;
    walk::Result& r = outcome.result;
    if (f[0] == "N" && f.size() > 1) {
      // A step's line: "<number>: <step>".
      const size_t colon = f[1].find(": ");
      if (colon != std::string::npos && f[1].find_first_not_of("0123456789") == colon) {
        r.steps.push_back(f[1].substr(colon + 2));
      }
    } else if (f[0] == "B" && f.size() >= 4) {
      r.broken.push_back({std::atoi(f[1].c_str()), f[2], f[3]});
    } else if (f[0] == "W" && f.size() >= 3) {
      r.windows[f[1]] = std::atoi(f[2].c_str());
    } else if (f[0] == "K" && f.size() >= 3) {
      r.boxKinds[f[1]] = std::atoi(f[2].c_str());
    } else if (f[0] == "C" && f.size() >= 2) {
      r.commands.insert(f[1]);
    } else if (f[0] == "O" && f.size() >= 2) {
      r.opened.push_back(f[1]);
    } else if (f[0] == "L" && f.size() >= 2) {
      r.lives = std::atoi(f[1].c_str());
    } else if (f[0] == "E") {
      ended = true;
    }
  }
  ::unlink(report.c_str());
  // A sanitizer's report is shown whole and breaks the walk, wherever in the life it came: a
  // memory error freeing the windows after the walk's report counts as one during a step.
  std::string sanitizer;
  {
    const std::string path = SanitizerReportOf(report, child);
    std::ifstream file(path);
    if (file) {
      std::stringstream text;
      text << file.rdbuf();
      ::unlink(path.c_str());
      std::cerr << text.str() << std::flush;
      sanitizer = walk::SanitizerFindings(text.str());
    }
  }
  if (outcome.crash.empty() && ended && WIFEXITED(status)) {
    const int expected = outcome.result.broken.empty() ? kExitHeld : kExitBroken;
    if (WEXITSTATUS(status) == kExitLeaked)
      outcome.crash = "the program leaked memory";
    else if (WEXITSTATUS(status) != expected)
      outcome.crash = "the program ended with exit status " + std::to_string(WEXITSTATUS(status)) +
                      " after a walk that gave " + std::to_string(expected);
  }
  if (!sanitizer.empty())
    outcome.crash += (outcome.crash.empty() ? "" : "; ") + std::string("the sanitizer reported: ") +
                     SanitizerSummary(sanitizer);
  if (!outcome.crash.empty() || !ended) {
    if (outcome.crash.empty())
      outcome.crash = "the walk ended without its report (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    outcome.result.broken.push_back(
        {static_cast<int>(outcome.result.steps.size()), "1 lives", outcome.crash});
  }
  return outcome;
}

// A whole number from 0 to most, written in full: no sign, no space, nothing after it.
bool WholeNumber(const std::string& text, unsigned long long most, unsigned long long& number)
{
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && at == end && number <= most;
}

std::string Lines(const std::vector<std::string>& steps)
{
  std::string text;
  for (const std::string& s : steps)
    text += "  " + s + "\n";
  return text;
}

}  // namespace

int main(int argc, char** argv)
{
#if ORVA_WALK_SANITIZED
  {
    std::ifstream list(ORVA_LSAN_SUPPRESSIONS);
    std::stringstream text;
    text << list.rdbuf();
    LeakSuppressions = text.str();
  }
#endif
  Args args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "orva-walk: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (a == "--seed" || a == "--steps") {
      const std::string text = value();
      const unsigned long long most = a == "--seed" ? UINT_MAX : INT_MAX;
      unsigned long long number = 0;
      if (!WholeNumber(text, most, number)) {
        std::cerr << "orva-walk: " << a << " takes a whole number from 0 to " << most << ", not \"" << text
                  << "\"\n";
        return 2;
      }
      if (a == "--seed") {
        args.seed = static_cast<unsigned>(number);
        args.seededRoot = true;
      } else {
        args.steps = static_cast<int>(number);
      }
    } else if (a == "--root") {
      args.root = value();
    } else if (a == "--replay") {
      // A list that cannot be used is refused before any walk: an empty list would walk at
      // random, and a mistyped name would pass for a replay that held.
      const std::string file = value();
      std::ifstream in(file);
      if (!in) {
        std::cerr << "orva-walk: cannot open the step list " << file << ": " << std::strerror(errno) << "\n";
        return 2;
      }
      const std::string wrong = walk::ReadSteps(in, args.replay);
      if (!wrong.empty()) {
        std::cerr << "orva-walk: the step list " << file << " cannot be replayed: " << wrong << "\n";
        return 2;
      }
    } else if (a == "--go-on") {
      args.goOn = true;
      args.shrink = false;
    } else if (a == "--no-shrink") {
      args.shrink = false;
    } else if (a == "--verbose") {
      args.verbose = true;
    } else {
      std::cerr << "orva-walk: unknown argument " << a << "\n" << kHelp;
      return 2;
    }
  }
  // A root that cannot be made is refused before any walk, not met by the walk as a crash.
  if (!args.root.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(args.root + "/drive_c", ec);
    if (ec || !std::filesystem::is_directory(args.root + "/drive_c")) {
      std::cerr << "orva-walk: the root " << args.root << " cannot be made: "
                << (ec ? ec.message() : std::string("it is not a folder")) << "\n";
      return 2;
    }
  }

  // Asked to stop, the walker ends its walk, desktop and files before it ends by the signal.
  struct sigaction stop = {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  for (int sig : kStopSignals)
    ::sigaction(sig, &stop, nullptr);
  {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orva-walk-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
      std::cerr << "orva-walk: cannot make a temporary folder: " << std::strerror(errno) << "\n";
      return 2;
    }
    g_temp = tmpl;
  }
  struct TempRemoved {
    ~TempRemoved()
    {
      std::error_code ec;
      std::filesystem::remove_all(g_temp, ec);
    }
  } tempRemoved;
  std::unique_ptr<XSession> desktop;
  // The end of a walker asked to stop: what it made is gone before it ends by the signal.
  const auto stopped = [&]() {
    const int sig = g_stopSignal;
    std::cout << std::flush;
    std::cerr << "orva-walk: stopped by " << ::strsignal(sig) << "\n" << std::flush;
    desktop.reset();
    std::error_code ec;
    std::filesystem::remove_all(g_temp, ec);
    std::signal(sig, SIG_DFL);
    ::raise(sig);
    return 128 + sig;
  };
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    desktop = std::make_unique<XSession>(1280, 1024);
    if (g_stopSignal)
      return stopped();
    if (!desktop->Ready()) {
      std::cerr << "orva-walk: no desktop: " << desktop->Why() << "\n";
      return 2;
    }
  }

  if (args.replay.empty())
    args.seededRoot = true;
  const Outcome outcome = RunInChild(args, args.replay);
  if (g_stopSignal)
    return stopped();
  const walk::Result& r = outcome.result;
  std::cout << walk::Table(r);
  for (const walk::Broken& b : r.broken) {
    std::cout << "\npromise " << b.promise << " broken after step " << b.step << " (seed " << args.seed
              << "): " << b.what << "\n";
    const std::vector<std::string> upTo(r.steps.begin(),
                                        r.steps.begin() + std::min<long>(b.step, static_cast<long>(r.steps.size())));
    std::cout << "steps:\n" << Lines(upTo);
    if (args.shrink && upTo.size() > 1) {
      int reruns = 0;
      bool seenAgain = false;
      const std::vector<std::string> kept = walk::Shrink(
          upTo,
          [&](const std::vector<std::string>& steps) {
            const Outcome again = RunInChild(args, steps);
            ++reruns;
            for (const walk::Broken& a : again.result.broken)
              if (a.promise == b.promise)
                return seenAgain = true;
            return false;
          },
          40);
      if (g_stopSignal)
        return stopped();
      // No re-run broke it again: nothing was cut, and the whole walk is what shows it.
      if (seenAgain)
        std::cout << "cut down to:\n" << Lines(kept);
      else
        std::cout << "the break was not seen again in " << reruns << " re-runs; the steps as walked:\n"
                  << Lines(r.steps);
    }
  }
  std::cout << walk::Summary(r) << std::endl;
  return r.broken.empty() ? 0 : 1;
}
