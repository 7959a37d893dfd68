#pragma once
// What the main window's message hook keeps for the run: its place on the application's hook
// stack, the launcher (made once per disc, on first need), the guard against a second
// launcher while one is shown, and the last mouse position seen over the monitor.
#include "platform/gfx/Types.h"
#include "platform/sys/Application.h"

#include <memory>

class ILauncher;
class ICardHost;
class TPlayCardList;
class TTimer;

struct THookState {
  THookState() = default;
  THookState(const THookState&) = delete;
  THookState& operator=(const THookState&) = delete;
  ~THookState();

  TApplication::THookId HookId = 0;
  std::unique_ptr<ILauncher> Launcher;
  std::unique_ptr<ICardHost> CardHost;
  std::unique_ptr<TPlayCardList> ItemClipboard;
  std::unique_ptr<TTimer> Timer2;
  // Ticks while a shop's demonstration runs: each tick passes the message hook, whose idle watch
  // so sees the time go by when nobody touches the machine and no other timer runs.
  std::unique_ptr<TTimer> DemoTicker;
  // Ticks while a launcher asked for waits for a modal window to close (see HandleLauncherMessage).
  std::unique_ptr<TTimer> LauncherWait;
  bool LauncherBusy = false;
  // While the launcher is shown, up to its return (its closing re-activates the main window).
  bool LauncherShown = false;
  TPoint LastMonitorMouse{-1, -1};
};

// The word the main window's activation marks its request for the launcher with: that request is
// out of date once the user's work has gone on in the monitor (see AppMessageHook).
constexpr WPARAM LauncherAskedByActivation = 1;
