#pragma once
// The programs that lie beside the player (word picker, loaders, the network player) are Windows
// programs: here they cannot run, and starting one reports failure rather than running anything
// named by a path. A test installs a stand-in that plays the program's part (writes the files it
// would write) and answers whether it ran to its end.
#include "platform/text/AnsiString.h"

#include <functional>

// Runs the program with one parameter and waits for it to end; false when it could not start.
bool RunSiblingProgram(const AnsiString& program, const AnsiString& parameter);

using TSiblingProgramHook =
    std::function<bool(const AnsiString& program, const AnsiString& parameter)>;
// Installs a stand-in and returns the one it replaces (an empty hook: nothing can run).
TSiblingProgramHook SetSiblingProgramHook(TSiblingProgramHook hook);
