/*
 * Checks FormatFloat against tables that pair a format with the exact text wanted. One runs each
 * format over the same four numbers, the other tries single values that strain grouping, literal
 * text, rounding and the choice of section.
 */
#include "platform/text/FormatFloat.h"

#include <gtest/gtest.h>

// The class library's own table: format, then 1234, -1234, 0.5 and 0.
TEST(FormatFloat, DocumentedTable)
{
  struct Case { const char* format; const char* p; const char* n; const char* half; const char* zero; };
  // Semicolons separate positive, negative and zero sections. An empty negative section falls back
  // to the first with a minus sign. "#" prints no digit for a zero, so "#.##" turns 0 into an
  // empty string.
  const Case cases[] = {
    {"", "1234", "-1234", "0.5", "0"},
    {"0", "1234", "-1234", "1", "0"},
    {"0.00", "1234.00", "-1234.00", "0.50", "0.00"},
    {"#.##", "1234", "-1234", ".5", ""},
    {"#,##0.00", "1,234.00", "-1,234.00", "0.50", "0.00"},
    {"#,##0.00;(#,##0.00)", "1,234.00", "(1,234.00)", "0.50", "0.00"},
    {"#,##0.00;;Zero", "1,234.00", "-1,234.00", "0.50", "Zero"},
    {"0.000E+00", "1.234E+03", "-1.234E+03", "5.000E-01", "0.000E+00"},
    {"#.###E-0", "1.234E3", "-1.234E3", "5E-1", "0E0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.format, 1234), c.p) << c.format;
    EXPECT_EQ(FormatFloat(c.format, -1234), c.n) << c.format;
    EXPECT_EQ(FormatFloat(c.format, 0.5), c.half) << c.format;
    EXPECT_EQ(FormatFloat(c.format, 0), c.zero) << c.format;
  }
}

TEST(FormatFloat, FormatsTheSystemUses)
{
  struct Case { const char* format; double v; const char* want; };
  // Exact ties such as 0.125 go up, to 0.13. The section follows the rounded value: -0.001 becomes
  // zero and prints without parentheses. "%" is plain text and does not scale.
  const Case cases[] = {
    {"#,##0", 1234567, "1,234,567"},
    {"#,##0", 999.5, "1,000"},
    {"#,##0", 0, "0"},
    {"#,##0", -1234.4, "-1,234"},
    {"     #,##0 バイト", 1048576, "     1,048,576 バイト"},
    {"     #,##0 バイト", -5, "     -5 バイト"},
    {"0.0", 2.25, "2.3"},
    {"0.0", 2.35, "2.4"},     // 2.35 is 2.35000000000000008882 in binary
    {"0.0", -0.04, "0.0"},    // rounds to zero: no minus
    {"##0.#", 12.25, "12.3"},
    {"##0.#", 12.0, "12"},
    {"##0.#", 0.04, "0"},
    {"##0. %", 45.3, "45 %"},
    {"##0. %", 99.6, "100 %"},
    {"0.00", 1.005, "1.00"},  // 1.00499999999999989342 in binary
    {"0.00", 0.125, "0.13"},
    {"00000", 42, "00042"},
    {"0", 1e20, "100000000000000000000"},
    {"'#'0\"x\"", 7, "#7x"},
    {"0 ウ", 3, "3 ウ"},      // ウ = 83 45: its trail byte is "E", not an exponent
    {"0;(0);-", 0, "-"},
    {"0.00;(0.00)", -0.001, "0.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(c.format, c.v), c.want) << c.format << " " << c.v;
}
