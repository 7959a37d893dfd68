// TForm1: titles restored from the backup files that came with them.
#include "mainwindow/PlayU.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "titledata/transfer/trainer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Every backup of the folder, then those of its sub-folders, depth first.
void ScanBackupFiles(const AnsiString& Folder, TProgressForm* Progress,
                     std::vector<AnsiString>& Found)
{
  StepProgress(Progress, Folder);
  const std::vector<TSearchRec> entries = WalkEntries(Folder, "*.*", faAnyFile);
  for (const TSearchRec& f : entries)
    if (!(f.Attr & faDirectory) && SameText(ExtractFileExt(f.Name), ".qvzb"))
      Found.push_back(Folder + f.Name);
  for (const TSearchRec& f : entries)
    if (f.Attr & faDirectory)
      ScanBackupFiles(Folder + f.Name + "\\", Progress, Found);
}

struct TCursorScope {
  TCursor saved = Screen->Cursor();
  TCursorScope() { Screen->SetCursor(crHourGlass); }
  ~TCursorScope() { Screen->SetCursor(saved); }
};

// The lines of a title file as stored ("" when it cannot be read): what tells whether a restore
// replaced it.
AnsiString StoredTitleText(const AnsiString& File)
{
  if (File.empty() || !FileExists(File))
    return AnsiString();
  TCompressStringList lines;
  try {
    lines.LoadFromFile(File);
  } catch (const std::exception&) {
    return AnsiString();
  }
  return lines.Text();
}

struct TProgressScope {
  TProgressForm* Window = nullptr;
  TProgressScope(const AnsiString& Caption, int Count, TWinControl* Owner)
  {
    ShowProgress(Window, Caption, Count, false, Owner);
  }
  ~TProgressScope() { CloseProgress(Window); }
};

}  // namespace

void TForm1::acRestoreTitlesExecute(TObject*)
{
  if (!ConfirmSaveTitle(""))
    return;
  TCursorScope hourglass;
  std::vector<AnsiString> backups;
  {
    TProgressScope progress("復元用ファイルの検索中", 100, this);
    if (!DiscTitleDir.empty())
      ScanBackupFiles(IncludeTrailingBackslash(DiscTitleDir), progress.Window, backups);
  }
  if (backups.empty()) {
    ShowMessage("バックアップファイルはありません");
    return;
  }

  // Each backup shown by its sub-folder below the disc's title folder and its title.
  std::vector<std::pair<AnsiString, AnsiString>> entries;  // display text, backup
  {
    TProgressScope progress("復元用ファイルの情報収集中", static_cast<int>(backups.size()), this);
    const AnsiString discPath = GetDiscTitlePath(DiscSerial);
    for (const AnsiString& backup : backups) {
      TTrainFiles files;
      AnsiString folderName;
      ReadTransferFile(backup, files, folderName);
      const AnsiString title = TransferFileTitle(backup, files);
      StepProgress(progress.Window, title);
      AnsiString part = ExtractFilePath(backup);
      if (part.size() >= discPath.size() && SameText(part.substr(0, discPath.size()), discPath))
        part = part.substr(discPath.size());
      part = ExcludeTrailingBackslash(part);
      part = StringReplace(part, "\\", "/", rfReplaceAll);
      entries.emplace_back((part.empty() ? AnsiString(" ") : part + "/") + title, backup);
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return AnsiCompareText(a.first, b.first) < 0;
  });
  TStringList items;
  for (const auto& e : entries)
    items.AddObject(e.first, IntToObj(0));

  if (MessageDlgCheckBoxes("バックアップファイルからタイトルを復元します" + AnsiString("\r\n\r\n") +
                               "目的のタイトルにチェックを入れて［OK］ボタンをクリックします",
                           &items, "", "") != mrOk)
    return;
  if (MessageDlg("バックアップと同じファイル名があれば 上書きします" + AnsiString("\r\n\r\n") +
                     "よろしいか？",
                 mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  // The open title's file as it is before the restore (its edits were saved above).
  const AnsiString openTitle = TitleFileName;
  const AnsiString openText = StoredTitleText(openTitle);
  {
    TProgressScope progress("復元中", items.Count(), this);
    for (int i = 0; i < items.Count(); ++i) {
      StepProgressBar(progress.Window);
      if (ObjToInt(items.Objects(i)) == 0)
        continue;
      if (ExtractTransferFile(this, entries[static_cast<std::size_t>(i)].second, GetPlayerPath(),
                              nullptr, 2, true))
        items.SetObjects(i, IntToObj(0));
    }
  }
  AnsiString report;
  int failed = 0;
  for (int i = 0; i < items.Count(); ++i)
    if (ObjToInt(items.Objects(i)) != 0) {
      if (++failed <= 20)
        report += items[i] + "\r\n";
    }
  if (failed == 0)
    report = "バックアップを終了しました";
  else
    report += AnsiString("-------------") + "\r\n" + (failed <= 20 ? "以上 " : "他 ") +
              IntToStr(failed) + " 個のバックアップに失敗しました";
  ShowMessage(report);
  // A restored copy of the open title is what the window shows from now on: the window still
  // holding the old lines would write them over the restored file at the next save.
  if (!openTitle.empty() && SameFileName(openTitle, TitleFileName) &&
      StoredTitleText(openTitle) != openText && OpenTitle(openTitle, true))
    SetModified(false);
}

void TForm1::acSelBackupExecute(TObject*)
{
  // The program makes no backups of its own: they come with the titles.
}
