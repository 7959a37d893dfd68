#include "foundation/system/Shortcuts.h"

#include "foundation/system/DataPath.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"

#include <QString>
#include <QUrl>

#include <unistd.h>

#include <vector>

namespace {

bool FolderPath(int folder, AnsiString& path)
{
  return GetSpecialFolderPath(nullptr, folder, path);
}

// A value of a desktop entry: UTF-8 with the entry's escapes.
std::string EntryValue(const std::string& utf8)
{
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case ' ':
      out += i == 0 ? "\\s" : " ";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// One argument of an Exec line, quoted as the desktop entry rules ask.
std::string ExecArgument(const std::string& arg)
{
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      out += '\\';
    if (c == '%')
      out += '%';
    out += c;
  }
  return out + "\"";
}

std::string RunningProgram()
{
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string DesktopEntry(const AnsiString& target, const AnsiString& name,
                         const AnsiString& description)
{
  const std::string targetHost = HostPath(target);
  if (targetHost.empty())
    return {};
  std::string entry = "[Desktop Entry]\nVersion=1.0\n";
  if (SameFileName(ExpandFileName(target), ExpandFileName(Application->ExeName()))) {
    const std::string program = RunningProgram();
    if (program.empty())
      return {};
    entry += "Type=Application\n";
    entry += "Name=" + EntryValue(ToUtf8(name)) + "\n";
    if (!description.empty())
      entry += "Comment=" + EntryValue(ToUtf8(description)) + "\n";
    entry += "Exec=" + EntryValue(ExecArgument(program)) + "\n";
    const std::string dir = HostPath(ExtractFilePath(target));
    if (!dir.empty())
      entry += "Path=" + EntryValue(dir) + "\n";
    entry += "Terminal=false\n";
  } else {
    entry += "Type=Link\n";
    entry += "Name=" + EntryValue(ToUtf8(name)) + "\n";
    if (!description.empty())
      entry += "Comment=" + EntryValue(ToUtf8(description)) + "\n";
    const QByteArray url = QUrl::fromLocalFile(QString::fromStdString(targetHost)).toEncoded();
    entry +=
        "URL=" + EntryValue(std::string(url.constData(), static_cast<std::size_t>(url.size()))) +
        "\n";
  }
  return entry;
}

bool WriteShortcut(const AnsiString& folder, const AnsiString& target, const AnsiString& name,
                   const AnsiString& description)
{
  const AnsiString file = ShortcutFileName(folder, name);
  const std::string entry = DesktopEntry(target, name, description);
  if (!entry.empty() && ForceDirectories(ExcludeTrailingBackslash(folder)))
    WriteFileAtomic(file, entry);
  return FileExists(file);
}

}  // namespace

AnsiString ShortcutFileName(const AnsiString& Folder, const AnsiString& Name)
{
  return IncludeTrailingBackslash(Folder) + Name + ".desktop";
}

bool SubFolderExists(int Folder, const AnsiString& SubFolder)
{
  AnsiString path;
  return FolderPath(Folder, path) && DirectoryExists(path + SubFolder);
}

bool ShortcutExists(int Folder, const AnsiString& Name)
{
  AnsiString path;
  return FolderPath(Folder, path) && FileExists(ShortcutFileName(path, Name));
}

bool CreateShortcut(const AnsiString& Target, int Folder, const AnsiString& Name,
                    const AnsiString& Description)
{
  AnsiString path;
  return FolderPath(Folder, path) && WriteShortcut(path, Target, Name, Description);
}

bool CreateShortcutInSubFolder(const AnsiString& Target, const AnsiString& SubFolder, int Folder,
                               const AnsiString& Name, const AnsiString& Description)
{
  AnsiString path;
  if (!FolderPath(Folder, path))
    return false;
  const AnsiString sub = path + SubFolder;
  ForceDirectories(sub);
  return WriteShortcut(sub, Target, Name, Description);
}

bool DeleteSubFolder(int Folder, const AnsiString& SubFolder)
{
  AnsiString path;
  if (!FolderPath(Folder, path))
    return false;
  const AnsiString sub = path + SubFolder;
  if (DirectoryExists(sub))
    DeleteFolderTree(sub);
  return !DirectoryExists(sub);
}

bool DeleteShortcut(int Folder, const AnsiString& Name)
{
  AnsiString path;
  if (!FolderPath(Folder, path))
    return false;
  const AnsiString file = ShortcutFileName(path, Name);
  if (FileExists(file))
    DeleteFileForce(file);
  return !FileExists(file);
}
