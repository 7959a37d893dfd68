/*
 * Turns a mouse click into a help entry instead of an action. While the mode is on, HandleMessage
 * swallows left and right button messages; the release ends the mode, ControlAtPoint finds the
 * control meant, and its name is looked up under the active form's section.
 */
#include "foundation/controls/PointHelp.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/Forms.h"

#include <memory>

void TPointHelp::SetActive(bool Value)
{
  active_ = Value;
  if (TCustomForm* main = MainForm()) {
    const TCursor c = Value ? crHelp : crDefault;
    Screen->SetCursor(c);
    main->SetCursor(c);
  }
}

TControl* ControlAtPoint(TMessageReceiver* Window, const TPoint& ScreenPoint)
{
  auto* control = dynamic_cast<TControl*>(Window);
  if (!control)
    return nullptr;
  // An unnamed control has no entry to look up, so its parent stands in for it.
  if (control->Name().empty())
    return control->Parent();
  auto* win = dynamic_cast<TWinControl*>(control);
  if (!win)
    return control;
  const TPoint p = control->ScreenToClient(ScreenPoint);
  TControl* found = nullptr;
  // The loop runs on after a hit, so where children overlap the one with the highest index wins.
  for (int i = 0; i < win->ControlCount(); ++i) {
    TControl* c = win->Controls(i);
    if (c->Visible() && p.x >= c->Left() && p.x < c->Left() + c->Width() && p.y >= c->Top() &&
        p.y < c->Top() + c->Height())
      found = c;
  }
  return found ? found : control;
}

void TPointHelp::HandleMessage(TMsg& Msg, bool& Handled, AnsiString& HelpText)
{
  HelpText.clear();
  if (!active_)
    return;
  // wParam 0 means the application is losing activation; the message itself still goes on.
  if (Msg.message == WM_ACTIVATEAPP && Msg.wParam == 0) {
    SetActive(false);
    return;
  }
  const bool down = Msg.message == WM_LBUTTONDOWN || Msg.message == WM_RBUTTONDOWN;
  const bool up = Msg.message == WM_LBUTTONUP || Msg.message == WM_RBUTTONUP;
  if (!down && !up)
    return;
  // The press is swallowed too, or the control would react to half a click.
  Handled = true;
  if (!up)
    return;
  SetActive(false);
  TControl* control = ControlAtPoint(Msg.hwnd, TPoint(Msg.pt.x, Msg.pt.y));
  if (!control)
    return;
  if (!FileExists(FileName)) {
    ShowPlainMessage(FileName + " がありません");
    return;
  }
  std::unique_ptr<TDataFile> names(new TDataFile(FileName));
  names->NoSave = true;
  TCustomForm* form = Screen->ActiveForm();
  const AnsiString section = form ? form->Name() : AnsiString();
  HelpText = names->ReadString(section, control->Name(), "");
}
