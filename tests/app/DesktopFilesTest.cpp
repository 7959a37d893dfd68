// Files opened from the desktop: its entry starts the program with the host path of the file the
// user double-clicked. The first start opens it; a start while the program runs hands it to the
// running window, which opens it there.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "foundation/data/Compress.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/CommandLine.h"
#include "platform/ui/ComCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFGuard.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/transfer/trainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The program started as the desktop starts it: its file's host path as the only argument.
void StartedWith(const std::string& hostPath)
{
  std::string program = "PlayOv";
  std::string arg = hostPath;
  std::vector<char*> argv{program.data(), arg.data()};
  SetCommandLine(2, argv.data());
}

// A transfer file holding the whole demo disc, made in a program folder of its own.
void MakeDemoTransferFile(const AnsiString& file)
{
  const AnsiString source = "C:\\src";
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(source + "\\", true, &error)) << error;
  TStringList files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(HostPath(source)))
    if (e.is_regular_file())
      files.Add(DrivePathOfHost(e.path().string()));
  ASSERT_GT(files.Count(), 0);
  ASSERT_TRUE(MakeTransferFile(files, file, source, ""));
}

// A link file that opens a title of the demo disc.
void MakeDemoLinkFile(const AnsiString& file, const AnsiString& title)
{
  TStringList v;
  v.Add("DriveState=--Virtual CD--");
  v.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
  v.Add(AnsiString("CDName=\\") + DemoDiscFolder);
  v.Add("TitleFile=" + ExtractPlayerRelativePath(title));
  TCompressStringList lines;
  lines.Add("[link]");
  lines.Add("openorva=" + v.CommaText());
  ForceDirectories(ExtractFileDir(file));
  ASSERT_EQ(0, lines.SaveToFile(file));
}

bool AnyMessageHas(const ModalResponder& r, const char* text)
{
  for (const AnsiString& m : r.Messages())
    if (m.find(text) != AnsiString::npos)
      return true;
  return false;
}

class DesktopFiles : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeWindowFactory windows;

  void TearDown() override
  {
    SetCommandLineArgs({});
    if (Form1)
      CloseRealWindows();
  }
  TForm1& F() { return *Form1; }

  // The first start's windows, made as the program makes them, on the root as it stands.
  void FirstStart()
  {
    Form1 = new TForm1(nullptr);
    dlgMonitor = new TdlgMonitor(nullptr);
    dlgSaveCtrlState = new TdlgSaveCtrlState(nullptr);
    Form1->Monitor = dlgMonitor;
    dlgMonitor->MainWindow = Form1;
    Form1->Windows = &windows;
    Form1->AfterConstruction();
    Form1->Show();
    Form1->FormActivate(Form1);
  }
};

// A transfer file named at the first start on a fresh root: installed, its title opened, the
// title list shown; the drive's kind is known although the drive scan was skipped.
void ExpectInstalledAndShown(const ModalResponder& r)
{
  EXPECT_FALSE(AnyMessageHas(r, "MediaType"));
  EXPECT_TRUE(AnyMessageHas(r, "タイトルをインストールしました"));
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_FALSE(titles.empty());
  EXPECT_TRUE(FileExists(titles[0]));
  EXPECT_TRUE(Form1->DataState & dstTitleOpen);
  EXPECT_EQ(Form1->tsTitleList, Form1->pcControl->ActivePage());
}

TEST_F(DesktopFiles, ATransferFileNamedAtTheFirstStartInstallsAndShowsItsTitles)
{
  ASSERT_NO_FATAL_FAILURE(MakeDemoTransferFile("C:\\t1.QVZ"));
  SetCommandLineArgs({"C:\\t1.QVZ"});
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  FirstStart();
  clock.Advance(500);
  ExpectInstalledAndShown(r);
}

// The same file double-clicked: the desktop names it by its host path.
TEST_F(DesktopFiles, ATransferFileOpenedAtTheFirstStartInstallsAndShowsItsTitles)
{
  ASSERT_NO_FATAL_FAILURE(MakeDemoTransferFile("C:\\t1.QVZ"));
  StartedWith(HostPath("C:\\t1.QVZ"));
  EXPECT_EQ("C:\\t1.QVZ", ParamStr(1));
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  FirstStart();
  clock.Advance(500);
  ExpectInstalledAndShown(r);
}

// A link file double-clicked while the program is not running opens its title at the start.
TEST_F(DesktopFiles, ALinkFileOpenedAtTheFirstStartOpensItsTitle)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[1];
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\links\\a.qvl", title));
  StartedWith(HostPath("C:\\links\\a.qvl"));
  FirstStart();
  clock.Advance(500);
  EXPECT_TRUE(F().DataState & dstTitleOpen);
  EXPECT_TRUE(SameFileName(F().TitleFileName, title)) << F().TitleFileName.c_str();
}

// A host folder that no drive holds, as a download folder of the user's home is: made beside the
// test's root, gone with the test.
class OutsideFolder {
public:
  OutsideFolder()
  {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orva-outside-XXXXXX").string();
    folder_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~OutsideFolder()
  {
    std::error_code ec;
    if (!folder_.empty())
      std::filesystem::remove_all(folder_, ec);
  }
  // The transfer file moved here from its drive path; its host path.
  std::string Take(const AnsiString& file)
  {
    const std::string to = folder_ + "/" + ExtractFileName(file);
    std::filesystem::rename(HostPath(file), to);
    return to;
  }

private:
  std::string folder_;
};

// The message a file outside every drive gets: why it does not open, with its host path.
void ExpectToldOutside(const ModalResponder& r, const std::string& hostPath)
{
  EXPECT_TRUE(AnyMessageHas(r, "Orvaから開けない場所にあります"));
  EXPECT_TRUE(AnyMessageHas(r, hostPath.c_str()));
  EXPECT_FALSE(AnyMessageHas(r, "タイトルをインストールしました"));
}

// A transfer file double-clicked in a folder that no drive holds: the program starts and says why
// the file does not open, instead of dropping it without a word.
TEST_F(DesktopFiles, AFileOutsideEveryDriveOpenedAtTheFirstStartIsToldAbout)
{
  ASSERT_NO_FATAL_FAILURE(MakeDemoTransferFile("C:\\t3.qvz"));
  OutsideFolder outside;
  const std::string hostPath = outside.Take("C:\\t3.qvz");
  ASSERT_TRUE(std::filesystem::exists(hostPath));
  // The player has its disc: the start reads it as any start does.
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  StartedWith(hostPath);
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  FirstStart();
  clock.Advance(500);
  ExpectToldOutside(r, hostPath);
  EXPECT_FALSE(F().DataState & dstTitleOpen);
}

// A file named so that no drive path can spell it, beside the file its name would have reached
// as a drive path: the start opens neither, and names the refused name.
TEST_F(DesktopFiles, AFileWhoseNameNoDrivePathSpellsIsRefusedByNameAtTheFirstStart)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\links\\back\\slash.qvl", DemoDiscTitleFiles(ExeDir())[1]));
  const std::string odd = HostPath("C:\\links") + "/back\\slash.qvl";
  std::filesystem::copy_file(HostPath("C:\\links\\back\\slash.qvl"), odd);
  StartedWith(odd);
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  FirstStart();
  clock.Advance(500);
  EXPECT_TRUE(AnyMessageHas(r, "この名前は、Orvaでは使えません"));
  EXPECT_TRUE(AnyMessageHas(r, "back\\slash.qvl"));
  EXPECT_FALSE(F().DataState & dstTitleOpen);
}

// A link on a drive that leads to a file outside every drive, named by another spelling than its
// own: the start opens nothing through it and says why.
TEST_F(DesktopFiles, ALinkLeadingOutsideIsNotOpenedByAnotherSpellingAtTheFirstStart)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\t\\secret.qvl", DemoDiscTitleFiles(ExeDir())[1]));
  OutsideFolder outside;
  const std::string target = outside.Take("C:\\t\\secret.qvl");
  ForceDirectories("C:\\links");
  std::filesystem::create_symlink(target, HostPath("C:\\links") + "/passwd.qvl");
  StartedWith(HostPath("C:\\links") + "/pAsswd.qvl");
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  FirstStart();
  clock.Advance(500);
  EXPECT_TRUE(AnyMessageHas(r, "Orvaから開けない場所にあります"));
  EXPECT_FALSE(F().DataState & dstTitleOpen);
}

class DesktopFilesRunning : public DesktopFiles {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, true));
    Form1->Show();
  }
  // A second start of the program with the file: it hands it over and ends.
  void SecondStart(const std::string& hostPath)
  {
    StartedWith(hostPath);
    EXPECT_FALSE(StartupGuard());
    clock.Advance(500);
  }
};

TEST_F(DesktopFilesRunning, ALinkFileOpenedWhileTheProgramRunsOpensItsTitleThere)
{
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[2];
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\links\\b.qvl", title));
  SecondStart(HostPath("C:\\links\\b.qvl"));
  EXPECT_TRUE(F().DataState & dstTitleOpen);
  EXPECT_TRUE(SameFileName(F().TitleFileName, title)) << F().TitleFileName.c_str();
}

TEST_F(DesktopFilesRunning, ATransferFileOpenedWhileTheProgramRunsIsInstalledThere)
{
  ASSERT_NO_FATAL_FAILURE(MakeDemoTransferFile("C:\\t2.qvz"));
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_TRUE(DeleteFile(titles[0]));
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  SecondStart(HostPath("C:\\t2.qvz"));
  EXPECT_TRUE(FileExists(titles[0]));
  EXPECT_TRUE(AnyMessageHas(r, "タイトルをインストールしました"));
}

// The same while the program runs: the second start says why, and the running player is left
// as it was.
TEST_F(DesktopFilesRunning, AFileOutsideEveryDriveOpenedWhileTheProgramRunsIsToldAbout)
{
  ASSERT_NO_FATAL_FAILURE(MakeDemoTransferFile("C:\\t4.qvz"));
  OutsideFolder outside;
  const std::string hostPath = outside.Take("C:\\t4.qvz");
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_TRUE(DeleteFile(titles[0]));
  ModalResponder r;
  r.Expect("", [](FormDriver&) { return mrOk; });
  SecondStart(hostPath);
  ExpectToldOutside(r, hostPath);
  EXPECT_FALSE(FileExists(titles[0]));
}

// Files the running player must not open, handed over by a second start: names no drive path
// spells, each beside the file its drive path would have reached, and other spellings of a link
// that leads outside every drive (as the desktop names them, and as a drive path). Each is told
// about by the second start; the running player opens none of them.
TEST_F(DesktopFilesRunning, FilesNoPathMayOpenAreToldAboutAndNeverReachTheRunningPlayer)
{
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[2];
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\links\\back\\slash.qvl", title));
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\links\\b.qvl", title));
  ASSERT_NO_FATAL_FAILURE(MakeDemoLinkFile("C:\\t\\secret.qvl", title));
  const std::string links = HostPath("C:\\links");
  for (const char* odd : {"back\\slash.qvl", "b.qvl..", "b.qvl ", "q?.qvl"})
    std::filesystem::copy_file(HostPath("C:\\links\\b.qvl"), links + "/" + odd);
  OutsideFolder outside;
  std::filesystem::create_symlink(outside.Take("C:\\t\\secret.qvl"), links + "/passwd.qvl");
  struct Case {
    std::string arg;
    const char* told;
  };
  const Case cases[] = {
      {links + "/back\\slash.qvl", "この名前は、Orvaでは使えません"},
      {links + "/b.qvl..", "この名前は、Orvaでは使えません"},
      {links + "/b.qvl ", "この名前は、Orvaでは使えません"},
      {links + "/q?.qvl", "この名前は、Orvaでは使えません"},
      {links + "/pAsswd.qvl", "Orvaから開けない場所にあります"},
      {links + "/passwd.qvl..", "この名前は、Orvaでは使えません"},
      {"C:\\links\\passwd.qvl", "Orvaから開けない場所にあります"},
      {"C:\\links\\PASSWD.qvl. .", "Orvaから開けない場所にあります"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    ModalResponder r;
    r.Expect("", [](FormDriver&) { return mrOk; });
    SecondStart(c.arg);
    EXPECT_TRUE(AnyMessageHas(r, c.told));
    EXPECT_FALSE(F().DataState & dstTitleOpen);
  }
  // The same player still opens a file it may open.
  SecondStart(links + "/b.qvl");
  EXPECT_TRUE(F().DataState & dstTitleOpen);
}

}  // namespace
