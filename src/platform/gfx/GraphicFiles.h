#pragma once
// Whole picture files by Windows path, for the gfx sources.
#include "platform/text/AnsiString.h"

#include <functional>
#include <string>

class TBitmap;

std::string ReadGraphicFile(const AnsiString& fileName);                       // EFOpenError
void WriteGraphicFile(const AnsiString& fileName, const std::string& bytes);   // EFCreateError
AnsiString FileExtensionLower(const AnsiString& fileName);                     // ".bmp"
// A BMP file read at every Step-th row and column only (see ReadBmpSampled), Step chosen by
// StepFor from the whole picture's size; false where the file cannot be read so.
bool ReadBmpFileSampled(const AnsiString& fileName, const std::function<int(int, int)>& StepFor,
                        TBitmap& into, int& width, int& height);
