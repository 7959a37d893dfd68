/*
 * Checks where special folders lie, both as drive paths and on the host. User folders such as the
 * desktop appear under C: but are kept in the home folders, while data folders are real folders
 * inside drive_c. The tests get a path from SpecialFolderPath, write or create something through
 * it, and look for the result by host path.
 */
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecialFolders, UserFoldersAreTheXdgFoldersSeenOnC)
{
  TestRoot root;
  AnsiString desktop;
  ASSERT_TRUE(SpecialFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY, desktop));
  // The first nine characters are exactly "C:\Users\"; the part between them and "Desktop" is left
  // open.
  EXPECT_EQ(desktop.compare(0, 9, "C:\\Users\\"), 0) << desktop;
  EXPECT_EQ(ExtractFileName(desktop), "Desktop");
  ASSERT_TRUE(WriteFileAtomic(desktop + "\\Orva.desktop", "[Desktop Entry]\n"));
  EXPECT_EQ(ReadHostBytes(root.HomeFolders() + "/Desktop/Orva.desktop"), "[Desktop Entry]\n");
  // The mapped folder is a root of its own: ".." leads back into drive_c, never into the home.
  const std::string up = HostPath(desktop + "\\..\\x");
  EXPECT_EQ(up, HostPath(ExtractFileDir(desktop) + "\\x"));
  // The added slash matters: without it, a sibling folder whose name merely starts like drive_c
  // would pass.
  EXPECT_EQ(up.compare(0, root.DriveC().size() + 1, root.DriveC() + "/"), 0) << up;
  EXPECT_FALSE(RemoveDir(desktop));
  // The mapping must also work backwards, from the home folder to the drive path.
  EXPECT_EQ(DrivePathOfHost(root.HomeFolders() + "/Desktop/Orva.desktop"), desktop + "\\Orva.desktop");

  AnsiString startup, programs;
  ASSERT_TRUE(SpecialFolderPath(CSIDL_COMMON_STARTUP, startup));
  ASSERT_TRUE(SpecialFolderPath(CSIDL_COMMON_PROGRAMS, programs));
  ASSERT_TRUE(ForceDirectories(programs + "\\Orva"));
  EXPECT_TRUE(HostFileExists(root.HomeFolders() + "/applications/Orva"));
  ASSERT_TRUE(WriteFileAtomic(startup + "\\orva.desktop", "x"));
  EXPECT_TRUE(HostFileExists(root.HomeFolders() + "/autostart/orva.desktop"));
}

TEST(SpecialFolders, DataFoldersStayInsideDriveC)
{
  TestRoot root;
  AnsiString common, windows;
  ASSERT_TRUE(SpecialFolderPath(CSIDL_COMMON_APPDATA, common));
  EXPECT_EQ(common, "C:\\ProgramData");
  EXPECT_TRUE(HostFileExists(root.DriveC() + "/ProgramData"));
  ASSERT_TRUE(SpecialFolderPath(CSIDL_WINDOWS, windows));
  EXPECT_EQ(windows, "C:\\Windows");
  // Filled beforehand so that the test can tell a cleared result from one left untouched on
  // failure.
  AnsiString none = "junk";
  EXPECT_FALSE(SpecialFolderPath(0x7777, none));
  EXPECT_EQ(none, "");
}

} // namespace
