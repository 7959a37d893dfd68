// Damaged and hostile registry stores: keys nest at most 512 levels, and a store of any shape is
// read, written and freed within memory and time bounded by its size, without an escaping
// exception other than the registry's own.
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "support/Mutations.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

AnsiString Path(int levels)
{
  AnsiString p;
  for (int i = 0; i < levels; ++i)
    p += i ? "\\k" : "k";
  return p;
}

class HostileRegistry : public ::testing::Test {
protected:
  TestRoot root;
};

TEST_F(HostileRegistry, KeysDeeperThanTheRegistryAllowsAreRefused)
{
  // 200,000 levels in 400 KB: the store is read without them, and the rest of it stays usable.
  std::string store = "Orva registry 1\n[HKEY_CURRENT_USER\\Soft]\n\"Kept\"=\"yes\"\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 200000; ++i)
    store += "\\a";
  store += "]\n\"Deep\"=\"no\"\n";
  WriteHostBytes(RegistryStoreHostPath(), store);
  RunBounds run;
  run.Start();
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKeyReadOnly("Soft"));
  EXPECT_EQ(reg.ReadString("Kept"), "yes");
  EXPECT_FALSE(reg.KeyExists("\\a"));
  EXPECT_TRUE(run.Within(store.size(), 64, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";

  // Through the registry object itself: 512 levels are taken, 513 are not.
  reg.CloseKey();
  EXPECT_TRUE(reg.OpenKey(Path(512), true));
  reg.CloseKey();
  EXPECT_FALSE(reg.OpenKey(Path(513), true));
  EXPECT_THROW(reg.CreateKey(Path(513)), ERegistryException);
  EXPECT_TRUE(reg.KeyExists(Path(512)));
  // The store written with the deepest key reads back whole.
  TRegistry again;
  again.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_TRUE(again.OpenKeyReadOnly(Path(512)));
}

TEST_F(HostileRegistry, ManyKeysSideBySideLoadInTimeNearTheirSize)
{
  std::string store = "Orva registry 1\n";
  for (int i = 0; i < 40000; ++i)
    store += "[HKEY_CURRENT_USER\\k" + std::to_string(i * 7919 % 40000) + "]\n";
  WriteHostBytes(RegistryStoreHostPath(), store);
  RunBounds run;
  run.Start();
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_TRUE(reg.KeyExists("k39999"));
  EXPECT_TRUE(run.Within(store.size(), 64, 0)) << run.Memory() << " bytes, " << run.Ms() << " ms";
}

TEST_F(HostileRegistry, MutatedStoresAreReadWithinBounds)
{
  const std::string seed =
      "Orva registry 1\n[HKEY_CURRENT_USER\\SoftWare\\Maker\\Player]\n\"Version\"=\"1.00\"\n"
      "\"Count\"=dword:0000000a\n\"Rate\"=hex:00,00,00,00,00,00,f0,3f\n\"Path\"=expand:\"%TEMP%\\\\x\"\n"
      "@=\"default value\"\n[HKEY_CURRENT_USER\\SoftWare\\Maker\\Player\\Sub]\n\"Name\"=\"\\x41\\t\\\"q\\\"\"\n"
      "[HKEY_CLASSES_ROOT\\.wav]\n\"Content Type\"=\"audio/wav\"\n";
  const std::vector<std::string> tokens = {"\\",      "\\\\",       "[",        "]",          "\n[HKEY_CURRENT_USER\\",
                                           "dword:",  "hex:",       "expand:",  "\"",         "\\x",
                                           "ffffffff", "\\a\\a\\a\\a", "\n@=\"", "\r\n",      std::string(1, '\0')};
  Mutator m(MutationSeed(31005));
  const int rounds = MutationRounds(1500);
  for (int round = 0; round < rounds; ++round) {
    const std::string store = m.Mutate(seed, tokens);
    // Made anew rather than truncated, which is slow on some hosts.
    std::remove(RegistryStoreHostPath().c_str());
    WriteHostBytes(RegistryStoreHostPath(), store);
    RunBounds run;
    run.Start();
    try {
      TRegistry reg;
      reg.SetRootKey(HKEY_CURRENT_USER);
      if (reg.OpenKeyReadOnly("SoftWare\\Maker\\Player")) {
        TStringList names;
        reg.GetValueNames(&names);
        for (int i = 0; i < names.Count(); ++i) {
          try {
            reg.ReadString(names[i]);
          } catch (const ERegistryException&) {
          }
        }
      }
      reg.CloseKey();
      // A write saves the whole store again (now and then: a save waits for the disk).
      if (round % 25 == 0 && reg.OpenKey("Written", true))
        reg.WriteInteger("n", round);
    } catch (const ERegistryException&) {
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(store.size(), 64, 0)) << "round " << round << ": " << run.Memory() << " bytes, "
                                                 << run.Ms() << " ms";
  }
}

}  // namespace
