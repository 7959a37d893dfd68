#pragma once
// How the application object shows an exception that escaped an event handler while the program
// sets no OnException: the window layer puts the system's message box here. Without one the
// message goes to the standard error stream; the program goes on either way.
#include "platform/text/AnsiString.h"

#include <functional>

class TObject;

using TExceptionPresenter = std::function<void(TObject* Sender, const AnsiString& Message)>;
void SetExceptionPresenter(TExceptionPresenter Presenter);
