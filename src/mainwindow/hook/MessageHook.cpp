// TForm1: the application's message hook, the program's activation, point help and the mouse.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/controls/PointHelp.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/text/Strings.h"
#include "mainwindow/hook/HookState.h"
#include "mainwindow/modes/ModeState.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"

namespace {

// The client position a mouse message carries, in screen coordinates of its window: the point
// the loop recorded with the message, which is that same place.
bool MouseScreenPoint(const TMsg& Msg, TPoint& Screen)
{
  if (!Msg.hwnd)
    return false;
  Screen = TPoint(Msg.pt.x, Msg.pt.y);
  return true;
}

}  // namespace

void TForm1::AppMessageHook(TMsg& Msg, bool& Handled)
{
  // A shop's demonstration machine steps back to the launcher by itself once nobody touches it.
  // An idle demonstration picks a title and a mode for the demo learner by itself.
  if (StoreDemoOn && DemoIdleWatch(Msg) && Hook && Hook->Launcher &&
      Hook->Launcher->PickRandomChoice())
    Hook->Launcher->EndModal(1);

  AnsiString helpText;
  if (PointHelp)
    PointHelp->HandleMessage(Msg, Handled, helpText);
  if (Handled) {
    if (!helpText.empty())
      OpenPointHelp(helpText);
    return;
  }

  if (Msg.message == WM_GETTEXT)
    return;
  if (ShowContentsTableMsg != 0 && Msg.message == ShowContentsTableMsg) {
    Handled = true;
    // The main window's activation asks for the launcher when the user comes back to it; taken
    // once an exercise or a game is being started, or has brought the monitor up, the activation
    // was only a moment between the monitor's closing and its showing again: the launcher would
    // cover the exercise and the box it waits on.
    if (Msg.wParam == LauncherAskedByActivation &&
        (ModeState.Starting || (Monitor && Monitor->IsMonitorVisible())))
      return;
    HandleLauncherMessage();
    return;
  }
  if (Msg.message == WM_DROPFILES) {
    HandleDroppedFiles(Msg);
    Handled = true;
    return;
  }
  ApplyMonitorMouseModes(Msg);
  if (Msg.message == WM_MOUSEMOVE)
    FollowMouseWithPanels(Msg);
}

void TForm1::OpenPointHelp(const AnsiString& HelpText)
{
  AnsiString topic, page;
  if (!SplitAt(HelpText, "/", topic, page)) {
    ShowOperationHelp(HelpText);
    return;
  }
  if (FileExists(ExeDir() + "help\\" + page))
    ShowHelpPage(page, topic);
  else
    ShowPlainMessage("ドキュメントがありません" + AnsiString("\r\n\r\n") + page);
}

void TForm1::ApplyMonitorMouseModes(TMsg& Msg)
{
  if (!Monitor)
    return;
  const UINT m = Msg.message;
  const bool release = m == WM_LBUTTONUP || m == WM_RBUTTONUP;
  const int target = Monitor->MouseModeTarget(Msg.hwnd);
  if (Monitor->ButtonExchangeMode() && target != 0) {
    switch (m) {
    case WM_LBUTTONDOWN:
      Msg.message = WM_RBUTTONDOWN;
      break;
    case WM_RBUTTONDOWN:
      Msg.message = WM_LBUTTONDOWN;
      break;
    case WM_LBUTTONUP:
      Msg.message = WM_RBUTTONUP;
      break;
    case WM_RBUTTONUP:
      Msg.message = WM_LBUTTONUP;
      break;
    case WM_LBUTTONDBLCLK:
      Msg.message = WM_RBUTTONDBLCLK;
      break;
    case WM_RBUTTONDBLCLK:
      Msg.message = WM_LBUTTONDBLCLK;
      break;
    default:
      break;
    }
    if (release)
      Monitor->SetButtonExchangeMode(false);
  } else if (Monitor->DoubleClickMode() && target == 1) {
    if (m == WM_LBUTTONDOWN)
      Msg.message = WM_LBUTTONDBLCLK;
    else if (m == WM_RBUTTONDOWN)
      Msg.message = WM_RBUTTONDBLCLK;
    else if (release)
      Monitor->SetDoubleClickMode(false);
  }
}

void TForm1::FollowMouseWithPanels(TMsg& Msg)
{
  TPoint at;
  if (!MouseScreenPoint(Msg, at))
    return;
  if (Monitor && Monitor->IsMonitorActive()) {
    if (at.x != Hook->LastMonitorMouse.x || at.y != Hook->LastMonitorMouse.y) {
      Monitor->ShowHiddenCursor();
      SetCursorHidden(false);
      Hook->LastMonitorMouse = at;
    } else if (!MainPlayer || MainPlayer->Mode() != mpPlaying) {
      return;
    }
    Monitor->FollowMouse(at, cbPlayInterval->DroppedDown() || cbContCnt->DroppedDown());
    return;
  }
  if (Hook->Launcher && Hook->Launcher->IsActive()) {
    Hook->Launcher->CloseModeComboWhenAway(at);
    return;
  }
  if (OpenSearchWindow && OpenSearchWindow->IsActive()) {
    OpenSearchWindow->ClosePhrasingWhenAway(at);
    return;
  }
  if (Screen->ActiveForm() != this)
    return;
  // The details bar goes once the pointer has left it, unless its filter list is down.
  if (cbDetailsBar && !(cbFilter && cbFilter->DroppedDown()))
    HideControlWhenMouseAway(cbDetailsBar, at);
  if (IsMouseAwayFromControl(pnPopupMenu, at, pnPopupMenu->Visible()))
    pnPopupMenu->SetVisible(false);
}

void TForm1::AppActivate(TObject*)
{
  if (Monitor && Monitor->IsMonitorActive())
    Monitor->SetTitleBarActive(true);
}

void TForm1::AppDeactivate(TObject*)
{
  // A menu of the monitor took the focus for a moment: nothing is deactivated.
  if (PopupOpen)
    return;
  if (PointHelp)
    PointHelp->SetActive(false);
  if (Monitor && Monitor->IsMonitorActive())
    Monitor->SetTitleBarActive(false);
}
