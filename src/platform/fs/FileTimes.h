#pragma once
// File times. A DOS date packs local time into 32 bits: the high word holds (year - 1980) << 9,
// month << 5 and day; the low word hour << 11, minute << 5 and seconds / 2. TDateTime counts days
// from 1899-12-30 with the time of day as the fraction, in local time.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <ctime>

#include "platform/text/DateTime.h"

// DOS date of a date-time; 0 outside 1980-2107.
int DateTimeToFileDate(TDateTime dt);
TDateTime FileDateToDateTime(int fileDate);

// Host clock values to and from date-times (local time).
TDateTime TimespecToDateTime(const timespec& ts);
timespec DateTimeToTimespec(TDateTime dt);
int TimespecToFileDate(const timespec& ts);

// Windows' FILETIME: 100-nanosecond steps since 1601-01-01 UTC.
struct FILETIME {
  std::uint32_t dwLowDateTime = 0;
  std::uint32_t dwHighDateTime = 0;
};
FILETIME TimespecToFileTime(const timespec& ts);

// The DOS date of a file's last write; -1 when it is missing or a folder.
int FileAge(const AnsiString& fileName);
// The DOS date of a file's or folder's last write; -1 when it is missing.
int FileGetDate(const AnsiString& fileName);
// Sets the last write time from a DOS date. 0 or the Windows error code.
int FileSetDate(const AnsiString& fileName, int age);
// Creation (the birth time where the file system keeps one, else the last write), last access and
// last write as date-times; false with the last error set when the file is missing.
bool GetFileTimes(const AnsiString& fileName, TDateTime* creation, TDateTime* lastAccess, TDateTime* lastWrite);
// Sets the last write time exactly (to the millisecond); the access time is left alone.
bool SetFileWriteTime(const AnsiString& fileName, TDateTime lastWrite);
// Sets the times given (to the millisecond) and leaves those passed as null. The creation time is
// taken and ignored: the host's file systems keep a birth time but let nobody set it. False with
// the last error set when the file is missing or its times cannot be changed.
bool SetFileTimes(const AnsiString& fileName, const TDateTime* creation,
                  const TDateTime* lastAccess, const TDateTime* lastWrite);
