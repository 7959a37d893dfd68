/*
 * Turns shell folder identifiers into drive paths on C: and registers the host folders that stand
 * behind some of them. One table drives it: a row yields a drive path through WinPath and, when it
 * has an xdgKey, a host folder through HostOf, which asks environment variables, the user-dirs
 * file or a default. SpecialFolderPath first brings the mappings up to date through
 * EnsureSpecialFolderMaps, then tries to make the folder and returns its drive path. Between calls
 * mappedFor remembers which settings the mappings were made for.
 */
#include "platform/fs/SpecialFolders.h"

#include "platform/fs/FilePaths.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

namespace {

struct Folder {
  int csidl;
  const char* below;     // below C:\Users\<user>, or below C:\ when rooted
  bool rooted;
  const char* xdgKey;    // XDG user-dirs key, or a fixed folder kind; null: inside drive_c
};

// Several identifiers may share one path, but an identifier belongs in one row only, since
// FindFolder stops at the first match. The names in below must stay ASCII, because
// SpecialFolderPath appends them to a host path unconverted.
const Folder folders[] = {
  {CSIDL_DESKTOP, "Desktop", false, "DESKTOP"},
  {CSIDL_DESKTOPDIRECTORY, "Desktop", false, "DESKTOP"},
  {CSIDL_COMMON_DESKTOPDIRECTORY, "Desktop", false, "DESKTOP"},
  {CSIDL_PERSONAL, "Documents", false, "DOCUMENTS"},
  {CSIDL_COMMON_DOCUMENTS, "Documents", false, "DOCUMENTS"},
  {CSIDL_MYPICTURES, "Pictures", false, "PICTURES"},
  {CSIDL_MYMUSIC, "Music", false, "MUSIC"},
  {CSIDL_MYVIDEO, "Videos", false, "VIDEOS"},
  {CSIDL_STARTMENU, "Start Menu", false, "applications"},
  {CSIDL_COMMON_STARTMENU, "Start Menu", false, "applications"},
  {CSIDL_PROGRAMS, "Start Menu\\Programs", false, "applications"},
  {CSIDL_COMMON_PROGRAMS, "Start Menu\\Programs", false, "applications"},
  {CSIDL_STARTUP, "Start Menu\\Programs\\Startup", false, "autostart"},
  {CSIDL_COMMON_STARTUP, "Start Menu\\Programs\\Startup", false, "autostart"},
  {CSIDL_APPDATA, "AppData\\Roaming", false, nullptr},
  {CSIDL_LOCAL_APPDATA, "AppData\\Local", false, nullptr},
  {CSIDL_PROFILE, "", false, nullptr},
  {CSIDL_COMMON_APPDATA, "ProgramData", true, nullptr},
  {CSIDL_WINDOWS, "Windows", true, nullptr},
  {CSIDL_SYSTEM, "Windows\\System32", true, nullptr},
  {CSIDL_PROGRAM_FILES, "Program Files", true, nullptr},
  {CSIDL_PROGRAM_FILES_COMMON, "Program Files\\Common Files", true, nullptr},
};

const Folder* FindFolder(int csidl)
{
  for (const Folder& f : folders)
    if (f.csidl == csidl)
      return &f;
  return nullptr;
}

std::string Env(const char* name)
{
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The user name becomes a folder name on C:, so an empty name, one Windows would not allow, or one
// with a character outside the ASCII set tested here is replaced as a whole: "dev-1" stays, "dev
// 1" becomes "user".
AnsiString UserName()
{
  std::string u = Env("USER");
  for (char c : u)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
      return "user";
  return u.empty() || !IsValidWinName(u) ? AnsiString("user") : AnsiString(u);
}

AnsiString WinPath(const Folder& f)
{
  // The profile row has an empty below, which leaves "C:\Users\dev-1\"; the closing backslash is
  // cut so that every row yields the same form.
  AnsiString base = f.rooted ? AnsiString("C:\\") : "C:\\Users\\" + UserName() + "\\";
  return ExcludeTrailingBackslash(base + f.below);
}

// XDG_<KEY>_DIR from user-dirs.dirs, "$HOME/..." expanded; the freedesktop default otherwise.
std::string XdgUserDir(const std::string& key)
{
  const std::string home = Env("HOME");
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty())
    config = home + "/.config";
  std::string text;
  if (hostio::ReadAll(config + "/user-dirs.dirs", text)) {
    std::istringstream in(text);
    std::string line, prefix = "XDG_" + key + "_DIR=";
    while (std::getline(in, line)) {
      // The match must begin at the first column, so lines commented out with "#" are passed over.
      if (line.compare(0, prefix.size(), prefix) != 0)
        continue;
      std::string v = line.substr(prefix.size());
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
      // The five characters of $HOME are replaced and the rest is kept: "$HOME/Bilder" becomes
      // home + "/Bilder".
      if (v.compare(0, 5, "$HOME") == 0)
        v = home + v.substr(5);
      // Only an absolute path is accepted; after any other value the search goes on, and the
      // defaults apply if nothing fits.
      if (!v.empty() && v[0] == '/')
        return v;
    }
  }
  static const std::pair<const char*, const char*> defaults[] = {
    {"DESKTOP", "Desktop"}, {"DOCUMENTS", "Documents"}, {"PICTURES", "Pictures"},
    {"MUSIC", "Music"}, {"VIDEOS", "Videos"},
  };
  for (auto& d : defaults)
    if (key == d.first)
      return home + "/" + d.second;
  return home;
}

std::string HostOf(const Folder& f)
{
  if (!f.xdgKey)
    return {};
  const std::string key = f.xdgKey;
  // The override is asked before any XDG setting, and its list has to hold every xdgKey of the
  // folder table: a key left out would fall through to the user's real folders.
  const std::string all = Env("ORVA_HOME_FOLDERS");
  if (!all.empty()) {
    static const std::pair<const char*, const char*> names[] = {
      {"DESKTOP", "Desktop"}, {"DOCUMENTS", "Documents"}, {"PICTURES", "Pictures"},
      {"MUSIC", "Music"}, {"VIDEOS", "Videos"}, {"applications", "applications"}, {"autostart", "autostart"},
    };
    for (auto& n : names)
      if (key == n.first)
        return all + "/" + n.second;
  }
  if (key == "applications") {
    std::string data = Env("XDG_DATA_HOME");
    return (data.empty() ? Env("HOME") + "/.local/share" : data) + "/applications";
  }
  if (key == "autostart") {
    std::string config = Env("XDG_CONFIG_HOME");
    return (config.empty() ? Env("HOME") + "/.config" : config) + "/autostart";
  }
  return XdgUserDir(key);
}

// Guards mappedFor, which starts empty; a key always contains line feeds, so the first call never
// matches it and registers the mappings.
std::mutex mapMutex;
std::string mappedFor;

} // namespace

void EnsureSpecialFolderMaps()
{
  // Joins everything WinPath and HostOf read from the environment. A variable they newly depend on
  // must be added here, or a change to it would leave the old mappings in force.
  const std::string key = OrvaRoot() + "\n" + Env("ORVA_HOME_FOLDERS") + "\n" + Env("HOME") + "\n" +
                          Env("XDG_CONFIG_HOME") + "\n" + Env("XDG_DATA_HOME") + "\n" + Env("USER");
  {
    std::lock_guard<std::mutex> lock(mapMutex);
    if (key == mappedFor)
      return;
    mappedFor = key;
  }
  // The old mappings go first, so that none made for an earlier user name or home folder survives.
  // Shared rows register the same pair again, the desktop three times.
  ClearMappedFolders();
  for (const Folder& f : folders)
    if (f.xdgKey)
      MapFolder(WinPath(f), HostOf(f));
}

std::string SpecialFolderHost(int csidl)
{
  const Folder* f = FindFolder(csidl);
  return f ? HostOf(*f) : std::string();
}

bool SpecialFolderPath(int csidl, AnsiString& path)
{
  // The path is filled in only at the end, so it is empty whenever the result is false.
  path.clear();
  const Folder* f = FindFolder(csidl);
  if (!f)
    return false;
  EnsureSpecialFolderMaps();
  AnsiString win = WinPath(*f);
  std::error_code ec;
  if (f->xdgKey) {
    // The host folder itself, and an empty stand-in in drive_c so that listings of the user's
    // folder show it.
    std::filesystem::create_directories(HostOf(*f), ec);
    AnsiString full = ExpandFileName(win);
    std::string stand = OrvaRoot() + "/drive_c";
    for (const AnsiString& n : SplitPathNames(full.substr(3)))
      stand += "/" + n;   // these names are ASCII
    std::filesystem::create_directories(stand, ec);
  } else {
    std::string host = HostPath(win);
    if (host.empty())
      return false;
    std::filesystem::create_directories(host, ec);
  }
  path = win;
  return true;
}
