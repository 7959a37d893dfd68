#include "titledata/program/PlayFModes.h"

#include "foundation/data/Compress.h"
#include "titledata/phrases/PhraseDialogs.h"

void SetDataFileValue(const AnsiString& name, const AnsiString& value, const AnsiString& def,
                      const AnsiString& fileName)
{
  if (fileName.empty())
    return;
  try {
    TCompressStringList lines;
    lines.LoadFromFile(fileName);
    int i = lines.IndexOfName(name);
    if (i < 0)
      lines.Insert(0, name + "=" + value);
    else if (value != def)
      lines.SetStrings(i, name + "=" + value);
    else
      lines.Delete(i);
    lines.SaveToFile(fileName);
  } catch (...) {
    PhraseBeep();
    throw;
  }
  PhraseBeep();
}
