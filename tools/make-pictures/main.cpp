// make-pictures: writes the program's picture resources into the program folder of the Orva root
// (ORVA_ROOT, else $XDG_DATA_HOME/orva), where the program reads them.
#include "LauncherPictures.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "titledata/program/PlayFFolders.h"

#include <cstdio>
#include <filesystem>

int main()
{
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(OrvaRoot()) / "drive_c", ec);
  AnsiString error;
  if (!MakeLauncherPictures(ExeDir(), &error)) {
    std::fprintf(stderr, "make-pictures: %s\n", ToUtf8(error).c_str());
    return 1;
  }
  std::printf("make-pictures: the pictures are in %s\n", HostPath(ExeDir() + "resource").c_str());
  return 0;
}
