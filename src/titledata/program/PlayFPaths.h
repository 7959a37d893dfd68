#pragma once
// Stored paths relative to a base folder (the player folder, the program folder) and back.
#include "platform/text/AnsiString.h"

#include <functional>

// The file's path relative to the base folder, with "..\" steps for other folders of the same
// drive; a file on another drive comes back unchanged.
AnsiString RelativePathTo(const AnsiString& File, const AnsiString& Base);
// A stored path made absolute against the base folder: leading "..\" steps climb from the base,
// any other relative path is put below it, a path with a drive stays as it is. Steps that would
// climb above the root of the base's drive are not followed: the result is then "".
AnsiString AbsolutePathFrom(const AnsiString& Path, const AnsiString& Base);
// The rest of the path after the base folder when it begins with it (without regard to case, at
// most 256 characters); otherwise the path unchanged.
AnsiString StripBaseFolder(const AnsiString& Path, const AnsiString& Base);

// The player's base folder, against which title paths are stored: it depends on the disc open in
// the main window, which names the source; "" while there is none.
void SetPlayerBaseFolderSource(std::function<AnsiString()> Source);
AnsiString CurrentPlayerBaseFolder();
// Stored paths made absolute against the player's base folder, and back.
AnsiString ExpandPlayerRelativePath(const AnsiString& Path);
AnsiString ExtractPlayerRelativePath(const AnsiString& Path);
