#pragma once
// Keys as the program's own windows see them: whether a key is held, and dropping the keys typed
// ahead that are still waiting to reach a window. Both concern this program's windows only, never
// the keyboard of the whole system.
#include "platform/ui/UiTypes.h"

#include <functional>

class QKeyEvent;

// The keys of one side, which only KeyIsDown knows (a key-down names VK_CONTROL, VK_SHIFT or
// VK_MENU whichever side was pressed).
enum : WORD {
  VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4,
  VK_RMENU = 0xA5
};

// Starts watching the keys that reach the program's windows (done by whoever will ask).
void TrackKeyInput();
// Whether the key is held, as far as the key events the program received tell (Shift, Ctrl and
// Alt from the application's modifiers; the mouse buttons VK_LBUTTON, VK_RBUTTON and VK_MBUTTON
// from the application's mouse state). The keys of one side (VK_LCONTROL, VK_RCONTROL,
// VK_LSHIFT, ...) are told apart by the native codes of their events, so that a key-down handler
// of VK_CONTROL can ask which of the two was pressed. Dropping keys does not change what is held:
// a key held
// down stays down until its release arrives, dropped or not.
bool KeyIsDown(WORD vk);
// The key of one side that a Ctrl, Shift or Alt event stands for, from the window system's codes
// (X11 and Wayland: the keysym, else the key code); 0 when the event does not tell.
WORD SidedVirtualKey(const QKeyEvent& e);
// Drops the key events that are waiting: those queued inside the program and those the user typed
// before this moment that the window system has not delivered yet.
void DropPendingKeys();
// Reads the input that has reached the program since, for a loop that does not return to the
// message loop (an animation that watches the keys): key events only change what KeyIsDown
// reports and go no further, mouse input is dropped, and timers wait until the loop is over.
void PollKeyState();

// Sticky modifiers for users who cannot hold a key: Shift (VK_SHIFT) or Ctrl (VK_CONTROL) held
// down by the program itself. The latch lives inside the program: it is merged into the shift
// state of the key and mouse events of our windows (their handlers, the message hook's messages
// and the widgets' own handling) and into KeyIsDown, and no key event goes to the window system,
// where it could reach other programs or stay stuck. Every latch lets go when the program stops
// being the active one. Setting a latch to the value it has changes nothing; letting it go always
// does, whatever the physical key did in between (that key stays as the keyboard says).
void SetModifierLatch(WORD vk, bool on);
bool ModifierLatched(WORD vk);
void ReleaseModifierLatches();
// Told after a latch changed, also when the focus loss let it go. Returns an id for removing it.
using TModifierLatchEvent = std::function<void(WORD vk, bool on)>;
int AddModifierLatchListener(TModifierLatchEvent listener);
void RemoveModifierLatchListener(int id);

// Where KeyIsDown takes its answers from instead of the key events (a test holds keys this way);
// an empty function goes back to the key events. Returns the previous one.
using TKeyStateSource = std::function<bool(WORD vk)>;
TKeyStateSource SetKeyStateSource(TKeyStateSource source);
