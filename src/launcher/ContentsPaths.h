#pragma once
// Files named by a disc's contents.dat: title files under the disc's title folder, pictures and
// guidebooks under the contents folder. A name that would leave its folder (a drive, a root, a
// ".." part) names no file of the disc and counts as missing.
#include "platform/text/AnsiString.h"

class TFolderFiles;

// The path of a name inside the folder; false for a name that leaves it.
bool TitleFilePath(const AnsiString& Folder, const AnsiString& Name, AnsiString& Path);
// Whether the name is a file inside the folder.
// With Files, looked up among the files of its folder (every row's title in one go).
bool TitleFileExists(const AnsiString& Folder, const AnsiString& Name, TFolderFiles* Files = nullptr);
