#pragma once
// Byte streams. Reads and writes of fixed size (ReadBuffer, WriteBuffer and the little-endian
// helpers) raise EReadError / EWriteError when they come short.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <string>

enum TSeekOrigin { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TStream : public TObject {
public:
  virtual int Read(void* buffer, int count) = 0;
  virtual int Write(const void* buffer, int count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, soFromCurrent); }
  void SetPosition(std::int64_t pos) { Seek(pos, soFromBeginning); }
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t newSize) = 0;

  void ReadBuffer(void* buffer, int count);
  void WriteBuffer(const void* buffer, int count);
  std::int64_t CopyFrom(TStream& source, std::int64_t count);  // count 0: the whole source

  std::uint8_t ReadUInt8();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  void WriteUInt8(std::uint8_t v);
  void WriteUInt16(std::uint16_t v);
  void WriteInt32(std::int32_t v);
};

class TMemoryStream : public TStream {
public:
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }
  void SetSize(std::int64_t newSize) override;
  void Clear();

  // The bytes themselves, for code that works on the whole buffer.
  char* Memory() { return data_.data(); }
  const std::string& Bytes() const { return data_; }
  void SetBytes(std::string bytes);

  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream);
  void LoadFromFile(const AnsiString& fileName);   // raises EFOpenError when it cannot open
  void SaveToFile(const AnsiString& fileName);     // raises EFCreateError / EWriteError

private:
  std::string data_;
  std::int64_t pos_ = 0;
};

// File modes and sharing as the class library spells them.
enum : unsigned {
  fmOpenRead = 0x0000, fmOpenWrite = 0x0001, fmOpenReadWrite = 0x0002, fmCreate = 0xFFFF,
  fmShareCompat = 0x0000, fmShareExclusive = 0x0010, fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030, fmShareDenyNone = 0x0040,
};

class TFileStream : public TStream {
public:
  // Raises EFOpenError (or EFCreateError for fmCreate) with the class library's texts.
  TFileStream(const AnsiString& fileName, unsigned mode);
  ~TFileStream() override;
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;
  const AnsiString& FileName() const { return fileName_; }
  int Handle() const { return fd_; }

private:
  AnsiString fileName_;
  int fd_ = -1;
};
