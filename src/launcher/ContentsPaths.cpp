/*
 * Joins a name listed on a disc to its folder, refusing names that lead outside, and checks that
 * the file exists.
 */
#include "launcher/ContentsPaths.h"

#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"

bool TitleFilePath(const AnsiString& Folder, const AnsiString& Name, AnsiString& Path)
{
  return ContainedEntryPath(Folder, Name, Path);
}

bool TitleFileExists(const AnsiString& Folder, const AnsiString& Name, TFolderFiles* Files)
{
  AnsiString path;
  return TitleFilePath(Folder, Name, path) && (Files ? Files->FileExists(path) : FileExists(path));
}
