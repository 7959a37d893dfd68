#pragma once
// The search window as its callers hold it: made for one showing and freed with the handle.
#include "seams/IWindows.h"

#include <memory>

class IMainWindow;
class IMonitor;
class TComponent;
class TFrmSearch;

std::unique_ptr<ISearchWindow> NewSearchWindow(TComponent* Owner, IMainWindow* Main,
                                               IMonitor* Monitor);
// The window behind a handle made by NewSearchWindow (for the tests and the program's joins).
TFrmSearch* SearchFormOf(ISearchWindow* Handle);
