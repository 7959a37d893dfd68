#pragma once
// Point help: while the mode is on, the next click on any control is not delivered; its form's
// and its own names are looked up in the names file, and the entry found is handed back for the
// explanation to be opened.
#include "platform/classes/Object.h"
#include "platform/gfx/Types.h"
#include "platform/sys/Messages.h"

class TControl;

class TPointHelp : public TObject {
public:
  bool Active() const { return active_; }
  // Switches the mode; the screen's and the main window's cursor become the help cursor.
  void SetActive(bool Value);
  AnsiString FileName;

  // Runs first in the main window's message hook. HelpText is the entry of the control clicked.
  void HandleMessage(TMsg& Msg, bool& Handled, AnsiString& HelpText);

private:
  bool active_ = false;
};

// The control a click at the screen point on that window means.
TControl* ControlAtPoint(TMessageReceiver* Window, const TPoint& ScreenPoint);
