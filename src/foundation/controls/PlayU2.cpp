/*
 * Makes a repeating timer fire once: each tick disables it before calling the handler.
 */
#include "foundation/controls/PlayU2.h"

TPauseTimer::TPauseTimer(TObject* Owner) : TTimer(Owner)
{
  SetEnabled(false);
  OnTimer = [this](TObject*) {
    SetEnabled(false);
    // A copy, because h may call PauseAndDo and so replace Handler while it runs.
    TNotifyEvent h = Handler;
    if (h)
      h(this);
  };
}

void TPauseTimer::PauseAndDo(unsigned Interval, TNotifyEvent NewHandler)
{
  if (!NewHandler)
    return;
  SetEnabled(false);
  SetInterval(Interval);
  Handler = std::move(NewHandler);
  SetEnabled(true);
}
