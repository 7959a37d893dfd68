#pragma once
// The small progress window of long operations: a bar, an optional "キャンセル" button and one
// line of text, over an owner window that takes no input while it is shown. The caller holds the
// window from ShowProgress to CloseProgress (in a guaranteed clean-up, so the owner is enabled
// again after an error too).
#include "platform/ui/Forms.h"

class TProgressBar;
class TLabel;
class TButton;

class TProgressForm : public TForm {
public:
  TProgressForm(TComponent* AOwner, const AnsiString& caption, int count, bool withCancel);

  TProgressBar* ProgressBar1;
  TLabel* Label1;
  TButton* btCancel = nullptr;  // only with a cancel button
  TWinControl* DisabledOwner = nullptr;
};

// Makes and shows the window; nothing (Window stays nullptr) when no owner is given.
void ShowProgress(TProgressForm*& Window, const AnsiString& Caption, int Count, bool WithCancel,
                  TWinControl* Owner);
// Steps the bar (from its maximum back to 0 first), sets the line's text and lets messages run
// as a long loop does (Application->ProcessMessagesEvery: timers at every step, the window's
// painting and input a few dozen times a second); true when the cancel button was pressed.
bool StepProgress(TProgressForm* Window, const AnsiString& Text);
bool StepProgressBar(TProgressForm* Window);
// Enables the owner again and frees the window; Window becomes nullptr.
void CloseProgress(TProgressForm*& Window);

inline void ShowProgressWindow(TProgressForm*& Window, const AnsiString& Caption, int Count,
                               bool WithCancel, TWinControl* Owner)
{
  ShowProgress(Window, Caption, Count, WithCancel, Owner);
}
inline void CloseProgressWindow(TProgressForm*& Window)
{
  CloseProgress(Window);
}
