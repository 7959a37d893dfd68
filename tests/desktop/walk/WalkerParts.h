#pragma once
// The walker's parts shared by its sources: the program's lives on the program's thread, and what
// the user sees of the program's windows.
#include "Walker.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class TApplication;
class TAppWindowFactory;
class TCustomForm;
class XUser;

namespace walk {

// The program's lives: each one a fresh application object and the long-lived windows made and
// joined as the program's start does. Runs on the program's thread.
class Program {
public:
  Program();
  ~Program();
  void StartLife();
  // The windows of the life freed, as the end of the program's main() frees them.
  void EndLife();
  // A new life when the last one has ended; true when one started.
  bool RestartIfEnded();
  int Lives() const { return lives_; }
  // The exceptions that reached the event boundary since the last call.
  std::vector<std::string> TakeExceptions();

private:
  std::vector<std::unique_ptr<TApplication>> apps_;
  std::vector<std::unique_ptr<TAppWindowFactory>> factories_;
  TApplication* original_ = nullptr;
  std::atomic<int> lives_{0};
  std::mutex mutex_;
  std::vector<std::string> exceptions_;
};

// Runs f on the program's thread and waits for it. A program that does not answer within a minute
// has hung: the walk cannot go on safely (f would run later on a stack that is gone), so the
// process ends with a message, which the walk's tool reports as a broken promise with its steps.
void Ask(const std::function<void()>& f);

// One window of the program as the user sees it.
struct Shown {
  std::string cls;
  unsigned long window = 0;
  bool modal = false;
  std::string caption;  // UTF-8
};
// The program's shown windows (forms visible with a window), oldest first.
std::vector<Shown> ShownWindows();
// The stacking of the desktop in words, the program's windows by class, the active one marked "*".
std::string StackText(XUser& user);

// What the walk itself did to the windows, which the promises allow for.
struct WalkState {
  std::set<unsigned long> minimised;  // windows the walk minimised and has not restored
  // The user's home during the walk (a fresh folder): the program keeps its files in the Orva
  // root, and its desktop, menus and documents in the root's stand-in home folders.
  std::string outside;
  std::set<std::string> written;  // files found there so far
};

// The promises, each: "" when it holds, else what broke.
std::string ProgramLives(Program& program, XUser& user);
std::string WindowsInFront(XUser& user, const WalkState& state);
std::string OneOfAKind(XUser& user);
std::string NothingWrittenOutside(WalkState& state);
// Every promise in order; the broken ones.
std::vector<Broken> CheckPromises(Program& program, XUser& user, WalkState& state, int step);

}  // namespace walk
