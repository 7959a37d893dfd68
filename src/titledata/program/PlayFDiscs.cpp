/*
 * Answers questions about drives and volumes, and turns disc names into title folders and web
 * addresses. A real volume is read in GetVolumeInfo, which VolumeSerialOf calls directly and
 * GetCDVolumeLabel reaches through kind 5 of GetDiscVolumeInfo. DiscSubPath holds the one name
 * check for the folder and web paths; its empty result passes through the functions built on it,
 * so a refused name never yields a partial path. Nothing is stored between calls.
 */
#include "titledata/program/PlayFDiscs.h"

#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "titledata/program/PlayFFolders.h"

#include <cstdint>
#include <string>

int GetFreeSystemResources(int /*Kind*/)
{
  return 100;
}

bool SystemResourcesLow(int Limit)
{
  // Stops at the first kind below the limit. Each kind reports 100, so a limit of 20 gives false
  // and only one above 100 gives true.
  for (int kind = 0; kind <= 2; ++kind)
    if (GetFreeSystemResources(kind) < Limit)
      return true;
  return false;
}

bool GetVolumeInfo(const AnsiString& RootPath, int& DriveType, AnsiString& Label,
                   AnsiString& Serial, AnsiString& MaxNameLength)
{
  DriveType = GetDriveType(RootPath);
  Label.clear();
  Serial.clear();
  MaxNameLength.clear();
  // Locals take the answer, so a failed query leaves the caller's three texts empty.
  AnsiString label;
  std::uint32_t serial = 0;
  std::uint32_t maxLength = 0;
  if (!GetVolumeInformation(RootPath, &label, &serial, &maxLength, nullptr))
    return false;
  Label = label;
  Serial = std::to_string(serial);
  MaxNameLength = std::to_string(maxLength);
  return true;
}

AnsiString VolumeSerialOf(const AnsiString& RootPath)
{
  int type = 0;
  AnsiString label, serial, maxLength;
  // The result can be ignored: on failure the serial has already been cleared, and that empty text
  // is the answer.
  GetVolumeInfo(RootPath, type, label, serial, maxLength);
  return serial;
}

bool GetDiscVolumeInfo(const AnsiString& Path, int Kind, AnsiString& Label, AnsiString& Serial,
                       AnsiString& MaxNameLength)
{
  Label.clear();
  Serial.clear();
  MaxNameLength.clear();
  switch (Kind) {
  // For kinds 3 and 4 the file's existence is the whole test; it is not read, and the label is
  // fixed.
  case 3:
    if (!FileExists(Path))
      return false;
    Label = "VirtualCD";
    return true;
  case 4:
    if (!FileExists(Path))
      return false;
    Label = "RemoteDrive";
    return true;
  case 5: {
    int type = 0;
    return GetVolumeInfo(Path, type, Label, Serial, MaxNameLength);
  }
  default:
    return false;
  }
}

bool GetCDVolumeLabel(const AnsiString& RootPath, AnsiString& Label)
{
  AnsiString serial, maxLength;
  return GetDiscVolumeInfo(RootPath, 5, Label, serial, maxLength);
}

AnsiString DiscSubPath(const AnsiString& DiscName, char Separator)
{
  // The name becomes one folder: it must not reach outside "titles" nor fail to be created.
  const AnsiString name = TrimNameEnd(DiscName);
  // Tested after trimming, so a name made only of dots and blanks is refused as empty, and name[0]
  // below is always valid.
  if (name.empty() || !IsValidWinName(name))
    return AnsiString();
  const char first = name[0];
  const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
  AnsiString path = "titles";
  path += Separator;
  if (letter) {
    path += first;
    path += Separator;
  }
  return path + name;
}

AnsiString DiscTitlesPath(const AnsiString& Base, const AnsiString& DiscName)
{
  const AnsiString sub = DiscSubPath(DiscName, '\\');
  // Base is joined as it stands, so it must already end with its separator.
  return sub.empty() ? AnsiString() : Base + sub;
}

AnsiString DiscTitlesFolder(const AnsiString& Base, const AnsiString& DiscName)
{
  const AnsiString path = DiscTitlesPath(Base, DiscName);
  return path.empty() ? AnsiString() : path + "\\";
}

AnsiString DiscWebPagePath(const AnsiString& BaseAddress, const AnsiString& DiscName)
{
  const AnsiString sub = DiscSubPath(DiscName, '/');
  return sub.empty() ? AnsiString() : BaseAddress + sub + "/hp";
}

bool ExeOnCDROM()
{
  const AnsiString drive = ExtractFileDrive(ExeDir());
  return !drive.empty() && GetDriveType(drive + "\\") == DRIVE_CDROM;
}

bool IsLocalDrivePath(const AnsiString& Path)
{
  const AnsiString lower = AnsiLowerCase(Path);
  // The length is tested before the characters are read. A network path such as "\\server\x" fails
  // here, as it has no drive letter.
  if (lower.size() < 2 || lower[0] < 'a' || lower[0] > 'z' || lower[1] != ':')
    return false;
  switch (GetDriveType(lower.substr(0, 2) + "\\")) {
  case DRIVE_REMOVABLE:
  case DRIVE_FIXED:
  case DRIVE_REMOTE:
  case DRIVE_RAMDISK:
    return true;
  default:
    return false;
  }
}

bool DriveIsReady(const AnsiString& DriveLetter)
{
  // Keeps the drive number below within 1 to 26: "A" gives 1, "C" gives 3.
  if (DriveLetter.empty() || DriveLetter[0] < 'A' || DriveLetter[0] > 'Z')
    return false;
  // The drive table answers without probing a drive, so no error box can come up here.
  return DiskSize(DriveLetter[0] - 'A' + 1) > 0;
}
