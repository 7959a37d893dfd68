#pragma once
// The file, folder and drive helpers of MySysUtils: checking typed file names, numbered file
// names, file times, deleting and copying files and folder trees also when they are read-only,
// folder and disk sizes, the ready drives, drive names and a volume's identity text.
//
// Walks over folders never follow symbolic links (a link is deleted as itself and left out of
// copies and sizes) and never remove a drive root. Copies and deletes report whether every step
// succeeded; the last error (platform/fs/WinErrors.h) tells the first failure's cause.
#include "platform/fs/FileTimes.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <functional>
#include <memory>

class TStringList;
class TStream;
class TWinControl;

// ---- Names and times ------------------------------------------------------------------------------

// The eleven characters a typed file name may not hold, in the order the message lists them.
extern const char* const ForbiddenFileNameChars;  // \ ? / : ; * " , < > |
// False when the name holds one of them (stepping by character, so ソ and 表 pass); with
// showMessage the plain message "\?/:;*",<>| の記号は使えません" is shown then.
bool IsValidFileName(const AnsiString& FileName, bool ShowMessage);
// The name with "[m]" before its extension, m one more than the highest number in brackets of the
// existing files "path\base[n].ext" (1 when there is none). A base that already ends in a
// bracketed number loses it first.
AnsiString NextNumberedFileName(const AnsiString& FileName);
// Kind 0: creation, 1: last access, 2: last write, in local time; 0 when the file is missing.
TDateTime GetFileDateTime(const AnsiString& FileName, int Kind);
// "yyyy/mm/dd hh:nn:ss" with every field zero-padded.
AnsiString DateTimeToFixedText(TDateTime DateTime);

// ---- Deleting -------------------------------------------------------------------------------------

// Clears the file's attributes and deletes it; true when it is gone, false when it did not exist
// or could not be deleted.
bool DeleteFileForce(const AnsiString& FileName);
// Deletes every file and sub-folder and then the folder itself; true only when every step
// succeeded. False for an empty or blank name, a missing folder and a drive root.
bool DeleteFolderTree(const AnsiString& Folder);

// ---- Copying --------------------------------------------------------------------------------------

// Clears an existing destination's attributes, or makes its folder; then copies.
bool CopyFileForce(const AnsiString& Source, const AnsiString& Dest, bool FailIfExists);
// With OnlyNewer, true without copying when the destination was written at the same time as the
// source or later.
bool CopyFileIfNewer(const AnsiString& Source, const AnsiString& Dest, bool FailIfExists,
                     bool OnlyNewer);
// Copies the files of a folder (and with WithSubFolders its sub-folders) into another, going on
// after a failed file; true when every file was copied.
bool CopyFolderContents(const AnsiString& SourceFolder, const AnsiString& DestFolder,
                        bool OnlyNewer, bool WithSubFolders);
// Makes DestParent\<name of the source folder> and copies into it with the progress window
// "コピー中", which shows each file's path.
bool CopyFolderInto(const AnsiString& SourceFolder, const AnsiString& DestParent, bool OnlyNewer,
                    bool WithSubFolders);

// Copies as the shell's file operation does: a progress window titled "コピーしています" and the
// question before an existing file is replaced (see SetShellOverwriteQuestion). False when
// something could not be copied or the question was cancelled.
// True when the source was copied; false when the user kept the existing file, cancelled, or the
// copy failed.
bool ShellCopyFile(TWinControl* Owner, const AnsiString& SourceFile, const AnsiString& DestFile);
// The same; DestFile becomes the file that holds the copy (another name the user chose).
bool ShellCopyFileTo(TWinControl* Owner, const AnsiString& SourceFile, AnsiString& DestFile);
bool ShellCopyFolderFiles(TWinControl* Owner, const AnsiString& SourceFolder,
                          const AnsiString& DestFolder);
bool ShellCopyFolderInto(TWinControl* Owner, const AnsiString& SourceFolder,
                         const AnsiString& DestFolder, bool AskOverwrite);
bool CopySubFoldersByShell(TWinControl* Owner, const AnsiString& SourceFolder,
                           const AnsiString& DestFolder);

// Copies Count bytes from the source's position (0: the whole source from its start). Above
// 983039 bytes it copies in blocks of 61440 bytes, stepping a progress window once per block.
std::int64_t CopyStreamWithProgress(TStream& Dest, TStream& Source, std::int64_t Count,
                                    TWinControl* Owner, const AnsiString& Caption);

// ---- Sizes ----------------------------------------------------------------------------------------

// Total bytes of the files under a folder, recursively (files of 2 GB and more counted whole).
double GetFolderSize(const AnsiString& Folder);
// Total bytes and the bytes free to this user of the disk holding the path.
bool GetDiskSpace(const AnsiString& Path, double& TotalBytes, double& FreeBytes);

// ---- Drives ---------------------------------------------------------------------------------------

void ListLogicalDrives(TStringList* List);  // "C:\", "D:\", ...
void ListReadyDrives(TStringList* List, bool WithFloppy);
// Whether a drive has a medium; a floppy drive is never touched: ready unless floppies are skipped.
bool IsDriveReady(const AnsiString& Root, bool SkipFloppy);
AnsiString GetDriveDisplayName(char Drive);
AnsiString GetDriveTypeName(char Drive);
// "<serial in hex>-<file system>-<bytes per sector>-<disk size>"; empty for a drive without medium.
AnsiString GetVolumeId(char Drive);

// ---- The windows these helpers show --------------------------------------------------------------

// The progress window of long operations, made by the window helpers; without a factory the
// operations run without a window.
class TFileProgress {
public:
  virtual ~TFileProgress() = default;
  virtual void SetText(const AnsiString& Text) = 0;  // the line under the bar (a file's path)
  virtual void SetPosition(int Position) = 0;
};
using TFileProgressFactory = std::function<std::unique_ptr<TFileProgress>(
    TWinControl* Owner, const AnsiString& Caption, int Steps, bool CanCancel)>;
// Installs the factory; returns the previous one.
TFileProgressFactory SetFileProgressFactory(TFileProgressFactory Factory);

// The question before a shell copy replaces a file. Without one, existing files are kept.
// oaNo keeps the existing file and copies nothing; oaCopiedAs: the question itself wrote the
// incoming file under another name, given in CopiedAs.
enum TOverwriteAnswer { oaYes, oaNo, oaYesToAll, oaCancel, oaCopiedAs };
using TOverwriteQuestion = std::function<TOverwriteAnswer(
    const AnsiString& Existing, const AnsiString& Incoming, AnsiString& CopiedAs)>;
TOverwriteQuestion SetShellOverwriteQuestion(TOverwriteQuestion Question);
