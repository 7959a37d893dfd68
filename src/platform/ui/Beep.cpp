#include "platform/ui/Beep.h"

#include <QApplication>

#include <utility>

namespace {

TBeepHook& Hook()
{
  static TBeepHook hook;
  return hook;
}

}  // namespace

void MessageBeep()
{
  if (const TBeepHook& hook = Hook()) {
    hook();
    return;
  }
  // A program without windows has no bell to ring.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::beep();
}

TBeepHook SetBeepHook(TBeepHook hook)
{
  return std::exchange(Hook(), std::move(hook));
}
