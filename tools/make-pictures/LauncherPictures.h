#pragma once
// The pictures the program loads as resources (the launcher's backgrounds, buttons, buds and
// flowers), drawn pixel by pixel so that the same program always writes the same bytes, into the
// program folder's "resource" folder as "<NAME>.BMP".
#include "platform/text/AnsiString.h"

#include <vector>

// Writes every picture; false, with the reason, when one cannot be written.
bool MakeLauncherPictures(const AnsiString& programFolder, AnsiString* error = nullptr);
std::vector<AnsiString> LauncherPictureNames();
