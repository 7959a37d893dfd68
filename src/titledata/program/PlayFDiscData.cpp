/*
 * Keeps a disc's description file in step with the media registered in it and answers lookups from
 * such files. Registration first makes sure the file decodes, then opens it, adds lines to its
 * sections under running numbers, and a scope object saves it on every way out. The order matters,
 * because that save would write over a file that had loaded as empty. The lookups only read: the
 * media list, the folder search by code and the title's display name.
 */
#include "titledata/program/PlayFDiscData.h"

#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/CompressedLines.h"

#include <string>

namespace {

// Saves and frees the description however the registration ends.
class TDataFileScope {
public:
  // Takes over the object, which must not be null. The destructor is its one release, so copying
  // is ruled out; a copy would free it twice.
  explicit TDataFileScope(TDataFile* file) : file_(file) {}
  ~TDataFileScope() { file_->SaveAndFree(); }
  TDataFileScope(const TDataFileScope&) = delete;
  TDataFileScope& operator=(const TDataFileScope&) = delete;
  TDataFile* operator->() const { return file_; }
  TDataFile* get() const { return file_; }

private:
  TDataFile* file_;
};

// A description that is there but does not decode (not "BDC1", or damaged) would load as an empty
// list; writing the new lines over it would lose every disc entry it holds. An empty file holds
// nothing to lose.
bool DescriptionUnreadable(const AnsiString& fileName)
{
  // A missing file is not unreadable: it is a description still to be made.
  if (!FileExists(fileName) || GetFileSize(fileName) == 0)
    return false;
  TStringList lines;
  return !LoadCompressedLines(fileName, lines);
}

bool HasTrackOf(const TDataFile& file, int fileNumber)
{
  TStringList tracks;
  file.ReadSectionValues("tracks", tracks);
  // A value that is no number becomes -1, which matches no file, since file numbers start at 1.
  for (int i = 0; i < tracks.Count(); ++i)
    if (StrToIntDef(Trim(tracks[i]), -1) == fileNumber)
      return true;
  return false;
}

// The index follows the order of the files section, so the result plus 1 is the file's number.
int IndexOfLine(const TStringList& lines, const AnsiString& line)
{
  for (int i = 0; i < lines.Count(); ++i)
    if (AnsiSameText(lines[i], line))
      return i;
  return -1;
}

}  // namespace

int RegisterMediaFiles(const AnsiString& DataFileName, const TStringList* Entries,
                       const AnsiString& CodePrefix, const AnsiString& BaseFolder)
{
  if (!Entries)
    return -1;
  if (DescriptionUnreadable(DataFileName)) {
    ShowMessage(Format("%S が読めないので、メディアファイルを登録できません", {DataFileName}));
    return -1;
  }
  TDataFileScope file(new TDataFile(DataFileName));
  TStringList filesRead, tracksRead;
  file->ReadSection("files", filesRead);
  file->ReadSection("tracks", tracksRead);
  // Both counts are taken before anything is added: one is the result, the other the base for new
  // track keys.
  const int filesBefore = filesRead.Count();
  int files = filesBefore;
  const int tracks = tracksRead.Count();
  int tracksAdded = 0;
  bool changed = false;

  auto addTrack = [&](int fileNumber) {
    ++tracksAdded;
    // With 3 tracks present the first one added gets key 4; the value is the number of the file it
    // plays.
    file->WriteString("tracks", IntToStr(tracks + tracksAdded), IntToStr(fileNumber));
    changed = true;
  };

  for (int i = 0; i < Entries->Count(); ++i) {
    TStringList fields;
    fields.SetCommaText((*Entries)[i]);
    const AnsiString path = fields.Count() > 0 ? fields[0] : AnsiString();
    AnsiString title = fields.Count() > 1 ? fields[1] : AnsiString();
    if (title.empty())
      title = ChangeFileExt(ExtractFileName(path), "");
    // The stored path may be relative to BaseFolder, while measuring has to open the file and so
    // takes the absolute one.
    const AnsiString stored = StripBaseFolder(path, BaseFolder);
    const AnsiString measured = AbsolutePathFrom(path, BaseFolder);
    const AnsiString line = IntToStr(ObjToInt(Entries->Objects(i))) + "=" + stored;

    // A result of 0 or more counts as a new line. Below 0 the entry falls through to the search
    // for a line with the same length and path.
    if (file->WriteString("files", IntToStr(ObjToInt(Entries->Objects(i))), stored) >= 0) {
      // Raised before use, so numbers start at 1: with 2 files listed the new one is 3, and its
      // track, title and time unit all refer to that 3.
      ++files;
      changed = true;
      addTrack(files);
      file->WriteString("titles", IntToStr(files), title);
      if (MeasureMillPerFrame(file.get(), measured, files))
        changed = true;
      continue;
    }
    // Key and path must both match. A line with the same length but another path is not found, and
    // the entry ends at the last message.
    const int c = IndexOfLine(filesRead, line);
    if (c >= 0) {
      if (!HasTrackOf(*file.get(), c + 1))
        addTrack(c + 1);
      else
        ShowMessage(Format("%S / %S は登録されています", {title, stored}));
      // A listed file is measured again even when it has its track, so the call can report a
      // change after telling the user that the file is registered.
      if (MeasureMillPerFrame(file.get(), measured, c + 1))
        changed = true;
      continue;
    }
    ShowMessage(Format("%S / %S は登録できませんでした", {title, stored}));
  }

  // This does not set changed: a call that adds nothing but the code still returns -1, though the
  // scope saves it.
  if (file->ReadString("system", "code", "").empty())
    file->WriteString("system", "code",
                      "G" + CodePrefix + "-" + FormatDateTime("yymmddhhnnss", Now()));
  // 0 is a success, the first media of a new description, so callers must test for -1.
  return changed ? filesBefore : -1;
}

void ListDataFileMedia(const AnsiString& DataFileName, TStringList* List)
{
  if (!List)
    return;
  List->Clear();
  if (!FileExists(DataFileName))
    return;
  // Not wrapped in the scope object, so nothing is saved when it goes.
  const TDataFile file(DataFileName);
  file.ReadSectionValues("files", *List);
}

AnsiString MediaFileOfDataFile(const AnsiString& DataFileName, int N)
{
  TStringList media;
  ListDataFileMedia(DataFileName, &media);
  return N >= 1 && N <= media.Count() ? media[N - 1] : AnsiString();
}

AnsiString FindVirtualCDByCode(const AnsiString& Code, const AnsiString& Folder)
{
  TSearchRec f;
  AnsiString found;
  if (FindFirst(Folder + "*.*", faAnyFile, f) == 0) {
    do {
      if (f.Attr & faDirectory) {
        // A linked folder may lead back up the tree; the search keeps to real folders.
        if (f.Name == "." || f.Name == ".." || (f.Attr & faSymLink))
          continue;
        // An empty result lets the loop go on to the next entry; a hit ends the loops on all
        // levels.
        found = FindVirtualCDByCode(Code, Folder + f.Name + "\\");
      } else if (SameText(f.Name, "vcd.ini")) {
        TStringList lines;
        LoadCompressedLines(Folder + f.Name, lines);
        // The test for the key keeps a file without a code from matching an empty Code.
        if (lines.IndexOfName("code") >= 0 && AnsiSameText(lines.Values("code"), Code))
          found = Folder + f.Name;
      }
    } while (found.empty() && FindNext(f) == 0);
  }
  FindClose(f);
  return found;
}

AnsiString VolFileTitleOf(const AnsiString& TitleFile)
{
  TStringList lines;
  if (!LoadCompressedLines(TitleFile, lines))
    return AnsiString();
  return lines.Values("VolFileTitle");
}
