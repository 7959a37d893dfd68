#pragma once
// What fields asked of the input method. The input method's state can be neither forced nor read
// here: a field's ImeMode becomes a hint to it (closed or disabled: Latin input only), and every
// request is kept in one program-wide record that tests read. A field asks when it is entered or
// given the focus with a mode other than imDontCare, or when its mode changes while it has the
// focus; the program's own open and close calls go through RequestImeMode.
#include "platform/text/AnsiString.h"
#include "platform/ui/UiTypes.h"

#include <vector>

class TWinControl;

struct TImeRequest {
  const TWinControl* Field = nullptr;  // for identity only; cleared when the field goes
  AnsiString FieldName;
  TImeMode Mode = imDontCare;
};

// The requests, oldest first (the most recent few hundred).
const std::vector<TImeRequest>& ImeRequests();
void ClearImeRequests();
// The mode last asked for this field; imDontCare when it asked nothing.
TImeMode LastImeRequest(const TWinControl* field);
// Records a request of the field (a repeat of the last request is not recorded again).
void RequestImeMode(const TWinControl* field, TImeMode mode);
// A field is going away: its requests keep their name but lose the pointer.
void ForgetImeField(const TWinControl* field);
