/*
 * Walks through a transfer container held whole in memory. Open loads the file and steps over the
 * header, Next then reads one record's fields per call and skips its data, and Data copies that
 * data out when wanted. They share pos_, which moves only forward and not past the end, so the
 * rest, bytes_.size() - pos_, cannot wrap; lengths are tested against it before use.
 */
#include "titledata/transfer/trainerFormat.h"

#include "platform/fs/FileSys.h"

#include <limits>

bool IsCodedImage(const std::string& bytes)
{
  return bytes.compare(0, 4, "BDC1") == 0;
}

bool TContainerReader::Int32(std::int32_t& v)
{
  if (bytes_.size() - pos_ < 4)
    return false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  // Built byte by byte, whatever the machine's byte order: 10 27 00 00 gives 0x2710 = 10000.
  v = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
  pos_ += 4;
  return true;
}

bool TContainerReader::Open(const AnsiString& fileName, AnsiString& folderName)
{
  bytes_.clear();
  pos_ = 0;
  // Offsets are kept in 32 bits: a larger file cannot be one of ours.
  if (!ReadFileBytes(fileName, bytes_) ||
      bytes_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  if (bytes_.size() < 4 || bytes_.compare(0, 4, "0101") != 0)
    return false;
  pos_ = 4;
  std::int32_t n;
  // The sign is tested before the cast, which would turn -1 into a huge length.
  if (!Int32(n) || n < 0 || bytes_.size() - pos_ < static_cast<std::size_t>(n))
    return false;
  folderName = bytes_.substr(pos_, static_cast<std::size_t>(n));
  pos_ += static_cast<std::size_t>(n);
  return true;
}

TContainerReader::TStep TContainerReader::Next(TContainerRecord& rec)
{
  if (bytes_.size() - pos_ < 4)
    return rsEnd;
  if (bytes_.compare(pos_, 4, "orva") != 0)
    return rsBad;
  pos_ += 4;
  std::int32_t len;
  // The record is filled in as it is read, so its fields are complete only when rsRecord is
  // returned.
  if (!Int32(rec.Date) || !Int32(rec.Size) || !Int32(len))
    return rsEnd;
  if (rec.Size < 0 || len < 0)
    return rsBad;
  if (bytes_.size() - pos_ < static_cast<std::size_t>(len))
    return rsEnd;
  rec.Name = bytes_.substr(pos_, static_cast<std::size_t>(len));
  pos_ += static_cast<std::size_t>(len);
  if (!Int32(rec.PackedSize))
    return rsEnd;
  if (rec.PackedSize < 0)
    return rsBad;
  // For a stored record the packed size is 0, so the length comes from Size.
  rec.DataLength = rec.Packed() ? rec.PackedSize : rec.Size;
  if (bytes_.size() - pos_ < static_cast<std::size_t>(rec.DataLength))
    return rsEnd;
  // Fits in 32 bits because Open refuses larger files.
  rec.DataOffset = static_cast<std::int32_t>(pos_);
  pos_ += static_cast<std::size_t>(rec.DataLength);
  return rsRecord;
}

std::string TContainerReader::Data(const TContainerRecord& rec) const
{
  return bytes_.substr(static_cast<std::size_t>(rec.DataOffset),
                       static_cast<std::size_t>(rec.DataLength));
}
