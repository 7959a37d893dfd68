/*
 * Finds the content type or the media kind of a file from the key of its extension under
 * HKEY_CLASSES_ROOT; the kind falls back on the key's default value when the content type is
 * empty.
 */
#include "titledata/media/myMMSystem.h"

#include "platform/classes/Registry.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/SysUtils.h"

AnsiString ContentTypeOfExt(const AnsiString& ext)
{
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  if (!reg.OpenKeyReadOnly(ext))
    return AnsiString();
  return reg.ValueExists("Content Type") ? reg.ReadString("Content Type") : AnsiString();
}

AnsiString ContentTypeOfFile(const AnsiString& fileName)
{
  return ContentTypeOfExt(ExtractFileExt(fileName));
}

AnsiString MediaKindOfExt(const AnsiString& ext)
{
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  if (!reg.OpenKeyReadOnly(ext))
    return "error";
  AnsiString contentType = AnsiLowerCase(reg.ReadString("Content Type"));
  if (!contentType.empty()) {
    // "audio/mpeg" gives "audio"; a content type without a slash gives an empty kind, and the
    // default value is not tried.
    std::size_t slash = contentType.find('/');
    return slash == AnsiString::npos ? AnsiString() : contentType.substr(0, slash);
  }
  AnsiString def = reg.ReadString("");
  if (def == "qvw_auto_file")
    return "application";
  if (def == "PlayerFrameClass")
    return "video";
  return AnsiString();
}

AnsiString MediaKindOfFile(const AnsiString& fileName)
{
  return MediaKindOfExt(ExtractFileExt(fileName));
}
