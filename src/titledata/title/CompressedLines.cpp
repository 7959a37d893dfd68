/*
 * Reads a file, decodes its bytes and hands back the text, either as one string or split into
 * lines; the line reader goes through the text reader. Both empty their output before trying and
 * turn a std::exception into a false answer, so old contents never pass for a result.
 */
#include "titledata/title/CompressedLines.h"

#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"

#include <exception>
#include <string>

bool LoadCompressedText(const AnsiString& fileName, std::string& text, TFolderFiles* files)
{
  text.clear();
  try {
    std::string coded;
    if (files ? !files->FileExists(fileName) || !files->ReadFileBytes(fileName, coded)
              : !FileExists(fileName) || !ReadFileBytes(fileName, coded))
      return false;
    TDeltaCode dc;
    if (dc.DecodeBytes(coded.data(), coded.size(), text))
      return true;
  } catch (const std::exception&) {}
  // Reached after a failed decode or an exception: whatever was put into text by then is dropped.
  text.clear();
  return false;
}

bool LoadCompressedLines(const AnsiString& fileName, TStringList& lines, TFolderFiles* files)
{
  lines.Clear();
  try {
    std::string plain;
    if (!LoadCompressedText(fileName, plain, files))
      return false;
    lines.SetText(plain);
  } catch (const std::exception&) {
    lines.Clear();
    return false;
  }
  return true;
}
