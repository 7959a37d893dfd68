// TForm1: finding the disc of a title by its code, checking a history entry's disc, removing
// the open virtual CD and the per-disc exercise settings.
#include "mainwindow/PlayU.h"

#include "mainwindow/discmenu/DiscMenu.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayTitles.h"

#include <cstdint>

namespace {

int StateOfEntry(TComboBox* drives, int index)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(drives->Items()->Objects(index)));
}

char LetterOfEntry(TComboBox* drives, int index)
{
  const AnsiString text = drives->Items()->Strings(index);
  return text.empty() ? 0 : text[0];
}

// The first VolSerialNum value of a title file; "" when the file cannot be read or has none.
AnsiString TitleDiscCode(const AnsiString& Path)
{
  TStringList lines;
  if (!LoadCompressedLines(Path, lines))
    return AnsiString();
  for (int i = 0; i < lines.Count(); ++i) {
    const AnsiString line = lines[i];
    if (line.compare(0, 13, "VolSerialNum=") == 0)
      return line.substr(13);
  }
  return AnsiString();
}

// The folder of a found vcd.ini relative to the searched folder, with "/" between the levels.
AnsiString FoundDiscName(const AnsiString& Ini, const AnsiString& Searched)
{
  AnsiString folder = ExcludeTrailingBackslash(ExtractFilePath(Ini));
  const AnsiString base = ExcludeTrailingBackslash(Searched);
  if (folder.size() >= base.size() && SameText(folder.substr(0, base.size()), base))
    folder = folder.substr(base.size());
  while (!folder.empty() && folder[0] == '\\')
    folder.erase(0, 1);
  return StringReplace(folder, "\\", "/", rfReplaceAll);
}

}  // namespace

int DriveStateOfText(const AnsiString& Text)
{
  for (int i = 0; i < 5; ++i)
    if (Text == DriveStateLabels[static_cast<std::size_t>(i)])
      return i;
  return 5;
}

int TForm1::FindDriveEntryOfState(int State)
{
  const int selected = cbCDDrives->ItemIndex();
  if (selected >= 0 && StateOfEntry(cbCDDrives, selected) == State)
    return selected;
  for (int i = 0; i < cbCDDrives->Items()->Count(); ++i)
    if (StateOfEntry(cbCDDrives, i) == State)
      return i;
  return -1;
}

bool TForm1::OpenTitleFileOnItsDisc(const AnsiString& Path)
{
  if (!FileExists(Path))
    return false;
  const AnsiString code = TitleDiscCode(Path);
  if (code.empty())
    return false;

  TStrings* drives = cbCDDrives->Items();
  if (drives->Count() == 0) {
    TProgressForm* progress = nullptr;
    ShowProgress(progress, "システムを読み込み中", 100, false, this);
    const unsigned start = GetTickCount();
    while (drives->Count() == 0 && GetTickCount() - start < 10000) {
      StepProgressBar(progress);
      Application->ProcessMessages();
      WaitForEvents(100);
    }
    CloseProgress(progress);
  }

  const AnsiString exe = ExeDir();
  TTitleCardItem entry;
  AnsiString programState;
  int foundEntry = -1;
  // The program's own virtual CDs are searched first, as every virtual-CD entry of the list
  // names them; a virtual CD on another drive (a USB stick) lies in its own player folder.
  for (int pass = 0; pass < 2 && foundEntry < 0; ++pass) {
    for (int i = 0; i < drives->Count() && foundEntry < 0; ++i) {
      const int state = StateOfEntry(cbCDDrives, i);
      const char letter = LetterOfEntry(cbCDDrives, i);
      const AnsiString text = DriveStateLabels[static_cast<std::size_t>(state)];
      const bool ownDrive = !exe.empty() && letter == exe[0];
      if (pass == 0 && ownDrive)
        programState = text;
      AnsiString folder;
      if (pass == 0 && state == dsQuodisc)
        folder = AnsiString(1, letter) + ":\\VirtualCD\\";
      else if (pass == 0 && state == dsVirtualCD)
        folder = exe + "vcd\\";
      else if (pass == 1 && state == dsVirtualCD && !ownDrive)
        folder = AnsiString(1, letter) + ":\\orva\\player\\vcd\\";
      if (folder.empty())
        continue;
      const AnsiString ini = FindVirtualCDByCode(code, folder);
      if (ini.empty())
        continue;
      entry.CDName = FoundDiscName(ini, folder);
      entry.DriveState = text;
      foundEntry = pass == 1 ? i : -1;
      if (pass == 0)
        break;
    }
    if (!entry.DriveState.empty())
      break;
  }
  if (entry.DriveState.empty())
    entry.DriveState = programState;
  // A disc found on another drive is opened there: that drive becomes the selected one.
  if (foundEntry >= 0) {
    const char letter = LetterOfEntry(cbCDDrives, foundEntry);
    if (letter != CurrentDrive) {
      const bool reopen = ReopenLastTitle;
      ReopenLastTitle = false;
      cbCDDrives->SetItemIndex(foundEntry);
      SelectDrive(letter);
      ReopenLastTitle = reopen;
    }
  }
  entry.VolSerialNum = code;
  entry.TitleFile = Path;
  return OpenHistoryTitle(entry);
}

bool TForm1::CheckHistoryEntryDisc(const TTitleCardItem& Entry, bool Show, int& Kind,
                                   int& DriveIndex)
{
  Kind = 0;
  DriveIndex = -1;
  const int state = DriveStateOfText(Entry.DriveState);
  if (state != dsAudioCD && state != dsQuodisc && state != dsVirtualCD) {
    if (Show)
      ShowMessage("メディアのタイプが不正です\r\n\r\n");
    return false;
  }
  DriveIndex = FindDriveEntryOfState(state);
  if (DriveIndex < 0) {
    if (Show)
      ShowMessage("このタイプのドライブは見つかりません\r\n\r\n");
    return false;
  }
  if (StateOfEntry(cbCDDrives, DriveIndex) != state) {
    if (Show)
      ShowMessage("このタイプはドライブと一致しません\r\n\r\n");
    return false;
  }
  const AnsiString name = StringReplace(Entry.CDName, "/", "\\", rfReplaceAll);
  // The disc is looked for on the drive of the entry found, not on the current one.
  const char letter = LetterOfEntry(cbCDDrives, DriveIndex);
  bool present;
  if (state == dsVirtualCD) {
    present = DirectoryExists(GetVirtualCDDir(name, letter));
  } else {
    const char current = CurrentDrive;
    CurrentDrive = letter;
    present = DirectoryExists(DataDiscVirtualCDDir(name));
    CurrentDrive = current;
  }
  if (!present) {
    if (Show)
      ShowMessage("この VCD はありません\r\n\r\n" +
                  StringReplace(Entry.CDName, "\\", "/", rfReplaceAll));
    return false;
  }
  Kind = state == dsVirtualCD ? 3 : 5;
  return true;
}

void TForm1::acUninstallVCDExecute(TObject*)
{
  if (DiscSerial.empty() || SelectedDriveState() != dsVirtualCD || !Windows)
    return;
  // The disc's titles and media go with it: the user is asked first, as the CD viewer asks.
  if (MyMessageDlg(DiscFolder + "\r\n\r\n" + "をアンイストールしますか？" + "\r\n\r\n\r\n" +
                       "タイトルやウェーブファイルも削除されます",
                   mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  const AnsiString folder = DiscFolder;
  {
    THourGlass hourGlass;
    std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
    // Cancel at the save question keeps the disc open as it was; Cancel at the media list keeps
    // the disc whole, read again.
    if (filter && !filter->UninstallVirtualDiscs(GetVirtualCDDir(folder, CurrentDrive))) {
      if (DiscSerial.empty())
        GetVirtualCDDataExecute(folder, false);
      return;
    }
  }
  // The drive's root names no description: the reading fails and no disc stays open.
  GetVirtualCDDataExecute(AnsiString(1, CurrentDrive) + ":\\", false);
}

void TForm1::miVCDInitialsClick(TObject*)
{
  const bool wasShown = pnControl->Visible() && pcControl->ActivePage() == tsVCDInitials;
  SetPanelLayout(0);
  if (DataState & dstDiscRead)
    pnMainCD->SetVisible(true);
  if (wasShown)
    return;
  pcControl->SetActivePage(tsVCDInitials);
  SetPanelLayout(PanelLayout | 1);
  tsVCDInitialsShow(tsVCDInitials);
}

void TForm1::tsVCDInitialsShow(TObject*)
{
  pnControl->SetHeight(185);
  rgVCDTrainingOrder->SetItemIndex(DiscTrainingOrder);
  rgVCDReadingDefMode->SetItemIndex(DiscReadingDefMode);
  rgVCDGameLevel->SetItemIndex(DiscGameLevel);
}

void TForm1::Button18Click(TObject*)
{
  const AnsiString ini = GetVirtualCDPath(DiscFolder, CurrentDrive) + "vcd.ini";
  if (!FileExists(ini))
    return;
  DiscTrainingOrder = rgVCDTrainingOrder->ItemIndex();
  DiscReadingDefMode = rgVCDReadingDefMode->ItemIndex();
  DiscGameLevel = rgVCDGameLevel->ItemIndex();
  TDataFile* file = new TDataFile(ini);
  file->WriteString("initials", "ReadingDefMode", IntToStr(DiscReadingDefMode));
  file->WriteString("initials", "TrainingOrder", IntToStr(DiscTrainingOrder));
  file->WriteString("initials", "VCDGameLevel", IntToStr(DiscGameLevel));
  file->SaveAndFree();
}
