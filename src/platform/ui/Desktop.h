#pragma once
// What the desktop shows outside the program's own windows. Only window systems that let a
// program read the screen (X11) give it; elsewhere nothing is read and the caller draws its own
// background.
#include "platform/gfx/Types.h"

class TBitmap;

// The screen's pixels in the rectangle (screen coordinates) into the bitmap; false (the bitmap
// unchanged) where the window system does not let the program read them.
bool GrabDesktopArea(const TRect& area, TBitmap& bitmap);
