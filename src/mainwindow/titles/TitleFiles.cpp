// Title-file helpers of the main window: identity lines and attribute letters.
#include "mainwindow/titles/TitleFiles.h"

#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayPackage.h"

#include <map>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace {

// The identities read last, by file: a title of ten thousand items is decoded whole to find its
// serial (it stands after the texts), and the recent-titles menu and the settling of the open
// title ask for the same files again and again. A file written since is another inode (titles are
// saved by replacing the file) or another size or time, and is read afresh.
struct TIdentityStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const TIdentityStamp& o) const
  {
    return dev == o.dev && ino == o.ino && size == o.size && mtimeNs == o.mtimeNs;
  }
};

struct TIdentity {
  TIdentityStamp stamp;
  AnsiString serial;
  AnsiString title;
};

std::map<std::string, TIdentity> g_identities;
constexpr std::size_t kMaxIdentities = 64;

bool StampOf(const std::string& host, TIdentityStamp& stamp)
{
  struct stat st {};
  if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  stamp.dev = st.st_dev;
  stamp.ino = st.st_ino;
  stamp.size = st.st_size;
  stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

bool ReadIdentityLines(const AnsiString& FileName, AnsiString& VolSerialNum,
                       AnsiString& VolFileTitle);

}  // namespace

bool ReadTitleFileIdentity(const AnsiString& FileName, AnsiString& VolSerialNum,
                           AnsiString& VolFileTitle)
{
  VolSerialNum.clear();
  VolFileTitle.clear();
  if (!FileExists(FileName))
    return false;
  const std::string host = HostPath(FileName);
  TIdentityStamp before;
  const bool stamped = StampOf(host, before);
  if (stamped) {
    const auto hit = g_identities.find(host);
    if (hit != g_identities.end() && hit->second.stamp == before) {
      VolSerialNum = hit->second.serial;
      VolFileTitle = hit->second.title;
      return true;
    }
  }
  const bool read = ReadIdentityLines(FileName, VolSerialNum, VolFileTitle);
  // Kept only when the file did not change while it was read.
  TIdentityStamp after;
  if (read && stamped && StampOf(host, after) && after == before) {
    if (g_identities.size() >= kMaxIdentities)
      g_identities.clear();
    g_identities[host] = TIdentity{before, VolSerialNum, VolFileTitle};
  }
  return read;
}

namespace {

bool ReadIdentityLines(const AnsiString& FileName, AnsiString& VolSerialNum,
                       AnsiString& VolFileTitle)
{
  // The decoded text is searched line by line in place: the header is all that is wanted, and a
  // title of ten thousand items need not become a list for it.
  std::string text;
  // A file that cannot be decoded has no identity to tell.
  if (!LoadCompressedText(FileName, text))
    return false;
  bool haveSerial = false, haveTitle = false;
  std::size_t at = 0;
  while (at < text.size() && !(haveSerial && haveTitle)) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos)
      end = text.size();
    const std::string_view line(text.data() + at, end - at);
    const auto take = [&](std::string_view name, AnsiString& value, bool& have) {
      if (have || line.size() <= name.size() || line[name.size()] != '=' ||
          !SameText(line.substr(0, name.size()), name))
        return;
      value = AnsiString(line.substr(name.size() + 1, 256));
      have = true;
    };
    take("VolSerialNum", VolSerialNum, haveSerial);
    take("VolFileTitle", VolFileTitle, haveTitle);
    at = end;
    if (at < text.size() && text[at] == '\r')
      ++at;
    if (at < text.size() && text[at] == '\n')
      ++at;
  }
  return true;
}

}  // namespace

AnsiString TitleAttributeText(const TPlayPackage& Package)
{
  AnsiString text(9, ' ');
  TStringList tags;
  for (int i = 0; i < Package.Cards.Count(); ++i) {
    const TPlayCardItem item = Package.Cards.Item(i);
    tags.SetCommaText(item.DataText);
    if (tags.IndexOfName("CAN") >= 0)
      text[0] = 'C';
    if (tags.IndexOfName("KRT") >= 0)
      text[1] = 'K';
    if (!Trim(item.MainText).empty())
      text[2] = 'T';
    if (!Trim(item.SubText).empty())
      text[3] = 'S';
    if (tags.IndexOfName("SST") >= 0)
      text[4] = 'P';
    if (!item.Picture.empty())
      text[6] = 'I';
    if (!tags.Values("TAG").empty())
      text[7] = 'G';
    if (!tags.Values("TACK").empty())
      text[8] = 'A';
  }
  if (Package.VirtualTracks.Count() > 0)
    text[5] = 'V';
  return text;
}
