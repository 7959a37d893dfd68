// TForm1: the drive poll, which notices media coming and going, and the CD tray.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDiscs.h"

#include <cstdint>

namespace {

// Watches the drives listed in cbCDDrives and works the CD tray. On each timer tick the poll
// compares the state kept with every entry against what the drive now answers, then opens, closes
// or drops titles and entries to match, and last adds ready drives that have no entry. The eject
// command reads the same list and picks opening or closing from the selected drive's state and the
// player. Both run the message loop midway, so list indexes and Closing must be checked again
// after each such point.
constexpr unsigned short kDiscBits =
    dstDiscRead | dstTitleOpen | dstCDPageMayStay | dstVirtualTracks | dstPlayOrderFilled;

AnsiString RootOf(char letter)
{
  return AnsiString(1, letter) + ":\\";
}

// Takes upper case only, so callers raise the letter first. An unset CurrentDrive of 0 fails the
// test too.
bool IsDriveLetter(char c)
{
  return c >= 'A' && c <= 'Z';
}

// Matches on the first character alone, ignoring case: 'd' finds an entry that begins with "D".
// Empty entries are skipped, and -1 means the letter is not listed.
int IndexOfLetter(TComboBox* combo, char letter)
{
  for (int i = 0; i < combo->Items()->Count(); ++i) {
    const AnsiString text = combo->Items()->Strings(i);
    if (!text.empty() && UpperCase(text.substr(0, 1)) == UpperCase(AnsiString(1, letter)))
      return i;
  }
  return -1;
}

// Deletes an entry without opening a drive through the combo's change event.
void DeleteEntry(TComboBox* combo, int index, bool clearSelection)
{
  TNotifyEvent saved = combo->OnChange;
  combo->OnChange = nullptr;
  combo->Items()->Delete(index);
  if (clearSelection)
    combo->SetItemIndex(-1);
  combo->OnChange = saved;
}

}  // namespace

// What counts as present depends on the drive type. A network drive must hold landrive.ini at its
// root, a CD drive must give a volume label, and other types must merely be ready.
bool TForm1::CDIsThere(char Letter)
{
  const AnsiString root = RootOf(Letter);
  switch (GetDriveType(root)) {
  case DRIVE_REMOTE:
    return FileExists(root + "landrive.ini");
  case DRIVE_CDROM: {
    AnsiString label;
    return GetCDVolumeLabel(root, label);
  }
  default:
    return IsDriveReady(root, true);
  }
}

void TForm1::tmCDIsThereTimer(TObject*)
{
  // The timer stays off during the poll, because ProcessMessages and the message boxes below would
  // otherwise let a second poll start inside this one.
  tmCDIsThere->SetEnabled(false);
  try {
    TStringList ready;
    ListReadyDrives(&ready, false);
    // No drive is probed during playing or recording. This return skips the end of the method, so
    // the timer is started again here.
    if (MainPlayer->DeviceID() != 0) {
      const TMPModes mode = MainPlayer->Mode();
      if (mode == mpPlaying || mode == mpRecording) {
        tmCDIsThere->SetEnabled(!Closing);
        return;
      }
    }
    // Runs from the end, so that deleting an entry does not shift those still to be visited.
    for (int i = cbCDDrives->Items()->Count() - 1; i >= 0; --i) {
      if (i >= cbCDDrives->Items()->Count())
        continue;
      const AnsiString text = cbCDDrives->Items()->Strings(i);
      if (text.empty())
        continue;
      const char letter = text[0];
      // The drive's state is stored as an integer in the entry's object pointer.
      const int state =
          static_cast<int>(reinterpret_cast<std::intptr_t>(cbCDDrives->Items()->Objects(i)));
      Application->ProcessMessages();
      // The window may have closed, or the list changed, while messages ran.
      if (Closing)
        return;
      // The index i may be stale after the messages, so the entry is found again by its letter.
      const int index = IndexOfLetter(cbCDDrives, letter);
      if (index < 0)
        continue;
      const bool current = UpperCase(AnsiString(1, letter)) ==
                           UpperCase(AnsiString(1, CurrentDrive ? CurrentDrive : ' '));
      if (CDIsThere(letter)) {
        // Media in an entry marked dsNone has just arrived. An entry with another state was
        // handled earlier and is left alone.
        if (state == dsNone) {
          SetAudioCDDataExecute(letter);
          // The new disc is selected only if the selected drive holds none of these four kinds, so
          // an arrival does not push aside one already chosen.
          const int selected = SelectedDriveState();
          if (selected != dsAudioCD && selected != dsQuodisc && selected != dsVirtualCD &&
              selected != dsLAN)
            SelectDrive(letter);
        }
        continue;
      }
      switch (state) {
      case dsNone:
      case dsLAN:
        // An empty drive keeps its entry; only a letter that no longer exists is dropped.
        if (GetDriveType(RootOf(letter)) != DRIVE_NO_ROOT_DIR)
          break;
        if (current) {
          ShowMessage("LAN が切断されました");
          // An edited title stays open on Cancel, so that it can still be saved elsewhere.
          if (CloseTitleForDisc())
            SetDataState(DataState & ~kDiscBits);
        }
        DeleteEntry(cbCDDrives, IndexOfLetter(cbCDDrives, letter), current);
        break;
      case dsVirtualCD:
        if (current) {
          ShowMessage(
              Format("開いていたドライブ < %S > が取り外されました", {AnsiString(1, letter)}));
          SelectDrive(0);
        }
        // The message box and SelectDrive may have changed the list, hence the fresh lookup.
        if (IndexOfLetter(cbCDDrives, letter) >= 0)
          DeleteEntry(cbCDDrives, IndexOfLetter(cbCDDrives, letter), current);
        break;
      default:
        SetAudioCDDataExecute(letter);
        // The titles of an audio CD lie on the hard disk: an edited one is kept on Cancel, and
        // the drive, now listed as empty, is not asked about again.
        if (current && CloseTitleForDisc()) {
          GetAudioCDDataExecute(letter, true);
          SetDataState(DataState & ~kDiscBits);
        }
        break;
      }
    }
    // Ready drives without an entry are offered to ClassifyDrive. The list is sorted only if it
    // accepts one, with OnChange detached as in DeleteEntry.
    for (int i = 0; i < ready.Count(); ++i) {
      const AnsiString root = ready[i];
      if (root.empty() || IndexOfLetter(cbCDDrives, root[0]) >= 0)
        continue;
      const char letter = UpperCase(root.substr(0, 1))[0];
      if (ClassifyDrive(letter)) {
        TNotifyEvent saved = cbCDDrives->OnChange;
        cbCDDrives->OnChange = nullptr;
        cbCDDrives->SetSorted(true);
        cbCDDrives->OnChange = saved;
      }
    }
  } catch (const std::exception&) {
    // The next poll tries again.
  }
  // Reached after a caught exception as well, so one failed poll does not end the polling.
  if (!Closing)
    tmCDIsThere->SetEnabled(true);
}

void TForm1::acEjectExecute(TObject*)
{
  if (EjectBusy)
    return;
  EjectBusy = true;
  // Clears the flag on every way out, exceptions included. It is created after the busy test, so a
  // nested call that returns early leaves the outer call's flag set.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{EjectBusy};

  Application->ProcessMessages();
  const AnsiString text = Trim(cbCDDrives->Text());
  if (text.empty() || GetDriveType(RootOf(text[0])) != DRIVE_CDROM)
    return;
  const char letter = text[0];
  if (MainPlayer->DeviceID() != 0) {
    switch (SelectedDriveState()) {
    case dsNone:
      CDROM_Insert(letter);
      break;
    case dsQuodisc:
      StopPlay();
      CDROM_OpenClose(CurrentDrive, true);
      break;
    case dsAudioCD:
      StopPlay();
      [[fallthrough]];
    default:
      // The player lets the disc go before the tray opens.
      MainPlayer->Close();
      CDROM_OpenClose(letter, true);
      break;
    }
  } else {
    // With no current drive, the one shown in the combo is selected first, so that
    // SelectedDriveState speaks of it.
    if (!IsDriveLetter(CurrentDrive) && cbCDDrives->Items()->Count() > 0)
      SelectDrive(letter);
    switch (SelectedDriveState()) {
    case dsAudioCD:
    case dsQuodisc:
    case dsOtherCD:
      // A readable disc means the tray is shut, so it opens; otherwise it closes.
      CDROM_OpenClose(letter, CDIsThere(letter));
      break;
    case dsNone: {
      // An empty drive does not tell whether its tray is open, so DoorToggle alternates: true
      // opens now, and the next call closes.
      const bool open = DoorToggle;
      CDROM_OpenClose(letter, open);
      DoorToggle = !DoorToggle;
      if (!open)
        lbTelop->SetCaption("ＣＤを検出中");
      break;
    }
    default:
      break;
    }
  }
  Application->ProcessMessages();
}

void TForm1::CDROM_OpenClose(char Letter, bool Open)
{
  Letter = UpperCase(AnsiString(1, Letter))[0];
  if (!IsDriveLetter(Letter))
    return;
  Application->ProcessMessages();
  const bool done = Open ? EjectMedia(Letter) : CloseTray(Letter);
  Application->ProcessMessages();
  if (!done)
    ShowMessage("デバイスエラーです\r\n\r\nCDドライブを一度手動で開閉してください");
}

void TForm1::CDROM_Insert(char Letter)
{
  Letter = UpperCase(AnsiString(1, Letter))[0];
  if (!IsDriveLetter(Letter))
    return;
  Application->ProcessMessages();
  const bool done = CloseTray(Letter);
  Application->ProcessMessages();
  if (!done)
    ShowMessage("デバイスエラーです\r\nCDドライブを一度手動で開閉してください");
}

// Tells two failures apart: a letter with no drive behind it, and a drive that did not eject.
void TForm1::CDROM_Eject(char Letter)
{
  Letter = UpperCase(AnsiString(1, Letter))[0];
  if (!IsDriveLetter(Letter))
    return;
  // The disk driver's eject and the media layer's are the same here.
  if (GetDriveType(RootOf(Letter)) == DRIVE_NO_ROOT_DIR)
    ShowMessage("Open Error!");
  else if (!EjectMedia(Letter))
    ShowMessage("Eject Error!");
}
