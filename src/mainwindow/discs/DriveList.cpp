// TForm1: the drive list: the scan and classification of the drives, selecting a drive and
// reading the disc it holds (an audio CD's tracks, or a virtual CD's description).
#include "mainwindow/PlayU.h"

#include "mainwindow/hook/HookState.h"
#include "seams/IWindows.h"

#include "mainwindow/titles/MiStringList.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Messages.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Ime.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <cctype>
#include <cstdint>

namespace {

// Scans the drive letters into a combo whose entries carry a text and a state code, chooses one
// and reads the disc it holds. The scan classifies each letter and normally ends in SelectDrive,
// which closes the open title, records the drive and its state, and by that state reads tracks,
// opens a description or offers a menu. Readings go through GetCDDataExecute, which clears the
// previous disc's data before ReadDisc fills it again. The combo's change event leads back to
// SelectDrive, so the list is changed by the program with that event detached. CurrentDrive must
// be set before a reading, because relative paths are resolved against it.
bool IsDriveLetter(char c)
{
  return c >= 'A' && c <= 'Z';
}

AnsiString RootOf(char letter)
{
  return AnsiString(1, letter) + ":\\";
}

// Compares just the first character of the program's folder, without case. An empty folder matches
// no drive.
bool ProgramOnDrive(char letter)
{
  const AnsiString exe = ExeDir();
  return !exe.empty() && UpperCase(exe.substr(0, 1)) == UpperCase(AnsiString(1, letter));
}

bool IsAudioCDLabel(const AnsiString& label)
{
  return label == "Audio CD" || label == "AUDIOCDEX";
}

// The state travels as an integer in the entry's object slot, so that pointer must not be
// dereferenced or freed.
int EntryState(TComboBox* combo, int index)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(combo->Items()->Objects(index)));
}

// The letter must stay the first character, because EntryOf and the drive selection read it back
// from there. State indexes the label table directly and has to be in its range.
AnsiString EntryText(char letter, int state)
{
  return AnsiString(1, letter) + "：" + DriveStateLabels[static_cast<std::size_t>(state)];
}

// The entry of a letter (compared without case), -1 when the list has none.
int EntryOf(TComboBox* combo, char letter)
{
  for (int i = 0; i < combo->Items()->Count(); ++i) {
    const AnsiString text = combo->Items()->Strings(i);
    if (!text.empty() && UpperCase(text.substr(0, 1)) == UpperCase(AnsiString(1, letter)))
      return i;
  }
  return -1;
}

// Detaches the combo's change event while the program changes the list, so that no drive gets
// opened by it.
class ChangeDetached {
public:
  // The handler is saved before the body clears it. Instances may nest: an inner one saves and
  // restores an empty handler, and the outermost puts the real one back.
  explicit ChangeDetached(TComboBox* combo) : combo_(combo), saved_(combo->OnChange)
  {
    combo->OnChange = nullptr;
  }
  ~ChangeDetached() { combo_->OnChange = saved_; }

private:
  TComboBox* combo_;
  TNotifyEvent saved_;
};

// Puts the entry of a drive into the list: an entry of the same letter is replaced in place and
// the selection stays; a new one is added and selected when Select says so and nothing is.
void PutEntry(TComboBox* combo, char letter, int state, bool select)
{
  ChangeDetached detached(combo);
  void* object = reinterpret_cast<void*>(static_cast<std::intptr_t>(state));
  const int existing = EntryOf(combo, letter);
  if (existing >= 0) {
    // The selection is read before the entry is rewritten and set again afterwards, so it survives
    // whatever the list does when a text changes.
    const int selected = combo->ItemIndex();
    combo->Items()->SetStrings(existing, EntryText(letter, state));
    combo->Items()->SetObjects(existing, object);
    combo->SetItemIndex(selected);
    return;
  }
  const int index = combo->Items()->AddObject(EntryText(letter, state), object);
  // An existing selection wins, so during a scan the first drive that qualifies keeps it.
  if (select && combo->ItemIndex() < 0)
    combo->SetItemIndex(index);
}

// The relative names of the folders below Folder (with "\") that hold a description file.
void ListDescribedFolders(const AnsiString& Folder, const AnsiString& Relative, TStringList& Out)
{
  // The search can also yield plain files, hence the attribute test. Folder must end with a
  // backslash, since names are appended to it directly.
  for (const TSearchRec& r : WalkEntries(Folder, "*.*", faDirectory)) {
    if (!(r.Attr & faDirectory))
      continue;
    const AnsiString name = Relative.empty() ? r.Name : Relative + "\\" + r.Name;
    const AnsiString sub = Folder + r.Name + "\\";
    if (FileExists(sub + "vcd.ini"))
      Out.Add(name);
    // A folder with a description is searched further as well, so "a" and "a\\b" can both be
    // listed, the outer one first.
    ListDescribedFolders(sub, name, Out);
  }
}

}  // namespace

void TForm1::PlaceDiscRow()
{
  ArrangePanels();
}

std::vector<char> TForm1::QuodiscDrives()
{
  std::vector<char> drives;
  TStrings* items = cbCDDrives->Items();
  for (int i = 0; i < items->Count(); ++i) {
    const AnsiString text = items->Strings(i);
    if (!text.empty() && EntryState(cbCDDrives, i) == dsQuodisc)
      drives.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  }
  return drives;
}

// No selection reads as dsNone, so callers need no index check of their own.
int TForm1::SelectedDriveState()
{
  const int index = cbCDDrives->ItemIndex();
  return index < 0 ? dsNone : EntryState(cbCDDrives, index);
}

// The result tells whether the drive's type counts, not whether an entry was added: a fixed drive
// without the player's folders returns true and stays out of the list.
bool TForm1::ClassifyDrive(char Letter)
{
  const AnsiString root = RootOf(Letter);
  switch (GetDriveType(root)) {
  case DRIVE_REMOVABLE:
    // A removable drive that is not ready is not probed for folders, but still counts.
    if (IsDriveReady(root, true))
      SetVirtualCDDataExecute(Letter);
    return true;
  case DRIVE_FIXED:
    SetVirtualCDDataExecute(Letter);
    return true;
  case DRIVE_CDROM:
    SetAudioCDDataExecute(Letter);
    return true;
  case DRIVE_REMOTE:
    // A network drive counts when it describes itself as a LAN drive of the player.
    if (!FileExists(root + "landrive.ini"))
      return false;
    PutEntry(cbCDDrives, Letter, dsLAN, false);
    return true;
  default:
    return false;
  }
}

void TForm1::mpGetCDDataExecute(TObject*)
{
  mmDiscData->Lines()->Clear();
  {
    // The inner block ends the detachment right after the clearing; PutEntry detaches the event
    // for itself during the scan.
    ChangeDetached detached(cbCDDrives);
    cbCDDrives->Items()->Clear();
  }
  const AnsiString current = GetCurrentDir();
  // The drive of the current folder is preferred. '0' stands for no preference, which lets a
  // suitable drive found by the scan take the place.
  PreferredDrive = current.empty() ? '0' : current[0];
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    ClassifyDrive(letter);
  // '1' is no drive letter, so an empty list ends in the branch that drops the disc-read state.
  char letter = '1';
  if (cbCDDrives->Items()->Count() > 0) {
    // The combo has a text here only if the scan selected an entry; otherwise the initial drive is
    // picked by rule.
    const AnsiString text = Trim(cbCDDrives->Text());
    letter = text.empty() ? PickInitialDrive() : text[0];
  }
  if (!IsDriveLetter(letter)) {
    SetDataState(DataState & ~dstDiscRead);
    SetPlaySource(0);
  } else if (letter != CurrentDrive) {
    // A rescan that arrives at the current drive does not open it again.
    SelectDrive(letter);
  }
}

// Classifies a CD drive by its volume label and enters it in the list in every case, with dsNone
// when no label can be read. A "Quodisc" label gives dsQuodisc when the program runs from
// elsewhere than a CD; when it runs from a CD, the disc also needs a VirtualCD folder, or it
// becomes dsVirtualCD.
void TForm1::SetAudioCDDataExecute(char Letter)
{
  const AnsiString root = RootOf(Letter);
  AnsiString label;
  int state;
  if (!GetCDVolumeLabel(root, label))
    state = dsNone;
  else if (IsAudioCDLabel(label))
    state = dsAudioCD;
  else if (SameText(label, "Quodisc")) {
    if (ExeOnCDROM())
      state = DirectoryExists(root + "VirtualCD") ? dsQuodisc : dsVirtualCD;
    else
      state = dsQuodisc;
  } else
    state = ProgramOnDrive(Letter) ? dsQuodisc : dsOtherCD;
  // The preference is claimed before the entry is put, so the comparison below already sees it.
  // With '0' preferred, an audio CD in D makes D preferred and selected, and one in E is then just
  // listed. With C preferred, neither is selected.
  if (!IsDriveLetter(PreferredDrive) && (state == dsAudioCD || state == dsQuodisc))
    PreferredDrive = Letter;
  PutEntry(cbCDDrives, Letter, state,
           (state == dsAudioCD || state == dsQuodisc) && Letter == PreferredDrive);
  // The demonstration a data disc offers is a program of another system: it cannot run here, so
  // neither its action nor its offer is shown.
  acHowDemoOpen->SetVisible(false);
}

// The program's own drive is listed unconditionally, other drives only when they hold the player's
// vcd folder.
void TForm1::SetVirtualCDDataExecute(char Letter)
{
  if (!ProgramOnDrive(Letter)) {
    if (DirectoryExists(RootOf(Letter) + "orva\\player\\vcd"))
      PutEntry(cbCDDrives, Letter, dsVirtualCD, false);
    return;
  }
  // Selection needs a vcd folder beside the program, and either no preference yet or a preference
  // for this very drive.
  const bool select = DirectoryExists(ExeDir() + "vcd") &&
                      (!IsDriveLetter(PreferredDrive) ||
                       UpperCase(AnsiString(1, PreferredDrive)) == AnsiString(1, Letter));
  PutEntry(cbCDDrives, Letter, dsVirtualCD, select);
}

// Tries the program's own drive first, then the first entry labelled as a Quodisc or virtual CD,
// then the first entry of the list. The event stays detached throughout, because the caller opens
// the returned letter itself.
char TForm1::PickInitialDrive()
{
  ChangeDetached detached(cbCDDrives);
  TStrings* items = cbCDDrives->Items();
  const AnsiString exe = ExeDir();
  for (int i = 0; i < items->Count(); ++i) {
    const AnsiString text = items->Strings(i);
    if (text.empty())
      continue;
    if (!exe.empty() && UpperCase(text.substr(0, 1)) == UpperCase(exe.substr(0, 1))) {
      const int state = EntryState(cbCDDrives, i);
      if (state == dsQuodisc || state == dsVirtualCD) {
        cbCDDrives->SetItemIndex(i);
        return exe[0];
      }
      // A letter has one entry at most, so when the program's drive is of another state there is
      // no point in looking further.
      break;
    }
  }
  int pick = -1;
  for (int i = 0; i < items->Count() && pick < 0; ++i) {
    const AnsiString text = items->Strings(i);
    // This matches the displayed text, so the entry labels must keep these two markers.
    if (Pos("--Quodisc--", text) > 0 || Pos("--Virtual CD--", text) > 0)
      pick = i;
  }
  cbCDDrives->SetItemIndex(pick < 0 ? 0 : pick);
  const AnsiString text = Trim(cbCDDrives->Text());
  return text.empty() ? '1' : text[0];
}

void TForm1::cbCDDrivesChange(TObject*)
{
  // The letter is taken from the entry's text; a blank text opens nothing.
  const AnsiString text = Trim(cbCDDrives->Text());
  if (!text.empty())
    SelectDrive(text[0]);
  cbCDDrives->SetEnabled(false);
  cbCDDrives->SetEnabled(true);
}

void TForm1::SelectDrive(char Letter)
{
  // Asked before anything changes, so a refusal leaves the current drive and its data as they
  // were.
  if (!CloseTitleForDisc()) {
    ShowMessage("開いているタイトルを閉じてください");
    return;
  }
  // Reading a disc can show dialogs and process messages, which may bring another selection in;
  // that one is dropped.
  if (SelectingDrive)
    return;
  SelectingDrive = true;
  // The destructor clears the flag on every early return below and when an exception passes
  // through. Without it, one failure would block all later selections.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{SelectingDrive};

  SetCurrentDisc("");
  lbTelop->SetCaption("ＣＤを検出中");
  // Playback and the player's device are given up only when the drive really changes.
  if (Letter != CurrentDrive) {
    StopPlay();
    SetDataState(0);
    if (MainPlayer->DeviceID() != 0)
      MainPlayer->Close();
  }
  CurrentDrive = Letter;
  // A drive chosen by the program (the poll, the scan) becomes the list's selection.
  const int entry = Letter ? EntryOf(cbCDDrives, Letter) : -1;
  if (entry >= 0 && entry != cbCDDrives->ItemIndex()) {
    ChangeDetached detached(cbCDDrives);
    cbCDDrives->SetItemIndex(entry);
  }
  // Letter 0 or any other non-letter stops here, with the drive recorded and its state set to
  // dsNone.
  if (!IsDriveLetter(UpperCase(AnsiString(1, Letter))[0])) {
    CurrentDriveState = dsNone;
    return;
  }
  // Read from the list's selection, which is why the entry was selected first.
  const int state = SelectedDriveState();
  CurrentDriveState = state;

  // The demonstration program cannot run here (see the scan).
  acHowDemoOpen->SetVisible(false);
  const AnsiString root = RootOf(Letter);
  switch (state) {
  case dsQuodisc:
    sbHowToUse->SetVisible(FileExists(root + "この作品の使い方.html") ||
                           FileExists(root + "ReadMe.exe"));
    LinksFolder = root + "links\\";
    sbOpenLinkText->SetVisible(FileExists(LinksFolder + "index.html"));
    break;
  // The buttons are left alone here; ReadDisc sets them from the folder of the virtual CD it
  // opens.
  case dsVirtualCD:
    break;
  default:
    sbHowToUse->SetVisible(false);
    sbOpenLinkText->SetVisible(false);
    break;
  }
  ArrangeDiscRowButtons();
  // A disc's own installer is never run: the offer to upgrade the player is not made.
  if (!ReopenLastTitle)
    return;

  // The title from the history is considered only for the first drive opened. If it is available
  // but fails to open, the disc is not read instead.
  if (DrivesOpenedCount == 0 && HistoryTitleAvailableForDisc()) {
    if (OpenHistoryTitleForDisc())
      ShowDiscTitleList();
  } else {
    switch (state) {
    case dsAudioCD:
      GetAudioCDDataExecute(Letter, true);
      break;
    case dsQuodisc: {
      // An empty name means either no described folder or several. VirtualCDs then decides: with
      // entries the user chooses, without any the menu is offered. A cancelled choice opens
      // nothing.
      AnsiString name = SingleVirtualCDOfDrive(true);
      if (name.empty() && VirtualCDs->Count() > 0) {
        const int chosen = SelectWorkFromDiscs();
        name = chosen >= 0 ? VirtualCDs->Strings(chosen) : AnsiString();
      }
      // A data disc passes a full path: "Work1" on drive D becomes "D:\\VirtualCD\\Work1\\". The
      // virtual CD case below passes the relative name with kind 3.
      if (!name.empty())
        GetCDDataExecute(DataDiscVirtualCDPath(name), 5, true);
      else if (VirtualCDs->Count() == 0)
        PopupVirtualCDMenu();
      break;
    }
    case dsVirtualCD:
    case dsLAN: {
      const AnsiString single = SingleVirtualCDOfDrive(false);
      // A lone "demo" is not opened by itself; it goes through the choice like several works do.
      if (!single.empty() && !SameText(single, "demo")) {
        GetCDDataExecute(single, 3, true);
      } else if (VirtualCDs->Count() > 0) {
        const int chosen = SelectWorkFromDiscs();
        const AnsiString name = chosen >= 0 ? VirtualCDs->Strings(chosen) : AnsiString();
        if (!name.empty()) {
          GetVirtualCDDataExecute(name, true);
          Application->ProcessMessages();
          Sleep(300);
          // Posted rather than called, so it is handled from the message loop after this selection
          // has returned and SelectingDrive is off again.
          PostMessage(this, ShowContentsTableMsg, 0, 0);
        }
      } else {
        PopupVirtualCDMenu();
      }
      break;
    }
    default:
      break;
    }
  }
  // Not reached while ReopenLastTitle is off, so such selections do not use up the first opening.
  ++DrivesOpenedCount;
}

// Gives the folder's relative name if exactly one below the base holds a description, and an empty
// string for none or several. A description in the base folder itself does not count.
AnsiString TForm1::SingleVirtualCDOfDrive(bool DataDisc)
{
  const AnsiString folder = IncludeTrailingBackslash(DataDisc ? DataDiscVirtualCDDir("")
                                                              : GetVirtualCDDir("", CurrentDrive));
  TStringList names;
  ListDescribedFolders(folder, "", names);
  return names.Count() == 1 ? names[0] : AnsiString();
}

void TForm1::GetAudioCDDataExecute(char Letter, bool ShowContents)
{
  GetCDDataExecute(AnsiString(1, Letter), 5, ShowContents);
}

void TForm1::GetVirtualCDDataExecute(const AnsiString& Path, bool ShowContents)
{
  GetCDDataExecute(Path, 3, ShowContents);
}

void TForm1::GetCDDataExecute(const AnsiString& Path, int Kind, bool ShowContents)
{
  if (Path.empty())
    return;
  // The disc's reading can wait on the user (the search for its missing media): no title is
  // opened meanwhile, the disc's own reopened one aside.
  TitleOpening opening(*this);
  // Reading a disc drops the open title: its edits are settled first, and kept on Cancel.
  if (!CloseTitleForDisc())
    return;
  ReadingDisc = true;
  // Meanwhile the telop line names the drive's state instead of the guidance.
  DiscBusy = true;
  sbShowContentsTable->SetVisible(false);
  ArrangeDiscRowButtons();
  mmDiscData->Lines()->Clear();
  lvCDTrack->Items()->SetCount(0);
  // Cleared before the reading, so a value found afterwards belongs to the new disc.
  DiscTitleDir.clear();
  RecentTitles->Clear();
  CDTracks->Clear();
  cbStartTra->Items()->Clear();
  cbEndTra->Items()->Clear();
  TitleFileName.clear();
  StopPlay();
  SetDataState(0);
  SetUsingMode(0);
  if (ReadDisc(Path, Kind)) {
    SetDataState(DataState | dstDiscRead);
    pnMainCD->SetVisible(true);
    PlaceDiscRow();
    NoteContentsTable();
    // The title list is skipped when the reading left nothing but the disc-read flag and no title
    // folder.
    if (ShowContents && !(DataState == dstDiscRead && DiscTitleDir.empty()))
      ShowDiscTitleList();
  } else {
    SetDataState(DataState & ~dstDiscRead);
    SetCurrentDisc("");
  }
  ReadingDisc = false;
  DiscBusy = false;
  // Comes after DiscBusy is cleared, so the telop line can return to the guidance.
  ShowGuidance(4294967295u);
}

// Kind 3 reads a virtual CD's description, 4 one below the LAN drive's vcd folder, and other
// values the disc in a drive. The volume label then decides how the content is opened. Returns
// false when the disc cannot be read.
bool TForm1::ReadDisc(const AnsiString& Path, int Kind)
{
  // "D:\\VirtualCD\\Work1\\" names its own drive. A bare letter or a relative name has no colon in
  // second place and takes CurrentDrive.
  const bool hasDrive = Path.size() >= 2 && Path[1] == ':';
  const char drive = hasDrive ? Path[0] : CurrentDrive;
  AnsiString description, root;
  if (Kind == 3) {
    mmDiscData->Lines()->Add(StringReplace(Path, "\\", "/", rfReplaceAll));
    description = GetVirtualCDPath(Path, drive) + "vcd.ini";
  } else if (Kind == 4) {
    mmDiscData->Lines()->Add("[LAN]" + StringReplace(Path, "\\", "/", rfReplaceAll));
    // Leading backslashes are skipped, because the joined path already supplies one after "vcd".
    std::size_t i = 0;
    while (i < Path.size() && Path[i] == '\\')
      ++i;
    description = GetDriveBasePath() + "vcd" + "\\" + Path.substr(i) + "\\" + "vcd.ini";
  } else {
    root = RootOf(drive);
    mmDiscData->Lines()->Add("CD ﾄﾞﾗｲﾌﾞ " + root + " ");
    MainPlayer->SetDeviceType(dtCDAudio);
    MainPlayer->SetFileName(root);
  }

  AnsiString label, serial, maxName;
  if (!GetDiscVolumeInfo(Kind == 3 || Kind == 4 ? description : root, Kind, label, serial,
                         maxName)) {
    if (MainPlayer->DeviceID() != 0)
      MainPlayer->Close();
    CloseTitleForDisc();
    return false;
  }

  // Classes 2 to 4 are opened through a description. Classes 1 and 5 fall through to the audio
  // test, which 5 fails. A Quodisc counts as 3, like a virtual CD, when the program itself runs
  // from a CD.
  int labelClass;
  if (SameText(label, "Audio CD") || SameText(label, "AUDIOCDEX"))
    labelClass = 1;
  else if (SameText(label, "Quodisc"))
    labelClass = ExeOnCDROM() ? 3 : 2;
  else if (SameText(label, "VirtualCD"))
    labelClass = 3;
  else if (SameText(label, "RemoteDrive"))
    labelClass = 4;
  else
    labelClass = 5;

  AnsiString code;
  // A drive letter alone names the disc's root.
  const AnsiString discPath = Path.size() == 1 ? RootOf(drive) : IncludeTrailingBackslash(Path);
  if (labelClass >= 2 && labelClass <= 4) {
    if (labelClass == 2) {
      SetContentsTableDisc(StripBaseFolder(Path, RootOf(drive) + "VirtualCD"));
      code = OpenDiscDescription(2, mtQuodisc, discPath);
    } else {
      SetContentsTableDisc(Path);
      AnsiString folder;
      if (labelClass == 4)
        folder = ExtractFilePath(description);
      else if (Kind == 3)
        folder = GetVirtualCDPath(Path, drive);
      else
        folder = discPath;
      if (labelClass == 3) {
        ListDiscGuides(folder);
        LinksFolder = folder + "links\\";
        sbHowToUse->SetVisible(DiscGuides->Count() > 0);
        sbOpenLinkText->SetVisible(FileExists(LinksFolder + "index.html"));
        ArrangeDiscRowButtons();
      }
      code = OpenDiscDescription(labelClass, mtVirtualCD, folder);
    }
    if (lvCDTrack->Items()->Count() > 0)
      lvCDTrack->SetItemIndex(0);
    SetCurrentDisc(code);
    return true;
  }

  // An audio CD; any other disc cannot be read.
  if (!IsAudioCDLabel(label))
    return false;
  try {
    MainPlayer->SetShareable(false);
    MainPlayer->SetNotify(false);
    MainPlayer->ClearMedia();
    try {
      MainPlayer->Open();
    } catch (const std::exception&) {
      const int error = MainPlayer->Error();
      AnsiString text = Format("エラー: %D%S%S", {error, AnsiString("\r\n\r\n"),
                                                  AnsiString("プレーヤーが働けない状態です")});
      if (error == 291)
        text += "\r\n\r\n他のアプリケーションでＣＤが使われています";
      text += "\r\n\r\nＣＤトレイを自動で開閉します";
      MessageDlg(text, mtError, mbOKOnly());
      // The tray is opened, given two seconds and closed, then the open is tried once more. A
      // second failure goes to the outer handler, which reports it in the memo.
      CDROM_OpenClose(drive, true);
      Sleep(2000);
      CDROM_OpenClose(drive, false);
      MainPlayer->Open();
    }
    // A CD device opens in minutes, seconds and frames of the whole disc; the titles and the
    // track list count by track. Set before the open, the format would be lost to it, and the
    // player would report the disc's positions as milliseconds.
    MainPlayer->SetTimeFormat(tfTMSF);
    MainPlayer->SetMediaType(mtAudioCD);
    SetVolume(GetVolume());
    const int tracks = MainPlayer->Tracks();
    const AnsiString file = AnsiString(1, drive) + ":";
    int totalFrames = 0;
    for (int n = 1; n <= tracks; ++n) {
      const int msf = MainPlayer->TrackLength(n);
      // The length is packed with minutes in the low byte, then seconds, then frames. 0x000A1903
      // is 3 min 25 sec 10 frames, or 13500 + 1875 + 10 = 15385 frames at 75 per second.
      std::uint8_t m = msf & 0xFF, s = (msf >> 8) & 0xFF, f = (msf >> 16) & 0xFF;
      totalFrames += MsfToFrames(m, s, f);
      const int start = n;
      // In this format the track number takes the low byte and the time moves up by one: track 2
      // of that length ends at 0x0A190302. The start is the bare number, meaning time zero within
      // the track.
      const int end = n | (m << 8) | (s << 16) | (f << 24);
      CDTracks->Add(Format("%2D:%.2D", {int(m), int(s)}), "トラック " + IntToStr(n), "", "", start,
                    end, mtfTMSF, mtAudioCD, file, n);
      MainPlayer->AddMedia(file, (m << 8) | (s << 16) | (f << 24), 75, mtfTMSF);
      cbStartTra->Items()->AddObject(IntToStr(n), reinterpret_cast<void*>(std::intptr_t(n)));
      cbEndTra->Items()->AddObject(IntToStr(n), reinterpret_cast<void*>(std::intptr_t(n)));
    }
    // The list receives just a count and asks for its rows through OnData, so the tracks are
    // stored before it is set.
    lvCDTrack->Items()->SetCount(tracks);
    if (tracks > 0) {
      lvCDTrack->SetItemIndex(0);
      cbStartTra->SetItemIndex(0);
      // The range starts as the whole disc: with 12 tracks the end box selects index 11. The
      // handlers are then called directly so that they take up these values.
      cbEndTra->SetItemIndex(tracks - 1);
      if (cbStartTra->OnChange)
        cbStartTra->OnChange(cbStartTra);
      if (cbEndTra->OnChange)
        cbEndTra->OnChange(cbEndTra);
    }
    std::uint8_t m = 0, s = 0, f = 0;
    FramesToMsf(totalFrames, m, s, f);
    // Whole minutes can pass an hour: the display counts them on.
    const int minutes = totalFrames / (75 * 60);
    (void)m;
    mmDiscData->Lines()->Add(Format("Length = %Dmin %Dsec %Dframe", {minutes, int(s), int(f)}));
    AnsiString identity;
    if (!GetCDMediaId(*MainPlayer, identity))
      identity = "error";
    mmDiscData->Lines()->Add("MediaID = " + identity);
    // The disc's identity is its code, as the title history and the titles' disc folders use it.
    if (!DiscSerial.empty() && DiscSerial != identity)
      CloseTitleForDisc();
    if (identity != "error")
      SetCurrentDisc(identity);
    return true;
  } catch (const std::exception&) {
    TStrings* lines = mmDiscData->Lines();
    lines->Clear();
    lines->Add("CD が開けません");
    lines->Add("");
    lines->Add("この CD が他のアプリで開かれているときは");
    lines->Add("それを閉じてから再起動しましょう");
    return false;
  }
}

// On drive D, an empty name gives "D:\\VirtualCD", while "Work1" and "\\Work1" both give
// "D:\\VirtualCD\\Work1". A full path such as "E:\\X\\" is kept, less its last backslash. Drive C
// stands in when no drive is current.
AnsiString TForm1::DataDiscVirtualCDDir(const AnsiString& Name)
{
  const AnsiString base = RootOf(CurrentDrive ? CurrentDrive : 'C') + "VirtualCD";
  AnsiString result;
  if (Name.empty() || Name == "\\VirtualCD")
    result = base;
  else if (Name.size() >= 3 && Name.substr(1, 2) == ":\\")
    result = Name;
  else if (Name[0] == '\\')
    result = base + Name;
  else
    result = base + "\\" + Name;
  if (IsPathDelimiter(result, Length(result)))
    result.pop_back();
  return result;
}

AnsiString TForm1::DataDiscVirtualCDPath(const AnsiString& Name)
{
  // The folder comes without a trailing backslash, so exactly one is added here.
  return DataDiscVirtualCDDir(Name) + "\\";
}

// Stores full paths, so Folder must end with a backslash. ReadDisc shows the how-to button only if
// this list has entries.
void TForm1::ListDiscGuides(const AnsiString& Folder)
{
  DiscGuides->Clear();
  for (const AnsiString& name : ListFolder(Folder, "vcd*.html", 0))
    DiscGuides->Add(Folder + name);
}

void TForm1::SetContentsTableDisc(const AnsiString& Name)
{
  // The name is normalised before it is compared: "/Work/Sub/" becomes "Work\\Sub". The same
  // folder written another way therefore keeps its launcher.
  AnsiString folder = StringReplace(Name, "/", "\\", rfReplaceAll);
  while (!folder.empty() && folder.front() == '\\')
    folder.erase(0, 1);
  while (IsPathDelimiter(folder, Length(folder)))
    folder.pop_back();
  // Another disc has other contents: its launcher is built anew at the next showing.
  if (!SameText(folder, DiscFolder) && Hook)
    Hook->Launcher.reset();
  // Stored last, since the test above needs the previous folder.
  DiscFolder = folder;
}

void TForm1::acCDTitleExecute(TObject*)
{
  // The title is stored under the disc's serial, so without one there is nothing to name.
  if (DiscSerial.empty())
    return;
  AnsiString title = DiscCaption;
  RequestImeMode(this, imOpen);
  // An empty title is asked for again; only Cancel leaves without one, and the old caption then
  // stays. Both ways out close the input method opened above.
  for (;;) {
    if (!InputQuery("Orva： ", "このＣＤにタイトルをつけてください", title)) {
      RequestImeMode(this, imClose);
      return;
    }
    if (!title.empty())
      break;
    ShowMessage("ＣＤタイトルは必ずつけてください");
  }
  const AnsiString folder = DiscTitlesFolder(ExeDir(), DiscSerial);
  // Without a folder the title is not written to the file, but it still becomes the caption.
  if (!folder.empty()) {
    ForceDirectories(folder);
    TIniFile ini(folder + "PlayCDs.ini");
    ini.WriteString(DiscSerial, "Title", title);
  }
  SetDiscCaption(title);
  RequestImeMode(this, imClose);
}
