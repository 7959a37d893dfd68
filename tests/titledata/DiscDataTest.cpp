/*
 * Checks how media files are registered in a disc's vcd.ini, how their time units are measured,
 * and how descriptions and titles are read and found again. The registering tests save a
 * description in packed form, make tone files, make the call and then read the sections through a
 * newly opened TDataFile, so they compare what reached the disk. The clock is virtual and starts
 * at a fixed moment, because a generated code contains the time and measuring moves the clock on.
 * Where a message box is due, its answer has to be arranged before the call that shows it.
 */
#include "titledata/program/PlayFDiscData.h"

#include "foundation/data/Compress.h"
#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Numbers.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const AnsiString kBase = "C:\\Orva\\";
// Lies below kBase, so media beside it are registered with paths that start at vcd.
const AnsiString kVcd = "C:\\Orva\\vcd\\disc\\vcd.ini";

class DiscDataTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    clock.SetNow(TVirtualClock::EncodeDateTime(2026, 3, 14, 9, 26, 53));
    // Only the folder is made. Whether a description exists is left to each test, as one of them
    // needs it to be missing.
    ASSERT_TRUE(ForceDirectories("C:\\Orva\\vcd\\disc"));
  }

  // A description file of these lines.
  void WriteDescription(const std::vector<AnsiString>& lines)
  {
    // Saved through the packing list, since a description in plain text is refused as unreadable.
    TCompressStringList list;
    for (const AnsiString& l : lines)
      list.Add(l);
    ASSERT_EQ(0, list.SaveToFile(kVcd));
  }

  std::vector<AnsiString> Section(const AnsiString& name)
  {
    // Opened anew on every call, so nothing is compared from memory.
    const TDataFile file(kVcd);
    TStringList lines;
    file.ReadSection(name, lines);
    std::vector<AnsiString> out;
    for (int i = 0; i < lines.Count(); ++i)
      out.push_back(lines[i]);
    return out;
  }

  // A media file of the disc folder that plays for ms milliseconds.
  AnsiString Media(const AnsiString& name, int ms)
  {
    // The tone is written through the host's path, while the caller gets the path the program uses
    // for the same file.
    MakeToneWave(root.DriveC() + "/Orva/vcd/disc/" + name, ms);
    return kBase + "vcd\\disc\\" + name;
  }

  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
};

void AddEntry(TStringList& entries, const AnsiString& text, int length)
{
  // The object slot carries the length as a number; there is no object behind it to free.
  entries.AddObject(text, IntToObj(length));
}

TEST_F(DiscDataTest, NewFilesGetTheNextNumbersTracksTitlesAndTimeUnits)
{
  // Files are numbered by their position, and a track line reads track=file. In the second case
  // two files but three tracks exist, so the new file becomes file 3 on track 4, giving 4=3.
  // Numbering both from one count would pass the first case and fail this one.
  struct Case {
    const char* what;
    std::vector<AnsiString> files, tracks;
    int newFiles;
    std::vector<AnsiString> wantFiles, wantTracks;
  } cases[] = {
      {"3 files, 3 tracks, two new",
       {"100=a.wav", "200=b.wav", "300=c.wav"},
       {"1=1", "2=2", "3=3"},
       2,
       {"100=a.wav", "200=b.wav", "300=c.wav", "4000=vcd\\disc\\n1.wav", "5000=vcd\\disc\\n2.wav"},
       {"1=1", "2=2", "3=3", "4=4", "5=5"}},
      {"2 files, 3 tracks, one new",
       {"100=a.wav", "200=b.wav"},
       {"1=1", "2=2", "3=1"},
       1,
       {"100=a.wav", "200=b.wav", "4000=vcd\\disc\\n1.wav"},
       {"1=1", "2=2", "3=1", "4=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AnsiString> lines = {"[system]", "code=GX-1", "[files]"};
    lines.insert(lines.end(), c.files.begin(), c.files.end());
    lines.push_back("[tracks]");
    lines.insert(lines.end(), c.tracks.begin(), c.tracks.end());
    WriteDescription(lines);

    TStringList entries;
    AddEntry(entries, Media("n1.wav", 4000), 4000);
    // Quoted text after the path is the title. Without it, as for n1.wav, the title is the file
    // name without its extension.
    if (c.newFiles > 1)
      AddEntry(entries, Media("n2.wav", 5000) + ",\"Second voice\"", 5000);
    const int before = static_cast<int>(c.files.size());
    // The result is the number of files listed before the call, which is also the zero-based place
    // of the first new one.
    EXPECT_EQ(before, RegisterMediaFiles(kVcd, &entries, "X", kBase));

    EXPECT_EQ(c.wantFiles, Section("files"));
    EXPECT_EQ(c.wantTracks, Section("tracks"));
    std::vector<AnsiString> titles = {IntToStr(before + 1) + "=n1"};
    // Titles and time units go by file number, not by track: in the second case the new line is
    // 3=1.00 although the track is 4.
    std::vector<AnsiString> millsec = {IntToStr(before + 1) + "=1.00"};
    if (c.newFiles > 1) {
      titles.push_back(IntToStr(before + 2) + "=Second voice");
      millsec.push_back(IntToStr(before + 2) + "=1.00");
    }
    EXPECT_EQ(titles, Section("titles"));
    EXPECT_EQ(millsec, Section("millsec"));
    EXPECT_EQ((std::vector<AnsiString>{"code=GX-1"}), Section("system"));  // a code is kept
  }
}

TEST_F(DiscDataTest, AFileListedAlreadyGetsATrackOnlyWhenItHasNone)
{
  const AnsiString a = Media("a.wav", 4000);
  // The only track plays file 2, so a.wav is listed as file 1 but cannot be reached. Registering
  // it adds track 2 for file 1 and no second file line.
  WriteDescription({"[files]", "4000=vcd\\disc\\a.wav", "100=x.wav", "[tracks]", "1=2"});
  TStringList entries;
  AddEntry(entries, a, 4000);
  ModalResponder responder;
  EXPECT_EQ(2, RegisterMediaFiles(kVcd, &entries, "X", kBase));
  EXPECT_EQ((std::vector<AnsiString>{"4000=vcd\\disc\\a.wav", "100=x.wav"}), Section("files"));
  EXPECT_EQ((std::vector<AnsiString>{"1=2", "2=1"}), Section("tracks"));
  // Only the file that was passed in is measured; x.wav gets no line.
  EXPECT_EQ((std::vector<AnsiString>{"1=1.00"}), Section("millsec"));

  // Now it has one: told so, measured again, nothing else added. The same file twice in one call
  // is added once; the second cannot be registered.
  const AnsiString b = Media("b.wav", 3500);
  entries.Clear();
  AddEntry(entries, a + ",\"Voice A\"", 4000);
  AddEntry(entries, b, 3500);
  AddEntry(entries, b, 3500);
  // One box for a.wav, which has its track by now, and one for the repeated b.wav, in the order of
  // the entries.
  responder.ExpectClick("TMessageForm", "OK").ExpectClick("TMessageForm", "OK");
  EXPECT_EQ(2, RegisterMediaFiles(kVcd, &entries, "X", kBase));
  ASSERT_EQ(2u, responder.Seen().size());
  EXPECT_EQ("Voice A / vcd\\disc\\a.wav は登録されています", responder.Seen()[0].message);
  EXPECT_EQ("b / vcd\\disc\\b.wav は登録できませんでした", responder.Seen()[1].message);
  EXPECT_EQ(
      (std::vector<AnsiString>{"4000=vcd\\disc\\a.wav", "100=x.wav", "3500=vcd\\disc\\b.wav"}),
      Section("files"));
  // The first b.wav goes in as file 3 on track 3, and neither refused entry adds a track.
  EXPECT_EQ((std::vector<AnsiString>{"1=2", "2=1", "3=3"}), Section("tracks"));
}

TEST_F(DiscDataTest, ADescriptionWithoutCodeGetsOneAndAPathOutsideTheBaseStaysWhole)
{
  ASSERT_TRUE(ForceDirectories("C:\\elsewhere"));
  MakeToneWave(root.DriveC() + "/elsewhere/far.wav", 4000);
  TStringList entries;
  AddEntry(entries, "C:\\elsewhere\\far.wav", 4000);
  // No file yet: one is made. The code takes the time after the measuring (3.3 seconds).
  EXPECT_EQ(0, RegisterMediaFiles(kVcd, &entries, "PRE", kBase));
  // The code is G, the given prefix, a dash and the time as yymmddhhmmss: 09:26:53 plus 3.3
  // seconds falls in second 56, hence 092656.
  EXPECT_EQ((std::vector<AnsiString>{"code=GPRE-260314092656"}), Section("system"));
  EXPECT_EQ((std::vector<AnsiString>{"4000=C:\\elsewhere\\far.wav"}), Section("files"));

  // A file that does not play leaves nothing measured: registering it still counts.
  WriteDescription({"[system]", "code="});
  sim.Engine().FailNextStarts(1);
  EXPECT_EQ(0, RegisterMediaFiles(kVcd, &entries, "PRE", kBase));
  EXPECT_EQ((std::vector<AnsiString>{"code=GPRE-260314092659"}), Section("system"));
  EXPECT_TRUE(Section("millsec").empty());

  // Without a list the result is -1, which cannot be mistaken for the 0 of an empty description.
  EXPECT_EQ(-1, RegisterMediaFiles(kVcd, nullptr, "PRE", kBase));
}

TEST_F(DiscDataTest, AnUnreadableDescriptionIsNeverWrittenOver)
{
  const std::string host = root.DriveC() + "/Orva/vcd/disc/vcd.ini";
  // One is a sensible description but not packed, the other is six bytes that cannot be read as
  // one. Both must be refused in the same way.
  for (const std::string& bytes :
       {std::string("[files]\r\n100=a.wav\r\n"), std::string("BDC1\x01\x02", 6)}) {
    WriteHostBytes(host, bytes);
    TStringList entries;
    // The media file is a good one, so the refusal can only be due to the description.
    AddEntry(entries, Media("n1.wav", 4000), 4000);
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "OK");
    EXPECT_EQ(-1, RegisterMediaFiles(kVcd, &entries, "X", kBase));
    ASSERT_EQ(1u, responder.Seen().size());
    EXPECT_EQ(kVcd + " が読めないので、メディアファイルを登録できません",
              responder.Seen()[0].message);
    // Compared byte by byte, as saving again would change the file even with the same lines in it.
    EXPECT_EQ(bytes, ReadHostBytes(host));
  }
}

TEST_F(DiscDataTest, TimeUnitsOfAudioAndOfVideoTimedInFrames)
{
  const std::string avi = root.DriveC() + "/Orva/clip.avi";
  WriteHostBytes(avi, "RIFF....AVI ");
  // The 30 leads to the time unit expected below: 1000 / 30 = 33.33 milliseconds for each frame.
  sim.Engine().SetMedia(avi, {20000, 30, 320, 240});
  MakeToneWave(root.DriveC() + "/Orva/voice.wav", 10000);

  // On the heap because SaveAndFree at the end disposes of it.
  TDataFile* file = new TDataFile(kVcd);
  EXPECT_TRUE(MeasureMillPerFrame(file, "C:\\Orva\\voice.wav", 1));
  EXPECT_EQ(0.0, sim.Engine().LastGain());  // measured without a sound
  EXPECT_TRUE(MeasureMillPerFrame(file, "C:\\Orva\\clip.avi", 2));
  EXPECT_EQ("1.00", file->ReadString("millsec", "1", ""));
  EXPECT_EQ("33.33", file->ReadString("millsec", "2", ""));

  // Too short to move between the readings, or never starting: false, nothing written or said.
  MakeToneWave(root.DriveC() + "/Orva/blip.wav", 200);
  EXPECT_FALSE(MeasureMillPerFrame(file, "C:\\Orva\\blip.wav", 3));
  sim.Engine().FailNextStarts(1);
  EXPECT_FALSE(MeasureMillPerFrame(file, "C:\\Orva\\voice.wav", 4));
  // The default is empty too, so this holds only if no time unit was written for the failed files.
  EXPECT_EQ("", file->ReadString("millsec", "3", ""));
  EXPECT_EQ("", file->ReadString("millsec", "4", ""));

  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(MeasureMillPerFrame(file, "C:\\Orva\\none.wav", 5));
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ("none.wav が開けません\r\n他のアプリケーションを閉じてから もう一度お試しください",
            responder.Seen()[0].message);
  // Has to be set before SaveAndFree, so that the object is freed without leaving a description on
  // the disk.
  file->NoSave = true;
  file->SaveAndFree();
}

TEST_F(DiscDataTest, RegisteredMediaAreListedInOrder)
{
  // Two files of equal length share the key 100, so they have to be told apart by position; a
  // lookup by key would find a.wav twice.
  WriteDescription({"[files]", "100=a.wav", "100=b.wav", "[tracks]", "1=2"});
  TStringList list;
  list.Add("old");
  ListDataFileMedia(kVcd, &list);
  ASSERT_EQ(2, list.Count());
  EXPECT_EQ("a.wav", list[0]);
  EXPECT_EQ("b.wav", list[1]);
  // The number counts files from 1 and does not go through the tracks: only track 1 exists here,
  // yet 2 finds b.wav. Numbers 0 and 3 lie outside and give an empty name.
  EXPECT_EQ("b.wav", MediaFileOfDataFile(kVcd, 2));
  EXPECT_EQ("", MediaFileOfDataFile(kVcd, 3));
  EXPECT_EQ("", MediaFileOfDataFile(kVcd, 0));
  // A missing description empties the list, and merely reading it must not create the file.
  ListDataFileMedia("C:\\Orva\\none\\vcd.ini", &list);
  EXPECT_EQ(0, list.Count());
  EXPECT_FALSE(FileExists("C:\\Orva\\none\\vcd.ini"));
}

TEST_F(DiscDataTest, AVirtualCDIsFoundByItsCode)
{
  auto write = [](const AnsiString& path, const AnsiString& text) {
    TCompressStringList list;
    list.SetText(text);
    ASSERT_EQ(0, list.SaveToFile(path));
  };
  ASSERT_TRUE(ForceDirectories("C:\\Orva\\vcd\\a\\deep"));
  ASSERT_TRUE(ForceDirectories("C:\\Orva\\vcd\\b"));
  write("C:\\Orva\\vcd\\a\\vcd.ini", "[system]\r\ncode=G1-111\r\n");
  write("C:\\Orva\\vcd\\a\\deep\\VCD.INI", "[system]\r\ncode=gx-222\r\n");
  write("C:\\Orva\\vcd\\b\\vcd.ini", "[system]\r\ncode=GX-222\r\n");
  write("C:\\Orva\\vcd\\b\\other.ini", "[system]\r\ncode=G3-333\r\n");

  // Two descriptions hold this code. The one below a is expected although it lies deeper than the
  // one in b, and both its file name and its code differ in case from what is searched.
  EXPECT_EQ("C:\\Orva\\vcd\\a\\deep\\VCD.INI", FindVirtualCDByCode("GX-222", "C:\\Orva\\vcd\\"));
  EXPECT_EQ("C:\\Orva\\vcd\\a\\vcd.ini", FindVirtualCDByCode("g1-111", "C:\\Orva\\vcd\\"));
  // The code stands in other.ini, and only files named vcd.ini are looked at.
  EXPECT_EQ("", FindVirtualCDByCode("G3-333", "C:\\Orva\\vcd\\"));
  EXPECT_EQ("", FindVirtualCDByCode("", "C:\\Orva\\vcd\\"));
}

TEST_F(DiscDataTest, TheDisplayNameOfATitleFile)
{
  TCompressStringList list;
  list.SetText("FileType=AudioCDPlay\r\nVolFileTitle=Lesson 1\r\nVolSerialNum=GX-1\r\n");
  ASSERT_EQ(0, list.SaveToFile("C:\\Orva\\t.qvc"));
  EXPECT_EQ("Lesson 1", VolFileTitleOf("C:\\Orva\\t.qvc"));
  // SetText replaces the earlier lines, so this file can be read but has no title. It gives the
  // same empty result as a file that does not exist.
  list.SetText("VolSerialNum=GX-1\r\n");
  ASSERT_EQ(0, list.SaveToFile("C:\\Orva\\u.qvc"));
  EXPECT_EQ("", VolFileTitleOf("C:\\Orva\\u.qvc"));
  EXPECT_EQ("", VolFileTitleOf("C:\\Orva\\none.qvc"));
}

}  // namespace
