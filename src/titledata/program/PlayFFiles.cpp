#include "titledata/program/PlayFFiles.h"

#include "foundation/data/Compress.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/WinErrors.h"
#include "platform/sys/Application.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/Dialogs.h"

#include <string>

namespace {

AnsiString SizeLine(std::int64_t size)
{
  return "     " + FormatFloat("#,##0", static_cast<double>(size)) + " バイト";
}

AnsiString DateLine(int packedDate)
{
  return Format("     更新日時 %S",
                {FormatDateTime("yyyy/mm/dd hh:nn:ss", FileDateToDateTime(packedDate))});
}

bool Entry(const AnsiString& file, TSearchRec& rec)
{
  const int found = FindFirst(file, faAnyFile & ~faDirectory, rec);
  FindClose(rec);
  return found == 0;
}

// The progress window of the search, over the main window while the search runs and closed
// however it ends. Pending messages run at every step, so the windows stay alive.
class TProgressScope {
public:
  explicit TProgressScope(const AnsiString& caption)
  {
    ShowProgress(window_, caption, 500, false, MainForm());
  }
  ~TProgressScope() { CloseProgress(window_); }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

  void Step()
  {
    if (window_)
      StepProgressBar(window_);
    else
      Application->ProcessMessages();
  }

private:
  TProgressForm* window_ = nullptr;
};

AnsiString Search(const AnsiString& folder, const AnsiString& key, const AnsiString& value,
                  const AnsiString& ending, TProgressScope& progress)
{
  for (const TSearchRec& f : WalkEntries(folder, "*" + ending, faReadOnly | faHidden | faArchive)) {
    progress.Step();
    if (f.Attr & faDirectory)
      continue;
    TCompressStringList lines;
    lines.LoadFromFile(folder + f.Name);
    if (lines.Values(key) == value)
      return folder + f.Name;
  }
  for (const TSearchRec& f :
       WalkEntries(folder, "*.*", faDirectory | faReadOnly | faHidden | faArchive)) {
    progress.Step();
    if (!(f.Attr & faDirectory))
      continue;
    const AnsiString found = Search(folder + f.Name + "\\", key, value, ending, progress);
    if (!found.empty())
      return found;
  }
  return AnsiString();
}

}  // namespace

namespace {

// The question before a different file is replaced: the one that would be lost, then the one
// that would take its place. True when the user agrees.
bool AskReplace(const AnsiString& Dest, const TSearchRec& Existing, std::int64_t NewSize,
                int NewDate)
{
  const AnsiString text = Format("ファイル [ %S ] が存在します", {Dest}) + "\r\n\r\n" +
                          "消されるファイル" + "\r\n" + SizeLine(Existing.Size64()) + "\r\n" +
                          DateLine(Existing.Time) + "\r\n\r\n" + "上書きするファイル" + "\r\n" +
                          SizeLine(NewSize) + "\r\n" + DateLine(NewDate) + "\r\n\r\n" +
                          "上書きしますか？" + "\r\n";
  // Only a plain Yes replaces the file; a closed box keeps it.
  return MessageDlg(text, mtWarning, mbYesNo(), 0) == mrYes;
}

// Clears the attributes of a destination about to be replaced, makes its folder and writes the
// data in one step; false, with the message, when any of it fails.
bool WriteReplacing(const AnsiString& Dest, const std::string& Data)
{
  if (FileExists(Dest) && FileSetAttr(Dest, 0) != 0) {
    ShowMessage(Format("上書き先のファイル %S が削除できませんでした", {Dest}));
    return false;
  }
  const AnsiString folder = ExtractFileDir(Dest);
  if ((!folder.empty() && !ForceDirectories(folder)) || !WriteFileAtomic(Dest, Data)) {
    ShowMessage(Format("コピー先のファイル %S に書き込めませんでした", {Dest}));
    return false;
  }
  return true;
}

}  // namespace

bool CopyFileConfirm(const AnsiString& Source, const AnsiString& Dest, TConfirmedWrite* Done)
{
  TSearchRec src;
  if (!Entry(Source, src)) {
    ShowMessage(Format("コピー元のファイル %S が見つかりません", {Source}));
    return false;
  }
  TDateTime created = 0, accessed = 0, written = 0;
  GetFileTimes(Source, &created, &accessed, &written);

  TSearchRec dst;
  const bool existed = Entry(Dest, dst);
  if (existed) {
    if (dst.Time == src.Time && dst.Size64() == src.Size64()) {
      if (Done)
        *Done = cwSame;
      return true;
    }
    if (!AskReplace(Dest, dst, src.Size64(), src.Time))
      return false;
  }

  // Read first: the destination is only touched once the data to replace it is in hand.
  std::string data;
  if (!ReadFileBytes(Source, data)) {
    ShowMessage(Format("コピー元のファイル %S が開けませんでした", {Source}));
    return false;
  }
  if (!WriteReplacing(Dest, data))
    return false;
  if (Done)
    *Done = existed ? cwReplaced : cwMade;
  if (!SetFileTimes(Dest, &created, &accessed, &written))
    ShowMessage(SysErrorMessage(GetLastError()));
  FileSetAttr(Dest, src.Attr & (faReadOnly | faHidden | faSysFile | faArchive));
  return true;
}

bool WriteFileConfirm(const std::string& Data, const AnsiString& Dest, TConfirmedWrite* Done)
{
  TSearchRec dst;
  const bool existed = Entry(Dest, dst);
  if (existed) {
    std::string old;
    if (ReadFileBytes(Dest, old) && old == Data) {
      if (Done)
        *Done = cwSame;
      return true;
    }
    if (!AskReplace(Dest, dst, static_cast<std::int64_t>(Data.size()), DateTimeToFileDate(Now())))
      return false;
  }
  if (!WriteReplacing(Dest, Data))
    return false;
  if (Done)
    *Done = existed ? cwReplaced : cwMade;
  return true;
}

AnsiString FindFileByKeyValue(const AnsiString& Folder, const AnsiString& Key,
                              const AnsiString& Value, const AnsiString& NameEnding)
{
  TProgressScope progress("検索中");
  return Search(Folder, Key, Value, NameEnding, progress);
}
