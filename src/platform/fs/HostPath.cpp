#include "platform/fs/HostPath.h"

#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/fs/WinErrors.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct MappedFolder {
  char drive;
  std::vector<AnsiString> names;
  std::string host;
};

std::mutex stateMutex;
AnsiString currentDir = "C:\\";
std::string currentDirRoot;
std::vector<MappedFolder> mapped;

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The entry of a listing that matches a name without regard to case, and its type as the listing
// gives it; empty when none does. An exact spelling wins over others that differ only in case.
// The listing is closed.
std::string MatchEntry(DIR* d, const AnsiString& name, unsigned char& type)
{
  std::string found;
  while (dirent* ent = ::readdir(d)) {
    std::string entry = ent->d_name;
    if (entry == "." || entry == ".." || hostio::IsInternalName(entry))
      continue;
    const AnsiString ansi = SystemNameOfHost(entry);
    if (ansi.empty())
      continue;
    if (SameFileName(ansi, name) && (found.empty() || entry < found)) {
      found = entry;
      type = ent->d_type;
    }
  }
  ::closedir(d);
  return found;
}

// The entry of a folder that matches a name without regard to case; empty when none does.
// An exact spelling wins over others that differ only in case. isDir tells whether the entry is
// a folder (through a link too), so that the walk down a path needs no second look at it.
std::string FindEntry(const std::string& folder, const AnsiString& name, const std::string& hostName,
                      bool& isDir)
{
  auto folderOf = [&folder](const std::string& entry, unsigned char type) {
    if (type == DT_DIR)
      return true;
    if (type == DT_REG)
      return false;
    return hostio::IsDir(folder + "/" + entry);
  };
  struct stat st;
  if (::lstat((folder + "/" + hostName).c_str(), &st) == 0 && !hostio::IsInternalName(hostName)) {
    isDir = S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && hostio::IsDir(folder + "/" + hostName));
    return hostName;
  }
  unsigned char foundType = DT_UNKNOWN;
  std::string found;
  if (DIR* d = ::opendir(folder.c_str()))
    found = MatchEntry(d, name, foundType);
  isDir = !found.empty() && folderOf(found, foundType);
  return found;
}

} // namespace

AnsiString SystemNameOfHost(const std::string& entry, bool* Respelled)
{
  // The entry is UTF-8, in which 0xC2 only ever starts a character: U+00A5 is C2 A5 wherever
  // those two bytes stand.
  std::string spelled;
  spelled.reserve(entry.size());
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '\xC2' && i + 1 < entry.size() && entry[i + 1] == '\xA5') {
      spelled += "\xEF\xBF\xA5";  // U+FFE5, the full-width yen
      ++i;
    } else {
      spelled += entry[i];
    }
  }
  AnsiString name = FromUtf8(spelled);
  if (name.empty() || ToUtf8(name) != spelled)
    return {};
  // A name no drive path can spell has no name in the system: a path holding "\" or "/" would
  // reach other names, one ending in dots or blanks the name without them ("a.." is "a", "..." its
  // own folder), and the forbidden characters and control codes no path may hold at all.
  if (HasForbiddenNameChar(name) || TrimNameEnd(name) != name)
    return {};
  if (Respelled)
    *Respelled = spelled.size() != entry.size();
  return name;
}

std::string HostName(const AnsiString& name)
{
  std::string u = ToUtf8(name);
  if (u.empty() || FromUtf8(u) != name || u.find('/') != std::string::npos || u.find('\0') != std::string::npos)
    return {};
  return u;
}

std::string OrvaRoot()
{
  if (const char* r = std::getenv("ORVA_ROOT"); r && *r)
    return r;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return std::string(x) + "/orva";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "/tmp") + "/.local/share/orva";
}

int ResolvePath(const AnsiString& path, TResolvedPath& out)
{
  out = TResolvedPath();
  EnsureSpecialFolderMaps();
  if (path.empty())
    return ERROR_PATH_NOT_FOUND;
  AnsiString full = ExpandFileName(path);
  if (full.size() < 3 || full[1] != ':')
    return ERROR_PATH_NOT_FOUND;   // network names have no host folder here
  std::vector<AnsiString> names = SplitPathNames(full.substr(3));
  for (const AnsiString& n : names)
    if (HasForbiddenNameChar(n))
      return ERROR_INVALID_NAME;
  // A wildcard or colon in the part before the drive's own names is refused the same way.
  for (std::size_t i = 0; i < path.size(); i += CharLengthAt(path, i))
    if (CharLengthAt(path, i) == 1 && (path[i] == '*' || path[i] == '?' || path[i] == '<' ||
                                        path[i] == '>' || path[i] == '|' || path[i] == '"'))
      return ERROR_INVALID_NAME;

  out.Drive = UpperLetter(full[0]);
  TDriveEntry drive;
  if (!FindDrive(out.Drive, drive))
    return ERROR_PATH_NOT_FOUND;
  if (!drive.Ready || !hostio::IsDir(drive.HostFolder))
    return ERROR_NOT_READY;

  std::string host = drive.HostFolder;
  AnsiString spelled = AnsiString(1, out.Drive) + ":\\";
  std::size_t first = 0;
  {
    // The longest mapped folder that the path lies in replaces the drive's folder.
    std::lock_guard<std::mutex> lock(stateMutex);
    const MappedFolder* best = nullptr;
    for (const MappedFolder& m : mapped) {
      if (m.drive != out.Drive || m.names.size() > names.size() || (best && best->names.size() >= m.names.size()))
        continue;
      bool match = true;
      for (std::size_t i = 0; i < m.names.size() && match; ++i)
        match = SameFileName(m.names[i], names[i]);
      if (match)
        best = &m;
    }
    if (best) {
      host = best->host;
      first = best->names.size();
      for (std::size_t i = 0; i < first; ++i)
        spelled += (i ? "\\" : "") + best->names[i];
      out.IsRoot = first == names.size();
    }
  }
  if (first == 0)
    out.IsRoot = names.empty();

  // The drive's folder was looked at above; a mapped folder is looked at here. Each step down
  // learns from the entry found whether it is a folder to step into.
  bool exists = first == 0 || hostio::IsDir(host);
  bool hostIsDir = exists;
  bool parentExists = exists;
  std::vector<std::string> hostNames;
  hostNames.reserve(names.size() - first);
  for (std::size_t i = first; i < names.size(); ++i) {
    hostNames.push_back(HostName(names[i]));
    if (hostNames.back().empty())
      return ERROR_INVALID_NAME;
  }
  // Most paths are spelled as the folders are. When the folders above the last name all exist
  // with exactly these spellings, the walk would find just them (an exact spelling wins), so one
  // look at the whole folder path stands for a look at each of its names.
  std::size_t start = first;
  if (exists && hostNames.size() >= 2) {
    std::string folder = host;
    bool plain = true;
    for (std::size_t k = 0; k + 1 < hostNames.size() && plain; ++k) {
      plain = !hostio::IsInternalName(hostNames[k]);
      folder += "/" + hostNames[k];
    }
    if (plain && hostio::IsDir(folder)) {
      host = folder;
      for (std::size_t i = first; i + 1 < names.size(); ++i) {
        if (!(spelled.size() == 3))
          spelled += "\\";
        spelled += names[i];
      }
      start = names.size() - 1;
    }
  }
  for (std::size_t i = start; i < names.size(); ++i) {
    const std::string& hn = hostNames[i - first];
    std::string entry;
    parentExists = exists && hostIsDir;
    bool entryIsDir = false;
    if (parentExists)
      entry = FindEntry(host, names[i], hn, entryIsDir);
    exists = !entry.empty();
    hostIsDir = exists && entryIsDir;
    host += "/" + (exists ? entry : hn);
    if (!(spelled.size() == 3))
      spelled += "\\";
    spelled += exists ? SystemNameOfHost(entry) : names[i];
  }
  if (names.size() == first)
    parentExists = exists;
  out.Host = host;
  out.Full = spelled;
  out.Exists = exists;
  out.ParentExists = parentExists;
  return 0;
}

bool CrossesSymbolicLink(const AnsiString& root, const AnsiString& path)
{
  const AnsiString base = IncludeTrailingBackslash(ExpandFileName(root));
  const AnsiString full = ExcludeTrailingBackslash(ExpandFileName(path));
  if (full.size() <= base.size() || !SameFileName(full.substr(0, base.size()), base))
    return false;
  TResolvedPath r;
  if (ResolvePath(base, r) != 0 || !r.Exists)
    return false;
  std::vector<AnsiString> names = SplitPathNames(full.substr(base.size()));
  if (names.empty())
    return false;
  names.pop_back();  // the path's own name is not looked at
  // Down from the root, one name at a time, each looked up in the folder open before it: the
  // cost is one step per name however deep the path is. A name that is not there ends the walk.
  int dir = ::open(r.Host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool link = false;
  for (const AnsiString& name : names) {
    if (dir < 0)
      break;
    const std::string hostName = HostName(name);
    if (hostName.empty() || HasForbiddenNameChar(name))
      break;
    struct stat st;
    std::string entry;
    if (!hostio::IsInternalName(hostName) &&
        ::fstatat(dir, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      entry = hostName;
    } else {
      unsigned char type = DT_UNKNOWN;
      const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      DIR* d = listing < 0 ? nullptr : ::fdopendir(listing);
      if (!d && listing >= 0)
        ::close(listing);
      if (d)
        entry = MatchEntry(d, name, type);
      if (entry.empty() || ::fstatat(dir, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        break;
    }
    if (S_ISLNK(st.st_mode)) {
      link = true;
      break;
    }
    if (!S_ISDIR(st.st_mode))
      break;
    const int next = ::openat(dir, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(dir);
    dir = next;
  }
  if (dir >= 0)
    ::close(dir);
  return link;
}

std::string HostPath(const AnsiString& path)
{
  TResolvedPath r;
  if (int err = ResolvePath(path, r)) {
    SetLastError(err);
    return {};
  }
  return r.Host;
}

AnsiString GetCurrentDir()
{
  std::string root = OrvaRoot();
  std::lock_guard<std::mutex> lock(stateMutex);
  if (root != currentDirRoot) {
    currentDirRoot = root;
    currentDir = "C:\\";
  }
  return currentDir;
}

bool SetCurrentDir(const AnsiString& dir)
{
  TResolvedPath r;
  int err = ResolvePath(dir, r);
  if (!err && !(r.Exists && hostio::IsDir(r.Host)))
    err = r.Exists ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND;
  if (err) {
    SetLastError(err);
    return false;
  }
  std::string root = OrvaRoot();
  std::lock_guard<std::mutex> lock(stateMutex);
  currentDirRoot = root;
  currentDir = r.Full;
  return true;
}

namespace {

// The host path with every link followed; the path as it stands where it cannot be followed.
std::string RealHostPath(const std::string& path)
{
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// The drive folder or mapped folder (its real host path and its drive path) that a real host
// path lies in, the innermost one; false when none holds it.
bool DriveFolderOf(const std::string& p, std::string& bestHost, AnsiString& bestRoot)
{
  bestHost.clear();
  bestRoot.clear();
  auto consider = [&](const std::string& folder, const AnsiString& root) {
    std::string f = RealHostPath(folder);
    if (f.empty() || f.size() <= bestHost.size())
      return;
    if (p == f || (p.compare(0, f.size(), f) == 0 && (p[f.size()] == '/' || f == "/"))) {
      bestHost = f;
      bestRoot = root;
    }
  };
  EnsureSpecialFolderMaps();
  for (const TDriveEntry& e : DriveTable())
    if (e.Ready && !e.HostFolder.empty())
      consider(e.HostFolder, AnsiString(1, e.Letter) + ":\\");
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    for (const MappedFolder& m : mapped) {
      AnsiString root = AnsiString(1, m.drive) + ":\\";
      for (std::size_t i = 0; i < m.names.size(); ++i)
        root += m.names[i] + "\\";
      consider(m.host, root);
    }
  }
  return !bestRoot.empty();
}

}  // namespace

bool OpensOutsideDrives(const AnsiString& path)
{
  TResolvedPath r;
  if (ResolvePath(path, r) != 0 || !r.Exists)
    return false;
  char buf[PATH_MAX];
  if (!::realpath(r.Host.c_str(), buf))
    return false;  // a link that leads nowhere opens nothing
  std::string host;
  AnsiString root;
  return !DriveFolderOf(buf, host, root);
}

AnsiString DrivePathOfHost(const std::string& hostPath, std::string* Unspelled)
{
  if (Unspelled)
    Unspelled->clear();
  // A path longer than the host's own limit names nothing the host can open; refusing it also
  // bounds the walk below, which looks at the whole head once per name.
  if (hostPath.empty() || hostPath[0] != '/' || hostPath.size() >= PATH_MAX)
    return {};
  // The path itself may not exist yet: make its longest existing head real.
  std::string head = hostPath, tail;
  while (!hostio::IsFileOrDir(head) && head != "/") {
    tail = "/" + hostio::BaseName(head) + tail;
    head = hostio::Parent(head);
  }
  std::string p = RealHostPath(head) + tail;

  std::string bestHost;
  AnsiString bestRoot;
  if (!DriveFolderOf(p, bestHost, bestRoot))
    return {};
  AnsiString out = bestRoot;
  std::string rest = p.substr(bestHost.size());
  std::size_t start = 0;
  bool firstName = true;
  while (start < rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos)
      end = rest.size();
    std::string name = rest.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".")
      continue;
    const AnsiString ansi = SystemNameOfHost(name);
    if (ansi.empty() || name == "..") {
      if (Unspelled)
        *Unspelled = name;
      return {};
    }
    if (!firstName || !IsPathDelimiter(out, Length(out)))
      out += "\\";
    out += ansi;
    firstName = false;
  }
  if (out.size() > 3 && IsPathDelimiter(out, static_cast<int>(out.size())))
    out.pop_back();
  return out;
}

void MapFolder(const AnsiString& winFolder, const std::string& hostFolder)
{
  AnsiString full = ExpandFileName(winFolder);
  if (full.size() < 3 || full[1] != ':')
    return;
  MappedFolder m{UpperLetter(full[0]), SplitPathNames(full.substr(3)), hostFolder};
  if (m.names.empty())
    return;
  std::lock_guard<std::mutex> lock(stateMutex);
  for (MappedFolder& old : mapped) {
    if (old.drive != m.drive || old.names.size() != m.names.size())
      continue;
    bool same = true;
    for (std::size_t i = 0; i < m.names.size() && same; ++i)
      same = SameFileName(old.names[i], m.names[i]);
    if (same) {
      old = m;
      return;
    }
  }
  mapped.push_back(m);
}

void ClearMappedFolders()
{
  std::lock_guard<std::mutex> lock(stateMutex);
  mapped.clear();
}
