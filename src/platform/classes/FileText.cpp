#include "platform/classes/FileText.h"

#include "platform/fs/HostPath.h"
#include "platform/text/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a Windows path: up to its last backslash that is a character of its own
// (ソ and 表 end in that byte).
AnsiString FolderOf(const AnsiString& path)
{
  std::size_t last = AnsiString::npos;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t n = CharLengthAt(path, i);
    if (n == 1 && path[i] == '\\')
      last = i;
    i += n;
  }
  return last == AnsiString::npos ? AnsiString() : path.substr(0, last);
}

void MakeHostFolders(const std::string& dir)
{
  if (dir.empty())
    return;
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0)
    return;
  std::size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0)
    MakeHostFolders(dir.substr(0, slash));
  ::mkdir(dir.c_str(), 0777);
}

bool WriteAll(int fd, const AnsiString& bytes)
{
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ReadFileText(const AnsiString& fileName, AnsiString& bytes)
{
  bytes.clear();
  std::string host = HostPath(fileName);
  if (host.empty())
    return false;
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buf[65536];
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      ok = false;
    if (n <= 0)
      break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok)
    bytes.clear();
  return ok;
}

void WriteFileText(const AnsiString& fileName, const AnsiString& bytes, bool createFolder)
{
  const AnsiString cannotCreate = "Cannot create file \"" + fileName + "\"";
  std::string host = HostPath(fileName);
  if (host.empty())
    throw EFCreateError(cannotCreate);
  if (createFolder) {
    AnsiString folder = FolderOf(fileName);
    if (!folder.empty())
      MakeHostFolders(HostPath(folder));
  }
  struct stat st;
  bool exists = ::stat(host.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode))
    throw EFCreateError(cannotCreate);
  // A read-only file cannot be replaced, as on Windows.
  if (exists && ::access(host.c_str(), W_OK) != 0)
    throw EFCreateError(cannotCreate);

  std::string temp = host + ".orva-tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    throw EFCreateError(cannotCreate);
  if (exists)
    ::fchmod(fd, st.st_mode & 07777);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), host.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw EWriteError("Stream write error");
  }
}
