#include "platform/gfx/GraphicFiles.h"

#include "platform/classes/FileText.h"
#include "platform/text/Exceptions.h"
#include "platform/text/StrFuncs.h"

std::string ReadGraphicFile(const AnsiString& fileName)
{
  AnsiString bytes;
  if (!ReadFileText(fileName, bytes))
    throw EFOpenError("Cannot open file \"" + fileName + "\"");
  return bytes;
}

void WriteGraphicFile(const AnsiString& fileName, const std::string& bytes)
{
  WriteFileText(fileName, bytes, false);
}

AnsiString FileExtensionLower(const AnsiString& fileName)
{
  std::size_t dot = AnsiString::npos;
  for (std::size_t i = 0; i < fileName.size();) {
    std::size_t n = CharLengthAt(fileName, i);
    if (n == 1 && (fileName[i] == '\\' || fileName[i] == ':'))
      dot = AnsiString::npos;
    else if (n == 1 && fileName[i] == '.')
      dot = i;
    i += n;
  }
  if (dot == AnsiString::npos)
    return AnsiString();
  return AnsiLowerCase(fileName.substr(dot));
}
