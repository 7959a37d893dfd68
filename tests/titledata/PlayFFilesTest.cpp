#include "titledata/PlayFFiles.h"

#include "foundation/Compress.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

void DataFile(const AnsiString& path, const AnsiString& code)
{
  ASSERT_TRUE(ForceDirectories(ExtractFileDir(path)));
  TCompressStringList lines;
  lines.Add("Title=t");
  lines.Add("VolSerialNum=" + code);
  ASSERT_EQ(0, lines.SaveToFile(path));
}

TEST(PlayFFiles, FindsTheFirstDataFileWithTheValueDepthFirst)
{
  TestRoot root;
  DataFile("C:\\t\\a.qvc", "OTHER");
  DataFile("C:\\t\\x.qvd", "Q1");            // another ending
  DataFile("C:\\t\\b\\deep\\d.qvc", "Q1");   // the first in depth-first order
  DataFile("C:\\t\\c\\e.qvc", "Q1");
  DataFile("C:\\t\\c\\f.qvc", "q2");
  EXPECT_EQ("C:\\t\\b\\deep\\d.qvc", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "Q1", ".qvc"));
  // The key without regard to case, the value with it.
  EXPECT_EQ("C:\\t\\c\\f.qvc", FindFileByKeyValue("C:\\t\\", "volserialnum", "q2", ".qvc"));
  EXPECT_EQ("", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "Q2", ".qvc"));
  // Files of the folder itself come before its sub-folders; hidden and read-only ones count.
  DataFile("C:\\t\\z.qvc", "Q1");
  ASSERT_EQ(0, FileSetAttr("C:\\t\\z.qvc", faHidden | faReadOnly));
  EXPECT_EQ("C:\\t\\z.qvc", FindFileByKeyValue("C:\\t\\", "VolSerialNum", "Q1", ".qvc"));
  EXPECT_EQ("", FindFileByKeyValue("C:\\missing\\", "VolSerialNum", "Q1", ".qvc"));
}

}  // namespace
