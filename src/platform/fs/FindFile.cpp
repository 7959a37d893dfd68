#include "platform/fs/FindFile.h"

#include "platform/fs/AttrStore.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/WinErrors.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

struct TSearchState {
  std::vector<TSearchRec> entries;
  std::size_t next = 0;
};

namespace {

TSearchRec MakeRec(const AnsiString& name, const std::string& host, const struct stat& st, bool cdrom)
{
  TSearchRec rec;
  rec.Name = name;
  rec.Attr = attrstore::Attributes(host, st, cdrom);
  if (name.size() > 1 && name[0] == '.' && name != "..")
    rec.Attr |= faHidden;   // dot files are the host's hidden files
  std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  rec.Size = static_cast<int>(static_cast<std::uint32_t>(size));
  rec.Time = TimespecToFileDate(st.st_mtim);
  rec.FindData.dwFileAttributes = static_cast<std::uint32_t>(rec.Attr);
  rec.FindData.ftCreationTime = TimespecToFileTime(st.st_ctim);
  rec.FindData.ftLastAccessTime = TimespecToFileTime(st.st_atim);
  rec.FindData.ftLastWriteTime = TimespecToFileTime(st.st_mtim);
  rec.FindData.nFileSizeHigh = static_cast<std::uint32_t>(size >> 32);
  rec.FindData.nFileSizeLow = static_cast<std::uint32_t>(size);
  rec.FindData.cFileName = name;
  return rec;
}

int List(const AnsiString& path, int attr, std::vector<TSearchRec>& out)
{
  AnsiString full = ExpandFileName(path);
  AnsiString mask = ExtractFileName(full);
  AnsiString folder = ExtractFilePath(full);
  if (mask.empty())
    return ERROR_FILE_NOT_FOUND;
  TResolvedPath r;
  if (int err = ResolvePath(folder, r))
    return err;
  if (!r.Exists || !hostio::IsDir(r.Host))
    return ERROR_PATH_NOT_FOUND;
  bool cdrom = GetDriveType(AnsiString(1, r.Drive)) == DRIVE_CDROM;
  const int exclude = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  auto wanted = [&](const TSearchRec& rec) { return (rec.Attr & exclude) == 0; };

  DIR* d = ::opendir(r.Host.c_str());
  if (!d)
    return ERROR_PATH_NOT_FOUND;
  while (dirent* ent = ::readdir(d)) {
    std::string hn = ent->d_name;
    if (hn == "." || hn == ".." || hostio::IsInternalName(hn))
      continue;
    AnsiString name = FromUtf8(hn);
    if (ToUtf8(name) != hn || HasForbiddenNameChar(name) || !MatchesMask(name, mask))
      continue;
    std::string host = r.Host + "/" + hn;
    struct stat st, lst;
    if (::lstat(host.c_str(), &lst) != 0)
      continue;
    if (::stat(host.c_str(), &st) != 0)
      st = lst;   // a dangling link
    TSearchRec rec = MakeRec(name, host, st, cdrom);
    if (S_ISLNK(lst.st_mode))
      rec.Attr |= faSymLink;
    if (wanted(rec))
      out.push_back(rec);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const TSearchRec& a, const TSearchRec& b) {
    int c = CompareFileNames(a.Name, b.Name);
    return c != 0 ? c < 0 : a.Name < b.Name;
  });
  if (!r.IsRoot && (attr & faDirectory)) {
    std::vector<TSearchRec> dots;
    struct stat st;
    for (const char* dot : {".", ".."})
      if (MatchesMask(dot, mask) && ::stat((r.Host + "/" + dot).c_str(), &st) == 0)
        dots.push_back(MakeRec(dot, r.Host, st, cdrom));
    out.insert(out.begin(), dots.begin(), dots.end());
  }
  return out.empty() ? ERROR_FILE_NOT_FOUND : 0;
}

} // namespace

int FindFirst(const AnsiString& path, int attr, TSearchRec& f)
{
  auto state = std::make_shared<TSearchState>();
  int err = List(path, attr, state->entries);
  f = TSearchRec();
  if (err) {
    SetLastError(err);
    return err;
  }
  f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  f.State = state;
  return FindNext(f);
}

int FindNext(TSearchRec& f)
{
  if (!f.State || f.State->next >= f.State->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return ERROR_NO_MORE_FILES;
  }
  std::shared_ptr<TSearchState> state = f.State;
  int exclude = f.ExcludeAttr;
  f = state->entries[state->next++];
  f.State = state;
  f.ExcludeAttr = exclude;
  return 0;
}

void FindClose(TSearchRec& f) { f.State.reset(); }

std::vector<AnsiString> ListFolder(const AnsiString& folder, const AnsiString& mask, int attr)
{
  std::vector<TSearchRec> recs;
  std::vector<AnsiString> out;
  if (List(IncludeTrailingBackslash(folder) + mask, attr, recs) == 0)
    for (const TSearchRec& r : recs)
      if (r.Name != "." && r.Name != "..")
        out.push_back(r.Name);
  return out;
}

std::vector<TSearchRec> WalkEntries(const AnsiString& folder, const AnsiString& mask, int attr,
                                    bool withLinks)
{
  std::vector<TSearchRec> recs;
  std::vector<TSearchRec> out;
  if (List(IncludeTrailingBackslash(folder) + mask, attr, recs) == 0)
    for (TSearchRec& r : recs)
      if (r.Name != "." && r.Name != ".." && (withLinks || !(r.Attr & faSymLink)))
        out.push_back(std::move(r));
  return out;
}
