#include "platform/classes/FileText.h"

#include "platform/fs/FileSys.h"
#include "platform/text/Exceptions.h"

bool ReadFileText(const AnsiString& fileName, AnsiString& bytes)
{
  return ReadFileBytes(fileName, bytes);
}

void WriteFileText(const AnsiString& fileName, const AnsiString& bytes, bool createFolder)
{
  if (createFolder) {
    AnsiString folder = ExtractFilePath(fileName);
    if (!folder.empty())
      ForceDirectories(folder);
  }
  int err = 0;
  if (WriteFileAtomic(fileName, bytes, &err))
    return;
  // A file that could be made but not filled is a write error; anything else, a create error.
  if (err == ERROR_DISK_FULL || err == ERROR_WRITE_FAULT)
    throw EWriteError("Stream write error");
  throw EFCreateError("Cannot create file \"" + fileName + "\"");
}
