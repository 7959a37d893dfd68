#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "support/Mutations.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace {

TEST(HostPath, NamesAreFoundWithoutCaseAndKeepTheirSpellingOnDisk)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/Orva/Titles/Lesson One.QVC", "x");
  EXPECT_EQ(HostPath("c:\\orva\\titles\\lesson one.qvc"), root.DriveC() + "/Orva/Titles/Lesson One.QVC");
  // Missing parts are appended as given, after the existing ones are matched.
  EXPECT_EQ(HostPath("C:\\ORVA\\new\\File.txt"), root.DriveC() + "/Orva/new/File.txt");
  TResolvedPath r;
  ASSERT_EQ(ResolvePath("c:\\orva\\TITLES\\lesson one.qvc", r), 0);
  EXPECT_EQ(r.Full, "C:\\Orva\\Titles\\Lesson One.QVC");
  EXPECT_TRUE(r.Exists);
}

TEST(HostPath, DoubleByteNamesEndingInBackslashByteStayWhole)
{
  TestRoot root;
  // "ソフト" and "表" both hold the byte 0x5C as a trail byte.
  const std::string soft = ToUtf8("ソフト"), table = ToUtf8("表");
  WriteHostBytes(root.DriveC() + "/" + soft + "/" + table + ".txt", "data");
  EXPECT_EQ(HostPath("C:\\ソフト\\表.txt"), root.DriveC() + "/" + soft + "/" + table + ".txt");
  EXPECT_TRUE(FileExists("C:\\ソフト\\表.txt"));
  EXPECT_TRUE(DirectoryExists("C:\\ソフト"));
  EXPECT_TRUE(DirectoryExists("C:\\ソフト\\"));
  // ポ ends in 0x7C, the code of "|": a trail byte is no forbidden character.
  ASSERT_TRUE(WriteFileAtomic("C:\\ポ.txt", "p"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/" + ToUtf8("ポ") + ".txt"), "p");
}

TEST(HostPath, BadInputNeverLeavesTheDriveFolder)
{
  TestRoot root;
  WriteHostBytes(root.Host() + "/secret.txt", "outside");
  struct { const char* path; const char* host; } inside[] = {
    {"C:\\..\\secret.txt", "/secret.txt"},
    {"C:\\a\\..\\..\\..\\secret.txt", "/secret.txt"},
    {"C:/../../secret.txt", "/secret.txt"},
    {"C:\\...\\secret.txt", "/secret.txt"},
    {"C:\\a. .\\b", "/a/b"},
  };
  for (auto& c : inside)
    EXPECT_EQ(HostPath(c.path), root.DriveC() + c.host) << c.path;
  EXPECT_FALSE(FileExists("C:\\..\\secret.txt"));

  struct { const char* path; int error; } refused[] = {
    {"C:\\a?b", ERROR_INVALID_NAME},  {"C:\\a*", ERROR_INVALID_NAME}, {"C:\\a:b", ERROR_INVALID_NAME},
    {"C:\\a|b\\c", ERROR_INVALID_NAME}, {"C:\\a\"b", ERROR_INVALID_NAME}, {"C:\\a\x01", ERROR_INVALID_NAME},
    {"Q:\\x", ERROR_PATH_NOT_FOUND},  {"\\\\server\\share\\x", ERROR_PATH_NOT_FOUND}, {"", ERROR_PATH_NOT_FOUND},
    {"C:\\\x83", ERROR_INVALID_NAME},   // a lone lead byte has no host spelling
  };
  for (auto& c : refused) {
    TResolvedPath r;
    EXPECT_EQ(ResolvePath(c.path, r), c.error) << c.path;
    EXPECT_EQ(HostPath(c.path), "") << c.path;
    EXPECT_FALSE(FileExists(c.path));
  }
}

TEST(HostPath, OtherDrivesAndDrivesWithoutMedium)
{
  TestRoot root;
  TestDrives drives(root);
  std::string d = drives.AddRemovable('D', "STICK", 7);
  drives.AddCdrom('E', "Audio CD", 9, false);
  WriteHostBytes(d + "/Data/a.txt", "a");
  EXPECT_EQ(HostPath("d:\\data\\A.TXT"), d + "/Data/a.txt");
  EXPECT_EQ(HostPath("E:\\x"), "");
  EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
  drives.Eject('D');
  EXPECT_FALSE(FileExists("D:\\Data\\a.txt"));
  EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
  drives.Insert('D', "STICK", 7);
  EXPECT_TRUE(FileExists("D:\\Data\\a.txt"));
}

TEST(HostPath, CurrentDirectoryIsKeptInTheLayer)
{
  TestRoot root;
  std::filesystem::create_directories(root.DriveC() + "/Orva/Help");
  const std::string processDir = std::filesystem::current_path().string();
  EXPECT_TRUE(SetCurrentDir("c:\\orva"));
  EXPECT_EQ(GetCurrentDir(), "C:\\Orva");
  EXPECT_EQ(std::filesystem::current_path().string(), processDir);
  EXPECT_EQ(HostPath("help\\x.htm"), root.DriveC() + "/Orva/Help/x.htm");
  EXPECT_EQ(ExpandFileName("..\\a"), "C:\\a");
  EXPECT_EQ(ExpandFileName("C:b"), "C:\\Orva\\b");
  EXPECT_FALSE(SetCurrentDir("C:\\missing"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetCurrentDir(), "C:\\Orva");
}

TEST(HostPath, HostPathsOfDropsBecomeDrivePaths)
{
  TestRoot root;
  TestDrives drives(root);
  std::string d = drives.AddFixed('D');
  WriteHostBytes(root.DriveC() + "/Orva/" + ToUtf8("表") + ".txt", "x");
  EXPECT_EQ(DrivePathOfHost(root.DriveC() + "/Orva/" + ToUtf8("表") + ".txt"), "C:\\Orva\\表.txt");
  EXPECT_EQ(DrivePathOfHost(root.DriveC()), "C:\\");
  EXPECT_EQ(DrivePathOfHost(d + "/new/file.wav"), "D:\\new\\file.wav");
  EXPECT_EQ(DrivePathOfHost(root.Host() + "/elsewhere.txt"), "");
  EXPECT_EQ(DrivePathOfHost("/etc/passwd"), "");
}

// Host names that no drive path can spell: a drive path made of one would reach another file
// ("a.." is "a", "back\slash" the file "slash" in "back", "..." the folder itself) or none. They
// are left out of listings and have no drive path, and the name is told; the files beside them
// stay as they are.
TEST(HostPath, HostNamesNoDrivePathCanSpellAreLeftOutAndHaveNoDrivePath)
{
  TestRoot root;
  const std::string drop = root.DriveC() + "/drop";
  for (const char* decoy : {"a", "b", "back/slash.qvl", "ok.qvl"})
    WriteHostBytes(drop + "/" + decoy, "decoy");
  const std::vector<std::string> bad = {"q?.qvl", "back\\slash.qvl", "a..",   "b ",    "b. .",
                                        "c:d",    "g|h",            "<i>",   "j\"k",  "l*m",
                                        "e\x01" "f", "tab\tname"};
  for (const std::string& name : bad)
    WriteHostBytes(drop + "/" + name, "odd");
  std::filesystem::create_directory(drop + "/...");
  WriteHostBytes(drop + "/.../in.qvl", "inside");
  EXPECT_EQ(ListFolder("C:\\drop", "*.*", faAnyFile),
            (std::vector<AnsiString>{"a", "b", "back", "ok.qvl"}));
  for (std::string name : bad) {
    SCOPED_TRACE(name);
    std::string unspelled = "stale";
    EXPECT_EQ("", DrivePathOfHost(drop + "/" + name, &unspelled));
    EXPECT_EQ(name, unspelled);
  }
  std::string unspelled;
  EXPECT_EQ("", DrivePathOfHost(drop + "/.../in.qvl", &unspelled));
  EXPECT_EQ("...", unspelled);
  EXPECT_EQ("C:\\drop\\back\\slash.qvl", DrivePathOfHost(drop + "/back/slash.qvl", &unspelled));
  EXPECT_EQ("", unspelled);
  // The files whose names the odd ones would have reached are untouched.
  EXPECT_EQ("decoy", ReadHostBytes(drop + "/a"));
  EXPECT_EQ("decoy", ReadHostBytes(drop + "/back/slash.qvl"));
}

// A drive path judged as it is opened: without regard to case, dots and blanks dropped from the
// ends of its names, links followed to the file's real place.
TEST(HostPath, APathLeadsOutsideTheDrivesByWhereItsLinksReallyGo)
{
  TestRoot root;
  const std::string outside = root.Host() + "/outside";
  WriteHostBytes(outside + "/secret.qvl", "secret");
  const std::string drop = root.DriveC() + "/drop";
  WriteHostBytes(drop + "/own.qvl", "own");
  std::filesystem::create_symlink(outside + "/secret.qvl", drop + "/passwd.qvl");
  std::filesystem::create_directory_symlink(outside, drop + "/ext");
  std::filesystem::create_symlink(drop + "/own.qvl", drop + "/near.qvl");
  const std::pair<AnsiString, bool> cases[] = {
      {"C:\\drop\\passwd.qvl", true},  {"C:\\drop\\pAsswd.qvl", true},
      {"C:\\drop\\passwd.qvl..", true}, {"c:\\DROP\\Passwd.QVL. .", true},
      {"C:\\drop\\ext\\secret.qvl", true}, {"C:\\drop\\EXT.\\secret.qvl", true},
      {"C:\\drop\\ext", true},
      {"C:\\drop\\own.qvl", false},     {"C:\\drop\\near.qvl", false},
      {"C:\\drop\\Near.qvl.", false},   {"C:\\drop\\none.qvl", false},
      {"C:\\drop", false},
  };
  for (const auto& [path, leads] : cases)
    EXPECT_EQ(leads, OpensOutsideDrives(path)) << path;
}

TEST(HostPath, AHostPathOfManyNamesCostsNoMoreThanItsLength)
{
  TestRoot root;
  std::string many = root.DriveC();
  for (int i = 0; i < 200000; ++i)
    many += "/x";
  RunBounds run;
  run.Start();
  // Longer than the host allows: nothing the host could open.
  EXPECT_EQ(DrivePathOfHost(many), "");
  EXPECT_TRUE(run.Within(many.size(), 64, 0)) << run.Ms() << " ms";
  // Up to the limit the path is mapped, existing or not.
  std::string near = root.DriveC();
  AnsiString drive = "C:";
  while (near.size() + 2 < PATH_MAX - 1) {
    near += "/x";
    drive += "\\x";
  }
  EXPECT_EQ(DrivePathOfHost(near), drive);
}

} // namespace
