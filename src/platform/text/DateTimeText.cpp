// Date-time text: FormatDateTime and the readers, with the system's fixed Japanese settings.
#include "platform/text/DateTime.h"

#include "platform/text/DateTimeParts.h"
#include "platform/text/Exceptions.h"

namespace {

// Sunday comes first, because the index is DayOfWeek's 1-7 less one.
const char* const kShortDayNames[] = {"日", "月", "火", "水", "木", "金", "土"};
const char* const kLongDayNames[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
const char* const kLongMonthNames[] = {"1月", "2月", "3月", "4月", "5月", "6月",
                                       "7月", "8月", "9月", "10月", "11月", "12月"};

// Changes ASCII letters only, independent of the process locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Running out of text counts as a mismatch, so i may stand at or past the end.
bool StartsWithCi(const AnsiString& s, std::size_t i, const char* word)
{
  for (std::size_t k = 0; word[k]; ++k)
    if (i + k >= s.size() || Lower(s[i + k]) != Lower(word[k]))
      return false;
  return true;
}

// Pads with zeros on the left and never cuts: 7 in 2 digits is "07", 123 in 2 digits stays "123".
AnsiString Number(int v, int digits)
{
  AnsiString r = std::to_string(v);
  if (static_cast<int>(r.size()) < digits)
    r.insert(0, static_cast<std::size_t>(digits) - r.size(), '0');
  return r;
}

struct TParts {
  int year, month, day, hour, min, sec, msec, dayOfWeek;
  bool midnight;
};

// One split feeds the date and the time fields, so a time that rounds up to midnight shows 0:00
// together with the next day's date.
TParts PartsOf(TDateTime dt)
{
  TParts p;
  const TDayAndTime t = SplitDateTime(dt);
  CivilFromDays(t.days, p.year, p.month, p.day);
  p.hour = t.ms / 3600000;
  p.min = t.ms / 60000 % 60;
  p.sec = t.ms / 1000 % 60;
  p.msec = t.ms % 1000;
  p.dayOfWeek = DayOfWeek(dt);
  p.midnight = t.ms == 0;
  return p;
}

// Whether the format holds an am/pm specifier outside quotes (before or after the hour): hours
// then count 1-12.
bool TwelveHour(const AnsiString& f)
{
  std::size_t i = 0;
  char quote = 0;
  // Steps by whole characters, since the second byte of a double-byte character can have the value
  // of an ASCII letter such as "a".
  for (; i < f.size(); i += CharLengthAt(f, i)) {
    const char c = f[i];
    if (quote) {
      if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (StartsWithCi(f, i, "am/pm") || StartsWithCi(f, i, "a/p") || StartsWithCi(f, i, "ampm")) {
      return true;
    }
  }
  return false;
}

// Walks the format once, turning each run of one letter into a field and copying the rest. Formats
// named by a specifier (ddddd, dddddd, t, c) are written by a nested call with depth 1, where
// those specifiers write nothing, so the nesting ends there. A nested call has its own afterHour
// and looks for am/pm in its own format only.
void Append(AnsiString& out, const AnsiString& format, const TParts& p, int depth)
{
  // Separators, quoted text and other literals leave it set, so the "mm" of "h:mm" is minutes;
  // another field clears it, so the "mm" of "yyyy/mm" is the month.
  bool afterHour = false;  // "m" right after an hour specifier means minutes
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t len = CharLengthAt(format, i);
    // Double-byte characters are copied whole before the switch can take their bytes for
    // specifiers.
    if (len == 2) {
      out.append(format, i, 2);
      i += 2;
      continue;
    }
    const char c = format[i];
    const char lc = Lower(c);
    std::size_t run = 1;
    while (i + run < n && Lower(format[i + run]) == lc)
      ++run;
    switch (lc) {
    case '"':
    case '\'': {
      std::size_t j = i + 1;
      // A quote that is never closed takes the rest of the format as literal text.
      while (j < n && format[j] != c)
        j += CharLengthAt(format, j);
      out.append(format, i + 1, j - i - 1);
      i = j < n ? j + 1 : n;
      continue;
    }
    case 'y':
      // 2003 gives "03" for y or yy, and "2003" from three letters on.
      out += run <= 2 ? Number(p.year % 100, 2) : Number(p.year, 4);
      afterHour = false;
      break;
    case 'm':
      if (afterHour && run <= 2) {
        out += Number(p.min, run == 2 ? 2 : 1);
      } else if (run <= 2) {
        out += Number(p.month, run == 2 ? 2 : 1);
      } else {
        out += run == 3 ? Number(p.month, 1) : AnsiString(kLongMonthNames[p.month - 1]);
      }
      afterHour = false;
      break;
    case 'd':
      if (run <= 2)
        out += Number(p.day, static_cast<int>(run));
      else if (run == 3)
        out += kShortDayNames[p.dayOfWeek - 1];
      else if (run == 4)
        out += kLongDayNames[p.dayOfWeek - 1];
      else if (depth == 0)
        Append(out, run == 5 ? ShortDateFormat : LongDateFormat, p, depth + 1);
      afterHour = false;
      break;
    case 'h': {
      int h = p.hour;
      // The whole format is searched, because the am/pm mark may stand before the hour or after
      // it.
      if (TwelveHour(format)) {
        // 0 and 12 both show as 12, and 13 as 1.
        h %= 12;
        if (h == 0)
          h = 12;
      }
      out += Number(h, run >= 2 ? 2 : 1);
      afterHour = true;
      i += run;
      continue;
    }
    case 'n':
      out += Number(p.min, run >= 2 ? 2 : 1);
      afterHour = false;
      break;
    case 's':
      out += Number(p.sec, run >= 2 ? 2 : 1);
      afterHour = false;
      break;
    case 'z':
      // 7 ms is "7" with z or zz and "007" with zzz.
      out += Number(p.msec, run >= 3 ? 3 : 1);
      afterHour = false;
      break;
    case 't':
      if (depth == 0)
        Append(out, run == 1 ? ShortTimeFormat : LongTimeFormat, p, depth + 1);
      afterHour = false;
      break;
    case 'c':
      if (depth == 0) {
        Append(out, ShortDateFormat, p, depth + 1);
        // The time is dropped by the rounded milliseconds, not by the raw fraction.
        if (!p.midnight) {
          out += ' ';
          Append(out, LongTimeFormat, p, depth + 1);
        }
      }
      afterHour = false;
      // Each "c" counts by itself, unlike the letters whose run length picks the form.
      run = 1;
      break;
    case 'a':
      if (StartsWithCi(format, i, "am/pm")) {
        // Copied out of the format to keep the writer's case: "AM/PM" gives "AM" or "PM", "am/pm"
        // gives "am" or "pm".
        out += format.substr(p.hour < 12 ? i : i + 3, 2);
        i += 5;
      } else if (StartsWithCi(format, i, "a/p")) {
        out += format[p.hour < 12 ? i : i + 2];
        i += 3;
      } else if (StartsWithCi(format, i, "ampm")) {
        out += p.hour < 12 ? TimeAMString : TimePMString;
        i += 4;
      } else {
        // An "a" that starts no mark is literal, and only one is passed, so a mark starting at the
        // next "a" is still found.
        out += c;
        ++i;
      }
      afterHour = false;
      continue;
    case '/':
      out += DateSeparator;
      run = 1;
      break;
    case ':':
      out += TimeSeparator;
      run = 1;
      break;
    default:
      out += c;
      run = 1;
      break;
    }
    i += run;
  }
}

// --- reading ---------------------------------------------------------------------------------

struct TScanner {
  // Only a reference: the text must outlive the scanner.
  const AnsiString& s;
  std::size_t i = 0;

  void SkipBlanks()
  {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
      ++i;
  }
  bool AtEnd() const { return i >= s.size(); }
  bool Take(char c)
  {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // 1 to maxDigits digits.
  bool Number(int maxDigits, int& value, int& digits)
  {
    value = 0;
    digits = 0;
    // Stops at maxDigits and then fails if another digit follows: "123" with a limit of 2 is
    // refused rather than read as 12. The position has moved even on failure.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < maxDigits) {
      value = value * 10 + (s[i] - '0');
      ++digits;
      ++i;
    }
    return digits > 0 && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
  }
  // +1 am, +2 pm, 0 neither.
  int AmPm()
  {
    const char* const words[] = {"am", TimeAMString, "pm", TimePMString};
    for (int k = 0; k < 4; ++k) {
      if (StartsWithCi(s, i, words[k])) {
        i += AnsiString(words[k]).size();
        return k < 2 ? 1 : 2;
      }
    }
    return 0;
  }
};

int CurrentYear() { return YearOf(Now()); }

// Reads the date at the scanner's position and leaves what follows to the caller. The position is
// not restored on failure.
bool ScanDate(TScanner& sc, TDateTime& date)
{
  int v1, d1, v2, d2;
  sc.SkipBlanks();
  if (!sc.Number(4, v1, d1) || !sc.Take(DateSeparator) || !sc.Number(4, v2, d2))
    return false;
  int year, month, day, yearDigits;
  const std::size_t afterTwo = sc.i;
  int v3, d3;
  if (sc.Take(DateSeparator) && sc.Number(4, v3, d3)) {
    year = v1;
    yearDigits = d1;
    month = v2;
    day = v3;
  } else {
    // Without a readable third number the two read are month and day. Going back leaves a stray
    // "/" unread, as in "2/10/", for the caller's end check to refuse.
    sc.i = afterTwo;
    year = CurrentYear();
    yearDigits = 4;
    month = v1;
    day = v2;
  }
  // Goes by digits typed, not by value: "3" is 2003, "86" is 2086, "87" is 1987, but "0003" stays
  // year 3.
  if (yearDigits <= 2)
    year += year < 87 ? 2000 : 1900;
  if (year > 0xFFFF || month > 0xFFFF || day > 0xFFFF)
    return false;
  return TryEncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day), date);
}

// The am/pm mark may come before or after the time. If one came before, a second is left unread
// and fails the caller's end check.
bool ScanTime(TScanner& sc, TDateTime& time)
{
  sc.SkipBlanks();
  int ampm = sc.AmPm();
  sc.SkipBlanks();
  int hour, min = 0, sec = 0, msec = 0, digits;
  if (!sc.Number(2, hour, digits))
    return false;
  const bool hasMinutes = sc.Take(TimeSeparator);
  if (hasMinutes) {
    if (!sc.Number(2, min, digits))
      return false;
    if (sc.Take(TimeSeparator)) {
      if (!sc.Number(2, sec, digits))
        return false;
      if (sc.Take('.')) {
        if (!sc.Number(3, msec, digits))
          return false;
        // The digits are a decimal fraction of a second: ".5" is 500 ms, ".05" is 50 ms.
        if (digits == 1)
          msec *= 100;
        else if (digits == 2)
          msec *= 10;
      }
    }
  }
  sc.SkipBlanks();
  if (ampm == 0)
    ampm = sc.AmPm();
  // "9" is refused, but "9 pm" passes and gives 21:00.
  if (!hasMinutes && ampm == 0)
    return false;  // a lone number is no time
  if (ampm != 0) {
    if (hour < 1 || hour > 12)
      return false;
    // 12 am becomes 0 and 12 pm becomes 12.
    hour %= 12;
    if (ampm == 2)
      hour += 12;
  }
  return TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(min), static_cast<Word>(sec),
                       static_cast<Word>(msec), time);
}

bool AtEndAfterBlanks(TScanner& sc)
{
  sc.SkipBlanks();
  return sc.AtEnd();
}

[[noreturn]] void NotValid(const AnsiString& s, const char* what)
{
  throw EConvertError("'" + s + "' is not a valid " + what);
}

}  // namespace

AnsiString FormatDateTime(const AnsiString& format, TDateTime dt)
{
  AnsiString out;
  // An empty format works as "c".
  Append(out, format.empty() ? AnsiString("c") : format, PartsOf(dt), 0);
  return out;
}

AnsiString DateTimeToStr(TDateTime dt) { return FormatDateTime("c", dt); }
AnsiString DateToStr(TDateTime dt) { return FormatDateTime(ShortDateFormat, dt); }
AnsiString TimeToStr(TDateTime dt) { return FormatDateTime(LongTimeFormat, dt); }

// In the three Try functions value is written only on success, and anything but blanks after the
// match is a failure.
bool TryStrToDate(const AnsiString& s, TDateTime& value)
{
  TScanner sc{s};
  TDateTime d;
  if (!ScanDate(sc, d) || !AtEndAfterBlanks(sc))
    return false;
  value = d;
  return true;
}

bool TryStrToTime(const AnsiString& s, TDateTime& value)
{
  TScanner sc{s};
  TDateTime t;
  if (!ScanTime(sc, t) || !AtEndAfterBlanks(sc))
    return false;
  value = t;
  return true;
}

bool TryStrToDateTime(const AnsiString& s, TDateTime& value)
{
  TScanner sc{s};
  TDateTime d = 0, t = 0;
  if (ScanDate(sc, d)) {
    // With nothing after the date, t is still 0 and the result is midnight. Once a date has been
    // read, junk after it fails at once, with no attempt at a time alone.
    if (AtEndAfterBlanks(sc) || (ScanTime(sc, t) && AtEndAfterBlanks(sc))) {
      value = ComposeDateTime(d, t);
      return true;
    }
    return false;
  }
  // Starts again from the whole text, because ScanDate has already moved past the "9" of "9:05".
  return TryStrToTime(s, value);
}

TDateTime StrToDate(const AnsiString& s)
{
  TDateTime v;
  // NotValid does not return, so v is only read after a successful parse; the next two functions
  // rely on this too.
  if (!TryStrToDate(s, v))
    NotValid(s, "date");
  return v;
}

TDateTime StrToTime(const AnsiString& s)
{
  TDateTime v;
  if (!TryStrToTime(s, v))
    NotValid(s, "time");
  return v;
}

TDateTime StrToDateTime(const AnsiString& s)
{
  TDateTime v;
  if (!TryStrToDateTime(s, v))
    NotValid(s, "date and time");
  return v;
}

TDateTime StrToDateDef(const AnsiString& s, TDateTime def)
{
  TDateTime v;
  return TryStrToDate(s, v) ? v : def;
}

TDateTime StrToTimeDef(const AnsiString& s, TDateTime def)
{
  TDateTime v;
  return TryStrToTime(s, v) ? v : def;
}

TDateTime StrToDateTimeDef(const AnsiString& s, TDateTime def)
{
  TDateTime v;
  return TryStrToDateTime(s, v) ? v : def;
}
