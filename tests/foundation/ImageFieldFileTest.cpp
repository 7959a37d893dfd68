/*
 * Checks the field file byte by byte, then its reading, its saving and the pictures cut from its
 * polygons. Lists built in memory are turned into bytes, compared with a layout computed by hand,
 * damaged at known offsets and read back through both TFieldList and ReadFieldPolygons. The two
 * readers differ on purpose in what they demand: the list wants a whole file, the polygon reader
 * only the records up to its field. Later tests need no file for the list and bitmap functions,
 * except the last, which joins picture and data file on disk.
 */
#include "foundation/pictures/ImageFieldList.h"
#include "foundation/pictures/ImageFieldPicture.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Writes each value as four bytes, lowest first: 49 becomes 31 00 00 00. The cast to unsigned
// keeps the shifts well defined for negative values, so -8 becomes F8 FF FF FF.
std::string Le(std::initializer_list<std::int32_t> values)
{
  std::string out;
  for (std::int32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return out;
}

// The reverse of Le for one value, built from the highest byte down. The caller must make sure
// that four bytes exist from at onwards.
std::int32_t IntAt(const std::string& b, std::size_t at)
{
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(u);
}

// One stroke of four corners; the edge back to the start is not stored as a fifth point.
TPolyPointList FileSquare(int x, int y, int size)
{
  TPolyPointList l;
  l.NewStroke(TPoint(x, y));
  l.Add(x + size, y);
  l.Add(x + size, y + size);
  l.Add(x, y + size);
  return l;
}

// Collects plain messages for as long as it lives. The hook holds a pointer to this object, so it
// must stay in place and not be copied; the destructor puts the earlier hook back.
struct MessageCapture {
  std::vector<AnsiString> texts;
  TPlainMessageHook old;
  MessageCapture() { old = SetPlainMessageHook([this](const AnsiString& t) { texts.push_back(t); }); }
  ~MessageCapture() { SetPlainMessageHook(old); }
};

class ImageFieldFile : public ::testing::Test {
protected:
  TestRoot root;
  const AnsiString picture = "C:\\pics\\a.bmp";
  const AnsiString data = "C:\\pics\\a.ifp";
  void SetUp() override
  {
    // One byte is enough where only the picture's name matters. Tests that need pixels save a real
    // bitmap over it.
    WriteHostBytes(root.DriveC() + "/pics/a.bmp", "x");
  }
  std::string Host(const char* name) { return root.DriveC() + "/pics/" + name; }
};

TEST_F(ImageFieldFile, EmptyListIsHeaderWithOneTrailingZero)
{
  TFieldList list;
  const std::string bytes = list.SaveToBytes(picture);
  // The four integers, the 12-byte signature and 8 zeros fill 36 bytes, where the picture name
  // starts. The name padded to 12 ends the header at 48, and one more zero gives the 49 in the
  // first integer. The last integer is the record count.
  const std::string expected = Le({49, 36, 48, 0}) + std::string("ImageField01") + std::string(8, '\0') +
                               std::string("a.bmp") + std::string(7, '\0') + std::string(1, '\0');
  EXPECT_EQ(HexBytes(expected), HexBytes(bytes));
}

TEST_F(ImageFieldFile, RecordsCarryNumberStreamAndPaddedText)
{
  TFieldList list;
  list.Add(FileSquare(0, 0, 10));
  list.Add(FileSquare(5, 5, 2));
  // A field without any strokes still gets its record and its default name.
  list.Add(TPolyPointList());
  EXPECT_EQ("Name=レイヤー 2\r\n", list.Items(1)->PropertyText);
  const std::string b = list.SaveToBytes(picture);
  // The records start right after the 48-byte header. Each holds a number counted from 1, the
  // stream size, the stream, the text size and the text.
  std::size_t pos = 48;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(i + 1, IntAt(b, pos));
    const std::int32_t n = IntAt(b, pos + 4);
    const auto stream = PolyPointListToStream(*list.Items(i)->Strokes());
    EXPECT_EQ(stream->Bytes(), b.substr(pos + 8, static_cast<std::size_t>(n)));
    pos += 8 + static_cast<std::size_t>(n);
    const std::int32_t m = IntAt(b, pos);
    // "Name=レイヤー 1\r\n" is 17 bytes in CP932: 17 + 7 zeros.
    ASSERT_EQ(17u, list.Items(i)->PropertyText.size());
    // The stored size includes the padding, so a reader can step over the text without knowing its
    // real length.
    EXPECT_EQ(24, m);
    EXPECT_EQ(std::string(list.Items(i)->PropertyText) + std::string(7, '\0'), b.substr(pos + 4, 24));
    pos += 4 + static_cast<std::size_t>(m);
  }
  // The last string's 8 zeros reach 1 byte past its padding.
  EXPECT_EQ(pos + 1, b.size());
  // The first integer is the length of the whole file, including the odd last byte.
  EXPECT_EQ(static_cast<std::int32_t>(b.size()), IntAt(b, 0));
}

TEST_F(ImageFieldFile, RoundTripThroughFileInFileOrder)
{
  TFieldList list;
  list.Add(FileSquare(1, 2, 3));
  list.Add(FileSquare(10, 10, 5));
  list.Items(1)->PropertyText = "Name=face\r\nColor=1\r\n";
  ASSERT_TRUE(list.SaveToFile(data, picture));
  std::string bytes = ReadHostBytes(Host("a.ifp"));
  // Field numbers are not used when reading.
  bytes.replace(48, 4, Le({7}));
  WriteHostBytes(Host("a.ifp"), bytes);

  TFieldList read;
  AnsiString reason;
  // Only the bare file name has to match, without regard to case or folder.
  ASSERT_TRUE(read.LoadFromFile(data, "C:\\other\\A.BMP", reason));
  EXPECT_EQ("", reason);
  // Filling the list from a file does not count as a change.
  EXPECT_FALSE(read.Modified());
  ASSERT_EQ(2, read.Count());
  EXPECT_EQ(FileSquare(1, 2, 3).Points, read.Items(0)->Strokes()->Points);
  EXPECT_EQ(TAryInteger{4}, read.Items(0)->Strokes()->StrokeCounts);
  // No stroke is current after reading, unlike in a list that is still being drawn.
  EXPECT_EQ(-1, read.Items(0)->Strokes()->CurrentStroke);
  EXPECT_EQ("Name=face\r\nColor=1\r\n", read.Items(1)->PropertyText);
  EXPECT_EQ("face", FieldNameOf(read.Items(1)->PropertyText));
}

TEST_F(ImageFieldFile, RefusedFilesGiveTheirReason)
{
  TFieldList list;
  list.Add(FileSquare(1, 2, 3));
  const std::string good = list.SaveToBytes(picture);
  struct Case {
    std::string bytes;
    AnsiString picture;
    AnsiString reason;
  };
  // Each case spoils one thing only, so the reason can come from a single check. Here the stored
  // length is one less than the real one.
  std::string shortSize = good;
  shortSize.replace(0, 4, Le({static_cast<std::int32_t>(good.size()) - 1}));
  std::string otherSig = good;
  // The signature follows the four integers, at offset 16.
  otherSig.replace(16, 12, "ImageField02");
  const Case cases[] = {
    {shortSize, picture, "データファイルの長さが不正です"},
    {good, "C:\\pics\\b.bmp", "イメージファイルの名前が一致しません\r\nData=a.bmp\r\nImage=b.bmp"},
    {otherSig, picture, "バージョンが一致しません\rImageField02\rImageField01"},
  };
  for (const Case& c : cases) {
    WriteHostBytes(Host("a.ifp"), c.bytes);
    TFieldList read;
    AnsiString reason;
    EXPECT_FALSE(read.LoadFromFile(data, c.picture, reason));
    EXPECT_EQ(c.reason, reason);
    EXPECT_EQ(0, read.Count());
  }
}

TEST_F(ImageFieldFile, DamagedRecordsEndReadingWithoutReachingPastTheFile)
{
  TFieldList list;
  list.Add(FileSquare(1, 2, 3));
  list.Add(FileSquare(4, 5, 6));
  const std::string good = list.SaveToBytes(picture);
  // Start of the second record: the header, the first record's number and size, its stream of the
  // length stored at 52, the text size and 24 bytes of padded text.
  const std::size_t second = 48 + 8 + static_cast<std::size_t>(IntAt(good, 52)) + 4 + 24;
  // The value written over the integer at offset at, and how many fields the list must still hold
  // after the failed load.
  struct Case {
    std::size_t at;
    std::int32_t value;
    int fieldsLeft;
  };
  // Fields read before the damage are kept: a bad size in the first record leaves none, in the
  // second one, and an inflated count leaves both. The load counts as failed all the same.
  const Case cases[] = {
    {12, 0x7FFFFFFF, 2},        // record count far beyond the records
    {52, 0x7FFFFFF0, 0},        // stroke stream larger than the file
    {52, -8, 0},                // negative stream size
    {second + 4, 1000000, 1},   // second record's stream too large
    {8, 100000, 0},             // header size beyond the file
    {8, 3, 0},                  // header size below the fixed part
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes.replace(c.at, 4, Le({c.value}));
    WriteHostBytes(Host("a.ifp"), bytes);
    TFieldList read;
    AnsiString reason;
    EXPECT_FALSE(read.LoadFromFile(data, picture, reason)) << c.at;
    // Damage inside the records is reported by the result alone; the reason text belongs to the
    // checks on length, name and version.
    EXPECT_EQ("", reason);
    EXPECT_EQ(c.fieldsLeft, read.Count()) << c.at;
    TPolyPointList polys;
    // Run only to show that it copes with the same damage; its result is not checked.
    ReadFieldPolygons(picture, data, 1, &polys);
  }
  // A file cut short anywhere never crashes; the second field's polygons need its whole stream.
  const std::size_t secondStreamEnd = second + 8 + static_cast<std::size_t>(IntAt(good, second + 4));
  // The longest cut tried is two bytes short of the whole, so a file that lacks just its last zero
  // is not covered.
  for (std::size_t len = 0; len + 1 < good.size(); ++len) {
    std::string bytes = good.substr(0, len);
    // The stored length is made to match the cut, or the length check would refuse the file before
    // its records were looked at. Below four bytes there is no room for it.
    if (len >= 4) bytes.replace(0, 4, Le({static_cast<std::int32_t>(len)}));
    WriteHostBytes(Host("a.ifp"), bytes);
    TFieldList read;
    AnsiString reason;
    EXPECT_FALSE(read.LoadFromFile(data, picture, reason));
    TPolyPointList polys;
    ReadFieldPolygons(picture, data, 1, &polys);
    // The polygon reader needs nothing after the second stream, so it succeeds from that length on
    // although the list still refuses the file.
    EXPECT_EQ(len < secondStreamEnd ? 0 : 1, polys.Count()) << len;
  }
}

TEST_F(ImageFieldFile, ReadFieldPolygonsTakesOneFieldAndIsSilentOtherwise)
{
  TFieldList list;
  list.Add(FileSquare(1, 2, 3));
  list.Add(FileSquare(4, 5, 6));
  ASSERT_TRUE(list.SaveToFile(data, picture));
  TPolyPointList polys;
  ReadFieldPolygons(picture, data, 1, &polys);
  EXPECT_EQ(FileSquare(4, 5, 6).Points, polys.Points);
  // With two fields, -1 and 2 lie just outside the valid range. The target keeps the point it
  // already had, so a failed read does not clear it.
  for (int bad : {-1, 2}) {
    TPolyPointList none;
    none.NewStroke(TPoint(9, 9));
    ReadFieldPolygons(picture, data, bad, &none);
    EXPECT_EQ(1, static_cast<int>(none.Points.size()));
  }
  TPolyPointList other;
  WriteHostBytes(root.DriveC() + "/pics/b.bmp", "x");
  // The data file names a.bmp, so for another picture nothing is read and no message appears.
  ReadFieldPolygons("C:\\pics\\b.bmp", data, 0, &other);
  EXPECT_EQ(0, other.Count());
}

TEST_F(ImageFieldFile, SavingReplacesReadOnlyTargetAndReportsUnreplaceable)
{
  TFieldList list;
  list.Add(FileSquare(1, 2, 3));
  WriteHostBytes(Host("a.ifp"), "old");
  // FileSetAttr returns 0 on success. The read-only mark must not stop the save below.
  ASSERT_EQ(0, FileSetAttr(data, faReadOnly));
  ASSERT_TRUE(list.SaveToFile(data, picture));
  EXPECT_EQ(list.SaveToBytes(picture), ReadHostBytes(Host("a.ifp")));

  TestDrives drives(root);
  // A CD-ROM drive gives a target that cannot be replaced. The save must fail with one message and
  // leave the old bytes as they were.
  const std::string cd = drives.AddCdrom('Q', "DISC", 1234);
  WriteHostBytes(cd + "/a.ifp", "old");
  MessageCapture messages;
  EXPECT_FALSE(list.SaveToFile("Q:\\a.ifp", picture));
  ASSERT_EQ(1u, messages.texts.size());
  EXPECT_EQ("書き換えに失敗しました\r\nQ:\\a.ifp", messages.texts[0]);
  EXPECT_EQ("old", ReadHostBytes(cd + "/a.ifp"));
}

TEST(FieldList, ModifiedFlagFollowsRealChanges)
{
  TFieldList list;
  for (int i = 0; i < 4; ++i) list.Add(FileSquare(i, i, 1));
  EXPECT_EQ("Name=レイヤー 5\r\n", list.Add(TPolyPointList())->PropertyText);
  list.SetModified(false);
  // None of these changes anything: a move onto itself, a target or source out of range, and a
  // delete at 5 where the last index is 4.
  list.Move(1, 1);
  list.Move(1, 5);
  list.Move(-1, 0);
  list.Delete(5);
  EXPECT_FALSE(list.Modified());
  TFieldCard* first = list.Items(0);
  list.Move(0, 2);
  EXPECT_TRUE(list.Modified());
  // Move carries the same card object to its new place, so pointers to it stay valid.
  EXPECT_EQ(first, list.Items(2));
  list.SetModified(false);
  list.Clear();
  EXPECT_TRUE(list.Modified());
  EXPECT_EQ(0, list.Count());
}

TEST(FieldList, NameLineIsReplacedInPlace)
{
  // The other lines keep their order around the replaced name. Where no name line exists, one is
  // added at the end.
  EXPECT_EQ("A=1\r\nName=new\r\nB=2\r\n", WithFieldName("A=1\r\nName=old\r\nB=2\r\n", "new"));
  EXPECT_EQ("A=1\r\nName=x\r\n", WithFieldName("A=1\r\n", "x"));
  EXPECT_EQ("", FieldNameOf("A=1\r\n"));
}

TEST(FieldPicture, DimBitmapGivesHalfBrightGrey)
{
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(3, 1);
  b.Canvas()->SetPixels(0, 0, RGB(255, 255, 255));
  b.Canvas()->SetPixels(1, 0, RGB(255, 0, 0));
  b.Canvas()->SetPixels(2, 0, RGB(0, 0, 255));
  DimBitmap(&b);
  // The weights are 3, 6 and 1 tenths, then halved, each step rounded down. White gives 76 + 153 +
  // 25 = 254 and so 127, red 76 and so 38, blue 25 and so 12.
  EXPECT_EQ(RGB(127, 127, 127), b.Canvas()->Pixels(0, 0));
  EXPECT_EQ(RGB(38, 38, 38), b.Canvas()->Pixels(1, 0));
  EXPECT_EQ(RGB(12, 12, 12), b.Canvas()->Pixels(2, 0));
}

// Fills the caller's bitmap and returns its address; ownership does not change hands.
TBitmap* FileRedPicture(TBitmap& b, int w, int h)
{
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(RGB(255, 0, 0));
  b.Canvas()->FillRect(TRect(0, 0, w, h));
  return &b;
}

TEST(FieldPicture, ExtractKeepsFieldColoursByMargin)
{
  TBitmap source;
  FileRedPicture(source, 40, 30);
  const TPolyPointList field = FileSquare(10, 10, 10);
  const TColor grey = RGB(38, 38, 38);
  const TColor red = RGB(255, 0, 0);

  TBitmap dimmed;
  // Margin -1 keeps the full size of the picture and dims what lies outside the field.
  ExtractFieldImage(&source, &dimmed, field.Points, field.StrokeCounts, -1);
  EXPECT_EQ(40, dimmed.Width());
  EXPECT_EQ(grey, dimmed.Canvas()->Pixels(2, 2));
  EXPECT_EQ(red, dimmed.Canvas()->Pixels(15, 15));

  TBitmap cropped;
  ExtractFieldImage(&source, &cropped, field.Points, field.StrokeCounts, 3);
  EXPECT_EQ(16, cropped.Width());  // 10..20 widened by 3
  EXPECT_EQ(16, cropped.Height());
  EXPECT_EQ(grey, cropped.Canvas()->Pixels(0, 0));
  // The crop starts at source (7, 7), so this pixel is source (15, 15), inside the field.
  EXPECT_EQ(red, cropped.Canvas()->Pixels(8, 8));

  TBitmap clamped;
  const TPolyPointList corner = FileSquare(0, 0, 5);
  ExtractFieldImage(&source, &clamped, corner.Points, corner.StrokeCounts, 4);
  // 0..5 widened by 4 would be -4..9. The part left of the picture is cut off, which leaves 0..9.
  EXPECT_EQ(9, clamped.Width());

  TBitmap cut;
  const TPolyPointList tri = [] {
    TPolyPointList l;
    l.NewStroke(TPoint(10, 10));
    l.Add(30, 10);
    l.Add(10, 30);
    return l;
  }();
  // Margin -2 crops to the field's bounding box and paints what lies outside the field in one flat
  // colour instead of dimming it.
  ExtractFieldImage(&source, &cut, tri.Points, tri.StrokeCounts, -2);
  EXPECT_EQ(20, cut.Width());
  EXPECT_EQ(red, cut.Canvas()->Pixels(2, 2));
  // Source (28, 28), beyond the slanted edge x + y = 40. The next pixel, source (10, 29), sits at
  // the tip of that edge and counts as outside too.
  EXPECT_EQ(RGB(253, 253, 253), cut.Canvas()->Pixels(18, 18));
  EXPECT_EQ(RGB(253, 253, 253), cut.Canvas()->Pixels(0, 19));
}

TEST_F(ImageFieldFile, LoadFieldPictureNeedsIndexAndPicture)
{
  TBitmap source;
  FileRedPicture(source, 40, 30);
  source.SaveToFile("C:\\pics\\a.bmp");
  TFieldList list;
  list.Add(FileSquare(10, 10, 10));
  ASSERT_TRUE(list.SaveToFile(data, picture));

  TBitmap target;
  // The last argument is the field index and the one before it the margin. A negative index loads
  // nothing.
  LoadFieldPicture(&target, picture, data, 0, -1);
  EXPECT_TRUE(target.Empty());
  LoadFieldPicture(&target, "C:\\pics\\none.bmp", data, 0, 0);
  EXPECT_TRUE(target.Empty());
  // Without a data file the whole picture is loaded, here 40 wide. With one, the field's own 10
  // pixels are.
  LoadFieldPicture(&target, picture, "", 0, 0);
  EXPECT_EQ(40, target.Width());
  LoadFieldPicture(&target, picture, data, 0, 0);
  EXPECT_EQ(10, target.Width());
  LoadFieldPictureDimmed(&target, picture, data, 0);
  EXPECT_EQ(40, target.Width());
  EXPECT_EQ(RGB(38, 38, 38), target.Canvas()->Pixels(0, 0));
}

}  // namespace
