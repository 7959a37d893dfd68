// Files opened from the desktop, by the built program itself: the desktop's entry for the player's
// files starts it with the host path of the file the user double-clicked ("Exec=... %f"). The
// first start opens the file; a start while the player runs hands the file to it and ends, and the
// running player opens it.
#include "PlayerProcess.h"
#include "RealDesktop.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/transfer/trainer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const kMainCaption = "Orva";
const char* const kMonitorCaption = "Orva / Monitor";
// Window names come from the window manager in UTF-8.
const char* const kSplashCaption = u8"プレーヤーオルバ";

// The command line of the desktop entry the player wrote for its transfer files, with the file's
// host path for "%f" (the entry quotes as the desktop entry rules say: a quoted first word).
std::vector<std::string> ExecOfDesktopEntry(const std::string& entry, const std::string& file)
{
  std::ifstream in(entry);
  std::string line, exec;
  while (std::getline(in, line))
    if (line.rfind("Exec=", 0) == 0)
      exec = line.substr(5);
  std::vector<std::string> words;
  for (size_t i = 0; i < exec.size();) {
    if (exec[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (exec[i] == '"') {
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size())
          ++i;
        word += exec[i];
      }
      ++i;
    } else {
      while (i < exec.size() && exec[i] != ' ')
        word += exec[i++];
    }
    words.push_back(word == "%f" ? file : word);
  }
  return words;
}

// The name a title of the demo disc has in a transfer file that brings one more title to it.
AnsiString ExtraTitleOf(const AnsiString& title)
{
  return ExtractFilePath(title) + "extra.qvc";
}

// A transfer file of the demo disc, made in a folder of its own and put on the desktop: the whole
// disc, or one more title for it (a copy of the title of that number, named as ExtraTitleOf says;
// the disc's own titles stay as they are, so that it opens without a word).
std::string MakeDemoTransferFileAt(const std::string& hostFile, int extraFrom = -1)
{
  const AnsiString source = "C:\\src";
  AnsiString error;
  EXPECT_TRUE(MakeDemoDisc(source + "\\", true, &error)) << error;
  TStringList files;
  if (extraFrom >= 0) {
    const AnsiString title = DemoDiscTitleFiles(source + "\\")[static_cast<size_t>(extraFrom)];
    EXPECT_TRUE(CopyFile(title, ExtraTitleOf(title), false));
    files.Add(ExtraTitleOf(title));
  } else {
    for (const auto& e : std::filesystem::recursive_directory_iterator(HostPath(source)))
      if (e.is_regular_file())
        files.Add(DrivePathOfHost(e.path().string()));
  }
  const AnsiString file = DrivePathOfHost(hostFile);
  EXPECT_FALSE(file.empty()) << hostFile;
  EXPECT_TRUE(MakeTransferFile(files, file, source, ""));
  return hostFile;
}

// A link file that opens a title of the demo disc and shows it in the monitor.
std::string MakeDemoLinkFileAt(const std::string& hostFile, const AnsiString& title)
{
  TStringList v;
  v.Add("DriveState=--Virtual CD--");
  v.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
  v.Add(AnsiString("CDName=\\") + DemoDiscFolder);
  v.Add("TitleFile=" + ExtractPlayerRelativePath(title));
  v.Add("usingmode=1");
  TCompressStringList lines;
  lines.Add("[link]");
  lines.Add("openorva=" + v.CommaText());
  EXPECT_EQ(0, lines.SaveToFile(DrivePathOfHost(hostFile)));
  return hostFile;
}

}  // namespace

class OpenedFromDesktop : public ::testing::Test {
protected:
  std::unique_ptr<TestRoot> root;
  std::unique_ptr<XUser> user;
  std::string log;

  void SetUp() override
  {
    if (!TheDesktop())
      GTEST_SKIP() << "no desktop: " << DesktopWhy();
    root = std::make_unique<TestRoot>();
    user = std::make_unique<XUser>();
    ASSERT_TRUE(user->Connected());
    log = OrvaRoot() + "/player.log";
    // The player's own start page stays closed: the file is what the user asked for.
    ForceDirectories(DataDir());
    TIniFile ini(DataDir() + "Play.ini");
    ini.WriteString("Orva", "ShowContentsTable", "0");
  }
  void TearDown() override
  {
    if (HasFailure() && root)
      std::cerr << "the player's output:\n" << ReadHostBytes(log) << "\n" << Windows() << "\n";
    user.reset();
    root.reset();
  }

  // A host folder of the user's desktop, where the files are double-clicked.
  std::string Desktop()
  {
    AnsiString folder;
    SpecialFolderPath(CSIDL_DESKTOPDIRECTORY, folder);
    return HostPath(folder);
  }
  // The first start: the built program with the file's host path, as the desktop's entry names
  // it (the player writes that entry when it starts).
  std::vector<std::string> FirstStart(const std::string& file) { return {ORVA_PROGRAM, file}; }
  // A later start, by the command of the entry the running player wrote for its files.
  std::vector<std::string> DesktopStart(const std::string& file)
  {
    const std::string entry = SpecialFolderHost(CSIDL_PROGRAMS) + "/orva-qvz.desktop";
    std::vector<std::string> args = ExecOfDesktopEntry(entry, file);
    EXPECT_EQ(2u, args.size()) << entry;
    if (!args.empty()) {
      std::error_code ec;
      EXPECT_TRUE(std::filesystem::equivalent(args[0], ORVA_PROGRAM, ec)) << args[0];
    }
    return args;
  }
  // The player's note that the titles are installed: a box in front of its window.
  bool Installed() { return BoxClosedWithEnter(); }
  // A box of the player comes to the front (smaller than the player's window, neither the monitor
  // nor the name shown while the player starts) and stays there until the user closes it with
  // Enter.
  bool BoxClosedWithEnter()
  {
    unsigned long box = 0;
    const auto area = [&](unsigned long w) {
      const std::vector<int> p = user->PlaceOf(w);
      return p.size() == 4 ? static_cast<long>(p[2]) * p[3] : 0L;
    };
    const auto frontBox = [&] {
      const unsigned long a = user->ActiveWindow();
      const std::string name = a ? user->NameOf(a) : std::string();
      if (!a || name == kMonitorCaption || name == kSplashCaption)
        return 0UL;
      for (unsigned long w : user->Stacking())
        if (w != a && user->NameOf(w) == kMainCaption && area(w) > area(a))
          return a;
      return 0UL;
    };
    const bool shown = XUser::WaitFor(
        [&] {
          box = frontBox();
          if (!box)
            return false;
          // The window that names the player at its start goes by itself: a box waits.
          std::this_thread::sleep_for(std::chrono::seconds(1));
          return frontBox() == box;
        },
        60000);
    if (!shown)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    user->Key("Return");
    return XUser::WaitFor([&] {
      for (unsigned long w : user->Stacking())
        if (w == box)
          return false;
      return true;
    });
  }

  // The windows shown now by their titles, bottom to top, the active one marked with "*".
  std::string Windows()
  {
    std::string text;
    const unsigned long active = user->ActiveWindow();
    for (unsigned long w : user->Stacking())
      text += " \"" + user->NameOf(w) + "\"" + (w == active ? "*" : "");
    return "windows:" + text;
  }
  unsigned long WindowNamed(const std::string& name)
  {
    for (unsigned long w : user->Stacking())
      if (user->NameOf(w) == name)
        return w;
    return 0;
  }
  // Waits for the player's main window to be shown and active, with nothing in front of it.
  bool MainWindowActive()
  {
    return XUser::WaitFor([&] {
      const unsigned long w = WindowNamed(kMainCaption);
      return w && user->ActiveWindow() == w;
    }, 60000);
  }
};


// A transfer file double-clicked while the player is not running: it starts and installs the
// disc, and says so. A link file double-clicked then: the second start hands it over and ends; the
// running player opens the title and shows it in its monitor.
TEST_F(OpenedFromDesktop, ATransferFileStartsThePlayerAndALinkFileGoesToTheRunningOne)
{
  const std::string transfer = MakeDemoTransferFileAt(Desktop() + "/demo.qvz");
  ASSERT_TRUE(std::filesystem::exists(transfer));
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 3u);
  ASSERT_FALSE(FileExists(titles[1]));

  PlayerProcess first(FirstStart(transfer), log);
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(XUser::WaitFor([&] { return FileExists(titles[1]); }, 60000)) << Windows();
  ASSERT_TRUE(Installed());

  const std::string link = MakeDemoLinkFileAt(Desktop() + "/demo.qvl", titles[2]);
  PlayerProcess second(DesktopStart(link), log);
  ASSERT_TRUE(second.Started());
  int status = -1;
  ASSERT_TRUE(second.Ended(60000, status)) << "the second start did not end; " << Windows();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(XUser::WaitFor([&] { return WindowNamed(kMonitorCaption) != 0; }, 60000))
      << "the running player did not show the linked title; " << Windows();
  int firstStatus = 0;
  EXPECT_FALSE(first.Ended(0, firstStatus)) << "the running player ended";
}

// The other way round: a link file starts the player on its title; a transfer file double-clicked
// then is installed by the running player.
TEST_F(OpenedFromDesktop, ALinkFileStartsThePlayerAndATransferFileGoesToTheRunningOne)
{
  // The transfer file brings one more title to the disc.
  const std::string transfer = MakeDemoTransferFileAt(Desktop() + "/one.qvz", 2);
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 3u);
  const AnsiString extra = ExtraTitleOf(titles[2]);
  ASSERT_FALSE(FileExists(extra));
  const std::string link = MakeDemoLinkFileAt(Desktop() + "/demo.qvl", titles[1]);

  PlayerProcess first(FirstStart(link), log);
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(XUser::WaitFor([&] { return WindowNamed(kMonitorCaption) != 0; }, 60000))
      << "the player did not show the linked title; " << Windows();

  PlayerProcess second(DesktopStart(transfer), log);
  ASSERT_TRUE(second.Started());
  int status = -1;
  ASSERT_TRUE(second.Ended(60000, status)) << "the second start did not end; " << Windows();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(XUser::WaitFor([&] { return FileExists(extra); }, 60000)) << Windows();
  EXPECT_TRUE(Installed());
}

// A transfer file double-clicked in a folder that no drive of the player reaches: the first start
// says why it does not open, and so does a start while the player runs, which then ends; nothing
// is installed.
TEST_F(OpenedFromDesktop, AFileOutsideEveryDriveIsToldAboutAtEachStart)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  const AnsiString extra = ExtraTitleOf(DemoDiscTitleFiles(ExeDir())[2]);
  std::string folder = (std::filesystem::temp_directory_path() / "orva-outside-XXXXXX").string();
  ASSERT_NE(nullptr, ::mkdtemp(folder.data()));
  const std::string transfer = folder + "/one.qvz";
  std::filesystem::rename(MakeDemoTransferFileAt(Desktop() + "/one.qvz", 2), transfer);
  ASSERT_TRUE(DrivePathOfHost(transfer).empty()) << "a drive reaches " << transfer;

  PlayerProcess first(FirstStart(transfer), log);
  ASSERT_TRUE(first.Started());
  EXPECT_TRUE(BoxClosedWithEnter()) << "the first start said nothing; " << Windows();
  EXPECT_TRUE(MainWindowActive()) << Windows();

  PlayerProcess second(DesktopStart(transfer), log);
  ASSERT_TRUE(second.Started());
  EXPECT_TRUE(BoxClosedWithEnter()) << "the second start said nothing; " << Windows();
  int status = -1;
  EXPECT_TRUE(second.Ended(60000, status)) << "the second start did not end; " << Windows();
  EXPECT_FALSE(FileExists(extra));
  int firstStatus = 0;
  EXPECT_FALSE(first.Ended(0, firstStatus)) << "the running player ended";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
