#pragma once
// Shortcuts in the shell's special folders and their sub-folders. A shortcut here is a
// freedesktop desktop entry, "<name>.desktop", so that the desktops of the host show it: a
// shortcut to the program starts this program; one to any other file opens that file with the
// host's viewer for it (nothing named by a shortcut is ever run as a program).
#include "platform/text/AnsiString.h"

// Names are given without extension; Folder is a CSIDL_ identifier.
bool SubFolderExists(int Folder, const AnsiString& SubFolder);
bool ShortcutExists(int Folder, const AnsiString& Name);
// True when the shortcut file exists afterwards. The folders are created when missing.
bool CreateShortcut(const AnsiString& Target, int Folder, const AnsiString& Name,
                    const AnsiString& Description);
bool CreateShortcutInSubFolder(const AnsiString& Target, const AnsiString& SubFolder, int Folder,
                               const AnsiString& Name, const AnsiString& Description);
// True when it no longer exists; read-only files and folders are deleted too.
bool DeleteSubFolder(int Folder, const AnsiString& SubFolder);
bool DeleteShortcut(int Folder, const AnsiString& Name);

// The file name the shortcut of Name has in a folder ("<folder>\<name>.desktop").
AnsiString ShortcutFileName(const AnsiString& Folder, const AnsiString& Name);
