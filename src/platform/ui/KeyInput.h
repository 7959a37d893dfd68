#pragma once
// Keys as the program's own windows see them: whether a key is held, and dropping the keys typed
// ahead that are still waiting to reach a window. Both concern this program's windows only, never
// the keyboard of the whole system.
#include "platform/ui/UiTypes.h"

// Starts watching the keys that reach the program's windows (done by whoever will ask).
void TrackKeyInput();
// Whether the key was down at the last key or mouse event the program received (Shift, Ctrl and
// Alt from the application's modifiers; other keys from the key events seen).
bool KeyIsDown(WORD vk);
// Drops the key events that are waiting: those queued inside the program and those the user typed
// before this moment that the window system has not delivered yet.
void DropPendingKeys();
