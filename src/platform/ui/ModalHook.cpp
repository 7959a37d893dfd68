#include "platform/ui/ModalHook.h"

#include "platform/ui/Forms.h"

#include <utility>

namespace {

TModalHook& Hook()
{
  static TModalHook hook;
  return hook;
}

}  // namespace

TModalHook SetModalHook(TModalHook hook) { return std::exchange(Hook(), std::move(hook)); }

bool ModalHookInstalled() { return static_cast<bool>(Hook()); }

int RunModalHook(TCustomForm& form)
{
  // A copy: the hook may replace itself while it answers.
  TModalHook hook = Hook();
  return hook ? hook(form) : mrNone;
}
