/*
 * Joins a fixed file name to the user's application-data folder, else the common one.
 */
#include "titledata/media/WaveRecording.h"

#include "foundation/system/DataPath.h"

AnsiString WaveRecordingFile()
{
  AnsiString folder;
  if (!GetSpecialFolderPath(nullptr, CSIDL_APPDATA, folder))
    folder = GetCommonAppDataPath(nullptr);
  return folder + "wwptrn$$.wav";
}
