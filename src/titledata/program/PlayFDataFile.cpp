#include "titledata/program/PlayFModes.h"

#include "foundation/data/Compress.h"
#include "platform/fs/FileSys.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/title/CompressedLines.h"

namespace {
bool UpdateDataFileValue(const AnsiString& name, const AnsiString& value, const AnsiString& def,
                         const AnsiString& fileName)
{
  TCompressStringList lines;
  if (!FileExists(fileName)) {
    lines.LoadFromFile(fileName);  // tells the user the file is missing
    return false;
  }
  // A file that does not decode is left as it is: writing the one line back would replace the
  // whole title with it.
  if (!LoadCompressedLines(fileName, lines))
    return false;
  int i = lines.IndexOfName(name);
  if (i < 0)
    lines.Insert(0, name + "=" + value);
  else if (value != def)
    lines.SetStrings(i, name + "=" + value);
  else
    lines.Delete(i);
  return lines.SaveToFile(fileName) == 0;
}
}  // namespace

bool SetDataFileValue(const AnsiString& name, const AnsiString& value, const AnsiString& def,
                      const AnsiString& fileName)
{
  if (fileName.empty())
    return false;
  bool written = false;
  try {
    written = UpdateDataFileValue(name, value, def, fileName);
  } catch (...) {
    PhraseBeep();
    throw;
  }
  PhraseBeep();
  return written;
}
