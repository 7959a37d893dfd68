#pragma once
// Whole picture files by Windows path, for the gfx sources.
#include "platform/text/AnsiString.h"

#include <string>

std::string ReadGraphicFile(const AnsiString& fileName);                       // EFOpenError
void WriteGraphicFile(const AnsiString& fileName, const std::string& bytes);   // EFCreateError
AnsiString FileExtensionLower(const AnsiString& fileName);                     // ".bmp"
