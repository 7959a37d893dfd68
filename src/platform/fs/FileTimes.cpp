/*
 * Converts between DOS dates, day-count date-times, host timespecs and FILETIMEs, and reads or
 * sets the times of files named by drive paths. Date-times are built by Encode and split by Decode
 * over a count of civil days, while localtime_r and mktime bridge local fields and UTC seconds.
 * Reads of a file go through StatPath and changes through SetTimes; both resolve the path first
 * and leave a Windows code in the last error when they fail.
 */
#include "platform/fs/FileTimes.h"

#include "platform/fs/Drives.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/WinErrors.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d)
{
  // Years run from March here, so that a leap day is the last day of its year; January and
  // February count with the year before. 1899-12-30 gives era 4, yoe 299, doy 304 and doe 109511,
  // hence day -25569.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to keep yoe within 0 to
  // 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of DaysFromCivil: it finds the 400-year era, the year in it and the day of a year
// that starts in March, then turns month indexes 10 and 11 into January and February of the next
// year.
void CivilFromDays(long z, int& y, int& m, int& d)
{
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yy = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

const long kEpochOffset = DaysFromCivil(1899, 12, 30);   // days of 1899-12-30 from 1970-01-01

TDateTime Encode(int y, int mo, int d, int h, int mi, int s, int ms)
{
  double days = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - kEpochOffset);
  return days + (h * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms) / 86400000.0;
}

// Splits a date-time into its fields, to the millisecond (rounded, as the class library does).
void Decode(TDateTime dt, int& y, int& mo, int& d, int& h, int& mi, int& s, int& ms)
{
  // Rounding comes before the split, so that a carry reaches the day: 0.999999999 becomes 86400000
  // ms, which is day 1 at 00:00.
  long long total = std::llround(dt * 86400000.0);
  // Rounds the day down below zero too, so that rest stays within 0 to 86399999.
  long long day = total >= 0 ? total / 86400000 : -((-total + 86399999) / 86400000);
  long long rest = total - day * 86400000;
  CivilFromDays(static_cast<long>(day + kEpochOffset), y, mo, d);
  h = static_cast<int>(rest / 3600000);
  mi = static_cast<int>(rest / 60000 % 60);
  s = static_cast<int>(rest / 1000 % 60);
  ms = static_cast<int>(rest % 1000);
}

// Follows links: one whose target is gone resolves as existing but fails in stat, and is reported
// as a file not found. host is written only on success.
bool StatPath(const AnsiString& fileName, struct stat& st, std::string* host = nullptr)
{
  TResolvedPath r;
  int err = ResolvePath(fileName, r);
  if (!err && (!r.Exists || ::stat(r.Host.c_str(), &st) != 0))
    err = r.ParentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  if (err) {
    SetLastError(err);
    return false;
  }
  if (host)
    *host = r.Host;
  return true;
}

// Sets the access and write times; a null time is left as it is.
int SetTimes(const AnsiString& fileName, const timespec* access, const timespec* write)
{
  TResolvedPath r;
  int err = ResolvePath(fileName, r);
  if (!err && !r.Exists)
    err = r.ParentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  // Looked at only once the file is known to exist, so a missing file on a CD-ROM drive is still
  // reported as missing.
  if (!err && GetDriveType(AnsiString(1, r.Drive)) == DRIVE_CDROM)
    err = ERROR_ACCESS_DENIED;
  if (!err) {
    // UTIME_OMIT makes utimensat keep that time, so one call serves either time or both.
    const timespec omit{0, UTIME_OMIT};
    const timespec times[2] = {access ? *access : omit, write ? *write : omit};
    if (::utimensat(AT_FDCWD, r.Host.c_str(), times, 0) != 0)
      err = WinErrorFromErrno(errno);
  }
  if (err)
    SetLastError(err);
  return err;
}

int SetWrite(const AnsiString& fileName, const timespec& ts)
{
  return SetTimes(fileName, nullptr, &ts);
}

} // namespace

int DateTimeToFileDate(TDateTime dt)
{
  int y, mo, d, h, mi, s, ms;
  Decode(dt, y, mo, d, h, mi, s, ms);
  // The year has seven bits, 0 to 127 from 1980. No real date packs to 0, as its month and day are
  // at least 1.
  if (y < 1980 || y > 2107)
    return 0;
  unsigned date = (static_cast<unsigned>(y - 1980) << 9) | (static_cast<unsigned>(mo) << 5) | static_cast<unsigned>(d);
  unsigned time = (static_cast<unsigned>(h) << 11) | (static_cast<unsigned>(mi) << 5) | static_cast<unsigned>(s / 2);
  return static_cast<int>((date << 16) | time);
}

TDateTime FileDateToDateTime(int fileDate)
{
  // Unsigned, so that the shift brings in zeros when the top bit is set, as it is from 2044 on.
  unsigned v = static_cast<unsigned>(fileDate);
  unsigned date = v >> 16, time = v & 0xFFFF;
  int y = static_cast<int>(date >> 9) + 1980, mo = static_cast<int>((date >> 5) & 15), d = static_cast<int>(date & 31);
  int h = static_cast<int>(time >> 11), mi = static_cast<int>((time >> 5) & 63), s = static_cast<int>((time & 31) * 2);
  // Seconds fields of 30 and 31 would mean 60 and 62 and are refused. The 0 cannot be taken for a
  // date, since 1980-01-01 is already 29221.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    return 0;
  return Encode(y, mo, d, h, mi, s, 0);
}

TDateTime TimespecToDateTime(const timespec& ts)
{
  std::tm tm{};
  time_t t = ts.tv_sec;
  localtime_r(&t, &tm);
  return Encode(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ts.tv_nsec / 1000000));
}

timespec DateTimeToTimespec(TDateTime dt)
{
  int y, mo, d, h, mi, s, ms;
  Decode(dt, y, mo, d, h, mi, s, ms);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // -1 lets mktime work out from the time zone whether summer time applies.
  tm.tm_isdst = -1;
  timespec ts{};
  ts.tv_sec = mktime(&tm);
  ts.tv_nsec = static_cast<long>(ms) * 1000000;
  return ts;
}

int TimespecToFileDate(const timespec& ts)
{
  timespec whole{ts.tv_sec, 0};
  return DateTimeToFileDate(TimespecToDateTime(whole));
}

FILETIME TimespecToFileTime(const timespec& ts)
{
  const long long kUnixFrom1601 = 11644473600LL;
  // The value stays in UTC, with no step through local time; 1970-01-01 gives 116444736000000000.
  unsigned long long v = static_cast<unsigned long long>((ts.tv_sec + kUnixFrom1601) * 10000000LL + ts.tv_nsec / 100);
  FILETIME ft;
  ft.dwLowDateTime = static_cast<std::uint32_t>(v);
  ft.dwHighDateTime = static_cast<std::uint32_t>(v >> 32);
  return ft;
}

// -1 cannot clash with a packed date, as its month bits would read 15. A write time outside
// 1980-2107 gives 0.
int FileAge(const AnsiString& fileName)
{
  struct stat st;
  if (!StatPath(fileName, st))
    return -1;
  if (S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return -1;
  }
  return TimespecToFileDate(st.st_mtim);
}

int FileGetDate(const AnsiString& fileName)
{
  struct stat st;
  if (!StatPath(fileName, st))
    return -1;
  return TimespecToFileDate(st.st_mtim);
}

int FileSetDate(const AnsiString& fileName, int age)
{
  TDateTime dt = FileDateToDateTime(age);
  if (dt == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR_INVALID_PARAMETER;
  }
  return SetWrite(fileName, DateTimeToTimespec(dt));
}

bool SetFileWriteTime(const AnsiString& fileName, TDateTime lastWrite)
{
  return SetWrite(fileName, DateTimeToTimespec(lastWrite)) == 0;
}

bool SetFileTimes(const AnsiString& fileName, const TDateTime* creation,
                  const TDateTime* lastAccess, const TDateTime* lastWrite)
{
  (void)creation;  // no file system of the host lets a birth time be set
  timespec access, write;
  if (lastAccess)
    access = DateTimeToTimespec(*lastAccess);
  if (lastWrite)
    write = DateTimeToTimespec(*lastWrite);
  return SetTimes(fileName, lastAccess ? &access : nullptr, lastWrite ? &write : nullptr) == 0;
}

bool GetFileTimes(const AnsiString& fileName, TDateTime* creation, TDateTime* lastAccess, TDateTime* lastWrite)
{
  struct stat st;
  std::string host;
  if (!StatPath(fileName, st, &host))
    return false;
  if (creation) {
    timespec born = st.st_mtim;
    struct statx sx;
    // statx can succeed on a file system that keeps no birth time; only the returned mask tells
    // whether the field was filled.
    if (::statx(AT_FDCWD, host.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
      born = timespec{static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)};
    *creation = TimespecToDateTime(born);
  }
  if (lastAccess)
    *lastAccess = TimespecToDateTime(st.st_atim);
  if (lastWrite)
    *lastWrite = TimespecToDateTime(st.st_mtim);
  return true;
}
