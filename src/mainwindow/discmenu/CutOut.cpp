// TForm1: cutting out a virtual CD that holds only the ticked titles and the media they play.
#include "mainwindow/PlayU.h"

#include "mainwindow/discmenu/DiscCopies.h"

#include "foundation/data/Compress.h"
#include "foundation/data/DataFile.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/system/SelectDirectory.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Clock.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/Dialogs.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// Ties a progress window to a block: the constructor shows it and the destructor closes it, also
// when the block is left early or by an exception. The methods share the window through window_,
// which the show and close calls receive.
class TProgressScope {
public:
  TProgressScope(const AnsiString& Caption, int Count, TWinControl* Owner)
  {
    ShowProgress(window_, Caption, Count, false, Owner);
  }
  ~TProgressScope() { CloseProgress(window_); }
  void Step(const AnsiString& Text) { StepProgress(window_, Text); }

private:
  TProgressForm* window_ = nullptr;
};

}  // namespace

// Runs in a fixed order: collect the tracks the ticked titles use, ask, copy the media, write the
// new description, copy titles and related files, then switch the copy to its new code. Nothing is
// copied before the user answers Yes.
void TForm1::acSendVCDCutUpToExecute(TObject*)
{
  TStringList titles;
  for (int i = 0; i < clbSelTitles->Items()->Count(); ++i)
    if (clbSelTitles->Checked(i))
      titles.Add(clbSelTitles->Items()->Strings(i));
  if (titles.Count() == 0) {
    ShowMessage("フォルダ横断選択を使うか、ファイル名をＤ＆Ｄします");
    return;
  }
  const AnsiString chosen = SelectDirectoryDlg(this, LastCutOutFolder);
  if (chosen.empty())
    return;
  LastCutOutFolder = chosen;
  const AnsiString dest = IncludeTrailingBackslash(chosen);
  // The stamp has two digits each for year, month, day, hour, minute ("nn") and second, so cuts
  // made in different seconds differ. The same code names the media folder, goes into the
  // description and is written into the titles.
  const AnsiString code = DiscSerial + Format("-n%S", {FormatDateTime("yymmddhhnnss", Now())});
  const AnsiString mediaStored = "media\\cut" + code;
  // An empty DiscFolder puts the description directly in "vcd\"; otherwise it gets a subfolder of
  // its own, as in "vcd\abc\".
  const AnsiString discDest = dest + "vcd\\" + DiscFolder + (DiscFolder.empty() ? "" : "\\");
  if (FileExists(discDest + "vcd.ini")) {
    ShowMessage("送り先のフォルダには 同じ仮想ディスクがあり、転送できません");
    return;
  }

  // A set, so a track used by many cards is copied once. Its ascending order also decides which of
  // two equal file names keeps the plain form: the one with the lower track number.
  std::set<int> numbers;
  {
    TProgressScope progress("タイトルを検索中", titles.Count(), this);
    for (int i = 0; i < titles.Count(); ++i) {
      progress.Step(ExtractFileName(titles[i]));
      if (!FileExists(titles[i]))
        continue;
      TPlayPackage package;
      // Titles that are gone or cannot be loaded add no tracks, and the search goes on with the
      // next one.
      if (!package.LoadFromFile(titles[i], false, SelectedDriveState()))
        continue;
      for (int n = 0; n < package.Cards.GetCount(); ++n) {
        TPlayCardItem item;
        package.Cards.Get(n, item);
        numbers.insert(TrackOfPos(item.StartPos));
      }
    }
  }
  if (MessageDlg(
          "選択されたタイトルだけのメディアディスク製作\r\n\r\n転送を開始します\r\n\r\n送り先＞ " +
              chosen,
          mtCustom, mbYesNo()) != mrYes)
    return;

  const AnsiString discFolder = GetVirtualCDDir(DiscFolder, CurrentDrive) + "\\";
  if (!FileExists(discFolder + "vcd.ini")) {
    ShowMessage(ExcludeTrailingBackslash(discFolder) + " には " + "vcd.ini" + " がありません ");
    return;
  }
  // The open description is only read here; the new one is written under a name of its own.
  TDataFile* description = new TDataFile(discDest + "vcd.ini1");
  {
    TDataFile old(discFolder + "vcd.ini");
    old.NoSave = true;
    description->Assign(old);
  }
  TStringList files;
  description->ReadSection("files", files);
  // Only this copy of the description gets the new code; the source disc keeps its own.
  description->WriteString("system", "code", code);

  // The player is installed on each machine, not carried along in the disc folder.
  TStringList failed;
  const AnsiString exe = ExeDir();
  // Every media file lands in one folder: files of the same name from different folders each
  // keep a name of their own there ("tone[2].wav"), or the last copied would stand for them all.
  std::map<int, AnsiString> cutName;
  {
    std::vector<std::pair<AnsiString, AnsiString>> taken;  // name in the new folder, its source
    TProgressScope progress("メディアファイルを転送中", static_cast<int>(numbers.size()), this);
    for (int n : numbers) {
      // Track numbers count from 1 and the list from 0, so track 3 is files[2]. Numbers outside
      // the list are passed over and get no entry in cutName.
      if (n < 1 || n > files.Count())
        continue;
      const AnsiString line = files[n - 1];
      // Only the first "=" splits the line, so a path that contains another one stays whole.
      const std::size_t eq = line.find('=');
      const AnsiString stored = eq == AnsiString::npos ? AnsiString() : line.substr(eq + 1);
      const AnsiString source = AbsolutePathFrom(stored, exe);
      const AnsiString name = ExtractFileName(source);
      progress.Step(name);
      AnsiString target;
      bool chosen = false, shared = false;
      // Tries the plain name, then "[2]", "[3]" and so on, until a name is free or already belongs
      // to this very source. After a\tone.wav and b\tone.wav, the second is tone[2].wav; another
      // track playing b\tone.wav fails at the plain name, then matches at 2 and shares that file.
      for (int k = 1; !chosen; ++k) {
        target = k == 1 ? name
                        : ChangeFileExt(name, "") + Format("[%D]", {k}) + ExtractFileExt(name);
        const auto same = std::find_if(taken.begin(), taken.end(), [&](const auto& t) {
          return SameText(t.first, target);
        });
        shared = same != taken.end() && SameFileName(same->second, source);
        chosen = same == taken.end() || shared;
      }
      // Set before the shared case is skipped, because a track without a copy of its own must
      // still point to the shared file.
      cutName[n] = target;
      if (shared)
        continue;
      taken.emplace_back(target, source);
      if (!CopyFileForce(source, dest + mediaStored + "\\" + target, false))
        failed.Add(source);
    }
  }
  TStringList rewritten;
  for (int i = 0; i < files.Count(); ++i) {
    const AnsiString line = files[i];
    const std::size_t eq = line.find('=');
    const AnsiString key = eq == AnsiString::npos ? line : line.substr(0, eq);
    if (cutName.count(i + 1))
      rewritten.Add(key + "=" + mediaStored + "\\" + cutName[i + 1]);
    else
      rewritten.Add(key + "=nil");
  }
  description->WriteSection("files", rewritten);
  // The folder must exist before the two descriptions are written into it. At first vcd.ini is a
  // plain copy of the source's, and the new one waits beside it as vcd.ini1.
  ForceDirectories(discDest);
  CopyFileForce(discFolder + "vcd.ini", discDest + "vcd.ini", false);
  description->SaveAndFree();

  // The titles go to the disc's title folder in the destination, each at its place below it.
  const AnsiString oldTitles = DiscTitlesFolder(dest, DiscSerial);
  // The closing backslash keeps a folder such as "E:\titles2" from passing as part of "E:\titles".
  // With home "E:\titles\", "e:\titles\jazz\a" becomes "jazz\a"; a title from elsewhere keeps only
  // its file name.
  const AnsiString home = IncludeTrailingBackslash(DiscTitleDir);
  for (int i = 0; i < titles.Count(); ++i) {
    if (!FileExists(titles[i]))
      continue;
    AnsiString relative = ExtractFileName(titles[i]);
    if (!DiscTitleDir.empty() && titles[i].size() > home.size() &&
        SameText(titles[i].substr(0, home.size()), home))
      relative = titles[i].substr(home.size());
    CopyFileForce(titles[i], oldTitles + relative, false);
  }
  // The pictures and other files the titles show go along, at their places below the titles.
  TStringList related, missing, failedRelated;
  // Entries in related are paths below DiscTitleDir, so the same text serves for both source and
  // destination in the loop below.
  for (int i = 0; i < titles.Count(); ++i)
    if (FileExists(titles[i]))
      CollectTitleMediaFiles(titles[i], &related, &missing);
  if (!oldTitles.empty()) {
    TProgressScope progress("タイトル関連ファイルをインストール中", related.Count(), this);
    for (int i = 0; i < related.Count(); ++i) {
      const AnsiString from = DiscTitleDir + "\\" + related[i];
      progress.Step(from);
      if (!CopyFileForce(from, oldTitles + related[i], false))
        failedRelated.Add(from);
    }
  }

  // The old description is removed first because a rename on Windows does not replace an existing
  // file. Only after this swap is the title folder looked up by the new code.
  DeleteFileForce(discDest + "vcd.ini");
  RenameFile(discDest + "vcd.ini1", discDest + "vcd.ini");
  const AnsiString newTitles = DiscTitlesFolder(dest, code);
  if (!oldTitles.empty() && !newTitles.empty() &&
      DirectoryExists(ExcludeTrailingBackslash(oldTitles))) {
    // Only the parent is created: the last folder must not exist yet, as the rename itself brings
    // it into being.
    ForceDirectories(ExtractFilePath(ExcludeTrailingBackslash(newTitles)));
    RenameFile(ExcludeTrailingBackslash(oldTitles), ExcludeTrailingBackslash(newTitles));
  }

  TStringList titleFiles;
  if (!newTitles.empty())
    ListTitleFilesDeep(newTitles, &titleFiles);
  {
    TProgressScope progress("タイトルファイルを処理中", titleFiles.Count(), this);
    for (int i = 0; i < titleFiles.Count(); ++i) {
      progress.Step(ExtractFileName(titleFiles[i]));
      TCompressStringList lines;
      if (!LoadCompressedLines(titleFiles[i], lines))
        continue;
      for (int l = 0; l < lines.Count(); ++l) {
        // "VolSerialNum=" is 13 characters long. The first line starting with it is replaced in
        // place, so the titles carry the same code as the description; shorter lines simply do not
        // match.
        if (lines[l].compare(0, 13, "VolSerialNum=") == 0) {
          lines.SetStrings(l, "VolSerialNum=" + code);
          break;
        }
      }
      lines.SaveToFile(titleFiles[i]);
    }
  }
  // Converting the sent disc into a Quodisc is not offered: no conversion exists.
  // What was left behind is named; only a complete copy is reported as finished.
  AnsiString report;
  // An empty list adds nothing, not even its heading, so the report stays empty when nothing
  // failed or was missing, and that emptiness selects the closing message.
  const auto add = [&report](const AnsiString& head, const TStringList& list) {
    if (list.Count() == 0)
      return;
    if (!report.empty())
      report += "\r\n";
    report += head + "\r\n\r\n" + list.Text();
  };
  add("次のメディアファイルを転送できませんでした", failed);
  add("次の関連ファイルを転送できませんでした", failedRelated);
  add(IntToStr(missing.Count()) + " 個の関連ファイルが見つかりませんでした", missing);
  ShowMessage(report.empty() ? AnsiString("終了しました") : report);
}
