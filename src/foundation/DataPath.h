#pragma once
// Special folders of the shell (desktop, start menu, application data, ...) by their folder
// identifiers, the Windows folder and the program's own folder. The folders are drive paths under
// the user's profile on C:; the program maps the visible ones onto the host's own folders at
// start (MapSpecialFoldersToHost), so that shortcuts appear on the real desktop and menus.
#include "platform/text/AnsiString.h"

class TObject;

enum : int {
  CSIDL_DESKTOP = 0x0000,
  CSIDL_PROGRAMS = 0x0002,
  CSIDL_PERSONAL = 0x0005,
  CSIDL_STARTUP = 0x0007,
  CSIDL_STARTMENU = 0x000B,
  CSIDL_MYMUSIC = 0x000D,
  CSIDL_MYVIDEO = 0x000E,
  CSIDL_DESKTOPDIRECTORY = 0x0010,
  CSIDL_COMMON_STARTMENU = 0x0016,
  CSIDL_COMMON_PROGRAMS = 0x0017,
  CSIDL_COMMON_STARTUP = 0x0018,
  CSIDL_COMMON_DESKTOPDIRECTORY = 0x0019,
  CSIDL_APPDATA = 0x001A,
  CSIDL_LOCAL_APPDATA = 0x001C,
  CSIDL_COMMON_APPDATA = 0x0023,
  CSIDL_WINDOWS = 0x0024,
  CSIDL_SYSTEM = 0x0025,
  CSIDL_PROGRAM_FILES = 0x0026,
  CSIDL_MYPICTURES = 0x0027,
  CSIDL_PROGRAM_FILES_COMMON = 0x002B,
  CSIDL_COMMON_DOCUMENTS = 0x002E,
};

// The folder without trailing "\"; false and an empty path for a folder the shell does not know.
// The "common" (all users) folders are the user's own ones: the program runs for one user.
bool GetSpecialFolder(TObject* Owner, int Folder, AnsiString& Path);
// The same with "\" appended on success.
bool GetSpecialFolderPath(TObject* Owner, int Folder, AnsiString& Path);
// The all-users application-data folder; the Windows folder + "\Application Data" when unknown.
AnsiString GetCommonAppDataDir(TObject* Owner);
AnsiString GetCommonAppDataPath(TObject* Owner);

AnsiString GetWindowsDir();       // "C:\WINDOWS"
AnsiString GetExeDir();           // the program file's folder with "\"
AnsiString GetExeDirNoSlash();    // without it; a drive root keeps its "\"

// Maps the desktop, the programs menu, the start-up group and the documents, music, video and
// picture folders onto the host's (XDG) folders. Called once by the program at start; tests
// leave the folders inside their own drive.
void MapSpecialFoldersToHost();
