#include "platform/sys/CommandLine.h"

#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"

namespace {
std::vector<AnsiString>& Args()
{
  static std::vector<AnsiString> args;
  return args;
}
}  // namespace

void SetCommandLine(int argc, char** argv)
{
  std::vector<AnsiString> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(FromUtf8(argv[i]));
  SetCommandLineArgs(args);
}

void SetCommandLineArgs(const std::vector<AnsiString>& args) { Args() = args; }

int ParamCount() { return static_cast<int>(Args().size()); }

AnsiString ParamStr(int Index)
{
  if (Index == 0)
    return Application->ExeName();
  if (Index < 0 || Index > ParamCount())
    return AnsiString();
  return Args()[static_cast<size_t>(Index - 1)];
}
