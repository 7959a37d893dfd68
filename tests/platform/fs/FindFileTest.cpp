/*
 * Checks how host files appear when listed and opened through drive paths: matching, order,
 * attributes, links and names that need another spelling. Each test makes its files by host path
 * under a fresh TestRoot and then asks for them by drive path, so both sides of the mapping take
 * part. Found turns one FindFirst, FindNext and FindClose cycle into a list of names, and
 * comparing whole lists checks the order and the absence of extra entries at once.
 */
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::vector<std::string> Found(const AnsiString& path, int attr)
{
  std::vector<std::string> names;
  TSearchRec f;
  // A result of 0 means f holds an entry; any other value ends the loop, so a failed first search
  // gives an empty list. FindClose runs in that case too.
  for (int r = FindFirst(path, attr, f); r == 0; r = FindNext(f))
    names.push_back(f.Name);
  FindClose(f);
  return names;
}

TEST(FindFile, ListingsAreSortedWithoutCaseAndFilteredByAttribute)
{
  TestRoot root;
  const std::string c = root.DriveC() + "/Titles";
  // The mixed case makes the order telling: sorted by bytes, "Z.qvc" would come before "b.qvc".
  for (const char* n : {"b.qvc", "A.qvc", "c.QVC", "a.txt", "Z.qvc"})
    WriteHostBytes(c + "/" + n, "12345");
  std::filesystem::create_directories(c + "/Sub.qvc");
  WriteHostBytes(c + "/hidden.qvc", "h");
  ASSERT_EQ(FileSetAttr("C:\\Titles\\hidden.qvc", faHidden), 0);
  WriteHostBytes(c + "/.orva-tmp-x-123456", "ours");   // a save cut short is never listed
  WriteHostBytes(c + "/" + ToUtf8("表.qvc"), "t");

  // With a mask of 0 plain files remain, while the hidden file and the folder Sub.qvc drop out
  // although both match the pattern.
  EXPECT_EQ(Found("C:\\titles\\*.qvc", 0),
            (std::vector<std::string>{"A.qvc", "b.qvc", "c.QVC", "Z.qvc", "表.qvc"}));
  EXPECT_EQ(Found("C:\\titles\\*.qvc", faAnyFile),
            (std::vector<std::string>{"A.qvc", "b.qvc", "c.QVC", "hidden.qvc", "Sub.qvc", "Z.qvc", "表.qvc"}));
  // faDirectory adds folders to the plain files instead of selecting folders alone; hidden.qvc
  // stays out because faHidden is not in the mask.
  EXPECT_EQ(Found("C:\\titles\\*.*", faDirectory),
            (std::vector<std::string>{".", "..", "A.qvc", "a.txt", "b.qvc", "c.QVC", "Sub.qvc", "Z.qvc", "表.qvc"}));
  // The nine names above less "." and "..", which ListFolder leaves out.
  EXPECT_EQ(ListFolder("C:\\Titles", "*", faDirectory).size(), 7u);
  EXPECT_EQ(Found("C:\\*.*", faDirectory), (std::vector<std::string>{"Titles"}));   // no dots at a root
}

TEST(FindFile, RecordsCarrySizeTimeAndAttributes)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/f.bin", std::string(300, 'x'));
  // Packed DOS date and time: years since 1980, month, day, hour, minute and seconds halved, so
  // the final 5 means 10 seconds. Odd seconds could not be held in this form.
  const int age = (45 << 25) | (1 << 21) | (2 << 16) | (3 << 11) | (4 << 5) | 5;
  ASSERT_EQ(FileSetDate("C:\\f.bin", age), 0);
  ASSERT_EQ(FileSetAttr("C:\\f.bin", faReadOnly | faArchive), 0);
  TSearchRec f;
  ASSERT_EQ(FindFirst("C:\\F.BIN", faAnyFile, f), 0);
  EXPECT_EQ(f.Name, "f.bin");
  EXPECT_EQ(f.Size, 300);
  EXPECT_EQ(f.Time, age);
  EXPECT_EQ(f.Attr, faReadOnly | faArchive);
  EXPECT_EQ(f.FindData.nFileSizeLow, 300u);
  EXPECT_EQ(FindNext(f), ERROR_NO_MORE_FILES);
  FindClose(f);
  // A folder that exists but has no match gives "file not found"; a missing folder or drive gives
  // "path not found".
  EXPECT_EQ(FindFirst("C:\\none.*", faAnyFile, f), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirst("C:\\nodir\\*.*", faAnyFile, f), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirst("Q:\\*.*", faAnyFile, f), ERROR_PATH_NOT_FOUND);
}

TEST(FindFile, WalksLeaveLinksOutUnlessAskedFor)
{
  TestRoot root;
  const std::string c = root.DriveC() + "/tree";
  WriteHostBytes(c + "/sub/a.txt", "a");
  WriteHostBytes(c + "/b.txt", "b");
  // The link leads from sub back to tree, so a walk that followed it would go round in a circle.
  std::filesystem::create_directory_symlink("..", c + "/sub/up");
  std::filesystem::create_symlink(c + "/b.txt", c + "/link.txt");
  auto names = [](const std::vector<TSearchRec>& recs) {
    std::vector<std::string> out;
    for (const TSearchRec& r : recs)
      out.push_back(r.Name + ((r.Attr & faSymLink) ? "@" : ""));
    return out;
  };
  // The folder sub is listed, but a.txt inside it is not: one call covers a single level.
  EXPECT_EQ(names(WalkEntries("C:\\tree")), (std::vector<std::string>{"b.txt", "sub"}));
  EXPECT_EQ(names(WalkEntries("C:\\tree\\sub\\")), (std::vector<std::string>{"a.txt"}));
  EXPECT_EQ(names(WalkEntries("C:\\tree", "*.*", faAnyFile, true)),
            (std::vector<std::string>{"b.txt", "link.txt@", "sub"}));
  // link.txt fits the pattern too, but stays out because the last argument is not given.
  EXPECT_EQ(names(WalkEntries("C:\\tree", "*.txt", 0)), (std::vector<std::string>{"b.txt"}));
  EXPECT_TRUE(WalkEntries("C:\\none").empty());
}

// A host name with a yen sign (which code page 932 would write as the path delimiter) is listed
// under the full-width yen, and that name reaches it for every use; where the full-width spelling
// is there too, that one wins and the other is not listed twice.
TEST(FindFile, AYenSignInAHostNameGoesByTheFullWidthYen)
{
  TestRoot root;
  const std::string yen = "\xC2\xA5";  // U+00A5 in UTF-8
  const std::string c = root.DriveC() + "/d";
  WriteHostBytes(c + "/a" + yen + "b.txt", "yen");
  WriteHostBytes(c + "/f" + yen + "/in.txt", "inside");
  // These two host files share one listed name; their different contents show below which of them
  // a path opens.
  WriteHostBytes(c + "/x" + yen + ".txt", "half");
  WriteHostBytes(c + "/" + ToUtf8("x￥.txt"), "full");
  EXPECT_EQ(Found("C:\\d\\*.*", faDirectory),
            (std::vector<std::string>{".", "..", "a￥b.txt", "f￥", "x￥.txt"}));
  EXPECT_EQ(Found("C:\\d\\f￥\\*.txt", 0), (std::vector<std::string>{"in.txt"}));
  std::string bytes;
  TFolderFiles folder;
  // Each path is read both directly and through one TFolderFiles object used for the whole loop,
  // and both must reach the same host file.
  for (const auto& [path, expected] : std::vector<std::pair<AnsiString, std::string>>{
           {"C:\\d\\a￥b.txt", "yen"}, {"C:\\D\\A￥B.TXT", "yen"}, {"C:\\d\\f￥\\in.txt", "inside"},
           {"C:\\d\\x￥.txt", "full"}}) {
    EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_TRUE(ReadFileBytes(path, bytes) && bytes == expected) << path;
    EXPECT_TRUE(folder.ReadFileBytes(path, bytes) && bytes == expected) << path;
  }
  TResolvedPath r;
  ASSERT_EQ(0, ResolvePath("C:\\D\\A￥B.TXT", r));
  EXPECT_EQ("C:\\d\\a￥b.txt", r.Full);
  EXPECT_EQ("C:\\d\\f￥\\in.txt", DrivePathOfHost(c + "/f" + yen + "/in.txt"));
  // Written back under that name, it stays the same file.
  ASSERT_TRUE(WriteFileAtomic("C:\\d\\a￥b.txt", "again"));
  // Reading by the original host name is what proves the point: a second file with the full-width
  // name would leave "yen" here, while the listing below would still show one name.
  EXPECT_EQ("again", ReadHostBytes(c + "/a" + yen + "b.txt"));
  EXPECT_EQ(Found("C:\\d\\a*.txt", 0), (std::vector<std::string>{"a￥b.txt"}));
}

} // namespace
