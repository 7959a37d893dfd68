/*
 * Shows a message through a replaceable hook or, while none is set, as a UTF-8 line on stderr;
 * setting a hook hands back the previous one.
 */
#include "foundation/PlainMessage.h"

#include "platform/text/Cp932.h"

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
  std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
}

TPlainMessageHook SetPlainMessageHook(TPlainMessageHook hook)
{
  return std::exchange(Hook(), std::move(hook));
}
