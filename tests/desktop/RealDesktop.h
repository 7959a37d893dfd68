#pragma once
// The program's windows on a desktop of the test's own (XSession.h): made and joined as the
// program's start makes them, run by the program's message loop on the test's main thread, and
// used by a user on a second thread who sees only the screen, the window manager and the input.
// The user asks the program's thread what it needs to find a window or a control on the screen.
#include "XSession.h"

#include <QRect>

#include <functional>
#include <string>

class TCustomForm;
class TControl;

// The desktop of the whole test program (nullptr when it could not start, see DesktopWhy).
XSession* TheDesktop();
std::string DesktopWhy();

// Runs f on the program's thread and waits up to ms for it; false when it did not run in time.
bool OnProgram(const std::function<void()>& f, int ms = 5000);
// Queues f on the program's thread without waiting (for a step that opens a modal window).
void LaterOnProgram(const std::function<void()>& f);

// A form shown now, found by its class name (the last made first); nullptr when none is shown.
TCustomForm* ShownForm(const std::string& className);
// A form's window as the window manager lists it (0 when not made yet).
unsigned long WindowOf(TCustomForm* form);
// A control's rectangle on the screen.
QRect ScreenRectOf(TControl* control);

// Frees the program's long-lived windows that are made (main window, monitor, saved control
// state), as the program's end frees them.
void FreeProgramWindows();

// Runs the program's message loop on this thread while user runs on another; returns when the
// user is done and every modal window the user left open has been closed.
void RunWithUser(const std::function<void(XUser&)>& user);
