#include "platform/sys/Application.h"

#include "platform/sys/Clock.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <cstdlib>

namespace {
TApplication g_application;
}

TApplication* Application = &g_application;

AnsiString TApplication::ExeName() const
{
  if (!exeName_.empty())
    return exeName_;
  if (const char* env = std::getenv("ORVA_EXE"); env && *env)
    return FromUtf8(env);
  return "C:\\Orva\\PlayOv.exe";
}

void TApplication::ProcessMessages()
{
  Clock().ProcessHostEvents();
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
  std::exception_ptr current = std::current_exception();
  if (!current)
    return;
  if (!OnException)
    std::rethrow_exception(current);
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    OnException(Sender, e);
  } catch (...) {
    std::rethrow_exception(current);
  }
}

void TApplication::SetActive(bool active)
{
  if (active == active_)
    return;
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
