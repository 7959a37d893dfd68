#pragma once
// Reading the records of a transfer container, shared by the entry list and the unpacker.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <string>

struct TContainerRecord {
  std::int32_t Date = 0;
  std::int32_t Size = 0;        // S
  std::int32_t PackedSize = 0;  // P as stored: 0 for a stored record
  AnsiString Name;
  std::int32_t DataOffset = 0;
  std::int32_t DataLength = 0;  // P, or S when stored
  bool Packed() const { return PackedSize != 0; }
};

class TContainerReader {
public:
  enum TStep { rsRecord, rsEnd, rsBad };
  // Loads the whole container and reads its header; false for a file that is none.
  bool Open(const AnsiString& fileName, AnsiString& folderName);
  // The next record. rsEnd at the end of the file or a record cut short; rsBad for another tag or
  // a negative length (the container is damaged or forged).
  TStep Next(TContainerRecord& rec);
  // The data of the record last read.
  std::string Data(const TContainerRecord& rec) const;

private:
  bool Int32(std::int32_t& v);
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Whether the bytes begin as a "BDC1" image.
bool IsCodedImage(const std::string& bytes);
