#pragma once
// The internal drag between controls (TControl::BeginDrag and its events), as the class library
// does it inside one program: no drag image and no data, the source itself is what the target
// gets. The pointer's path is the source's mouse path (Qt hands a pressed button's moves and its
// release to the pressed widget; tests call the source's MouseMove and MouseUp), so a drag needs
// no grab of its own.
#include "platform/gfx/Types.h"

class TControl;

// The control under a point of the screen: the deepest shown and enabled one of the source's
// form, else of the other shown forms; nullptr when none.
TControl* FindDragTarget(const TPoint& ScreenPos, const TControl* Near = nullptr);

// The running drag, for tests and for controls that draw a drop mark: its source (nullptr when
// none), the control now under the pointer and whether that one accepts.
TControl* DragSource();
TControl* DragTarget();
bool DragAccepted();

// For the ui layer's own sources.
namespace dragimpl {
// The pointer of the mouse path, in the screen's coordinates.
void NotePointer(const TControl* Control, int X, int Y);
// A left press on a control in automatic drag mode: its drag begins once the pointer has moved
// the system's drag distance with the button held (a release before that is a click).
void PressForAutoDrag(TControl* Control);
// Whether the control holds such a press whose drag has not begun.
bool AutoDragPressed(const TControl* Control);
// The source's moves and release while it drags or holds a press for a drag: true when the drag
// used them. LeftHeld: whether the left button is down during the move.
bool MouseMove(TControl* Control, int X, int Y, bool LeftHeld = true);
bool MouseUp(TControl* Control);
// Whether this control's drag has begun and moved the pointer (Qt's own view then gets no
// release: it would act on it as a click).
bool MovedFrom(const TControl* Control);
// Escape while a drag runs cancels it; true when there was one.
bool CancelByKey();
// A control is going away: a drag from it ends, a target forgets it.
void ControlGone(const TControl* Control);
// Whether the drag that ended last had begun and moved the pointer (for the source's end of drag).
bool EndedMoved();
// A control may keep the mouse event it is being given from its Qt widget (a list keeps the
// press on a selected row of several until it knows whether a drag follows).
void KeepCurrentMouseEvent();
bool TakeKeptMouseEvent();
}  // namespace dragimpl
