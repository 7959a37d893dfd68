// Damaged and hostile data files: read, or read as empty, within bounded memory and time, without
// an escaping exception.
#include "foundation/data/DataFile.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "support/Mutations.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(HostileDataFiles, MutatedDataFilesAreReadWithinBounds)
{
  TestRoot root;
  // The seed holds a repeated section, an empty value, an entry without a name, an empty section
  // and a line without an equals sign, so mutations start from cases that are already awkward.
  const std::string plain =
      "[Settings]\r\nFontSize=12\r\nName=学習者\r\nCount=2147483647\r\n[Titles]\r\nT1=C:\\titles\\a.qvc\r\n"
      "T2=\r\n=no name\r\n[Empty]\r\n[Settings]\r\nFontSize=14\r\nline without equals\r\n";
  std::string coded;
  TDeltaCode().EncodeBytes(plain.data(), plain.size(), coded);
  const std::vector<std::string> tokens = {"[",  "]",         "=",   "\r\n", "[Settings]\r\n", "-2147483648",
                                           "0x", "$7FFFFFFF", "\0", " ",   "99999999999"};
  Mutator m(MutationSeed(31010));
  const int rounds = MutationRounds(1500);
  int nonEmpty = 0;
  for (int round = 0; round < rounds; ++round) {
    std::string bytes;
    // Odd rounds damage the text and then encode it, which gets the damage through to the parser.
    // Even rounds damage the encoded bytes and so test the decoding.
    if (round % 2) {
      const std::string text = m.Mutate(plain, tokens);
      TDeltaCode().EncodeBytes(text.data(), text.size(), bytes);
    } else {
      bytes = m.Mutate(coded);
    }
    // Fifty names are used in turn, so the folder stays small however many rounds run; the old
    // file is removed before each write.
    const std::string host = root.DriveC() + "/d" + std::to_string(round % 50) + ".dat";
    const AnsiString name = "C:\\d" + std::to_string(round % 50) + ".dat";
    std::remove(host.c_str());
    WriteHostBytes(host, bytes);
    RunBounds run;
    run.Start();
    try {
      TDataFile* data = new TDataFile(name);
      data->NoSave = true;
      nonEmpty += data->Count() > 0;
      TStringList list;
      data->ReadSection("Settings", list);
      data->ReadSectionValues("Titles", list);
      data->ReadInteger("Settings", "Count", 0);
      data->ReadString("Settings", "Name", "");
      data->WriteInteger("Settings", "FontSize", round);
      // This ends the life of data, which must not be touched afterwards. The same file is then
      // read through the second reader.
      data->SaveAndFree();
      TCompressIniFile ini(name);
      ini.ReadSections(list);
      ini.ReadString("Settings", "FontSize", "");
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(bytes.size(), 256, 0)) << "round " << round << ": " << run.Memory() << " bytes, "
                                                  << run.Ms() << " ms";
  }
  // With 1500 rounds, more than 150 files must still yield entries, or the test would pass on
  // empty reads alone. At least one must yield none, which shows that the damage has an effect.
  EXPECT_GT(nonEmpty, rounds / 10);
  EXPECT_LT(nonEmpty, rounds);
}
