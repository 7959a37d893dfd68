#pragma once
// The system's move loop for a child control (the window-move command 0xF012 sent to a control):
// the control follows the pointer while the left button stays down, and the call returns when
// the button is released, so that the caller reads the control's new place. The pointer's moves
// and the release reach the loop through the control's mouse path (Qt's events in the program,
// direct calls or scheduled ones in tests).
class TControl;

// Moves the control with the pointer until the left button is released (or the control's window
// goes away). The pointer's place at the call is where the move starts from: the control keeps
// its offset to the pointer. Nothing happens for a control that is not shown.
void MoveControlByMouse(TControl* Control);
// The system's size loop for a child control (the window-size command 0xF008 from its bottom-right
// grip): the control's right and bottom edges follow the pointer until the left button is
// released, its width and height not below the given smallest size; its left and top stay.
void SizeControlByMouse(TControl* Control, int MinWidth, int MinHeight);
// True while a move or size loop runs.
bool ControlMoveRunning();

namespace moveimpl {
// The mouse path of any control asks these first: true when the loop took the event.
bool MouseMove(TControl* Receiver, int X, int Y);
bool MouseUp(TControl* Receiver);
// Whether a loop ran (and ended) since the last call: the press that started it is spent, and
// goes to no other control (a parent's handler would start a loop of its own with the button up).
bool TakeLoopRan();
// Where the last mouse event of any control was, on the screen.
void NotePointer(TControl* Receiver, int X, int Y);
}  // namespace moveimpl
