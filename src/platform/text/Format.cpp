/*
 * Builds text from a format and a list of typed arguments. Format copies literal text and reads
 * each specifier as [index:][-][width][.precision]type, checks that the argument's kind fits the
 * type, has IntegerText, FloatText or LimitBytes convert it, and pads the result to the width. A
 * malformed specifier, a wrong kind or a missing argument raises EConvertError, and no partial
 * text is returned.
 */
#include "platform/text/Format.h"

#include "platform/text/Exceptions.h"
#include "platform/text/FloatDigits.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Beyond these the class library would run out of its buffer; here they only keep a damaged
// format from asking for gigabytes.
constexpr int kMaxWidth = 4096;
constexpr int kMaxPrecision = 64;

[[noreturn]] void InvalidFormat(const AnsiString& format)
{
  throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
}

[[noreturn]] void MissingArgument(const AnsiString& format)
{
  throw EConvertError("No argument for format '" + format + "'");
}

// Expects digits already rounded to `significant` and fills up with zeros: 1234.5 rounded to 3
// digits gives "1.23E+003".
AnsiString Scientific(const TFloatDigits& rounded, int significant)
{
  AnsiString r;
  r += rounded.digits.empty() ? '0' : rounded.digits[0];
  if (significant > 1) {
    r += '.';
    for (int i = 1; i < significant; ++i)
      r += i < static_cast<int>(rounded.digits.size()) ? rounded.digits[static_cast<std::size_t>(i)] : '0';
  }
  // One less than the stored exponent, because here one digit stands before the point.
  const int exp = rounded.digits.empty() ? 0 : rounded.exponent - 1;
  AnsiString e = IntToStr(exp < 0 ? -exp : exp);
  if (e.size() < 3)
    e.insert(0, 3 - e.size(), '0');
  return r + "E" + (exp < 0 ? "-" : "+") + e;
}

AnsiString FloatText(char type, double value, int precision)
{
  TFloatDigits f = FloatDigits(value);
  if (f.special)
    return f.text;
  AnsiString body;
  switch (type) {
  case 'F':
  case 'N': {
    // Without a precision F and N use 2 decimals, E and G 15 significant digits; E and G raise 0
    // to 1.
    const int decimals = precision < 0 ? 2 : precision;
    RoundToDecimals(f, decimals);
    body = FixedText(f, decimals, type == 'N');
    break;
  }
  case 'E': {
    const int significant = precision < 0 ? 15 : std::max(precision, 1);
    RoundToSignificant(f, significant);
    body = Scientific(f, significant);
    break;
  }
  default:  // 'G'
    // Gets the value itself, not the digits in f, which no branch has rounded here.
    return FloatToStrGeneral(value, precision < 0 ? 15 : std::max(precision, 1));
  }
  // Tested after rounding, so -0.001 with 2 decimals gives "0.00" without a minus.
  const bool zero = f.digits.empty();
  return (f.negative && !zero ? "-" : "") + body;
}

AnsiString IntegerText(char type, const TVarRec& arg, int precision)
{
  AnsiString digits;
  bool negative = false;
  const std::int64_t v = arg.AsInt64();
  if (type == 'X') {
    // The kind selects the width; a negative int is not first extended to 64 bits. The same holds
    // for U, where an int -1 gives 4294967295.
    digits = arg.Kind() == TVarRec::vtInteger ? IntToHex(static_cast<int>(v), 0) : IntToHex(static_cast<long long>(v), 0);
  } else if (type == 'U') {
    digits = arg.Kind() == TVarRec::vtInteger ? IntToStr(static_cast<unsigned>(v))
                                              : IntToStr(static_cast<unsigned long long>(v));
  } else {
    negative = v < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    digits = IntToStr(static_cast<unsigned long long>(negative ? 0 - static_cast<unsigned long long>(v) : v));
  }
  // Precision is a minimum digit count without the sign: -5 with precision 3 is "-005". The
  // default -1 adds nothing.
  if (static_cast<int>(digits.size()) < precision)
    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
  return (negative ? "-" : "") + digits;
}

// At most `limit` bytes of s, without cutting a double-byte character in two.
AnsiString LimitBytes(const AnsiString& s, int limit)
{
  // -1 means no limit.
  if (limit < 0 || static_cast<std::size_t>(limit) >= s.size())
    return s;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = CharLengthAt(s, i);
    // With a limit of 3, two double-byte characters give only the first, 2 bytes.
    if (i + n > static_cast<std::size_t>(limit))
      break;
    i += n;
  }
  return s.substr(0, i);
}

}  // namespace

AnsiString Format(const AnsiString& format, std::initializer_list<TVarRec> args)
{
  return Format(format, args.begin(), static_cast<int>(args.size()));
}

AnsiString Format(const AnsiString& format, const TVarRec* args, int count)
{
  AnsiString out;
  int next = 0;  // the argument an unindexed specifier takes
  const std::size_t n = format.size();
  std::size_t i = 0;

  auto argAt = [&](int index) -> const TVarRec& {
    if (index < 0 || index >= count)
      MissingArgument(format);
    return args[index];
  };
  // A number, or "*" taking an integer argument; -1 when neither is there.
  auto readNumber = [&](bool& present) -> int {
    present = false;
    if (i < n && format[i] == '*') {
      ++i;
      present = true;
      // A "*" uses up an argument, so "%*.*f" takes width, precision and value in that order: 8,
      // 2, 3.14159 gives "3.14" after four blanks.
      const TVarRec& a = argAt(next++);
      if (a.Kind() != TVarRec::vtInteger && a.Kind() != TVarRec::vtInt64)
        InvalidFormat(format);
      return static_cast<int>(std::clamp<std::int64_t>(a.AsInt64(), -kMaxWidth, kMaxWidth));
    }
    int v = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      present = true;
      // Capped at each digit, so a long number cannot overflow the int.
      v = std::min(v * 10 + (format[i] - '0'), kMaxWidth);
      ++i;
    }
    return v;
  };

  while (i < n) {
    // A plain byte search is enough: "%" lies below the values a Shift-JIS second byte can have.
    const std::size_t pct = format.find('%', i);
    if (pct == AnsiString::npos) {
      out.append(format, i, AnsiString::npos);
      break;
    }
    out.append(format, i, pct - i);
    i = pct + 1;
    if (i < n && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // [index:]
    bool present = false;
    // This number may be an index or a width; only the ":" after it tells. If it was a width,
    // present stays true and it is used below.
    int number = readNumber(present);
    if (present && i < n && format[i] == ':') {
      // Later specifiers without an index go on from here: "%1:s %s" takes arguments 1 and 2.
      next = number;
      ++i;
      present = false;
    }
    bool left = false;
    if (!present && i < n && format[i] == '-') {
      left = true;
      ++i;
    }
    int width = 0;
    if (present) {
      width = number;
    } else {
      width = readNumber(present);
    }
    // A negative width can only come from "*" and means left alignment.
    if (width < 0) {
      left = true;
      width = -width;
    }
    int precision = -1;
    if (i < n && format[i] == '.') {
      ++i;
      // A point without a number means precision 0, and a negative "*" is raised to 0, so -1 stays
      // reserved for no precision given.
      precision = std::min(std::max(readNumber(present), 0), kMaxPrecision);
    }
    if (i >= n)
      InvalidFormat(format);
    char type = format[i++];
    if (type >= 'a' && type <= 'z')
      type = static_cast<char>(type - 'a' + 'A');

    // Taken before the type letter is checked, so an unknown type with no argument left is
    // reported as a missing argument.
    const TVarRec& arg = argAt(next++);
    const TVarRec::TKind kind = arg.Kind();
    const bool isInteger = kind == TVarRec::vtInteger || kind == TVarRec::vtInt64;
    AnsiString text;
    switch (type) {
    case 'D':
    case 'U':
    case 'X':
      if (!isInteger)
        InvalidFormat(format);
      text = IntegerText(type, arg, precision);
      break;
    case 'F':
    case 'N':
    case 'E':
    case 'G':
      // Integers are accepted here as well, but D, U and X refuse floating-point arguments.
      if (!isInteger && kind != TVarRec::vtExtended)
        InvalidFormat(format);
      text = FloatText(type, arg.AsDouble(), precision);
      break;
    case 'S':
      if (kind != TVarRec::vtString && kind != TVarRec::vtChar)
        InvalidFormat(format);
      text = LimitBytes(arg.AsString(), precision);
      break;
    case 'P': {
      if (kind != TVarRec::vtPointer)
        InvalidFormat(format);
      text = IntToHex(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(arg.AsPointer())),
                      static_cast<int>(sizeof(void*) * 2));
      break;
    }
    default:
      InvalidFormat(format);
    }
    // Width counts bytes, so a double-byte character takes two, and it is a minimum: longer text
    // is not cut.
    if (static_cast<int>(text.size()) < width) {
      const AnsiString pad(static_cast<std::size_t>(width) - text.size(), ' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}
