#pragma once
// The system's warning beep (the class library's MessageBeep). The program beeps through it; a
// test's responder installs a hook that counts the beeps in place of the sound.
#include <functional>

void MessageBeep();

using TBeepHook = std::function<void()>;
// Installs a hook and returns the one it replaces (an empty hook: the beep sounds).
TBeepHook SetBeepHook(TBeepHook hook);
