#pragma once
// The dialog that stores the monitor's display state in the title. It lives for the whole run;
// its pages grow with the display settings.
#include "platform/ui/Forms.h"

class TdlgSaveCtrlState : public TForm {
public:
  explicit TdlgSaveCtrlState(TComponent* AOwner);
};

extern TdlgSaveCtrlState* dlgSaveCtrlState;
