#pragma once
// The application object: its title, the message loop's step (ProcessMessages), ending, the
// message hook and the handling of exceptions that escape event handlers. Forms and the windows
// of the program build on it; `Application` is the one instance, as in the class library.
#include "platform/classes/Object.h"
#include "platform/sys/Messages.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <exception>
#include <vector>

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TObject {
public:
  TApplication() = default;

  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title) { title_ = title; }

  // The program file as the system sees it, a drive path: $ORVA_EXE when set, else
  // "C:\Orva\PlayOv.exe". Its folder is the program folder with help pages and disc data.
  AnsiString ExeName() const;
  void SetExeName(const AnsiString& exeName) { exeName_ = exeName; }

  // Runs the host's pending events and then every timer and posted message that is due now.
  void ProcessMessages();
  // The step of a long loop that must stay live: the host's events (input such as a Cancel click,
  // painting) run only when they last ran IntervalMs or more ago on the clock; the due timers
  // and posted messages run at every call. Looking at the host's queue for every item of a long
  // list costs more than the work itself. The default (25 times a second) keeps painting smooth
  // and a click answered well within a tenth of a second.
  static constexpr std::uint32_t kLiveLoopMs = 40;
  void ProcessMessagesEvery(std::uint32_t IntervalMs = kLiveLoopMs);

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // The message hook as a stack: only the hook pushed last runs, and hooks do not chain, so a
  // window that installs its own replaces the main window's until it removes it again.
  using THookId = int;
  THookId PushMessageHook(TMessageEvent hook);
  void RemoveMessageHook(THookId id);  // removes that hook wherever it stands
  bool HasMessageHook() const { return !hooks_.empty(); }
  // Passes a message of the loop through the top hook; true when the hook handled it.
  bool RunMessageHook(TMsg& msg);
  // Hook then target: how the loop dispatches a message it took from the queue.
  void DispatchQueuedMessage(TMsg& msg);

  // An exception escaped an event handler (input, paint, timer, posted message, modal loop):
  // OnException gets it when set; without it the message is shown (ExceptionMessage.h) and the
  // program goes on.
  void HandleException(TObject* Sender);
  TExceptionEvent OnException;

  // The program's windows as a whole became the active ones of the desktop, or stopped being.
  // The hook sees the change first as WM_ACTIVATEAPP (wParam 1 or 0).
  bool Active() const { return active_; }
  void SetActive(bool active);
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

private:
  struct Hook {
    THookId id;
    TMessageEvent proc;
  };
  AnsiString title_;
  AnsiString exeName_;
  bool terminated_ = false;
  bool active_ = false;
  std::int64_t hostEventsRan_ = 0;  // on the clock's milliseconds
  bool hostEventsEverRan_ = false;
  std::vector<Hook> hooks_;
  THookId nextHookId_ = 1;
};

// The application of the process. Tests may point it at an application of their own.
extern TApplication* Application;

// Pushes a hook for the lifetime of the guard.
class TMessageHookScope {
public:
  explicit TMessageHookScope(TMessageEvent hook) : id_(Application->PushMessageHook(std::move(hook))) {}
  ~TMessageHookScope() { Application->RemoveMessageHook(id_); }
  TMessageHookScope(const TMessageHookScope&) = delete;
  TMessageHookScope& operator=(const TMessageHookScope&) = delete;

private:
  TApplication::THookId id_;
};
