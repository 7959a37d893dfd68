#include "platform/sys/CommandLine.h"

#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"

namespace {
std::vector<AnsiString>& Args()
{
  static std::vector<AnsiString> args;
  return args;
}
std::vector<bool>& Outside()
{
  static std::vector<bool> outside;
  return outside;
}
std::vector<AnsiString>& Refused()
{
  static std::vector<AnsiString> refused;
  return refused;
}
}  // namespace

void SetCommandLine(int argc, char** argv)
{
  std::vector<AnsiString> args;
  std::vector<bool> outside;
  std::vector<AnsiString> refused;
  for (int i = 1; i < argc; ++i) {
    // A file handed over by the desktop (its entry passes a host path) is named as every host
    // path is inside the system: by its drive. One that no drive holds stays as given.
    const std::string arg = argv[i];
    const bool hostPath = arg.compare(0, 1, "/") == 0;
    const bool hostFile = hostPath && hostio::IsFileOrDir(arg) && !hostio::IsDir(arg);
    std::string unspelled;
    const AnsiString onDrive = hostPath ? DrivePathOfHost(arg, &unspelled) : AnsiString();
    args.push_back(onDrive.empty() ? FromUtf8(argv[i]) : onDrive);
    // A path on a drive whose name (or a folder's) no drive path can spell is refused by that
    // name, there or not: as a drive path it would reach another file or none.
    const bool nameRefused = onDrive.empty() && !unspelled.empty();
    refused.push_back(nameRefused ? FromUtf8(unspelled) : AnsiString());
    // The path is judged as it will be opened: found without regard to case, dots and blanks at
    // the end of its names dropped, and its links followed. A link on a drive that leads to a
    // file outside every drive reaches no more than that file's own host path would.
    const AnsiString opened = onDrive.empty() && !hostPath ? args.back() : onDrive;
    outside.push_back((onDrive.empty() && hostFile) || nameRefused ||
                      (!opened.empty() && OpensOutsideDrives(opened)));
  }
  SetCommandLineArgs(args);
  Outside() = outside;
  Refused() = refused;
}

void SetCommandLineArgs(const std::vector<AnsiString>& args)
{
  Args() = args;
  Outside().assign(args.size(), false);
  Refused().assign(args.size(), AnsiString());
}

bool ParamOutsideDrives(int Index)
{
  return Index >= 1 && Index <= static_cast<int>(Outside().size()) &&
         Outside()[static_cast<size_t>(Index - 1)];
}

AnsiString ParamRefusedName(int Index)
{
  return Index >= 1 && Index <= static_cast<int>(Refused().size())
             ? Refused()[static_cast<size_t>(Index - 1)]
             : AnsiString();
}

int ParamCount() { return static_cast<int>(Args().size()); }

AnsiString ParamStr(int Index)
{
  if (Index == 0)
    return Application->ExeName();
  if (Index < 0 || Index > ParamCount())
    return AnsiString();
  return Args()[static_cast<size_t>(Index - 1)];
}
