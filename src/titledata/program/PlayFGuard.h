#pragma once
// The start-up guard: asked by the program's start, before any window but the splash exists,
// whether this process may go on. It hands a second start over to the running instance, refuses
// places where the player cannot keep its data, warns when another user left the player open,
// and compares this program's version with the one recorded at the last start. Every refusal is
// reported by the guard itself; false tells the caller to end the process.
#include "platform/text/AnsiString.h"

bool StartupGuard();

// What the user is told of a file handed to the program that lies on none of its drives (a file
// opened from a folder of the desktop that the program does not reach): why it does not open,
// and where to put it so that it does.
AnsiString OutsideDrivesText(const AnsiString& HostFile);
// What the user is told of argument Index of the command line when it is a file the program may
// not open (ParamOutsideDrives): the name no drive path can spell, with the file's path, or else
// why a file outside the drives does not open (OutsideDrivesText).
AnsiString UnopenedParamText(int Index);

// The program's version ("FileVersion" of the program), a build constant.
AnsiString ProgramFileVersion();
// Versions compared number by number ("2.10" is newer than "2.5", "10.0" than "9.9"); parts that
// are not numbers compare as text. <0, 0 or >0.
int CompareVersions(const AnsiString& A, const AnsiString& B);
// The first number of a version: the main version.
AnsiString MainVersion(const AnsiString& Version);

// The registry key of the recorded version, under the current user.
extern const char* const PlayerRegistryKey;  // "SoftWare\ﾃﾞｭｶﾛ\Player"
// The write-test file's name in the data folder's "titles" folder.
extern const char* const WriteTestFileName;
