// TForm1: link files and titles installed from transfer files.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFiles.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/transfer/trainer.h"

namespace {

AnsiString Slashed(AnsiString s, char from, char to)
{
  // ソ ends in 0x5C: only separators of their own are turned.
  return StringReplace(s, AnsiString(1, from), AnsiString(1, to), rfReplaceAll);
}

}  // namespace

bool TForm1::ReadLinkFile(const AnsiString& Path, bool SaveRepairs, AnsiString& Command)
{
  Command = "";
  AnsiString message;
  TDataFile* file = new TDataFile(Path);
  file->NoSave = true;
  const int line = file->IndexOfName("openorva");
  if (line < 0) {
    message = Format("[%S] 情報がありません", {AnsiString("openorva")});
  } else {
    TStringList values;
    values.SetCommaText(file->ValueFromIndex(line));
    for (const char* key : {"DriveState", "VolSerialNum", "CDName", "TitleFile"})
      if (values.Values(key).empty())
        message += "\r\n" + Format("[%S] 情報がありません", {AnsiString(key)});
    bool ok = message.empty();
    bool changed = false;
    const bool virtualCD = values.Values("DriveState") == DriveStateLabels[dsVirtualCD];
    const AnsiString code = values.Values("VolSerialNum");
    if (ok && virtualCD && !FileExists(ExpandPlayerRelativePath(values.Values("TitleFile")))) {
      // The title moved inside its disc's folder: found again by its name and code.
      const AnsiString name = ExtractFileName(Slashed(values.Values("TitleFile"), '/', '\\'));
      const AnsiString found =
          FindFileByKeyValue(GetDiscTitlePath(code), "VolSerialNum", code, name);
      if (found.empty()) {
        message = Format("[%S] が見つかりません", {name});
        ok = false;
      } else {
        values.SetValues("TitleFile", ExtractPlayerRelativePath(found));
        changed = true;
      }
    }
    if (ok && virtualCD) {
      const AnsiString cdName = values.Values("CDName");
      if (!DirectoryExists(GetVirtualCDDir(Slashed(cdName, '/', '\\'), CurrentDrive))) {
        // The virtual CD moved to another folder: found again by its code.
        const AnsiString base = GetVirtualCDPath("", CurrentDrive);
        const AnsiString ini = FindVirtualCDByCode(code, base);
        if (ini.empty()) {
          message = Format("[%S] が見つかりません", {Slashed(cdName, '\\', '/')});
          ok = false;
        } else {
          values.SetValues(
              "CDName", "\\" + ExcludeTrailingBackslash(ExtractFilePath(ini).substr(base.size())));
          changed = true;
        }
      }
    }
    if (ok) {
      if (changed) {
        file->SetStrings(line, "openorva=" + values.CommaText());
        // Written back where the drive takes it (never on a CD).
        file->NoSave = !SaveRepairs;
      }
      Command = file->Strings(line);
    }
  }
  file->SaveAndFree();
  if (!message.empty())
    ShowMessage(message);
  return !Command.empty();
}

bool TForm1::OpenInstalledTransferTitle(const AnsiString& FileName, AnsiString& Report)
{
  Report = "失敗しました";
  TStringList entries;
  AnsiString folder;
  ListTransferFile(FileName, entries, folder);
  AnsiString title;
  for (int i = 0; i < entries.Count() && title.empty(); ++i) {
    // Only a name the unpacking would have written inside the program folder is opened.
    AnsiString inside;
    if (SameText(ExtractFileExt(entries[i]), ".qvc") &&
        ContainedEntryPath(ExeDir(), entries[i], inside))
      title = entries[i];
  }
  if (title.empty())
    return false;
  Report = "タイトルをインストールしました";
  if (CurrentDrive == 0 && !ExeDir().empty()) {
    // Started with a transfer file, the program skipped its drive scan: its own drive enters the
    // list as the scan enters it, so that the drive's kind is known when its title list opens.
    if (cbCDDrives->Items()->Count() == 0)
      ClassifyDrive(ExeDir()[0]);
    SelectDrive(ExeDir()[0]);
  }
  OpenLinkedTitleFile(ExeDir() + title);
  if (!DiscSerial.empty()) {
    LoadDiscNames();
    if (acOpenMokuji->Visible()) {
      acOpenMokuji->Execute();
      if (!DiscTitleDir.empty() && DirectoryExists(DiscTitleDir))
        LoadTitleList(TitleListFolder.empty() ? IncludeTrailingBackslash(DiscTitleDir)
                                              : TitleListFolder);
    }
  }
  return true;
}
