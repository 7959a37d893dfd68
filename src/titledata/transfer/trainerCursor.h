#pragma once
// The hourglass over the whole application while a container is read or written.
#include "platform/ui/Forms.h"
#include "platform/ui/UiTypes.h"

class TBusyCursor {
public:
  TBusyCursor()
  {
    if (Screen) {
      old_ = Screen->Cursor();
      Screen->SetCursor(crHourGlass);
    }
  }
  ~TBusyCursor()
  {
    if (Screen)
      Screen->SetCursor(old_);
  }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
  TCursor old_ = crDefault;
};
