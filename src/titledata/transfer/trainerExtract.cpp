/*
 * Unpacks a transfer container into a folder, one record at a time. ExtractTransferFile takes each
 * record from TContainerReader, checks its name against the destination, decodes its data, puts in
 * the disc code when the container lies on an audio CD, settles a conflict with an existing file,
 * and writes through WriteExtractedFile. A record that cannot be used goes into a list of
 * TUnpackProblems and the loop moves on; the lists are shown after it. The chosen action and
 * whether to ask are carried from record to record, so one answer can decide the later conflicts.
 */
#include "titledata/transfer/trainer.h"

#include "foundation/data/Compress.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/text/SysUtils.h"
#include "platform/ui/Forms.h"
#include "titledata/phrases/PhraseDialogs.h"
#include "titledata/transfer/trainerCursor.h"
#include "titledata/transfer/trainerFormat.h"

#include <vector>

namespace {

// The values are those of TFileCopyQuestion::CopyAction, which the dialog reads and sets, so the
// two must stay in step.
enum TCopyAction : std::uint8_t { caNewer = 0, caOverwrite = 1, caRename = 2, caStop = 3 };

// What could not be unpacked, told once at the end rather than file by file.
struct TUnpackProblems {
  std::vector<AnsiString> Refused;  // names that point outside the destination
  std::vector<AnsiString> Folders;  // names of folders, not of files
  std::vector<AnsiString> Damaged;  // data that does not decode
  std::vector<AnsiString> Failed;   // files that could not be written or renamed

  // One message for each list that has names; with all lists empty the user sees nothing.
  void Report() const
  {
    auto tell = [](const char* text, const std::vector<AnsiString>& names) {
      if (names.empty())
        return;
      AnsiString m = AnsiString(text) + "\r\n\r\n";
      for (const AnsiString& n : names)
        m += n + "\r\n";
      PhraseShowMessage(m);
    };
    tell("展開先フォルダの外を指す名前のため、次のファイルは書き込みませんでした", Refused);
    tell("フォルダを指す名前のため、次の項目は書き込みませんでした", Folders);
    tell("データが壊れているため、次のファイルは書き込みませんでした", Damaged);
    tell("次のファイルは書き込めませんでした", Failed);
  }
};

// A title file carried on an audio CD belongs to that CD: its disc code becomes the CD's identity.
// Anything that is not a coded title is left as it is.
std::string WithDiscCode(const std::string& data, const AnsiString& identity)
{
  if (!IsCodedImage(data))
    return data;
  TDeltaCode dc;
  std::string plain;
  if (!dc.DecodeBytes(data.data(), data.size(), plain))
    return data;
  TStringList lines;
  lines.SetText(plain);
  const int i = lines.IndexOfName("VolSerialNum");
  if (i < 0)
    return data;
  // Replaces the whole line, whatever code it held; the text is then coded again.
  lines.SetStrings(i, "VolSerialNum=" + identity);
  const AnsiString text = lines.Text();
  std::string coded;
  TDeltaCode enc;
  if (!enc.EncodeBytes(text.data(), text.size(), coded))
    return data;
  return coded;
}

// A name whose last character is a separator names a folder; it would otherwise be written as
// the file of its last part. The characters are stepped from the start: a double-byte character
// may end in the backslash byte.
bool NamesAFolder(const AnsiString& name)
{
  // Ends as the start of the last character. In Shift-JIS "表" is 95 5C: a name ending in it stops
  // at 95 with length 2 and is not taken for a folder, though its last byte is a backslash.
  std::size_t last = 0;
  for (std::size_t i = 0; i < name.size(); i += CharLengthAt(name, i))
    last = i;
  return !name.empty() && CharLengthAt(name, last) == 1 &&
         (name[last] == '\\' || name[last] == '/');
}

}  // namespace

bool WriteExtractedFile(const AnsiString& target, std::int32_t date, const std::string& data,
                        TFileProgress* progress)
{
  const AnsiString dir = ExtractFileDir(target);
  // A bare file name has no folder part, and then there is nothing to create.
  if (!dir.empty() && !DirectoryExists(dir) && !ForceDirectories(dir))
    return false;
  if (!WriteFileAtomic(target, data))
    return false;
  // Set after the write, which would give the file the current time. The result is not looked at:
  // a file whose date could not be set still counts as written.
  FileSetDate(target, date);
  if (progress)
    progress->SetText(target);
  return true;
}

// Nothing is rolled back: files written before the loop ends stay, whatever happens to later
// records.
bool ExtractTransferFile(TObject* owner, const AnsiString& containerFile,
                         const AnsiString& destFolder, TFileProgress* progress, int mode,
                         bool useFolderName)
{
  TBusyCursor busy;
  TTransferHooks& hooks = TransferHooks();
  AnsiString cdIdentity;
  // Asked about the root of the container's own drive. Without the hook or an audio CD the
  // identity stays empty, and title files keep their code.
  if (hooks.AudioCDIdentity) {
    AnsiString id;
    if (hooks.AudioCDIdentity(owner, IncludeTrailingBackslash(ExtractFileDrive(containerFile)), id))
      cdIdentity = id;
  }
  bool asking = mode != 1 && mode != 2;
  std::uint8_t action = asking ? caNewer : caOverwrite;

  TContainerReader reader;
  AnsiString folderName;
  if (!reader.Open(containerFile, folderName))
    return false;

  TUnpackProblems problems;
  AnsiString folder = ExcludeTrailingBackslash(destFolder);
  // The folder name comes out of the container, so it passes the same check as the records' names.
  // If it is refused, no record is unpacked, and the report has to be made here.
  if (useFolderName && !folderName.empty()) {
    AnsiString inner;
    if (!ContainedEntryPath(folder, folderName, inner)) {
      problems.Refused.push_back(folderName);
      problems.Report();
      return false;
    }
    folder = inner;
  }

  bool settled = false;
  // One success is enough for the result; a later failure does not take it back.
  auto write = [&](const AnsiString& path, std::int32_t date, const std::string& data) {
    if (WriteExtractedFile(path, date, data, progress))
      settled = true;
    else
      problems.Failed.push_back(path);
  };

  TContainerRecord rec;
  bool stop = false;
  while (!stop) {
    // Lets the windows repaint and react between records during a long run.
    if (Application)
      Application->ProcessMessages();
    // A bad record ends the loop just as the end of the file does; what was unpacked before it
    // stays.
    if (reader.Next(rec) != TContainerReader::rsRecord)
      break;

    AnsiString target;
    if (NamesAFolder(rec.Name)) {
      problems.Folders.push_back(rec.Name);
      continue;
    }
    if (!ContainedEntryPath(folder, rec.Name, target)) {
      problems.Refused.push_back(rec.Name);
      continue;
    }
    std::string data = reader.Data(rec);
    if (rec.Packed()) {
      TDeltaCode dc;
      std::string plain;
      // Decoding must also give exactly the size the record states: 998 bytes for a stated 1000
      // count as damaged.
      if (!dc.DecodeBytes(data.data(), data.size(), plain) ||
          plain.size() != static_cast<std::size_t>(rec.Size)) {
        problems.Damaged.push_back(rec.Name);
        continue;
      }
      data.swap(plain);
    } else {
      TMemoryStream source, copy;
      source.SetBytes(std::move(data));
      CopyStreamWithProgress(copy, source, 0, nullptr, "読み込み中");
      data = copy.Bytes();
    }
    // Must follow the size check, since a title coded again may differ in length from the record's
    // size.
    if (!cdIdentity.empty())
      data = WithDiscCode(data, cdIdentity);

    // A record with just this name replaces the existing file in every mode, without a question.
    // The whole name is compared, so the same file in a subfolder goes through the conflict steps.
    if (SameText(rec.Name, "PlayCDs.ini") || !FileExists(target)) {
      write(target, rec.Date, data);
      continue;
    }

    AnsiString existingTo, incomingTo;
    // Renaming asks even after an answer for all files, because each conflict needs its own pair
    // of new names.
    if (asking || action == caRename) {
      TFileCopyQuestion q;
      q.ExistingFile = target;
      q.IncomingFile = target;
      q.IncomingFileDate = rec.Date;
      q.IncomingFileSize = rec.Size;
      q.CopyAction = action;
      // Without a dialog the answer counts as closed, which leaves the existing file alone.
      const int result = hooks.AskFileCopy ? hooks.AskFileCopy(owner, q) : 2;
      if (result != 1 && result != 3)
        q.CopyAction = caStop;
      action = q.CopyAction;
      if (result == 3)
        asking = false;
      existingTo = q.ExistingFile;
      incomingTo = q.IncomingFile;
    }

    switch (action) {
    case caNewer:
      // Subtracted in 64 bits: 2,000,000,000 less -1,000,000,000 does not fit in 32. Equal dates
      // leave the existing file, which still counts as success.
      if (static_cast<std::int64_t>(rec.Date) - FileAge(target) > 0)
        write(target, rec.Date, data);
      else
        settled = true;
      break;
    case caOverwrite:
      write(target, rec.Date, data);
      break;
    case caRename: {
      // Both new names stay in the folder of the existing file.
      const AnsiString dir = ExtractFileDir(target);
      AnsiString oldPath, newPath;
      // Both names are checked before anything is touched. The existing file is then moved aside
      // first, since the incoming one may take over its name.
      if (!ContainedEntryPath(dir, ExtractFileName(existingTo), oldPath) ||
          !ContainedEntryPath(dir, ExtractFileName(incomingTo), newPath)) {
        problems.Refused.push_back(rec.Name);
      } else if (!RenameFile(target, oldPath)) {
        problems.Failed.push_back(target);
      } else {
        write(newPath, rec.Date, data);
      }
      break;
    }
    default:
      // After an answer for all files, this ends the whole loop; otherwise only this file is
      // skipped and the next conflict is asked about.
      if (!asking)
        stop = true;
      break;
    }
  }
  problems.Report();
  return settled;
}
