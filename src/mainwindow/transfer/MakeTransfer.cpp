// TForm1: transfer files made from titles, and titles copied into another player folder.
#include "mainwindow/PlayU.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/WinErrors.h"
#include "platform/sys/Application.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "seams/IWindows.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"

#include <memory>

namespace {

// Hands titles on to other players in two ways. acTrainerExecute fills a filter window with the
// selected titles and a proposed name for the transfer file. CopyTitlesToPlayer first checks that
// the destination has the disc, lets the user choose in a filter window, and then copies program
// and help files, titles and their pictures through one TTitleCopy. Both call
// CollectSelectedTitles before they read SelectedTitles. The two Collect methods for media list
// the pictures that a title names.
const char* const kTwoBreaks = "\r\n\r\n";

// Compares the last write times. Equal times give false, so a file of the same age is not offered
// for copying.
bool OlderThan(const AnsiString& a, const AnsiString& b)
{
  TDateTime ta = 0, tb = 0;
  GetFileTimes(a, nullptr, nullptr, &ta);
  GetFileTimes(b, nullptr, nullptr, &tb);
  return ta < tb;
}

// The copy into another player: its choices and nested steps.
class TTitleCopy {
public:
  TTitleCopy(TForm1& form, const AnsiString& source, const AnsiString& dest)
    : form_(form), source_(source), dest_(dest)
  {}
  // Set from the filter window's answer after the scans and before the first copy: the scans do
  // not read it, the copying does.
  TCopyTitleChoices Choices;
  // Whether the last CopyOneFile copied its file (its result says whether to go on).
  bool LastCopied = false;
  // The files that could not be copied, each reported when it failed.
  int Failures = 0;

  // False only when the user refuses to go on after a failure; after the last file nothing is
  // left to refuse.
  bool CopyOneFile(const AnsiString& from, const AnsiString& to, bool moreFollow)
  {
    // OnlyNewer comes from the user's choices, so Choices must be filled before this runs.
    LastCopied = CopyFileIfNewer(from, to, false, Choices.OnlyNewer);
    if (LastCopied) {
      // Copies from a CD keep no read-only mark.
      FileSetAttr(to, 0);
      return true;
    }
    ++Failures;
    // Read before the message is built and shown, as later system calls may overwrite the last
    // error.
    const int error = GetLastError();
    MyMessageDlg("コピーに失敗しました" + AnsiString(kTwoBreaks) + "from: " + from + kTwoBreaks +
                     "to: " + to + kTwoBreaks + SysErrorMessage(error),
                 mtWarning, mbOKOnly());
    if (!moreFollow)
      return true;
    return MyMessageDlg("コピーを続けますか？" + AnsiString(kTwoBreaks), mtCustom,
                        TMsgDlgButtons() << mbYes << mbNo) == mrYes;
  }

  // Offers a file only if the source has it. A destination copy that is older is offered ticked,
  // one as new or newer is not offered at all, and a missing one takes the caller's tick.
  void AddCopyCandidate(IItemFilter& filter, const AnsiString& name, bool tickWhenMissing)
  {
    const AnsiString from = source_ + name;
    const AnsiString to = dest_ + "\\" + name;
    if (!FileExists(from))
      return;
    if (FileExists(to)) {
      if (OlderThan(to, from))
        filter.AddCopySystemFile(name, true);
    } else {
      filter.AddCopySystemFile(name, tickWhenMissing);
    }
  }

  // Walks the folder and those below it. The relative path grows with each level, from "help\" to
  // "help\img\", and serves for both source and destination. The recursion relies on WalkEntries
  // leaving out the "." and ".." entries.
  void ScanHelpFiles(IItemFilter& filter, const AnsiString& relative)
  {
    for (const TSearchRec& f : WalkEntries(source_ + relative, "*.*", faAnyFile)) {
      const AnsiString name = relative + f.Name;
      if (f.Attr & faDirectory) {
        ScanHelpFiles(filter, name + "\\");
        continue;
      }
      // In lower case, so that "INDEX.HTM" matches the list below.
      const AnsiString ext = LowerCase(ExtractFileExt(f.Name));
      bool web = false;
      for (const char* e : {".htm", ".html", ".dat", ".gif", ".jpg", ".bmp", ".css"})
        web = web || ext == e;
      if (!web)
        continue;
      const AnsiString to = dest_ + "\\" + name;
      // As in AddCopyCandidate, a file already up to date is not offered, but a missing one is
      // ticked here.
      if (!FileExists(to) || OlderThan(to, source_ + name))
        filter.AddCopyHelpFile(name, true);
    }
  }

  // Expects destFolder with its trailing backslash. True when at least one title was copied;
  // backups and pictures do not count towards it.
  bool CopyTitleFiles(const AnsiString& destFolder)
  {
    if (!DirectoryExists(ExcludeTrailingBackslash(destFolder))) {
      MyMessageDlg("送り先にプレーヤーオルバがありません" + AnsiString(kTwoBreaks) +
                       Format("ドライブ %S: のルートに %S\\%S フォルダを作成し",
                              {destFolder.substr(0, 1), AnsiString("orva"), AnsiString("player")}) +
                       kTwoBreaks + "そこに、プレーヤーオルバをインストールしてください" +
                       kTwoBreaks,
                   mtWarning, mbOKOnly());
      return false;
    }
    TStringList related, missing;
    bool handled = false;
    TStringList* titles = form_.SelectedTitles;
    {
      TProgressForm* progress = nullptr;
      ShowProgress(progress, "タイトルをインストール中", titles->Count(), false, &form_);
      for (int i = 0; i < titles->Count(); ++i) {
        const AnsiString title = titles->Strings(i);
        // The title keeps its place: its path relative to this player is put onto the
        // destination's folder.
        const AnsiString target = AbsolutePathFrom(ExtractPlayerRelativePath(title), destFolder);
        StepProgress(progress, title);
        // Only the user's refusal drops what the titles copied so far brought along.
        if (!CopyOneFile(title, target, i + 1 < titles->Count())) {
          related.Clear();
          missing.Clear();
          break;
        }
        // A title that failed brings along neither its backup nor its pictures.
        if (!LastCopied)
          continue;
        handled = true;
        if (Choices.Backups && FileExists(ChangeFileExt(title, ".qvzb")))
          CopyOneFile(ChangeFileExt(title, ".qvzb"), ChangeFileExt(target, ".qvzb"), true);
        if (Choices.Pictures)
          form_.CollectTitleMediaFiles(title, &related, &missing);
      }
      CloseProgress(progress);
    }
    {
      // The pictures wait for a second pass: their number is known only when all titles have been
      // read, and one shared by several titles is copied once.
      TProgressForm* progress = nullptr;
      ShowProgress(progress, "タイトル関連ファイルをインストール中", related.Count(), false,
                   &form_);
      for (int i = 0; i < related.Count(); ++i) {
        // The related names are relative to the disc's title folder, so the full source path is
        // put together again here.
        const AnsiString from = form_.DiscTitleDir + "\\" + related[i];
        const AnsiString to = AbsolutePathFrom(ExtractPlayerRelativePath(from), destFolder);
        StepProgress(progress, from);
        if (!CopyOneFile(from, to, i + 1 < related.Count()))
          break;
      }
      CloseProgress(progress);
    }
    // These names were not found, or were found outside the disc's title folder. The list is empty
    // after a refusal.
    if (missing.Count() > 0) {
      AnsiString text =
          IntToStr(missing.Count()) + " 個の関連ファイルが見つかりませんでした" + kTwoBreaks;
      for (int i = 0; i < missing.Count(); ++i)
        text += missing[i] + "\r\n";
      MyMessageDlg(text, mtInformation, mbOKOnly());
    }
    return handled;
  }

private:
  TForm1& form_;
  AnsiString source_;  // with "\"
  AnsiString dest_;    // without "\"
};

}  // namespace

void TForm1::acTrainerExecute(TObject*)
{
  CollectSelectedTitles();
  // The list must be refilled before it is counted, and the question about unsaved edits comes
  // before the titles are read from disk below.
  if (!SelectedTitles || SelectedTitles->Count() == 0 || !ConfirmSaveTitle("") || !Windows)
    return;
  std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
  if (!filter)
    return;
  filter->SetMode(14);
  for (int i = 0; i < SelectedTitles->Count(); ++i) {
    TCompressStringList lines;
    lines.LoadFromFile(SelectedTitles->Strings(i));
    filter->AddTrainerTitle(lines.Values("VolFileTitle"), true);
  }
  filter->UpdateTrainerStatus();
  // The minute first, without its leading zero, then the date and time run together.
  filter->SetTrainerFileName(FormatDateTime("nyyyymmddhhnnss", Now()));
  filter->ShowModal();
}

// The pictures a title names: each phrase's picture and picture-field file, and the title's icon
// (empty entries included; callers skip them).
static void AddPictureReferences(const TPlayPackage& pkg, TStringList& refs)
{
  for (int i = 0; i < pkg.Cards.Count(); ++i) {
    const TPlayCardItem item = pkg.Cards.Item(i);
    refs.Add(item.Picture);
    TStringList tags;
    // The data text is a comma list of name=value pairs; without an "IFF" entry the value is empty
    // and the callers skip it.
    tags.SetCommaText(item.DataText);
    refs.Add(tags.Values("IFF"));
  }
  refs.Add(pkg.GetHeaderValue("IconImage"));
}

// Adds to both lists without clearing them, so that one pair can gather the pictures of many
// titles. Related gets paths below the disc's title folder, Missing gets names as the title writes
// them.
void TForm1::CollectTitleMediaFiles(const AnsiString& TitleFile, TStringList* Related,
                                    TStringList* Missing)
{
  const AnsiString base = DiscTitlesFolder(ExeDir(), DiscSerial);
  TPlayPackage pkg;
  pkg.LoadFromFile(TitleFile, false, SelectedDriveState());
  const AnsiString folder = ExtractFilePath(TitleFile);
  TStringList refs;
  AddPictureReferences(pkg, refs);
  for (int i = 0; i < refs.Count(); ++i) {
    const AnsiString ref = refs[i];
    if (ref.empty())
      continue;
    const AnsiString found = FindPictureFile(ref, folder);
    // A file outside the disc's title folder has no place below it at the destination.
    const bool inside = !found.empty() && !base.empty() && found.size() > base.size() &&
                        SameText(found.substr(0, base.size()), base);
    if (inside) {
      // With a base of "C:\d\", the file "C:\d\img\a.bmp" becomes "img\a.bmp".
      const AnsiString relative = found.substr(base.size());
      if (Related->IndexOf(relative) < 0)
        Related->Add(relative);
    } else if (Missing->IndexOf(ref) < 0) {
      Missing->Add(ref);
    }
  }
}

// Unlike CollectTitleMediaFiles, this takes a picture wherever it was found and keeps its path as
// FindPictureFile gave it. A title that cannot be loaded adds nothing to either list.
void TForm1::CollectTitleRelatedFiles(const AnsiString& TitleFile, TStringList& Related,
                                      TStringList& Missing)
{
  TPlayPackage pkg;
  if (!pkg.LoadFromFile(TitleFile, false, SelectedDriveState()))
    return;
  const AnsiString folder = ExtractFilePath(TitleFile);
  TStringList refs;
  AddPictureReferences(pkg, refs);
  for (int i = 0; i < refs.Count(); ++i) {
    const AnsiString ref = refs[i];
    if (ref.empty())
      continue;
    const AnsiString found = FindPictureFile(ref, folder);
    // A found picture is entered by its path and a missing one by its name in the title, each once
    // per list.
    TStringList& into = found.empty() ? Missing : Related;
    const AnsiString entry = found.empty() ? ref : found;
    if (into.IndexOf(entry) < 0)
      into.Add(entry);
  }
}

// Returns a copy, so later changes to the selection do not reach the caller. It is empty when no
// selection has been collected yet.
std::vector<AnsiString> TForm1::SelectedTitleFiles() const
{
  std::vector<AnsiString> files;
  if (SelectedTitles)
    for (int i = 0; i < SelectedTitles->Count(); ++i)
      files.push_back(SelectedTitles->Strings(i));
  return files;
}

// Report governs only the closing message; the checks, the questions and the failure of a single
// file are shown either way.
void TForm1::CopyTitlesToPlayer(const AnsiString& Destination, bool Report)
{
  // Cut here because the paths below add their own backslash.
  const AnsiString dest = ExcludeTrailingBackslash(Destination);
  if (!DirectoryExists(dest)) {
    MyMessageDlg("フォルダがありません" + AnsiString(kTwoBreaks) + dest + kTwoBreaks, mtWarning,
                 mbOKOnly());
    return;
  }
  CollectSelectedTitles();
  if (!SelectedTitles || SelectedTitles->Count() == 0 || !Windows)
    return;
  AnsiString found;
  {
    // The disc code is read from the first selected title alone and looked up among the
    // destination's virtual discs.
    TCompressStringList lines;
    lines.LoadFromFile(SelectedTitles->Strings(0));
    const TCursor saved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    found = FindVirtualCDByCode(lines.Values("VolSerialNum"), dest + "\\" + "vcd" + "\\");
    Screen->SetCursor(saved);
  }
  if (found.empty()) {
    MyMessageDlg(Format("選択したフォルダ < %S > には、仮想ディスク < %S > がありません",
                        {dest, DiscCaption}) +
                     kTwoBreaks + "先に、ＣＤビューアーを使って、仮想ディスクを転送しましょう",
                 mtWarning, mbOKOnly());
    return;
  }
  const AnsiString player = ExcludeTrailingBackslash(GetPlayerPath());
  // The source ends in a backslash and the destination does not, since TTitleCopy joins its names
  // on that footing.
  TTitleCopy copy(*this, player + "\\", dest);
  const AnsiString text = AnsiString(kTwoBreaks) + IntToStr(SelectedTitles->Count()) +
                          " 個の選択されているタイトルを転送します" + kTwoBreaks + "転送元： " +
                          player + kTwoBreaks + "転送先： " + dest;
  std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
  if (!filter)
    return;
  filter->SetMode(17);
  filter->SetCopyTitleText(text);
  // This system's own program file; no programs of another system are offered.
  copy.AddCopyCandidate(*filter, ExtractFileName(Application->ExeName()), false);
  copy.ScanHelpFiles(*filter, "help\\");
  if (filter->ShowModal() != mrOk)
    return;
  // The choices are copied out before the reset below destroys the window that holds them.
  copy.Choices = filter->CopyTitleChoices();
  filter.reset();

  TStringList systemFiles;
  if (copy.Choices.Systems)
    for (const AnsiString& f : copy.Choices.SystemFiles)
      systemFiles.Add(f);
  if (copy.Choices.Help)
    for (const AnsiString& f : copy.Choices.HelpFiles)
      systemFiles.Add(f);
  bool done = false;
  if (systemFiles.Count() > 0) {
    TProgressForm* progress = nullptr;
    ShowProgress(progress, "システムをインストール中", systemFiles.Count(), false, this);
    for (int i = 0; i < systemFiles.Count(); ++i) {
      StepProgress(progress, systemFiles[i]);
      const bool goOn =
          copy.CopyOneFile(player + "\\" + systemFiles[i], dest + "\\" + systemFiles[i], true);
      // Stays true once one file has been copied, whatever happens to those after it.
      done = done || copy.LastCopied;
      if (!goOn)
        break;
    }
    CloseProgress(progress);
  }
  if (copy.Choices.TitleFiles && copy.CopyTitleFiles(dest + "\\"))
    done = true;
  if (!Report)
    return;
  // Failures take precedence over the closing message, even if other files were copied. With
  // nothing copied and nothing failed, no message appears.
  if (copy.Failures > 0)
    MyMessageDlg(Format("%D 個のファイルをコピーできませんでした", {copy.Failures}), mtWarning,
                 mbOKOnly());
  else if (done)
    MyMessageDlg("終了しました", mtInformation, mbOKOnly());
}
