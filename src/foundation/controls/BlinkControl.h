#pragma once
// Draws the eye to a control by making it blink: three visibility toggles, each followed by a
// message step and a pause. The card games and the poster board's images both use it.
#include <cstdint>

class TControl;

// Toggles the control's visibility three times, processing messages and then sleeping ms after
// each toggle, and leaves it visible. A call made while another runs (a handler reached through
// the message steps) does nothing.
void BlinkControl(TControl* Control, std::uint32_t Milliseconds);
// True while a blink runs.
bool BlinkControlRunning();
