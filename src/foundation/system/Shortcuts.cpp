/*
 * Creates, finds and deletes desktop-entry files in special folders. The functions that take a
 * folder identifier resolve it first and return false when that fails. Creating a shortcut builds
 * the whole text in memory and writes it only if it is complete. Creation and deletion judge
 * success by what is on disk afterwards, not by the results of the calls in between.
 */
#include "foundation/system/Shortcuts.h"

#include "foundation/system/DataPath.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/sys/DesktopEntry.h"
#include "platform/text/Cp932.h"

#include <QString>
#include <QUrl>

namespace {

bool FolderPath(int folder, AnsiString& path)
{
  return GetSpecialFolderPath(nullptr, folder, path);
}

// Gives an empty text when the target has no host path or the running program cannot be located;
// WriteShortcut then writes nothing.
std::string DesktopEntry(const AnsiString& target, const AnsiString& name,
                         const AnsiString& description)
{
  const std::string targetHost = HostPath(target);
  if (targetHost.empty())
    return {};
  std::string entry = "[Desktop Entry]\nVersion=1.0\n";
  // Both names are expanded first, so a relative spelling of the program's own path is recognised
  // too.
  if (SameFileName(ExpandFileName(target), ExpandFileName(Application->ExeName()))) {
    const std::string program = RunningProgramPath();
    if (program.empty())
      return {};
    entry += "Type=Application\n";
    entry += "Name=" + DesktopEntryValue(ToUtf8(name)) + "\n";
    if (!description.empty())
      entry += "Comment=" + DesktopEntryValue(ToUtf8(description)) + "\n";
    // Two layers of escaping, in this order: the argument is quoted for the Exec command line,
    // then the result is escaped as a desktop-entry value.
    entry += "Exec=" + DesktopEntryValue(DesktopExecArgument(program)) + "\n";
    const std::string dir = HostPath(ExtractFilePath(target));
    if (!dir.empty())
      entry += "Path=" + DesktopEntryValue(dir) + "\n";
    entry += "Terminal=false\n";
  } else {
    entry += "Type=Link\n";
    entry += "Name=" + DesktopEntryValue(ToUtf8(name)) + "\n";
    if (!description.empty())
      entry += "Comment=" + DesktopEntryValue(ToUtf8(description)) + "\n";
    // The URL form percent-encodes special characters: "a b.pdf" becomes "a%20b.pdf".
    const QByteArray url = QUrl::fromLocalFile(QString::fromStdString(targetHost)).toEncoded();
    entry += "URL=" +
             DesktopEntryValue(std::string(url.constData(), static_cast<std::size_t>(url.size()))) +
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
  // Tests for presence only, so an earlier shortcut of the same name also gives true.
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
  // Joined without adding a separator, exactly as in SubFolderExists and DeleteSubFolder; the
  // three must stay alike to mean the same folder.
  const AnsiString sub = path + SubFolder;
  ForceDirectories(sub);
  return WriteShortcut(sub, Target, Name, Description);
}

// Removes the sub-folder with everything in it, not just shortcuts. SubFolder must not be empty,
// since the path would then be the special folder itself. A folder that was already absent counts
// as success.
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
