/*
 * Puts the message boxes and the beep behind plain functions, so that callers pass strings and
 * vectors and need no dialog flags or string lists.
 */
#include "titledata/phrases/PhraseDialogs.h"

#include "foundation/messages/PlainMessage.h"
#include "foundation/messages/myMessagesChoice.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Dialogs.h"

void PhraseShowMessage(const AnsiString& message)
{
  ShowPlainMessage(message);
}

bool PhraseAskYesNo(const AnsiString& message)
{
  // Any answer other than Yes, such as closing the box, counts as no.
  return MessageDlg(message, mtConfirmation, mbYesNo(), 0) == mrYes;
}

int PhraseChooseRadio(const AnsiString& message, const std::vector<AnsiString>& choices)
{
  TStringList items;
  for (const AnsiString& c : choices)
    items.Add(c);
  return MessageDlgRadioButtons(message, &items, 0, "", "", "");
}

void PhraseBeep()
{
  MessageBeep();
}
