/*
 * Keeps a last error code for each thread and translates host errno values into Windows codes and
 * those codes into Japanese message text. The two translations are plain switches that neither
 * read nor change the stored code, so a caller has to pass the result of WinErrorFromErrno to
 * SetLastError itself.
 */
#include "platform/fs/WinErrors.h"

#include <cerrno>

namespace {
// One value per thread, so a failure in one thread cannot replace the code another is about to
// read. It stays until the next SetLastError; reading does not clear it.
thread_local int lastError = 0;
}

int GetLastError() { return lastError; }
void SetLastError(int code) { lastError = code; }

int WinErrorFromErrno(int err)
{
  switch (err) {
  case 0: return ERROR_SUCCESS;
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  case ENOTDIR: return ERROR_PATH_NOT_FOUND;
  // EISDIR belongs here because Windows also answers access denied when a folder is opened as a
  // file.
  case EACCES: case EPERM: case EISDIR: return ERROR_ACCESS_DENIED;
  case EROFS: return ERROR_WRITE_PROTECT;
  case EEXIST: return ERROR_ALREADY_EXISTS;
  case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
  case ENOSPC: case EDQUOT: case EFBIG: return ERROR_DISK_FULL;
  case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
  case EBUSY: case ETXTBSY: return ERROR_SHARING_VIOLATION;
  case EXDEV: return ERROR_NOT_SAME_DEVICE;
  case ENOMEDIUM: case ENXIO: case ENODEV: return ERROR_NOT_READY;
  case EINVAL: return ERROR_INVALID_PARAMETER;
  case EBADF: return ERROR_INVALID_HANDLE;
  case EIO: return ERROR_WRITE_FAULT;
  // An unlisted errno still has to count as a failure, so only 0 ever yields ERROR_SUCCESS.
  default: return ERROR_ACCESS_DENIED;
  }
}

AnsiString SysErrorMessage(int code)
{
  switch (code) {
  case ERROR_SUCCESS: return "この操作を正しく終了しました。";
  case ERROR_FILE_NOT_FOUND: return "指定されたファイルが見つかりません。";
  case ERROR_PATH_NOT_FOUND: return "指定されたパスが見つかりません。";
  case ERROR_ACCESS_DENIED: return "アクセスが拒否されました。";
  case ERROR_INVALID_HANDLE: return "ハンドルが無効です。";
  case ERROR_INVALID_DRIVE: return "指定されたドライブが見つかりません。";
  case ERROR_NOT_SAME_DEVICE: return "システムはファイルを別のディスク ドライブへ移動できません。";
  case ERROR_NO_MORE_FILES: return "これ以上ファイルがありません。";
  case ERROR_WRITE_PROTECT: return "メディアは書き込み禁止になっています。";
  case ERROR_NOT_READY: return "デバイスの準備ができていません。";
  case ERROR_SHARING_VIOLATION: return "プロセスはファイルにアクセスできません。別のプロセスが使用中です。";
  case ERROR_FILE_EXISTS: return "ファイルが存在します。";
  case ERROR_INVALID_PARAMETER: return "パラメーターが間違っています。";
  case ERROR_DISK_FULL: return "ディスクに十分な空き領域がありません。";
  case ERROR_INVALID_NAME: return "ファイル名、ディレクトリ名、またはボリューム ラベルの構文が間違っています。";
  case ERROR_DIR_NOT_EMPTY: return "ディレクトリが空ではありません。";
  case ERROR_ALREADY_EXISTS: return "既に存在するファイルを作成することはできません。";
  case ERROR_FILENAME_EXCED_RANGE: return "ファイル名または拡張子が長すぎます。";
  case ERROR_DIRECTORY: return "ディレクトリ名が無効です。";
  // The number is appended so that an unlisted code can still be told apart: 5000 ends in
  // "(5000)".
  default: return "エラーが発生しました。(" + std::to_string(code) + ")";
  }
}
