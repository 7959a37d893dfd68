#pragma once
// Which media files are videos by their extension, as the registry's content types of a Windows
// machine say ("video/..."): a video device counts its positions in frames by default.
#include "platform/text/AnsiString.h"

// True when the file name's extension (case-insensitive) is one of the video extensions.
bool IsVideoExtension(const AnsiString& fileName);
