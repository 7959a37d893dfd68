/*
 * Lets the user enter a number by clicking ten digit buttons, in order or shuffled, with the entry
 * shown plainly or as stars. Clicks go through Append into Digits, and ShowDigits redraws the
 * label from it after a change. MessageNumberDlg returns Digits rather than a result code, so
 * whatever the handlers leave there is the answer.
 */
#include "foundation/messages/myMessagesChoice.h"

#include "foundation/messages/PlainMessage.h"
#include "foundation/system/MySysUtilsLists.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Random.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

TMessageNumberForm::TMessageNumberForm(TComponent* AOwner, const AnsiString& message, bool mask,
                                       bool shuffle)
  : TChoiceDialog(AOwner, message, AnsiString(), AnsiString()), Mask(mask)
{
  SetName("MessageNumberForm");
  SetBorderStyle(bsDialog);
  SetKeyPreview(true);
  const int side = u_.buttonHeight;
  const int rowWidth = 3 * u_.buttonWidth + 2 * u_.buttonSpacing;
  SetClientWidth(std::max({text_.cx, rowWidth, u_.buttonSpacing + 10 * side + 9}) + 2 * u_.hMargin);
  // The three button heights are the entry line, the digit row and the row with OK, Cancel and
  // Clear.
  SetClientHeight(3 * u_.buttonHeight + 4 * u_.vSpacing + text_.cy + 2 * u_.vMargin);

  const int inputTop = u_.vMargin + text_.cy + u_.vSpacing;
  Input = new TLabel(this);
  Input->SetName("Input");
  Input->SetParent(this);
  Input->SetAutoSize(false);
  Input->SetBounds(u_.hMargin, inputTop, text_.cx, u_.buttonHeight);

  // The digits in order, or shuffled so that a watcher cannot read the number from the hand.
  TStringList order;
  for (char d = '0'; d <= '9'; ++d)
    order.Add(AnsiString(1, d));
  if (shuffle) {
    Randomize();
    ShuffleList(&order);
  }
  const int padTop = inputTop + u_.buttonHeight + u_.vSpacing;
  // Keys are square and start side + 2 apart: with side 24, the second is 26 pixels right of the
  // first and the tenth 234.
  for (int i = 0; i < 10; ++i) {
    const char digit = order.Strings(i)[0];
    auto* b = new TSpeedButton(this);
    b->SetName(AnsiString("SpeedButton") + digit);
    b->SetParent(this);
    b->SetCaption(AnsiString(1, digit));
    b->SetBounds(u_.hMargin + i * (side + 2), padTop, side, side);
    // The digit is captured by value, since the loop variable is gone when the click comes.
    b->OnClick = [this, digit](TObject*) { Append(digit); };
  }

  btOK = AddButton("btOK", "OK", mrOk);
  btCancel = AddButton("btCancel", "Cancel", mrCancel);
  btClear = AddButton("btClear", "Clear", mrNone);
  const int buttonTop = padTop + side + u_.vSpacing;
  int x = (ClientWidth() - rowWidth) / 2;
  for (TButton* b : {btOK, btCancel, btClear}) {
    b->SetBounds(x, buttonTop, u_.buttonWidth, u_.buttonHeight);
    x += u_.buttonWidth + u_.buttonSpacing;
  }
  auto clear = [this](TObject*) {
    Digits.clear();
    ShowDigits();
  };
  // Cancel also carries mrCancel, so its click empties Digits and ends the dialog. Clear carries
  // mrNone and leaves it open for a new entry.
  btCancel->OnClick = clear;
  btClear->OnClick = clear;
  // Key preview hands the form a character before the focused control gets it. Setting key to 0
  // swallows it, so typing does not reach Digits.
  OnKeyPress = [](TObject*, char& key) {
    ShowPlainMessage("キー入力は受け付けていません");
    key = 0;
  };
  ShowDigits();
}

void TMessageNumberForm::Append(char digit)
{
  Digits += digit;
  ShowDigits();
}

// Masking affects the label alone: with "123" entered it reads ">***" or ">123", and a bare ">"
// when nothing is entered.
void TMessageNumberForm::ShowDigits()
{
  Input->SetCaption(">" + (Mask ? AnsiString(Digits.size(), '*') : Digits));
}

// The answer is text, so leading zeros survive: 0, 0, 7 gives "007". It is empty when OK is
// pressed with no digit entered.
AnsiString MessageNumberDlg(const AnsiString& Msg, bool MaskInput, bool ShuffleDigits, int Left,
                            int Top)
{
  TOwnedPtr<TMessageNumberForm> dlg(
      NewForm<TMessageNumberForm>(nullptr, Msg, MaskInput, ShuffleDigits));
  dlg->PlaceAt(Left, Top);
  dlg->ShowModal();
  // The digits as the dialog ended: Cancel has cleared them, the close box has not.
  return dlg->Digits;
}

AnsiString MessageNumberDlg(const AnsiString& Msg, bool MaskInput, bool ShuffleDigits)
{
  return MessageNumberDlg(Msg, MaskInput, ShuffleDigits, -1, -1);
}
