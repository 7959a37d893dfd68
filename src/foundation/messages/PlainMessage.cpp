#include "foundation/messages/PlainMessage.h"

#include "platform/text/Cp932.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

#include <cstdio>
#include <utility>

namespace {

TPlainMessageHook& Hook()
{
  static TPlainMessageHook hook;
  return hook;
}

}  // namespace

void ShowPlainMessage(const AnsiString& text)
{
  if (const TPlainMessageHook& hook = Hook()) {
    hook(text);
    return;
  }
  // The class library's plain message box once there are windows; before that (or in a program
  // without them) the standard error stream.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    ShowMessage(text);
    return;
  }
  std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
}

TPlainMessageHook SetPlainMessageHook(TPlainMessageHook hook)
{
  return std::exchange(Hook(), std::move(hook));
}
