/*
 * Converts numbers to text and back, and rounds doubles to 64-bit whole numbers. Both integer
 * widths share one parser; the Try forms report failure as false, and the other forms built on
 * them raise EConvertError or give a default. Float output rounds decimal digits taken from
 * FloatDigits, while float input has its shape checked by hand before strtod_l converts it. Round,
 * Trunc, Floor and Ceil end in the same saturating conversion.
 */
#include "platform/text/Numbers.h"

#include "platform/text/Exceptions.h"
#include "platform/text/FloatDigits.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cmath>

namespace {

AnsiString HexOf(std::uint64_t v, int digits)
{
  static const char hex[] = "0123456789ABCDEF";
  AnsiString r;
  // The loop body runs at least once, so 0 gives "0". digits is a minimum: a longer number is not
  // cut.
  do {
    r.insert(r.begin(), hex[v & 15]);
    v >>= 4;
  } while (v != 0);
  if (static_cast<int>(r.size()) < digits)
    r.insert(0, static_cast<std::size_t>(digits) - r.size(), '0');
  return r;
}

template <class T>
AnsiString DecimalOf(T v)
{
  // The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of
  // room and its error code needs no test.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return AnsiString(buf, res.ptr);
}

// The class library's integer reading for a value of `bits` bits (32 or 64).
bool ParseInteger(const AnsiString& s, int bits, std::int64_t& out)
{
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Empty text, a lone sign and a bare "$" or "0x" end here. On each false return out is left
  // untouched.
  if (i >= s.size())
    return false;
  std::uint64_t v = 0;
  const std::uint64_t hexMax = bits == 64 ? ~std::uint64_t(0) : 0xFFFFFFFFull;
  // The negative side reaches one further: for 32 bits "-2147483648" is accepted and "2147483648"
  // refused.
  const std::uint64_t decMax = (bits == 64 ? std::uint64_t(INT64_MAX) : std::uint64_t(INT32_MAX)) + (negative ? 1 : 0);
  for (; i < s.size(); ++i) {
    if (hex) {
      const int d = HexDigitValue(s[i]);
      // Tests the value and not the digit count, so leading zeros are free: "$000000001" passes at
      // 32 bits, while a ninth significant digit fails.
      if (d < 0 || v > (hexMax >> 4))
        return false;
      v = (v << 4) | static_cast<std::uint64_t>(d);
    } else {
      if (s[i] < '0' || s[i] > '9')
        return false;
      const std::uint64_t d = static_cast<std::uint64_t>(s[i] - '0');
      // Tested before multiplying, so v cannot wrap. At 32 bits, with v 214748364, the digit 7
      // passes, but 8 lowers the limit to 214748363 and is refused.
      if (v > (decMax - d) / 10)
        return false;
      v = v * 10 + d;
    }
  }
  if (hex && bits == 32)
    v = static_cast<std::uint32_t>(v);  // full unsigned range, wrapped into the signed value below
  // Hexadecimal digits are a bit pattern: "$FFFFFFFF" is -1 at 32 bits but 4294967295 at 64.
  std::int64_t r = hex && bits == 32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(v))
                                     : static_cast<std::int64_t>(v);
  // Negated as unsigned because the lowest 64-bit value has no positive counterpart, and negating
  // it as signed would overflow.
  out = negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(r)) : r;
  // "-$80000000" stands at +2147483648 here and wraps to -2147483648, so the result fits an int.
  if (bits == 32)
    out = static_cast<std::int32_t>(out);
  return true;
}

// Whole values outside the 64-bit range (and NaN) would be undefined behaviour when converted;
// they saturate instead.
std::int64_t ToInt64(double whole)
{
  if (std::isnan(whole))
    return 0;
  // The literal is not exact as a double and rounds up to 2^63, so ">=" catches the first value
  // that no longer fits.
  if (whole >= 9223372036854775807.0)
    return INT64_MAX;
  if (whole <= -9223372036854775808.0)
    return INT64_MIN;
  return static_cast<std::int64_t>(whole);
}

// Being noreturn, it ends the failed branch in StrToInt and StrToInt64, which would otherwise go
// on to return an unset v.
[[noreturn]] void InvalidInteger(const AnsiString& s)
{
  throw EConvertError("'" + s + "' is not a valid integer value");
}

}  // namespace

AnsiString IntToStr(int value) { return DecimalOf(value); }
AnsiString IntToStr(unsigned value) { return DecimalOf(value); }
AnsiString IntToStr(long value) { return DecimalOf(value); }
AnsiString IntToStr(unsigned long value) { return DecimalOf(value); }
AnsiString IntToStr(long long value) { return DecimalOf(value); }
AnsiString IntToStr(unsigned long long value) { return DecimalOf(value); }

// Goes through 32 bits first; widening a negative int directly would extend its sign and print
// sixteen digits.
AnsiString IntToHex(int value, int digits) { return HexOf(static_cast<std::uint32_t>(value), digits); }
AnsiString IntToHex(unsigned value, int digits) { return HexOf(value, digits); }
AnsiString IntToHex(long value, int digits) { return HexOf(static_cast<std::uint64_t>(value), digits); }
AnsiString IntToHex(unsigned long value, int digits) { return HexOf(value, digits); }
AnsiString IntToHex(long long value, int digits) { return HexOf(static_cast<std::uint64_t>(value), digits); }
AnsiString IntToHex(unsigned long long value, int digits) { return HexOf(value, digits); }

bool TryStrToInt(const AnsiString& s, int& value)
{
  std::int64_t v;
  if (!ParseInteger(s, 32, v))
    return false;
  // The cast loses nothing, as ParseInteger has already narrowed v to 32 bits. value is written
  // only on success.
  value = static_cast<int>(v);
  return true;
}

int StrToInt(const AnsiString& s)
{
  int v;
  if (!TryStrToInt(s, v))
    InvalidInteger(s);
  return v;
}

int StrToIntDef(const AnsiString& s, int def)
{
  int v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(const AnsiString& s, std::int64_t& value) { return ParseInteger(s, 64, value); }

std::int64_t StrToInt64(const AnsiString& s)
{
  std::int64_t v;
  if (!TryStrToInt64(s, v))
    InvalidInteger(s);
  return v;
}

std::int64_t StrToInt64Def(const AnsiString& s, std::int64_t def)
{
  std::int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

bool TryStrToFloat(const AnsiString& s, double& value)
{
  std::size_t b = 0, e = s.size();
  // Bytes up to 32 count as blank at both ends, control characters included.
  while (b < e && static_cast<unsigned char>(s[b]) <= 32)
    ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
    --e;
  // Check the shape first: from_chars alone would take "inf", "nan" and hexadecimal forms.
  std::size_t i = b;
  bool negative = false;
  if (i < e && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t numStart = i;
  int digits = 0;
  while (i < e && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
  if (i < e && s[i] == '.') {
    ++i;
    while (i < e && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
  }
  // digits counts both sides of the point, so "5." and ".5" pass while "." and a lone sign fail.
  if (digits == 0)
    return false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-'))
      ++i;
    int expDigits = 0;
    while (i < e && s[i] >= '0' && s[i] <= '9') { ++i; ++expDigits; }
    if (expDigits == 0)
      return false;
  }
  if (i != e)
    return false;
  // The sign is left out here and applied to the result, so "-0" gives negative zero.
  std::string text = s.substr(numStart, e - numStart);
  if (text[0] == '.')
    text.insert(0, "0");
  // strtod in the "C" locale: the process locale (set by Qt) must not change the decimal point.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  // strtod_l sets errno on a range error but does not clear it on success, so an older ERANGE
  // would be taken for this call's.
  errno = 0;
  char* end = nullptr;
  const double v = strtod_l(text.c_str(), &end, cLocale);
  if (end != text.c_str() + text.size() || (errno == ERANGE && std::fabs(v) > 1))
    return false;  // underflow reads as zero; overflow is not a value
  value = negative ? -v : v;
  return true;
}

double StrToFloat(const AnsiString& s)
{
  double v;
  if (!TryStrToFloat(s, v))
    throw EConvertError("'" + s + "' is not a valid floating point value");
  return v;
}

double StrToFloatDef(const AnsiString& s, double def)
{
  double v;
  return TryStrToFloat(s, v) ? v : def;
}

AnsiString FloatToStrGeneral(double value, int precision)
{
  TFloatDigits f = FloatDigits(value);
  if (f.special)
    return f.text;
  RoundToSignificant(f, precision);
  // Zero is the value without digits. Leaving before the sign is added gives "0" for negative zero
  // too.
  if (f.digits.empty())
    return "0";
  AnsiString r = f.negative ? "-" : "";
  // exponent counts the digits before the point. With precision 15, 10^15 has exponent 16 and
  // gives "1E15"; 0.00001 has -4 and stays fixed; 0.000001 has -5 and gives "1E-6".
  if (f.exponent > precision || f.exponent < -4) {
    r += f.digits[0];
    if (f.digits.size() > 1)
      r += "." + f.digits.substr(1);
    r += "E" + IntToStr(f.exponent - 1);
    return r;
  }
  // Just enough decimals for the digits at hand: "125" with exponent 1 needs 2, while "12" with
  // exponent 4 is 1200 and needs none.
  const int decimals = std::max(0, static_cast<int>(f.digits.size()) - f.exponent);
  return r + FixedText(f, decimals, false);
}

AnsiString FloatToStr(double value) { return FloatToStrGeneral(value, 15); }

std::int64_t Round(double value)
{
  // floor leaves diff at 0 or above for negative values too. For -2.5, f is -3 and diff 0.5; -3 is
  // odd, so the result steps up to -2. NaN fails both tests and becomes 0 in ToInt64.
  const double f = std::floor(value);
  const double diff = value - f;
  double r = f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0))
    r = f + 1;
  return ToInt64(r);
}

std::int64_t Trunc(double value) { return ToInt64(std::trunc(value)); }
std::int64_t Floor(double value) { return ToInt64(std::floor(value)); }
std::int64_t Ceil(double value) { return ToInt64(std::ceil(value)); }
// Truncating towards zero keeps the sign of the value: Frac(-1.25) is -0.25.
double Frac(double value) { return value - std::trunc(value); }
double Power(double base, double exponent) { return std::pow(base, exponent); }
double Log10(double value) { return std::log10(value); }

int HexDigitValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
