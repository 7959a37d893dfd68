/*
 * Moves bytes between callers and either a growable memory buffer or a POSIX file descriptor. The
 * base class builds sizes, exact-length transfers, little-endian integers and stream-to-stream
 * copies out of the virtual Read, Write and Seek, so a concrete stream supplies little more than
 * those. Read and Write may come back short with a count; ReadBuffer and WriteBuffer turn a short
 * count into an exception. Each stream has one position shared by reading and writing, so a caller
 * that writes and then reads back must seek first.
 */
#include "platform/classes/Streams.h"

#include "platform/classes/FileText.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kReadError = "Stream read error";
const char* const kWriteError = "Stream write error";

}  // namespace

// ---- TStream ----------------------------------------------------------------------------------

std::int64_t TStream::Size()
{
  // Measured by seeking to the end, so the old position is kept and put back afterwards.
  std::int64_t pos = Seek(0, soFromCurrent);
  std::int64_t size = Seek(0, soFromEnd);
  Seek(pos, soFromBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int count)
{
  // A zero count never reaches Read, so an empty transfer succeeds even at the end of the stream.
  if (count != 0 && Read(buffer, count) != count)
    throw EReadError(kReadError);
}

void TStream::WriteBuffer(const void* buffer, int count)
{
  if (count != 0 && Write(buffer, count) != count)
    throw EWriteError(kWriteError);
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
  // Only a zero count rewinds the source; any other count copies from where the source stands.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  const std::int64_t total = count;
  const int kBlock = 0xF000;
  std::string buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, kBlock)), '\0');
  // With 100000 bytes the passes move 61440 and then 38560. If the source runs out, ReadBuffer
  // raises and the blocks already written stay in the target.
  while (count > 0) {
    int n = static_cast<int>(std::min<std::int64_t>(count, kBlock));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    count -= n;
  }
  return total;
}

// Little-endian fixed-size values, byte by byte so that the host's order does not matter.
std::uint8_t TStream::ReadUInt8()
{
  std::uint8_t b = 0;
  ReadBuffer(&b, 1);
  return b;
}

std::uint16_t TStream::ReadUInt16()
{
  std::uint8_t b[2];
  ReadBuffer(b, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::int32_t TStream::ReadInt32()
{
  std::uint8_t b[4];
  ReadBuffer(b, 4);
  // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more would not
  // fit a signed int. FF FF FF FF gives -1.
  std::uint32_t v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                    (std::uint32_t(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

void TStream::WriteUInt8(std::uint8_t v)
{
  WriteBuffer(&v, 1);
}

void TStream::WriteUInt16(std::uint16_t v)
{
  std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  WriteBuffer(b, 2);
}

void TStream::WriteInt32(std::int32_t v)
{
  std::uint32_t u = static_cast<std::uint32_t>(v);
  std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                       static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  WriteBuffer(b, 4);
}

// ---- TMemoryStream ----------------------------------------------------------------------------

int TMemoryStream::Read(void* buffer, int count)
{
  std::int64_t size = Size();
  // Seek does not clamp, so the position can lie outside the data; reading there yields nothing.
  if (count <= 0 || pos_ < 0 || pos_ >= size)
    return 0;
  int n = static_cast<int>(std::min<std::int64_t>(count, size - pos_));
  std::memcpy(buffer, data_.data() + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n;
}

int TMemoryStream::Write(const void* buffer, int count)
{
  if (count <= 0 || pos_ < 0)
    return 0;
  std::int64_t end = pos_ + count;
  // Writing past the end fills the gap with zeros: size 4, position 10 and 2 bytes give size 12,
  // with bytes 4 to 9 zero.
  if (end > Size())
    data_.resize(static_cast<std::size_t>(end), '\0');
  std::memcpy(data_.data() + pos_, buffer, static_cast<std::size_t>(count));
  pos_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
  switch (origin) {
    case soFromBeginning: pos_ = offset; break;
    case soFromCurrent: pos_ += offset; break;
    case soFromEnd: pos_ = Size() + offset; break;
  }
  return pos_;
}

void TMemoryStream::SetSize(std::int64_t newSize)
{
  if (newSize < 0)
    newSize = 0;
  data_.resize(static_cast<std::size_t>(newSize), '\0');
  // Shrinking pulls the position back to the new end; growing leaves it alone.
  if (pos_ > newSize)
    pos_ = newSize;
}

void TMemoryStream::Clear()
{
  data_.clear();
  pos_ = 0;
}

void TMemoryStream::SetBytes(std::string bytes)
{
  data_ = std::move(bytes);
  pos_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
  stream.SetPosition(0);
  std::int64_t count = stream.Size();
  SetSize(count);
  if (count != 0)
    stream.ReadBuffer(data_.data(), static_cast<int>(count));
}

void TMemoryStream::SaveToStream(TStream& stream)
{
  // Writes the whole buffer whatever this stream's position, starting at the target's current one.
  if (!data_.empty())
    stream.WriteBuffer(data_.data(), static_cast<int>(data_.size()));
}

void TMemoryStream::LoadFromFile(const AnsiString& fileName)
{
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TMemoryStream::SaveToFile(const AnsiString& fileName)
{
  WriteFileText(fileName, data_, false);
}

// ---- TFileStream ------------------------------------------------------------------------------

TFileStream::TFileStream(const AnsiString& fileName, unsigned mode) : fileName_(fileName)
{
  // Tested before the access bits, because fmCreate has both of them set and would otherwise fall
  // into the read-only default below.
  const bool create = (mode & 0xFFFF) == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (mode & 3) {
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: flags |= O_RDONLY; break;
    }
  }
  std::string host = HostPath(fileName);
  if (!host.empty()) {
    fd_ = ::open(host.c_str(), flags, 0666);
    // A folder is not a file, though the host would open it for reading.
    struct stat st;
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
      ::close(fd_);
      // A constructor that throws gets no destructor call, so the descriptor is closed here; -1
      // leads to the raise below.
      fd_ = -1;
    }
  }
  if (fd_ < 0) {
    if (create)
      throw EFCreateError("Cannot create file \"" + fileName + "\"");
    throw EFOpenError("Cannot open file \"" + fileName + "\"");
  }
}

TFileStream::~TFileStream()
{
  if (fd_ >= 0)
    ::close(fd_);
}

int TFileStream::Read(void* buffer, int count)
{
  if (count <= 0)
    return 0;
  char* out = static_cast<char*>(buffer);
  int done = 0;
  // One read call may deliver less than asked, so it repeats until the count is met, the file ends
  // or an error occurs.
  while (done < count) {
    ssize_t n = ::read(fd_, out + done, static_cast<std::size_t>(count - done));
    // A signal interrupted the call before any data moved, so it is simply retried.
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<int>(n);
  }
  return done;
}

int TFileStream::Write(const void* buffer, int count)
{
  if (count <= 0)
    return 0;
  const char* in = static_cast<const char*>(buffer);
  int done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, in + done, static_cast<std::size_t>(count - done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<int>(n);
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
  int whence = origin == soFromCurrent ? SEEK_CUR : (origin == soFromEnd ? SEEK_END : SEEK_SET);
  return static_cast<std::int64_t>(::lseek(fd_, static_cast<off_t>(offset), whence));
}

void TFileStream::SetSize(std::int64_t newSize)
{
  // As the class library does: the position moves to the new end.
  if (::ftruncate(fd_, static_cast<off_t>(newSize)) != 0)
    throw EWriteError(kWriteError);
  // ftruncate leaves the file offset untouched, hence the separate seek.
  Seek(newSize, soFromBeginning);
}
