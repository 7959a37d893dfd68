#pragma once
// The launcher as its caller holds it: made once for a disc and kept until the disc changes. What
// the program asks of the launcher's unit besides: whether one exists, the learner it showed last
// (remembered past its end), and whether it runs a shop's demonstration.
#include "seams/IWindows.h"

#include <memory>

class IMainWindow;
class TComponent;
class TfrmContentsTable;

std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner, IMainWindow* Main);
// The window behind a handle made by NewLauncher (for the tests and the program's joins).
TfrmContentsTable* LauncherFormOf(ILauncher* Handle);

bool LauncherExists();
// The launcher window, when it exists, comes to the front.
void BringLauncherToFront();
AnsiString LauncherLearner();
bool LauncherStoreDemoMode();
