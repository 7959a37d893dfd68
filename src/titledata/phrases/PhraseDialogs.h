#pragma once
// The few questions and notes that the phrase data asks or shows (a damaged exercise, an unknown
// file type, editing a text that exercises were set on, registering speakers), in the system's own
// boxes: a plain message, a Yes/No question, the radio-button choice and the warning beep. Each box
// is a modal form, so a test answers it with its responder like any other window.
#include "platform/text/AnsiString.h"

#include <vector>

void PhraseShowMessage(const AnsiString& message);
// True for Yes.
bool PhraseAskYesNo(const AnsiString& message);
// The index chosen (the first is preselected), -1 when cancelled.
int PhraseChooseRadio(const AnsiString& message, const std::vector<AnsiString>& choices);
void PhraseBeep();
