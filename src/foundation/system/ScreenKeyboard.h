#pragma once
// The system's on-screen keyboard. The keyboard programs of Windows (the pen-input panel and the
// screen keyboard) are not part of this system, so the call reports the keyboard as missing.
class TObject;

void ShowScreenKeyboard(TObject* Owner);
