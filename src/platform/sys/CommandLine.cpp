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
}  // namespace

void SetCommandLine(int argc, char** argv)
{
  std::vector<AnsiString> args;
  std::vector<bool> outside;
  for (int i = 1; i < argc; ++i) {
    // A file handed over by the desktop (its entry passes a host path) is named as every host
    // path is inside the system: by its drive. One that no drive holds stays as given.
    const std::string arg = argv[i];
    const AnsiString onDrive = arg.compare(0, 1, "/") == 0 ? DrivePathOfHost(arg) : AnsiString();
    args.push_back(onDrive.empty() ? FromUtf8(argv[i]) : onDrive);
    outside.push_back(onDrive.empty() && arg.compare(0, 1, "/") == 0 &&
                      hostio::IsFileOrDir(arg) && !hostio::IsDir(arg));
  }
  SetCommandLineArgs(args);
  Outside() = outside;
}

void SetCommandLineArgs(const std::vector<AnsiString>& args)
{
  Args() = args;
  Outside().assign(args.size(), false);
}

bool ParamOutsideDrives(int Index)
{
  return Index >= 1 && Index <= static_cast<int>(Outside().size()) &&
         Outside()[static_cast<size_t>(Index - 1)];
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
