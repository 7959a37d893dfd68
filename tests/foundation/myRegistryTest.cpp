/*
 * Checks the helpers that read a registry value or fall back to a default, and the one that stores
 * a variant. The fixture opens one key, creating it if needed, and the tests pass that open reg to
 * the RegRead helpers, then read the value back to see whether the default was written. The RegKey
 * helpers take a key path instead, so what RegKeyWriteValue stores is looked up through a separate
 * TRegistry.
 */
#include "foundation/system/myRegistry.h"

#include "platform/classes/Registry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class MyRegistryTest : public ::testing::Test {
protected:
  TestRoot root;
  TRegistry reg;
  void SetUp() override { ASSERT_TRUE(reg.OpenKey("SoftWare\\ﾃﾞｭｶﾛ\\Player", true)); }
};

TEST_F(MyRegistryTest, StringDefaultReplacesMissingEmptyAndMistypedValues)
{
  EXPECT_EQ("2.10", RegReadStringDef(reg, "Version", "2.10"));  // missing: written
  EXPECT_EQ("2.10", reg.ReadString("Version"));
  reg.WriteString("Version", "");
  EXPECT_EQ("3.0", RegReadStringDef(reg, "Version", "3.0"));  // empty: overwritten
  EXPECT_EQ("3.0", reg.ReadString("Version"));
  EXPECT_EQ("3.0", RegReadStringDef(reg, "Version", "4.0"));  // present: kept
  reg.WriteInteger("Number", 5);
  // The number 5 has the wrong type for a string read, so it counts as missing and is replaced.
  EXPECT_EQ("x", RegReadStringDef(reg, "Number", "x"));
  EXPECT_EQ("x", reg.ReadString("Number"));

  TRegistry readOnly;
  ASSERT_TRUE(readOnly.OpenKeyReadOnly("SoftWare\\ﾃﾞｭｶﾛ\\Player"));
  EXPECT_EQ("d", RegReadStringDef(readOnly, "Other", "d"));  // the failed write raises nothing
  EXPECT_FALSE(reg.ValueExists("Other"));
}

TEST_F(MyRegistryTest, DateTimeDefaultIsWrittenInItsFixedForm)
{
  const TDateTime def = EncodeDateTime(2004, 3, 9, 7, 5, 2, 0);
  // Text that is no date gives the default, which is then stored with its single digits padded to
  // two.
  reg.WriteString("When", "no date");
  EXPECT_DOUBLE_EQ(def, RegReadDateTimeDef(reg, "When", def));
  EXPECT_EQ("2004/03/09 07:05:02", reg.ReadString("When"));
  reg.WriteString("When", "2010/12/31 23:59:58");
  EXPECT_DOUBLE_EQ(EncodeDateTime(2010, 12, 31, 23, 59, 58, 0), RegReadDateTimeDef(reg, "When", def));
}

TEST_F(MyRegistryTest, FloatsAndVariantWrites)
{
  EXPECT_DOUBLE_EQ(1.5, RegReadFloatDef(reg, "Rate", 1.5));
  EXPECT_DOUBLE_EQ(1.5, reg.ReadFloat("Rate"));
  EXPECT_DOUBLE_EQ(1.5, RegReadFloatDef(reg, "Rate", 9));

  EXPECT_DOUBLE_EQ(0.25, RegKeyReadFloatDef("Orva\\Sizes", "Zoom", 0.25));
  EXPECT_DOUBLE_EQ(0.25, RegKeyReadFloatDef("Orva\\Sizes", "Zoom", 7));

  struct Case {
    TVariantValue value;
    bool written;
    TRegDataType type;
  } cases[] = {
      {TVariantValue::Integer(-3), true, rdInteger},     {TVariantValue::Double(2.5), true, rdBinary},
      {TVariantValue::Currency(1.25), true, rdBinary},   {TVariantValue::Date(40000.5), true, rdBinary},
      {TVariantValue::Boolean(true), true, rdInteger},   {TVariantValue::String("文字"), true, rdString},
      {TVariantValue::Single(1.5f), false, rdUnknown},   {TVariantValue::Smallint(7), false, rdUnknown},
      {TVariantValue(), false, rdUnknown},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Names follow the order of the table, v0 to v8, and the reads after the loop rely on it: v2
    // is the currency, v4 the boolean, v5 the string.
    const AnsiString name = "v" + std::to_string(i++);
    SCOPED_TRACE(name);
    EXPECT_EQ(c.written, RegKeyWriteValue("Orva\\Values", name, c.value));
    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly("Orva\\Values"));
    // A refused variant leaves no value behind, so its name has the type rdUnknown.
    EXPECT_EQ(c.type, r.GetDataType(name));
  }
  TRegistry r;
  ASSERT_TRUE(r.OpenKeyReadOnly("Orva\\Values"));
  EXPECT_EQ(-3, r.ReadInteger("v0"));
  EXPECT_DOUBLE_EQ(1.25, r.ReadCurrency("v2"));
  EXPECT_TRUE(r.ReadBool("v4"));
  EXPECT_EQ("文字", r.ReadString("v5"));
}

}  // namespace
