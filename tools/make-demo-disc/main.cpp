// make-demo-disc: writes the demo disc (a virtual CD with four titles) into a program folder.
//
//   make-demo-disc [--tones] [--if-none] [--video] [--shop] [FOLDER]
//
// FOLDER is a host folder that stands for the player's program folder; without it the disc goes
// into the program folder of the Orva root (ORVA_ROOT, else $XDG_DATA_HOME/orva or
// ~/.local/share/orva, and there drive_c/Orva unless ORVA_EXE names another program file).
// --tones uses synthetic tones instead of espeak-ng speech (the bytes are then always the same);
// --if-none does nothing when the program folder's "vcd" folder already holds a virtual CD;
// --video adds the short video title "色 (Colours)" to the disc (made first when there is none);
// --shop adds a second disc beside it, a shop's store demonstration whose second title's media
// has been moved away (the demo disc is made first when there is none).
#include "DemoDisc.h"
#include "DemoVoice.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "titledata/program/PlayFFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

int Usage()
{
  std::fprintf(stderr, "usage: make-demo-disc [--tones] [--if-none] [--video] [--shop] [FOLDER]\n");
  return 2;
}

// An Orva root of its own whose drive C: is the given folder, for as long as the maker runs, so
// that the folder is the program folder "C:\".
class TScratchRoot {
public:
  explicit TScratchRoot(const std::string& folder)
  {
    std::string tmpl = (fs::temp_directory_path() / "orva-demo-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
      return;
    root_ = tmpl;
    fs::create_directories(folder);
    fs::create_directory_symlink(fs::absolute(folder), fs::path(root_) / "drive_c");
    setenv("ORVA_ROOT", root_.c_str(), 1);
    setenv("ORVA_MOUNTS", "none", 1);
    setenv("ORVA_HOME_FOLDERS", (root_ + "/home").c_str(), 1);
    unsetenv("ORVA_EXE");
  }
  ~TScratchRoot()
  {
    if (root_.empty())
      return;
    std::error_code ec;
    fs::remove(fs::path(root_) / "drive_c", ec);  // the link, not the folder it names
    fs::remove_all(root_, ec);
  }
  TScratchRoot(const TScratchRoot&) = delete;
  TScratchRoot& operator=(const TScratchRoot&) = delete;
  bool Ready() const { return !root_.empty(); }

private:
  std::string root_;
};

}  // namespace

int main(int argc, char** argv)
{
  bool tones = false;
  bool ifNone = false;
  bool video = false;
  bool shop = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tones") == 0)
      tones = true;
    else if (std::strcmp(argv[i], "--if-none") == 0)
      ifNone = true;
    else if (std::strcmp(argv[i], "--video") == 0)
      video = true;
    else if (std::strcmp(argv[i], "--shop") == 0)
      shop = true;
    else if (argv[i][0] == '-' || !folder.empty())
      return Usage();
    else
      folder = argv[i];
  }

  std::unique_ptr<TScratchRoot> scratch;
  if (!folder.empty()) {
    scratch = std::make_unique<TScratchRoot>(folder);
    if (!scratch->Ready()) {
      std::fprintf(stderr, "make-demo-disc: cannot make a scratch folder\n");
      return 1;
    }
  }
  // A first start may come before the Orva root exists: its drive C: is made here.
  if (folder.empty()) {
    std::error_code ec;
    fs::create_directories(fs::path(OrvaRoot()) / "drive_c", ec);
  }
  const AnsiString programFolder = folder.empty() ? ExeDir() : AnsiString("C:\\");
  const std::string host = folder.empty() ? HostPath(programFolder) : fs::absolute(folder).string();
  AnsiString error;
  if ((ifNone || video || shop) && HasVirtualCD(programFolder)) {
    if (!video && !shop) {
      std::printf("make-demo-disc: %s already holds a virtual CD\n", (host + "/vcd").c_str());
      return 0;
    }
  } else {
    const bool speech = !tones && TDemoVoice(false).Speaks();
    if (!MakeDemoDisc(programFolder, !speech, &error)) {
      std::fprintf(stderr, "make-demo-disc: %s\n", ToUtf8(error).c_str());
      return 1;
    }
    std::printf("make-demo-disc: the demo disc %s is in %s (%s)\n", DemoDiscCode, host.c_str(),
                speech ? "spoken by espeak-ng" : "tones");
  }
  if (video) {
    if (!MakeDemoVideoTitle(programFolder, &error)) {
      std::fprintf(stderr, "make-demo-disc: %s\n", ToUtf8(error).c_str());
      return 1;
    }
    std::printf("make-demo-disc: the video title is %s\n",
                ToUtf8(DemoVideoTitleFile(programFolder)).c_str());
  }
  if (shop) {
    if (!MakeDemoShopDisc(programFolder, &error)) {
      std::fprintf(stderr, "make-demo-disc: %s\n", ToUtf8(error).c_str());
      return 1;
    }
    std::printf("make-demo-disc: the shop's disc %s is in %s, its media %s moved away\n", DemoShopDiscCode,
                (host + "/vcd").c_str(), ToUtf8(DemoShopMovedMedia(programFolder)).c_str());
  }
  return 0;
}
