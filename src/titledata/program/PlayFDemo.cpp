#include "titledata/program/PlayFDemo.h"

#include "platform/sys/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiTypes.h"

bool StoreDemoOn = false;
int DemoIdleSeconds = 90;
std::uint32_t DemoLastActivityTick = 0;
LPARAM DemoLastMousePos = 0;
AnsiString StoreDemoPass;
AnsiString StoreDemoLearner = "オルバ";

namespace {

// A key to the focused control of one of our own forms, pressed and released.
void PressKey(TCustomForm* form, WORD key)
{
  TWinControl* target = form->ActiveControl() ? form->ActiveControl() : form;
  SendKeyDown(target, key);
}

// A key or a mouse button of the user: somebody is at the machine.
bool IsUserInput(UINT message)
{
  return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
         (message >= WM_LBUTTONDOWN && message <= WM_MOUSEWHEEL);
}

// The launcher when it is shown: the window a demonstration machine left alone stands at.
TCustomForm* ShownLauncher()
{
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->Visible() && form->Name() == "frmContentsTable")
      return form;
  }
  return nullptr;
}

}  // namespace

bool DemoIdleWatch(TMsg& Msg)
{
  // The time runs out on the timers' ticks, never on the user's input: the first click after a
  // quiet while does what it was aimed at.
  if (IsUserInput(Msg.message)) {
    DemoLastActivityTick = GetTickCount();
    return false;
  }
  if (Msg.message == WM_MOUSEMOVE) {
    if (Msg.lParam != DemoLastMousePos) {
      DemoLastMousePos = Msg.lParam;
      DemoLastActivityTick = GetTickCount();
    }
    return false;
  }
  const std::uint32_t idle = GetTickCount() - DemoLastActivityTick;
  if (idle <= static_cast<std::uint32_t>(DemoIdleSeconds) * 1000u)
    return false;
  DemoLastActivityTick = GetTickCount();
  bool taken = false;
  // Nobody may have touched the machine since it started, or since the demonstration's monitor
  // closed, so that no window of ours is active: the launcher shown is meant then.
  TCustomForm* active = Screen->ActiveForm();
  if (!active)
    active = ShownLauncher();
  if (active) {
    const AnsiString name = active->Name();
    active->BringToFront();
    if (name == "Form1") {
      PressKey(active, VK_RETURN);
    } else if (name == "frmContentsTable") {
      taken = true;
    } else {
      PressKey(active, VK_ESCAPE);
      if (name == "dlgMonitor" || name == "frmDiaologue")
        active->Close();
    }
  }
  DemoLastActivityTick = GetTickCount();
  return taken;
}
