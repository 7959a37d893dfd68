/*
 * Builds a transfer container in memory and writes it to disk in one go at the end.
 * BeginTransferFile creates the stream with its header, AddTransferEntry appends one record per
 * file, and EndTransferFile takes the stream back, writes it out and frees it. MakeTransferFile
 * runs that sequence over a list of files and gives up the whole container if one of them fails.
 */
#include "titledata/transfer/trainer.h"

#include "foundation/data/Compress.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/transfer/trainerCursor.h"

#include <exception>

namespace {

void PutInt32(TMemoryStream& s, std::int32_t v)
{
  s.WriteInt32(v);
}

void PutText(TMemoryStream& s, const AnsiString& text)
{
  if (!text.empty())
    s.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

// The progress window of the file helpers, when the windows have installed one.
std::unique_ptr<TFileProgress> OpenProgress(const AnsiString& caption, int steps)
{
  // The installed factory is learned by swapping in null, so it has to be put back at once.
  TFileProgressFactory factory = SetFileProgressFactory(nullptr);
  SetFileProgressFactory(factory);
  if (!factory)
    return nullptr;
  return factory(nullptr, caption, steps, false);
}

}  // namespace

int BeginTransferFile(const AnsiString& folderName, TMemoryStream*& stream)
{
  stream = nullptr;
  try {
    auto s = std::make_unique<TMemoryStream>();
    PutText(*s, "0101");
    PutInt32(*s, static_cast<std::int32_t>(folderName.size()));
    PutText(*s, folderName);
    // Ownership passes to the caller only once the header is complete; if memory runs out earlier,
    // the stream is freed here and the caller's pointer stays null.
    stream = s.release();
  } catch (const std::bad_alloc&) {
    return 8;  // ERROR_NOT_ENOUGH_MEMORY
  }
  return 0;
}

int AddTransferEntry(TMemoryStream& fileData, const AnsiString& baseFolder, std::int32_t date,
                     TMemoryStream& container, bool pack, const AnsiString& filePath,
                     std::int32_t size)
{
  // Copy counts from 1, so + 2 skips the base folder and the separator after it: with base "C:\a"
  // (4 characters), "C:\a\b.txt" is copied from 6 and gives "b.txt". The base must therefore carry
  // no trailing separator, and the path must lie under it.
  const AnsiString name = baseFolder.empty() ? ExtractFileName(filePath)
                                             : Copy(filePath, Length(baseFolder) + 2, 0x7FFFFFFF);
  container.Seek(0, soFromEnd);
  PutText(container, "orva");
  PutInt32(container, date);
  PutInt32(container, size);
  PutInt32(container, static_cast<std::int32_t>(name.size()));
  PutText(container, name);
  if (pack) {
    TDeltaCode dc;
    std::string coded;
    // The record's tag, sizes and name are already in the container when this throws, so the
    // caller must discard the container rather than go on adding to it.
    if (!dc.EncodeBytes(fileData.Bytes().data(), fileData.Bytes().size(), coded))
      throw EWriteError("the data could not be coded");
    PutInt32(container, static_cast<std::int32_t>(coded.size()));
    PutText(container, coded);
  } else {
    // A packed size of 0 marks stored data, whose length a reader then takes from the size field;
    // size must equal the bytes in fileData or the next record is looked for in the wrong place.
    PutInt32(container, 0);
    fileData.SetPosition(0);
    CopyStreamWithProgress(container, fileData, 0, nullptr, "書き込み中");
  }
  return 0;
}

bool EndTransferFile(const AnsiString& fileName, TMemoryStream* stream)
{
  // Owned from the first line, so the stream is freed on every way out and the caller must not use
  // it afterwards. An empty file name is the way to discard a container.
  std::unique_ptr<TMemoryStream> owned(stream);
  if (fileName.empty() || !stream)
    return false;
  return WriteFileAtomic(fileName, stream->Bytes());
}

bool MakeTransferFile(const TStringList& files, const AnsiString& containerFile,
                      const AnsiString& baseFolder, const AnsiString& folderName)
{
  TBusyCursor busy;
  TMemoryStream* container = nullptr;
  if (BeginTransferFile(folderName, container) != 0)
    return false;

  bool complete = true;
  {
    // The block ends the progress window's life before the container is written or dropped.
    std::unique_ptr<TFileProgress> progress = OpenProgress("転送ファイル作成中", files.Count());
    for (int i = 0; i < files.Count() && complete; ++i) {
      const AnsiString& path = files[i];
      TSearchRec rec;
      const int found = FindFirst(path, faAnyFile, rec);
      FindClose(rec);
      // A path that isn't found stops the run without a message, unlike a failure while loading or
      // adding.
      if (found != 0) {
        complete = false;
        break;
      }
      if (progress) {
        progress->SetText(path);
        progress->SetPosition(i + 1);
      }
      try {
        TMemoryStream data;
        data.LoadFromFile(path);
        // The size read is the size stored, should the file have changed since it was listed.
        AddTransferEntry(data, baseFolder, rec.Time, *container, true, path,
                         static_cast<std::int32_t>(data.Size()));
      } catch (const std::exception& e) {
        PhraseShowMessage(AnsiString(e.what()));
        complete = false;
      }
    }
  }
  if (!complete) {
    // Frees the unfinished container without writing, so a file already at containerFile stays as
    // it was.
    EndTransferFile(AnsiString(), container);
    return false;
  }
  return EndTransferFile(containerFile, container);
}
