/*
 * Checks that Format fills % specifiers from a braced list of arguments of mixed types. One test
 * compares finished strings; the other requires EConvertError when an argument is missing or of
 * the wrong kind, or when the specifier itself is malformed.
 */
#include "platform/text/Exceptions.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <string>

TEST(Format, TableOfSpecifiers)
{
  const AnsiString name = "病院";  // 4 bytes
  struct Case { AnsiString got; AnsiString want; };
  // Precision depends on the type: minimum digits for integers, decimals for %F, and a byte limit
  // for strings, where %.3S keeps just 病 because a third byte would split 院. An index also moves
  // the position for what follows: after %1:S %0:S, a plain %S takes argument 1, giving "b a b". A
  // star takes its number from the list ahead of the value.
  const Case cases[] = {
    {Format("%S=%D", {name, 5}), "病院=5"},
    {Format("%s %d %u", {"a", -3, 7}), "a -3 7"},
    {Format("%S[%D]%S", {"a", 2, ".txt"}), "a[2].txt"},
    {Format("%3D|%-3D|%2D", {5, 5, 1234}), "  5|5  |1234"},
    {Format("%.2D:%.3D:%.6D", {5, 42, -7}), "05:042:-000007"},
    {Format("%.0d|%.0d", {0, 12}), "0|12"},
    {Format("%4.2D", {3}), "  03"},
    {Format("%X|%x|%.4X", {255, 255, 26}), "FF|FF|001A"},
    {Format("%X", {-1}), "FFFFFFFF"},
    {Format("%X", {static_cast<long long>(-1)}), "FFFFFFFFFFFFFFFF"},
    {Format("%S%S-%X-%X", {"E", "info", 0x1A2B, 255}), "Einfo-1A2B-FF"},
    {Format("%-20S|", {name}), "病院                |"},   // 4 bytes + 16 blanks
    {Format("%20S|", {name}), "                病院|"},
    {Format("%-6S|%6S|", {"ab", "ab"}), "ab    |    ab|"},
    {Format("%.3S|%.2S", {"病院", "abc"}), "病|ab"},       // no half characters
    {Format("%0:S-%0:S-%S", {"x", "y"}), "x-x-y"},
    {Format("%1:S %0:S %S", {"a", "b", "c"}), "b a b"},
    {Format("%F", {1.5}), "1.50"},
    {Format("%f", {2}), "2.00"},
    {Format("%.3F", {3.14159}), "3.142"},
    {Format("%.0F|%.0F|%.0F", {2.5, 3.5, -0.5}), "3|4|-1"},  // halves away from zero, unlike Round
    {Format("%.2F", {0.125}), "0.13"},
    {Format("%.1F", {-0.04}), "0.0"},
    {Format("%8.2F|", {-3.14159}), "   -3.14|"},
    {Format("%.2n", {1234567.891}), "1,234,567.89"},
    {Format("%n|%.0n", {-1234.5, 999.5}), "-1,234.50|1,000"},
    {Format("%e", {1234.5}), "1.23450000000000E+003"},
    {Format("%.3e", {-0.0012345}), "-1.23E-003"},
    {Format("%g|%g", {0.5, 1e20}), "0.5|1E20"},
    {Format("%*D|%-*D|%.*F", {4, 7, 3, 8, 1, 2.25}), "   7|8  |2.3"},
    {Format("100%% %s", {"ok"}), "100% ok"},
    {Format("%s", {'c'}), "c"},
    {Format("no args", {}), "no args"},
    {Format("%D", {5000000000LL}), "5000000000"},
    {Format("%s", {std::string("lv")}), "lv"},
    {Format("%u|%u", {-1, static_cast<std::size_t>(7)}), "4294967295|7"},
    {Format("%x|%d", {0xFFFFFFFFu, static_cast<unsigned char>(200)}), "FFFFFFFF|200"},
  };
  // The strings were made while the table was built, so an exception from one row ends the test
  // before this loop starts.
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want);
}

TEST(Format, MismatchAndMissingArgumentsRaise)
{
  // Text is not converted to a number, nor a fraction cut to an integer; the other way round, %f
  // does accept the integer 2.
  EXPECT_THROW(Format("%D", {"5"}), EConvertError);
  EXPECT_THROW(Format("%D", {1.5}), EConvertError);
  EXPECT_THROW(Format("%X", {2.0}), EConvertError);
  EXPECT_THROW(Format("%S", {5}), EConvertError);
  EXPECT_THROW(Format("%F", {"x"}), EConvertError);
  EXPECT_THROW(Format("%D %D", {1}), EConvertError);
  EXPECT_THROW(Format("%3:D", {1}), EConvertError);
  EXPECT_THROW(Format("%Q", {1}), EConvertError);
  EXPECT_THROW(Format("50%", {}), EConvertError);
  try {
    Format("%D", {"abc"});
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Format '%D' invalid or incompatible with argument");
  }
}
