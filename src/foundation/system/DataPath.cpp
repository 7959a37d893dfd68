/*
 * Answers folder queries with fixed Windows-style paths and ties some of those paths to real host
 * directories. The queries all go through one lookup, which knows a folder by its identifier and
 * gives an empty path for others. The mapping uses the same lookup for its drive side, so the
 * paths handed out and the paths mapped cannot drift apart.
 */
#include "foundation/system/DataPath.h"

#include "platform/fs/FilePaths.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace {

const char kProfile[] = "C:\\Users\\Orva";
const char kStartMenu[] = "C:\\Users\\Orva\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";

// Several identifiers share a path: the desktop has three, and the common folders fall together
// with the user's own. An empty result is the sign for an unknown identifier, so no known folder
// may return one.
AnsiString FolderOf(int folder)
{
  const AnsiString profile = kProfile;
  const AnsiString startMenu = kStartMenu;
  switch (folder) {
  case CSIDL_DESKTOP:
  case CSIDL_DESKTOPDIRECTORY:
  case CSIDL_COMMON_DESKTOPDIRECTORY:
    return profile + "\\Desktop";
  case CSIDL_STARTMENU:
  case CSIDL_COMMON_STARTMENU:
    return startMenu;
  case CSIDL_PROGRAMS:
  case CSIDL_COMMON_PROGRAMS:
    return startMenu + "\\Programs";
  case CSIDL_STARTUP:
  case CSIDL_COMMON_STARTUP:
    return startMenu + "\\Programs\\Startup";
  case CSIDL_PERSONAL:
  case CSIDL_COMMON_DOCUMENTS:
    return profile + "\\Documents";
  case CSIDL_MYMUSIC:
    return profile + "\\Music";
  case CSIDL_MYVIDEO:
    return profile + "\\Videos";
  case CSIDL_MYPICTURES:
    return profile + "\\Pictures";
  case CSIDL_APPDATA:
  case CSIDL_COMMON_APPDATA:
    return profile + "\\AppData\\Roaming";
  case CSIDL_LOCAL_APPDATA:
    return profile + "\\AppData\\Local";
  case CSIDL_WINDOWS:
    return GetWindowsDir();
  case CSIDL_SYSTEM:
    return GetWindowsDir() + "\\system32";
  case CSIDL_PROGRAM_FILES:
    return "C:\\Program Files";
  case CSIDL_PROGRAM_FILES_COMMON:
    return "C:\\Program Files\\Common Files";
  default:
    return AnsiString();
  }
}

}  // namespace

bool GetSpecialFolder(TObject* /*Owner*/, int Folder, AnsiString& Path)
{
  // Path is overwritten in either case, so a failed call does not keep the caller's old value.
  Path = FolderOf(Folder);
  return !Path.empty();
}

bool GetSpecialFolderPath(TObject* Owner, int Folder, AnsiString& Path)
{
  // Returning early keeps the path empty on failure; a lone "\" would look like a root folder.
  if (!GetSpecialFolder(Owner, Folder, Path))
    return false;
  Path += "\\";
  return true;
}

AnsiString GetCommonAppDataDir(TObject* Owner)
{
  AnsiString path;
  if (!GetSpecialFolder(Owner, CSIDL_COMMON_APPDATA, path))
    path = GetWindowsDir() + "\\Application Data";
  return path;
}

AnsiString GetCommonAppDataPath(TObject* Owner)
{
  return GetCommonAppDataDir(Owner) + "\\";
}

AnsiString GetWindowsDir()
{
  return "C:\\WINDOWS";
}

AnsiString GetExeDir()
{
  return ExtractFilePath(Application->ExeName());
}

AnsiString GetExeDirNoSlash()
{
  return ExtractFileDir(Application->ExeName());
}

void MapSpecialFoldersToHost()
{
  // A host location that Qt cannot name comes back empty and is skipped, leaving that folder
  // unmapped.
  auto map = [](int folder, const QString& host) {
    if (!host.isEmpty())
      MapFolder(FolderOf(folder), QDir(host).absolutePath().toStdString());
  };
  const QString applications =
      QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // The other desktop identifiers give the same drive path, so one mapping covers them.
  map(CSIDL_DESKTOPDIRECTORY, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  map(CSIDL_PROGRAMS, applications);
  // The empty case is passed on as empty, since adding the suffix would give "/autostart" at the
  // root. Start-up needs its own mapping: on the drive it lies below the programs folder, but on
  // the host it is under the configuration folder.
  map(CSIDL_STARTUP, config.isEmpty() ? QString() : config + QStringLiteral("/autostart"));
  map(CSIDL_PERSONAL, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  map(CSIDL_MYMUSIC, QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
  map(CSIDL_MYVIDEO, QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
  map(CSIDL_MYPICTURES, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}
