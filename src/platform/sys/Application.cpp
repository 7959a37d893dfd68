/*
 * Runs the program's message pump, its message hooks and its last-resort exception display.
 * ProcessMessages lets the clock take in host events first and then run what is due. A queued
 * message goes to the newest hook, and to its window only if the hook did not handle it.
 */
#include "platform/sys/Application.h"

#include "platform/sys/Clock.h"
#include "platform/sys/ExceptionMessage.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
TApplication g_application;
TExceptionPresenter g_presenter;
}  // namespace

void SetExceptionPresenter(TExceptionPresenter Presenter)
{
  g_presenter = std::move(Presenter);
}

TApplication* Application = &g_application;

AnsiString TApplication::ExeName() const
{
  // A name already set wins, then the environment variable unless it is empty, then the fixed
  // path.
  if (!exeName_.empty())
    return exeName_;
  if (const char* env = std::getenv("ORVA_EXE"); env && *env)
    return FromUtf8(env);
  return "C:\\Orva\\PlayOv.exe";
}

void TApplication::ProcessMessages()
{
  // Noted before the events run, so a nested ProcessMessagesEvery sees this round as already made.
  hostEventsRan_ = Clock().Milliseconds();
  hostEventsEverRan_ = true;
  Clock().ProcessHostEvents();
  Clock().RunDue();
}

void TApplication::ProcessMessagesEvery(std::uint32_t IntervalMs)
{
  const std::int64_t now = Clock().Milliseconds();
  // With an interval of 50 and the last round at 1000, a call at 1030 only runs due work and one
  // at 1050 takes host events too. A clock that has gone back also forces a full round.
  if (!hostEventsEverRan_ || now - hostEventsRan_ >= IntervalMs || now < hostEventsRan_) {
    ProcessMessages();
    return;
  }
  Clock().RunDue();
}

TApplication::THookId TApplication::PushMessageHook(TMessageEvent hook)
{
  const THookId id = nextHookId_++;
  hooks_.push_back({id, std::move(hook)});
  return id;
}

void TApplication::RemoveMessageHook(THookId id)
{
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

bool TApplication::RunMessageHook(TMsg& msg)
{
  bool handled = false;
  // Only the newest hook is asked; if it is empty, older ones are not tried.
  if (hooks_.empty() || !hooks_.back().proc)
    return false;
  // A copy: the hook may remove itself (a closing dialog) while it runs.
  TMessageEvent hook = hooks_.back().proc;
  hook(msg, handled);
  return handled;
}

void TApplication::DispatchQueuedMessage(TMsg& msg)
{
  if (RunMessageHook(msg))
    return;
  if (msg.hwnd)
    msg.hwnd->WindowProc(msg.message, msg.wParam, msg.lParam);
}

void TApplication::HandleException(TObject* Sender)
{
  // Works only inside a catch block, where there is a current exception; rethrowing it recovers
  // its type.
  std::exception_ptr current = std::current_exception();
  if (!current)
    return;
  AnsiString message;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    if (OnException) {
      OnException(Sender, e);
      return;
    }
    message = e.what();
  } catch (...) {
    const Exception unknown("不明な例外が発生しました");
    if (OnException) {
      OnException(Sender, unknown);
      return;
    }
    message = unknown.Message();
  }
  // Shown, never swallowed, and the program goes on.
  if (g_presenter)
    g_presenter(Sender, message);
  else
    std::fprintf(stderr, "%s\n", ToUtf8(message).c_str());
}

void TApplication::SetActive(bool active)
{
  if (active == active_)
    return;
  // Set before the hook and the event run, so both see the new state. The hook's answer is
  // ignored: the event follows regardless.
  active_ = active;
  TMsg msg;
  msg.message = WM_ACTIVATEAPP;
  msg.wParam = active ? 1 : 0;
  msg.time = GetTickCount();
  RunMessageHook(msg);
  const TNotifyEvent& event = active ? OnActivate : OnDeactivate;
  if (event)
    event(this);
}
