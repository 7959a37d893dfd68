#include "foundation/data/Compress.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Exceptions.h"

#include <exception>

void TCompressStringList::LoadFromFile(const AnsiString& fileName)
{
  if (!FileExists(fileName)) {
    ShowPlainMessage(fileName + " がありません");
    return;
  }
  // A file that cannot be read or decoded leaves the lines as they were, without a word: callers
  // see their (usually empty) list unchanged.
  try {
    TDeltaCode dc;
    dc.CodedStream->LoadFromFile(fileName);
    if (dc.Decode()) {
      dc.PlainStream->SetPosition(0);
      LoadFromStream(*dc.PlainStream);
    }
  } catch (const std::exception&) {}
}

int TCompressStringList::SaveToFile(const AnsiString& fileName)
{
  if (fileName.empty())
    return 1;
  const AnsiString dir = ExtractFileDir(fileName);
  if (!dir.empty() && !DirectoryExists(dir)) {
    ForceDirectories(dir);
    if (!DirectoryExists(dir))
      return 1;
  }

  TDeltaCode dc;
  try {
    dc.PlainStream->SetBytes(Text());
    if (!dc.Encode())
      throw EWriteError("the text could not be coded");
    dc.CodedStream->SetPosition(0);
  } catch (const std::exception&) {
    ShowPlainMessage("TCompressStringList.SaveToFile 2003.02.10");
    return 1;
  }

  // The file keeps its attributes (a read-only file stays read-only); a new file is marked for
  // archiving. The old file is replaced only once the whole new one is on the disk.
  const bool existed = FileExists(fileName);
  int attr = faArchive;
  if (existed) {
    attr = FileGetAttr(fileName);
    if (attr == -1)
      attr = faArchive;
    FileSetAttr(fileName, 0);
  }
  if (!dir.empty() && !DirectoryExists(dir))
    ForceDirectories(dir);
  int error = 0;
  if (!WriteFileAtomic(fileName, dc.CodedStream->Bytes(), &error)) {
    if (existed)
      FileSetAttr(fileName, attr);
    return error != 0 ? error : ERROR_WRITE_FAULT;
  }
  FileSetAttr(fileName, attr);
  return 0;
}

void TCompressStringList::SaveToFileKeepDate(const AnsiString& fileName)
{
  const int age = FileAge(fileName);
  SaveToFile(fileName);
  if (age != -1)
    FileSetDate(fileName, age);
}
