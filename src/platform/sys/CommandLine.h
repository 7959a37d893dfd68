#pragma once
// The process's command line as the class library gives it: ParamStr(0) is the program file,
// ParamStr(1) to ParamStr(ParamCount()) are the arguments. The host hands them over as UTF-8.
#include "platform/text/AnsiString.h"

#include <vector>

// Called once by the program's entry. An argument that is a host path of a file on one of the
// drives is given as its drive path.
void SetCommandLine(int argc, char** argv);
// The arguments after the program file, already in Shift-JIS (tests, a restart).
void SetCommandLineArgs(const std::vector<AnsiString>& args);

// Whether argument Index is a file that no path of the system may open: the host path of a file
// on none of the drives (it stands as the host gave it), one whose name no drive path can spell,
// or a path that, opened, leads through a link to a file outside every drive. The program
// opens none of them and says why.
bool ParamOutsideDrives(int Index);
// The name (of the file or a folder above it) that kept argument Index off the drives because no
// drive path can spell it; empty for every other argument.
AnsiString ParamRefusedName(int Index);

int ParamCount();
// "" for an index out of range; 0 gives the program file (Application->ExeName()).
AnsiString ParamStr(int Index);
