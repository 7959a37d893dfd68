/*
 * Checks how disc names become title folders and web paths, how drives and virtual discs report
 * their volumes, and how a file extension is tied to a program. The fixture provides a test root
 * with drives added by letter and puts its own object into the global Application, whose exe name
 * tells where the program runs. The association tests build on that fixture. They read each
 * registration back from both the registry and the host's desktop files, because one call writes
 * to both.
 */
#include "titledata/program/PlayFAssoc.h"
#include "titledata/program/PlayFDiscs.h"

#include "platform/classes/Registry.h"
#include "platform/fs/Drives.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order of the members matters: drives is built from root, so root must be declared first, and
// it is then also destroyed last.
class DiscsTest : public ::testing::Test {
protected:
  TestRoot root;
  TestDrives drives{root};
  TApplication app;
  // Taken while the fixture is constructed, before SetUp replaces the pointer.
  TApplication* saved = Application;
  void SetUp() override
  {
    Application = &app;
    app.SetExeName("C:\\Orva\\PlayOv.exe");
  }
  // Without this the global pointer would still refer to app after the fixture is destroyed.
  void TearDown() override { Application = saved; }
};

TEST_F(DiscsTest, DiscFoldersByName)
{
  // A name starting with a letter gets a level for that letter, so Abc12 lands in titles\A\Abc12.
  // An empty sub means the name is refused; sep is used between all levels.
  struct Case {
    AnsiString name;
    char sep;
    AnsiString sub;
  } cases[] = {
      {"Abc12", '\\', "titles\\A\\Abc12"},
      {"abc12", '\\', "titles\\a\\abc12"},  // the letter level keeps the letter's case
      {"12345", '\\', "titles\\12345"},     // no letter level for a digit
      {"\x83\x5c\x83\x74\x83\x67", '\\', "titles\\\x83\x5c\x83\x74\x83\x67"},  // ソフト: trail byte 5C is no separator
      {"Abc", '/', "titles/A/Abc"},
      {"", '\\', ""},
      // Names from discs become folders: nothing may climb out of "titles" or fail to be made.
      {"..", '\\', ""},
      {"A\\..\\..\\x", '\\', ""},
      {"a/b", '\\', ""},
      {"C:x", '\\', ""},
      {"Disc. ", '\\', "titles\\D\\Disc"},  // trailing dots and blanks dropped as Windows drops them
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.sub, DiscSubPath(c.name, c.sep)) << c.name;

  // The path form has no closing backslash, the folder form has one.
  EXPECT_EQ("C:\\Orva\\titles\\Q\\Q0001", DiscTitlesPath("C:\\Orva\\", "Q0001"));
  EXPECT_EQ("C:\\Orva\\titles\\Q\\Q0001\\", DiscTitlesFolder("C:\\Orva\\", "Q0001"));
  // A refused or empty name gives an empty result, not the bare base folder, so a caller cannot
  // take the base itself for a disc's folder.
  EXPECT_EQ("", DiscTitlesPath("C:\\Orva\\", ""));
  EXPECT_EQ("", DiscTitlesFolder("C:\\Orva\\", ".."));
  // The web form uses slashes throughout and adds hp below the disc's folder.
  EXPECT_EQ("http://example.org/titles/Q/Q0001/hp", DiscWebPagePath("http://example.org/", "Q0001"));
  EXPECT_EQ("", DiscWebPagePath("http://example.org/", ""));
}

TEST_F(DiscsTest, VolumesOfDrivesAndDiscs)
{
  // The serial number is above 2147483647 on purpose: printed as a signed 32-bit number it would
  // come out as -294967296.
  drives.AddCdrom('Q', "Audio CD", 4000000000u);
  drives.AddCdrom('R', "Empty", 7, /*ready*/ false);
  int type = 0;
  AnsiString label, serial, maxLen;
  EXPECT_TRUE(GetVolumeInfo("Q:\\", type, label, serial, maxLen));
  EXPECT_EQ(DRIVE_CDROM, type);
  EXPECT_EQ("Audio CD", label);
  EXPECT_EQ("4000000000", serial);  // unsigned decimal
  EXPECT_FALSE(maxLen.empty());
  // The variables still hold the values of Q: here, so the checks below show that a failing call
  // empties label and serial.
  EXPECT_FALSE(GetVolumeInfo("R:\\", type, label, serial, maxLen));
  EXPECT_EQ(DRIVE_CDROM, type);  // the type is set even without a medium
  EXPECT_EQ("", label);
  EXPECT_EQ("", serial);
  EXPECT_EQ("4000000000", VolumeSerialOf("Q:\\"));
  EXPECT_EQ("", VolumeSerialOf("R:\\"));

  EXPECT_TRUE(GetCDVolumeLabel("Q:\\", label));
  EXPECT_EQ("Audio CD", label);

  // The file is written through the host's path and looked up through its C: path below.
  WriteHostBytes(root.DriveC() + "/vcd/a/vcd.ini", "[system]\r\n");
  // The second argument selects the kind of disc. Kind 3 gives the fixed label VirtualCD and no
  // serial, provided the vcd.ini exists: folder a succeeds, folder b fails.
  EXPECT_TRUE(GetDiscVolumeInfo("C:\\vcd\\a\\vcd.ini", 3, label, serial, maxLen));
  EXPECT_EQ("VirtualCD", label);
  EXPECT_EQ("", serial);
  EXPECT_FALSE(GetDiscVolumeInfo("C:\\vcd\\b\\vcd.ini", 3, label, serial, maxLen));
  EXPECT_TRUE(GetDiscVolumeInfo("C:\\vcd\\a\\vcd.ini", 4, label, serial, maxLen));
  EXPECT_EQ("RemoteDrive", label);
  // Kind 2 fails although Q: holds a readable disc, and the label left by the previous call is
  // emptied.
  EXPECT_FALSE(GetDiscVolumeInfo("Q:\\", 2, label, serial, maxLen));
  EXPECT_EQ("", label);
}

TEST_F(DiscsTest, DriveChecks)
{
  // One drive of several kinds, and F: without a medium, so that readiness and kind can be told
  // apart.
  drives.AddCdrom('Q', "Quodisc", 1);
  drives.AddRemovable('E', "STICK", 2);
  drives.AddRemote('N');
  drives.AddRemovable('F', "OUT", 3, /*ready*/ false);
  EXPECT_TRUE(DriveIsReady("C"));
  EXPECT_FALSE(DriveIsReady("c"));  // only upper-case letters count
  EXPECT_FALSE(DriveIsReady("F"));
  EXPECT_FALSE(DriveIsReady("Z"));
  EXPECT_FALSE(DriveIsReady(""));

  // Unlike DriveIsReady, this check takes a lower-case letter. It needs letter and colon, so a
  // bare C and a server path fail.
  EXPECT_TRUE(IsLocalDrivePath("c:\\orva"));
  EXPECT_TRUE(IsLocalDrivePath("E:"));
  // A network drive counts as local here; among the existing drives tried, the CD-ROM is the one
  // refused.
  EXPECT_TRUE(IsLocalDrivePath("N:\\x"));
  EXPECT_FALSE(IsLocalDrivePath("Q:\\"));  // a CD-ROM is not local
  EXPECT_FALSE(IsLocalDrivePath("Z:\\"));
  EXPECT_FALSE(IsLocalDrivePath("\\\\server\\share"));
  EXPECT_FALSE(IsLocalDrivePath("C"));

  EXPECT_FALSE(ExeOnCDROM());
  // ExeOnCDROM follows the current exe name: moving the program from C: to Q: changes the answer.
  app.SetExeName("Q:\\PlayOv.exe");
  EXPECT_TRUE(ExeOnCDROM());

  // The free share is reported as 100, so a limit of 20 is not undercut while 101 is.
  EXPECT_EQ(100, GetFreeSystemResources(0));
  EXPECT_FALSE(SystemResourcesLow(20));
  EXPECT_TRUE(SystemResourcesLow(101));
}

class AssocTest : public DiscsTest {
protected:
  std::string Home() const { return root.HomeFolders(); }
  AnsiString Default(const AnsiString& key)
  {
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    return reg.OpenKey("\\" + key, false) ? reg.ReadString("") : AnsiString("<none>");
  }
};

TEST_F(AssocTest, AssociationInTheClassesRootKeepsOtherKeys)
{
  // The class name is the extension without its dot, followed by _auto_file; the program plays no
  // part in it.
  EXPECT_EQ("qvz_auto_file", AutoFileClassName(".qvz"));
  EXPECT_EQ("qvl_auto_file", AutoFileClassName(".qvl"));
  {
    // The block ends the life of this registry object, and so closes its key, before the
    // registration works on the same keys.
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKey("\\.qvz", true));
    reg.WriteString("Content Type", "application/x-qvz");
    ASSERT_TRUE(reg.OpenKey("\\.qvz\\OpenWithList\\Other", true));
  }
  ASSERT_TRUE(RegisterFileExtension("C:\\Orva\\PlayOv.exe", ".qvz"));
  EXPECT_EQ("qvz_auto_file", Default(".qvz"));
  EXPECT_EQ("PlayOvﾌｧｲﾙ", Default("qvz_auto_file"));
  // The quotes around %1 keep a file path with blanks together as one argument.
  EXPECT_EQ("C:\\Orva\\PlayOv.exe \"%1\"", Default("qvz_auto_file\\shell\\open\\command"));
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKey("\\.qvz", false));
  // The value and the sub-key made beforehand are still there: registering changes the default
  // value of .qvz and does not rebuild the key.
  EXPECT_EQ("application/x-qvz", reg.ReadString("Content Type"));
  EXPECT_TRUE(reg.KeyExists("\\.qvz\\OpenWithList\\Other"));
}

TEST_F(AssocTest, ForeignAssociationIsTakenOnlyWhenAsked)
{
  {
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKey("\\.qvl", true));
    reg.WriteString("", "Other.Document");
  }
  // The extension already belongs to another class, so nothing is changed and false tells the
  // caller so. Force below takes it over.
  EXPECT_FALSE(RegisterFileExtension("C:\\Orva\\Vondel.exe", ".qvl"));
  EXPECT_EQ("Other.Document", Default(".qvl"));
  EXPECT_TRUE(RegisterFileExtension("C:\\Orva\\Vondel.exe", ".qvl", /*Force*/ true));
  EXPECT_EQ("qvl_auto_file", Default(".qvl"));
  EXPECT_EQ("C:\\Orva\\Vondel.exe \"%1\"", Default("qvl_auto_file\\shell\\open\\command"));
  // A sibling program cannot run here: no host entry names it.
  EXPECT_FALSE(HostFileExists(Home() + "/applications/orva-qvl.desktop"));
}

TEST_F(AssocTest, AnotherProgramsCommandIsNotReportedAsDone)
{
  const AnsiString command = "qvz_auto_file\\shell\\open\\command";
  ASSERT_TRUE(RegisterFileExtension("C:\\Orva\\PlayOv.exe", ".qvz"));
  struct Case {
    const char* program;
    bool registered;
  };
  const Case cases[] = {
      {"C:\\Orva\\PlayOv.exe", true},   // again: already in place
      {"c:\\orva\\playov.exe", true},   // the same program, spelt otherwise
      {"C:\\Orva\\Vondel.exe", false},  // a second program of the same extension
      {"D:\\Moved\\PlayOv.exe", false}, // the program from another folder
  };
  for (const Case& c : cases) {
    // The class name depends on the extension alone, so .qvz names the right class even when its
    // command starts another program. The command itself has to be compared, without regard to
    // case.
    EXPECT_EQ(c.registered, RegisterFileExtension(c.program, ".qvz")) << c.program;
    // Refused or not, the first program's command stays, so no case influences the next one.
    EXPECT_EQ("C:\\Orva\\PlayOv.exe \"%1\"", Default(command)) << c.program;
    EXPECT_EQ("qvz_auto_file", Default(".qvz"));
    EXPECT_EQ("PlayOvﾌｧｲﾙ", Default("qvz_auto_file"));
  }
  EXPECT_TRUE(RegisterFileExtension("D:\\Moved\\PlayOv.exe", ".qvz", /*Force*/ true));
  EXPECT_EQ("D:\\Moved\\PlayOv.exe \"%1\"", Default(command));
}

TEST_F(AssocTest, HostEntriesForTheProgramAreMadeWhenMissing)
{
  const std::string list = Home() + "/mimeapps.list";
  // The list already has a default and a second section, which shows whether adding an entry
  // disturbs either.
  WriteHostBytes(list, "[Default Applications]\ntext/plain=editor.desktop;\n\n[Added Associations]\nx/y=z.desktop;\n");
  ASSERT_TRUE(RegisterFileExtension("C:\\Orva\\PlayOv.exe", ".qvz"));

  const std::string entry = ReadHostBytes(Home() + "/applications/orva-qvz.desktop");
  EXPECT_NE(std::string::npos, entry.find("MimeType=application/x-orva-qvz;\n")) << entry;
  // The program in double quotes, the file as its one argument.
  const size_t exec = entry.find("Exec=\"");
  // The next search starts at this position, so the test must stop here if it was not found.
  ASSERT_NE(std::string::npos, exec) << entry;
  EXPECT_NE(std::string::npos, entry.find("\" %f\n", exec)) << entry;

  const std::string package = ReadHostBytes(Home() + "/mime/packages/orva-qvz.xml");
  EXPECT_NE(std::string::npos, package.find("<mime-type type=\"application/x-orva-qvz\">")) << package;
  EXPECT_NE(std::string::npos, package.find("<glob pattern=\"*.qvz\"/>")) << package;
  // The package is UTF-8, so the name is converted before it is looked for.
  EXPECT_NE(std::string::npos, package.find(ToUtf8("PlayOvﾌｧｲﾙ"))) << package;

  // The new default goes directly below its section heading; the other lines keep their text and
  // order.
  EXPECT_EQ("[Default Applications]\napplication/x-orva-qvz=orva-qvz.desktop;\ntext/plain=editor.desktop;\n\n"
            "[Added Associations]\nx/y=z.desktop;\n",
            ReadHostBytes(list));

  // An entry the user changed stays, and so does the user's own default, unless asked for.
  WriteHostBytes(Home() + "/applications/orva-qvz.desktop", "mine");
  WriteHostBytes(list, "[Default Applications]\napplication/x-orva-qvz=other.desktop;\n");
  ASSERT_TRUE(RegisterFileExtension("C:\\Orva\\PlayOv.exe", ".qvz"));
  EXPECT_EQ("mine", ReadHostBytes(Home() + "/applications/orva-qvz.desktop"));
  EXPECT_EQ("[Default Applications]\napplication/x-orva-qvz=other.desktop;\n", ReadHostBytes(list));
  // Force renews the desktop entry, but the default in mimeapps.list stays with other.desktop even
  // then.
  ASSERT_TRUE(RegisterFileExtension("C:\\Orva\\PlayOv.exe", ".qvz", /*Force*/ true));
  EXPECT_NE("mine", ReadHostBytes(Home() + "/applications/orva-qvz.desktop"));
  EXPECT_EQ("[Default Applications]\napplication/x-orva-qvz=other.desktop;\n", ReadHostBytes(list));
}

}  // namespace
