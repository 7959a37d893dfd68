// The folder rules of the CD viewer: full paths, containment, valid names, pruning, descriptions.
#include "search/itemfilter/VcdFolders.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/StrFuncs.h"

#include <memory>
#include <vector>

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

namespace {

// A description whose media paths follow a moved folder: where it lies before the move and
// after it, and its lines both ways.
struct TFollowingDescription {
  AnsiString Before, After;
  std::vector<AnsiString> Old, New;
};

bool WriteLines(const AnsiString& File, const std::vector<AnsiString>& Lines)
{
  TCompressStringList list;
  for (const AnsiString& line : Lines)
    list.Add(line);
  return list.SaveToFile(File) == 0;
}

// The same place inside To of a full path that lies inside From.
AnsiString Moved(const AnsiString& Full, const AnsiString& From, const AnsiString& To)
{
  return To + Full.substr(From.size());
}

// The stored form of a media path at its new place: what was written with a drive keeps one,
// what was written from the root keeps none, and a relative path stays relative to Base while
// it lies below it.
AnsiString StoredLike(const AnsiString& Stored, const AnsiString& NewFull, const AnsiString& Base)
{
  if (!ExtractFileDrive(Stored).empty())
    return NewFull;
  if (!Stored.empty() && Stored[0] == '\\')  // ASCII: a path from the root
    return NewFull.substr(ExtractFileDrive(NewFull).size());
  const AnsiString base = IncludeTrailingBackslash(Base);
  if (LiesStrictlyInside(NewFull, Base))
    return NewFull.substr(base.size());
  return NewFull;
}

std::vector<TFollowingDescription> DescriptionsFollowing(const AnsiString& From,
                                                         const AnsiString& To,
                                                         const AnsiString& VcdRoot)
{
  const AnsiString base = ExtractFileDir(VcdRoot);
  std::vector<TFollowingDescription> out;
  for (const AnsiString& ini : DescriptionsBelow(VcdRoot)) {
    const std::unique_ptr<TDataFile> data(new TDataFile(ini));
    TFollowingDescription d;
    d.Before = ini;
    d.After = LiesStrictlyInside(ini, From) ? Moved(ExpandFileName(ini), From, To) : ini;
    bool inFiles = false, changed = false;
    for (int i = 0; i < data->Count(); ++i) {
      AnsiString line = data->Strings(i);
      d.Old.push_back(line);
      if (!line.empty() && line[0] == '[') {  // ASCII: a section header
        inFiles = AnsiSameText(line, "[files]");
      } else if (inFiles) {
        // Every line the description's readers take a media path from, split as they split it: a
        // line without "=" is a path whole.
        const TDataLine split = SplitDataLine(line);
        const AnsiString full = FullPathAgainst(split.Value, base);
        if (LiesStrictlyInside(full, From)) {
          line = DataLineWithValue(split, StoredLike(split.Value, Moved(full, From, To), base));
          changed = true;
        }
      }
      d.New.push_back(line);
    }
    if (changed)
      out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

bool MoveFolderWithItsMedia(const AnsiString& From, const AnsiString& To, const AnsiString& VcdRoot)
{
  const AnsiString from = ExcludeTrailingBackslash(ExpandFileName(From));
  const AnsiString to = ExcludeTrailingBackslash(ExpandFileName(To));
  const std::vector<TFollowingDescription> following = DescriptionsFollowing(from, to, VcdRoot);
  if (!MoveFile(from, to))
    return false;
  for (std::size_t i = 0; i < following.size(); ++i) {
    if (WriteLines(following[i].After, following[i].New))
      continue;
    // Half a move would leave some discs pointing at the old place: all of it goes back.
    for (std::size_t k = 0; k < i; ++k)
      WriteLines(following[k].After, following[k].Old);
    MoveFile(to, from);
    return false;
  }
  return true;
}
