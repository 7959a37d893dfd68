/*
 * Asks the user to pick a row from a drop-down list, or to type a text, and hands back an index or
 * a trimmed string. The entry functions that take a position set the arrow cursor, build a dialog,
 * run it through ShowCombo and read the ComboBox while the dialog object still exists. The close
 * handler has run by then, so on a cancel they see what it left in the box.
 */
#include "foundation/messages/myMessagesChoice.h"

#include "platform/classes/StringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

namespace {

// The arrow while the dialog is up, the caller's cursor again afterwards, also past an exception.
class ArrowCursor {
public:
  ArrowCursor() : saved_(Screen->Cursor()) { Screen->SetCursor(crDefault); }
  ~ArrowCursor() { Screen->SetCursor(saved_); }

private:
  TCursor saved_;
};

// A template because the entry functions hold different dialog types. The position is set before
// ShowModal, which returns once the dialog has ended.
template <class Dlg>
int ShowCombo(Dlg* dlg, int left, int top)
{
  dlg->PlaceAt(left, top);
  return dlg->ShowModal();
}

}  // namespace

TMessageDlgComboBox::TMessageDlgComboBox(TComponent* AOwner, const AnsiString& message,
                                         TStrings* items, int defaultIndex, bool editable,
                                         const AnsiString& helpFile, const AnsiString& anchor)
  : TChoiceDialog(AOwner, message, helpFile, anchor)
{
  SetName("MessageDlgComboBox");
  // Three equal buttons and the two gaps between them: widths of 75 and gaps of 6 make 237. The
  // client area takes the wider of this and the question, plus both margins.
  const int rowWidth = 3 * u_.buttonWidth + 2 * u_.buttonSpacing;
  SetClientWidth(std::max(text_.cx, rowWidth) + 2 * u_.hMargin);
  // Counts two rows of button height, one for the buttons and one for the combo box below them,
  // with a gap above each.
  SetClientHeight(text_.cy + 2 * u_.buttonHeight + 2 * u_.vSpacing + 2 * u_.vMargin);

  btOK = AddButton("btOK", "OK", mrOk);
  btCancel = AddButton("btCancel", "Cancel", mrCancel);
  btHelp = AddButton("btHelp", "Help", mrNone);
  const int buttonTop = u_.vMargin + text_.cy + u_.vSpacing;
  int x = (ClientWidth() - rowWidth) / 2;
  // Help gets its place even when AddButton has hidden it, so OK and Cancel stand in the same spot
  // with or without a help file.
  for (TButton* b : {btOK, btCancel, btHelp}) {
    b->SetBounds(x, buttonTop, u_.buttonWidth, u_.buttonHeight);
    x += u_.buttonWidth + u_.buttonSpacing;
  }

  ComboBox = new TComboBox(this);
  ComboBox->SetName("ComboBox");
  ComboBox->SetParent(this);
  ComboBox->SetStyle(editable ? csDropDown : csDropDownList);
  ComboBox->SetBounds(Message->Left(), u_.vMargin + text_.cy + u_.buttonHeight + 2 * u_.vSpacing,
                      3 * u_.buttonWidth, ComboBox->Height());
  ComboBox->SetDropDownCount(20);
  if (items)
    ComboBox->SetItems(items);
  const int count = ComboBox->Items()->Count();
  // The default is pulled into range: with 3 items, 7 selects row 2 and -5 selects row 0. An empty
  // or null list must skip the clamp, whose upper bound would be -1, below its lower one.
  ComboBox->SetItemIndex(count > 0 ? std::clamp(defaultIndex, 0, count - 1) : -1);

  // Pending messages are handled before the list drops down. The focus flag is read here, at
  // activation, so a derived constructor can still change it after this one has run.
  OnActivate = [this](TObject*) {
    ProcessOnActivate();
    ComboBox->SetDroppedDown(true);
    if (focusOnActivate_ && ComboBox->CanFocus())
      ComboBox->SetFocus();
  };
  OnClose = [this](TObject*, TCloseAction&) {
    if (ModalResult() != mrCancel)
      return;
    // A cancelled list forgets its choice; a chosen row's text goes with it.
    // Typing into the edit part leaves no row chosen, whatever row the list last showed.
    const int row = ComboBox->ItemIndex();
    // The row test comes first, so Strings is not asked for row -1. Text and row must agree: row 2
    // showing "Red" with "Red" in the edit part counts as chosen, "Redd" counts as typed.
    const bool hadItem = row >= 0 && ComboBox->Text() == ComboBox->Items()->Strings(row);
    // Read before the selection is cleared, so that a typed text can be put back afterwards.
    const AnsiString typed = ComboBox->Text();
    ComboBox->SetItemIndex(-1);
    ComboBox->SetText(hadItem ? AnsiString() : typed);
  };
}

TMessageDlgComboBoxEd::TMessageDlgComboBoxEd(TComponent* AOwner, const AnsiString& message,
                                             TStrings* items, int defaultIndex,
                                             const AnsiString& helpFile, const AnsiString& anchor)
  : TMessageDlgComboBox(AOwner, message, items, defaultIndex, true, helpFile, anchor)
{
  SetName("MessageDlgComboBoxEd");
  // Leaves the focus where it is when the dialog opens; the list still drops down.
  focusOnActivate_ = false;
}

int MessageDlgComboBox(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                       const AnsiString& HelpFile, const AnsiString& Anchor, int Left, int Top)
{
  // Declared before the dialog, so it is destroyed after it: the caller's cursor comes back once
  // the form is gone.
  ArrowCursor arrow;
  TOwnedPtr<TMessageDlgComboBox> dlg(
      NewForm<TMessageDlgComboBox>(nullptr, Msg, Items, DefaultIndex, false, HelpFile, Anchor));
  const int r = ShowCombo(dlg.get(), Left, Top);
  // -1 stands for any end other than OK, and also for OK on an empty list, where no row is
  // selected.
  return r == mrOk ? dlg->ComboBox->ItemIndex() : -1;
}

int MessageDlgComboBox(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                       const AnsiString& HelpFile, const AnsiString& Anchor)
{
  return MessageDlgComboBox(Msg, Items, DefaultIndex, HelpFile, Anchor, -1, -1);
}

AnsiString MessageDlgComboBoxText(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                  const AnsiString& HelpFile, const AnsiString& Anchor, int Left,
                                  int Top)
{
  ArrowCursor arrow;
  TOwnedPtr<TMessageDlgComboBox> dlg(
      NewForm<TMessageDlgComboBox>(nullptr, Msg, Items, DefaultIndex, true, HelpFile, Anchor));
  const int r = ShowCombo(dlg.get(), Left, Top);
  // An empty result means either a dialog not ended by OK or an OK with nothing but blanks in the
  // box; callers cannot tell the two apart.
  return r == mrOk ? Trim(dlg->ComboBox->Text()) : AnsiString();
}

AnsiString MessageDlgComboBoxText(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                  const AnsiString& HelpFile, const AnsiString& Anchor)
{
  return MessageDlgComboBoxText(Msg, Items, DefaultIndex, HelpFile, Anchor, -1, -1);
}

AnsiString MessageDlgComboBoxEd(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                const AnsiString& HelpFile, const AnsiString& Anchor, int Left,
                                int Top)
{
  ArrowCursor arrow;
  TOwnedPtr<TMessageDlgComboBoxEd> dlg(
      NewForm<TMessageDlgComboBoxEd>(nullptr, Msg, Items, DefaultIndex, HelpFile, Anchor));
  // The result is dropped on purpose: "abc" typed and then cancelled comes back as "abc" here,
  // while MessageDlgComboBoxText would return an empty string.
  ShowCombo(dlg.get(), Left, Top);
  // Whatever ended the dialog: callers take the text as it was left (a cancel has emptied a
  // chosen row's text already).
  return Trim(dlg->ComboBox->Text());
}

AnsiString MessageDlgComboBoxEd(const AnsiString& Msg, TStrings* Items, int DefaultIndex,
                                const AnsiString& HelpFile, const AnsiString& Anchor)
{
  return MessageDlgComboBoxEd(Msg, Items, DefaultIndex, HelpFile, Anchor, -1, -1);
}
