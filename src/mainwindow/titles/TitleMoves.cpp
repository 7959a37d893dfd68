// TForm1: moving and copying titles between storage folders, the list's stored defaults, and
// marking a folder's titles unread.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessages.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/FolderTree.h"
#include "mainwindow/titles/MiStringList.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "titledata/program/PlayFFiles.h"
#include "titledata/program/PlayFFolders.h"

namespace {

const char* const kCRLF = "\r\n";

}  // namespace

// Works on the titles CollectSelectedTitles gathers. The tree's selected node is needed only to
// name the source in the question; the file paths come from the collected titles and the drop
// target.
void TForm1::MoveOrCopyTitles(bool Move)
{
  TTreeNode* source = tvTitles->Selected();
  TTreeNode* target = TitleDropTarget;
  if (!source || !target)
    return;
  CollectSelectedTitles();
  const int count = SelectedTitles->Count();
  if (count == 0)
    return;
  const AnsiString ask =
      Format(Move ? "選択しているタイトル %D 個を移動します。いいですか？"
                  : "選択しているタイトル %D 個をコピーします。いいですか？",
             {count}) +
      kCRLF + kCRLF + "----- * ----- * ----- * ----- * ----- * ----- " + kCRLF + kCRLF +
      (Move ? "移動元： " : "コピー元： ") + "ホーム" + FolderNodePath(source) + kCRLF + kCRLF +
      (Move ? "移動先： " : "コピー先： ") + "ホーム" + FolderNodePath(target) + kCRLF;
  if (MyMessageDlg(ask, mtCustom, mbYesNo()) != mrYes)
    return;
  // Collected again after the answer, so the work is done on the titles selected now, and an empty
  // selection ends it.
  CollectSelectedTitles();
  // The open title may be one of those to be moved, so it is closed before a file is touched; if
  // closing is refused, nothing is moved or copied.
  if (SelectedTitles->Count() == 0 || !CloseTitleForDisc())
    return;
  const AnsiString folder = DiscTitleDir + FolderNodePath(target) + "\\";
  for (int i = 0; i < SelectedTitles->Count(); ++i) {
    const AnsiString from = SelectedTitles->Strings(i);
    const AnsiString to = folder + ExtractFileName(from);
    // A title that fails is reported by name and the loop goes on with the next, so part of the
    // selection may arrive.
    const bool done = Move ? RenameFile(from, to) : CopyFileConfirm(from, to);
    if (!done)
      MyMessageDlg(ExtractFileName(from) +
                       (Move ? " の移動に失敗しました" : " のコピーに失敗しました"),
                   mtWarning, mbOKOnly());
  }
  // Forgotten once used: another move or copy does nothing until a new target is set.
  TitleDropTarget = nullptr;
  tvTitles->SetSelected(target);
}

void TForm1::acTitleMoveExecute(TObject*)
{
  MoveOrCopyTitles(true);
}

void TForm1::acTitleCopyExecute(TObject*)
{
  MoveOrCopyTitles(false);
}

// Offers the save command only while the view, sort type, direction or font size differs from
// Play.ini. SortTitles calls it, so it runs after each load and each sort.
void TForm1::UpdateSaveListDefaults()
{
  TIniFile ini(DataDir() + "Play.ini");
  // The three arrays run in step: entry i of each belongs to the same setting.
  const AnsiString now[] = {IntToStr(TitleViewStyle), IntToStr(TitleSortType),
                            IntToStr(TitleSortReverse ? 1 : 0), IntToStr(lvTitles->Font()->Size())};
  const char* const keys[] = {"ViewStyle", "SortType", "SortReverse", "FontSize"};
  const char* const defaults[] = {"0", "0", "0", "12"};
  bool differs = false;
  // Compared as text, with a missing key read as its default. With no stored values, style 2 gives
  // "2" against "0" and the command appears; style 0, type 0, forward order and size 12 hide it.
  for (int i = 0; i < 4 && !differs; ++i)
    differs = ini.ReadString("OpenFile", keys[i], defaults[i]) != now[i];
  acSaveToDefault->SetVisible(differs);
  acSaveToDefault->SetEnabled(differs);
}

void TForm1::acSaveToDefaultExecute(TObject*)
{
  TIniFile ini(DataDir() + "Play.ini");
  // Section and key names must match those read in UpdateSaveListDefaults, or the saved values
  // would go on counting as different.
  ini.WriteString("OpenFile", "ViewStyle", IntToStr(TitleViewStyle));
  ini.WriteString("OpenFile", "SortType", IntToStr(TitleSortType));
  ini.WriteString("OpenFile", "SortReverse", IntToStr(TitleSortReverse ? 1 : 0));
  ini.WriteString("OpenFile", "FontSize", IntToStr(lvTitles->Font()->Size()));
  // Only disabled here; the next UpdateSaveListDefaults finds no difference and hides it.
  acSaveToDefault->SetEnabled(false);
}

void TForm1::acClearTitleRecordExecute(TObject*)
{
  // Used only to name the place in the question; the titles marked unread are the rows of the
  // list, so those hidden by the filter are not included.
  TTreeNode* node = tvTitles->Selected();
  const AnsiString place =
      StringReplace(node ? GetFullNodePath(node) : AnsiString("ホーム"), "\\", "/", rfReplaceAll);
  const AnsiString ask = "現在のＣＤ [ " + DiscCaption + "/" + place + " ] に関するタイトルを" +
                         kCRLF + kCRLF + "履歴から削除し、タイトルを未読にします" + kCRLF + kCRLF +
                         "いいですか？";
  if (MyMessageDlg(ask, mtCustom, mbYesNo()) != mrYes)
    return;
  // acDeleteExecute handles selected rows only, so each row is selected first. It removes entries
  // from RecentTitles and leaves the title files alone.
  for (int i = 0; i < lvTitles->Items()->Count(); ++i)
    lvTitles->Items()->Item(i)->SetSelected(true);
  acDeleteExecute(acDelete);
}
