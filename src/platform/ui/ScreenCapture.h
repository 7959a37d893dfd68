#pragma once
// Taking a picture of a window on the screen while the program's own window waits behind the
// others: the keys that ask for it, the window under the pointer, the screen's pixels, and sending
// our window behind the rest. On X11 these reach the whole screen (any program's window and the
// keyboard as a whole); elsewhere the window system shows a program only its own windows, so
// there they concern the program's own windows and the keys they receive.
#include "platform/gfx/Types.h"
#include "platform/ui/UiTypes.h"

class TBitmap;
class TCustomForm;

class TScreenCapture {
public:
  virtual ~TScreenCapture() = default;
  // Whether the key is held now, also while another program has the keyboard. The numeric pad's
  // VK_MULTIPLY and VK_DIVIDE, and the main keyboard's VK_OEM_1 and VK_OEM_2, which stand for the
  // keys that type "*" and "/" in the keyboard's layout.
  virtual bool KeyHeld(WORD vk) = 0;
  // The innermost window under the pointer and its rectangle on the screen (Right and Bottom
  // exclusive); false, the rectangle empty, when there is none.
  virtual bool WindowUnderPointer(TRect& rect) = 0;
  // The screen's pixels in the rectangle (screen coordinates), the bitmap taking its size; false,
  // the bitmap emptied, when the rectangle is empty or nothing can be read.
  virtual bool Grab(const TRect& area, TBitmap& bitmap) = 0;
  // The window goes behind all other windows of the screen.
  virtual void SendBehindOthers(TCustomForm* form) = 0;
};

// The capture services of the window system the program runs on, or the ones a test put in place.
TScreenCapture& ScreenCapture();
// Puts a capture service in place (the caller keeps it; nullptr: the window system's again) and
// returns the one that was put in place before (nullptr: none).
TScreenCapture* SetScreenCapture(TScreenCapture* capture);

// The X11 key symbol a watched key stands for: the numeric pad's "*" and "/", and the symbols "*"
// and "/" of the main keyboard, on whichever key the layout puts them; 0 for any other key.
unsigned long CaptureKeySym(WORD vk);
