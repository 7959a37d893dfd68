/*
 * Checks the transfer container, which carries title files from one player folder to another.
 * Header and Record build container bytes by hand, so that damaged and forged ones can be made,
 * while MakeTransferFile writes real ones. ReadTransferFile lists the entries, and
 * ExtractTransferFile writes them below a destination, asking through a global hook about files
 * that exist and naming refused ones in a message box. A test sets its answers and expected clicks
 * before it extracts, because both are used during that call.
 */
#include "titledata/transfer/trainer.h"

#include "PhraseTestUtil.h"
#include "TitleTestUtil.h"
#include "foundation/data/Compress.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Packs a DOS date and time: years from 1980 in the top 7 bits, then month, day, hour and minute.
// The low 5 bits, which count two-second steps, stay 0. Years after 2043 would overflow the signed
// int.
int DosDate(int year, int month, int day, int hour, int minute)
{
  return (year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5;
}

// Writes the low byte first whatever the host's order. The unsigned cast keeps the shifts well
// defined for negative lengths, so -1 becomes four FF bytes.
std::string Int32(std::int32_t v)
{
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// The length counts bytes, not characters, which matters for Japanese folder names.
std::string Header(const std::string& folder) { return "0101" + Int32(static_cast<std::int32_t>(folder.size())) + folder; }

// Lays out one record as tag, date, unpacked size, name length, name, packed size and data. A
// packed size of 0 marks data stored as it is.
std::string Record(const std::string& name, const std::string& data, int date = DosDate(2020, 5, 1, 10, 0),
                   bool pack = false)
{
  std::string stored = data;
  std::int32_t p = 0;
  if (pack) {
    TDeltaCode dc;
    dc.EncodeBytes(data.data(), data.size(), stored);
    p = static_cast<std::int32_t>(stored.size());
  }
  // The first size is that of the data before packing, which the reader can compare with what
  // comes out of the decoder.
  return "orva" + Int32(date) + Int32(static_cast<std::int32_t>(data.size())) +
         Int32(static_cast<std::int32_t>(name.size())) + name + Int32(p) + stored;
}

std::string CodedTitle(const std::vector<AnsiString>& lines)
{
  TStringList l;
  for (const AnsiString& s : lines) l.Add(s);
  TDeltaCode dc;
  std::string coded;
  const AnsiString text = l.Text();
  dc.EncodeBytes(text.data(), text.size(), coded);
  return coded;
}

class Transfer : public ::testing::Test {
protected:
  // Maps a path below drive C to the host's file system: C:\out\e.qvz and Host("out/e.qvz") are
  // the same file.
  std::string Host(const std::string& rel) const { return root.DriveC() + "/" + rel; }
  void Put(const std::string& rel, const std::string& bytes) { WriteHostBytes(Host(rel), bytes); }
  // Every file below the root, for "nothing was written elsewhere".
  int CountFiles() const
  {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root.Host()))
      if (e.is_regular_file()) ++n;
    return n;
  }

  TestRoot root;
  ModalResponder dialogs;
  std::vector<TFileCopyQuestion> asked;
  // Each pair holds the value the dialog returns and the copy action it leaves in the question.
  // The list must not be empty, because its size less one is used as the upper bound of the index.
  void Answer(std::vector<std::pair<int, std::uint8_t>> answers)
  {
    TransferHooks().AskFileCopy = [this, answers](TObject*, TFileCopyQuestion& q) {
      // The number of questions so far picks the answer, and the last one repeats. With three
      // answers a fourth question gets the third again.
      const auto& a = answers[std::min(asked.size(), answers.size() - 1)];
      // The question is saved before its names are changed below, so tests see the paths the
      // extraction passed in.
      asked.push_back(q);
      q.CopyAction = a.second;
      if (a.second == 2) {
        q.ExistingFile = "old_" + ExtractFileName(q.ExistingFile);
        q.IncomingFile = "new_" + ExtractFileName(q.IncomingFile);
      }
      return a.first;
    };
  }
  // The hooks are global and their lambda holds this fixture's address, so they must be reset
  // before the fixture is destroyed.
  void TearDown() override { TransferHooks() = TTransferHooks(); }
};

TEST_F(Transfer, AnEmptyListMakesAHeaderOnly)
{
  ForceDirectories("C:\\out");
  TStringList files;
  ASSERT_TRUE(MakeTransferFile(files, "C:\\out\\e.qvz", "C:\\base", "ディスク"));
  EXPECT_EQ(ReadHostBytes(Host("out/e.qvz")), Header("ディスク"));
  TTrainFiles entries;
  AnsiString folder;
  EXPECT_TRUE(ReadTransferFile("C:\\out\\e.qvz", entries, folder));
  EXPECT_EQ(folder, "ディスク");
  EXPECT_EQ(entries.Count(), 0);
  // With no entry to take a title from, the container's own name without its extension is used.
  EXPECT_EQ(TransferFileTitle("C:\\out\\e.qvz", entries), "e");
}

TEST_F(Transfer, MakesListsAndUnpacksTitlesWithTheirDates)
{
  const std::string title = CodedTitle({"VolFileTitle=第一課", "VolSerialNum=AB", "1,0,0,0,1,0,1,0,,,,"});
  Put("base/titles/L/Lesson/a.qvc", title);
  // The long run of equal bytes ensures that packing makes the file smaller; its unpacked size is
  // 3000 + 3.
  Put("base/titles/L/Lesson/pic.jpg", std::string(3000, '\x7f') + "end");
  // The dates are set after the contents, because writing the files gives them the current time.
  FileSetDate("C:\\base\\titles\\L\\Lesson\\a.qvc", DosDate(2021, 3, 4, 5, 6));
  FileSetDate("C:\\base\\titles\\L\\Lesson\\pic.jpg", DosDate(2019, 1, 2, 3, 4));
  TStringList files;
  // The picture goes in first, so the listing below shows that the given order is kept and not
  // sorted.
  files.Add("C:\\base\\titles\\L\\Lesson\\pic.jpg");
  files.Add("C:\\base\\titles\\L\\Lesson\\a.qvc");
  ForceDirectories("C:\\out");
  ASSERT_TRUE(MakeTransferFile(files, "C:\\out\\t.qvz", "C:\\base", ""));

  TStringList names;
  // The preset text shows that an empty folder name in the container really overwrites the
  // variable.
  AnsiString folder = "x";
  ASSERT_TRUE(ListTransferFile("C:\\out\\t.qvz", names, folder));
  EXPECT_EQ(folder, "");
  EXPECT_EQ(ListLines(names), (std::vector<AnsiString>{"titles\\L\\Lesson\\pic.jpg", "titles\\L\\Lesson\\a.qvc"}));
  EXPECT_EQ(ObjToInt(names.Objects(0)), 3003);
  TTrainFiles entries;
  ReadTransferFile("C:\\out\\t.qvz", entries, folder);
  EXPECT_LT(entries.Items(0)->GetPackedSize(), 3003);  // packed
  EXPECT_EQ(entries.Items(2), nullptr);
  // The title comes from the second entry, because the picture before it is no title file.
  EXPECT_EQ(TransferFileTitle("C:\\out\\t.qvz", entries), "第一課");

  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\out\\t.qvz", "C:\\player\\", nullptr, 0, true));
  EXPECT_EQ(ReadHostBytes(Host("player/titles/L/Lesson/a.qvc")), title);
  EXPECT_EQ(ReadHostBytes(Host("player/titles/L/Lesson/pic.jpg")), ReadHostBytes(Host("base/titles/L/Lesson/pic.jpg")));
  EXPECT_EQ(FileAge("C:\\player\\titles\\L\\Lesson\\a.qvc"), DosDate(2021, 3, 4, 5, 6));
  EXPECT_EQ(FileAge("C:\\player\\titles\\L\\Lesson\\pic.jpg"), DosDate(2019, 1, 2, 3, 4));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(Transfer, PackedAndStoredRecordsUnpackAlike)
{
  const std::string a = "plain bytes\r\n", b = std::string(100, 'b');
  const int d = DosDate(2022, 2, 2, 2, 2);
  Put("packed.qvz", Header("F") + Record("x\\a.txt", a, d, true) + Record("b.dat", b, d, true));
  Put("stored.qvzb", Header("F") + Record("x\\a.txt", a, d) + Record("b.dat", b, d));
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\packed.qvz", "C:\\p", nullptr, 0, true));
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\stored.qvzb", "C:\\s", nullptr, 0, false));
  // The last argument decides whether the container's folder name is added: true puts the files
  // below F, false directly into the destination.
  EXPECT_EQ(ReadHostBytes(Host("p/F/x/a.txt")), a);
  EXPECT_EQ(ReadHostBytes(Host("s/x/a.txt")), a);
  EXPECT_EQ(ReadHostBytes(Host("s/b.dat")), b);
  EXPECT_EQ(FileAge("C:\\p\\F\\b.dat"), d);
  EXPECT_EQ(FileAge("C:\\s\\b.dat"), d);
}

TEST_F(Transfer, ADamagedTailKeepsTheRecordsBeforeIt)
{
  std::string bytes = Header("") + Record("one.txt", "1") + Record("two.txt", "22");
  bytes.pop_back();  // the last record's data is one byte short
  Put("cut.qvz", bytes);
  TTrainFiles entries;
  AnsiString folder;
  // Data that ends early is not an error for the reader. It returns true with the complete records
  // and drops the cut one.
  ASSERT_TRUE(ReadTransferFile("C:\\cut.qvz", entries, folder));
  ASSERT_EQ(entries.Count(), 1);
  EXPECT_EQ(entries.Items(0)->GetFileName(), "one.txt");
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\cut.qvz", "C:\\d", nullptr, 0, false));
  EXPECT_EQ(ReadHostBytes(Host("d/one.txt")), "1");
  EXPECT_FALSE(HostFileExists(Host("d/two.txt")));
}

TEST_F(Transfer, WhatIsNoContainerOrIsForgedIsRefused)
{
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    int entries;
  };
  // The expected values fall into three groups. A bad header gives false and no entries. A wrong
  // tag or a negative length gives false but keeps the records read before it. A length that runs
  // past the end counts as a cut tail and gives true. The huge values lie 15 below the largest
  // 32-bit int, so adding them to an offset in that type would overflow.
  const Case cases[] = {
      {"wrong magic", "0102" + Int32(0) + Record("a.txt", "a"), false, 0},
      {"too short", "01", false, 0},
      {"folder longer than the file", "0101" + Int32(50) + "abc", false, 0},
      {"negative folder length", "0101" + Int32(-1), false, 0},
      {"another tag", Header("") + Record("a.txt", "a") + "ORVA" + std::string(20, '\0'), false, 1},
      {"negative size", Header("") + Record("a.txt", "a") + "orva" + Int32(0) + Int32(-1) + Int32(1) + "b" + Int32(0), false, 1},
      {"negative name length", Header("") + "orva" + Int32(0) + Int32(1) + Int32(-5) + Int32(0) + "x", false, 0},
      {"negative packed size", Header("") + "orva" + Int32(0) + Int32(1) + Int32(1) + "c" + Int32(-3) + "x", false, 0},
      {"huge name length", Header("") + "orva" + Int32(0) + Int32(1) + Int32(0x7FFFFFF0) + "c", true, 0},
      {"huge size", Header("") + "orva" + Int32(0) + Int32(0x7FFFFFF0) + Int32(1) + "c" + Int32(0) + "x", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("bad.qvz", c.bytes);
    TTrainFiles entries;
    AnsiString folder;
    EXPECT_EQ(ReadTransferFile("C:\\bad.qvz", entries, folder), c.read);
    EXPECT_EQ(entries.Count(), c.entries);
    const int before = CountFiles();
    const bool unpacked = ExtractTransferFile(nullptr, "C:\\bad.qvz", "C:\\out", nullptr, 1, true);
    // Unpacking goes by the entries that were kept, not by the reader's result, so one good record
    // before the fault is still written.
    EXPECT_EQ(unpacked, c.entries > 0);
    EXPECT_EQ(CountFiles(), before + c.entries);
    // The same a.txt appears in several cases; if it were left behind, the file count would not
    // rise the next time.
    std::filesystem::remove_all(Host("out"));
  }
}

TEST_F(Transfer, NamesOutsideTheDestinationAreRefused)
{
  // The five names leave the destination in different ways: up one level, by a full path, from the
  // root of the drive, down one and up two, and by a drive letter without a root.
  Put("evil.qvz", Header("") + Record("..\\escaped.txt", "x") + Record("C:\\rooted.txt", "x") +
                      Record("\\abs.txt", "x") + Record("sub\\..\\..\\up.txt", "x") + Record("D:rel.txt", "x") +
                      Record("ok\\fine.txt", "fine"));
  const int before = CountFiles();
  dialogs.ExpectClick("TMessageForm", "OK");
  // One accepted record is enough for true, even though five others were refused.
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\evil.qvz", "C:\\dest\\inner", nullptr, 1, false));
  EXPECT_EQ(ReadHostBytes(Host("dest/inner/ok/fine.txt")), "fine");
  EXPECT_EQ(CountFiles(), before + 1);
  // The refused names are gathered into a single message, so one expected click is enough.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("..\\escaped.txt"), AnsiString::npos);
  EXPECT_NE(dialogs.Messages()[0].find("C:\\rooted.txt"), AnsiString::npos);

  // The container's folder name is checked as well.
  for (const char* folder : {"..\\up", "C:\\", "a\\..\\.."}) {
    // Messages add up over the whole test, so each round compares with the number it started from.
    const std::size_t shown = dialogs.Messages().size();
    dialogs.ExpectClick("TMessageForm", "OK");
    Put("evil2.qvz", Header(folder) + Record("f.txt", "x"));
    const int n = CountFiles();
    EXPECT_FALSE(ExtractTransferFile(nullptr, "C:\\evil2.qvz", "C:\\dest\\inner", nullptr, 1, true)) << folder;
    EXPECT_EQ(CountFiles(), n);
    EXPECT_EQ(dialogs.Messages().size(), shown + 1);
  }
}

// A name ending in a separator names a folder, not a file: nothing is written for it. A name
// whose last double-byte character ends in the backslash byte (表) is a file all the same.
TEST_F(Transfer, NamesOfFoldersAreRefused)
{
  Put("dirs.qvz", Header("") + Record("a\\", "x") + Record("b/", "y") + Record("ok\\表", "fine"));
  const int before = CountFiles();
  dialogs.ExpectClick("TMessageForm", "OK");
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\dirs.qvz", "C:\\dest", nullptr, 1, false));
  EXPECT_TRUE(FileExists("C:\\dest\\ok\\表"));
  EXPECT_FALSE(FileExists("C:\\dest\\a"));
  EXPECT_FALSE(FileExists("C:\\dest\\b"));
  EXPECT_EQ(CountFiles(), before + 1);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // The line end belongs to the search: it shows that the name was listed with its separator as
  // the last character.
  EXPECT_NE(dialogs.Messages()[0].find("a\\\r\n"), AnsiString::npos);
  EXPECT_NE(dialogs.Messages()[0].find("b/\r\n"), AnsiString::npos);

  // A container of nothing but a folder name unpacks nothing and says so.
  dialogs.ExpectClick("TMessageForm", "OK");
  Put("dir.qvz", Header("") + Record("a\\", "x"));
  EXPECT_FALSE(ExtractTransferFile(nullptr, "C:\\dir.qvz", "C:\\dest2", nullptr, 0, false));
  EXPECT_FALSE(FileExists("C:\\dest2\\a"));
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST_F(Transfer, DamagedAndUnwritableFilesAreReportedNotCounted)
{
  std::string packed = Record("bad.txt", "some text to code", DosDate(2020, 1, 1, 0, 0), true);
  // The sum steps over tag, date, size and name length, the 7 bytes of bad.txt, the packed size
  // and the image's 4-byte mark. That reaches byte 31, the lowest byte of the size inside the
  // image.
  packed[4 + 4 + 4 + 4 + 7 + 4 + 4] ^= 0x01;  // the image's own size field no longer matches
  // This record is well formed and its image decodes, but to 3 bytes where the record promises 99.
  std::string wrongSize = "orva" + Int32(0) + Int32(99) + Int32(6) + "ws.txt";
  {
    TDeltaCode dc;
    std::string coded;
    dc.EncodeBytes("abc", 3, coded);
    wrongSize += Int32(static_cast<std::int32_t>(coded.size())) + coded;
  }
  Put("dmg.qvz", Header("") + packed + wrongSize);
  dialogs.ExpectClick("TMessageForm", "OK");
  // Neither record yields a file, so the result is false, and both names share one message.
  EXPECT_FALSE(ExtractTransferFile(nullptr, "C:\\dmg.qvz", "C:\\o", nullptr, 1, false));
  EXPECT_FALSE(HostFileExists(Host("o/ws.txt")));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("ws.txt"), AnsiString::npos);
  EXPECT_NE(dialogs.Messages()[0].find("bad.txt"), AnsiString::npos);

  // A read-only file in the way is not written over, and that is said.
  Put("o/ro.txt", "old");
  FileSetAttr("C:\\o\\ro.txt", faReadOnly);
  Put("ro.qvz", Header("") + Record("ro.txt", "new"));
  dialogs.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(ExtractTransferFile(nullptr, "C:\\ro.qvz", "C:\\o", nullptr, 1, false));
  EXPECT_EQ(ReadHostBytes(Host("o/ro.txt")), "old");
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST_F(Transfer, OnlyNewerForAllComparesEachFileWithItsOwnTarget)
{
  Put("d/a.txt", "old a");
  Put("d/b.txt", "old b");
  // The two ini files keep the date of this run, which is later than the 2022 of the incoming
  // ones.
  Put("d/PlayCDs.ini", "old ini");
  Put("d/sub/PlayCDs.ini", "old sub ini");
  FileSetDate("C:\\d\\a.txt", DosDate(2020, 1, 1, 0, 0));
  FileSetDate("C:\\d\\b.txt", DosDate(2024, 1, 1, 0, 0));
  const int d = DosDate(2022, 1, 1, 0, 0);
  Put("n.qvz", Header("") + Record("a.txt", "new a", d) + Record("b.txt", "new b", d) + Record("PlayCDs.ini", "new ini", d) +
                   Record("sub\\PlayCDs.ini", "new sub ini", d));
  Answer({{3, 0}});  // copy only newer, for this and all following files
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\n.qvz", "C:\\d", nullptr, 0, false));
  // The answer for all files is remembered after a.txt, so b.txt is settled by its date without
  // another question.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].ExistingFile, "C:\\d\\a.txt");
  EXPECT_EQ(asked[0].IncomingFileDate, d);
  EXPECT_EQ(asked[0].IncomingFileSize, 5);
  EXPECT_EQ(ReadHostBytes(Host("d/a.txt")), "new a");
  EXPECT_EQ(ReadHostBytes(Host("d/b.txt")), "old b");  // its own target is newer
  // Directly in the destination PlayCDs.ini is replaced although the existing one is newer. The
  // one below sub follows the newer-only answer and stays.
  EXPECT_EQ(ReadHostBytes(Host("d/PlayCDs.ini")), "new ini");
  EXPECT_EQ(ReadHostBytes(Host("d/sub/PlayCDs.ini")), "old sub ini");
}

TEST_F(Transfer, PlayCDsIniUnderAFolderIsAskedAbout)
{
  Put("d/sub/PlayCDs.ini", "old");
  Put("n.qvz", Header("") + Record("sub\\PlayCDs.ini", "new"));
  // Returning 1 settles this one file, and action 1 copies over it.
  Answer({{1, 1}});
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\n.qvz", "C:\\d", nullptr, 0, false));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(ReadHostBytes(Host("d/sub/PlayCDs.ini")), "new");
}

TEST_F(Transfer, RenameStopAndClosedDialog)
{
  Put("d/a.txt", "old a");
  Put("d/b.txt", "old b");
  Put("d/c.txt", "old c");
  Put("n.qvz", Header("") + Record("a.txt", "new a") + Record("b.txt", "new b") + Record("c.txt", "new c"));
  // Another name for a; the dialog closed for b (not copied, asked again); stop for all at c.
  Answer({{1, 2}, {2, 1}, {3, 3}});
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\n.qvz", "C:\\d", nullptr, 0, false));
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(ReadHostBytes(Host("d/old_a.txt")), "old a");
  EXPECT_EQ(ReadHostBytes(Host("d/new_a.txt")), "new a");
  // The existing file moves to old_a.txt and the incoming one is written as new_a.txt, so nothing
  // is left under the old name.
  EXPECT_FALSE(HostFileExists(Host("d/a.txt")));
  EXPECT_EQ(ReadHostBytes(Host("d/b.txt")), "old b");
  EXPECT_EQ(ReadHostBytes(Host("d/c.txt")), "old c");

  // Without the dialog nothing existing is replaced, and nothing counts as unpacked.
  TransferHooks() = TTransferHooks();
  Put("m.qvz", Header("") + Record("b.txt", "new b"));
  EXPECT_FALSE(ExtractTransferFile(nullptr, "C:\\m.qvz", "C:\\d", nullptr, 0, false));
  EXPECT_EQ(ReadHostBytes(Host("d/b.txt")), "old b");
}

TEST_F(Transfer, TitleOfAContainer)
{
  const std::string titleNoName = CodedTitle({"VolSerialNum=1"});
  Put("c1.qvz", Header("") + Record("pics\\p.jpg", "jpg", 0, true) + Record("t\\Lesson.QVC", titleNoName, 0, true) +
                    Record("z.txt", "z", 0, true));
  Put("c2.qvz", Header("") + Record("a.jpg", "1") + Record("b.txt", "2"));
  Put("c3.qvz", Header("") + Record("s.qvc", CodedTitle({"VolFileTitle=Stored", "VolSerialNum=1"})));
  const std::pair<const char*, const char*> expected[] = {
      {"C:\\c1.qvz", "Lesson.QVC"}, {"C:\\c2.qvz", "b.txt"}, {"C:\\c3.qvz", "Stored"}};
  for (const auto& [file, title] : expected) {
    TTrainFiles entries;
    AnsiString folder;
    ReadTransferFile(file, entries, folder);
    EXPECT_EQ(TransferFileTitle(file, entries), title) << file;
  }
}

TEST_F(Transfer, TitlesFromAnAudioCdTakeTheCdsIdentity)
{
  Put("cd.qvz", Header("") + Record("t.qvc", CodedTitle({"VolFileTitle=T", "VolSerialNum=OLD", "1,0,0,0,1,0,1,0,,,,"}), 0, true) +
                    Record("p.jpg", "BDC1 not a title"));
  // The hook stands in for a CD drive: it returns true and fills in the identity that is to
  // replace the serial.
  TransferHooks().AudioCDIdentity = [](TObject*, const AnsiString& root, AnsiString& id) {
    EXPECT_EQ(root, "C:\\");
    id = "E1234-AB-CD";
    return true;
  };
  ASSERT_TRUE(ExtractTransferFile(nullptr, "C:\\cd.qvz", "C:\\d", nullptr, 2, false));
  // Just the value of the VolSerialNum line changes; the lines around it keep their text and
  // order.
  EXPECT_EQ(ReadTitleLines("C:\\d\\t.qvc"),
            (std::vector<AnsiString>{"VolFileTitle=T", "VolSerialNum=E1234-AB-CD", "1,0,0,0,1,0,1,0,,,,"}));
  // The picture starts with the mark of a coded file but is not treated as a title, so its bytes
  // arrive unchanged.
  EXPECT_EQ(ReadHostBytes(Host("d/p.jpg")), "BDC1 not a title");
}

TEST_F(Transfer, AMissingFileStopsTheWriterWithNothingSaved)
{
  Put("base/a.txt", "a");
  ForceDirectories("C:\\out");
  TStringList files;
  files.Add("C:\\base\\a.txt");
  files.Add("C:\\base\\missing.txt");
  // The first file could be read, yet no container is left behind, not even one holding that file
  // alone.
  EXPECT_FALSE(MakeTransferFile(files, "C:\\out\\m.qvz", "C:\\base", ""));
  EXPECT_FALSE(HostFileExists(Host("out/m.qvz")));

  // Without a base folder the bare file name is stored.
  files.Delete(1);
  ASSERT_TRUE(MakeTransferFile(files, "C:\\out\\m.qvz", "", ""));
  TStringList names;
  AnsiString folder;
  ListTransferFile("C:\\out\\m.qvz", names, folder);
  EXPECT_EQ(ListLines(names), std::vector<AnsiString>{"a.txt"});
}

}  // namespace
