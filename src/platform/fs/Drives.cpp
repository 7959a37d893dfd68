/*
 * Maps drive letters to host folders and devices and answers the Windows-style drive queries on
 * them. Current keeps one table, merged from drives.ini, the host's mounts and a fixed C: entry,
 * and rebuilds it when one of its sources changes. Queries copy an entry out under tableMutex, and
 * WithDisc asks the device of a CD drive that has no folder. Edits go through Rewrite, which
 * alters a copy of the file's entries, writes it and invalidates the table, so the next query
 * reads the file back. Host drives take free letters from D: on and are left out of the file.
 */
#include "platform/fs/Drives.h"

#include "platform/fs/DrivesCd.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/WinErrors.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <poll.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Guards the cache and is not recursive: Lookup, DriveTable and Rewrite take it, so code running
// under it, such as a change passed to Rewrite, must not call them.
std::mutex tableMutex;

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDriveLetter(char c) { c = UpperLetter(c); return c >= 'A' && c <= 'Z'; }

std::string Trim(const std::string& s)
{
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string s)
{
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Removable disks and floppies share one type value, so the flag tells them apart. ParseIni reads
// the table from name to type, TypeKey from type to name.
struct TypeName { const char* name; int type; bool floppy; };
const TypeName typeNames[] = {
  {"fixed", DRIVE_FIXED, false},   {"removable", DRIVE_REMOVABLE, false},
  {"floppy", DRIVE_REMOVABLE, true}, {"cdrom", DRIVE_CDROM, false},
  {"remote", DRIVE_REMOTE, false}, {"ramdisk", DRIVE_RAMDISK, false},
};

const char* TypeKey(const TDriveEntry& e)
{
  for (const TypeName& t : typeNames)
    if (t.type == e.Type && t.floppy == e.Floppy)
      return t.name;
  return "fixed";
}

AnsiString DefaultFileSystem(const TDriveEntry& e)
{
  if (e.Floppy)
    return "FAT";
  switch (e.Type) {
  case DRIVE_REMOVABLE: return "FAT32";
  case DRIVE_CDROM: return "CDFS";
  case DRIVE_RAMDISK: return "FAT";
  default: return "NTFS";
  }
}

// The 32-bit FNV-1a hash, with the multiplication wrapping at 32 bits. Serials made with it stay
// the same from run to run, which std::hash does not promise.
std::uint32_t Fnv1a(const std::string& s)
{
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// drives.ini as sections of key=value pairs, keys without regard to case.
std::map<char, TDriveEntry> ParseIni(const std::string& text, const std::string& root)
{
  std::map<char, TDriveEntry> out;
  std::istringstream in(text);
  std::string line;
  TDriveEntry* cur = nullptr;
  bool sawFs = false;
  // The default file system depends on Type, which may stand anywhere in the section, so it is
  // filled in when the section ends: at the next header and once more after the last line.
  auto finishSection = [&] {
    if (cur && !sawFs)
      cur->FileSystem = DefaultFileSystem(*cur);
  };
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#')
      continue;
    if (line[0] == '[') {
      finishSection();
      // With no current entry, the keys of a section whose name is not a single letter are
      // skipped.
      cur = nullptr;
      sawFs = false;
      // A header without its closing bracket is still read, because substr cuts the oversized
      // length at the end of the line.
      std::string name = Trim(line.substr(1, line.find(']') - 1));  // ascii: only letters are read
      if (name.size() == 1 && IsDriveLetter(name[0])) {
        char l = UpperLetter(name[0]);
        // Map nodes do not move, so cur stays valid as entries are added. A letter that appears
        // twice starts over, and its last section counts.
        TDriveEntry& e = out[l];
        e = TDriveEntry();
        e.Letter = l;
        cur = &e;
      }
      continue;
    }
    if (!cur)
      continue;
    auto eq = line.find('=');
    if (eq == std::string::npos)
      continue;
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string value = Trim(line.substr(eq + 1));
    if (key == "type") {
      // An unknown type name matches nothing and leaves the type as it was.
      for (const TypeName& t : typeNames)
        if (Lower(value) == t.name) {
          cur->Type = t.type;
          cur->Floppy = t.floppy;
        }
    } else if (key == "path") {
      // A relative path is taken from the root folder. An empty one stays empty, which for a CD
      // drive with a device means that the device is asked for its disc.
      cur->HostFolder = (!value.empty() && value[0] != '/') ? root + "/" + value : value;
    } else if (key == "label") {
      cur->Label = FromUtf8(value);
    } else if (key == "serial") {
      cur->Serial = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (key == "filesystem") {
      cur->FileSystem = FromUtf8(value);
      sawFs = true;
    } else if (key == "device") {
      cur->Device = (!value.empty() && value[0] != '/') ? root + "/" + value : value;
    } else if (key == "ready") {
      // Any value besides 0, no and false counts as ready, even an empty one.
      cur->Ready = !(value == "0" || Lower(value) == "no" || Lower(value) == "false");
    }
  }
  finishSection();
  return out;
}

// Writes what ParseIni reads, but starts from the entries alone, so comments and unknown keys in
// an edited file do not survive a rewrite.
std::string WriteIni(const std::map<char, TDriveEntry>& entries, const std::string& root)
{
  std::string out = "; Drives of this Orva machine besides C: (drive_c beside this file).\n";
  for (const auto& [letter, e] : entries) {
    if (e.FromHost)
      continue;
    out += "\n[" + std::string(1, letter) + "]\n";
    // C: gets no type, path, ready flag or device, since Current sets its folder itself and takes
    // just the label, serial and file system from the file.
    if (letter != 'C') {
      out += std::string("Type=") + TypeKey(e) + "\n";
      std::string path = e.HostFolder;
      // Paths below the root are stored relative to it, so they still fit when the root folder is
      // moved. With the root /r, the folder /r/cd is written as cd, and ParseIni puts the root
      // back.
      if (path.compare(0, root.size() + 1, root + "/") == 0)
        path = path.substr(root.size() + 1);
      out += "Path=" + path + "\n";
    }
    out += "Label=" + ToUtf8(e.Label) + "\n";
    out += "Serial=" + std::to_string(e.Serial) + "\n";
    out += "FileSystem=" + ToUtf8(e.FileSystem) + "\n";
    if (letter != 'C')
      out += std::string("Ready=") + (e.Ready ? "1" : "0") + "\n";
    if (letter != 'C' && !e.Device.empty()) {
      std::string device = e.Device;
      if (device.compare(0, root.size() + 1, root + "/") == 0)
        device = device.substr(root.size() + 1);
      out += "Device=" + device + "\n";
    }
  }
  return out;
}

// ---- host mounts ----

struct HostMount {
  std::string device, folder, fsType;
};

std::string Unescape(const std::string& s)
{
  // /proc/self/mounts writes blanks, tabs, newlines and backslashes as octal escapes.
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() + 1 && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
      // For \040 the three digits are read as octal 40, which is 32, a blank. Skipping three here
      // and one in the loop passes the whole escape.
      out += static_cast<char>(std::strtol(s.substr(i + 1, 3).c_str(), nullptr, 8));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::uint32_t SerialOfDevice(const std::string& device, const std::string& fallback)
{
  // A FAT volume's UUID is its serial number ("ABCD-1234"); others get a stable hash.
  if (DIR* d = ::opendir("/dev/disk/by-uuid")) {
    char real[4096];
    // Both sides are resolved, since the entries in by-uuid are links and the device name may be
    // one too. The result is copied to a string because the loop reuses the buffer.
    std::string devReal = ::realpath(device.c_str(), real) ? real : device;
    while (dirent* ent = ::readdir(d)) {
      std::string link = std::string("/dev/disk/by-uuid/") + ent->d_name;
      if (::realpath(link.c_str(), real) && devReal == real) {
        // The name is copied before closedir, as ent belongs to the directory stream.
        std::string uuid = ent->d_name;
        ::closedir(d);
        std::string hex;
        for (char c : uuid)
          if (std::isxdigit(static_cast<unsigned char>(c)))
            hex += c;
        // In the nine-character form the dash is dropped and the rest read as hexadecimal, so
        // ABCD-1234 becomes 0xABCD1234.
        if (uuid.size() == 9 && uuid[4] == '-')
          return static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
        return Fnv1a(uuid);
      }
    }
    ::closedir(d);
  }
  return Fnv1a(fallback);
}

AnsiString HostFileSystemName(const std::string& fsType)
{
  if (fsType == "vfat" || fsType == "msdos")
    return "FAT32";
  if (fsType == "exfat")
    return "exFAT";
  if (fsType == "ntfs" || fsType == "ntfs3" || fsType == "fuseblk")
    return "NTFS";
  if (fsType == "iso9660")
    return "CDFS";
  if (fsType == "udf")
    return "UDF";
  return FromUtf8(fsType);
}

bool IsRemovableFolder(const std::string& folder)
{
  return folder.compare(0, 7, "/media/") == 0 || folder.compare(0, 11, "/run/media/") == 0;
}

bool IsOpticalDevice(const std::string& device)
{
  return device.compare(0, 7, "/dev/sr") == 0 || device.compare(0, 8, "/dev/scd") == 0;
}

// Remembers what it saw at the last call, in one of two ways: the kernel's mount table is polled
// through a descriptor kept open, any other source is a file whose modification time is compared.
class MountWatch {
public:
  // Whether the host's mounts may have changed since the last call.
  bool Changed(const std::string& source)
  {
    // A new source drops the old descriptor and stamp and counts as a change.
    if (source != source_) {
      source_ = source;
      if (fd_ >= 0)
        ::close(fd_);
      fd_ = -1;
      stamp_ = {};
      return true;
    }
    if (source == "/proc/self/mounts") {
      if (fd_ < 0) {
        // The first call on the mount table returns above, and the next one opens it here. It
        // reports a change again, because one that fell between the two calls would not be
        // signalled on the new descriptor.
        fd_ = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        return true;
      }
      // The kernel marks the mount table readable with an error flag when it changes.
      pollfd p{fd_, POLLPRI, 0};
      // The zero timeout makes this a question that does not wait.
      return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLPRI));
    }
    // When the source does not exist, st stays zeroed and equals the reset stamp, so nothing is
    // reported as changed.
    struct stat st{};
    ::stat(source.c_str(), &st);
    bool changed = st.st_mtim.tv_sec != stamp_.tv_sec || st.st_mtim.tv_nsec != stamp_.tv_nsec;
    stamp_ = st.st_mtim;
    return changed;
  }

private:
  std::string source_;
  int fd_ = -1;
  timespec stamp_{};
};

// Lists optical drives by device name, then other removable mounts by folder. The entries have no
// letters yet; Current hands those out in this order, so sorting keeps them independent of the
// order of mounting.
std::vector<TDriveEntry> ReadHostDrives(const std::string& source)
{
  std::vector<TDriveEntry> optical, media;
  if (source == "none" || source.empty())
    return {};
  std::string text;
  hostio::ReadAll(source, text);
  std::vector<HostMount> mounts;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    HostMount m;
    // Splitting at blanks works because blanks inside a field are still escaped, so Unescape must
    // come after it.
    if (ls >> m.device >> m.folder >> m.fsType) {
      m.device = Unescape(m.device);
      m.folder = Unescape(m.folder);
      mounts.push_back(m);
    }
  }
  // Optical drives, with or without a disc.
  std::vector<std::string> devices;
  // Drives without a disc are looked for just when the real mount table is the source; with
  // another one, the list depends on that table alone.
  if (source == "/proc/self/mounts") {
    if (DIR* d = ::opendir("/sys/block")) {
      while (dirent* ent = ::readdir(d))
        if (std::strncmp(ent->d_name, "sr", 2) == 0)
          devices.push_back(std::string("/dev/") + ent->d_name);
      ::closedir(d);
    }
  }
  for (const HostMount& m : mounts)
    if (IsOpticalDevice(m.device) && std::find(devices.begin(), devices.end(), m.device) == devices.end())
      devices.push_back(m.device);
  std::sort(devices.begin(), devices.end());
  for (const std::string& dev : devices) {
    TDriveEntry e;
    e.Type = DRIVE_CDROM;
    e.Device = dev;
    e.FromHost = true;
    // An unmounted drive stays without a folder and not ready. That is the state in which WithDisc
    // asks the device for an audio disc.
    e.Ready = false;
    e.FileSystem = "CDFS";
    for (const HostMount& m : mounts)
      if (m.device == dev) {
        e.HostFolder = m.folder;
        e.Ready = true;
        e.Label = FromUtf8(hostio::BaseName(m.folder));
        e.FileSystem = HostFileSystemName(m.fsType);
        e.Serial = SerialOfDevice(dev, m.folder);
      }
    optical.push_back(e);
  }
  for (const HostMount& m : mounts) {
    if (!IsRemovableFolder(m.folder) || IsOpticalDevice(m.device))
      continue;
    TDriveEntry e;
    // The file system decides here, so a disc image mounted below /media through another device
    // still shows up as a CD drive.
    bool cd = m.fsType == "iso9660" || m.fsType == "udf";
    e.Type = cd ? DRIVE_CDROM : DRIVE_REMOVABLE;
    e.Device = m.device;
    e.FromHost = true;
    e.HostFolder = m.folder;
    e.Label = FromUtf8(hostio::BaseName(m.folder));
    e.FileSystem = HostFileSystemName(m.fsType);
    e.Serial = SerialOfDevice(m.device, m.folder);
    media.push_back(e);
  }
  std::sort(media.begin(), media.end(),
            [](const TDriveEntry& a, const TDriveEntry& b) { return a.HostFolder < b.HostFolder; });
  optical.insert(optical.end(), media.begin(), media.end());
  return optical;
}

// ---- the cached table ----

struct Cache {
  std::string root;
  timespec iniStamp{};
  // The value -1 stands for a missing drives.ini, which keeps it apart from an empty one.
  off_t iniSize = -1;
  // The file's entries are kept apart from the merged table in all, so that Rewrite starts from
  // them and not from host drives.
  std::map<char, TDriveEntry> ini;
  std::vector<TDriveEntry> host;
  std::map<char, TDriveEntry> all;
  MountWatch watch;
  bool valid = false;
};

Cache& TheCache()
{
  static Cache c;
  return c;
}

std::string MountsSource()
{
  const char* m = std::getenv("ORVA_MOUNTS");
  return (m && *m) ? m : "/proc/self/mounts";
}

// Brings the cache up to date; the caller holds the mutex.
const std::map<char, TDriveEntry>& Current()
{
  Cache& c = TheCache();
  std::string root = OrvaRoot();
  std::string ini = root + "/drives.ini";
  struct stat st{};
  bool has = ::stat(ini.c_str(), &st) == 0;
  // When the file is missing, st stays zeroed and matches the zero stamp stored below, so it is
  // not parsed again at each call.
  bool iniChanged = !c.valid || root != c.root || (has ? st.st_size : -1) != c.iniSize ||
                    st.st_mtim.tv_sec != c.iniStamp.tv_sec || st.st_mtim.tv_nsec != c.iniStamp.tv_nsec;
  // Changed stands first so that it runs even when the cache is invalid; otherwise the watch would
  // miss the call and keep an outdated state.
  bool hostChanged = c.watch.Changed(MountsSource()) || !c.valid;
  if (iniChanged) {
    std::string text;
    if (has)
      hostio::ReadAll(ini, text);
    c.ini = ParseIni(text, root);
    c.root = root;
    c.iniSize = has ? st.st_size : -1;
    c.iniStamp = has ? st.st_mtim : timespec{};
  }
  if (hostChanged)
    c.host = ReadHostDrives(MountsSource());
  if (iniChanged || hostChanged) {
    c.all = c.ini;
    // Creates the entry when the file has no section for C:. The folder is then set from the root
    // whatever the file says.
    TDriveEntry& drC = c.all['C'];
    TDriveEntry fromIni = drC;
    drC = TDriveEntry();
    drC.Letter = 'C';
    drC.HostFolder = root + "/drive_c";
    // Drive C: is always there: a fresh Orva root gets its folder at first use.
    std::error_code ignored;
    std::filesystem::create_directories(drC.HostFolder, ignored);
    drC.Label = fromIni.Label;
    const bool inIni = c.ini.count('C') > 0;  // ascii: a drive letter key
    // Without a section of its own, C: gets a serial hashed from the root path, the same at each
    // start as long as the root stays where it is.
    drC.Serial = inIni ? fromIni.Serial : Fnv1a(root);
    drC.FileSystem = inIni ? fromIni.FileSystem : AnsiString("NTFS");
    char next = 'D';
    for (TDriveEntry e : c.host) {
      // Host drives fill the gaps the file leaves: with D: and F: in drives.ini, two of them
      // become E: and G:. Once Z: is passed, the rest are left out.
      while (next <= 'Z' && c.all.count(next))
        ++next;
      if (next > 'Z')
        break;
      e.Letter = next;
      c.all[next] = e;
    }
    c.valid = true;
  }
  // The reference points into the cache and holds just while the caller keeps the mutex.
  return c.all;
}

// A cdrom drive with a device but no folder holds whatever disc the device has now: the table
// keeps the drive, the disc is asked for (briefly remembered) each time the drive is looked at.
// A drive of drives.ini marked not ready has been ejected and is not asked.
TDriveEntry WithDisc(TDriveEntry e)
{
  if (e.Type != DRIVE_CDROM || e.Device.empty() || !e.HostFolder.empty() || !(e.FromHost || e.Ready))
    return e;
  TCdToc toc;
  // A data disc is treated like an empty tray here, since without a folder there is nothing to
  // read its files from.
  if (!ProbeCdToc(e.Device, toc) || !toc.IsAudioDisc()) {
    e.Ready = false;
    e.Label.clear();
    e.Serial = 0;
    e.FileSystem = "CDFS";
    e.AudioSectors = 0;
    return e;
  }
  e.Ready = true;
  e.Label = "Audio CD";
  e.Serial = CdTableKey(toc);
  e.FileSystem = "CDFS";
  // A count above zero marks an audio disc for DriveIsReady and GetDiskFreeSpaceEx, which then do
  // not look for a folder.
  e.AudioSectors = toc.LeadOutSector;
  return e;
}

bool Lookup(char letter, TDriveEntry& out)
{
  std::lock_guard<std::mutex> lock(tableMutex);
  const auto& all = Current();
  auto it = all.find(UpperLetter(letter));
  if (it == all.end())
    return false;
  // The caller gets a copy, which stays usable after the lock is released. An unknown letter
  // leaves out untouched.
  out = WithDisc(it->second);
  return true;
}

bool Rewrite(const std::function<bool(std::map<char, TDriveEntry>&)>& change)
{
  std::lock_guard<std::mutex> lock(tableMutex);
  // Refreshes first, so that an edit made to the file since the last query is carried over instead
  // of overwritten.
  Current();
  Cache& c = TheCache();
  // The change works on a copy. If it refuses or the write fails, the cache still matches the
  // file.
  std::map<char, TDriveEntry> ini = c.ini;
  if (!change(ini))
    return false;
  int err = hostio::WriteAtomic(c.root + "/drives.ini", WriteIni(ini, c.root));
  if (err) {
    SetLastError(WinErrorFromErrno(err));
    return false;
  }
  // Forces a reload by the next query without relying on the new file differing in size or time.
  c.valid = false;
  return true;
}

char DriveOfRoot(const AnsiString& root)
{
  if (root.empty()) {
    AnsiString cur = GetCurrentDir();
    return cur.empty() ? 'C' : UpperLetter(cur[0]);
  }
  return IsDriveLetter(root[0]) && (root.size() == 1 || root[1] == ':') ? UpperLetter(root[0]) : 0;
}

// statvfs of a ready drive; sets the last error otherwise.
bool StatDrive(const AnsiString& root, struct statvfs& vs, TDriveEntry& e)
{
  char l = DriveOfRoot(root);
  if (!l || !Lookup(l, e)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // An audio disc is ready but has no folder, so it fails here; GetDiskFreeSpaceEx has to deal
  // with it before it calls this.
  if (!e.Ready || e.HostFolder.empty() || ::statvfs(e.HostFolder.c_str(), &vs) != 0) {
    SetLastError(ERROR_NOT_READY);
    return false;
  }
  return true;
}

} // namespace

std::string DrivesIniPath() { return OrvaRoot() + "/drives.ini"; }

std::vector<TDriveEntry> DriveTable()
{
  std::lock_guard<std::mutex> lock(tableMutex);
  std::vector<TDriveEntry> out;
  for (const auto& [l, e] : Current())
    out.push_back(WithDisc(e));
  return out;
}

bool FindDrive(char letter, TDriveEntry& entry) { return Lookup(letter, entry); }

std::uint32_t GetLogicalDrives()
{
  std::uint32_t mask = 0;
  // Bit 0 stands for A:, so a machine with C: and E: gives 4 + 16 = 20.
  for (const TDriveEntry& e : DriveTable())
    mask |= 1u << (e.Letter - 'A');
  return mask;
}

int GetDriveType(const AnsiString& root)
{
  TDriveEntry e;
  char l = DriveOfRoot(root);
  if (!l || !Lookup(l, e))
    return DRIVE_NO_ROOT_DIR;
  return e.Type;
}

bool DriveIsReady(char letter)
{
  TDriveEntry e;
  if (!Lookup(letter, e) || !e.Ready)
    return false;
  // Has to come before the folder test, which an audio disc would fail.
  if (e.AudioSectors > 0)
    return true;
  struct statvfs vs;
  return hostio::IsDir(e.HostFolder) && ::statvfs(e.HostFolder.c_str(), &vs) == 0 && vs.f_blocks > 0;
}

bool GetVolumeInformation(const AnsiString& root, AnsiString* label, std::uint32_t* serial,
                          std::uint32_t* maxNameLength, AnsiString* fileSystem)
{
  TDriveEntry e;
  char l = DriveOfRoot(root);
  // An unknown letter and a drive without a disc give different errors, hence the lookup before
  // the readiness test. Each output pointer may be null.
  if (!l || !Lookup(l, e)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (!DriveIsReady(l)) {
    SetLastError(ERROR_NOT_READY);
    return false;
  }
  if (label)
    *label = e.Label;
  if (serial)
    *serial = e.Serial;
  if (maxNameLength)
    *maxNameLength = (e.FileSystem == "FAT") ? 12 : (e.Type == DRIVE_CDROM ? 110 : 255);
  if (fileSystem)
    *fileSystem = e.FileSystem;
  return true;
}

AnsiString DriveTypeName(char letter)
{
  TDriveEntry e;
  if (!Lookup(letter, e))
    return {};
  if (e.Floppy)
    return "フロッピー ディスク ドライブ";
  switch (e.Type) {
  case DRIVE_REMOVABLE: return "リムーバブル ディスク";
  case DRIVE_CDROM: return "CD ドライブ";
  case DRIVE_REMOTE: return "ネットワーク ドライブ";
  case DRIVE_RAMDISK: return "RAM ディスク";
  default: return "ローカル ディスク";
  }
}

AnsiString DriveDisplayName(char letter)
{
  TDriveEntry e;
  if (!Lookup(letter, e))
    return {};
  AnsiString suffix = " (" + std::string(1, UpperLetter(letter)) + ":)";
  if (e.Floppy)
    return "3.5 インチ FD" + suffix;
  // The label is shown while a disc is in, as in Audio CD (E:); an empty drive or an unlabelled
  // one shows its type instead.
  if (e.Ready && !e.Label.empty())
    return e.Label + suffix;
  return DriveTypeName(letter) + suffix;
}

bool GetDiskFreeSpaceEx(const AnsiString& root, std::uint64_t* freeToCaller, std::uint64_t* total,
                        std::uint64_t* totalFree)
{
  TDriveEntry e;
  const char l = DriveOfRoot(root);
  // Audio discs are answered before StatDrive, which would report them as not ready.
  if (l && Lookup(l, e) && e.Ready && e.AudioSectors > 0) {
    // An audio CD has no file system to ask: it is as large as its sectors counted as CD-ROM
    // sectors, and full.
    if (freeToCaller)
      *freeToCaller = 0;
    if (total)
      *total = static_cast<std::uint64_t>(e.AudioSectors) * 2048;
    if (totalFree)
      *totalFree = 0;
    return true;
  }
  struct statvfs vs;
  if (!StatDrive(root, vs, e))
    return false;
  bool cd = e.Type == DRIVE_CDROM;
  // The block counts of statvfs are in units of f_frsize; f_bsize steps in when that is zero.
  std::uint64_t unit = vs.f_frsize ? vs.f_frsize : vs.f_bsize;
  // f_bavail leaves out the blocks reserved for the superuser, which f_bfree below includes. A CD
  // always has nothing free.
  if (freeToCaller)
    *freeToCaller = cd ? 0 : static_cast<std::uint64_t>(vs.f_bavail) * unit;
  if (total)
    *total = static_cast<std::uint64_t>(vs.f_blocks) * unit;
  if (totalFree)
    *totalFree = cd ? 0 : static_cast<std::uint64_t>(vs.f_bfree) * unit;
  return true;
}

bool GetDiskFreeSpace(const AnsiString& root, std::uint32_t* sectorsPerCluster,
                      std::uint32_t* bytesPerSector, std::uint32_t* freeClusters,
                      std::uint32_t* totalClusters)
{
  std::uint64_t freeBytes = 0, totalBytes = 0;
  if (!GetDiskFreeSpaceEx(root, &freeBytes, &totalBytes, nullptr))
    return false;
  // CD-ROM sectors hold 2048 bytes; disks are counted in 512-byte sectors.
  const std::uint64_t sector = GetDriveType(root) == DRIVE_CDROM ? 2048 : 512, spc = 8, cluster = sector * spc;
  // Counts beyond 32 bits stop at the largest value instead of wrapping. With 512-byte sectors a
  // cluster is 8 * 512 = 4096 bytes, so 1 GiB gives 262144 clusters.
  auto clamp = [](std::uint64_t v) { return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, 0xFFFFFFFFu)); };
  if (sectorsPerCluster)
    *sectorsPerCluster = spc;
  if (bytesPerSector)
    *bytesPerSector = sector;
  if (freeClusters)
    *freeClusters = clamp(freeBytes / cluster);
  if (totalClusters)
    *totalClusters = clamp(totalBytes / cluster);
  return true;
}

namespace {
// 0 is the current drive, 1 is A: and 3 is C:. Other numbers give a question mark, which
// DriveOfRoot rejects, so DiskFree and DiskSize return -1.
AnsiString RootOfNumber(int drive)
{
  if (drive == 0)
    return {};
  if (drive < 1 || drive > 26)
    return "?";
  return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}
} // namespace

std::int64_t DiskFree(int drive)
{
  std::uint64_t f = 0;
  return GetDiskFreeSpaceEx(RootOfNumber(drive), &f, nullptr, nullptr) ? static_cast<std::int64_t>(f) : -1;
}

std::int64_t DiskSize(int drive)
{
  std::uint64_t t = 0;
  return GetDiskFreeSpaceEx(RootOfNumber(drive), nullptr, &t, nullptr) ? static_cast<std::int64_t>(t) : -1;
}

// Replaces an entry already stored under the letter. A host drive that was using it moves to
// another free letter when the table is rebuilt.
bool AddDrive(const TDriveEntry& entry)
{
  if (!IsDriveLetter(entry.Letter))
    return false;
  return Rewrite([&](std::map<char, TDriveEntry>& ini) {
    TDriveEntry e = entry;
    e.Letter = UpperLetter(e.Letter);
    // WriteIni skips entries marked as host drives, so a copied one would not reach the file with
    // the mark left on.
    e.FromHost = false;
    if (e.FileSystem.empty())
      e.FileSystem = DefaultFileSystem(e);
    ini[e.Letter] = e;
    return true;
  });
}

bool RemoveDrive(char letter)
{
  letter = UpperLetter(letter);
  if (letter == 'C')
    return false;
  // A host drive is not among the file's entries, so nothing is erased, the result is false and
  // the file is not written.
  return Rewrite([&](std::map<char, TDriveEntry>& ini) { return ini.erase(letter) > 0; });
}

bool InsertMedia(char letter, const std::string& hostFolder, const AnsiString& label, std::uint32_t serial)
{
  letter = UpperLetter(letter);
  return Rewrite([&](std::map<char, TDriveEntry>& ini) {
    auto it = ini.find(letter);
    // Fixed drives take no media, and host drives are not found here because ini holds the file's
    // entries alone.
    if (it == ini.end() || letter == 'C' || it->second.Type == DRIVE_FIXED)
      return false;
    it->second.HostFolder = hostFolder;
    it->second.Label = label;
    it->second.Serial = serial;
    it->second.Ready = true;
    return true;
  });
}

bool EjectMedia(char letter)
{
  TDriveEntry e;
  if (!Lookup(letter, e) || e.Type == DRIVE_FIXED)
    return false;
  if (e.FromHost) {
    // O_NONBLOCK lets a CD drive be opened with no disc in it.
    int fd = ::open(e.Device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    // Of the host drives, just CD drives can be ejected; other removable ones return false.
    int r = e.Type == DRIVE_CDROM ? ::ioctl(fd, CDROMEJECT, 0) : -1;
    ::close(fd);
    return r == 0;
  }
  return Rewrite([&](std::map<char, TDriveEntry>& ini) {
    auto it = ini.find(UpperLetter(letter));
    if (it == ini.end())
      return false;
    // The folder and device stay in the entry, so CloseTray can make the same disc ready again.
    it->second.Ready = false;
    return true;
  });
}

bool CloseTray(char letter)
{
  TDriveEntry e;
  if (!Lookup(letter, e) || e.Type != DRIVE_CDROM)
    return false;
  if (e.FromHost) {
    int fd = ::open(e.Device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    int r = ::ioctl(fd, CDROMCLOSETRAY, 0);
    ::close(fd);
    return r == 0;
  }
  // A drive of the table keeps its disc in the open tray: closing it puts the disc back.
  return Rewrite([&](std::map<char, TDriveEntry>& ini) {
    auto it = ini.find(UpperLetter(letter));
    if (it == ini.end())
      return false;
    // A drive with neither folder nor device has no disc to put back: it stays not ready, yet
    // closing it succeeds.
    if (!it->second.HostFolder.empty() || !it->second.Device.empty())
      it->second.Ready = true;
    return true;
  });
}
