#include "titledata/phrases/PhraseDialogs.h"

TPhraseDialogs& PhraseDialogs()
{
  static TPhraseDialogs hooks;
  return hooks;
}

void PhraseShowMessage(const AnsiString& message)
{
  if (PhraseDialogs().ShowMessage)
    PhraseDialogs().ShowMessage(message);
}

bool PhraseAskYesNo(const AnsiString& message)
{
  return PhraseDialogs().AskYesNo ? PhraseDialogs().AskYesNo(message) : false;
}

int PhraseChooseRadio(const AnsiString& message, const std::vector<AnsiString>& choices)
{
  return PhraseDialogs().ChooseRadio ? PhraseDialogs().ChooseRadio(message, choices) : -1;
}

void PhraseBeep()
{
  if (PhraseDialogs().Beep)
    PhraseDialogs().Beep();
}
