// The folder rules of the CD viewer: full paths, containment, valid names, pruning, descriptions.
#include "search/itemfilter/VcdFolders.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"

#include <memory>

AnsiString FullPathAgainst(const AnsiString& Path, const AnsiString& Base)
{
  if (Path.empty())
    return AnsiString();
  if (!ExtractFileDrive(Path).empty())
    return ExpandFileName(Path);
  if (Path[0] == '\\' || Path[0] == '/')
    return ExpandFileName(ExtractFileDrive(Base) + Path);
  return ExpandFileName(IncludeTrailingBackslash(Base) + Path);
}

bool LiesStrictlyInside(const AnsiString& Path, const AnsiString& Root)
{
  if (Path.empty() || Root.empty())
    return false;
  const AnsiString full = ExcludeTrailingBackslash(ExpandFileName(Path));
  const AnsiString root = IncludeTrailingBackslash(ExpandFileName(Root));
  return full.size() > root.size() && SameFileName(full.substr(0, root.size()), root);
}

bool CrossesLinkBelow(const AnsiString& Path, const AnsiString& Root)
{
  return CrossesSymbolicLink(Root, Path);
}

bool IsContainedIn(const AnsiString& Path, const AnsiString& Root)
{
  return LiesStrictlyInside(Path, Root) && !CrossesLinkBelow(Path, Root);
}

bool IsValidVcdName(const AnsiString& Name)
{
  return IsValidFileName(Name, false) && IsValidWinName(Name) && TrimNameEnd(Name) == Name;
}

bool CheckVcdName(const AnsiString& Name)
{
  if (!IsValidFileName(Name, true))
    return false;
  if (IsValidVcdName(Name))
    return true;
  ShowPlainMessage(AnsiString(ForbiddenFileNameChars) + " の記号は使えません");
  return false;
}

void PruneEmptyFolders(const AnsiString& Folder, const AnsiString& Root)
{
  AnsiString folder = ExcludeTrailingBackslash(ExpandFileName(Folder));
  while (LiesStrictlyInside(folder, Root) && !IsSymbolicLink(folder) && DirectoryExists(folder)) {
    if (!WalkEntries(folder, "*.*", faAnyFile, true).empty() || !RemoveDir(folder))
      return;
    const AnsiString parent = ExtractFileDir(folder);
    if (parent.size() >= folder.size())
      return;
    folder = parent;
  }
}

std::vector<AnsiString> DescriptionMedia(const AnsiString& VcdIni)
{
  std::vector<AnsiString> media;
  if (!FileExists(VcdIni))
    return media;
  const std::unique_ptr<TDataFile> data(new TDataFile(VcdIni));
  TStringList values;
  data->ReadSectionValues("files", values);
  for (int i = 0; i < values.Count(); ++i)
    media.push_back(values[i]);
  return media;
}

AnsiString DescriptionCode(const AnsiString& VcdIni)
{
  if (!FileExists(VcdIni))
    return "code error";
  const std::unique_ptr<TDataFile> data(new TDataFile(VcdIni));
  return data->ReadString("system", "code", "code error");
}

namespace {

void CollectDescriptions(const AnsiString& Folder, std::vector<AnsiString>& Out)
{
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  for (const TSearchRec& e : WalkEntries(dir, "*.*", faAnyFile)) {
    if (e.Attr & faDirectory)
      CollectDescriptions(dir + e.Name, Out);
    else if (SameFileName(e.Name, "vcd.ini"))
      Out.push_back(dir + e.Name);
  }
}

}  // namespace

std::vector<AnsiString> DescriptionsBelow(const AnsiString& Root)
{
  std::vector<AnsiString> out;
  if (DirectoryExists(Root) && !IsSymbolicLink(ExcludeTrailingBackslash(Root)))
    CollectDescriptions(ExcludeTrailingBackslash(Root), out);
  return out;
}
