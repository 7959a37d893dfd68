#pragma once
// Windows error codes of the file functions. Every file function of this layer that fails sets the
// calling thread's last error to one of these, as Windows does, so callers can tell a missing file
// from a drive without a medium or a full disk.
#include "platform/text/AnsiString.h"

enum : int {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_INVALID_DRIVE = 15,
  ERROR_CURRENT_DIRECTORY = 16,
  ERROR_NOT_SAME_DEVICE = 17,
  ERROR_NO_MORE_FILES = 18,
  ERROR_WRITE_PROTECT = 19,
  ERROR_NOT_READY = 21,
  ERROR_WRITE_FAULT = 29,
  ERROR_READ_FAULT = 30,
  ERROR_SHARING_VIOLATION = 32,
  ERROR_FILE_EXISTS = 80,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_DISK_FULL = 112,
  ERROR_INVALID_NAME = 123,
  ERROR_DIR_NOT_EMPTY = 145,
  ERROR_ALREADY_EXISTS = 183,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_DIRECTORY = 267,
};

int GetLastError();
void SetLastError(int code);

// The Windows code of a host errno value (ENOENT 2, EACCES 5, ENOSPC 112, ENOMEDIUM 21, ...).
int WinErrorFromErrno(int err);

// The system's message text for a Windows error code, as Windows words it for Japanese users.
AnsiString SysErrorMessage(int code);
