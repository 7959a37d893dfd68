/*
 * Checks how a file extension becomes a media kind through HKEY_CLASSES_ROOT: the part of the
 * content type before the slash, in lower case, or else a kind chosen by the key's default value.
 */
#include "platform/classes/Registry.h"
#include "support/TestWorld.h"
#include "titledata/media/myMMSystem.h"

#include <gtest/gtest.h>

namespace {
// An empty argument leaves that value unwritten, so a key can exist without it.
void AddClassKey(const AnsiString& ext, const AnsiString& contentType, const AnsiString& defaultValue)
{
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKey(ext, true));
  if (!contentType.empty()) reg.WriteString("Content Type", contentType);
  if (!defaultValue.empty()) reg.WriteString("", defaultValue);
}
}  // namespace

TEST(MediaKind, FromTheClassesRoot)
{
  TestRoot root;
  EXPECT_EQ(MediaKindOfFile("C:\\m\\a.WAV"), "audio");
  EXPECT_EQ(MediaKindOfFile("C:\\m\\a.mpg"), "video");
  EXPECT_EQ(ContentTypeOfFile("x.mp3"), "audio/mpeg");
  EXPECT_EQ(MediaKindOfExt(".nokey"), "error");
  EXPECT_EQ(ContentTypeOfExt(".nokey"), "");
  AddClassKey(".qvw", "", "qvw_auto_file");
  AddClassKey(".pfc", "", "PlayerFrameClass");
  AddClassKey(".pfl", "", "playerframeclass");
  AddClassKey(".odd", "Text", "");
  AddClassKey(".up", "IMAGE/PNG", "");
  EXPECT_EQ(MediaKindOfExt(".qvw"), "application");
  EXPECT_EQ(MediaKindOfExt(".pfc"), "video");
  // A key that exists but gives no kind yields "", a missing key "error".
  EXPECT_EQ(MediaKindOfExt(".pfl"), "");  // the default value is compared exactly
  EXPECT_EQ(MediaKindOfExt(".odd"), "");  // a content type without "/"
  EXPECT_EQ(MediaKindOfExt(".up"), "image");
}
