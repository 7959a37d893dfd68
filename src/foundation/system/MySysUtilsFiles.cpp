/*
 * Helpers for files, folder trees, streams and drives, built on the platform layer's file calls.
 * Two engines do the tree copying: FolderCopy replaces files without asking and can skip those
 * that are not newer, while ShellCopy asks before replacing and remembers the answers for one run.
 * Both carry on after a failed file and gather the outcome in an ok flag, which the public
 * functions return. The progress window and the overwrite question come from two process-wide
 * hooks, which have to be installed before a copy starts if it is to show a window or ask.
 * Deleting works from the contents up to the folder and reports the first error it met.
 */
#include "foundation/system/MySysUtilsFiles.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

const char* const ForbiddenFileNameChars = "\\?/:;*\",<>|";

namespace {

// The hook lives in a function-local static, so it is constructed on first use and can be set even
// while other files' globals are still being initialised. An empty function means that no window
// is shown.
TFileProgressFactory& ProgressFactory()
{
  static TFileProgressFactory f;
  return f;
}

TOverwriteQuestion& OverwriteQuestion()
{
  static TOverwriteQuestion q;
  return q;
}

// Returns null when no factory is installed, so each user of the result tests the pointer before
// stepping it. The last argument is CanCancel: these copies do not offer a cancel through the
// window.
std::unique_ptr<TFileProgress> MakeProgress(TWinControl* owner, const AnsiString& caption,
                                            int steps)
{
  if (!ProgressFactory())
    return nullptr;
  return ProgressFactory()(owner, caption, steps, false);
}

bool IsBlank(const AnsiString& s)
{
  return s.find_first_not_of(" \t\r\n") == AnsiString::npos;
}

// A path that cannot be resolved counts as no root, so callers need their own check that the
// folder exists.
bool IsRootFolder(const AnsiString& folder)
{
  TResolvedPath r;
  return ResolvePath(folder, r) == 0 && r.IsRoot;
}

// The state of one unasked tree copy, passed down through the recursion of Run. The progress
// pointer is borrowed and may be null; ok only ever goes from true to false.
struct FolderCopy {
  bool onlyNewer;
  bool withSubFolders;
  TFileProgress* progress;
  int copied = 0;
  bool ok = true;

  // Does not make dst itself: sub-folders are made before the recursion, and CopyFileForce makes a
  // missing folder when the first file arrives.
  void Run(const AnsiString& src, const AnsiString& dst)
  {
    for (const TSearchRec& e : WalkEntries(src)) {
      AnsiString from = IncludeTrailingBackslash(src) + e.Name;
      AnsiString to = IncludeTrailingBackslash(dst) + e.Name;
      if (e.Attr & faDirectory) {
        if (!withSubFolders)
          continue;
        // A sub-folder that cannot be made costs only its own subtree; its siblings are still
        // copied.
        if (!ForceDirectories(to)) {
          ok = false;
          continue;
        }
        // Of the source folder's attributes only the archive mark is carried over; a hidden or
        // read-only mark is not.
        FileSetAttr(to, faDirectory | (e.Attr & faArchive));
        Run(from, to);
        continue;
      }
      if (onlyNewer && FileExists(to)) {
        TSearchRec d;
        // Strictly older: a destination with the same time is skipped. If the existing file cannot
        // be looked up, it also counts as not older and stays.
        bool older = FindFirst(to, faAnyFile, d) == 0 && d.Time < e.Time;
        FindClose(d);
        if (!older)
          continue;
      }
      if (progress) {
        progress->SetText(from);
        // The files are not counted beforehand, so the bar cannot show a true share. It runs round
        // instead: file 99 puts it at 99, file 100 back at 0.
        progress->SetPosition(++copied % 100);
      }
      if (!CopyFileForce(from, to, false))
        ok = false;
    }
  }
};

// The state of one copy with questions. One object has to serve the whole run, because yesToAll
// and cancelled must reach the files and folders that follow.
struct ShellCopy {
  TFileProgress* progress = nullptr;
  bool ask = true;
  bool yesToAll = false;
  bool cancelled = false;
  bool ok = true;
  int copied = 0;
  // The last file's fate: kept (the existing file stays, nothing copied) or written elsewhere.
  bool kept = false;
  AnsiString copiedAs;

  // Copies one file, asking first if the destination exists. kept and copiedAs describe this call
  // alone and are reset at its start; ok and cancelled add up over the run.
  void File(const AnsiString& from, const AnsiString& to)
  {
    kept = false;
    copiedAs.clear();
    if (cancelled)
      return;
    if (FileExists(to) && ask && !yesToAll) {
      AnsiString elsewhere;
      // With no question installed the answer is oaNo, so nothing is replaced unasked. When ask is
      // false this block is skipped and existing files are overwritten.
      TOverwriteAnswer a =
          OverwriteQuestion() ? OverwriteQuestion()(to, from, elsewhere) : oaNo;
      if (a == oaCancel) {
        cancelled = true;
        ok = false;
        return;
      }
      // The question has already written the file under the other name, so copying here would
      // replace the very file the user wanted to keep.
      if (a == oaCopiedAs) {
        copiedAs = elsewhere;
        return;
      }
      if (a == oaNo) {
        kept = true;
        return;
      }
      if (a == oaYesToAll)
        yesToAll = true;
    }
    if (progress) {
      progress->SetText(from);
      progress->SetPosition(++copied % 100);
    }
    // A read-only mark on the existing file would make the copy fail, so the attributes go first.
    if (FileExists(to))
      FileSetAttr(to, 0);
    if (!CopyFile(from, to, false))
      ok = false;
  }

  void Folder(const AnsiString& src, const AnsiString& dst, bool withSubFolders)
  {
    if (!ForceDirectories(dst)) {
      ok = false;
      return;
    }
    for (const TSearchRec& e : WalkEntries(src)) {
      // Tested before each entry, so that a cancel deep in a sub-folder also ends the loops of the
      // folders above it.
      if (cancelled)
        return;
      AnsiString from = IncludeTrailingBackslash(src) + e.Name;
      AnsiString to = IncludeTrailingBackslash(dst) + e.Name;
      if (e.Attr & faDirectory) {
        if (withSubFolders)
          Folder(from, to, true);
      } else {
        File(from, to);
      }
    }
  }
};

// Adds up as a double, which holds whole byte counts exactly up to 2^53.
double FolderSize(const AnsiString& folder)
{
  double total = 0;
  for (const TSearchRec& e : WalkEntries(folder)) {
    if (e.Attr & faDirectory)
      total += FolderSize(IncludeTrailingBackslash(folder) + e.Name);
    else
      total += static_cast<double>(e.Size64());
  }
  return total;
}

}  // namespace

TFileProgressFactory SetFileProgressFactory(TFileProgressFactory Factory)
{
  // The old hook is moved out and handed back, so a caller can install its own for a while and
  // then restore the previous one.
  TFileProgressFactory old = std::move(ProgressFactory());
  ProgressFactory() = std::move(Factory);
  return old;
}

TOverwriteQuestion SetShellOverwriteQuestion(TOverwriteQuestion Question)
{
  TOverwriteQuestion old = std::move(OverwriteQuestion());
  OverwriteQuestion() = std::move(Question);
  return old;
}

// ---- Names and times ------------------------------------------------------------------------------

bool IsValidFileName(const AnsiString& FileName, bool ShowMessage)
{
  const AnsiString forbidden = ForbiddenFileNameChars;
  for (std::size_t i = 0; i < FileName.size(); i += CharLengthAt(FileName, i)) {
    // Only one-byte characters are compared. The second byte of a two-byte character can equal a
    // forbidden sign, as the backslash in ソ, and must not be taken for one. An empty name passes.
    if (CharLengthAt(FileName, i) == 1 && forbidden.find(FileName[i]) != AnsiString::npos) {
      if (ShowMessage)
        ShowPlainMessage(forbidden + " の記号は使えません");
      return false;
    }
  }
  return true;
}

AnsiString NextNumberedFileName(const AnsiString& FileName)
{
  const AnsiString path = ExtractFilePath(FileName);
  const AnsiString ext = ExtractFileExt(FileName);
  AnsiString base = ExtractFileName(FileName);
  base = base.substr(0, base.size() - ext.size());
  // A base that already carries "[n]" is numbered afresh.
  // ゾ ends in "]" and ゼ in "[": only brackets of their own count.
  if (AnsiEndsStr("]", base)) {
    // LastDelimiter counts from 1, so open used as an index is the character after the bracket.
    // For "song[3]" open is 5, the first non-digit from index 5 is the closing bracket at 6, and
    // erasing from index 4 leaves "song". Empty brackets, as in "song[]", stay part of the name.
    const int open = LastDelimiter("[", base);
    if (open > 0 && static_cast<std::size_t>(open) + 1 < base.size() &&
        base.find_first_not_of("0123456789", static_cast<std::size_t>(open)) == base.size() - 1)
      base.erase(static_cast<std::size_t>(open - 1));
  }
  int highest = 0;
  for (const AnsiString& name :
       ListFolder(ExcludeTrailingBackslash(path.empty() ? AnsiString(".") : path),
                  base + "[*]" + ext, 0)) {
    // Keeps the unsigned subtraction below from wrapping round on a name too short to hold both
    // brackets.
    if (name.size() < base.size() + ext.size() + 2)
      continue;
    AnsiString inner = name.substr(base.size() + 1, name.size() - base.size() - ext.size() - 2);
    // At most nine digits are accepted, so the value and the number after it fit an int. Longer
    // numbers and other text in the brackets are ignored.
    if (inner.empty() || inner.size() > 9 ||
        inner.find_first_not_of("0123456789") != AnsiString::npos)
      continue;
    int n = std::atoi(inner.c_str());
    if (n > highest)
      highest = n;
  }
  // Gaps are not filled: with "song[2].mp3" and "song[7].mp3" present, "song.mp3" gives
  // "song[8].mp3".
  return Format("%S[%D]%S", {path + base, highest + 1, ext});
}

TDateTime GetFileDateTime(const AnsiString& FileName, int Kind)
{
  TDateTime times[3] = {0, 0, 0};
  // The range test on Kind has to come before the array is indexed; a Kind outside 0 to 2 gives 0,
  // as a missing file does.
  if (!GetFileTimes(FileName, &times[0], &times[1], &times[2]) || Kind < 0 || Kind > 2)
    return 0;
  return times[Kind];
}

AnsiString DateTimeToFixedText(TDateTime DateTime)
{
  int y, mo, d, h, mi, s, ms;
  DecodeDate(DateTime, y, mo, d);
  DecodeTime(DateTime, h, mi, s, ms);
  // The precision pads with zeros, so 5 March 2003, 7:08:09 becomes "2003/03/05 07:08:09" and such
  // texts sort in time order. Milliseconds are dropped.
  return Format("%.4D/%.2D/%.2D %.2D:%.2D:%.2D", {y, mo, d, h, mi, s});
}

// ---- Deleting -------------------------------------------------------------------------------------

bool DeleteFileForce(const AnsiString& FileName)
{
  if (!FileExists(FileName))
    return false;
  // Windows refuses to delete a read-only file, so the mark is cleared first.
  FileSetAttr(FileName, 0);
  return DeleteFile(FileName) && !FileExists(FileName);
}

bool DeleteFolderTree(const AnsiString& Folder)
{
  if (IsBlank(Folder) || !DirectoryExists(Folder))
    return false;
  // Nothing has failed yet at this point, so the error is set by hand to give the caller a cause.
  if (IsRootFolder(Folder)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // A folder that is a link goes as a link: what it points at is no part of this tree.
  if (IsSymbolicLink(ExcludeTrailingBackslash(Folder)))
    return DeleteFile(ExcludeTrailingBackslash(Folder));
  const AnsiString dir = IncludeTrailingBackslash(Folder);
  bool ok = true;
  int firstError = 0;
  // Reads the last error right after the first failed step, before later calls overwrite it. A
  // failed sub-folder has already restored its own first error, so the cause found deepest down
  // travels up to the outermost call.
  auto note = [&](bool stepOk) {
    if (!stepOk) {
      if (ok)
        firstError = GetLastError();
      ok = false;
    }
  };
  // Links are asked for here, unlike in the copies: one left behind would keep its folder from
  // being removed.
  for (const TSearchRec& e : WalkEntries(dir, "*.*", faAnyFile, /*withLinks*/ true)) {
    const AnsiString path = dir + e.Name;
    if (e.Attr & faSymLink)
      note(DeleteFile(path));  // the link goes, never what it points at
    else if (e.Attr & faDirectory)
      note(DeleteFolderTree(path));
    else {
      FileSetAttr(path, faArchive);
      note(DeleteFileForce(path));
    }
  }
  FileSetAttr(dir, faDirectory);  // a read-only mark would keep the folder
  note(RemoveDir(ExcludeTrailingBackslash(dir)));
  if (!ok && firstError)
    SetLastError(firstError);
  return ok;
}

// ---- Copying --------------------------------------------------------------------------------------

bool CopyFileForce(const AnsiString& Source, const AnsiString& Dest, bool FailIfExists)
{
  if (FileExists(Dest))
    FileSetAttr(Dest, 0);
  else if (!ForceDirectories(ExtractFileDir(Dest)))
    return false;
  return CopyFile(Source, Dest, FailIfExists);
}

bool CopyFileIfNewer(const AnsiString& Source, const AnsiString& Dest, bool FailIfExists,
                     bool OnlyNewer)
{
  if (OnlyNewer && FileExists(Dest)) {
    TDateTime src = 0, dst = 0;
    // If either time cannot be read, the test fails and the file is copied.
    if (GetFileTimes(Source, nullptr, nullptr, &src) &&
        GetFileTimes(Dest, nullptr, nullptr, &dst) && dst >= src)
      return true;
  }
  return CopyFileForce(Source, Dest, FailIfExists);
}

bool CopyFolderContents(const AnsiString& SourceFolder, const AnsiString& DestFolder,
                        bool OnlyNewer, bool WithSubFolders)
{
  FolderCopy copy{OnlyNewer, WithSubFolders, nullptr};
  copy.Run(SourceFolder, DestFolder);
  return copy.ok;
}

bool CopyFolderInto(const AnsiString& SourceFolder, const AnsiString& DestParent, bool OnlyNewer,
                    bool WithSubFolders)
{
  // The trailing backslash must go, or ExtractFileName would find no name. "C:\Music\Live\" copied
  // into "D:\Back" lands in "D:\Back\Live".
  const AnsiString src = ExcludeTrailingBackslash(SourceFolder);
  const int srcAttr = FileGetAttr(src);
  if (srcAttr < 0 || !(srcAttr & faDirectory))
    return false;
  const AnsiString dest = IncludeTrailingBackslash(DestParent) + ExtractFileName(src);
  // Only a folder made here gets its attributes set; one that already exists keeps its own.
  if (!DirectoryExists(dest)) {
    if (!ForceDirectories(dest))
      return false;
    FileSetAttr(dest, faDirectory | (srcAttr & faArchive));
  }
  std::unique_ptr<TFileProgress> progress = MakeProgress(nullptr, "コピー中", 100);
  FolderCopy copy{OnlyNewer, WithSubFolders, progress.get()};
  copy.Run(src, dest);
  return copy.ok;
}

bool ShellCopyFile(TWinControl* Owner, const AnsiString& SourceFile, const AnsiString& DestFile)
{
  // Works on a local copy of the name, so a caller of this form does not learn of another name
  // chosen in the question.
  AnsiString dest = DestFile;
  return ShellCopyFileTo(Owner, SourceFile, dest);
}

bool ShellCopyFileTo(TWinControl* Owner, const AnsiString& SourceFile, AnsiString& DestFile)
{
  if (!FileExists(SourceFile))
    return false;
  if (!ForceDirectories(ExtractFileDir(DestFile)))
    return false;
  std::unique_ptr<TFileProgress> progress = MakeProgress(Owner, "コピーしています", 100);
  ShellCopy copy;
  copy.progress = progress.get();
  copy.File(SourceFile, DestFile);
  // A file the user kept is not the copy: whoever asked for the copy must not take it for one.
  if (!copy.ok || copy.kept)
    return false;
  if (!copy.copiedAs.empty())
    DestFile = copy.copiedAs;
  return true;
}

bool ShellCopyFolderFiles(TWinControl* Owner, const AnsiString& SourceFolder,
                          const AnsiString& DestFolder)
{
  if (!DirectoryExists(SourceFolder))
    return false;
  std::unique_ptr<TFileProgress> progress = MakeProgress(Owner, "コピーしています", 100);
  ShellCopy copy;
  copy.progress = progress.get();
  copy.Folder(SourceFolder, DestFolder, false);
  // A file the user chose to keep leaves ok true here, unlike in ShellCopyFileTo; a cancel makes
  // it false.
  return copy.ok;
}

bool ShellCopyFolderInto(TWinControl* Owner, const AnsiString& SourceFolder,
                         const AnsiString& DestFolder, bool AskOverwrite)
{
  if (!DirectoryExists(SourceFolder))
    return false;
  std::unique_ptr<TFileProgress> progress = MakeProgress(Owner, "コピーしています", 100);
  ShellCopy copy;
  copy.progress = progress.get();
  copy.ask = AskOverwrite;
  copy.Folder(SourceFolder, DestFolder, true);
  return copy.ok;
}

bool CopySubFoldersByShell(TWinControl* Owner, const AnsiString& SourceFolder,
                           const AnsiString& DestFolder)
{
  bool ok = true;
  for (const TSearchRec& e : WalkEntries(SourceFolder))
    if (e.Attr & faDirectory)
      ok = ShellCopyFolderInto(Owner, IncludeTrailingBackslash(SourceFolder) + e.Name,
                               IncludeTrailingBackslash(DestFolder) + e.Name, true) &&
           ok;
  return ok;
}

std::int64_t CopyStreamWithProgress(TStream& Dest, TStream& Source, std::int64_t Count,
                                    TWinControl* Owner, const AnsiString& Caption)
{
  const std::int64_t kThreshold = 0xEFFFF, kBlock = 61440;
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  // Small copies go through in one call without a window. From 983040 bytes on the block loop
  // runs; that size gives 16 steps of 61440 bytes.
  if (Count <= kThreshold)
    return Dest.CopyFrom(Source, Count);
  std::unique_ptr<TFileProgress> progress =
      MakeProgress(Owner, Caption, static_cast<int>(Count / kBlock));
  std::int64_t left = Count;
  int step = 0;
  while (left > 0) {
    std::int64_t n = left < kBlock ? left : kBlock;
    Dest.CopyFrom(Source, n);
    left -= n;
    if (progress)
      progress->SetPosition(++step);
  }
  return Count;
}

// ---- Sizes ----------------------------------------------------------------------------------------

double GetFolderSize(const AnsiString& Folder)
{
  return FolderSize(ExcludeTrailingBackslash(Folder));
}

// The two results are written only on success; on failure the caller's values stay as they were.
bool GetDiskSpace(const AnsiString& Path, double& TotalBytes, double& FreeBytes)
{
  std::uint64_t freeToCaller = 0, total = 0;
  if (!GetDiskFreeSpaceEx(ExtractFileDrive(ExpandFileName(Path)), &freeToCaller, &total, nullptr))
    return false;
  TotalBytes = static_cast<double>(total);
  FreeBytes = static_cast<double>(freeToCaller);
  return true;
}

// ---- Drives ---------------------------------------------------------------------------------------

void ListLogicalDrives(TStringList* List)
{
  List->Clear();
  // Bit 0 stands for A, bit 1 for B and so on: a mask of 12 has bits 2 and 3 set and lists "C:\"
  // and "D:\".
  std::uint32_t mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i))
      List->Add(AnsiString(1, static_cast<char>('A' + i)) + ":\\");
}

void ListReadyDrives(TStringList* List, bool WithFloppy)
{
  ListLogicalDrives(List);
  // Runs from the end, because Delete moves the later entries down and a forward loop would skip
  // one.
  for (int i = List->Count() - 1; i >= 0; --i) {
    if (!IsDriveReady(List->Strings(i), !WithFloppy))
      List->Delete(i);
    // Lets the windows react between drives that may be slow to answer. Other handlers can run
    // here, so the list must stay alive and unchanged by them until the loop ends.
    Application->ProcessMessages();
  }
}

bool IsDriveReady(const AnsiString& Root, bool SkipFloppy)
{
  if (Root.empty())
    return false;
  const AnsiString root = UpperFileName(Root);
  const char letter = root[0];
  if (GetDriveType(root) == DRIVE_REMOVABLE) {
    // Floppy drives are told from other removable drives by their Japanese type or display name.
    // They are answered here, before the disk is read.
    if (GetDriveTypeName(letter).find("フロッピー ディスク") != AnsiString::npos ||
        GetDriveDisplayName(letter).find("インチ FD") != AnsiString::npos)
      return !SkipFloppy;
  }
  std::uint32_t spc, bps, freeClusters, totalClusters;
  return GetDiskFreeSpace(root, &spc, &bps, &freeClusters, &totalClusters);
}

AnsiString GetDriveDisplayName(char Drive)
{
  return DriveDisplayName(Drive);
}
AnsiString GetDriveTypeName(char Drive)
{
  return DriveTypeName(Drive);
}

AnsiString GetVolumeId(char Drive)
{
  // A drive with serial 1234ABCD, NTFS, 512-byte sectors and 500107862016 bytes gives
  // "1234ABCD-NTFS-512-500107862016". The free space is read along the way but left out, since it
  // changes with use.
  const AnsiString root = AnsiString(1, Drive) + ":\\";
  AnsiString fsName;
  std::uint32_t serial = 0;
  if (!GetVolumeInformation(root, nullptr, &serial, nullptr, &fsName))
    return {};
  std::uint32_t spc, bps, freeClusters, totalClusters;
  std::uint64_t total = 0;
  if (!GetDiskFreeSpace(root, &spc, &bps, &freeClusters, &totalClusters) ||
      !GetDiskFreeSpaceEx(root, nullptr, &total, nullptr))
    return {};
  return Format("%X-%S-%D-%D", {serial, fsName, bps, static_cast<long long>(total)});
}
