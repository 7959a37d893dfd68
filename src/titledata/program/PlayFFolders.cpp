/*
 * Derives the program's folders from the executable's path and the user's application data, and
 * reads the files and lists kept there. DataFolder chooses between the two places; Play.ini and
 * the learners' folders follow that choice through DataDir, while the help pages and virtual CDs
 * stay beside the program under ExeDir.
 */
#include "titledata/program/PlayFFolders.h"

#include "foundation/system/DataPath.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Application.h"
#include "platform/sys/UserName.h"

AnsiString ExeDir()
{
  return ExtractFilePath(Application->ExeName());
}

AnsiString ExeFolder()
{
  return ExtractFileDir(Application->ExeName());
}

AnsiString HelpDir()
{
  return ExeDir() + "help\\";
}

bool SpecialFolderPath(TObject* Window, int Folder, AnsiString& Path)
{
  return GetSpecialFolder(Window, Folder, Path);
}

AnsiString AppDataFolder()
{
  AnsiString path;
  if (!SpecialFolderPath(nullptr, CSIDL_APPDATA, path))
    path = GetWindowsDir();
  return path;
}

AnsiString AppDataDir()
{
  return IncludeTrailingBackslash(AppDataFolder());
}

AnsiString AppDataProductFolder()
{
  return AppDataDir() + "orva\\player";
}

AnsiString DataFolder()
{
  const AnsiString appData = AppDataProductFolder();
  const AnsiString exe = ExeFolder();
  // The first characters stand for the drives. With both on C: the data goes to the application
  // data; with the program on a fixed D: it stays beside the program.
  if (!appData.empty() && !exe.empty() && appData[0] == exe[0])
    return appData;
  // An empty program folder takes a type that fails the test below, so the application data is
  // used.
  const int type = exe.empty() ? DRIVE_NO_ROOT_DIR : GetDriveType(exe.substr(0, 1) + ":\\");
  return type == DRIVE_REMOVABLE || type == DRIVE_FIXED ? exe : appData;
}

AnsiString DataDir()
{
  // A program in a drive root gives "D:\" as the data folder; the separator is not doubled.
  return IncludeTrailingBackslash(DataFolder());
}

AnsiString WindowsUserName()
{
  AnsiString name;
  return GetUserName(name) ? name : AnsiString("UnKnown");
}

void WritePlayIni(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value)
{
  const AnsiString file = DataDir() + "Play.ini";
  // A missing file drops the value silently; the caller is not told.
  if (!FileExists(file))
    return;
  TIniFile ini(file);
  ini.WriteString(Section, Key, Value);
}

AnsiString ReadPlayIni(const AnsiString& Section, const AnsiString& Key, const AnsiString& Default)
{
  const AnsiString file = DataDir() + "Play.ini";
  if (!FileExists(file))
    return AnsiString();
  TIniFile ini(file);
  return ini.ReadString(Section, Key, Default);
}

namespace {

void WalkVirtualCDs(const AnsiString& base, const AnsiString& relative, TStringList* list)
{
  // relative is empty or begins with "\", so it joins base without a separator.
  const AnsiString folder = base + relative;
  if (FileExists(folder + "\\vcd.ini") && FileExists(folder + "\\contents.dat"))
    list->Add(relative);
  for (const TSearchRec& f : WalkEntries(folder))
    if (f.Attr & faDirectory)
      WalkVirtualCDs(base, relative + "\\" + f.Name, list);
}

}  // namespace

void ListVirtualCDFolders(TStringList* List)
{
  // Unlike ListLearnerFolders, this does not empty List first.
  WalkVirtualCDs(ExeDir() + "vcd", AnsiString(), List);
}

AnsiString LearnerRootPath()
{
  return DataDir() + "dic\\";
}

void ListLearnerFolders(TStringList* List, unsigned char)
{
  // Cleared before the root is tested, so a missing root leaves an empty list, not old names.
  List->Clear();
  const AnsiString root = LearnerRootPath();
  if (!DirectoryExists(root))
    return;
  // DirectoryExists settles that a name is a folder, whatever else the listing returns; the dot
  // entries would name the root itself and its parent.
  for (const AnsiString& name : ListFolder(root, "*.*", faDirectory))
    if (name != "." && name != ".." && DirectoryExists(root + name))
      List->Add(name);
}

AnsiString VirtualCDCodePath(const AnsiString& Code, char Separator)
{
  if (Code.size() != 9)
    return Code;
  return Code.substr(0, 6) + Separator + Code;
}
