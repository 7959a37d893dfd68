/*
 * Turns a double into text after a picture string. The picture is cut into sections, the chosen
 * one is split into tokens, and the tokens are summed up in a layout of digit counts and flags.
 * The magnitude is rounded to that layout into digit strings, and a second walk over the same
 * tokens puts the digits in place. The sign travels beside the digits as a flag, so rounding and
 * layout see magnitudes only.
 */
#include "platform/text/FormatFloat.h"

#include "platform/text/FloatDigits.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <vector>

namespace {

enum TTokenKind { tkZero, tkHash, tkPoint, tkComma, tkExp, tkLiteral };

struct TToken {
  TTokenKind kind;
  AnsiString text;      // tkLiteral: the text; tkExp: "E+" / "e-" ...
  int expDigits = 0;    // tkExp: the zeros after it
};

// Splits at ";" outside quotes.
std::vector<AnsiString> Sections(const AnsiString& format)
{
  // Starting with one empty section means element 0 exists even for an empty format. "a;;b" gives
  // "a", "" and "b".
  std::vector<AnsiString> out(1);
  char quote = 0;
  for (std::size_t i = 0; i < format.size();) {
    const std::size_t n = CharLengthAt(format, i);
    const char c = format[i];
    if (n == 1 && quote == 0 && c == ';') {
      out.emplace_back();
      ++i;
      continue;
    }
    // A quote is closed only by its own kind, so an apostrophe inside double quotes is plain text.
    // The quotes stay in the section because Tokens reads them again.
    if (n == 1 && (c == '\'' || c == '"'))
      quote = quote == 0 ? c : (quote == c ? 0 : quote);
    out.back().append(format, i, n);
    i += n;
  }
  return out;
}

std::vector<TToken> Tokens(const AnsiString& section)
{
  std::vector<TToken> out;
  auto literal = [&](const AnsiString& t) {
    if (!out.empty() && out.back().kind == tkLiteral)
      out.back().text += t;
    else
      out.push_back({tkLiteral, t});
  };
  for (std::size_t i = 0; i < section.size();) {
    const std::size_t n = CharLengthAt(section, i);
    const char c = section[i];
    // A double-byte character is copied whole; otherwise a trail byte with the value of a picture
    // character would be read as one.
    if (n == 2) {
      literal(section.substr(i, 2));
      i += 2;
      continue;
    }
    switch (c) {
    case '0': out.push_back({tkZero, ""}); ++i; break;
    case '#': out.push_back({tkHash, ""}); ++i; break;
    case '.': out.push_back({tkPoint, ""}); ++i; break;
    case ',': out.push_back({tkComma, ""}); ++i; break;
    case '\'':
    case '"': {
      std::size_t j = i + 1;
      // Steps by character, so a trail byte equal to the quote does not end the text. An unclosed
      // quote runs to the end of the section.
      while (j < section.size() && section[j] != c)
        j += CharLengthAt(section, j);
      literal(section.substr(i + 1, j - i - 1));
      i = j < section.size() ? j + 1 : j;
      break;
    }
    case 'E':
    case 'e':
      // The letter means an exponent only with a sign right after it: "E+00" becomes the text "E+"
      // with expDigits 2. Without the sign it is copied as a letter.
      if (i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
        TToken t{tkExp, section.substr(i, 2)};
        i += 2;
        while (i < section.size() && section[i] == '0') {
          ++t.expDigits;
          ++i;
        }
        out.push_back(t);
        break;
      }
      [[fallthrough]];
    default:
      literal(AnsiString(1, c));
      ++i;
    }
  }
  return out;
}

// What a section asks for: "#,##0.0#" gives intPlaces 4, intMin 1, fracPlaces 2, fracMin 1 and
// thousands set.
struct TLayout {
  int intPlaces = 0;
  int intMin = 0;       // digits from the first "0" before the point
  int fracPlaces = 0;
  int fracMin = 0;      // fraction digits up to the last "0"
  bool thousands = false;
  bool scientific = false;
};

TLayout LayoutOf(const std::vector<TToken>& tokens)
{
  TLayout l;
  bool afterPoint = false;
  int firstZero = -1;
  for (const TToken& t : tokens) {
    switch (t.kind) {
    case tkZero:
    case tkHash:
      // Placeholders after the exponent are not counted, since Render writes no digits for them.
      if (l.scientific)
        break;
      if (afterPoint) {
        ++l.fracPlaces;
        if (t.kind == tkZero)
          l.fracMin = l.fracPlaces;
      } else {
        if (t.kind == tkZero && firstZero < 0)
          firstZero = l.intPlaces;
        ++l.intPlaces;
      }
      break;
    case tkPoint: afterPoint = true; break;
    case tkComma: l.thousands = true; break;
    case tkExp: l.scientific = true; break;
    case tkLiteral: break;
    }
  }
  // Every place from the first "0" on is forced, whatever its own kind: "0##" gives intMin 3,
  // "##0" gives 1.
  l.intMin = firstZero < 0 ? 0 : l.intPlaces - firstZero;
  return l;
}

bool HasPlaceholders(const TLayout& l) { return l.intPlaces + l.fracPlaces > 0; }

// Digits of the integer part and of the fraction, ready to be placed.
struct TParts {
  AnsiString intDigits;
  AnsiString fracDigits;
  int exponent = 0;
  bool zero = true;
};

TParts PartsOf(double magnitude, const TLayout& l)
{
  TParts p;
  TFloatDigits f = FloatDigits(magnitude);
  // Here f.exponent counts the digits before the point, so one digit in front of the point makes
  // the shown exponent one less.
  if (l.scientific) {
    RoundToSignificant(f, 1 + l.fracPlaces);
    p.zero = f.digits.empty();
    p.intDigits = p.zero ? "0" : f.digits.substr(0, 1);
    p.fracDigits = p.zero ? "" : f.digits.substr(1);
    p.exponent = p.zero ? 0 : f.exponent - 1;
  } else {
    RoundToDecimals(f, l.fracPlaces);
    p.zero = f.digits.empty();
    // Below 1 this loop adds nothing, so a leading "0" comes only from intMin: 0.5 is ".5" with
    // "#.##" and "0.5" with "0.##".
    for (int i = 0; i < f.exponent; ++i)
      p.intDigits += i < static_cast<int>(f.digits.size()) ? f.digits[static_cast<std::size_t>(i)] : '0';
    for (int i = 0; i < l.fracPlaces; ++i) {
      // k is negative for zeros between the point and the first digit: 0.05 has digits "5" and
      // exponent -1, so two places give "05".
      const int k = f.exponent + i;
      p.fracDigits += (k >= 0 && k < static_cast<int>(f.digits.size())) ? f.digits[static_cast<std::size_t>(k)] : '0';
    }
  }
  if (static_cast<int>(p.intDigits.size()) < l.intMin)
    p.intDigits.insert(0, static_cast<std::size_t>(l.intMin) - p.intDigits.size(), '0');
  p.fracDigits.resize(static_cast<std::size_t>(l.fracPlaces), '0');
  // Drops zeros that only "#" places hold: 2.5 under "0.0##" has the fraction "500", cut back to
  // "5".
  while (static_cast<int>(p.fracDigits.size()) > l.fracMin && p.fracDigits.back() == '0')
    p.fracDigits.pop_back();
  return p;
}

AnsiString Render(const std::vector<TToken>& tokens, const TLayout& l, const TParts& p, bool minus)
{
  AnsiString out;
  const int len = static_cast<int>(p.intDigits.size());
  const int places = l.intPlaces;
  int intSeen = 0, fracSeen = 0;
  bool afterPoint = false, signDone = !minus, intDone = false;

  // Called at the first placeholder, point or exponent, so literals before it stay in front of the
  // minus: "$0" of -5 is "$-5".
  auto sign = [&] {
    if (!signDone) {
      out += '-';
      signDone = true;
    }
  };
  auto putIntDigit = [&](int j) {
    out += p.intDigits[static_cast<std::size_t>(j)];
    // rest is the number of integer digits still to come; for 1234567 it is 6 after the "1" and 3
    // after the "4", which gives "1,234,567".
    const int rest = len - 1 - j;
    if (l.thousands && rest > 0 && rest % 3 == 0)
      out += ',';
  };
  // Integer digits that have no placeholder of their own go where the integer part ends.
  auto flushInt = [&] {
    if (intDone)
      return;
    intDone = true;
    // ".00" has no integer place, yet 12.5 must not lose its 12: the digits are written here,
    // giving "12.50".
    if (places == 0)
      for (int j = 0; j < len; ++j)
        putIntDigit(j);
  };

  for (const TToken& t : tokens) {
    switch (t.kind) {
    case tkZero:
    case tkHash:
      sign();
      if (!afterPoint) {
        const int k = intSeen++;
        // The first placeholder also takes the digits that exceed the places: 12345 under "#00"
        // writes "123" here, then "4" and "5". With fewer digits than places the index is negative
        // and the place stays blank.
        if (k == 0)
          for (int j = 0; j <= len - places; ++j)
            putIntDigit(j);
        else if (len - places + k >= 0)
          putIntDigit(len - places + k);
      } else {
        flushInt();
        const int m = fracSeen++;
        if (m < static_cast<int>(p.fracDigits.size())) {
          // The point is written with the first fraction digit and not at its own token, so it
          // vanishes when the fraction is empty.
          if (m == 0)
            out += '.';
          out += p.fracDigits[static_cast<std::size_t>(m)];
        }
      }
      break;
    case tkPoint:
      sign();
      flushInt();
      afterPoint = true;
      break;
    case tkComma:
      break;
    case tkExp: {
      sign();
      flushInt();
      out += t.text[0];
      // A negative exponent shows its minus under "E-" and "E+" alike; only "E+" marks zero and
      // positive ones.
      if (p.exponent < 0)
        out += '-';
      else if (t.text[1] == '+')
        out += '+';
      AnsiString e = IntToStr(p.exponent < 0 ? -p.exponent : p.exponent);
      if (static_cast<int>(e.size()) < t.expDigits)
        e.insert(0, static_cast<std::size_t>(t.expDigits) - e.size(), '0');
      out += e;
      afterPoint = true;  // what follows belongs to no number
      // With fracSeen at the end of the fraction, later placeholders find no digit left and write
      // nothing.
      fracSeen = static_cast<int>(p.fracDigits.size());
      break;
    }
    case tkLiteral:
      out += t.text;
      break;
    }
  }
  return out;
}

AnsiString Apply(const AnsiString& section, double magnitude, bool minus)
{
  const std::vector<TToken> tokens = Tokens(section);
  const TLayout l = LayoutOf(tokens);
  TParts p = PartsOf(magnitude, l);
  // A section of literals alone gets no minus, as there is no number for it to belong to.
  return Render(tokens, l, p, minus && !p.zero && HasPlaceholders(l));
}

}  // namespace

AnsiString FormatFloat(const AnsiString& format, double value)
{
  // NaN and the infinities have no digits to lay out, so they leave before any section is chosen.
  if (format.empty() || std::isnan(value) || std::isinf(value))
    return FloatToStr(value);
  const std::vector<AnsiString> sections = Sections(format);
  auto has = [&](std::size_t i) { return i < sections.size() && !sections[i].empty(); };
  const AnsiString& first = sections[0];

  // Negative zero is not below zero, so it takes the same path as 0 and gets no minus.
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  const AnsiString* section = &first;
  bool minus = negative;
  if (negative && has(1)) {
    section = &sections[1];
    minus = false;
  } else if (value == 0 && has(2)) {
    section = &sections[2];
  }
  // A value that rounds to zero in its section is shown by the zero section when there is one,
  // and never with a minus.
  const TLayout l = LayoutOf(Tokens(*section));
  // Rounding decides the section: -0.04 under "0.0;(0.0);none" becomes 0.0 in the second section
  // and so prints "none". With no third section the first one shows a plain zero.
  if (value != 0 && PartsOf(magnitude, l).zero) {
    if (has(2))
      return Apply(sections[2], 0, false);
    return Apply(first, 0, false);
  }
  return Apply(*section, magnitude, minus);
}
