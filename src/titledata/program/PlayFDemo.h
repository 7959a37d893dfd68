#pragma once
// The idle watch of the store-demo mode: when nobody has touched keys or mouse for a while, the
// player steps back towards its launcher by itself, so that a demo machine in a shop always
// returns to the start screen. Keys are sent, and windows closed, inside the player only.
#include "platform/sys/Messages.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

// The store-demo mode: cleared when the main window is made, set when the launcher is shown for
// contents that ask for the demonstration.
extern bool StoreDemoOn;
extern int DemoIdleSeconds;                 // idle time-out; the launcher sets it (default 90)
extern std::uint32_t DemoLastActivityTick;  // tick count of the last key, button or mouse move
extern LPARAM DemoLastMousePos;  // the last mouse position seen, packed as in the message
// What the disc's contents ask of the demonstration: the code that closes the launcher (empty:
// no demonstration; the code is the disc's, the program holds none) and the learner it runs as.
extern AnsiString StoreDemoPass;
extern AnsiString StoreDemoLearner;

// Called by the message hooks for each message while the demo mode is on; true when the message
// is taken (the launcher is active and its time has run out). Keys, mouse buttons and moves to a
// new place restart the idle time; any other message (a timer's tick) may find it run out.
bool DemoIdleWatch(TMsg& Msg);
