#pragma once
// What a control shows now, as a picture: its own widgets rendered off the screen, so that it
// works on every window system and while the control is covered.
class TBitmap;
class TControl;

// The control and its children as they are drawn now, into the bitmap at the control's size;
// false (the bitmap unchanged) for a control without a surface or of no size.
bool GrabControlImage(const TControl* control, TBitmap& bitmap);
