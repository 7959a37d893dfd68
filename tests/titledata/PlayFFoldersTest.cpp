/*
 * Checks where the program keeps its data and settings, which virtual discs it lists, and how file
 * paths are turned into relative ones and back. The folder tests set the exe name in a replaced
 * global Application and add drives of several kinds, because the data folder depends on the drive
 * the program runs from. The path tests need no fixture, since they work on the text of the paths
 * alone.
 */
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/UserName.h"
#include "platform/text/StrFuncs.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// root stands before drives, which is built from it. The old Application pointer is saved at
// construction and put back in TearDown, before app is destroyed.
class FoldersTest : public ::testing::Test {
protected:
  TestRoot root;
  TestDrives drives{root};
  TApplication app;
  TApplication* saved = Application;
  void SetUp() override
  {
    Application = &app;
    app.SetExeName("C:\\Orva\\PlayOv.exe");
  }
  void TearDown() override { Application = saved; }
};

TEST_F(FoldersTest, ProgramAndApplicationDataFolders)
{
  // Names ending in Dir give a closing backslash, names ending in Folder do not, so a file name
  // may be appended directly to the first kind.
  EXPECT_EQ("C:\\Orva\\", ExeDir());
  EXPECT_EQ("C:\\Orva", ExeFolder());
  EXPECT_EQ("C:\\Orva\\help\\", HelpDir());
  EXPECT_EQ("C:\\Users\\Orva\\AppData\\Roaming", AppDataFolder());
  EXPECT_EQ("C:\\Users\\Orva\\AppData\\Roaming\\", AppDataDir());
  EXPECT_EQ("C:\\Users\\Orva\\AppData\\Roaming\\orva\\player", AppDataProductFolder());
  AnsiString desktop;
  EXPECT_TRUE(SpecialFolderPath(nullptr, 0x0010, desktop));
  EXPECT_EQ("C:\\Users\\Orva\\Desktop", desktop);
  // An unknown folder number fails and empties the variable, which still held the desktop's path.
  EXPECT_FALSE(SpecialFolderPath(nullptr, 0x7777, desktop));
  EXPECT_EQ("", desktop);
}

TEST_F(FoldersTest, DataFolderDependsOnTheProgramsDrive)
{
  drives.AddFixed('D');
  drives.AddRemovable('E', "STICK", 1);
  drives.AddCdrom('Q', "Quodisc", 2);
  drives.AddRemote('N');
  // Expected wherever the program's own drive is not used: the application data drive itself, a
  // CD-ROM, a network drive or a drive that does not exist.
  const AnsiString appData = "C:\\Users\\Orva\\AppData\\Roaming\\orva\\player";
  struct Case {
    const char* exe;
    AnsiString folder;
  } cases[] = {
      {"C:\\Orva\\PlayOv.exe", appData},       // the drive of the application data
      {"D:\\Orva\\PlayOv.exe", "D:\\Orva"},    // another fixed drive
      {"E:\\PlayOv.exe", "E:\\"},              // a removable drive's root
      {"Q:\\Orva\\PlayOv.exe", appData},       // CD-ROM
      {"N:\\Orva\\PlayOv.exe", appData},       // network
      {"X:\\Orva\\PlayOv.exe", appData},       // no such drive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    app.SetExeName(c.exe);
    // The folder is worked out from the current exe name on each call; a remembered result would
    // fail from the second drive on.
    EXPECT_EQ(c.folder, DataFolder());
  }
  app.SetExeName("E:\\PlayOv.exe");
  EXPECT_EQ("E:\\", DataDir());
  app.SetExeName("D:\\Orva\\PlayOv.exe");
  EXPECT_EQ("D:\\Orva\\", DataDir());
}

TEST_F(FoldersTest, PlayIniIsReadAndWrittenOnlyWhenItExists)
{
  const AnsiString ini = DataDir() + "Play.ini";
  // Writing without an existing Play.ini is silently dropped and does not create the file.
  WritePlayIni("Orva", "Key", "v");
  EXPECT_FALSE(FileExists(ini));
  EXPECT_EQ("", ReadPlayIni("Orva", "Key", "default"));  // no file: empty, not the default
  ASSERT_TRUE(ForceDirectories(DataFolder()));
  ASSERT_TRUE(WriteFileAtomic(ini, "[Orva]\r\nOther=1\r\n"));
  // Now the file exists but the key does not, and this is the case in which the default is
  // returned.
  EXPECT_EQ("default", ReadPlayIni("Orva", "Key", "default"));
  WritePlayIni("Orva", "Key", "値");
  // Section and key are found without regard to case, and the Japanese value comes back unchanged.
  EXPECT_EQ("値", ReadPlayIni("orva", "key", "default"));
}

TEST_F(FoldersTest, VirtualCDsAreListedParentsFirst)
{
  const std::string vcd = root.DriveC() + "/Orva/vcd";
  // A folder is listed as a disc when it holds both files; their contents may be empty.
  auto disc = [&](const std::string& folder) {
    WriteHostBytes(vcd + folder + "/vcd.ini", "");
    WriteHostBytes(vcd + folder + "/contents.dat", "");
  };
  // The vcd folder can be a disc itself and is then listed as an empty name.
  disc("");
  disc("/b");
  disc("/b/inner");
  WriteHostBytes(vcd + "/a/vcd.ini", "");  // no contents.dat: not listed, but walked
  disc("/a/deep");
  // The host's file name is given as UTF-8 bytes; the list returns it as ordinary text.
  disc("/" + std::string("\xE8\x8B\xB1\xE8\xAA\x9E"));  // 英語
  // Links lead nowhere new: one up the tree, one to a disc outside the folder.
  std::filesystem::create_directory_symlink("..", vcd + "/b/up");
  // This is a complete disc, so its absence from the list shows that the link c was not followed,
  // not that a file was lacking.
  disc("/../elsewhere");
  std::filesystem::create_directory_symlink(vcd + "/../elsewhere", vcd + "/c");
  TStringList list;
  // The entry must survive: discs are appended and the list is not cleared.
  list.Add("kept");
  ListVirtualCDFolders(&list);
  std::vector<AnsiString> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list[i]);
  // Each parent stands before its inner discs. \a is absent for want of contents.dat, yet \a\deep
  // below it is found.
  EXPECT_EQ((std::vector<AnsiString>{"kept", "", "\\a\\deep", "\\b", "\\b\\inner", "\\英語"}), names);
}

TEST(PlayFolders, VirtualCDCodePathAndUserName)
{
  // A code of nine characters gets a leading level made of its first six; codes of eight or ten
  // stay as they are.
  EXPECT_EQ("ABCDEF\\ABCDEFGHI", VirtualCDCodePath("ABCDEFGHI", '\\'));
  EXPECT_EQ("ABCDEF_ABCDEFGHI", VirtualCDCodePath("ABCDEFGHI", '_'));
  EXPECT_EQ("ABCDEFGH", VirtualCDCodePath("ABCDEFGH", '\\'));
  EXPECT_EQ("ABCDEFGHIJ", VirtualCDCodePath("ABCDEFGHIJ", '\\'));
  AnsiString user;
  // When the system gives no user name, UnKnown takes its place, so the result is not empty.
  EXPECT_EQ(GetUserName(user) ? user : AnsiString("UnKnown"), WindowsUserName());
  EXPECT_FALSE(WindowsUserName().empty());
}

TEST(PlayPaths, AbsoluteFromStored)
{
  struct Case {
    const char* path;
    const char* base;
    const char* result;
  } cases[] = {
      {"..\\..\\x.qvc", "C:\\a\\b\\c\\", "C:\\a\\x.qvc"},
      {"..\\x.qvc", "C:\\a\\b", "C:\\a\\x.qvc"},
      {"sub\\x.qvc", "C:\\a\\", "C:\\a\\sub\\x.qvc"},
      {"sub\\x.qvc", "C:\\a\\\\", "C:\\a\\sub\\x.qvc"},
      {"D:\\x.qvc", "C:\\a\\", "D:\\x.qvc"},
      {"..\\ソ\\x.qvc", "C:\\表\\ソ\\", "C:\\表\\ソ\\x.qvc"},  // names ending in the backslash byte
      {"..\\x.qvc", "C:\\a\\", "C:\\x.qvc"},
      // Climbing above the drive's root is not followed.
      {"..\\..\\x.qvc", "C:\\a\\", ""},
      {"..\\x.qvc", "C:\\", ""},
      {"..\\..\\x.qvc", "\\\\server\\share\\a\\", ""},
      {"..\\x.qvc", "\\\\server\\share\\a\\", "\\\\server\\share\\x.qvc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " | " + c.base);
    EXPECT_EQ(c.result, AbsolutePathFrom(c.path, c.base));
  }
}

TEST(PlayPaths, RelativeToBaseAndStrippedBase)
{
  struct Case {
    const char* file;
    const char* base;
    const char* result;
  } cases[] = {
      {"C:\\a\\b\\x.qvc", "C:\\a\\", "b\\x.qvc"},
      {"C:\\a\\b\\x.qvc", "c:\\A", "b\\x.qvc"},
      {"C:\\a\\x.qvc", "C:\\a\\b\\c\\", "..\\..\\x.qvc"},
      {"C:\\d\\e\\x.qvc", "C:\\a\\b\\", "..\\..\\d\\e\\x.qvc"},
      {"D:\\a\\x.qvc", "C:\\a\\", "D:\\a\\x.qvc"},
      {"C:\\表\\ソ\\x.qvc", "C:\\表\\", "ソ\\x.qvc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " | " + c.base);
    EXPECT_EQ(c.result, RelativePathTo(c.file, c.base));
    // A colon in second place marks a full path, which has nothing to be turned back.
    if (c.result[1] != ':') {
      // Compared without regard to case, because a base such as c:\A passes its own spelling on to
      // the result.
      EXPECT_TRUE(SameText(c.file, AbsolutePathFrom(c.result, c.base)));  // and back
    }
  }
  EXPECT_EQ("b.txt", StripBaseFolder("C:\\A\\b.txt", "c:\\a\\"));
  // A file outside the base is returned unchanged.
  EXPECT_EQ("D:\\A\\b.txt", StripBaseFolder("D:\\A\\b.txt", "c:\\a\\"));
  EXPECT_EQ(256u, StripBaseFolder("C:\\" + std::string(300, 'x'), "C:\\").size());
}

}  // namespace
