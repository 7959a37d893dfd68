/*
 * Passes each run request to one replaceable hook and returns its answer, or false while no hook
 * is set.
 */
#include "platform/sys/SiblingPrograms.h"

#include <utility>

namespace {
TSiblingProgramHook& Hook()
{
  static TSiblingProgramHook hook;
  return hook;
}
}  // namespace

bool RunSiblingProgram(const AnsiString& program, const AnsiString& parameter)
{
  return Hook() ? Hook()(program, parameter) : false;
}

TSiblingProgramHook SetSiblingProgramHook(TSiblingProgramHook hook)
{
  return std::exchange(Hook(), std::move(hook));
}
