/*
 * Checks conversions between numbers and text, and rounding to whole numbers, with emphasis on the
 * limits of each type. Readers come in a throwing form and one that returns a default, and the
 * tables send the same strings through more than one form, so both must agree on what is valid.
 */
#include "platform/text/Exceptions.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Numbers, IntToStrAndHex)
{
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-123), "-123");
  // INT_MIN has no positive counterpart in int, so negating it before writing the digits would
  // overflow.
  EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(9223372036854775807LL), "9223372036854775807");
  EXPECT_EQ(IntToStr(static_cast<std::int64_t>(-5000000000LL)), "-5000000000");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The digit count is a minimum and cuts nothing off. Negative numbers show the full width of
  // their type, 8 digits for int and 16 for 64 bits.
  EXPECT_EQ(IntToHex(0x12345, 2), "12345");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(static_cast<std::int64_t>(-1), 2), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST(Numbers, StrToIntReadsLikeTheClassLibrary)
{
  struct Case { const char* s; bool ok; int value; };
  // Hexadecimal input may fill all 32 bits, so $FFFFFFFF reads as -1, while decimal 2147483648 is
  // out of range. Blanks may lead but not trail.
  const Case cases[] = {
    {"123", true, 123}, {"  -42", true, -42}, {"+7", true, 7}, {"$1F", true, 31},
    {"0x1f", true, 31}, {"-$10", true, -16}, {"$FFFFFFFF", true, -1},
    {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
    {"2147483648", false, 0}, {"$100000000", false, 0},
    {"", false, 0}, {" ", false, 0}, {"12 ", false, 0}, {"1.5", false, 0}, {"abc", false, 0},
    {"$", false, 0}, {"-", false, 0}, {"１２", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntDef(c.s, -999), c.ok ? c.value : -999) << c.s;
    if (c.ok) {
      EXPECT_EQ(StrToInt(c.s), c.value) << c.s;
    }
  }
  try {
    StrToInt("12x");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64Def("9223372036854775808", 1), 1);
  EXPECT_EQ(StrToInt64("5000000000"), 5000000000LL);
}

TEST(Numbers, FloatTextUsesThePointWhateverTheLocale)
{
  struct Case { const char* s; bool ok; double value; };
  // Blanks are accepted on both sides here. An overflowing 1e999 is refused rather than read as
  // infinity.
  const Case cases[] = {
    {"1.5", true, 1.5}, {" -0.25 ", true, -0.25}, {".5", true, 0.5}, {"5.", true, 5},
    {"1e3", true, 1000}, {"1.5E-2", true, 0.015}, {"+3", true, 3},
    {"1,5", false, 0}, {"", false, 0}, {".", false, 0}, {"1e", false, 0}, {"inf", false, 0},
    {"nan", false, 0}, {"0x10", false, 0}, {"1e999", false, 0}, {"1.2.3", false, 0},
  };
  for (const Case& c : cases) {
    double v = -999;
    EXPECT_EQ(TryStrToFloat(c.s, v), c.ok) << c.s;
    if (c.ok)
      EXPECT_DOUBLE_EQ(v, c.value) << c.s;
    else
      EXPECT_EQ(StrToFloatDef(c.s, 7.5), 7.5) << c.s;
  }
  EXPECT_THROW(StrToFloat("x"), EConvertError);
}

TEST(Numbers, FloatToStrGivesFifteenDigits)
{
  struct Case { double v; const char* want; };
  // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3. The exponent form
  // starts at 1E15 and below 0.00001.
  const Case cases[] = {
    {0, "0"}, {1.5, "1.5"}, {-1234.5, "-1234.5"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"}, {100, "100"}, {1e15, "1E15"}, {999999999999999.0, "999999999999999"},
    {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {0.00001, "0.00001"}, {-0.000001, "-1E-6"},
    {123456789.125, "123456789.125"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatToStr(c.v), c.want) << c.v;
  EXPECT_EQ(StrToFloat(FloatToStr(0.1)), 0.1);
}

TEST(Numbers, RoundHalvesToEven)
{
  struct Case { double v; std::int64_t want; };
  // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  const Case cases[] = {
    {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
    {-0.4, 0}, {-0.6, -1}, {1e10 + 0.5, 10000000000LL}, {4999999999.5, 5000000000LL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Round(c.v), c.want) << c.v;
  EXPECT_EQ(Round(1e30), INT64_MAX);  // saturates instead of undefined conversion
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
  // Floor goes down and Ceil up, while Trunc drops the fraction towards zero; Frac keeps the sign.
  EXPECT_EQ(Floor(-2.5), -3);
  EXPECT_EQ(Ceil(-2.5), -2);
  EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
}
