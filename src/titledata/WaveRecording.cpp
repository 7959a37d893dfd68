/*
 * Names the wave file in the user's application data folder, or in the common one when that lookup
 * fails.
 */
#include "titledata/WaveRecording.h"

#include "foundation/DataPath.h"

AnsiString WaveRecordingFile()
{
  AnsiString folder;
  if (!GetSpecialFolderPath(nullptr, CSIDL_APPDATA, folder))
    folder = GetCommonAppDataPath(nullptr);
  return folder + "wwptrn$$.wav";
}
