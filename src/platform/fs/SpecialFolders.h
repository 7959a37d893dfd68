#pragma once
// The shell's special folders as drive paths on C:. The folders of the user's own files (desktop,
// documents, pictures, music, videos) and of the menus (start menu and programs: the freedesktop
// applications folder; start-up: the autostart folder) are the host's XDG folders, mapped into
// C:\Users\<user>; the program's data folders (application data, common application data) stay
// inside drive_c. "Common" folders are the user's own: this machine has one user.
//
// The environment variable ORVA_HOME_FOLDERS puts every mapped host folder below one folder
// instead (Desktop, Documents, Pictures, Music, Videos, applications, autostart); the test world
// sets it inside its root, so no test touches the real desktop.
#include "platform/text/AnsiString.h"

#include <string>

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
  CSIDL_PROFILE = 0x0028,
  CSIDL_PROGRAM_FILES_COMMON = 0x002B,
  CSIDL_COMMON_DOCUMENTS = 0x002E,
};

// The folder's drive path without a trailing "\" (made when missing); false and an empty path
// for an identifier this machine does not know.
bool SpecialFolderPath(int csidl, AnsiString& path);

// The host folder behind a mapped special folder ("" for the ones inside drive_c).
std::string SpecialFolderHost(int csidl);

// Keeps the mapped folders registered with the path door for the current Orva root.
void EnsureSpecialFolderMaps();
