#pragma once
// Special folders of the shell (desktop, start menu, application data, ...) by their folder
// identifiers, the Windows folder and the program's own folder. The folders are drive paths under
// the user's profile on C:; the program maps the visible ones onto the host's own folders at
// start (MapSpecialFoldersToHost), so that shortcuts appear on the real desktop and menus.
#include "platform/fs/SpecialFolders.h"  // the folder identifiers
#include "platform/text/AnsiString.h"

class TObject;

// The folder without trailing "\"; false and an empty path for a folder the shell does not know.
// The "common" (all users) folders are the user's own ones: the program runs for one user.
bool GetSpecialFolder(TObject* Owner, int Folder, AnsiString& Path);
// The same with "\" appended on success.
bool GetSpecialFolderPath(TObject* Owner, int Folder, AnsiString& Path);
// The all-users application-data folder; the Windows folder + "\Application Data" when unknown.
AnsiString GetCommonAppDataDir(TObject* Owner);
AnsiString GetCommonAppDataPath(TObject* Owner);

AnsiString GetWindowsDir();     // "C:\WINDOWS"
AnsiString GetExeDir();         // the program file's folder with "\"
AnsiString GetExeDirNoSlash();  // without it; a drive root keeps its "\"

// Maps the desktop, the programs menu, the start-up group and the documents, music, video and
// picture folders onto the host's (XDG) folders. Called once by the program at start; tests
// leave the folders inside their own drive.
void MapSpecialFoldersToHost();
