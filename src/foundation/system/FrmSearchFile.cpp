/*
 * Looks for the files of a caller's list by walking folders or taking dropped paths, and writes
 * each path found back into that list. Both ways lead through TakeCandidate, which tests a path
 * against the open entries, ticks the matching rows and raises FoundCount; FinishSearch then
 * compares that count with the number of entries and sets the buttons, the caption and the modal
 * result. The walk runs on the window's own thread and pumps messages as it goes, so the stop
 * button can set StopRequested, which the recursion polls. SetFileList has to come before a
 * search, because list rows and entries are matched by index.
 */
#include "foundation/system/FrmSearchFile.h"

#include "foundation/system/DataPath.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/gfx/Canvas.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Application.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Animate.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

const char* const CRLF2 = "\r\n\r\n";

// The form becomes the owner, and so frees the control, while the parent only decides where it is
// shown.
template <class T>
T* Make(TFrmSearchFiles* form, TWinControl* parent, const char* name, int left, int top, int width,
        int height)
{
  T* c = new T(form);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

void SplitName(const AnsiString& path, AnsiString& base, AnsiString& ext)
{
  const AnsiString name = ExtractFileName(path);
  // Both parts are lowercased so that names compare without regard to case: "C:\a\Voice.WAV" gives
  // "voice" and ".wav", the dot staying with the extension.
  ext = LowerCase(ExtractFileExt(name));
  base = LowerCase(name.substr(0, name.size() - ExtractFileExt(name).size()));
}

}  // namespace

TFrmSearchFiles::TFrmSearchFiles(TComponent* AOwner) : TForm(AOwner)
{
  SetName("FrmSearchFiles");
  SetCaption("ファイル検索");
  SetBorderStyle(bsSizeToolWin);
  SetBorderIcons(TBorderIcons::None());
  SetBounds(0, 0, 484, 336);
  SetMinSize(479, 200);
  SetPosition(poScreenCenter);

  Panel2 = Make<TPanel>(this, this, "Panel2", 0, 0, 476, 97);
  Panel2->SetAlign(alTop);
  Panel2->SetCaption("");
  Label1 = Make<TLabel>(this, Panel2, "Label1", 8, 6, 460, 28);
  // Wrapping first: a label that sizes itself to its caption, still empty and not wrapping,
  // would take the width of one blank and wrap the instruction a character to a line.
  Label1->SetWordWrap(true);
  Label1->SetShowAccelChar(false);
  Label1->SetCaption(
      "ファイルの場所がわかっているときには検索範囲を「指定」して検索するか、ここにD&Dする");
  rgSearchFiles = Make<TRadioGroup>(this, Panel2, "rgSearchFiles", 8, 36, 150, 54);
  rgSearchFiles->SetCaption("検索範囲");
  rgSearchFiles->SetColumns(2);
  // The positions matter: index 0 searches everywhere and index 1 the chosen folder, and
  // btSearchClick, rgSearchFilesClick and FinishSearch use these numbers.
  rgSearchFiles->Items()->Add("すべて");
  rgSearchFiles->Items()->Add("指定");
  rgSearchFiles->SetItemIndex(0);
  btSearch = Make<TButton>(this, Panel2, "btSearch", 170, 50, 90, 25);
  btSearch->SetCaption("検索開始");
  // Shares the exact place of btSearch; the code shows one and hides the other as a search starts
  // and ends.
  btStoSearch = Make<TButton>(this, Panel2, "btStoSearch", 170, 50, 90, 25);
  btStoSearch->SetCaption("検索中止");
  btOK = Make<TButton>(this, Panel2, "btOK", 270, 50, 90, 25);
  btOK->SetCaption("適用");
  // The same result that FinishSearch sets when everything was found, so the caller sees 1 whether
  // the user confirms or the window ends by itself.
  btOK->SetModalResult(1);
  btCancel = Make<TButton>(this, Panel2, "btCancel", 370, 50, 90, 25);
  btCancel->SetCaption("キャンセル");
  btCancel->SetModalResult(2);
  lbCrawler = Make<TLabel>(this, Panel2, "lbCrawler", 330, 80, 30, 13);
  crawler_[0] = ".";
  crawler_[1] = "_";
  crawler_[2] = "@";
  crawler_[3] = "ﾉ";
  crawler_[4] = "'";
  lbCrawler->SetCaption(crawler_[0] + crawler_[1] + crawler_[2] + crawler_[3] + crawler_[4]);

  pcFrmSearchFiles = Make<TPageControl>(this, this, "pcFrmSearchFiles", 0, 97, 476, 212);
  pcFrmSearchFiles->SetAlign(alClient);
  tsSearchFiles = new TTabSheet(this);
  tsSearchFiles->SetName("tsSearchFiles");
  tsSearchFiles->SetCaption("検索");
  tsSearchFiles->SetPageControl(pcFrmSearchFiles);
  // Neither page shows a tab, so the user cannot switch between them directly: the range choice
  // and the search code pick the active page.
  tsSearchFiles->SetTabVisible(false);
  pnSearchingFolder = Make<TPanel>(this, tsSearchFiles, "pnSearchingFolder", 0, 0, 468, 25);
  pnSearchingFolder->SetAlign(alTop);
  pnSearchingFolder->SetAlignment(taLeftJustify);
  pnSearchingFolder->SetCaption("");
  anPlaying = Make<TAnimate>(this, pnSearchingFolder, "anPlaying", 376, 4, 88, 16);
  anPlaying->SetVisible(false);
  sbFiles = Make<TScrollBox>(this, tsSearchFiles, "sbFiles", 0, 25, 468, 180);
  sbFiles->SetAlign(alClient);
  clFiles = Make<TCheckListBox>(this, sbFiles, "clFiles", 0, 0, 448, 176);
  tsSearchFilesDir = new TTabSheet(this);
  tsSearchFilesDir->SetName("tsSearchFilesDir");
  tsSearchFilesDir->SetCaption("検索場所");
  tsSearchFilesDir->SetPageControl(pcFrmSearchFiles);
  tsSearchFilesDir->SetTabVisible(false);
  DriveComboBox1 = Make<TDriveComboBox>(this, tsSearchFilesDir, "DriveComboBox1", 0, 0, 468, 21);
  DriveComboBox1->SetAlign(alTop);
  dlbSearchFiles =
      Make<TDirectoryListBox>(this, tsSearchFilesDir, "dlbSearchFiles", 0, 21, 468, 180);
  dlbSearchFiles->SetAlign(alClient);
  // The list and the drive box are brought into line before OnChange is attached below, so this
  // first setting does not run DriveComboBox1Change.
  dlbSearchFiles->SetDirectory(GetCurrentDir());
  DriveComboBox1->SetDrive(dlbSearchFiles->Drive());
  pcFrmSearchFiles->SetActivePage(tsSearchFiles);

  Timer1 = new TTimer;
  Timer1->SetInterval(1000);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  btSearch->OnClick = [this](TObject* s) { btSearchClick(s); };
  btStoSearch->OnClick = [this](TObject* s) { btStoSearchClick(s); };
  btCancel->OnClick = [this](TObject* s) { btCancelClick(s); };
  rgSearchFiles->OnClick = [this](TObject* s) { rgSearchFilesClick(s); };
  DriveComboBox1->OnChange = [this](TObject* s) { DriveComboBox1Change(s); };
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

// The timer is no component of the form: it goes with it, so that no tick comes after.
TFrmSearchFiles::~TFrmSearchFiles()
{
  delete Timer1;
}

void TFrmSearchFiles::FormCreate(TObject*)
{
  // The rows are for display only: with the list disabled the user cannot change the ticks, which
  // TakeCandidate reads as its record of the entries already found.
  clFiles->SetEnabled(false);
  clFiles->SetColor(clBtnFace);
  btOK->SetVisible(false);
  btStoSearch->SetVisible(false);
  // Without this call Windows sends no WM_DROPFILES, the message that WindowProc handles.
  DragAcceptFiles(this, true);
}

void TFrmSearchFiles::FormClose(TObject*, TCloseAction&)
{
  // The folder list moved the current folder about.
  SetCurrentDir(GetExeDirNoSlash());
}

void TFrmSearchFiles::SetFileList(TStringList* List)
{
  // Only the pointer is kept, so the list must stay alive as long as the window may search. The
  // rows are added in the same order, which lets one index serve both lists.
  WantedFiles = List;
  clFiles->Items()->Clear();
  if (List)
    for (int i = 0; i < List->Count(); ++i)
      clFiles->Items()->Add((*List)[i]);
  // The list is made tall enough for all its rows and the surrounding box does the scrolling: 20
  // entries with 13-pixel text need 14 * 20 = 280 pixels. Short lists are stretched to fill the
  // box.
  const int rows = (Canvas()->TextHeight("T") + 1) * EntryCount();
  clFiles->SetHeight(std::max(rows, sbFiles->ClientHeight()));
}

int TFrmSearchFiles::EntryCount() const
{
  return WantedFiles ? WantedFiles->Count() : 0;
}

int TFrmSearchFiles::MeasurePlayTime(const AnsiString& Path)
{
  try {
    TMediaPlayer player(this);
    player.SetDeviceType(dtAutoSelect);
    player.SetFileName(Path);
    player.Open();
    const int length = player.Length();
    player.Close();
    return length;
  } catch (const std::exception&) {
    // A file the player cannot open yields 0 instead of ending the search, and MatchesWantedFile
    // treats 0 as an unknown length.
    return 0;
  }
}

// The tests run from cheap to costly: names first, then the play time, which means opening the
// file, and a question to the user only when the times disagree.
bool TFrmSearchFiles::MatchesWantedFile(const AnsiString& Wanted, const AnsiString& Candidate,
                                        int ExpectedTime)
{
  AnsiString wantedBase, wantedExt, base, ext;
  SplitName(Wanted, wantedBase, wantedExt);
  SplitName(Candidate, base, ext);
  // A candidate shorter than the wanted name already fails this comparison, so the substr below
  // starts within the string.
  if (base.compare(0, wantedBase.size(), wantedBase) != 0 || ext != wantedExt)
    return false;
  const AnsiString rest = base.substr(wantedBase.size());
  // For the wanted name "voice", "voice[2]" leaves "[2]" and passes, while "voice2" and "voice[]"
  // are refused. The text between the brackets is not looked at, only that there is some.
  if (!rest.empty() && !(rest.size() > 2 && rest.front() == '[' && AnsiEndsStr("]", rest)))
    return false;
  if (ExpectedTime <= 0)
    return true;
  // The expected time was measured when the file was taken in, perhaps by another engine that
  // rounds the last millisecond the other way: lengths a millisecond apart are the same file's.
  const int measured = MeasurePlayTime(Candidate);
  // The test for more than 0 keeps an unreadable file from slipping through the tolerance: with an
  // expected time of 1, a measured 0 would be only 1 away. An expected 5000 accepts 4999 to 5001.
  if (measured > 0 && std::abs(measured - ExpectedTime) <= 1)
    return true;
  const AnsiString text = "検索中のファイル： " + wantedBase + wantedExt + CRLF2 +
                          "同じ名前のファイルが見つかりましたが、再生時間が異なります" + CRLF2 +
                          Format("　検索中のファイルの再生時間： %D", {ExpectedTime}) + CRLF2 +
                          Format("見つかったファイルの再生時間： %D", {measured}) + CRLF2 +
                          Candidate + CRLF2 + "このファイルにしますか？" + CRLF2;
  // Answering no leaves the entry open, so a later candidate can still fill it.
  return MessageDlg(text, mtCustom, mbYesNo(), 0) == mrYes;
}

void TFrmSearchFiles::TakeCandidate(const AnsiString& Path)
{
  for (int i = 0; i < EntryCount(); ++i) {
    // A found entry holds a full path in place of its wanted name, so it must not be matched
    // again; skipping it also keeps FoundCount from counting it twice.
    if (clFiles->Checked(i))
      continue;
    // The loop goes on after a match, so one file can fill several entries that ask for the same
    // name.
    if (MatchesWantedFile((*WantedFiles)[i], Path, ObjToInt(WantedFiles->Objects(i)))) {
      WantedFiles->SetStrings(i, Path);
      clFiles->SetChecked(i, true);
      ++FoundCount;
    }
  }
}

// Walks depth first, handling entries in the order the system lists them. False means either that
// something is still missing or that the user stopped the walk; StopRequested tells the two apart.
bool TFrmSearchFiles::SearchFolder(const AnsiString& Folder)
{
  if (StopRequested)
    return false;
  pnSearchingFolder->SetCaption(Folder);
  Application->ProcessMessages();
  // The folder named here was walked before the drives were, so meeting it again on its drive
  // would only repeat that work and any questions already answered.
  if (SameText(Folder, SkipFolder))
    return false;
  TSearchRec f;
  bool done = false;
  bool stopped = false;
  if (FindFirst(Folder + "*.*", faAnyFile, f) == 0) {
    do {
      if (f.Attr & faDirectory) {
        // A linked folder may lead back up the tree or onto another drive: the walk keeps to the
        // folders that are really there.
        if (f.Name != "." && f.Name != ".." && !(f.Attr & faSymLink) &&
            SearchFolder(Folder + f.Name + "\\"))
          done = true;
      } else {
        TakeCandidate(Folder + f.Name);
        if (FoundCount == EntryCount())
          done = true;
      }
      // A folder of many thousand files, or a slow drive, would hold "検索中止" back until its
      // end: the window is served between entries as well, a few dozen times a second.
      Application->ProcessMessagesEvery();
      // Read after messages were served, so a click on the stop button ends this level after the
      // current entry; the levels above see the same flag and unwind in turn.
      stopped = StopRequested;
    } while (!done && !stopped && FindNext(f) == 0);
  }
  FindClose(f);
  return done;
}

void TFrmSearchFiles::FinishSearch(bool Stopped)
{
  pcFrmSearchFiles->SetActivePage(tsSearchFiles);
  // A stopped search has not looked everywhere it was to look: it says so, and the next start
  // goes on in the range the user chose rather than over every drive.
  if (!Stopped)
    rgSearchFiles->SetItemIndex(0);
  bool all = false;
  // With an empty list 0 equals 0, which counts as everything found. Of three entries, three found
  // close the window with 1, one or two offer the OK button, and none only changes the caption.
  if (FoundCount == EntryCount()) {
    btOK->SetVisible(true);
    btCancel->SetVisible(false);
    pnSearchingFolder->SetCaption("見つかりました");
    all = true;
  } else if (FoundCount == 0) {
    pnSearchingFolder->SetCaption(Stopped ? "検索を中止しました" : "見つかりませんでした");
  } else {
    btOK->SetVisible(true);
    pnSearchingFolder->SetCaption("一部見つかりました");
  }
  anPlaying->Stop();
  anPlaying->SetVisible(false);
  if (all)
    SetModalResult(1);
}

void TFrmSearchFiles::btSearchClick(TObject*)
{
  btSearch->SetVisible(false);
  btCancel->SetVisible(false);
  btStoSearch->SetVisible(true);
  anPlaying->SetResName("Playing");
  anPlaying->SetVisible(true);
  anPlaying->Play();
  // A stop left over from the previous run would make every SearchFolder call return at once.
  StopRequested = false;
  // From the first search on the button carries no result of its own, and its click handler closes
  // the window through Close.
  btCancel->SetModalResult(mrNone);
  // The folder page may be in front when a folder was chosen; the progress caption and the list
  // are on the other one.
  pcFrmSearchFiles->SetActivePage(tsSearchFiles);
  try {
    if (EntryCount() == 0) {
      ShowMessage("検索するファイルが指定されていません");
    } else if (rgSearchFiles->ItemIndex() == 1) {
      SearchFolder(IncludeTrailingBackslash(dlbSearchFiles->Directory()));
    } else {
      // Has to be empty before the documents folder is walked: a value from an earlier run would
      // match that very folder and skip it.
      SkipFolder.clear();
      AnsiString documents;
      if (SpecialFolderPath(CSIDL_PERSONAL, documents) && !documents.empty()) {
        documents = IncludeTrailingBackslash(documents);
        // Documents go first as the likelier place, and the drives below are tried only if entries
        // are still open.
        SearchFolder(documents);
        // The walk meets its folders with "\" at the end: so must the folder it is to skip.
        SkipFolder = documents;
      }
      if (FoundCount < EntryCount()) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
          const AnsiString root = AnsiString(1, letter) + ":\\";
          // Only fixed drives are walked, so removable, optical and network drives are passed
          // over. A true result ends the loop, as nothing is left to find.
          if (GetDriveType(root) == DRIVE_FIXED && SearchFolder(root))
            break;
        }
      }
    }
    FinishSearch(StopRequested);
  } catch (...) {
    // An exception out of the walk would otherwise leave the window with only its stop button; the
    // buttons are put back and the exception goes on to the caller.
    btSearch->SetVisible(true);
    btCancel->SetVisible(true);
    btStoSearch->SetVisible(false);
    throw;
  }
  btSearch->SetVisible(true);
  btCancel->SetVisible(true);
  btStoSearch->SetVisible(false);
}

void TFrmSearchFiles::AcceptFoundFiles(const std::vector<AnsiString>& Paths)
{
  // Each path is matched by its name like a file met in the walk; a dropped folder is not
  // searched.
  for (const AnsiString& path : Paths)
    TakeCandidate(path);
  SetFocus();
  FinishSearch();
}

LRESULT TFrmSearchFiles::WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam)
{
  if (Msg != WM_DROPFILES)
    return TForm::WindowProc(Msg, wParam, lParam);
  auto drop = reinterpret_cast<HDROP>(wParam);
  std::vector<AnsiString> paths;
  // The index 0xFFFFFFFF asks DragQueryFile for the number of files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu);
  for (UINT i = 0; i < count; ++i) {
    AnsiString name;
    DragQueryFile(drop, i, &name);
    paths.push_back(name);
  }
  // The handle is freed once the names are copied out, before the matching, which may open a
  // question and wait for the user.
  DragFinish(drop);
  AcceptFoundFiles(paths);
  return 0;
}

void TFrmSearchFiles::btStoSearchClick(TObject*)
{
  // Only raises the flag; the running walk notices it and btSearchClick then puts the buttons
  // back.
  StopRequested = true;
}

void TFrmSearchFiles::btCancelClick(TObject*)
{
  Close();
}

void TFrmSearchFiles::rgSearchFilesClick(TObject*)
{
  pcFrmSearchFiles->SetActivePage(rgSearchFiles->ItemIndex() == 1 ? tsSearchFilesDir
                                                                  : tsSearchFiles);
}

void TFrmSearchFiles::DriveComboBox1Change(TObject*)
{
  const char letter = DriveComboBox1->Drive();
  try {
    if (!DriveIsReady(letter)) {
      MessageDlg(AnsiString(1, letter) + ": ドライブの準備ができていません", mtWarning, mbOKOnly(),
                 0);
      // Puts the box back to the drive the folder list still shows, so the two do not disagree.
      DriveComboBox1->SetDrive(dlbSearchFiles->Drive());
      return;
    }
    dlbSearchFiles->SetDrive(letter);
  } catch (const Exception& e) {
    ShowMessage(e.Message());
  }
}

void TFrmSearchFiles::Timer1Timer(TObject*)
{
  if (lbCrawler->Left() < ClientWidth())
    lbCrawler->SetLeft(lbCrawler->Left() + 2 + Random(3));
  else
    lbCrawler->SetLeft(btCancel->Left() - lbCrawler->Width());
  // Repeated strings weight the choice: "_" comes up in 3 of 7 draws here, and "@" in 3 of 4 in
  // part3. The Random arguments below must equal the array lengths.
  static const char* const part1[] = {" ", ".", ".", "...", "_", "_", "_"};
  static const char* const part2[] = {".", "_", "_", "_"};
  static const char* const part3[] = {"@", "@", "@", "＠"};
  static const char* const part4[] = {"ﾉ", "ﾉ", "ﾉ", "ノ"};
  static const char* const part5[] = {"'", "'", "'", "\""};
  // At most one of the five parts changes per tick; the value 5 falls to the default and leaves
  // the text as it is.
  switch (Random(6)) {
  case 0:
    crawler_[0] = part1[Random(7)];
    break;
  case 1:
    crawler_[1] = part2[Random(4)];
    break;
  case 2:
    crawler_[2] = part3[Random(4)];
    break;
  case 3:
    crawler_[3] = part4[Random(4)];
    break;
  case 4:
    crawler_[4] = part5[Random(4)];
    break;
  default:
    break;
  }
  lbCrawler->SetCaption(crawler_[0] + crawler_[1] + crawler_[2] + crawler_[3] + crawler_[4]);
}
