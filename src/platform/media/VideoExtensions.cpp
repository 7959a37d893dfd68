#include "platform/media/VideoExtensions.h"

#include <strings.h>

bool IsVideoExtension(const AnsiString& fileName)
{
  // The extensions whose content type is "video/..." in the registry's classes root, so that the
  // media layer and the program's media kinds agree; and Flash video, which the registry does not
  // know.
  static const char* const exts[] = {".asf", ".asx", ".avi", ".flv", ".m1v", ".m2v", ".m4v", ".mkv",
                                     ".mov", ".mp2", ".mp4", ".mpa", ".mpe", ".mpeg", ".mpg", ".mpv2",
                                     ".ogv", ".qt",  ".webm", ".wm", ".wmv", ".wvx"};
  const auto dot = fileName.rfind('.');
  if (dot == AnsiString::npos)
    return false;
  const AnsiString ext = fileName.substr(dot);
  for (const char* e : exts)
    if (strcasecmp(ext.c_str(), e) == 0)
      return true;
  return false;
}
