#include "foundation/system/MySysUtilsProgress.h"

#include "platform/sys/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

TProgressForm::TProgressForm(TComponent* AOwner, const AnsiString& caption, int count,
                             bool withCancel)
  : TForm(AOwner)
{
  SetName("ProgressForm");
  SetBorderStyle(bsToolWindow);
  SetBorderIcons(TBorderIcons::None());
  SetBounds(0, 0, 400, 88);
  SetPosition(poScreenCenter);
  SetCaption(caption);
  SetFormStyle(fsStayOnTop);
  SetKeyPreview(true);
  SetModalResult(mrNone);

  ProgressBar1 = new TProgressBar(this);
  ProgressBar1->SetName("ProgressBar1");
  ProgressBar1->SetParent(this);
  if (withCancel) {
    btCancel = new TButton(this);
    btCancel->SetName("btCancel");
    btCancel->SetParent(this);
    btCancel->SetCaption("キャンセル");
    btCancel->SetBounds(ClientWidth() - 75 - 8, 32, 75, 18);
    btCancel->SetModalResult(mrCancel);
    btCancel->SetTabStop(false);
    btCancel->SetDefault(false);
    ProgressBar1->SetBounds(8, 32, ClientWidth() - btCancel->Width() - 24, 16);
  } else {
    ProgressBar1->SetBounds(8, 32, ClientWidth() - 16, 16);
  }
  // The steps let messages run on the clock (below); the bar paints with them.
  ProgressBar1->SetPaintAtOnce(false);
  ProgressBar1->SetMax(count + 1);
  ProgressBar1->SetStep(1);
  ProgressBar1->SetVisible(count != 0);

  Label1 = new TLabel(this);
  Label1->SetName("Label1");
  Label1->SetParent(this);
  Label1->SetAutoSize(false);
  Label1->SetBounds(8, 16, ClientWidth() - 16, 13);
  Label1->SetCaption("");
}

void ShowProgress(TProgressForm*& Window, const AnsiString& Caption, int Count, bool WithCancel,
                  TWinControl* Owner)
{
  Window = nullptr;
  if (!Owner)
    return;
  Window = NewForm<TProgressForm>(Owner, Caption, Count, WithCancel);
  Window->Show();
  Window->Repaint();
  Owner->SetEnabled(false);
  Window->DisabledOwner = Owner;
}

bool StepProgressBar(TProgressForm* Window)
{
  if (!Window)
    return false;
  TProgressBar* bar = Window->ProgressBar1;
  if (bar->Position() >= bar->Max())
    bar->SetPosition(0);
  bar->SetPosition(bar->Position() + 1);
  // The window (bar and line) paints and hears the Cancel click with the host's events, which
  // run a few dozen times a second however fast the steps come: painting it on every step cost
  // more than the work it counts on long lists. Timers and posted messages run at every step,
  // and whatever a step set is painted at the next messages, the last step's too.
  Application->ProcessMessagesEvery();
  return Window->ModalResult() == mrCancel;
}

bool StepProgress(TProgressForm* Window, const AnsiString& Text)
{
  if (!Window)
    return false;
  const bool cancelled = StepProgressBar(Window);
  Window->Label1->SetCaption(Text);
  return cancelled;
}

void CloseProgress(TProgressForm*& Window)
{
  if (!Window)
    return;
  if (Window->DisabledOwner)
    Window->DisabledOwner->SetEnabled(true);
  Window->Free();
  Window = nullptr;
}
