#pragma once
// The file association of the program's own extensions (".qvz" transfer files, ".qvl" link files):
// the class entries in the registry's classes root and, for the program itself, the host's
// per-user freedesktop entries (a MIME type for the extension and a desktop entry that opens it
// with the program), so that a file manager opens such a file with the player.
#include "platform/text/AnsiString.h"

// ".qvz" -> "qvz_auto_file": the three characters after the dot and "_auto_file".
AnsiString AutoFileClassName(const AnsiString& Extension);

// Associates the extension with the program: the extension's key names the class, the class key
// is described as "<program name>ﾌｧｲﾙ" and its "shell\open\command" runs the program with the
// file in double quotes. Other values and sub-keys of these keys stay as they are; an extension
// that another class owns already, or whose class opens files with another command (another
// program, or this one from another folder), is taken over only when Force is set, and missing
// pieces are added. The host entries are written for this program only (a sibling program cannot
// run here), when missing or when Force is set. True when the association is in place afterwards;
// false when it was left to another program, and on registry errors, which are not reported.
bool RegisterFileExtension(const AnsiString& ProgramPath, const AnsiString& Extension,
                           bool Force = false);
