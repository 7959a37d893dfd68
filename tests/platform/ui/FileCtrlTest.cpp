// The drive box and the folder list on the test world's drives.
#include "platform/classes/StringList.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/Forms.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileCtrl, DriveBoxAndFolderListFollowEachOther)
{
  TestRoot root;
  TestDrives drives(root);
  const std::string d = drives.AddFixed('D', "DATA");
  ::mkdir((root.DriveC() + "/Orva").c_str(), 0755);
  ::mkdir((root.DriveC() + "/Orva/titles").c_str(), 0755);
  ::mkdir((root.DriveC() + "/Orva/titles/b").c_str(), 0755);
  ::mkdir((root.DriveC() + "/Orva/titles/A").c_str(), 0755);
  ::mkdir((d + "/work").c_str(), 0755);

  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* drive = new TDriveComboBox(form.get());
  drive->SetParent(form.get());
  auto* list = new TDirectoryListBox(form.get());
  list->SetParent(form.get());
  // The link works in both directions: choosing a drive moves the list, and moving the list to
  // another drive changes the box.
  drive->SetDirList(list);
  int changes = 0;
  list->OnChange = [&](TObject*) { ++changes; };

  ASSERT_EQ(drive->Items()->Count(), 2);
  EXPECT_EQ(drive->Items()->Strings(1), "d: [DATA]");

  list->SetDirectory("C:\\Orva\\titles");
  EXPECT_EQ(list->Directory(), "C:\\Orva\\titles");
  EXPECT_EQ(GetCurrentDir(), "C:\\Orva\\titles");
  // The items run from the drive's root down to the current folder, then its subfolders in sorted
  // order: b was created before A but comes after it. The current folder is therefore item 2,
  // which is also the selected one.
  EXPECT_EQ(list->Items()->CommaText(), "C:\\,Orva,titles,A,b");
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->GetItemPath(1), "C:\\Orva");
  // Item 4 is a subfolder, so its path extends the current folder, while item 1 above is an
  // ancestor and its path stops at that level.
  EXPECT_EQ(list->GetItemPath(4), "C:\\Orva\\titles\\b");
  EXPECT_EQ(changes, 1);

  // A folder that doesn't exist leaves the list where it was.
  list->SetDirectory("C:\\nowhere");
  EXPECT_EQ(list->Directory(), "C:\\Orva\\titles");

  // Item 3 is A, the first subfolder after the three path entries; OpenCurrent then enters the
  // selected item.
  list->SetItemIndex(3);
  list->OpenCurrent();
  EXPECT_EQ(list->Directory(), "C:\\Orva\\titles\\A");

  // Index 1 is drive D, and the process's current directory moves along with the list.
  drive->SelectByUser(1);
  EXPECT_EQ(list->Directory(), "D:\\");
  EXPECT_EQ(list->Items()->CommaText(), "D:\\,work");
  EXPECT_EQ(GetCurrentDir(), "D:\\");

  list->SetDirectory("C:\\Orva");
  EXPECT_EQ(drive->Drive(), 'C');
  EXPECT_EQ(drive->ItemIndex(), 0);
}
