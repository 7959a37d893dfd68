/*
 * Gives a test a throw-away directory tree and sets three environment variables so that the
 * program works inside it. The constructor saves each earlier value and the destructor puts it
 * back after deleting the tree. The environment belongs to the whole process, so nested roots must
 * end in reverse order, or an outer root's value is restored too early. The free functions handle
 * host files in binary mode, so no byte is translated.
 */
#include "support/TestWorld.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TestRoot::TestRoot()
{
  // mkdtemp overwrites the X's in place, so the template has to be a writable string; afterwards
  // it holds the real path.
  std::string tmpl = (fs::temp_directory_path() / "orva-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data()))
    throw std::runtime_error("cannot make a test root");
  root_ = tmpl;
  fs::create_directories(root_ + "/drive_c");
  // The flag keeps a variable that was set but empty apart from one that was unset, since both
  // would leave an empty saved string.
  if (const char* old = std::getenv("ORVA_ROOT")) {
    hadOldRoot_ = true;
    oldRoot_ = old;
  }
  setenv("ORVA_ROOT", root_.c_str(), 1);
  // The host's own mounted media must not turn up as drives of a test.
  if (const char* old = std::getenv("ORVA_MOUNTS")) {
    hadOldMounts_ = true;
    oldMounts_ = old;
  }
  setenv("ORVA_MOUNTS", "none", 1);
  // The desktop, menus and documents of a test lie in its root, never in the real home.
  if (const char* old = std::getenv("ORVA_HOME_FOLDERS")) {
    hadOldHomeFolders_ = true;
    oldHomeFolders_ = old;
  }
  setenv("ORVA_HOME_FOLDERS", (root_ + "/home").c_str(), 1);
}

TestRoot::~TestRoot()
{
  std::error_code ec;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  // A test may have taken permissions away, which would stop the deletion. Each directory is
  // opened up before the iterator steps into it, and nofollow keeps a link's target outside the
  // tree untouched. Errors land in ec, because a destructor must not throw.
  for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
  fs::remove_all(root_, ec);
  if (hadOldRoot_)
    setenv("ORVA_ROOT", oldRoot_.c_str(), 1);
  else
    unsetenv("ORVA_ROOT");
  if (hadOldMounts_)
    setenv("ORVA_MOUNTS", oldMounts_.c_str(), 1);
  else
    unsetenv("ORVA_MOUNTS");
  if (hadOldHomeFolders_)
    setenv("ORVA_HOME_FOLDERS", oldHomeFolders_.c_str(), 1);
  else
    unsetenv("ORVA_HOME_FOLDERS");
}

std::string ReadHostBytes(const std::string& hostPath)
{
  std::ifstream in(hostPath, std::ios::binary);
  // An empty result also stands for an empty file; HostFileExists tells the two apart.
  if (!in)
    return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostBytes(const std::string& hostPath, const std::string& bytes)
{
  fs::path p(hostPath);
  if (p.has_parent_path())
    fs::create_directories(p.parent_path());
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + hostPath);
}

bool HostFileExists(const std::string& hostPath)
{
  std::error_code ec;
  return fs::exists(hostPath, ec);
}

std::string HexBytes(const std::string& bytes)
{
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast a byte such as 0x81 could be sign-extended and print as FFFFFF81; buf just
    // holds a space, two digits and the terminator.
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", static_cast<unsigned char>(bytes[i]));
    out += buf;
  }
  return out;
}
