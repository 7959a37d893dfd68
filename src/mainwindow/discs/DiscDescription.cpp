// TForm1: virtual-CD folders and a disc's description file: its media found (or searched for),
// the media list of the main player and the CD track list filled from it.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/DataPath.h"
#include "foundation/system/FrmSearchFile.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/discs/DiscPaths.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// The largest value a position holds above its track byte.
constexpr long long kMaxPackedLength = 0xFFFFFF;

// One line of a section. The lines are kept in a vector rather than a map because in "files" the
// key is a length, which two files may share, and the line's position gives the file number.
struct Line {
  AnsiString Key;
  AnsiString Value;
  AnsiString Text() const { return Key + "=" + Value; }
};

// Splits at the first "=", so a value may contain more of them. For "215000=a.mp3" Pos gives 7:
// the key is the 6 characters before it and the value starts at index 7. A line without "=" is
// kept with an empty value, so that the lines after it keep their numbers.
std::vector<Line> ReadLines(const TDataFile& file, const AnsiString& section)
{
  TStringList lines;
  file.ReadSection(section, lines);
  std::vector<Line> out;
  for (int i = 0; i < lines.Count(); ++i) {
    const AnsiString text = lines[i];
    const int eq = Pos("=", text);
    if (eq > 0)
      out.push_back({text.substr(0, eq - 1), text.substr(eq)});
    else
      out.push_back({text, ""});
  }
  return out;
}

// Three characters are required because callers take the first three as the drive's root, such as
// "D:\". A network path that starts with two backslashes has no drive part here.
bool HasDrivePart(const AnsiString& path)
{
  return path.size() >= 3 && path[1] == ':';
}

AnsiString DesktopPath()
{
  AnsiString path;
  GetSpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY, path);
  return path;
}

}  // namespace

// Resolves the leading "..\" steps by text alone, without asking the disk. Steps further inside
// Relative are left as they are.
AnsiString JoinRelativeToBase(const AnsiString& Relative, const AnsiString& Base)
{
  AnsiString base = Base;
  // A folder named ソ ends in 0x5C: only separators of their own are cut.
  while (IsPathDelimiter(base, Length(base)))
    base.pop_back();
  AnsiString rel = Relative;
  while (rel.compare(0, 3, "..\\") == 0) {
    rel.erase(0, 3);
    // For "..\..\media\a.mp3" on "D:\orva\player" the cuts fall at 8 and 3, leaving "D:\orva" and
    // then "D:", and the result is "D:\media\a.mp3". A third step would find no backslash in "D:"
    // and change nothing.
    const int cut = LastDelimiter("\\", base);
    // A drive root has no folder above it.
    if (cut > 0)
      base.erase(static_cast<std::size_t>(cut - 1));
  }
  return base + "\\" + rel;
}

// Returns the folder without a closing backslash; GetVirtualCDPath adds it. Drive 0 means the
// program's own drive. An empty Name, or one of backslashes alone, gives the "vcd" folder itself.
AnsiString TForm1::GetVirtualCDDir(const AnsiString& Name, char Drive)
{
  AnsiString folder;
  const AnsiString exe = ExeDir();
  if (Drive == 0 ||
      (!exe.empty() && UpperCase(AnsiString(1, Drive)) == UpperCase(exe.substr(0, 1))))
    folder = exe + "vcd";
  else if (Drive == CurrentDrive && CurrentDriveState == dsLAN)
    folder = IncludeTrailingBackslash(GetDriveBasePath()) + "vcd";
  else
    folder = AnsiString(1, Drive) + ":\\orva\\player\\vcd";
  // "\disc1\" is cut to "disc1". The front can be compared byte by byte, but at the end a 0x5C may
  // be the second half of a double-byte character, so IsPathDelimiter decides there; last is a
  // count and so also the 1-based position it expects.
  std::size_t first = 0, last = Name.size();
  while (first < last && Name[first] == '\\')
    ++first;
  while (last > first && IsPathDelimiter(Name, static_cast<int>(last)))
    --last;
  if (last > first)
    folder += "\\" + Name.substr(first, last - first);
  return folder;
}

AnsiString TForm1::GetVirtualCDPath(const AnsiString& Name, char Drive)
{
  return GetVirtualCDDir(Name, Drive) + "\\";
}

// Reads vcd.ini in Path, which must end in a backslash, and fills the player's media list,
// CDTracks and the track boxes from it. Returns the disc's code, an empty string if the file is
// missing, or "code error" if the file names no code; SetCurrentDisc treats that text as no disc.
AnsiString TForm1::OpenDiscDescription(int LabelClass, int MediaType, const AnsiString& Path)
{
  DiscLabelClass = LabelClass;
  DiscMediaType = MediaType;
  // Relative media paths are tested against the current folder further down, both here and in
  // ResolveDiscMediaPath, so it has to be the program's folder first.
  SetCurrentDir(ExeDir());
  AnsiString code;
  // Runs on each way out, the early return for a missing file included, so the player gets its
  // media type and volume after the media list has been rebuilt.
  struct Finally {
    TForm1* form;
    int mediaType;
    ~Finally()
    {
      form->MainPlayer->SetMediaType(static_cast<TMediaType>(mediaType));
      form->SetVolume(form->GetWaveVolume());
    }
  } finally{this, MediaType};

  const AnsiString fileName = Path + "vcd.ini";
  if (!FileExists(fileName)) {
    const AnsiString text = DirectoryExists(ExcludeTrailingBackslash(Path))
                                ? Format("%S に、ディスクファイル", {Path}) + "が見つかりません"
                                : Format("%S フォルダ", {Path}) + "が見つかりません";
    MyMessageDlg(text, mtCustom, TMsgDlgButtons() << mbOK << mbCopy);
    return code;
  }

  TDataFile* file = new TDataFile(fileName);
  std::vector<Line> files = ReadLines(*file, "files");
  std::vector<Line> tracks = ReadLines(*file, "tracks");
  code = file->ReadString("system", "code", "code error");
  // Titles and frame times by file number (the first line of a number counts).
  std::map<AnsiString, AnsiString> titles, millsec;
  for (const Line& l : ReadLines(*file, "titles"))
    titles.emplace(l.Key, l.Value);
  for (const Line& l : ReadLines(*file, "millsec"))
    millsec.emplace(l.Key, l.Value);
  // A track line that is no number becomes -1, which matches no file since file numbers start at
  // 1.
  std::vector<int> trackFiles;
  for (const Line& t : tracks)
    trackFiles.push_back(StrToIntDef(t.Value, -1));
  // The 1-based position of the first track line that plays each file number, found in one pass
  // (a description may list many files and tracks).
  auto firstTracks = [](const std::vector<int>& numbers) {
    // emplace keeps the first entry of a number: tracks 3, 1, 3 give file 3 the position 1 and
    // file 1 the position 2.
    std::map<int, int> first;
    for (std::size_t k = 0; k < numbers.size(); ++k)
      first.emplace(numbers[k], static_cast<int>(k) + 1);
    return first;
  };
  std::map<int, int> trackOfFile = firstTracks(trackFiles);

  // Media that a track plays are looked for; those found elsewhere are written back.
  bool filesChanged = false;
  struct Missing {
    AnsiString Name;
    int Length;
    std::size_t Index;
  };
  std::vector<Missing> missing;
  // The files found here need not be looked for again when the media list is made.
  std::vector<bool> present(files.size(), false);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // A file that no track plays is not searched for, so its absence doesn't bring up the search
    // window.
    if (trackOfFile.count(number) == 0)
      continue;
    AnsiString found;
    if (ResolveDiscMediaPath(files[i].Value, found)) {
      // Paths are stored relative to the program folder. A file found under another path, or
      // stored in another form, changes its line and causes the description to be saved.
      const AnsiString relative = RelativePathTo(found, ExeDir());
      if (relative != files[i].Value) {
        files[i].Value = relative;
        filesChanged = true;
      }
      present[i] = true;
    } else if (!files[i].Value.empty() && !SameText(ExtractFileName(files[i].Value), "nil") &&
               StrToIntDef(files[i].Key, 0) > 0) {
      // An empty name, the name "nil" or a length that is not a positive number doesn't reach this
      // list, so the user isn't asked for such an entry.
      missing.push_back({ExtractFileName(files[i].Value), StrToIntDef(files[i].Key, 0), i});
    }
  }
  if (!missing.empty()) {
    TStringList wanted;
    // The length travels in the object slot as a plain number, not as a pointer to anything.
    // wanted, missing and the window's check list must stay in the same order, since one index k
    // is used for all three below.
    for (const Missing& m : missing)
      wanted.AddObject(m.Name, reinterpret_cast<void*>(static_cast<std::intptr_t>(m.Length)));
    TFrmSearchFiles* search = NewForm<TFrmSearchFiles>(this);
    // The count goes to the status line; the label above keeps its drop instruction.
    search->pnSearchingFolder->SetCaption(
        Format("%D 個のファイルが見つかりません", {static_cast<int>(missing.size())}));
    search->SetFileList(&wanted);
    const int result = search->ShowModal();
    if (result == 1 && search->FoundCount > 0) {
      for (std::size_t k = 0; k < missing.size(); ++k) {
        if (!search->clFiles->Checked(static_cast<int>(k)))
          continue;
        // Index leads from the short list of missing files back to the line in files; the ticked
        // row's path is read back from wanted.
        files[missing[k].Index].Value =
            RelativePathTo(wanted[static_cast<int>(k)], GetPlayerPath());
        filesChanged = true;
      }
    }
    search->Free();
  }

  // The disc's own exercise settings.
  DiscTrainingOrder = std::clamp(file->ReadInteger("initials", "TrainingOrder", 0), 0, 2);
  DiscReadingDefMode = std::clamp(file->ReadInteger("initials", "ReadingDefMode", 0), 0, 2);
  DiscGameLevel = std::clamp(file->ReadInteger("initials", "VCDGameLevel", 1), 0, 5);
  // 0 means the disc has no wish and the user's choice stays; 1 and 2 select the items 0 and 1.
  // The reading mode below works alike.
  if (DiscTrainingOrder > 0)
    rgTrainingOrder->SetItemIndex(DiscTrainingOrder - 1);
  if (DiscReadingDefMode > 0)
    rgReadingDefMode->SetItemIndex(DiscReadingDefMode - 1);

  if (filesChanged) {
    // The section is written as a whole, so the unchanged lines have to be passed along too.
    TStringList lines;
    for (const Line& l : files)
      lines.Add(l.Text());
    file->WriteSection("files", lines);
  }
  // Without a changed path the description is not written back. The object is released by the next
  // call, so whatever is needed from it must have been read by now.
  file->NoSave = !filesChanged;
  file->SaveAndFree();

  // A description without track lines shows its files as the tracks, one row for each.
  if (tracks.empty()) {
    tracks = files;
    trackFiles.assign(files.size(), -1);
    for (std::size_t i = 0; i < files.size(); ++i)
      trackFiles[i] = StrToIntDef(files[i].Value, -1);
  }
  // Built anew because trackFiles may just have been replaced.
  trackOfFile = firstTracks(trackFiles);

  // The player's list starts empty here, but CDTracks is appended to: the rows of the two match
  // only if CDTracks was empty on entry.
  MainPlayer->ClearMedia();
  // The kind of a file is its extension's: asked once per extension.
  std::map<AnsiString, AnsiString> kinds;
  CDTracks->SetCapacity(CDTracks->Count() + static_cast<int>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const auto it = trackOfFile.find(n);
    const int track = it == trackOfFile.end() ? -1 : it->second;
    AnsiString path = files[i].Value;
    // A file that can't be found still gets its row, with the path "nil". Leaving it out would
    // shift the numbers of the files after it, which tracks, titles and frame times refer to.
    if (!present[i] && !FileExists(path)) {
      path = ExpandPlayerRelativePath(path);
      if (!FileExists(path))
        path = "nil";
    }
    const auto named = titles.find(IntToStr(n));
    AnsiString title = named == titles.end() ? AnsiString() : named->second;
    // Without a title the file's bare name is shown, which is "nil" for a file that was not found.
    if (title.empty())
      title = ChangeFileExt(ExtractFileName(path), "");
    // The length is packed into a position's upper 24 bits: one outside them is damaged data, read
    // as a length that is no number is.
    const long long key = StrToInt64Def(files[i].Key, 0);
    const int length = key >= 0 && key <= kMaxPackedLength ? static_cast<int>(key) : 0;
    const AnsiString ext = LowerCase(ExtractFileExt(path));
    auto known = kinds.find(ext);
    if (known == kinds.end())
      known = kinds.emplace(ext, MediaKindOfFile(path)).first;
    // A .wmv file is measured in milliseconds like sound; for other video the length is a number
    // of frames.
    const bool video = known->second == "video" && ext != ".wmv";
    AnsiString mainText;
    int millPerFrame = 0;
    if (video) {
      const auto timed = millsec.find(IntToStr(n));
      const AnsiString value = timed == millsec.end() ? AnsiString() : timed->second;
      // The frame time is held in hundredths of a millisecond: "40" becomes 4000, and the default
      // 3337 is 33.37 ms, close to 30 frames a second. A text that is no number gives 0.
      if (value.empty())
        millPerFrame = 3337;
      else
        millPerFrame = static_cast<int>(std::lround(StrToFloatDef(value, 0) * 100));
      if (millPerFrame > 0) {
        // 900 frames at 3337 make 3003300, divided by 100000 that is 30 seconds, shown as 0:30.
        // The product can exceed 32 bits, hence long long. Without a positive frame time the bare
        // frame count is shown instead.
        const long long seconds = static_cast<long long>(length) * millPerFrame / 100000;
        mainText =
            Format("%2D:%.2D", {static_cast<int>(seconds / 60), static_cast<int>(seconds % 60)});
      } else {
        mainText = IntToStr(length);
      }
    } else {
      // 215000 ms gives 3 minutes and 215 % 60 = 35 seconds, shown as 3:35.
      mainText = Format("%2D:%.2D", {length / 60000, (length / 1000) % 60});
    }
    const std::uint8_t format = video ? mtfFrames : mtfTrackMilliseconds;
    const int start = n;
    // A position holds the file number in its low byte and the offset above it, so start is n at
    // offset 0. File 2 with length 215000 ends at 215000 * 256 + 2 = 55040002. The shift is done
    // unsigned because a length above 0x7FFFFF reaches the sign bit. The low byte holds numbers up
    // to 255.
    const int end = static_cast<int>(static_cast<std::uint32_t>(n) | (static_cast<std::uint32_t>(length) << 8));
    CDTracks->Add(mainText, title, "", "", start, end, format, static_cast<std::uint8_t>(MediaType),
                  path, track);
    MainPlayer->AddMedia(path, length, video ? millPerFrame : 0, format);
  }

  cbStartTra->Items()->BeginUpdate();
  cbEndTra->Items()->BeginUpdate();
  cbStartTra->Items()->Clear();
  cbEndTra->Items()->Clear();
  // Both boxes list the file number of each track line, as text and again as a plain number in the
  // object slot. The closing "0" entry has a null object, which reads back as 0.
  for (int number : trackFiles) {
    void* object = reinterpret_cast<void*>(static_cast<std::intptr_t>(number));
    cbStartTra->Items()->AddObject(IntToStr(number), object);
    cbEndTra->Items()->AddObject(IntToStr(number), object);
  }
  cbStartTra->Items()->AddObject("0", nullptr);
  cbEndTra->Items()->AddObject("0", nullptr);
  cbStartTra->Items()->EndUpdate();
  cbEndTra->Items()->EndUpdate();
  // The rows count track lines, while CDTracks holds one entry per file, so the two numbers may
  // differ.
  lvCDTrack->Items()->SetCount(static_cast<int>(tracks.size()));
  return code;
}

// Tries the stored full path, then the place that suits the kind of disc or drive, then a last
// fallback folder. Found is filled with the last candidate even when the result is false, so
// callers must go by the return value.
bool TForm1::ResolveDiscMediaPath(const AnsiString& Stored, AnsiString& Found)
{
  // The volume serial is asked for first, so the file is looked for only on a drive that has a
  // readable volume.
  if (HasDrivePart(Stored) && !VolumeSerialOf(Stored.substr(0, 3)).empty() && FileExists(Stored)) {
    Found = Stored;
    return true;
  }
  AnsiString candidate;
  bool exists;
  if (DiscMediaType == mtQuodisc) {
    // A Quodisc's media are looked for by bare name in the current folder, whatever folder was
    // stored.
    candidate = ExtractFileName(Stored);
    exists = FileExists(candidate);
  } else if (CurrentDriveState == dsLAN) {
    candidate = IncludeTrailingBackslash(GetDriveBasePath()) + Stored;
    exists = FileExists(candidate);
  } else {
    exists = LocateMediaFile(Stored, candidate);
  }
  if (exists) {
    // A relative candidate is completed with the current folder, so that the result no longer
    // depends on it.
    Found = ExpandFileName(candidate);
    return true;
  }
  if (DiscLabelClass == 2)
    candidate = DataDiscVirtualCDPath("") + Stored;
  else if (ExeOnCDROM())
    candidate = DataDiscVirtualCDPath("") + ExtractFileName(Stored);
  else
    candidate = ExeDir() + Stored;
  Found = candidate;
  return FileExists(candidate);
}

// Collects the possible places in order of preference and takes the first that exists, with the
// desktop as the last resort. Found stays empty when nothing matches.
bool TForm1::LocateMediaFile(const AnsiString& Stored, AnsiString& Found)
{
  Found.clear();
  const AnsiString name = ExtractFileName(Stored);
  const bool hasDrive = HasDrivePart(Stored);
  std::vector<AnsiString> candidates;
  // A stored path on a drive that isn't ready is left out; the same path on another drive may
  // still be tried below.
  if (!hasDrive || IsDriveReady(Stored.substr(0, 3), true))
    candidates.push_back(Stored);
  const AnsiString exe = ExeDir();
  const char own = exe.empty() ? 0 : exe[0];
  const char drive = CurrentDrive;
  if (own == drive) {
    if (hasDrive)
      candidates.push_back(AnsiString(1, own) + ":" + Stored.substr(2));
  } else if (drive != 0) {
    // With the program on C: and the current drive D:, a stored "..\media\a.mp3" is tried as it
    // stands, then as "D:\orva\media\a.mp3", then as "D:\orva\player\a.mp3".
    const AnsiString base = AnsiString(1, drive) + ":\\orva\\player";
    candidates.push_back(JoinRelativeToBase(Stored, base));
    if (hasDrive)
      candidates.push_back(AnsiString(1, drive) + ":" + Stored.substr(2));
    candidates.push_back(base + "\\" + name);
  }
  for (const AnsiString& c : candidates)
    if (!c.empty() && FileExists(c)) {
      Found = c;
      return true;
    }
  const AnsiString desktop = DesktopPath() + name;
  if (FileExists(desktop)) {
    Found = desktop;
    return true;
  }
  return false;
}
