#pragma once
// One builder for what forms make in code: a control placed in its parent, an action in a form's
// action list, a menu item bound to an action or with a handler of its own. Windows build hundreds
// of members with these, so the header names the classes without including them; the caller
// includes the header of the control class it makes.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <cstdint>

class TComponent;
class TControl;
class TWinControl;
class TAction;
class TActionList;
class TMenuItem;
class TPageControl;
class TTabSheet;
class TToolBar;
class TToolButton;

// Names, parents and places a control made by a NewControl.
void PlaceControl(TControl* control, TWinControl* parent, const AnsiString& name, int left, int top,
                  int width, int height);

// A control of class T owned by owner (which frees it), shown in parent at the given bounds.
template <class T>
T* NewControl(TComponent* owner, TWinControl* parent, const AnsiString& name, int left, int top,
              int width, int height)
{
  T* control = new T(owner);
  PlaceControl(control, parent, name, left, top, width, height);
  return control;
}

// A button appended to the tool bar, owned by owner, with its caption, hint and what a click does.
TToolButton* NewToolButton(TComponent* owner, TToolBar* bar, const AnsiString& name,
                           const AnsiString& caption, const AnsiString& hint,
                           TNotifyEvent onClick = nullptr);

// A page of the page control, owned by owner, with its caption.
TTabSheet* NewTabSheet(TComponent* owner, TPageControl* pages, const AnsiString& name,
                       const AnsiString& caption);

// An action of the list, owned by the list's owner. The shortcut is a class-library shortcut value
// (0: none), the image an index into the images of the list's clients (-1: none).
TAction* NewAction(TActionList* list, const AnsiString& name, const AnsiString& caption,
                   std::uint16_t shortCut = 0, int imageIndex = -1,
                   TNotifyEvent onExecute = nullptr);

// A menu item that takes its caption, state, shortcut and image from the action and runs it.
TMenuItem* NewMenuItem(TComponent* owner, const AnsiString& name, TAction* action);
// A menu item of its own: the caption ("-" makes a separator) and what choosing it does.
TMenuItem* NewMenuItem(TComponent* owner, const AnsiString& name, const AnsiString& caption,
                       TNotifyEvent onClick = nullptr);
