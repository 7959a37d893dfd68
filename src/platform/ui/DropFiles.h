#pragma once
// Files dropped onto our windows from the file manager. A control that accepts them gets, for each
// drop, WM_DROPFILES with a drop handle in wParam: first through the application's message hook,
// then, unless the hook handled it, in its own WindowProc. The handle names the files as drive
// paths, in the order they were dropped, and lives until that message has been dealt with.
#include "platform/sys/Messages.h"
#include "platform/text/AnsiString.h"

class TWinControl;
struct TPoint;
struct TDropFilesData;
using HDROP = TDropFilesData*;

// Whether the control (a form, a panel) takes dropped files.
void DragAcceptFiles(TWinControl* control, bool accept);
// With index 0xFFFFFFFF: the number of files. Otherwise the name of that file in name (at most
// maxChars characters, as the caller's buffer would hold) and its length; 0 past the end.
UINT DragQueryFile(HDROP drop, UINT index, AnsiString* name = nullptr, UINT maxChars = 0xFFFFFFFF);
// Where the drop happened, in the client coordinates of the control that took it.
bool DragQueryPoint(HDROP drop, TPoint& point);
// The receiver is done with the handle; later queries answer nothing.
void DragFinish(HDROP drop);
