#pragma once
// The user's keys and mouse pass through the application's message hook before any control sees
// them, as messages of the loop: WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/UP with Alt), WM_CHAR for each
// typed byte, WM_MOUSEMOVE, the button messages of the left, right and middle buttons and
// WM_MOUSEWHEEL. A message the hook marks handled never reaches a control; a hook that changes a
// mouse message into another (swapping buttons, making a press a double click) has the changed
// one delivered instead. Files dropped from the file manager arrive as WM_DROPFILES (see
// DropFiles.h), and the program becoming the active one of the desktop, or ceasing to be, as
// WM_ACTIVATEAPP.

// Starts routing input through the hook; called when the first control is made.
void RouteInputThroughMessageHook();
