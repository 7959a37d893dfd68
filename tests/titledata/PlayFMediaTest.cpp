#include "titledata/program/PlayFMedia.h"

#include "foundation/system/DialogKit.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"

#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/media/SoundPlay.h"
#include "platform/media/VideoExtensions.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "support/ModalResponder.h"
#include "support/TestCdImage.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/myMMSystem.h"

#include <gtest/gtest.h>

namespace {

class MediaHelpersTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureUiApplication(); }
  TestRoot root;
  TestDrives drives{root};
  TVirtualClock clock{0};
  SimMediaScope sim;
};

TEST_F(MediaHelpersTest, FourHoursAreTheLongestMediaFile)
{
  const std::string host = MakeToneWave(root.DriveC() + "/m/long.wav", 100);
  sim.Engine().SetMedia(host, {14400000, 0, 0, 0});
  ModalResponder responder;
  EXPECT_EQ(14400000, GetMediaFileLength("C:\\m\\long.wav", true, nullptr));
  sim.Engine().SetMedia(host, {14400001, 0, 0, 0});
  responder.ExpectClick("TMessageForm", "OK");
  EXPECT_EQ(0, GetMediaFileLength("C:\\m\\long.wav", true, nullptr));
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ("このメディアは収録時間限度 4 時間を越えています\r\n\r\nこのままでは取り込めません\r\n\r\n短く分割してください",
            responder.Seen()[0].message);
  // A missing file is 0 as well; without Report nothing is shown.
  EXPECT_EQ(0, GetMediaFileLength("C:\\m\\none.wav", false, nullptr));
}

TEST_F(MediaHelpersTest, PlayableFilesByTheirKind)
{
  ModalResponder responder;
  EXPECT_TRUE(IsPlayableMediaFile("C:\\a.wav", true));
  EXPECT_TRUE(IsPlayableMediaFile("C:\\a.mpg", true));
  EXPECT_FALSE(IsPlayableMediaFile("C:\\a.txt", false));
  responder.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(IsPlayableMediaFile("C:\\a.txt", true));
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_NE(AnsiString::npos, responder.Seen()[0].message.find("このタイプのファイルには対応していません"));
}

TEST_F(MediaHelpersTest, MediaFromAnotherDriveIsCopiedIntoMyMedia)
{
  drives.AddFixed('D');
  clock.SetNow(TVirtualClock::EncodeDateTime(2026, 3, 14, 9, 0, 0));
  ASSERT_TRUE(ForceDirectories("C:\\m"));
  ASSERT_TRUE(WriteFileAtomic("C:\\m\\a.wav", "RIFF"));
  ModalResponder responder;
  AnsiString path = "D:\\x\\b.wav";
  EXPECT_EQ(1, InstallMediaFile("d:", path, false));  // already there: nothing asked
  EXPECT_EQ("D:\\x\\b.wav", path);

  path = "C:\\m\\a.wav";
  responder.ExpectClick("TMessageForm", "No");
  EXPECT_EQ(5, InstallMediaFile("D:", path, false));
  EXPECT_EQ("C:\\m\\a.wav", path);

  responder.ExpectClick("TMessageForm", "Yes");
  EXPECT_EQ(1, InstallMediaFile("D:", path, false));
  EXPECT_EQ("D:\\my media\\n202603\\a.wav", path);
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ("ドライブが違うのでメディアファイル < a.wav > をインストールできません\r\n\r\n"
            "今開いているドライブ ＜ D: ＞ にコピーします",
            responder.Seen()[0].message);
}

// Two different files of one name dropped in the same month: each title is bound to the file it
// brought, or the user is told it could not be copied; never to the other file's copy.
TEST_F(MediaHelpersTest, TwoMediaFilesOfOneNameAreEachBoundToTheirOwnCopy)
{
  InstallDialogKit();
  drives.AddFixed('D');
  clock.SetNow(TVirtualClock::EncodeDateTime(2026, 3, 14, 9, 0, 0));
  ASSERT_TRUE(ForceDirectories("C:\\k"));
  ASSERT_TRUE(WriteFileAtomic("C:\\k\\track01.wav", "RIFF second"));
  ASSERT_TRUE(ForceDirectories("C:\\m"));
  ASSERT_TRUE(WriteFileAtomic("C:\\m\\track01.wav", "RIFF first"));
  const AnsiString copy = "D:\\my media\\n202603\\track01.wav";
  ModalResponder r;
  AnsiString first = "C:\\m\\track01.wav";
  r.ExpectClick("TMessageForm", "Yes");
  ASSERT_EQ(1, InstallMediaFile("D:", first, false));
  EXPECT_EQ(copy, first);
  // The same file again is its own copy: nothing to ask about.
  AnsiString again = "C:\\m\\track01.wav";
  r.ExpectClick("TMessageForm", "Yes");
  EXPECT_EQ(1, InstallMediaFile("D:", again, false));
  EXPECT_EQ(copy, again);
  EXPECT_EQ(0, r.Pending());

  // The other file, "only newer" while it is not newer: the first stays and the second is not
  // bound to it.
  AnsiString second = "C:\\k\\track01.wav";
  r.ExpectClick("TMessageForm", "Yes");
  r.Expect("TdlgFileCopy", [](FormDriver& f) {
    f.Select("RadioGroup1", 0);
    f.Click("Button1");
    return mrNone;
  });
  r.ExpectResult("", mrOk);  // the copy failed
  EXPECT_EQ(2, InstallMediaFile("D:", second, false));
  EXPECT_EQ("C:\\k\\track01.wav", second);
  EXPECT_EQ("RIFF first", ReadHostBytes(HostPath(copy)));
  EXPECT_EQ(0, r.Pending());

  // "another name": the second file is bound to the copy written under that name.
  r.ExpectClick("TMessageForm", "Yes");
  r.Expect("TdlgFileCopy", [](FormDriver& f) {
    f.Select("RadioGroup1", 2);
    f.SetText("edOld", "track01.wav");
    f.SetText("edNew", "track01b.wav");
    f.Click("Button1");
    return mrNone;
  });
  EXPECT_EQ(1, InstallMediaFile("D:", second, false));
  EXPECT_EQ("D:\\my media\\n202603\\track01b.wav", second);
  EXPECT_EQ("RIFF second", ReadHostBytes(HostPath(second)));
  EXPECT_EQ("RIFF first", ReadHostBytes(HostPath(copy)));
  EXPECT_EQ(0, r.Pending());
  SetShellOverwriteQuestion(nullptr);
  SetFileProgressFactory(nullptr);
}

TEST_F(MediaHelpersTest, AudioCdIdentityIsStableAndOnlyAudioCdsAreAsked)
{
  const std::string folder = drives.AddCdrom('D', "Audio CD", 0x5678);
  MakeToneWave(folder + "/Track01.wav", 2000);
  MakeToneWave(folder + "/Track02.wav", 3000);
  drives.AddCdrom('Q', "Quodisc", 2);
  ModalResponder responder;
  AnsiString first, second;
  ASSERT_TRUE(IsAudioCDDrive(nullptr, "D:\\", first));
  ASSERT_TRUE(IsAudioCDDrive(nullptr, "D:\\", second));
  EXPECT_EQ(first, second);
  ASSERT_EQ(1u + 8u + 1u, first.find('-', 0) + 1);  // "E" and eight digits, then "-"
  EXPECT_EQ('E', first[0]);
  AnsiString none = "x";
  EXPECT_FALSE(IsAudioCDDrive(nullptr, "Q:\\", none));
  EXPECT_EQ("", none);

  // Another table of contents, another identity.
  MakeToneWave(folder + "/Track02.wav", 4000);
  AnsiString other;
  ASSERT_TRUE(IsAudioCDDrive(nullptr, "D:\\", other));
  EXPECT_NE(first, other);
}

TEST_F(MediaHelpersTest, AudioCdErrorBoxCarriesThePlayersErrorNumber)
{
  MakeToneWave(drives.AddCdrom('D', "Audio CD", 0x5678) + "/Track01.wav", 2000);
  drives.AddCdrom('E', "AUDIOCDEX", 9);  // a disc without audio tracks
  struct Case {
    char drive;
    bool held;
    AnsiString message;
  } cases[] = {
    {'D', true, "エラー: 291\r\n\r\nプレーヤーが働けない状態です\r\n\r\n他のアプリケーションでＣＤが使われています"},
    {'E', false, "エラー: 276\r\n\r\nプレーヤーが働けない状態です"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    sim.Engine().HoldCdDrive(c.drive, c.held);
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "OK");
    AnsiString identity = "x";
    EXPECT_FALSE(IsAudioCDDrive(nullptr, AnsiString(1, c.drive) + ":\\", identity));
    EXPECT_EQ("", identity);
    ASSERT_EQ(1u, responder.Seen().size());
    EXPECT_EQ(c.message, responder.Seen()[0].message);
    EXPECT_EQ("エラー", responder.Seen()[0].caption);
  }
  // Once the other program lets go, the disc is read.
  sim.Engine().HoldCdDrive('D', false);
  ModalResponder responder;
  AnsiString identity;
  EXPECT_TRUE(IsAudioCDDrive(nullptr, "D:\\", identity));
  EXPECT_FALSE(identity.empty());
}

TEST_F(MediaHelpersTest, ResourceSoundsByIndex)
{
  const char* const names[] = {"uto_wav", "ding_wav", "pubo_wav", "tick_wav", "chime_wav", "camera_wav"};
  for (int i = 0; i < 6; ++i) {
    PlayResourceSound(i);
    PlayResourceSound(i | 128);  // the bit of 128 is no part of the index
  }
  for (int none : {6, 127, 128 + 6, 255, -1})
    PlayResourceSound(none);
  const auto& played = sim.Engine().SoundsPlayed();
  ASSERT_EQ(12u, played.size());
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    std::string bytes;
    ASSERT_TRUE(LoadSoundResource(names[i], bytes));
    EXPECT_EQ(bytes, played[2 * i]);
    EXPECT_EQ(bytes, played[2 * i + 1]);
  }
}

TEST_F(MediaHelpersTest, AnAudioCdImageInADriveIsAnAudioCd)
{
  AddCdImageDrive('D', MakeCdImage(root.Host() + "/discs", "three", {{150}, {225}, {113}}));
  ModalResponder responder;
  AnsiString first, second;
  ASSERT_TRUE(IsAudioCDDrive(nullptr, "D:\\", first));
  ASSERT_TRUE(IsAudioCDDrive(nullptr, "D:\\", second));
  EXPECT_EQ(first, second);
  // The key of the identity is the volume's serial number; then the disc's length (0:06:38) and
  // its last track's (0:01:38) as the player reports them in TMSF.
  std::uint32_t serial = 0;
  ASSERT_TRUE(GetVolumeInformation("D:\\", nullptr, &serial, nullptr, nullptr));
  EXPECT_EQ(first, "E" + Format("%.8X", {static_cast<long long>(serial)}) + "-260600-260100");
  EXPECT_EQ(first, "E8A1DF000-260600-260100");
  EXPECT_TRUE(responder.Seen().empty());
}

TEST_F(MediaHelpersTest, VideoExtensionsAgreeWithTheMediaKinds)
{
  // Every extension the registry's classes root gives a content type: the media layer takes for
  // a video exactly those whose kind is "video".
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKeyReadOnly(""));
  TStringList keys;
  reg.GetKeyNames(&keys);
  int videos = 0;
  for (int i = 0; i < keys.Count(); ++i) {
    const AnsiString ext = keys.Strings(i);
    if (ext.empty() || ext[0] != '.')
      continue;
    SCOPED_TRACE(ext);
    const bool video = MediaKindOfFile("C:\\a" + ext) == "video";
    videos += video;
    EXPECT_EQ(IsVideoExtension("C:\\a" + ext), video);
    EXPECT_EQ(IsVideoExtension("C:\\A" + AnsiUpperCase(ext)), video);
  }
  EXPECT_GE(videos, 4);
  EXPECT_FALSE(IsVideoExtension("C:\\movie"));
}

}  // namespace
