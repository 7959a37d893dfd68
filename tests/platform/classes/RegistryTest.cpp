/*
 * Checks the registry, whose keys and values are kept in one text file below the test's root
 * folder. Several tests write through one TRegistry and read through a second, which shows that
 * the data is shared and not held by one object; others compare the bytes of the file itself.
 * Paths starting with a backslash count from the root key, others from the key now open, so the
 * order of the open calls matters. A failed open returns false, while writing without a writable
 * key or reading a value of the wrong type raises ERegistryException.
 */
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<AnsiString> Lines(const TStringList& list)
{
  std::vector<AnsiString> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list[i]);
  return out;
}

class RegistryTest : public ::testing::Test {
protected:
  TestRoot root;
  // Reads the file again at each call, so the result shows the store as it is at that moment.
  std::string StoreBytes() { return ReadHostBytes(RegistryStoreHostPath()); }
};

TEST_F(RegistryTest, ClassesRootKnowsTheMediaContentTypes)
{
  EXPECT_EQ(root.Host() + "/registry.txt", RegistryStoreHostPath());
  struct Case {
    const char* ext;
    const char* type;
  } cases[] = {{".wav", "audio/wav"}, {".MP3", "audio/mpeg"}, {".wma", "audio/x-ms-wma"}, {".mid", "audio/mid"},
               {".mpg", "video/mpeg"}, {".Mpeg", "video/mpeg"}, {".avi", "video/avi"},      {".wmv", "video/x-ms-wmv"},
               {".mp4", "video/mp4"},  {".jpg", "image/jpeg"},  {".txt", "text/plain"}};
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    ASSERT_TRUE(reg.OpenKeyReadOnly(c.ext));
    EXPECT_EQ(c.type, reg.ReadString("Content Type"));
    EXPECT_EQ("", reg.ReadString(""));  // no default value
    // Without this the next extension would be looked up below the key still open, since a path
    // with no leading backslash is relative.
    reg.CloseKey();
  }
  EXPECT_FALSE(reg.OpenKeyReadOnly(".qvc"));
  EXPECT_FALSE(reg.KeyExists(".xyz"));
  EXPECT_FALSE(HostFileExists(RegistryStoreHostPath()));  // reading writes nothing
}

TEST_F(RegistryTest, VersionValueUnderTheMakersKeyRoundTripsThroughTheFile)
{
  {
    TRegistry reg;
    EXPECT_EQ(HKEY_CURRENT_USER, reg.RootKey());
    ASSERT_TRUE(reg.OpenKey("SoftWare\\ﾃﾞｭｶﾛ\\Player", true));
    EXPECT_EQ("SoftWare\\ﾃﾞｭｶﾛ\\Player", reg.CurrentPath());
    reg.WriteString("Version", "2.10");
  }
  const std::string bytes = StoreBytes();
  EXPECT_EQ(0u, bytes.find("Orva registry 1\n"));
  // The key keeps the spelling it was created with, and the half-width katakana are stored as
  // single code page 932 bytes: C3 DE AD B6 DB for five characters.
  const std::string section = "[HKEY_CURRENT_USER\\SoftWare\\\xC3\xDE\xAD\xB6\xDB\\Player]\n\"Version\"=\"2.10\"\n";
  EXPECT_NE(std::string::npos, bytes.find(section)) << HexBytes(bytes.substr(bytes.find("[HKEY_CURRENT_USER")));
  // The first write saves the built-in content types along with the new key.
  EXPECT_NE(std::string::npos, bytes.find("[HKEY_CLASSES_ROOT\\.wav]\n\"Content Type\"=\"audio/wav\"\n"));

  TRegistry other;
  ASSERT_TRUE(other.OpenKeyReadOnly("software\\ﾃﾞｭｶﾛ\\PLAYER"));  // ASCII case does not matter
  EXPECT_EQ("2.10", other.ReadString("version"));
  EXPECT_FALSE(HostFileExists(RegistryStoreHostPath() + ".tmp"));
}

TEST_F(RegistryTest, TypedValuesAndTheirErrors)
{
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Test", true));
  reg.WriteInteger("Int", -5);
  reg.WriteBool("Flag", true);
  reg.WriteFloat("Float", 2.5);
  reg.WriteDateTime("When", 45748.25);
  reg.WriteCurrency("Money", 12.3456);
  reg.WriteString("", "default");
  reg.WriteExpandString("Path", "%TEMP%\\x");
  const unsigned char blob[3] = {0, 0xFF, 0x5C};
  reg.WriteBinaryData("Blob", blob, 3);

  TRegistry r2;
  ASSERT_TRUE(r2.OpenKey("\\TEST", false));
  EXPECT_EQ(-5, r2.ReadInteger("int"));
  EXPECT_TRUE(r2.ReadBool("Flag"));
  EXPECT_DOUBLE_EQ(2.5, r2.ReadFloat("Float"));
  EXPECT_DOUBLE_EQ(45748.25, r2.ReadDateTime("When"));
  EXPECT_DOUBLE_EQ(12.3456, r2.ReadCurrency("Money"));
  EXPECT_EQ("default", r2.ReadString(""));
  EXPECT_EQ("%TEMP%\\x", r2.ReadString("Path"));
  unsigned char back[8] = {};
  EXPECT_EQ(3, r2.ReadBinaryData("Blob", back, sizeof back));
  EXPECT_EQ(0, std::memcmp(blob, back, 3));

  EXPECT_EQ(rdInteger, r2.GetDataType("Int"));
  EXPECT_EQ(rdInteger, r2.GetDataType("Flag"));
  EXPECT_EQ(rdBinary, r2.GetDataType("Float"));
  EXPECT_EQ(rdString, r2.GetDataType(""));
  EXPECT_EQ(rdExpandString, r2.GetDataType("Path"));
  EXPECT_EQ(rdUnknown, r2.GetDataType("Missing"));
  EXPECT_EQ(8, r2.GetDataSize(""));  // the terminating zero counts
  EXPECT_EQ(4, r2.GetDataSize("Int"));
  EXPECT_EQ(-1, r2.GetDataSize("Missing"));

  // A missing string reads as empty; every other missing or mistyped value raises.
  EXPECT_EQ("", r2.ReadString("Missing"));
  EXPECT_THROW(r2.ReadInteger("Missing"), ERegistryException);
  EXPECT_THROW(r2.ReadBool("Missing"), ERegistryException);
  EXPECT_THROW(r2.ReadFloat("Missing"), ERegistryException);
  // The unnamed value holds a string, and types are not converted on reading, so a mismatch raises
  // just as a missing name does.
  EXPECT_THROW(r2.ReadInteger(""), ERegistryException);
  EXPECT_THROW(r2.ReadString("Int"), ERegistryException);
  EXPECT_THROW(r2.ReadFloat("Int"), ERegistryException);
  EXPECT_THROW(r2.ReadInteger("Float"), ERegistryException);
  try {
    r2.ReadInteger("Missing");
  } catch (const ERegistryException& e) {
    EXPECT_EQ("'Missing' のデータ取得に失敗しました", e.Message());
  }

  // Both objects are still alive here, so the writes have reached the file without waiting for a
  // destructor. -5 is stored as its 32-bit pattern fffffffb, and 2.5 as the eight bytes of the
  // double 4004000000000000, lowest byte first.
  const std::string bytes = StoreBytes();
  EXPECT_NE(std::string::npos, bytes.find("[HKEY_CURRENT_USER\\Test]\n\"Int\"=dword:fffffffb\n\"Flag\"=dword:00000001\n"
                                          "\"Float\"=hex:00,00,00,00,00,00,04,40\n"));
  // The unnamed value is written as @, and a backslash inside quotes is doubled.
  EXPECT_NE(std::string::npos, bytes.find("@=\"default\"\n\"Path\"=expand:\"%TEMP%\\\\x\"\n\"Blob\"=hex:00,ff,5c\n"));
}

TEST_F(RegistryTest, TextsWithQuotesBreaksAndDoubleByteCharactersRoundTrip)
{
  // Quotes and backslashes are the file's own markup and a line break would end the entry, so
  // these must be escaped on writing and restored on reading. ソ and 表 add trail bytes equal to the
  // backslash.
  const AnsiString tricky = "a\"b\\c\r\nソ表\tz\x01";
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Texts", true));
  reg.WriteString("名前\"x", tricky);
  TRegistry r2;
  ASSERT_TRUE(r2.OpenKeyReadOnly("Texts"));
  EXPECT_EQ(tricky, r2.ReadString("名前\"x"));
  TStringList names;
  r2.GetValueNames(&names);
  EXPECT_EQ((std::vector<AnsiString>{"名前\"x"}), Lines(names));
}

TEST_F(RegistryTest, KeyPathsSplitOnlyOutsideDoubleByteCharacters)
{
  // ソ and 表 end in the byte of the backslash.
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("ソフト\\表示\\ソ", true));
  // The leading backslash starts again at the root key; without it the path would be looked up
  // below the key just created.
  ASSERT_TRUE(reg.OpenKey("\\ソフト", false));
  TStringList names;
  reg.GetKeyNames(&names);
  EXPECT_EQ((std::vector<AnsiString>{"表示"}), Lines(names));
  ASSERT_TRUE(reg.OpenKey("表示", false));  // relative to the open key
  EXPECT_EQ("ソフト\\表示", reg.CurrentPath());
  reg.GetKeyNames(&names);
  EXPECT_EQ((std::vector<AnsiString>{"ソ"}), Lines(names));
  // One backslash at the end is ignored, unlike an empty part in the middle of a path, which makes
  // OpenKey fail.
  EXPECT_TRUE(reg.KeyExists("\\ソフト\\表示\\ソ\\"));
}

TEST_F(RegistryTest, OpeningCreatingAndDeletingKeys)
{
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKey("A\\B", false));
  // The failed open must not leave the first part of the path behind.
  EXPECT_FALSE(reg.KeyExists("A"));
  EXPECT_FALSE(reg.OpenKey("A\\\\B", true));  // empty part
  EXPECT_EQ(0u, reg.CurrentKey());
  ASSERT_TRUE(reg.OpenKey("A\\B\\C", true));
  EXPECT_NE(0u, reg.CurrentKey());
  ASSERT_TRUE(reg.CreateKey("D"));  // below the open key
  EXPECT_TRUE(reg.KeyExists("\\A\\B\\C\\D"));
  reg.WriteInteger("n", 1);
  ASSERT_TRUE(reg.OpenKey("\\A", false));
  EXPECT_TRUE(reg.HasSubKeys());
  ASSERT_TRUE(reg.OpenKey("\\A\\b", false));
  reg.WriteString("x", "y");
  ASSERT_TRUE(reg.OpenKey("\\A\\Zeta", true));
  ASSERT_TRUE(reg.OpenKey("\\A\\alpha", true));
  ASSERT_TRUE(reg.OpenKey("\\A", false));
  TStringList names;
  reg.GetKeyNames(&names);
  // Names come sorted without regard to case, not in the order of creation; by bytes alpha would
  // come last. Opening \A\b did not change the spelling B.
  EXPECT_EQ((std::vector<AnsiString>{"alpha", "B", "Zeta"}), Lines(names));

  // Deleting takes the sub-keys along.
  EXPECT_TRUE(reg.DeleteKey("B"));
  EXPECT_FALSE(reg.KeyExists("\\A\\B\\C"));
  EXPECT_FALSE(reg.DeleteKey("B"));
  EXPECT_TRUE(reg.KeyExists("\\A"));
  // The search text has no closing bracket, so it would also find a left-over section of a
  // sub-key.
  EXPECT_EQ(std::string::npos, StoreBytes().find("[HKEY_CURRENT_USER\\A\\B"));
}

TEST_F(RegistryTest, ValuesAreDeletedAndOverwrittenInPlace)
{
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("V", true));
  reg.WriteString("first", "1");
  reg.WriteString("second", "2");
  reg.WriteInteger("FIRST", 3);  // same value, new type, keeps its place and spelling
  TStringList names;
  reg.GetValueNames(&names);
  EXPECT_EQ((std::vector<AnsiString>{"first", "second"}), Lines(names));
  EXPECT_EQ(3, reg.ReadInteger("first"));
  EXPECT_TRUE(reg.ValueExists("Second"));
  EXPECT_TRUE(reg.DeleteValue("SECOND"));
  EXPECT_FALSE(reg.DeleteValue("second"));
  EXPECT_FALSE(reg.ValueExists("second"));
}

TEST_F(RegistryTest, WritesNeedAWritableOpenKey)
{
  TRegistry reg;
  EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);  // nothing open
  ASSERT_TRUE(reg.OpenKey("W", true));
  reg.WriteString("x", "y");
  // Reopening the same object read-only takes the write access away: WriteString raises, while
  // DeleteValue just returns false.
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\W"));
  EXPECT_THROW(reg.WriteString("x", "z"), ERegistryException);
  EXPECT_FALSE(reg.DeleteValue("x"));
  EXPECT_EQ("y", reg.ReadString("x"));

  // A key deleted while open takes no more values.
  TRegistry other;
  ASSERT_TRUE(other.OpenKey("W", false));
  EXPECT_TRUE(reg.DeleteKey("\\W"));
  EXPECT_THROW(other.WriteString("x", "z"), ERegistryException);
  EXPECT_FALSE(other.ValueExists("x"));
}

TEST_F(RegistryTest, RootKeysAreSeparateAndChangingTheRootClosesTheKey)
{
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(".qvz", true));
  reg.WriteString("", "user");
  // Changing the root drops the open key, so the next relative path starts at the new root.
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  EXPECT_EQ(0u, reg.CurrentKey());
  EXPECT_FALSE(reg.KeyExists(".qvz"));
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(reg.KeyExists(".qvz"));
  EXPECT_TRUE(reg.OpenKey("Software", true));
}

TEST_F(RegistryTest, HandWrittenStoreIsRead)
{
  // The file uses CR LF, unlike the store's own output. The two lines that make no sense are
  // skipped, and the section after them is still read, so one bad line does not cost the rest.
  WriteHostBytes(RegistryStoreHostPath(),
                 "Orva registry 1\r\n"
                 "[HKEY_CLASSES_ROOT\\.qvz]\r\n"
                 "@=\"qvz_auto_file\"\r\n"
                 "[HKEY_CLASSES_ROOT\\qvz_auto_file\\shell\\open\\command]\r\n"
                 "@=\"C:\\\\Orva\\\\Player.exe \\\"%1\\\"\"\r\n"
                 "this line is not understood\r\n"
                 "\"broken=\r\n"
                 "[HKEY_CURRENT_USER\\EUDC\\932]\r\n"
                 "\"N\"=dword:7fffffff\r\n");
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKeyReadOnly(".qvz"));
  EXPECT_EQ("qvz_auto_file", reg.ReadString(""));
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\qvz_auto_file\\shell\\open\\command"));
  // Reading undoes the escapes: a doubled backslash becomes one, and a backslash with a quote
  // becomes a plain quote.
  EXPECT_EQ("C:\\Orva\\Player.exe \"%1\"", reg.ReadString(""));
  EXPECT_FALSE(reg.KeyExists("\\.wav"));  // an existing store is not seeded again
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKeyReadOnly("EUDC\\932"));
  EXPECT_EQ(0x7fffffff, reg.ReadInteger("N"));
}

}  // namespace
