#include "foundation/system/DataPath.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/system/ScreenKeyboard.h"
#include "foundation/system/Shortcuts.h"

#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

TEST(SpecialFolders, KnownFoldersWithAndWithoutSeparator)
{
  struct Case {
    int id;
    const char* folder;
  } cases[] = {
      {CSIDL_DESKTOPDIRECTORY, "C:\\Users\\Orva\\Desktop"},
      {CSIDL_COMMON_DESKTOPDIRECTORY, "C:\\Users\\Orva\\Desktop"},
      {CSIDL_PROGRAMS, "C:\\Users\\Orva\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
      {CSIDL_COMMON_STARTUP, "C:\\Users\\Orva\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup"},
      {CSIDL_APPDATA, "C:\\Users\\Orva\\AppData\\Roaming"},
      {CSIDL_COMMON_APPDATA, "C:\\Users\\Orva\\AppData\\Roaming"},
      {CSIDL_PERSONAL, "C:\\Users\\Orva\\Documents"},
      {CSIDL_PROGRAM_FILES_COMMON, "C:\\Program Files\\Common Files"},
      {CSIDL_WINDOWS, "C:\\WINDOWS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Starts with junk so that a call which leaves the output alone, or appends to it, fails the
    // comparison.
    AnsiString path = "junk";
    EXPECT_TRUE(GetSpecialFolder(nullptr, c.id, path));
    EXPECT_EQ(c.folder, path);
    EXPECT_TRUE(GetSpecialFolderPath(nullptr, c.id, path));
    EXPECT_EQ(AnsiString(c.folder) + "\\", path);
  }
  AnsiString path = "junk";
  // An unknown id must also clear the output, not just return false.
  EXPECT_FALSE(GetSpecialFolderPath(nullptr, 0x7777, path));
  EXPECT_EQ("", path);
  EXPECT_EQ("C:\\Users\\Orva\\AppData\\Roaming\\", GetCommonAppDataPath(nullptr));
}

TEST(SpecialFolders, ProgramFolderFromTheProgramFile)
{
  TApplication app;
  TApplication* saved = Application;
  Application = &app;
  app.SetExeName("C:\\Orva\\PlayOv.exe");
  EXPECT_EQ("C:\\Orva\\", GetExeDir());
  EXPECT_EQ("C:\\Orva", GetExeDirNoSlash());
  app.SetExeName("C:\\PlayOv.exe");
  EXPECT_EQ("C:\\", GetExeDir());
  // At a drive root the backslash stays even in the NoSlash form, because "C:" alone would mean
  // the current directory on that drive.
  EXPECT_EQ("C:\\", GetExeDirNoSlash());
  app.SetExeName("C:\\ソ\\PlayOv.exe");  // a folder name ending in the backslash byte
  // ソ is the bytes 83 5C in code page 932, so stripping every trailing 5C instead of one separator
  // would cut the character in half.
  EXPECT_EQ("C:\\ソ", GetExeDirNoSlash());
  Application = saved;
}

class ShortcutTest : public ::testing::Test {
protected:
  TestRoot root;
  TApplication app;
  // Initialized during construction, before SetUp replaces the pointer, so it holds the value
  // TearDown must put back.
  TApplication* saved = Application;
  void SetUp() override
  {
    Application = &app;
    app.SetExeName("C:\\Orva\\PlayOv.exe");
  }
  void TearDown() override { Application = saved; }
  std::string Desktop() { return root.DriveC() + "/Users/Orva/Desktop/"; }
};

TEST_F(ShortcutTest, ShortcutToTheProgramStartsThisProgram)
{
  EXPECT_FALSE(ShortcutExists(CSIDL_DESKTOPDIRECTORY, "プレーヤー・オルバ"));
  ASSERT_TRUE(CreateShortcut("C:\\Orva\\PlayOv.exe", CSIDL_DESKTOPDIRECTORY, "プレーヤー・オルバ", "語学 学習"));
  EXPECT_TRUE(ShortcutExists(CSIDL_DESKTOPDIRECTORY, "プレーヤー・オルバ"));

  // readlink adds no terminator; the zeroed buffer and the size less one supply it.
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  // The target equals the ExeName set in SetUp, so Exec names the running test binary instead of a
  // host path for PlayOv.exe, while Path is still the target's folder, C:\Orva, on the host.
  const std::string expected = "[Desktop Entry]\nVersion=1.0\nType=Application\nName=" + ToUtf8("プレーヤー・オルバ") +
                               "\nComment=" + ToUtf8("語学 学習") + "\nExec=\"" + exe + "\"\nPath=" + root.DriveC() +
                               "/Orva\nTerminal=false\n";
  EXPECT_EQ(expected, ReadHostBytes(Desktop() + ToUtf8("プレーヤー・オルバ") + ".desktop"));

  EXPECT_TRUE(DeleteShortcut(CSIDL_DESKTOPDIRECTORY, "プレーヤー・オルバ"));
  EXPECT_FALSE(HostFileExists(Desktop() + ToUtf8("プレーヤー・オルバ") + ".desktop"));
  EXPECT_TRUE(DeleteShortcut(CSIDL_DESKTOPDIRECTORY, "プレーヤー・オルバ"));  // gone already: done
}

TEST_F(ShortcutTest, ShortcutToADocumentOpensItAndRunsNothing)
{
  ASSERT_TRUE(CreateShortcut("C:\\Orva\\help\\index 1.htm", CSIDL_DESKTOPDIRECTORY, "Help", ""));
  // A document gives a Link entry with a file URL and no Exec line; the space in "index 1.htm"
  // becomes %20.
  EXPECT_EQ("[Desktop Entry]\nVersion=1.0\nType=Link\nName=Help\nURL=file://" + root.DriveC() +
                "/Orva/help/index%201.htm\n",
            ReadHostBytes(Desktop() + "Help.desktop"));
  // A target on no drive cannot be linked.
  EXPECT_FALSE(CreateShortcut("Q:\\x.exe", CSIDL_DESKTOPDIRECTORY, "Q", ""));
  // A refused shortcut must leave no partial file behind.
  EXPECT_FALSE(HostFileExists(Desktop() + "Q.desktop"));
  EXPECT_FALSE(CreateShortcut("C:\\Orva\\PlayOv.exe", 0x7777, "X", ""));
}

TEST_F(ShortcutTest, SubFoldersAreCreatedAndDeletedWithTheirContents)
{
  const AnsiString group = "プレーヤー・オルバ";
  EXPECT_FALSE(SubFolderExists(CSIDL_COMMON_PROGRAMS, group));
  // The group folder does not exist yet, so this call has to create it as well.
  ASSERT_TRUE(CreateShortcutInSubFolder("C:\\Orva\\PlayOv.exe", group, CSIDL_COMMON_PROGRAMS, "Orva", "d"));
  EXPECT_TRUE(SubFolderExists(CSIDL_COMMON_PROGRAMS, group));
  AnsiString programs;
  ASSERT_TRUE(GetSpecialFolderPath(nullptr, CSIDL_COMMON_PROGRAMS, programs));
  const AnsiString note = programs + group + "\\deep\\note.txt";
  ASSERT_TRUE(ForceDirectories(programs + group + "\\deep"));
  ASSERT_TRUE(WriteFileAtomic(note, "x"));
  // A read-only file two levels down makes the delete prove that it recurses and gets past the
  // attribute.
  ASSERT_EQ(0, FileSetAttr(note, faReadOnly));
  EXPECT_TRUE(DeleteSubFolder(CSIDL_COMMON_PROGRAMS, group));
  EXPECT_FALSE(SubFolderExists(CSIDL_COMMON_PROGRAMS, group));
  // Only the group goes; the Programs folder holding it must survive.
  EXPECT_TRUE(DirectoryExists(programs));
}

TEST(ScreenKeyboard, ReportsThatTheSystemHasNone)
{
  std::vector<AnsiString> shown;
  // The hook collects messages in a local vector by reference, so the old hook has to return
  // before the test ends.
  TPlainMessageHook old = SetPlainMessageHook([&](const AnsiString& text) { shown.push_back(text); });
  ShowScreenKeyboard(nullptr);
  SetPlainMessageHook(old);
  EXPECT_EQ((std::vector<AnsiString>{"システムにスクリーン キーボードがありません"}), shown);
}

}  // namespace
