#pragma once
// The transfer container (".qvz" transfer files, ".qvzb" backups): a folder name and one record
// per file, each with the file's name relative to the folder the container was made from, its
// DOS date and size, and its bytes either unchanged or as a "BDC1" image.
//
//   "0101", int32 N, N bytes folder name, then records up to the end of the file:
//   "orva", int32 date, int32 S (size), int32 L, L bytes name, int32 P (0: stored), P or S bytes
//
// All integers are 32-bit little-endian. Records are unpacked only inside the destination folder.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFileProgress;
class TMemoryStream;
class TStringList;

class TTrainFileItem : public TObject {
public:
  AnsiString FileName;
  std::int32_t Size = 0;        // of the unpacked file
  std::int32_t Offset = 0;      // of the record's data in the container
  std::int32_t PackedSize = 0;  // of the data as stored (the size itself for a stored record)

  const AnsiString& GetFileName() const { return FileName; }
  std::int32_t GetSize() const { return Size; }
  std::int32_t GetOffset() const { return Offset; }
  std::int32_t GetPackedSize() const { return PackedSize; }
};

class TTrainFiles : public TPersistent {
public:
  int Add(const AnsiString& fileName, std::int32_t size, std::int32_t packedSize,
          std::int32_t offset);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  TTrainFileItem* Items(int index) const;  // none out of range

private:
  std::vector<std::unique_ptr<TTrainFileItem>> items_;
};

// ---- Writing ----------------------------------------------------------------------------------

// A new container in memory with its header; 0, or the system's error code.
int BeginTransferFile(const AnsiString& folderName, TMemoryStream*& stream);
// Appends the record of one file. The name is the path below baseFolder (given without a trailing
// "\"), or the file's bare name without a base. With pack the data is stored as a "BDC1" image.
int AddTransferEntry(TMemoryStream& fileData, const AnsiString& baseFolder, std::int32_t date,
                     TMemoryStream& container, bool pack, const AnsiString& filePath,
                     std::int32_t size);
// Saves the container under fileName (unless it is empty) and frees the stream in any case; false
// when the save failed.
bool EndTransferFile(const AnsiString& fileName, TMemoryStream* stream);
// The whole writer: every file packed. False, with nothing saved, when a file is missing or cannot
// be read (that is reported) or the container cannot be written.
bool MakeTransferFile(const TStringList& files, const AnsiString& containerFile,
                      const AnsiString& baseFolder, const AnsiString& folderName);

// ---- Reading ----------------------------------------------------------------------------------

// The entries (list cleared first) and the folder name. False for a file that is no container,
// and at a record with another tag or an impossible length (the entries before it stay); a
// record cut short at the end is no error.
bool ReadTransferFile(const AnsiString& containerFile, TTrainFiles& entries,
                      AnsiString& folderName);
// The entries' names, each with its unpacked size as the line's number.
bool ListTransferFile(const AnsiString& containerFile, TStringList& list, AnsiString& folderName);
// The display name of the first title in the container; else the last entry's file name; else
// the container's own name.
AnsiString TransferFileTitle(const AnsiString& containerFile, const TTrainFiles& entries);

// ---- Unpacking --------------------------------------------------------------------------------

// Mode 1 or 2 overwrites existing files; any other mode asks about each conflict. True when at
// least one record was written (or found not newer than the file it would replace). Records whose
// names point outside the destination, that do not decode, or that cannot be written are reported
// together at the end and do not count.
bool ExtractTransferFile(TObject* owner, const AnsiString& containerFile,
                         const AnsiString& destFolder, TFileProgress* progress, int mode,
                         bool useFolderName);
// Writes one unpacked file whole (atomically), with its folders and date; false when it failed.
bool WriteExtractedFile(const AnsiString& target, std::int32_t date, const std::string& data,
                        TFileProgress* progress);

// ---- What unpacking asks of the windows ------------------------------------------------------

// The conflict put to the user by the file-copy dialog.
struct TFileCopyQuestion {
  AnsiString ExistingFile;  // after action 2: the new name (name only) for the existing file
  AnsiString IncomingFile;  // after action 2: the name (name only) for the incoming file
  std::int32_t IncomingFileDate = 0;
  std::int32_t IncomingFileSize = 0;
  std::uint8_t CopyAction = 0;  // 0 only newer, 1 overwrite, 2 another name, 3 do not copy
};

struct TTransferHooks {
  // The identity of the audio CD in the drive with that root, when it is one.
  std::function<bool(TObject* owner, const AnsiString& root, AnsiString& identity)> AudioCDIdentity;
  // Shows the question with its preset action; the modal result: 1 for this file, 3 for this and
  // all following files; any other result means closed, and the action is then 3.
  std::function<int(TObject* owner, TFileCopyQuestion& question)> AskFileCopy;
};

// Unset, no drive is an audio CD and every conflict is left alone (the existing file stays).
TTransferHooks& TransferHooks();
