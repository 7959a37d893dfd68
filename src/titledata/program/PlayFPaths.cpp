#include "titledata/program/PlayFPaths.h"

#include "platform/fs/FilePaths.h"
#include "platform/text/StrFuncs.h"

#include <vector>

namespace {

std::function<AnsiString()>& PlayerBaseSource()
{
  static std::function<AnsiString()> source;
  return source;
}

// Whether the text ends in a backslash that is not the trail byte of a double-byte character.
bool EndsWithBackslash(const AnsiString& s)
{
  return !s.empty() && IsPathDelimiter(s, static_cast<int>(s.size()));
}

AnsiString StripTrailingBackslashes(AnsiString s)
{
  while (EndsWithBackslash(s))
    s.pop_back();
  return s;
}

// A drive root ("C:\", "C:") or the root of a network share ("\\server\share\").
bool IsRootFolder(const AnsiString& folder)
{
  const AnsiString drive = ExtractFileDrive(folder);
  if (drive.empty())
    return false;
  const AnsiString rest = folder.substr(drive.size());
  return rest.empty() || rest == "\\";
}

}  // namespace

AnsiString RelativePathTo(const AnsiString& File, const AnsiString& Base)
{
  AnsiString base = Base;
  if (base.size() > 1 && !EndsWithBackslash(base))
    base += "\\";
  const AnsiString baseDrive = ExtractFileDrive(base);
  const AnsiString fileDrive = ExtractFileDrive(File);
  if (fileDrive.empty() || !SameFileName(baseDrive, fileDrive))
    return File;
  const std::vector<AnsiString> baseParts = SplitPathNames(base.substr(baseDrive.size()));
  const std::vector<AnsiString> fileParts =
      SplitPathNames(ExtractFilePath(File).substr(fileDrive.size()));
  std::size_t common = 0;
  while (common < baseParts.size() && common < fileParts.size() &&
         SameFileName(baseParts[common], fileParts[common]))
    ++common;
  AnsiString result;
  for (std::size_t i = common; i < baseParts.size(); ++i)
    result += "..\\";
  for (std::size_t i = common; i < fileParts.size(); ++i)
    result += fileParts[i] + "\\";
  return result + ExtractFileName(File);
}

AnsiString AbsolutePathFrom(const AnsiString& Path, const AnsiString& Base)
{
  AnsiString path = Path;
  AnsiString base = Base;
  if (path.compare(0, 3, "..\\") == 0) {
    while (path.compare(0, 3, "..\\") == 0) {
      // Above a drive or share root there is nothing: such a path would otherwise turn into one
      // relative to the drive's current folder ("C:x.qvc") or to the current folder.
      if (IsRootFolder(base))
        return AnsiString();
      base = ExtractFilePath(StripTrailingBackslashes(base));
      path = path.substr(3, 256);
    }
    return base + path;
  }
  if (path.find(':') == AnsiString::npos)
    return StripTrailingBackslashes(base) + "\\" + path;
  return path;
}

AnsiString StripBaseFolder(const AnsiString& Path, const AnsiString& Base)
{
  if (Path.size() >= Base.size() && SameText(Path.substr(0, Base.size()), Base))
    return Path.substr(Base.size(), 256);
  return Path;
}

void SetPlayerBaseFolderSource(std::function<AnsiString()> Source)
{
  PlayerBaseSource() = std::move(Source);
}

AnsiString CurrentPlayerBaseFolder()
{
  return PlayerBaseSource() ? PlayerBaseSource()() : AnsiString();
}

AnsiString ExpandPlayerRelativePath(const AnsiString& Path)
{
  return AbsolutePathFrom(Path, CurrentPlayerBaseFolder());
}

AnsiString ExtractPlayerRelativePath(const AnsiString& Path)
{
  return RelativePathTo(Path, CurrentPlayerBaseFolder());
}
