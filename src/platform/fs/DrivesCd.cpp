/*
 * Finds out which tracks are on the disc in an optical drive or described by a CUE sheet, and
 * condenses them into a 32-bit key. ProbeCdToc stands in front of ReadCdToc and keeps the last
 * answer per device name, a failure as well as a success. ReadCdToc rules out an empty drive with
 * one status call before it opens the device through libcdio. The key depends on the number and
 * lengths of the tracks alone, each length turned into minutes, seconds and frames before it is
 * hashed.
 */
#include "platform/fs/DrivesCd.h"

#include <cdio/cdio.h>

#include <chrono>
#include <climits>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A drive is asked again after this long: long enough to serve one poll of the drives, short
// enough that a disc put in is seen at the next.
const auto kDriveAnswerKept = std::chrono::milliseconds(1500);

// A drive without a disc, or one still spinning up, says so at once; only a drive with a disc in
// it is worth opening through libcdio (which would otherwise wait for the drive).
bool DriveHasDisc(const std::string& device, std::string& error)
{
  // O_NONBLOCK lets the open succeed on a drive without a disc; a plain open would fail there and
  // the status could not be asked.
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + device;
    return false;
  }
  const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
  ::close(fd);
  if (status == CDS_DISC_OK || status == CDS_NO_INFO)
    return true;  // a drive that cannot tell is asked through libcdio
  error = status < 0                      ? device + " is no CD drive"
          : status == CDS_DRIVE_NOT_READY ? "the drive is not ready"
                                          : "no disc in " + device;
  return false;
}

struct Stamp {
  bool exists = false;
  bool file = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};

  bool operator==(const Stamp& o) const
  {
    return exists == o.exists && file == o.file && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

Stamp StampOf(const std::string& path)
{
  Stamp s;
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0)
    return s;
  s.exists = true;
  s.file = S_ISREG(st.st_mode);
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  return s;
}

struct Answer {
  Stamp stamp;
  std::chrono::steady_clock::time_point at;
  bool ok = false;
  TCdToc toc;
};

// Guards the map and, since ProbeCdToc holds it while reading, lets one probe run at a time: a
// caller asking about another device waits too.
std::mutex answersMutex;
std::map<std::string, Answer>& Answers()
{
  static std::map<std::string, Answer> answers;
  return answers;
}

}  // namespace

bool IsCueSheet(const std::string& device)
{
  return device.size() > 4 && strcasecmp(device.c_str() + device.size() - 4, ".cue") == 0;
}

bool ReadCdToc(const std::string& device, TCdToc& toc, std::string& error)
{
  toc = TCdToc();
  const bool image = IsCueSheet(device);
  if (image) {
    struct stat st{};
    if (::stat(device.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      error = "no disc image " + device;
      return false;
    }
  } else if (!DriveHasDisc(device, error)) {
    return false;
  }
  CdIo_t* cdio = cdio_open(device.c_str(), image ? DRIVER_BINCUE : DRIVER_DEVICE);
  if (!cdio) {
    error = "no disc in " + device;
    return false;
  }
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
  const lsn_t leadOut = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
  bool ok = first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && count > 0 && leadOut != CDIO_INVALID_LSN;
  // The loop stops at the first track without a start sector. The tracks gathered so far are
  // thrown away below, so a caller gets a whole table or an empty one.
  for (track_t t = first; ok && t < first + count; ++t) {
    TCdTocTrack track;
    const lsn_t start = cdio_get_track_lsn(cdio, t);
    ok = start != CDIO_INVALID_LSN;
    track.StartSector = start;
    track.Sectors = cdio_get_track_sec_count(cdio, t);
    track.Audio = cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO;
    toc.Tracks.push_back(track);
  }
  cdio_destroy(cdio);
  if (!ok) {
    toc = TCdToc();
    error = "no table of contents";
    return false;
  }
  toc.LeadOutSector = static_cast<std::uint32_t>(leadOut);
  return true;
}

bool ProbeCdToc(const std::string& device, TCdToc& toc)
{
  const Stamp stamp = StampOf(device);
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(answersMutex);
  auto it = Answers().find(device);
  // The answer for a regular file holds as long as its stamp does. The stamp of a device node need
  // not change with the disc, so that answer also ages out after 1500 ms.
  if (it != Answers().end() && it->second.stamp == stamp && (stamp.file || now - it->second.at < kDriveAnswerKept)) {
    toc = it->second.toc;
    return it->second.ok;
  }
  Answer& a = Answers()[device];
  std::string error;
  a.ok = stamp.exists && ReadCdToc(device, a.toc, error);
  if (!a.ok)
    a.toc = TCdToc();
  // The stamp was taken before the read, so a sheet rewritten in the meantime no longer matches at
  // the next call and is read again.
  a.stamp = stamp;
  a.at = now;
  toc = a.toc;
  return a.ok;
}

std::uint32_t MsfOfSectors(std::uint32_t sectors)
{
  // 4500 sectors are a minute and 75 a second: 10000 sectors give 2 minutes, 13 seconds and 25
  // frames, packed as 0x190D02. Minutes are cut to one byte.
  return ((sectors / 4500) & 0xFFu) | (((sectors / 75) % 60) << 8) | ((sectors % 75) << 16);
}

std::uint32_t CdTableKey(const std::vector<std::uint32_t>& trackLengthsMsf)
{
  std::uint32_t key = 2166136261u;
  auto mix = [&key](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      key ^= (v >> (8 * i)) & 0xFFu;
      key *= 16777619u;
    }
  };
  mix(static_cast<std::uint32_t>(trackLengthsMsf.size()));
  for (std::uint32_t length : trackLengthsMsf)
    mix(length);
  return key;
}

std::uint32_t CdTableKey(const TCdToc& toc)
{
  std::vector<std::uint32_t> lengths;
  for (const TCdTocTrack& t : toc.Tracks)
    lengths.push_back(MsfOfSectors(t.Sectors));
  return CdTableKey(lengths);
}
