/*
 * Produces a double's decimal digits, rounds them and writes them in fixed notation. FloatDigits
 * makes the digits, one of the RoundTo functions shortens them, and FixedText lays them out; it
 * cuts without rounding, so rounding must come first. Between steps the digits have no zeros at
 * either end, and zero is the empty string.
 */
#include "platform/text/FloatDigits.h"

#include <cmath>
#include <charconv>
#include <cstdlib>

namespace {

void StripZeros(TFloatDigits& f)
{
  std::size_t first = f.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    f.digits.clear();
    f.exponent = 0;
    return;
  }
  f.digits.erase(0, first);
  // Each leading zero dropped lowers the exponent: "012" with exponent 2 becomes "12" with
  // exponent 1, still 1.2. Trailing zeros do not affect it.
  f.exponent -= static_cast<int>(first);
  f.digits.erase(f.digits.find_last_not_of('0') + 1);
}

// Keeps `keep` digits (keep may be <= 0), rounding half away from zero on the dropped ones.
void KeepDigits(TFloatDigits& f, int keep)
{
  if (keep >= static_cast<int>(f.digits.size()))
    return;
  // The first dropped place is a zero before the digits, so the result is zero: 0.06 to 0 decimals
  // has keep -1.
  if (keep < 0) {
    f.digits.clear();
    f.exponent = 0;
    return;
  }
  const bool up = f.digits[static_cast<std::size_t>(keep)] >= '5';
  f.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && f.digits[static_cast<std::size_t>(i)] == '9') {
      f.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++f.digits[static_cast<std::size_t>(i)];
    } else {
      // All kept digits were 9, or none were kept. "996" with exponent 1 (9.96) cut to 2 digits
      // becomes "100" with exponent 2, which is 10.
      f.digits.insert(f.digits.begin(), '1');
      ++f.exponent;
    }
  }
  StripZeros(f);
}

}  // namespace

TFloatDigits FloatDigits(double value)
{
  TFloatDigits f;
  if (std::isnan(value)) {
    f.special = true;
    f.text = "NAN";
    return f;
  }
  if (std::isinf(value)) {
    f.special = true;
    f.negative = value < 0;
    f.text = value < 0 ? "-INF" : "INF";
    return f;
  }
  f.negative = std::signbit(value) && value != 0;
  if (value == 0)
    return f;
  // 18 significant digits, whatever the process locale says about decimal points.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  const std::string s(buf, res.ptr);  // d.ddddddddddddddddde[+-]xx
  const std::size_t e = s.find('e');
  f.digits = s.substr(0, 1) + s.substr(2, e - 2);
  // The text has one digit before the point, the struct none, hence + 1: 1234.5 is "12345" with
  // exponent 4.
  f.exponent = std::atoi(s.c_str() + e + 1) + 1;
  StripZeros(f);
  return f;
}

void RoundToDecimals(TFloatDigits& f, int decimals)
{
  if (f.special || f.digits.empty())
    return;
  KeepDigits(f, f.exponent + decimals);
}

void RoundToSignificant(TFloatDigits& f, int count)
{
  if (f.special || f.digits.empty())
    return;
  KeepDigits(f, count);
}

std::string FixedText(const TFloatDigits& f, int decimals, bool thousands)
{
  std::string intPart;
  for (int i = 0; i < f.exponent; ++i)
    intPart += i < static_cast<int>(f.digits.size()) ? f.digits[static_cast<std::size_t>(i)] : '0';
  if (intPart.empty())
    intPart = "0";
  if (thousands) {
    std::string grouped;
    const std::size_t n = intPart.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0)
        grouped += ',';
      grouped += intPart[i];
    }
    intPart = grouped;
  }
  if (decimals <= 0)
    return intPart;
  std::string frac;
  for (int i = 0; i < decimals; ++i) {
    // Negative k is a zero between the point and the first digit: 0.05 has exponent -1, so its
    // places are k = -1 and 0.
    const int k = f.exponent + i;  // index into digits of the (i+1)-th fraction digit
    frac += (k >= 0 && k < static_cast<int>(f.digits.size())) ? f.digits[static_cast<std::size_t>(k)] : '0';
  }
  return intPart + "." + frac;
}
