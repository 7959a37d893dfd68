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

// Whether argument Index is the host path of a file that lies on none of the drives: such an
// argument stands as the host gave it, and no path of the system reaches the file.
bool ParamOutsideDrives(int Index);

int ParamCount();
// "" for an index out of range; 0 gives the program file (Application->ExeName()).
AnsiString ParamStr(int Index);
