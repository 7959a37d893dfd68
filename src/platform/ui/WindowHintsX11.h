#pragma once
// What the X11 window system keeps about a window between its showings, set right before the
// window is shown again.
class QWidget;

// The window, when it is mapped next, starts in its normal state, not minimised: a window once
// minimised keeps asking for its minimised start in its hints, so that every later showing would
// come up minimised. Does nothing on other window systems or before the window exists.
void StartNotMinimised(QWidget* window);

// Whether the window system keeps the shown window minimised (iconic) now; false on other window
// systems, where the toolkit's own state is all there is.
bool IsIconicNow(QWidget* window);
