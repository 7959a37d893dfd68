// TForm1: renaming, deleting and collecting titles; the history of titles and reopening.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayTitles.h"
#include "titledata/title/dlgTitle.h"

#include <cstdint>
#include <memory>

namespace {

const char* const kStateNames[] = {"  No Disk", "--Audio CD--", "--Quodisc--", "--Virtual CD--",
                                   "[LAN]"};

int DriveEntryOfState(TComboBox* drives, int state)
{
  const auto stateOf = [drives](int i) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(drives->Items()->Objects(i)));
  };
  const int selected = drives->ItemIndex();
  if (selected >= 0 && stateOf(selected) == state)
    return selected;
  for (int i = 0; i < drives->Items()->Count(); ++i)
    if (stateOf(i) == state)
      return i;
  return -1;
}

int KindOfStateName(const AnsiString& name)
{
  for (int i = 0; i < 5; ++i)
    if (name == kStateNames[i])
      return i;
  return 5;
}

}  // namespace

bool TForm1::EditTitleName(AnsiString& Name, const AnsiString& FileName, const AnsiString& Code)
{
  static bool imeWasOpen = false;
  TOwnedPtr<TdlgTitle> dlg(NewForm<TdlgTitle>(this));
  dlg->ImeOpen = imeWasOpen;
  dlg->TitleName = Name;
  dlg->TitleFile = FileName;
  dlg->DiscSerial = Code;
  const bool ok = dlg->ShowModal() == mrOk;
  if (ok) {
    Name = dlg->TitleName;
    if (SameText(FileName, TitleFileName))
      SetTitleName(Name);
  }
  imeWasOpen = dlg->ImeOpen;
  return ok;
}

void TForm1::acFileTitleExecute(TObject*)
{
  AnsiString name =
      TitleName.empty() ? ChangeFileExt(ExtractFileName(TitleFileName), "") : TitleName;
  if (!EditTitleName(name, TitleFileName, DiscSerial))
    return;
  // The title list names the file by its new title too.
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* item = lvTitles->Items()->Item(i);
    if (item->SubItems()->Count() > 3 &&
        SameFileName(TitleListFolder + item->SubItems()->Strings(3), TitleFileName))
      item->SetCaption(name);
  }
}

void TForm1::CollectSelectedTitles()
{
  SelectedTitles->Clear();
  if (clbSelTitles->Visible() && clbSelTitles->Items()->Count() > 0) {
    for (int i = 0; i < clbSelTitles->Items()->Count(); ++i)
      if (clbSelTitles->Checked(i))
        SelectedTitles->AddObject(clbSelTitles->Items()->Strings(i),
                                  reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)));
    return;
  }
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* item = lvTitles->Items()->Item(i);
    if (item->Selected())
      SelectedTitles->AddObject(TitleListFolder + item->SubItems()->Strings(3),
                                reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
  }
}

void TForm1::acDeleteTitleExecute(TObject*)
{
  CollectSelectedTitles();
  if (MyMessageDlg("タイトルを削除します、よろしいか？", mtCustom, mbYesNo()) != mrYes)
    return;
  if (IsTitleModified() || WaveModified) {
    const int answer =
        MyMessageDlg("編集中のタイトルを 保存しますか？", mtWarning, mbYesNoCancel());
    if (answer == mrCancel)
      return;
    if (answer == mrYes)
      acFileOverWriteExecute(acFileOverWrite);
  }
  acFileCloseExecute(acFileClose);
  // The close asks about edits still unsaved (いいえ above, or an overwrite that failed): Cancel
  // there keeps the title open with its edits, and its file stays with it, so nothing is deleted.
  if (!TitleFileName.empty())
    return;
  for (int i = 0; i < SelectedTitles->Count(); ++i)
    DeleteFileForce(SelectedTitles->Strings(i));
  if (SelectedTitles->Count() > 0) {
    const AnsiString folder = TitleListFolder;
    TitleListFolder.clear();
    LoadTitleList(folder);
  }
  acOpenMokujiExecute(acOpenMokuji);
}

void TForm1::acDeleteExecute(TObject*)
{
  const bool home = SameText(ExcludeTrailingBackslash(TitleListFolder), DiscTitleDir);
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* item = lvTitles->Items()->Item(i);
    if (!item->Selected())
      continue;
    const int at = RecentTitles->IndexOf(
        ExtractPlayerRelativePath(TitleListFolder + item->SubItems()->Strings(3)));
    if (at >= 0)
      RecentTitles->Delete(at);
    item->SetImageIndex(home ? 56 : 54);
  }
}

AnsiString DiscCodeOfHistoryEntry(int Kind, const AnsiString& DiscName, TForm1& Form, char Drive)
{
  AnsiString folder;
  if (Kind == 2)
    folder = AnsiString(1, Form.CurrentDrive) + ":\\VirtualCD\\" + DiscName;
  else if (Kind == 3)
    // The virtual CDs of the program's own drive lie in its folder "vcd", elsewhere in the
    // drive's player folder: the drive that holds the disc decides.
    folder = Form.GetVirtualCDDir(DiscName, Drive ? Drive : Form.CurrentDrive);
  else if (Kind == 1 && SameText(DiscName, AnsiString(1, Form.CurrentDrive) + ":\\"))
    return Form.DiscSerial;  // the disc in the drive is the open one
  else
    return "error";
  const AnsiString ini = IncludeTrailingBackslash(folder) + "vcd.ini";
  if (!FileExists(ini))
    return "error";
  TDataFile file(ini);
  file.NoSave = true;
  return file.ReadString("system", "code", "error");
}

bool TForm1::CheckHistoryTitle(const TTitleCardItem& Entry, bool Report, int& TitleKind,
                               int& DriveIndex)
{
  TitleKind = 0;
  DriveIndex = -1;
  const int kind = KindOfStateName(Entry.DriveState);
  // The drive that holds discs of the entry's kind: the selected one, else the first listed;
  // without one the current drive serves when it is of that kind.
  if (kind >= 1 && kind <= 3)
    DriveIndex = DriveEntryOfState(cbCDDrives, kind);
  if (kind < 1 || kind > 3 || (DriveIndex < 0 && kind != CurrentDriveState)) {
    if (Report)
      MyMessageDlg("このタイプはドライブと一致しません\r\n\r\n", mtWarning, mbOKOnly());
    return false;
  }
  // Entries name the folders of a virtual CD with "/" between them.
  AnsiString disc = StringReplace(Entry.CDName, "/", "\\", rfReplaceAll);
  while (!disc.empty() && disc[0] == '\\' && kind != 1)
    disc.erase(0, 1);
  const AnsiString entryText = DriveIndex >= 0 ? cbCDDrives->Items()->Strings(DriveIndex) : "";
  // A virtual CD that is no longer on its drive is named as missing, not as another disc.
  // (Audio CDs and data discs are named by their drive or folder and found by their code below.)
  if (kind == dsVirtualCD &&
      !DirectoryExists(GetVirtualCDDir(disc, entryText.empty() ? CurrentDrive : entryText[0]))) {
    if (Report)
      ShowMessage("この VCD はありません\r\n\r\n" +
                  StringReplace(Entry.CDName, "\\", "/", rfReplaceAll));
    return false;
  }
  const AnsiString code =
      DiscCodeOfHistoryEntry(kind, disc, *this, entryText.empty() ? 0 : entryText[0]);
  if (code != Entry.VolSerialNum) {
    if (Report)
      MyMessageDlg("このタイトルはＣＤ番号が一致しないので開けません\r\n\r\n" + Entry.CDName,
                   mtWarning, mbOKOnly());
    return false;
  }
  const AnsiString file = ExpandPlayerRelativePath(Entry.TitleFile);
  if (!FileExists(file)) {
    if (Report)
      MyMessageDlg("このタイトルが存在しないので開けません\r\n\r\n" + file, mtWarning, mbOKOnly());
    return false;
  }
  TitleKind = kind == 3 ? 3 : 5;
  return true;
}

bool TForm1::IsHistoryTitleAvailable(const TTitleCardItem& Entry)
{
  int kind, drive;
  return CheckHistoryTitle(Entry, false, kind, drive);
}

bool TForm1::OpenHistoryTitle(const TTitleCardItem& Entry)
{
  // Chosen while another title is still being opened (its boxes let the input in): refused, so
  // that neither open is left half done.
  if (TitleOpenBusy())
    return false;
  TitleOpening opening(*this);
  acFileCloseExecute(acFileClose);
  if (IsTitleModified())
    return false;
  int kind, drive;
  if (!CheckHistoryTitle(Entry, true, kind, drive))
    return false;
  const int state = KindOfStateName(Entry.DriveState);
  // The entry's drive becomes current without reopening a title of its own, then its disc is read.
  const bool reopen = ReopenLastTitle;
  ReopenLastTitle = false;
  if (drive >= 0) {
    const AnsiString text = cbCDDrives->Items()->Strings(drive);
    if (!text.empty() && text[0] != CurrentDrive) {
      cbCDDrives->SetItemIndex(drive);
      SelectDrive(text[0]);
    }
  }
  AnsiString disc = StringReplace(Entry.CDName, "/", "\\", rfReplaceAll);
  while (!disc.empty() && disc[0] == '\\' && state != 1)
    disc.erase(0, 1);
  switch (state) {
  case 1:
    GetAudioCDDataExecute(CurrentDrive, false);
    break;
  case 2:
    GetCDDataExecute(DataDiscVirtualCDPath(ExtractFileName(ExcludeTrailingBackslash(disc))), 5,
                     false);
    break;
  default:
    GetVirtualCDDataExecute(disc, false);
    break;
  }
  ReopenLastTitle = reopen;
  if (DiscSerial.empty())
    return false;
  if (!CloseTitleForDisc())
    return false;
  const AnsiString file = ExpandPlayerRelativePath(Entry.TitleFile);
  if (Monitor)
    Monitor->SwitchTitle(file);
  LoadTitleList(ExtractFilePath(TitleFileName.empty() ? file : TitleFileName));
  BuildFolderTree();
  return true;
}
