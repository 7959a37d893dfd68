/*
 * Lists the entries of a drive folder that match a mask and an attribute mask, either one by one
 * or all at once. ListNames reads and sorts the names and closes the folder; RecordOf later looks
 * up one name and drops it if it has vanished or has an attribute that was not asked for.
 * FindFirst hangs the listing on the caller's record and FindNext moves through it, while
 * ListFolder and WalkEntries take the whole result from List.
 */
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

// A folder's listing: the names that match, in order, found at once; each entry's record (its
// status and attributes, a few system calls) is made only when the search comes to it, so that a
// walk through a folder of a hundred thousand files can serve its messages between entries.
struct TSearchState {
  std::string host;
  bool cdrom = false;
  int exclude = 0;
  // Finished records for "." and "..", which come before the names and skip the exclude test.
  std::vector<TSearchRec> dots;
  std::vector<std::pair<AnsiString, std::string>> names;  // the name and the host's name
  // One index over dots and then names: with two dots, 2 means names[0].
  std::size_t next = 0;
};

namespace {

TSearchRec MakeRec(const AnsiString& name, const std::string& host, const struct stat& st, bool cdrom)
{
  TSearchRec rec;
  rec.Name = name;
  rec.Attr = attrstore::Attributes(host, st, cdrom);
  // The size test spares "." itself, so neither it nor ".." is marked hidden here.
  if (name.size() > 1 && name[0] == '.' && name != "..")
    rec.Attr |= faHidden;   // dot files are the host's hidden files
  std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  // Keeps the low 32 bits, so a file of 3 GiB shows as -1073741824; the two halves in FindData
  // hold the full size.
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

int ListNames(const AnsiString& path, int attr, TSearchState& out)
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
  out.host = r.Host;
  out.cdrom = GetDriveType(AnsiString(1, r.Drive)) == DRIVE_CDROM;
  // The kinds the caller did not ask for. Read-only and archive are never among them, so such
  // files pass whatever attr is; asking for faDirectory adds folders without dropping files.
  out.exclude = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);

  DIR* d = ::opendir(r.Host.c_str());
  if (!d)
    return ERROR_PATH_NOT_FOUND;
  while (dirent* ent = ::readdir(d)) {
    std::string hn = ent->d_name;
    if (hn == "." || hn == ".." || hostio::IsInternalName(hn))
      continue;
    bool respelled = false;
    const AnsiString name = SystemNameOfHost(hn, &respelled);
    if (name.empty() || HasForbiddenNameChar(name) || !MatchesMask(name, mask))
      continue;
    // A name that stands for another spelling is not listed twice: where that spelling is there
    // too, the name finds it and this entry is out of reach.
    if (respelled && hostio::IsFileOrDir(r.Host + "/" + ToUtf8(name)))
      continue;
    out.names.emplace_back(name, hn);
  }
  ::closedir(d);
  // readdir gives no fixed order. Names that differ only in case compare equal in the first test,
  // so the plain comparison settles their order.
  std::sort(out.names.begin(), out.names.end(), [](const auto& a, const auto& b) {
    int c = CompareFileNames(a.first, b.first);
    return c != 0 ? c < 0 : a.first < b.first;
  });
  if (!r.IsRoot && (attr & faDirectory)) {
    struct stat st;
    for (const char* dot : {".", ".."})
      if (MatchesMask(dot, mask) && ::stat((r.Host + "/" + dot).c_str(), &st) == 0)
        out.dots.push_back(MakeRec(dot, r.Host, st, out.cdrom));
  }
  return 0;
}

// The record of name i, false when it is gone or its attributes are not asked for.
bool RecordOf(const TSearchState& listing, std::size_t i, TSearchRec& rec)
{
  const std::string host = listing.host + "/" + listing.names[i].second;
  struct stat st, lst;
  // lstat comes first to tell a vanished entry from a link whose target is missing: the former is
  // skipped, the latter listed with the link's own status.
  if (::lstat(host.c_str(), &lst) != 0)
    return false;
  if (::stat(host.c_str(), &st) != 0)
    st = lst;   // a dangling link
  rec = MakeRec(listing.names[i].first, host, st, listing.cdrom);
  if (S_ISLNK(lst.st_mode))
    rec.Attr |= faSymLink;
  // Tested last, since the attributes are known only now; rec has been overwritten even when the
  // result is false.
  return (rec.Attr & listing.exclude) == 0;
}

// Makes every record at once, for callers that need the whole folder. It returns the error without
// setting the last error.
int List(const AnsiString& path, int attr, std::vector<TSearchRec>& out)
{
  TSearchState listing;
  if (int err = ListNames(path, attr, listing))
    return err;
  out = listing.dots;
  TSearchRec rec;
  for (std::size_t i = 0; i < listing.names.size(); ++i)
    if (RecordOf(listing, i, rec))
      out.push_back(rec);
  return out.empty() ? ERROR_FILE_NOT_FOUND : 0;
}

} // namespace

int FindFirst(const AnsiString& path, int attr, TSearchRec& f)
{
  auto state = std::make_shared<TSearchState>();
  int err = ListNames(path, attr, *state);
  // Cleared only after the listing is made, so path may refer to a string inside f.
  f = TSearchRec();
  if (!err) {
    f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    f.State = state;
    // Names may have matched and still yield no record, when each is gone or excluded. That counts
    // as nothing found, and the code set below replaces the one FindNext left.
    if (FindNext(f) == 0)
      return 0;
    f = TSearchRec();
    err = ERROR_FILE_NOT_FOUND;
  }
  SetLastError(err);
  return err;
}

int FindNext(TSearchRec& f)
{
  // Holds the listing while f is overwritten below, since rec carries no State of its own. Copies
  // of a search record share one listing, so a step through one moves the others too.
  std::shared_ptr<TSearchState> state = f.State;
  if (state) {
    const int exclude = f.ExcludeAttr;
    TSearchRec rec;
    bool found = false;
    while (!found && state->next < state->dots.size() + state->names.size()) {
      // Advanced before the lookup, so an entry that fails is passed over and not tried again.
      const std::size_t i = state->next++;
      if (i < state->dots.size()) {
        rec = state->dots[i];
        found = true;
      } else {
        found = RecordOf(*state, i - state->dots.size(), rec);
      }
    }
    if (found) {
      f = rec;
      f.State = state;
      f.ExcludeAttr = exclude;
      return 0;
    }
  }
  // Reached at the end of the listing, and also for a record that was closed or never started. f
  // keeps its last entry.
  SetLastError(ERROR_NO_MORE_FILES);
  return ERROR_NO_MORE_FILES;
}

// Gives up this record's share; the listing is freed with the last copy. No folder handle is open
// by then.
void FindClose(TSearchRec& f) { f.State.reset(); }

// A folder that cannot be listed gives an empty result, just as one without matches does.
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

// Links are told by the faSymLink bit that RecordOf adds, dangling ones included, so one to a
// folder is held back even though its other attributes are the target's.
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
