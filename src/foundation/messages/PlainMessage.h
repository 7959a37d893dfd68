#pragma once
// A plain message box: the text and an OK button, nothing to choose. The foundation's file classes
// report through it; the dialog kit plugs its own box in with SetPlainMessageHook, and tests
// capture the texts the same way.
#include "platform/text/AnsiString.h"

#include <functional>

using TPlainMessageHook = std::function<void(const AnsiString& text)>;

void ShowPlainMessage(const AnsiString& text);

// Replaces the way the messages are shown and returns the previous hook. An empty hook gives the
// class library's plain message box (ShowMessage), or the standard error stream while the program
// has no windows.
TPlainMessageHook SetPlainMessageHook(TPlainMessageHook hook);
