#pragma once
// The one door of every modal window: forms shown with ShowModal, message boxes, notes that close
// themselves, input boxes and the file, colour and font dialogs (all of which are forms of ours).
// The program runs with no hook and the user answers. A test installs a hook that gets each form
// once it is shown, drives its controls and returns the modal result; mrNone leaves the form's
// own ModalResult (as a clicked button set it), or, when that is unset too, counts as the window's
// close box.
#include <functional>

class TCustomForm;

using TModalHook = std::function<int(TCustomForm& form)>;

// Installs a hook and returns the one it replaces (an empty hook: the user answers).
TModalHook SetModalHook(TModalHook hook);
bool ModalHookInstalled();
// Asks the hook about a form; only ShowModal calls it.
int RunModalHook(TCustomForm& form);
