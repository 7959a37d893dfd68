#pragma once
// What the X11 window system keeps about a window between its showings, set right before the
// window is shown again.
#include <functional>
#include <vector>

class QWidget;

// The window, when it is mapped next, starts in its normal state, not minimised: a window once
// minimised keeps asking for its minimised start in its hints, so that every later showing would
// come up minimised. Does nothing on other window systems or before the window exists.
void StartNotMinimised(QWidget* window);

// Whether the window system keeps the shown window minimised (iconic) now; false on other window
// systems, where the toolkit's own state is all there is.
bool IsIconicNow(QWidget* window);

// The windows the window manager lists as stacked now, from the bottom up (the client windows
// themselves, not their frames); empty on other window systems or without such a window manager.
std::vector<unsigned long> StackedWindows();

// Calls changed, once events are next handled, whenever the window manager says its stacking has
// changed. Does nothing on other window systems. Set once; a later call replaces the earlier.
void OnStackingChanged(std::function<void()> changed);

// Whether the left mouse button is held down now, as the X server knows it (not as far as the
// program has read its events): 1 held, 0 not, -1 on other window systems.
int LeftButtonHeldNow();
