#include "foundation/controls/BlinkControl.h"

#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Controls.h"

namespace {

bool blinking = false;

// Clears the guard however the blink ends (a handler run by the message steps may throw).
struct TBlinkGuard {
  TBlinkGuard() { blinking = true; }
  ~TBlinkGuard() { blinking = false; }
  TBlinkGuard(const TBlinkGuard&) = delete;
  TBlinkGuard& operator=(const TBlinkGuard&) = delete;
};

}  // namespace

bool BlinkControlRunning() { return blinking; }

void BlinkControl(TControl* Control, std::uint32_t Milliseconds)
{
  if (blinking || Control == nullptr)
    return;
  TBlinkGuard guard;
  for (int i = 0; i < 3; ++i) {
    Control->SetVisible(!Control->Visible());
    Application->ProcessMessages();
    Sleep(Milliseconds);
  }
  Control->SetVisible(true);
}
