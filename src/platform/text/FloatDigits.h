#pragma once
// Decimal digits of a floating-point value, the way the class library's float-to-text routines see
// them: at most 18 significant digits (its extended precision), then rounded half away from zero to
// the precision wanted. Shared by FloatToStr, Format and FormatFloat.
#include <string>

struct TFloatDigits {
  bool negative = false;
  bool special = false;    // NaN or infinite: text holds "NAN", "INF" or "-INF"
  std::string text;
  std::string digits;      // significant digits without leading or trailing zeros; "" for zero
  int exponent = 0;        // value = 0.<digits> x 10^exponent
};

TFloatDigits FloatDigits(double value);
// Rounds half away from zero so that no digit lies beyond `decimals` places after the point.
void RoundToDecimals(TFloatDigits& f, int decimals);
// Rounds half away from zero to at most `count` significant digits.
void RoundToSignificant(TFloatDigits& f, int count);

// Fixed notation of already rounded digits: integer part (at least "0") and exactly `decimals`
// fraction digits, with "," between groups of three when thousands is set. No sign.
std::string FixedText(const TFloatDigits& f, int decimals, bool thousands);
