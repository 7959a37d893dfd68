#pragma once
// The capture services on an X11 display: the keyboard's key map, the window tree under the
// pointer, the screen's pixels and the window stack.
#include "platform/ui/ScreenCapture.h"

#include <memory>

// The X11 capture services over a connection of their own; nullptr when no X11 display opens.
std::unique_ptr<TScreenCapture> NewX11ScreenCapture();

// Sends one of the program's windows behind all others through its own stacking request, which a
// window manager sees and honours (kept apart from the Xlib code, whose names clash with ours).
void SendFormBehindOthers(TCustomForm* form);
