#pragma once
// The few questions and notes that the phrase data asks or shows (a damaged exercise, an unknown
// file type, editing a text that exercises were set on, registering speakers). The data layer has
// no windows of its own: these hooks carry the questions to whoever shows them. The main window
// points them at its message and choice dialogs; tests answer them directly. Unset, a note shows
// nothing, a question is answered No and a choice is cancelled, so that nothing is changed.
#include "platform/text/AnsiString.h"

#include <functional>
#include <vector>

struct TPhraseDialogs {
  std::function<void(const AnsiString& message)> ShowMessage;
  std::function<bool(const AnsiString& message)> AskYesNo;  // true for Yes
  // A radio-button choice: the index chosen, -1 when cancelled.
  std::function<int(const AnsiString& message, const std::vector<AnsiString>& choices)> ChooseRadio;
  std::function<void()> Beep;
};

TPhraseDialogs& PhraseDialogs();

void PhraseShowMessage(const AnsiString& message);
bool PhraseAskYesNo(const AnsiString& message);
int PhraseChooseRadio(const AnsiString& message, const std::vector<AnsiString>& choices);
void PhraseBeep();
