// TForm1: installing the virtual CDs of a Quodisc on the hard disk.
#include "mainwindow/PlayU.h"

#include "mainwindow/discmenu/DiscCopies.h"
#include "mainwindow/discmenu/DiscMenu.h"

#include "foundation/data/Consts.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFFolders.h"

#include <cstdint>

// Copies the virtual CDs of the selected Quodisc to the hard disk that holds the program. The
// checks and questions come first, so a refusal or a cancelled dialog leaves the disk untouched.
// The disc folders then go to a new folder under the virtual CD directory and the media to a
// stamped folder under the program's "media"; after that the copied descriptions and links are
// rewritten to fit their new place. Finally the drive box is switched to the virtual CDs.
void TForm1::acMediaToVCDExecute(TObject*)
{
  if (SelectedDriveState() != dsQuodisc) {
    ShowMessage("目的の Quodisc をドライブに入れて、それを選択してください");
    return;
  }
  const AnsiString exe = ExeDir();
  // The target is the program's own drive, because the media folder is made below the program
  // folder.
  const char target = exe.empty() ? 'C' : exe[0];
  if (GetDriveType(AnsiString(1, target) + ":\\") != DRIVE_FIXED) {
    ShowMessage(
        "現在のドライブ < " + AnsiString(1, target) +
        ": > にはインストールできません\r\n\r\nインストールできるのはハードディスクだけです");
    return;
  }
  // The drive letter is the first character of the box's text; with an empty box the current drive
  // is used.
  const AnsiString selected = Trim(cbCDDrives->Text());
  const char source = selected.empty() ? CurrentDrive : selected[0];
  const AnsiString root = AnsiString(1, source) + ":\\";
  const AnsiString base = root + "VirtualCD";
  if (!DirectoryExists(base)) {
    ShowMessage("VirtualCD がありません。この Quodisc はハードディスクにインストールできません");
    return;
  }
  TStringList discs;
  CollectVCDFolders(base, &discs);
  if (discs.Count() == 0) {
    ShowMessage("vcd がありません。この Quodisc はハードディスクにインストールできません");
    return;
  }
  // The user may keep the open title, and then the install stops here.
  if (!CloseTitleForDisc()) {
    ShowMessage("開いているタイトルを閉じてください");
    return;
  }
  const AnsiString gap = "\r\n\r\n";
  if (MessageDlg("Quodisc を ハードディスクにインストールします" + gap +
                     "詳しくは電子マニュアルの「CD/タイトル」にある「クオディスクをハードディスクに"
                     "インストールする」欄をご覧ください" +
                     gap + Format("元  < %S: >", {AnsiString(1, source)}) + gap +
                     Format("先  < %S: >", {AnsiString(1, target)}) + gap +
                     "環境によっては多少時間がかかります" + gap + "はじめますか？",
                 mtCustom, mbYesNo()) != mrYes)
    return;

  const bool several = discs.Count() > 1;
  const AnsiString first = ExtractFileName(ExcludeTrailingBackslash(discs[0]));
  // A single disc offers its folder name as the default, a set the title read from the disc's
  // root.
  AnsiString name = several ? ReadDiscSetTitle(root, first) : first;
  AnsiString dest;
  for (;;) {
    // The query edits name in place, so after a refused name the user goes on from what was typed
    // last.
    if (!InputQuery("プレーヤーオルバ", "仮想ＣＤの名前を入力してください", name))
      return;
    if (!IsValidFileName(name, true))
      continue;
    dest = GetVirtualCDDir("", target) + "\\" + name;
    // The folder must be new: a failed install deletes it whole, which must not take an earlier
    // disc along.
    if (DirectoryExists(dest)) {
      ShowMessage(Format("< %S > は、既に使われています、変えてください", {name}));
      continue;
    }
    break;
  }

  double freeBytes = 0;
  if (!ProbeFreeSpace(AnsiString(1, target) + ":\\", freeBytes)) {
    ShowMessage("GetDiskFreeInfo() Error");
    return;
  }
  const double size = GetFolderSize(base);
  if (freeBytes < size) {
    ShowMessage("容量が不足しています。インストールできません");
    return;
  }
  // With 600 MB to copy, 500 MB free is refused above, 1000 MB asks here and 1200 MB goes on
  // without a question.
  if (freeBytes < 2 * size && MessageDlg("容量がぎりぎりです。かまわずインストールしますか？",
                                         mtConfirmation, mbYesNo()) == mrNo)
    return;

  // The media folder is this disc's alone: another install's folder is never shared, nor removed
  // when this one fails, so a stamp that is taken already is drawn again.
  AnsiString stamp = MakeMediaStamp(base);
  for (int tries = 0; tries < 1000 && DirectoryExists(exe + "media\\" + stamp); ++tries)
    stamp = MakeMediaStamp(base);
  // The copying needs the full path, while the descriptions are given the part relative to the
  // program folder.
  const AnsiString mediaStored = "media\\" + stamp;
  const AnsiString media = exe + mediaStored;
  TStringList installed;
  {
    // The braces end the hourglass object's life with the copying, before the messages below are
    // shown.
    THourGlass hourGlass;
    ForceDirectories(dest);
    if (several)
      CopySubFoldersByShell(this, base, dest);
    else
      CopyFolderContents(discs[0], dest, true, true);
    ForceDirectories(media);
    ShellCopyFolderFiles(this, base, media);
    // Success is judged by the virtual CDs found in the target; with none there, both new folders
    // are removed again.
    CollectVCDFolders(dest, &installed);
    if (installed.Count() == 0) {
      DeleteFolderTree(media);
      DeleteFolderTree(dest);
    }
  }
  if (installed.Count() == 0) {
    ShowMessage("ハードディスクへのインストールに失敗しました");
    return;
  }
  for (int i = 0; i < installed.Count(); ++i)
    RewriteInstalledVCDIni(installed[i], mediaStored);
  if (DirectoryExists(root + "links"))
    CopyFolderInto(root + "links", dest, true, true);
  RewriteLinkFiles(dest + "\\links", name, several, this);
  // An index page that came with the disc is kept; a virtual CD without one gets the redirect
  // page. The entries of installed end in a backslash, as the joining here relies on.
  for (int i = 0; i < installed.Count(); ++i) {
    const AnsiString links = installed[i] + "links\\";
    if (FileExists(links + "index.html"))
      continue;
    ForceDirectories(links);
    TStringList page;
    page.Add(LinksRedirectPage);
    page.SaveToFile(links + "index.html");
  }
  ResetAttributes(dest, this);

  AnsiString report =
      several ? Format("< %S > はじめ %D 本", {first, discs.Count()}) : Format("< %S > ", {first});
  ShowMessage(report + "をインストールしました\r\n\r\n" +
              "------- * ------- * ------- * ------- * -------" + "\r\n\r\n" +
              "ＶＣＤの場所を変更するには「ＣＤビューアー」を利用します");
  const int entry = FindDriveEntryOfState(dsVirtualCD);
  if (entry >= 0) {
    // The change handler is called by hand after the selection is set, so that the switch takes
    // effect.
    cbCDDrives->SetItemIndex(entry);
    cbCDDrivesChange(cbCDDrives);
  }
}
