/*
 * Checks the memory and file streams. Read and Write report how many bytes they moved, while
 * ReadBuffer and WriteBuffer raise when fewer moved than were asked for. Both kinds of stream work
 * at a position that moves with the data, so the tests set it before they read back what was
 * written. File streams are put in blocks of their own, so the file is closed before its bytes are
 * compared.
 */
#include "platform/classes/Streams.h"
#include "platform/text/Exceptions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

TEST(MemoryStream, ShortReadsRaiseAndPlainReadsReportTheCount)
{
  TMemoryStream s;
  s.SetBytes("abc");
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 3);
  EXPECT_EQ(s.Read(buf, 8), 0);
  s.SetPosition(1);
  try {
    // From position 1 two bytes are left and three are asked for.
    s.ReadBuffer(buf, 3);
    FAIL() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
  s.SetPosition(2);
  EXPECT_THROW(s.ReadInt32(), EReadError);
  EXPECT_THROW(s.ReadUInt16(), EStreamError);
  s.SetPosition(3);
  // A read of zero bytes at the end is complete, so it does not raise.
  EXPECT_NO_THROW(s.ReadBuffer(buf, 0));
}

TEST(MemoryStream, LittleEndianValues)
{
  TMemoryStream s;
  s.WriteInt32(-2);
  s.WriteUInt16(0x4A90);
  s.WriteUInt8(0xAA);
  s.WriteInt32(0x29);
  EXPECT_EQ(HexBytes(s.Bytes()), "FE FF FF FF 90 4A AA 29 00 00 00");
  s.SetPosition(0);
  EXPECT_EQ(s.ReadInt32(), -2);
  EXPECT_EQ(s.ReadUInt16(), 0x4A90);
  EXPECT_EQ(s.ReadUInt8(), 0xAA);
  EXPECT_EQ(s.ReadInt32(), 0x29);
}

TEST(MemoryStream, SeekingWritingPastTheEndAndSetSize)
{
  TMemoryStream s;
  s.Seek(4, soFromBeginning);
  // The write at 4 fills the gap before it with zeros, giving five bytes.
  s.WriteUInt8('x');
  EXPECT_EQ(s.Bytes(), std::string("\0\0\0\0x", 5));
  EXPECT_EQ(s.Seek(-2, soFromEnd), 3);
  EXPECT_EQ(s.Seek(1, soFromCurrent), 4);
  // Cutting the size pulls the position, 4, back to the new end.
  s.SetSize(2);
  EXPECT_EQ(s.Size(), 2);
  EXPECT_EQ(s.Position(), 2);
  s.SetSize(0);
  EXPECT_EQ(s.Position(), 0);
  EXPECT_EQ(s.Bytes(), "");
}

TEST(Stream, CopyFrom)
{
  TMemoryStream src;
  src.SetBytes("0123456789");
  src.SetPosition(7);
  TMemoryStream dst;
  EXPECT_EQ(dst.CopyFrom(src, 0), 10);  // 0: the whole source from its beginning
  EXPECT_EQ(dst.Bytes(), "0123456789");
  src.SetPosition(2);
  dst.Clear();
  EXPECT_EQ(dst.CopyFrom(src, 3), 3);   // a count: from the source's position
  EXPECT_EQ(dst.Bytes(), "234");
  // The source has ten bytes, fewer than the count, and a short copy raises.
  EXPECT_THROW(dst.CopyFrom(src, 20), EReadError);

  // Larger than one copy block.
  std::string big(200000, '\0');
  // Neighbouring bytes differ, so one lost or doubled at a block's edge shows in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7);
  src.SetBytes(big);
  dst.Clear();
  dst.CopyFrom(src, 0);
  EXPECT_EQ(dst.Bytes(), big);
}

TEST(FileStream, Modes)
{
  TestRoot root;
  const std::string host = root.DriveC() + "/f.bin";
  {
    TFileStream f("C:\\f.bin", fmCreate);
    f.WriteBuffer("hello world", 11);
    EXPECT_EQ(f.Size(), 11);
  }
  EXPECT_EQ(ReadHostBytes(host), "hello world");
  {
    TFileStream f("C:\\F.BIN", fmOpenRead | fmShareDenyWrite);  // names without regard to case
    char buf[5];
    f.SetPosition(6);
    f.ReadBuffer(buf, 5);
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(f.Write("x", 1), 0);   // opened for reading only
    EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);
    EXPECT_THROW(f.ReadBuffer(buf, 1), EReadError);
  }
  {
    TFileStream f("C:\\f.bin", fmOpenWrite);
    // Unlike fmCreate, fmOpenWrite keeps the old content, so just the first byte changes.
    f.WriteBuffer("J", 1);
    char c;
    EXPECT_EQ(f.Read(&c, 1), 0);     // opened for writing only
  }
  EXPECT_EQ(ReadHostBytes(host), "Jello world");
  {
    TFileStream f("C:\\f.bin", fmOpenReadWrite);
    f.Seek(0, soFromEnd);
    f.WriteBuffer("!", 1);
    f.SetPosition(0);
    EXPECT_EQ(f.ReadUInt8(), 'J');
  }
  EXPECT_EQ(ReadHostBytes(host), "Jello world!");
  {
    TFileStream f("C:\\f.bin", fmOpenReadWrite);
    f.SetSize(0);
    EXPECT_EQ(f.Size(), 0);
  }
  EXPECT_EQ(ReadHostBytes(host), "");
  {
    TFileStream f("C:\\f.bin", fmCreate);  // truncates
    f.WriteBuffer("ab", 2);
  }
  {
    // The file holds ab here, so this create shows that the old bytes go.
    TFileStream f("C:\\f.bin", fmCreate);
  }
  EXPECT_EQ(ReadHostBytes(host), "");
}

TEST(FileStream, OpenFailuresNameTheWindowsPath)
{
  TestRoot root;
  try {
    TFileStream f("C:\\none\\病院.txt", fmOpenRead);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    // The message names the path as the caller gave it, not the host's.
    EXPECT_EQ(e.Message(), "Cannot open file \"C:\\none\\病院.txt\"");
  }
  try {
    TFileStream f("C:\\none\\x.txt", fmCreate);  // the folder is not created
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"C:\\none\\x.txt\"");
  }
  WriteHostBytes(root.DriveC() + "/dir/a", "a");
  EXPECT_THROW(TFileStream("C:\\dir", fmOpenRead), EFOpenError);  // a folder is no file
  EXPECT_THROW(TFileStream("Q:\\x", fmOpenRead), EStreamError);
}

TEST(MemoryStream, Files)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/m.bin", std::string("\0\x01\xFF", 3));
  TMemoryStream s;
  s.LoadFromFile("C:\\m.bin");
  EXPECT_EQ(s.Bytes(), std::string("\0\x01\xFF", 3));
  s.WriteUInt8(7);  // the position stays at 0 after loading
  // Saving writes the whole stream from its start, although the position is 1 after the write.
  s.SaveToFile("C:\\n.bin");
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/n.bin"), std::string("\x07\x01\xFF", 3));
  EXPECT_THROW(s.LoadFromFile("C:\\gone.bin"), EFOpenError);
}
